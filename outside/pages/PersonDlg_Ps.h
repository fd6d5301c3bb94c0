#pragma once
// The staff page (page type 501): the persons of the department chosen in the tree and of the
// departments below it (every person under the root), with their editor, their deletion,
// their leaving and their import from a workbook.
#include "outside/pages/DepartmentTreePage.h"

class CPersonDlg_Ps : public CDepartmentTreePage {
    Q_OBJECT
public:
    enum { IDD = 22500, kPageType = 501 };
    static constexpr unsigned kCancellationItem = 30;
    static constexpr unsigned kImportItem = 31;

    explicit CPersonDlg_Ps(QWidget* pParent = nullptr);
    ~CPersonDlg_Ps() override;

    QString QueryOfDepartment(long nDepartID) const override;
    QString GridTitle() override;

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    // "离职": the leaving of the focus row's person.
    void OnTBCancellation();
    // "导入": persons imported from a workbook, then the list reloaded.
    void OnTBImport();
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;

protected:
    bool OnInitDialog() override;
};
