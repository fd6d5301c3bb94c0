#pragma once
// A list chooser with the house tree beside the grid. The set-up hands the list's connection
// and recordset to the tree but neither fills it nor queries: the derived chooser calls
// m_tree.CreateTree with the levels it wants after the base set-up, and narrows the list in
// OnSelChangedABC.
#include "foundation/core/DerurTreeCtrl.h"
#include "foundation/core/SelListDialogBase.h"

class CSelDerurTreeListDlg : public CSelListDialogBase {
    Q_OBJECT
public:
    static constexpr int IDD = 20010;
    CSelDerurTreeListDlg(db::ConnectionPtr& connection, QWidget* parent = nullptr);
    ~CSelDerurTreeListDlg() override;

    CDerurTreeCtrl m_tree;

protected:
    bool OnInitDialog() override;
    // A tree item was selected: its level (0 all areas, 1 district, 3 building, 4 room) and
    // id (-1 for all areas).
    virtual void OnSelChangedABC(short type, long id);

private:
    void OnSelchangedTree(QTreeWidgetItem* item);
};
