#pragma once
// The departments page (page type 511): the department tree with its add, change and delete,
// and the classes of the chosen department and of those below it (every class under the
// root) with theirs.
#include "outside/pages/DepartmentTreePage.h"

class CDepartmentDlg_Ps : public CDepartmentTreePage {
    Q_OBJECT
public:
    enum { IDD = 22511, kPageType = 511 };
    enum : unsigned { kAddDepartment = 41, kEditDepartment = 42, kDeleteDepartment = 43 };

    explicit CDepartmentDlg_Ps(QWidget* pParent = nullptr);
    ~CDepartmentDlg_Ps() override;

    QString QueryOfDepartment(long nDepartID) const override;
    QString GridTitle() override;

    // The classes.
    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    // The department of the tree.
    void OnAddDepartment();
    void OnEditDepartment();
    void OnDeleteDepartment();
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;

protected:
    bool OnInitDialog() override;

private:
    // Puts a saved department where it now stands in every live department tree and selects it.
    void ShowSavedDepartment(long nID, bool added);
};
