#include "charges/editors/LevyxAcceptAeDlg_CCA.h"

#include "charges/editors/BillWriter.h"
#include "charges/editors/ChargeForm.h"
#include "charges/editors/ChargeGrid.h"
#include "charges/editors/LevyxCertPickDlg_CCA.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DecimalText.h"
#include "outside/database/LevyxMoney.h"
#include "platform/WallClock.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

CLevyxAcceptAeDlg_CCA::CLevyxAcceptAeDlg_CCA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editRoom(ZTGetVariant().m_pConnection),
      m_editPerson(ZTGetVariant().m_pConnection), m_dtDate(platform::WallClockNow()),
      m_dtTime(m_dtDate), m_pDate(new QDateEdit), m_pTime(new QTimeEdit), m_pRemark(new QLineEdit),
      m_pTotal(new QLineEdit), m_pPick(new QPushButton(QStringLiteral("选取收费项目凭证"))) {
    setWindowTitle(QStringLiteral("费用收取"));
    m_pDate->setCalendarPopup(true);
    m_pDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_pTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pTotal->setReadOnly(true);
    m_pTotal->setAlignment(Qt::AlignRight);
    CChargeForm form(*this);
    form.AddLabel(QStringLiteral("收款日期"), 10, 2, 36);
    form.Place(m_pDate, IDC_DATE, 50, 2, 100);
    form.AddLabel(QStringLiteral("收款时间"), 166, 2, 36);
    form.Place(m_pTime, IDC_TIME, 206, 2, 100);
    form.AddLabel(QStringLiteral("学生姓名"), 10, 20, 36);
    form.Place(&m_editPerson, IDC_PERSON, 50, 20, 100);
    form.AddLabel(QStringLiteral("房间"), 166, 20, 36);
    form.Place(&m_editRoom, IDC_ROOM, 206, 20, 100);
    form.AddLabel(QStringLiteral("备注"), 10, 38, 36);
    form.Place(m_pRemark, IDC_REMARK, 50, 38, 256);
    form.AddLabel(QStringLiteral("合计金额"), 10, 56, 36);
    form.Place(m_pTotal, IDC_TOTAL, 50, 56, 100);
    form.Place(m_pPick, IDC_PICK, 206, 55, 100, 14);
    m_grid.SetDlgCtrlID(IDC_GRID);
    form.Place(&m_grid, IDC_GRID, 7, 74, 311, 120);
    form.SetSize(325, 200);
    connect(m_pPick, &QPushButton::clicked, this, &CLevyxAcceptAeDlg_CCA::OnButtonCheckCert);
}

CLevyxAcceptAeDlg_CCA::~CLevyxAcceptAeDlg_CCA() = default;

void CLevyxAcceptAeDlg_CCA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_dtDate = platform::WallClock(m_pDate->date(), m_dtDate.time());
        m_dtTime = platform::WallClock(m_dtTime.date(), m_pTime->time());
        m_strRemark = m_pRemark->text();
        m_strPerson = m_editPerson.text();
        m_strRoom = m_editRoom.text();
        m_strTotal = m_pTotal->text();
    } else {
        m_pDate->setDate(m_dtDate.date());
        m_pTime->setTime(m_dtTime.time());
        m_pRemark->setText(m_strRemark);
        m_editPerson.setText(m_strPerson);
        m_editRoom.setText(m_strRoom);
        m_pTotal->setText(m_strTotal);
    }
}

