#pragma once
// The make-certificates page (page type 702): a charge item chosen by lookup or chooser, the
// house tree narrowing the estate, and two tabs: the stays of a date range still without a
// certificate of the item (made in batches), and the item's certificates (deleted one by one).
#include "charges/lists/LevyxCertPages_CC.h"
#include "estate/BasePageDialog.h"
#include "foundation/core/DerurTreeCtrl.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "outside/tab/ZTTabCtrl.h"

class QLabel;

class CMakeLevyxCertDlg_CC : public CBasePageDialog, public IZTTabCtrl, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 24501,
        IDC_TREE = 24501,
        IDC_ITEM = 24502,
        IDC_TAB = 24503,
        kPageType = 702,
        kMakeItem = 201,
        kDeleteItem = 202,
    };

    explicit CMakeLevyxCertDlg_CC(QWidget* pParent = nullptr);
    ~CMakeLevyxCertDlg_CC() override;

    bool Create(QWidget* pParent) override;
    void UpdateSize(int cx, int cy) override;
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;
    void On_ZTTabCtrl_Selchange(CZTTabCtrl* pTab, int nNewItem, int nOldItem) override;
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;
    // The item edit's button: the item chooser.
    void OnButtonItem();
    // A new selection in the house tree.
    void OnSelchangedTree();

    CHostivaQueryEdit m_editItem;
    CZTTabCtrl m_tab;
    CDerurTreeCtrl m_tree;
    CLevyxCertDonePage_CC m_pageDone;
    CLevyxCertPendingPage_CC m_pagePending;
    BSimulateToolbar* m_pToolbar1 = nullptr;
    BSimulateToolbar m_wndToolbar2;

protected:
    bool OnInitDialog() override;

private:
    QString m_strItem;
    QLabel* m_pItemLabel;
};
