#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"

#include "charges/editors/ChargeForm.h"
#include "charges/editors/ChargeGrid.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/LevyxCertTable.h"

#include <QLineEdit>

CLevyxCertBatchAddDlg_CCA::CLevyxCertBatchAddDlg_CCA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_pMoney(new QLineEdit) {
    setWindowTitle(QStringLiteral("生成收费凭证"));
    CChargeForm form(*this);
    form.AddLabel(QStringLiteral("收费金额："), 10, 2, 44);
    form.Place(m_pMoney, IDC_MONEY, 56, 2, 100);
    form.AddLabel(QStringLiteral("待生成收费凭证的记录"), 10, 20, 120);
    m_grid.SetDlgCtrlID(IDC_GRID);
    form.Place(&m_grid, IDC_GRID, 7, 32, 301, 130);
    form.SetSize(315, 168);
}

CLevyxCertBatchAddDlg_CCA::~CLevyxCertBatchAddDlg_CCA() = default;

void CLevyxCertBatchAddDlg_CCA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_strMoney = m_pMoney->text();
    else
        m_pMoney->setText(m_strMoney);
}

bool CLevyxCertBatchAddDlg_CCA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpChargeGrid(
        m_grid,
        {{u"学生姓名", 120}, {u"房间", 100}, {u"床号", 70}, {u"入住日期", 100}, {u"迁出日期", 100}},
        false);
    m_grid.SetRows(static_cast<int>(m_listRecord.size()) + 1);
    int row = 1;
    for (const CertBatchRecord& record : m_listRecord) {
        m_grid.SetCellValue(row, 1, record.sPerson);
        m_grid.SetCellValue(row, 2, record.sRoom);
        m_grid.SetCellValue(row, 3, record.sBedName);
        m_grid.SetCellValue(row, 4, record.sInDate);
        m_grid.SetCellValue(row, 5, record.sOutDate);
        m_grid.SetRowData(row, static_cast<quintptr>(record.nInOutID));
        ++row;
    }
    m_listRecord.clear();
    m_grid.ReDraw();
    return true;
}

bool CLevyxCertBatchAddDlg_CCA::Save() {
    UpdateData(true);
    CLevyxCertTable table(ZTGetVariant().m_pConnection);
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        long nNewID = -1;
        const long stay = static_cast<long>(m_grid.GetRowData(row));
        if (!OrFatal([&] { return table.Add(nNewID, m_nItemID, stay, m_strMoney); })) {
            ShowTableOperateError(&table, QStringLiteral("第 %1 行：").arg(row));
            break;
        }
    }
    // Also after a refusal: the caller's reload shows which stays still lack a certificate.
    return true;
}
