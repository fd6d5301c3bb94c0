#pragma once
// A list chooser with a grade-coded tree beside the grid. The owner (or the derived chooser,
// in its constructor) sets m_tree.m_strTable; the set-up fills the whole tree, and the list
// stays empty until OnSelchangedGradeTree narrows it.
#include "foundation/core/GradeDbTreeCtrl.h"
#include "foundation/core/SelListDialogBase.h"

class CSelGradeTreeListDlg : public CSelListDialogBase {
    Q_OBJECT
public:
    static constexpr int IDD = 20016;
    // The tree joins the live trees of matchType.
    CSelGradeTreeListDlg(db::ConnectionPtr& connection, const QString& matchType,
                         QWidget* parent = nullptr);
    ~CSelGradeTreeListDlg() override;

    CGradeDbTreeCtrl m_tree;

protected:
    bool OnInitDialog() override;
    // A tree item was selected: the id of its row.
    virtual void OnSelchangedGradeTree(long id);

private:
    void OnSelchangedTree(QTreeWidgetItem* item);
};
