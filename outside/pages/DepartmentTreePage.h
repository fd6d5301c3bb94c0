#pragma once
// A staff page with the department tree beside its grid: the selected department picks what
// the grid lists. The root is selected once the tree is filled. Adding, changing and deleting
// need right 6, editing the staff.
#include "estate/lists/EstatePageDialog.h"
#include "foundation/core/GradeDbTreeCtrl.h"

class CDepartmentTreePage : public CEstatePageDialog {
    Q_OBJECT
public:
    enum { IDC_TREE = 22001 };

    CDepartmentTreePage(int nIDTemplate, QWidget* pParent, int nPageType,
                        std::vector<EstateColumn> columns);
    ~CDepartmentTreePage() override;

    bool IsEditPurview() override;
    void UpdateGrid(long nSelID) override;
    // The list query under the selected department (-1 when none is selected).
    virtual QString QueryOfDepartment(long nDepartID) const = 0;
    // The selected department's id, -1 when none.
    long SelectedDepartment() const;
    // "(" the selected department's text ")" after a page's title; empty for the root.
    QString DepartmentTitle() const;

    CGradeDbTreeCtrl m_tree;

    // A double click edits the row.
    void OnGridDblClk(int nID, int nFocusRow) override;

protected:
    bool OnInitDialog() override;
};
