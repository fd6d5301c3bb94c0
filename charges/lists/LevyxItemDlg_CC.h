#pragma once
// The charge items page (page type 701): every item by name, added, changed and deleted
// through the item editor; the list printed or exported.
#include "estate/BasePageDialog.h"

class CLevyxItemDlg_CC : public CBasePageDialog {
    Q_OBJECT
public:
    enum { IDD = 24500, IDC_GRID = 24500, kPageType = 701 };

    explicit CLevyxItemDlg_CC(QWidget* pParent = nullptr);
    ~CLevyxItemDlg_CC() override;

    bool Create(QWidget* pParent) override;
    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    void OnTBPrint() override;
    void OnTBExport() override;

    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;

private:
    void UpdateGrid(long nSelID);
};