bool CLevyxAcceptAeDlg_CCA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);

    SetUpChargeGrid(
        m_grid, {{u"收费项目", 250}, {u"收费金额", 100, nullptr, ChargeColumn::Money, 2}}, true);

    m_editPerson.CreateButton();
    m_editPerson.SetInterface(this);
    m_editPerson.SetSQL(QStringLiteral("SELECT * FROM Person WHERE sCode LIKE '%[Q]%' OR sName "
                                       "LIKE '%[Q]%' ORDER BY sCode"));
    m_editPerson.SetSQLOnly(
        QStringLiteral("SELECT * FROM Person WHERE sCode='[Q]' OR sName='[Q]'"));
    m_editPerson.AddField(QStringLiteral("sCode"));
    m_editPerson.AddField(QStringLiteral("sName"));
    m_editPerson.SetTextFormat(QStringLiteral("[sCode] - [sName]"), true);

    m_editRoom.CreateButton();
    m_editRoom.SetInterface(this);
    m_editRoom.SetSQL(QStringLiteral("SELECT * FROM Room WHERE sCode LIKE '%[Q]%' ORDER BY sCode"));
    m_editRoom.SetSQLOnly(QStringLiteral("SELECT * FROM Room WHERE sCode='[Q]'"));
    m_editRoom.AddField(QStringLiteral("sCode"));
    m_editRoom.SetTextFormat(QStringLiteral("[sCode]"), true);

    if (m_nID < 1) {
        m_strCaption = QStringLiteral("新增收费");
    } else {
        m_strCaption = QStringLiteral("修改收费单");
        if (!LoadBill()) {
            platform::MessageBox(this, QStringLiteral("无法修改，数据已被删除。"));
            EndDialog(platform::IDCANCEL);
            return true;
        }
        UpdateData(false);
        UpdateGrid();
        m_editPerson.setReadOnly(true);
        m_editRoom.setReadOnly(true);
    }
    PresetLookup(m_editPerson, "Person", m_nPersonID, m_strPerson);
    PresetLookup(m_editRoom, "Room", m_nRoomID, m_strRoom);
    return true;
}

bool CLevyxAcceptAeDlg_CCA::LoadBill() {
    bool found = false;
    ForEachRow(QStringLiteral("SELECT * FROM LevyxBill WHERE nID=%1").arg(m_nID),
               [&](const db::RecordsetPtr& rs) {
                   found = true;
                   const db::Variant when = rs->GetCollect("dtBill");
                   if (!when.IsNull())
                       m_dtDate = m_dtTime = when.ToDateTime();
                   const db::Variant person = rs->GetCollect("nPersonID");
                   const db::Variant room = rs->GetCollect("nRoomID");
                   m_nPersonID = person.IsNull() ? -1 : person.ToInt32();
                   m_nRoomID = room.IsNull() ? -1 : room.ToInt32();
                   m_strRemark = GetCollectStr(rs, "sRemark");
               });
    if (!found)
        return false;
    ForEachRow(QStringLiteral("SELECT LevyxDet.nCertID FROM LevyxDet WHERE nBillID=%1").arg(m_nID),
               [&](const db::RecordsetPtr& rs) {
                   m_setCertID.insert(rs->GetCollect("nCertID").ToInt32());
               });
    return true;
}

void CLevyxAcceptAeDlg_CCA::PresetLookup(CHostivaQueryEdit& edit, const char* table, long& nID,
                                         QString& text) {
    if (nID <= 0)
        return;
    bool found = false;
    QString shown;
    ForEachRow(QStringLiteral("SELECT * FROM %1 WHERE nID=%2").arg(QLatin1String(table)).arg(nID),
               [&](const db::RecordsetPtr& rs) {
                   found = true;
                   shown = GetCollectStr(rs, "sCode");
                   if (&edit == &m_editPerson)
                       shown += QStringLiteral(" - ") + GetCollectStr(rs, "sName");
               });
    if (!found) {
        nID = -1;
        return;
    }
    UpdateData(true);
    text = shown;
    edit.SetSelID(nID, shown);
    UpdateData(false);
}

void CLevyxAcceptAeDlg_CCA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    long* chosen = pEdit == &m_editPerson ? &m_nPersonID
                   : pEdit == &m_editRoom ? &m_nRoomID
                                          : nullptr;
    if (!chosen || *chosen == nID)
        return;
    *chosen = nID;
    CheckAllByRoomPerson();
    UpdateGrid();
}

