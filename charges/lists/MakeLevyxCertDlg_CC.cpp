#include "charges/lists/MakeLevyxCertDlg_CC.h"

#include "estate/FrameColours.h"
#include "foundation/core/ZTVariant.h"
#include "outside/select/SelLevyxItemDlg.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"

#include <QLabel>

namespace {
constexpr int kTreeWidth = 150;
constexpr int kTabTop = 36;
} // namespace

CMakeLevyxCertDlg_CC::CMakeLevyxCertDlg_CC(QWidget* pParent)
    : CBasePageDialog(IDD, pParent, kPageType), m_editItem(ZTGetVariant().m_pConnection),
      m_pItemLabel(new QLabel(QStringLiteral("指定收费项目："), this)) {
    m_editItem.setParent(this);
    m_tab.setParent(this);
    m_tree.setParent(this);
    m_tree.ShowSelectionAlways();
    Controls().Bind(IDC_TREE, &m_tree);
    Controls().Bind(IDC_ITEM, &m_editItem);
    Controls().Bind(IDC_TAB, &m_tab);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    resize(platform::DluToPixelsX(432, units), platform::DluToPixelsY(270, units));
    m_tree.setGeometry(1, 1, kTreeWidth, height() - 2);
    m_pItemLabel->setGeometry(kTreeWidth + 10, 8, 90, 20);
    m_editItem.setGeometry(kTreeWidth + 100, 6, 200, 24);
    m_tab.setGeometry(kTreeWidth + 6, kTabTop, width() - kTreeWidth - 6, CZTTabCtrl::kHeight);
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CMakeLevyxCertDlg_CC::OnSelchangedTree);
    connect(&m_editItem, &CButtonEdit::ButtonClicked, this, &CMakeLevyxCertDlg_CC::OnButtonItem);
}

CMakeLevyxCertDlg_CC::~CMakeLevyxCertDlg_CC() = default;

bool CMakeLevyxCertDlg_CC::Create(QWidget* pParent) {
    return CBasePageDialog::Create(pParent);
}

bool CMakeLevyxCertDlg_CC::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    m_pToolbar1 = &m_wndToolbar;
    CZTVariant& state = ZTGetVariant();
    m_wndToolbar2.Create(this, 0, 0, 0, kToolbarHeight, 100);
    m_wndToolbar2.SetBackBitmap(state.m_bmpToolbarBack.get());
    m_wndToolbar2.SetBackColor(kToolbarBackColour);
    m_wndToolbar2.SetImageList(&state.m_ilToolbar);
    m_wndToolbar2.SetInterface(this);
    m_wndToolbar2.hide();

    m_wndToolbar.AddItem(QStringLiteral("生成收费凭证"), kMakeItem, 0, kItemBlue);
    AddToolbarButton(6);
    m_wndToolbar2.AddItem(QStringLiteral("删除收费凭证"), kDeleteItem, 2, kItemBlue);
    m_wndToolbar2.AddItem(QStringLiteral("关闭"), 6, 5, kItemBlue);

    m_tree.m_pConnection = state.m_pConnection;
    m_tree.m_pRecordset = state.m_pRecordset;
    {
        const QSignalBlocker quiet(&m_tree);
        m_tree.CreateTree(true, false);
    }

    m_tab.SetInterface(this);
    m_tab.m_pBmpSelected = state.m_bmpTab17.get();
    m_tab.m_pBmpNormal = state.m_bmpTab16.get();
    m_tab.ShowItemCloseButton(m_tab.AddItem(QStringLiteral("尚未生成收费凭证的住宿记录")), false);
    m_tab.ShowItemCloseButton(m_tab.AddItem(QStringLiteral("已生成的收费凭证")), false);

    m_pagePending.Create(this);
    m_pageDone.Create(this);
    m_pagePending.show();

    m_editItem.CreateButton();
    m_editItem.SetInterface(this);
    m_editItem.SetSQL(
        QStringLiteral("SELECT * FROM LevyxItem WHERE sName LIKE '%[Q]%' ORDER BY sName"));
    m_editItem.SetSQLOnly(QStringLiteral("SELECT * FROM LevyxItem WHERE sName='[Q]'"));
    m_editItem.AddField(QStringLiteral("sName"));
    m_editItem.SetTextFormat(QStringLiteral("[sName]"), true);

    // The first tab is the one shown: the strip marks it.
    m_tab.SetCurSel(0);
    return true;
}

void CMakeLevyxCertDlg_CC::UpdateSize(int cx, int cy) {
    const int w = m_tree.width();
    m_tree.setGeometry(1, 1, w, cy - 2);
    const int left = w + 6;
    m_tab.setGeometry(left, m_tab.y(), cx - left, m_tab.height());
    const int stripTop = m_tab.y() + m_tab.height();
    m_wndToolbar.setGeometry(left, stripTop, cx - left, m_wndToolbar.height());
    m_wndToolbar2.setGeometry(left, stripTop, cx - left, m_wndToolbar2.height());
    const int pageTop = stripTop + m_wndToolbar.height();
    for (QDialog* page :
         {static_cast<QDialog*>(&m_pagePending), static_cast<QDialog*>(&m_pageDone)})
        page->setGeometry(left, pageTop, cx - left, cy - pageTop);
}

void CMakeLevyxCertDlg_CC::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                                        unsigned nID) {
    CBasePageDialog::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
    if (nID == kMakeItem)
        m_pagePending.MakeCertificates();
    else if (nID == kDeleteItem)
        m_pageDone.DeleteCertificate();
    else if (nID == 6 && pToolbar == &m_wndToolbar2)
        OnTBExit();
}

void CMakeLevyxCertDlg_CC::On_ZTTabCtrl_Selchange(CZTTabCtrl*, int nNewItem, int) {
    const bool pending = nNewItem == 0;
    m_pagePending.ShowPage(pending);
    m_pageDone.ShowPage(!pending);
    m_wndToolbar.setVisible(pending);
    m_wndToolbar2.setVisible(!pending);
}

void CMakeLevyxCertDlg_CC::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit != &m_editItem || nID < 0)
        return;
    m_pagePending.SetItemID(nID);
    m_pageDone.SetItemID(nID);
}

void CMakeLevyxCertDlg_CC::OnButtonItem() {
    CSelLevyxItemDlg chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    m_strItem = chooser.GetCollect("sName");
    m_editItem.SetSelID(chooser.m_nSelID, m_strItem);
    m_editItem.setText(m_strItem);
    if (chooser.m_nSelID > 0) {
        m_pagePending.SetItemID(chooser.m_nSelID);
        m_pageDone.SetItemID(chooser.m_nSelID);
    }
}

void CMakeLevyxCertDlg_CC::OnSelchangedTree() {
    long id = -1;
    short type = 0;
    QTreeWidgetItem* item = m_tree.GetSelectedItem();
    if (!item)
        return;
    m_tree.GetItemDerur(item, id, type);
    m_pagePending.SetDerur(id, type);
    m_pageDone.SetDerur(id, type);
}
