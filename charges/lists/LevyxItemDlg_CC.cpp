#include "charges/lists/LevyxItemDlg_CC.h"

#include "charges/editors/ChargeData.h"
#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "charges/lists/LevyxGrid.h"
#include "outside/database/LevyxItemTable.h"

namespace {

const std::vector<ChargeColumn>& ItemColumns() {
    static const std::vector<ChargeColumn> columns = {
        {u"收费项目", 160, "sName"},
        {u"备注", 500, "sRemark", ChargeColumn::Text, 1},
    };
    return columns;
}

QString Title() {
    return QStringLiteral("收费项目");
}

} // namespace

CLevyxItemDlg_CC::CLevyxItemDlg_CC(QWidget* pParent) : CLevyxListPage(IDD, pParent, kPageType) {
    m_pGrid = &m_grid;
    m_nLayout = 1;
}

CLevyxItemDlg_CC::~CLevyxItemDlg_CC() = default;

bool CLevyxItemDlg_CC::OnInitDialog() {
    CLevyxListPage::OnInitDialog();
    AddRecordToolbar(*this);
    SetUpChargeGrid(m_grid, ItemColumns(), true);
    UpdateGrid(-1);
    return true;
}

void CLevyxItemDlg_CC::UpdateGrid(long nSelID) {
    LoadLevyxGrid(m_grid, QStringLiteral("SELECT * FROM LevyxItem ORDER BY sName"), "nID",
                  ItemColumns(), nSelID);
}

void CLevyxItemDlg_CC::OnTBAdd() {
    RunEditor<CLevyxItemAeDlg_CCA>(false);
}

void CLevyxItemDlg_CC::OnTBEdit() {
    RunEditor<CLevyxItemAeDlg_CCA>(true);
}

void CLevyxItemDlg_CC::OnTBDelete() {
    int row = 0;
    const long id = RecordToDelete(this, m_grid, row);
    if (id < 0)
        return;
    CLevyxItemTable table(ZTGetVariant().m_pConnection);
    if (!OrFatal([&] { return table.Delete(id); })) {
        ShowTableOperateError(&table);
        return;
    }
    RemoveDeletedRow(m_grid, row);
}

void CLevyxItemDlg_CC::OnTBPrint() {
    PrintLevyxGrid(m_grid, Title());
}

void CLevyxItemDlg_CC::OnTBExport() {
    ExportLevyxGrid(m_grid, Title());
}
