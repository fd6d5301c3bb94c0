#pragma once
// The charge items page (page type 701): every item by name, added, changed and deleted
// through the item editor; the list printed or exported.
#include "charges/lists/LevyxListPage.h"

class CLevyxItemDlg_CC : public CLevyxListPage {
    Q_OBJECT
public:
    enum { IDD = 24500, kPageType = 701 };

    explicit CLevyxItemDlg_CC(QWidget* pParent = nullptr);
    ~CLevyxItemDlg_CC() override;

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    void OnTBPrint() override;
    void OnTBExport() override;

protected:
    bool OnInitDialog() override;
    void UpdateGrid(long nSelID) override;
};
