#include "charges/lists/LevyxAcceptDlg_CC.h"

#include "charges/editors/ChargeData.h"
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/lists/LevyxGrid.h"
#include "foundation/core/ZTSQLTrans.h"
#include "outside/database/LevyxBillTable.h"
#include "outside/database/LevyxCertTable.h"
#include "outside/database/LevyxDetTable.h"

#include <QDate>

namespace {

constexpr int kFilterWidth = 140;

const std::vector<ChargeColumn>& BillColumns() {
    static const std::vector<ChargeColumn> columns = {
        {u"单据日期", 110, "dtBill", ChargeColumn::Date},
        {u"单据时间", 80, "dtBill", ChargeColumn::Time},
        {u"学生姓名", 130, "sPerson"},
        {u"房间", 130, "sRoom"},
        {u"单据金额", 100, "decTotalMoney", ChargeColumn::Money, 2},
        {u"备注", 300, "sRemark", ChargeColumn::Text, 1},
    };
    return columns;
}

} // namespace

CLevyxAcceptDlg_CC::CLevyxAcceptDlg_CC(QWidget* pParent)
    : CLevyxListPage(IDD, pParent, kPageType), m_monthFilter(nullptr) {}

CLevyxAcceptDlg_CC::~CLevyxAcceptDlg_CC() = default;

bool CLevyxAcceptDlg_CC::OnInitDialog() {
    CLevyxListPage::OnInitDialog();
    AddRecordToolbar(*this);
    SetUpChargeGrid(m_grid, BillColumns(), true);

    const QDate today = QDate::currentDate();
    int lower = today.year();
    int upper = today.year();
    ForEachRow(QStringLiteral("SELECT MAX(dtBill) AS dtMax, MIN(dtBill) AS dtMin FROM LevyxBill"),
               [&](const db::RecordsetPtr& rs) {
                   const db::Variant high = rs->GetCollect("dtMax");
                   const db::Variant low = rs->GetCollect("dtMin");
                   if (!high.IsNull() && high.ToDateTime().date().year() > upper)
                       upper = high.ToDateTime().date().year();
                   if (!low.IsNull() && low.ToDateTime().date().year() < lower)
                       lower = low.ToDateTime().date().year();
               });

    m_monthFilter.Create(this);
    m_monthFilter.SetInterface(this);
    m_monthFilter.resize(kFilterWidth, m_monthFilter.height());
    m_monthFilter.show();
    m_monthFilter.SetYearBound(lower, upper);
    m_monthFilter.SelectMonth(today.year(), today.month());
    return true;
}

void CLevyxAcceptDlg_CC::UpdateSize(int cx, int cy) {
    const int h = m_wndToolbar.height();
    m_wndToolbar.setGeometry(1, 1, cx - 1, h);
    m_monthFilter.setGeometry(1, h + 2, m_monthFilter.width(), cy - h - 3);
    const int left = 1 + m_monthFilter.width() + 8;
    m_grid.setGeometry(left, h + 2, cx - left, cy - h - 3);
}

void CLevyxAcceptDlg_CC::On_MonthTreeFilter_SelchangedTree(CMonthTreeFilter*, int nYear,
                                                           int nMonth) {
    m_nYear = nYear;
    m_nMonth = nMonth;
    m_strSQL = QStringLiteral("SELECT LevyxBill.*, Person.sName AS sPerson, Room.sCode AS sRoom "
                              "FROM (LevyxBill LEFT JOIN Person ON "
                              "LevyxBill.nPersonID=Person.nID) LEFT JOIN Room ON "
                              "LevyxBill.nRoomID=Room.nID WHERE YEAR(LevyxBill.dtBill)=%1 AND "
                              "MONTH(LevyxBill.dtBill)=%2")
                   .arg(nYear)
                   .arg(nMonth);
    UpdateGrid(-1);
}

void CLevyxAcceptDlg_CC::UpdateGrid(long nSelID) {
    if (m_strSQL.isEmpty()) {
        m_grid.SetRows(m_grid.GetFixRows());
        m_grid.ReDraw();
        return;
    }
    LoadLevyxGrid(m_grid, m_strSQL, "nID", BillColumns(), nSelID);
}

void CLevyxAcceptDlg_CC::OnTBAdd() {
    RunEditor<CLevyxAcceptAeDlg_CCA>(false);
}

void CLevyxAcceptDlg_CC::OnTBEdit() {
    RunEditor<CLevyxAcceptAeDlg_CCA>(true);
}

void CLevyxAcceptDlg_CC::OnTBDelete() {
    int row = 0;
    const long id = RecordToDelete(this, m_grid, row);
    if (id < 0)
        return;
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    CLevyxBillTable bills(connection);
    CLevyxDetTable lines(connection);
    CLevyxCertTable certs(connection);
    CBaseTable* refused = nullptr;
    const bool ran = OrFatal([&] {
        CZTSQLTrans trans(connection, true);
        for (CBaseTable* table :
             {static_cast<CBaseTable*>(&bills), static_cast<CBaseTable*>(&lines),
              static_cast<CBaseTable*>(&certs)})
            table->EnableCtnTrans(0);
        if (!certs.SetNoAcceptFinishByChargeBillID(id))
            refused = &certs;
        else if (!lines.DeleteByBillID(id))
            refused = &lines;
        else if (!bills.Delete(id))
            refused = &bills;
        if (refused)
            trans.Rollback();
        else
            trans.Commit();
        return true;
    });
    if (!ran)
        return;
    if (refused) {
        ShowTableOperateError(refused);
        return;
    }
    RemoveDeletedRow(m_grid, row);
}

void CLevyxAcceptDlg_CC::OnTBPrint() {
    PrintLevyxGrid(m_grid, QStringLiteral("费用收取（%1年%2月）").arg(m_nYear).arg(m_nMonth));
}

void CLevyxAcceptDlg_CC::OnTBExport() {
    ExportLevyxGrid(m_grid, QStringLiteral("费用收取（%1年%2月）").arg(m_nYear).arg(m_nMonth));
}
