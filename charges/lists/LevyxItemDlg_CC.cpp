#include "charges/lists/LevyxItemDlg_CC.h"

#include "charges/editors/ChargeData.h"
#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "charges/lists/LevyxGrid.h"
#include "outside/database/LevyxItemTable.h"
#include "platform/DialogUnits.h"

namespace {

const std::vector<LevyxColumn>& ItemColumns() {
    static const std::vector<LevyxColumn> columns = {
        {u"收费项目", 160, "sName"},
        {u"备注", 500, "sRemark", LevyxColumn::Text, 1},
    };
    return columns;
}

const QString kTitle = QStringLiteral("收费项目");

} // namespace

CLevyxItemDlg_CC::CLevyxItemDlg_CC(QWidget* pParent) : CBasePageDialog(IDD, pParent, kPageType) {
    m_pGrid = &m_grid;
    m_nLayout = 1;
    m_grid.setParent(this);
    m_grid.SetDlgCtrlID(IDC_GRID);
    Controls().Bind(IDC_GRID, &m_grid);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    resize(platform::DluToPixelsX(432, units), platform::DluToPixelsY(270, units));
}

CLevyxItemDlg_CC::~CLevyxItemDlg_CC() = default;

bool CLevyxItemDlg_CC::Create(QWidget* pParent) {
    return CBasePageDialog::Create(pParent);
}

bool CLevyxItemDlg_CC::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    for (unsigned id : {1u, 2u, 3u})
        AddToolbarButton(id);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(4);
    AddToolbarButton(20);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(6);
    SetUpLevyxGrid(m_grid, ItemColumns(), true);
    UpdateGrid(-1);
    return true;
}

void CLevyxItemDlg_CC::UpdateGrid(long nSelID) {
    LoadLevyxGrid(m_grid, QStringLiteral("SELECT * FROM LevyxItem ORDER BY sName"), "nID",
                  ItemColumns(), nSelID);
}

void CLevyxItemDlg_CC::OnTBAdd() {
    CLevyxItemAeDlg_CCA editor(nullptr);
    editor.DoModal();
    if (editor.IsSavedDataChange())
        UpdateGrid(editor.m_nID);
}

void CLevyxItemDlg_CC::OnTBEdit() {
    int row = 0;
    const long id = FocusRecord(m_grid, row);
    if (id < 0) {
        ShowNoRowToEdit(this);
        return;
    }
    CLevyxItemAeDlg_CCA editor(nullptr);
    editor.m_nID = id;
    editor.DoModal();
    if (editor.IsSavedDataChange())
        UpdateGrid(editor.m_nID);
}

void CLevyxItemDlg_CC::OnTBDelete() {
    int row = 0;
    const long id = FocusRecord(m_grid, row);
    if (id < 0) {
        ShowNoRowToDelete(this);
        return;
    }
    if (!AskDelete(this))
        return;
    CLevyxItemTable table(ZTGetVariant().m_pConnection);
    if (!ChargeDbWork([&] { return table.Delete(id); })) {
        ShowTableOperateError(&table);
        return;
    }
    m_grid.RemoveRow(row);
    m_grid.ReDraw();
}

void CLevyxItemDlg_CC::OnTBPrint() {
    PrintLevyxGrid(m_grid, kTitle);
}

void CLevyxItemDlg_CC::OnTBExport() {
    ExportLevyxGrid(m_grid, kTitle);
}
