#include "charges/lists/LevyxCertPages_CC.h"

#include "charges/editors/ChargeData.h"
#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/lists/LevyxGrid.h"
#include "foundation/core/DerurTreeCtrl.h"
#include "outside/database/BaseTable.h"
#include "outside/database/LevyxCertTable.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kPendingGridTop = 56;

std::vector<ChargeColumn> StayColumns(short personWidth) {
    return {
        {u"学生姓名", personWidth, "sPerson"},
        {u"房间", 100, "sRoom"},
        {u"床号", 70, "nBedName"},
        {u"入住日期", 100, "dtIn", ChargeColumn::Date},
        {u"迁出日期", 100, "dtOut", ChargeColumn::Date},
    };
}

const std::vector<ChargeColumn>& PendingColumns() {
    static const std::vector<ChargeColumn> columns = StayColumns(130);
    return columns;
}

const std::vector<ChargeColumn>& DoneColumns() {
    static const std::vector<ChargeColumn> columns = [] {
        std::vector<ChargeColumn> all = StayColumns(120);
        all.push_back({u"凭证金额", 0, "decMoney", ChargeColumn::Money, 2});
        all.push_back({u"已完成收费", 0, "bAcceptFinish", ChargeColumn::Done});
        return all;
    }();
    return columns;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CLevyxCertPageBase::CLevyxCertPageBase(QWidget* pParent) : QDialog(pParent) {
    setWindowFlags(Qt::Widget);
    m_grid.setParent(this);
    m_grid.SetDlgCtrlID(IDC_GRID);
}

CLevyxCertPageBase::~CLevyxCertPageBase() = default;

bool CLevyxCertPageBase::Create(QWidget* pParent) {
    setParent(pParent, Qt::Widget);
    hide();
    OnInitDialog();
    m_bCreated = true;
    UpdateGrid();
    return true;
}

void CLevyxCertPageBase::SetItemID(long nItemID) {
    m_nItemID = nItemID;
    UpdateGrid();
}

void CLevyxCertPageBase::SetDerur(long nID, short nType) {
    switch (nType) {
    case CDerurTreeCtrl::AllAreas:
        m_strDerur.clear();
        break;
    case CDerurTreeCtrl::District:
        m_strDerur = QStringLiteral(" AND Room.nBuildingID IN (SELECT nID FROM Building WHERE "
                                    "nDistrictID=%1)")
                         .arg(nID);
        break;
    case CDerurTreeCtrl::Building:
        m_strDerur = QStringLiteral(" AND Room.nBuildingID=%1").arg(nID);
        break;
    default:
        break;
    }
    UpdateGrid();
}

void CLevyxCertPageBase::ShowPage(bool bShow) {
    setVisible(bShow);
    if (bShow)
        UpdateGrid();
}

// ---------------------------------------------------------------------------------------------

CLevyxCertPendingPage_CC::CLevyxCertPendingPage_CC(QWidget* pParent)
    : CLevyxCertPageBase(pParent), m_pFrom(new QDateEdit(this)), m_pTo(new QDateEdit(this)) {
    const QDate today = QDate::currentDate();
    m_dtFrom = platform::WallClock(QDate(today.year(), today.month(), 1));
    m_dtTo = platform::WallClockNow();
    for (QDateEdit* picker : {m_pFrom, m_pTo}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* before = new QLabel(QStringLiteral("查询在"), this);
    auto* dash = new QLabel(QStringLiteral("--"), this);
    auto* after = new QLabel(QStringLiteral("时间范围内尚未生成收费凭证的住宿记录"), this);
    auto* query = new QPushButton(QStringLiteral("查询"), this);
    auto* hint =
        new QLabel(QStringLiteral("按住“Ctrl”或者“Shift”键，可以在表格中同时选择多条记录"), this);
    m_pHint = hint;
    before->setGeometry(6, 8, 44, 20);
    m_pFrom->setGeometry(50, 6, 110, 24);
    dash->setGeometry(166, 8, 16, 20);
    m_pTo->setGeometry(184, 6, 110, 24);
    after->setGeometry(300, 8, 250, 20);
    query->setGeometry(556, 5, 70, 26);
    hint->setGeometry(6, 34, 500, 18);
    m_pFrom->setObjectName(QStringLiteral("from"));
    m_pTo->setObjectName(QStringLiteral("to"));
    query->setObjectName(QStringLiteral("query"));
    connect(query, &QPushButton::clicked, this, &CLevyxCertPendingPage_CC::OnButtonQuery);
    m_pFrom->setDate(m_dtFrom.date());
    m_pTo->setDate(m_dtTo.date());
}

CLevyxCertPendingPage_CC::~CLevyxCertPendingPage_CC() = default;

void CLevyxCertPendingPage_CC::OnInitDialog() {
    SetUpChargeGrid(m_grid, PendingColumns(), false);
}

void CLevyxCertPendingPage_CC::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_grid.setGeometry(0, kPendingGridTop, width(), height() - kPendingGridTop);
}

void CLevyxCertPendingPage_CC::DoDataExchange() {
    m_dtFrom = platform::WallClock(m_pFrom->date(), m_dtFrom.time());
    m_dtTo = platform::WallClock(m_pTo->date(), m_dtTo.time());
}

void CLevyxCertPendingPage_CC::SetDates(const QDate& from, const QDate& to) {
    m_pFrom->setDate(from);
    m_pTo->setDate(to);
}

void CLevyxCertPendingPage_CC::OnButtonQuery() {
    UpdateGrid();
}

void CLevyxCertPendingPage_CC::UpdateGrid() {
    if (!m_bCreated)
        return;
    DoDataExchange();
    m_grid.SetRows(m_grid.GetFixRows());
    if (m_nItemID <= 0) {
        m_grid.ReDraw();
        return;
    }
    // The day after the range ends: a stay is listed up to the end of the to date, whatever
    // time of day either picker holds.
    const QString from = CBaseTable::GetDateTimeSQLStr(m_dtFrom.date().toString(u"yyyy-MM-dd"));
    const QString to =
        CBaseTable::GetDateTimeSQLStr(m_dtTo.date().addDays(1).toString(u"yyyy-MM-dd"));
    // NOT EXISTS, not NOT IN: a certificate without a stay must not hide every stay.
    const QString sql =
        QStringLiteral("SELECT InOut.*, Person.sName AS sPerson, Room.sCode AS sRoom, "
                       "InOut.nBed+1 AS nBedName FROM (InOut LEFT JOIN Person ON "
                       "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID "
                       "WHERE ((dtOut >= %1 AND dtOut < %2) OR ((dtOut >= %2 OR dtOut IS NULL) "
                       "AND dtIn < %2)) AND NOT EXISTS (SELECT nID FROM LevyxCert WHERE "
                       "LevyxCert.nInOutID=InOut.nID AND LevyxCert.nItemID=%3) %4")
            .arg(from, to)
            .arg(m_nItemID)
            .arg(m_strDerur);
    LoadLevyxGrid(m_grid, sql, "nID", PendingColumns(), -1);
}

void CLevyxCertPendingPage_CC::MakeCertificates() {
    CLevyxCertBatchAddDlg_CCA editor(nullptr);
    editor.m_nItemID = m_nItemID;
    QList<int> rows;
    m_grid.GetRowSelect(rows);
    if (rows.isEmpty()) {
        platform::MessageBox(this,
                             QStringLiteral("请在表格中选择需要生成费用凭证的记录。\r\n\r\n"
                                            "可按住“Ctrl”或者“Shift”键同时选择多条记录。"),
                             QString(), platform::MsgIcon::Information);
        return;
    }
    for (int row : rows) {
        CertBatchRecord record;
        record.nInOutID = static_cast<long>(m_grid.GetRowData(row));
        record.sInDate = m_grid.GetCellValue(row, 4);
        record.sOutDate = m_grid.GetCellValue(row, 5);
        record.sPerson = m_grid.GetCellValue(row, 1);
        record.sRoom = m_grid.GetCellValue(row, 2);
        record.sBedName = m_grid.GetCellValue(row, 3);
        editor.m_listRecord.push_back(std::move(record));
    }
    // A save from the close question ends with Cancel but has stored certificates too.
    if (editor.DoModal() == platform::IDOK || editor.IsSavedDataChange())
        UpdateGrid();
}

// ---------------------------------------------------------------------------------------------

CLevyxCertDonePage_CC::CLevyxCertDonePage_CC(QWidget* pParent) : CLevyxCertPageBase(pParent) {}

CLevyxCertDonePage_CC::~CLevyxCertDonePage_CC() = default;

void CLevyxCertDonePage_CC::OnInitDialog() {
    SetUpChargeGrid(m_grid, DoneColumns(), false);
}

void CLevyxCertDonePage_CC::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_grid.setGeometry(0, 0, width(), height());
}