void CLevyxAcceptAeDlg_CCA::CheckAllByRoomPerson() {
    m_setCertID.clear();
    ForEachRow(
        QStringLiteral("SELECT LevyxCert.nID FROM (LevyxCert LEFT JOIN InOut ON "
                       "LevyxCert.nInOutID=InOut.nID)WHERE InOut.nRoomID=%1 AND "
                       "InOut.nPersonID=%2 AND LevyxCert.bAcceptFinish=0")
            .arg(m_nRoomID)
            .arg(m_nPersonID),
        [&](const db::RecordsetPtr& rs) { m_setCertID.insert(rs->GetCollect("nID").ToInt32()); });
}

void CLevyxAcceptAeDlg_CCA::UpdateGrid() {
    m_grid.SetRows(m_grid.GetFixRows());
    // Summed exactly, decimal by decimal, never through a double.
    DecimalSum total(levyx::MoneyScale);
    ForEachRow(QStringLiteral("SELECT LevyxCert.*, LevyxItem.sName AS sItemName FROM (LevyxCert "
                              "LEFT JOIN InOut ON LevyxCert.nInOutID=InOut.nID)LEFT JOIN "
                              "LevyxItem ON LevyxCert.nItemID=LevyxItem.nID WHERE "
                              "InOut.nRoomID=%1 AND InOut.nPersonID=%2")
                   .arg(m_nRoomID)
                   .arg(m_nPersonID),
               [&](const db::RecordsetPtr& rs) {
                   const long id = rs->GetCollect("nID").ToInt32();
                   if (!m_setCertID.count(id))
                       return;
                   const int row = m_grid.GetRows();
                   m_grid.SetRows(row + 1);
                   m_grid.SetRowData(row, static_cast<quintptr>(id));
                   m_grid.SetCellValue(row, 1, GetCollectStr(rs, "sItemName"));
                   m_grid.SetCellValue(row, 2,
                                       GetCollectDecimalStr(rs, "decMoney", -1, false, true));
                   const db::Variant money = rs->GetCollect("decMoney");
                   if (!money.IsNull())
                       total.Add(money.ToDecimal());
               });
    m_grid.ReDraw();
    UpdateData(true);
    const std::optional<db::Decimal> sum = total.Result(levyx::MoneyPrecision + 10);
    m_strTotal = DecimalToStr(sum ? *sum : db::Decimal(), 2, false, false);
    UpdateData(false);
}

void CLevyxAcceptAeDlg_CCA::OnButtonCheckCert() {
    CLevyxCertPickDlg_CCA picker(this);
    picker.m_nBillID = m_nID;
    picker.m_nPersonID = m_nPersonID;
    picker.m_nRoomID = m_nRoomID;
    picker.m_setCertID = m_setCertID;
    if (picker.DoModal() != platform::IDOK)
        return;
    m_setCertID = picker.m_setCertID;
    UpdateGrid();
    SetDataChange(true);
}

bool CLevyxAcceptAeDlg_CCA::Save() {
    UpdateData(true);
    BillDraft draft;
    draft.nID = m_nID;
    draft.dtBill = platform::WallClock(m_dtDate.date(), m_dtTime.time());
    draft.nPersonID = m_nPersonID;
    draft.nRoomID = m_nRoomID;
    draft.sRemark = m_strRemark;
    for (int row = m_grid.GetFixRows(); row < m_grid.GetRows(); ++row)
        draft.lines.push_back(
            {static_cast<long>(m_grid.GetRowData(row)), m_grid.GetCellValue(row, 2)});
    QString refusal;
    if (!OrFatal([&] { return WriteBill(ZTGetVariant().m_pConnection, draft, refusal); })) {
        if (!refusal.isEmpty()) // empty: another user was writing, and the user has been told
            platform::MessageBox(this, refusal);
        return false;
    }
    m_nID = draft.nID;
    return true;
}
