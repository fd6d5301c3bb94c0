#include "charges/editors/LevyxCertPickDlg_CCA.h"

#include "charges/editors/ChargeData.h"
#include "charges/editors/ChargeGrid.h"
#include "foundation/core/DialogTemplate.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"

CLevyxCertPickDlg_CCA::CLevyxCertPickDlg_CCA(QWidget* pParent) : CFoundationDialog(pParent) {
    DialogTemplate t(*this, m_controls, 303, 184);
    setWindowTitle(QStringLiteral("选取收费项目凭证"));
    m_grid.SetDlgCtrlID(IDC_GRID);
    t.Place(&m_grid, IDC_GRID, 7, 7, 289, 148);
    t.AddOkCancel(190, 246, 163, QStringLiteral("确定(&O)"), QStringLiteral("取消(&C)"));
}

CLevyxCertPickDlg_CCA::~CLevyxCertPickDlg_CCA() = default;

bool CLevyxCertPickDlg_CCA::OnInitDialog() {
    CFoundationDialog::OnInitDialog();
    SetUpChargeGrid(
        m_grid,
        {{u"选取", 80}, {u"收费项目", 250}, {u"收费金额", 100, nullptr, ChargeColumn::Money, 2}},
        true);
    UpdateGrid();
    return true;
}

void CLevyxCertPickDlg_CCA::UpdateGrid() {
    m_grid.SetRows(m_grid.GetFixRows());
    CZTVariant& state = ZTGetVariant();
    OrFatal([&] {
        db::RecordsetPtr& rs = state.m_pRecordset;
        rs->Open(QStringLiteral("SELECT LevyxCert.*, LevyxItem.sName AS sItemName FROM (LevyxCert "
                                "LEFT JOIN InOut ON LevyxCert.nInOutID=InOut.nID)LEFT JOIN "
                                "LevyxItem ON LevyxCert.nItemID=LevyxItem.nID WHERE "
                                "(InOut.nRoomID=%1 AND InOut.nPersonID=%2 AND "
                                "LevyxCert.bAcceptFinish=0) OR (LevyxCert.nID IN (SELECT nCertID "
                                "FROM LevyxDet WHERE nBillID=%3))")
                     .arg(m_nRoomID)
                     .arg(m_nPersonID)
                     .arg(m_nBillID),
                 state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        m_grid.SetRows(m_grid.GetFixRows() + static_cast<int>(rs->GetRecordCount()));
        for (int row = m_grid.GetFixRows(); !rs->IsEOF(); rs->MoveNext(), ++row) {
            const long id = rs->GetCollect("nID").ToInt32();
            m_grid.SetRowData(row, static_cast<quintptr>(id));
            m_grid.SetCellUseCheck(row, 1, true);
            m_grid.SetCellCheck(row, 1, m_setCertID.count(id) > 0);
            m_grid.SetCellValue(row, 2, GetCollectStr(rs, "sItemName"));
            m_grid.SetCellValue(row, 3, GetCollectDecimalStr(rs, "decMoney", -1, false, true));
        }
        rs->Close();
    });
    m_grid.ReDraw();
}

void CLevyxCertPickDlg_CCA::OnOK() {
    m_setCertID.clear();
    for (int row = m_grid.GetFixRows(); row < m_grid.GetRows(); ++row)
        if (m_grid.GetCellCheck(row, 1))
            m_setCertID.insert(static_cast<long>(m_grid.GetRowData(row)));
    CFoundationDialog::OnOK();
}