void CLevyxCertDonePage_CC::UpdateGrid() {
    if (!m_bCreated)
        return;
    m_grid.SetRows(m_grid.GetFixRows());
    if (m_nItemID <= 0) {
        m_grid.ReDraw();
        return;
    }
    const QString sql =
        QStringLiteral("SELECT LevyxCert.nID AS nCertID, LevyxCert.*, InOut.*,Person.sName AS "
                       "sPerson, Room.sCode AS sRoom, InOut.nBed+1 AS nBedName FROM ((LevyxCert "
                       "LEFT JOIN InOut ON LevyxCert.nInOutID=InOut.nID)LEFT JOIN Person ON "
                       "InOut.nPersonID=Person.nID)LEFT JOIN Room ON InOut.nRoomID=Room.nID "
                       "WHERE LevyxCert.nItemID=%1 %2")
            .arg(m_nItemID)
            .arg(m_strDerur);
    LoadLevyxGrid(m_grid, sql, "nCertID", DoneColumns(), -1);
}

void CLevyxCertDonePage_CC::DeleteCertificate() {
    int row = 0;
    const long id = RecordToDelete(this, m_grid, row);
    if (id < 0)
        return;
    CLevyxCertTable table(ZTGetVariant().m_pConnection);
    if (!OrFatal([&] { return table.Delete(id); })) {
        if (!table.GetError().isEmpty()) // empty: another user was writing, as already said
            platform::MessageBox(this, table.GetError());
        return;
    }
    RemoveDeletedRow(m_grid, row);
}
