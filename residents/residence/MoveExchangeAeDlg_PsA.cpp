#include "residents/residence/MoveExchangeAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/InOutTable.h"
#include "platform/WallClock.h"
#include "residents/residence/DatePicker.h"
#include "residents/residence/ResidenceShared.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>

CMoveExchangeAeDlg_PsA::CMoveExchangeAeDlg_PsA(QWidget* pParent)
    : CResidenceEditor(IDD, pParent), m_pInBeds(new QComboBox),
      m_editPerson(ZTGetVariant().m_pConnection), m_editOutRoom(ZTGetVariant().m_pConnection),
      m_editInRoom(ZTGetVariant().m_pConnection), m_dtDate(platform::WallClockNow()),
      m_pDate(NewDatePicker()), m_pOutBed(new QLineEdit), m_pRemark(new QLineEdit),
      m_lookups(m_editPerson, m_editOutRoom, m_nOutID, m_strPerson, m_strOutRoom, m_nShownOutBed) {
    setWindowTitle(QStringLiteral("人员宿舍调动"));
    m_editPerson.SetDlgCtrlID(IDC_PERSON);
    m_editOutRoom.SetDlgCtrlID(IDC_OUT_ROOM);
    m_editInRoom.SetDlgCtrlID(IDC_IN_ROOM);
    connect(&m_editPerson, &CButtonEdit::ButtonClicked, this,
            &CMoveExchangeAeDlg_PsA::OnButtonPerson);
    connect(&m_editOutRoom, &CButtonEdit::ButtonClicked, this,
            &CMoveExchangeAeDlg_PsA::OnButtonOutRoom);
    connect(&m_editInRoom, &CButtonEdit::ButtonClicked, this,
            &CMoveExchangeAeDlg_PsA::OnButtonInRoom);
    m_pOutBed->setAlignment(Qt::AlignRight);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("调动日期"), 10, 0, 40);
    form.Place(m_pDate, IDC_DATE, 52, 0, 70);
    form.AddLabel(QStringLiteral("人员"), 130, 0, 20);
    form.Place(&m_editPerson, IDC_PERSON, 152, 0, 100);
    auto* outGroup = new QGroupBox(QStringLiteral("调出房间信息"));
    form.Place(outGroup, 0, 10, 16, 118, 34);
    auto* inGroup = new QGroupBox(QStringLiteral("调入房间信息"));
    form.Place(inGroup, 0, 134, 16, 118, 34);
    form.AddLabel(QStringLiteral("房间"), 16, 28, 20);
    form.Place(&m_editOutRoom, IDC_OUT_ROOM, 38, 28, 50);
    form.AddLabel(QStringLiteral("床位"), 92, 28, 16);
    form.Place(m_pOutBed, IDC_OUT_BED, 108, 28, 16);
    form.AddLabel(QStringLiteral("房间"), 140, 28, 20);
    form.Place(&m_editInRoom, IDC_IN_ROOM, 162, 28, 44);
    form.AddLabel(QStringLiteral("床位"), 208, 28, 16);
    form.Place(m_pInBeds, IDC_IN_BED, 224, 28, 26);
    form.AddLabel(QStringLiteral("备注"), 10, 56, 40);
    form.Place(m_pRemark, IDC_REMARK, 52, 56, 200);
    form.SetSize(262, 74);
}

CMoveExchangeAeDlg_PsA::~CMoveExchangeAeDlg_PsA() = default;

void CMoveExchangeAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strOutRoom = m_editOutRoom.text();
        m_nShownOutBed = static_cast<short>(m_pOutBed->text().toShort());
        m_strPerson = m_editPerson.text();
        ReadDatePicker(*m_pDate, m_dtDate);
        m_strRemark = m_pRemark->text();
        m_strInRoom = m_editInRoom.text();
    } else {
        SetTextIfChanged(m_editOutRoom, m_strOutRoom);
        SetTextIfChanged(*m_pOutBed, QString::number(m_nShownOutBed));
        SetTextIfChanged(m_editPerson, m_strPerson);
        ShowInDatePicker(*m_pDate, m_dtDate);
        SetTextIfChanged(*m_pRemark, m_strRemark);
        SetTextIfChanged(m_editInRoom, m_strInRoom);
    }
}

bool CMoveExchangeAeDlg_PsA::OnInitDialog() {
    if (!OpenEditor())
        return true;
    SetUpStayPersonLookup(m_editPerson, this);
    SetUpStayRoomLookup(m_editOutRoom, this);
    SetUpPlainRoomLookup(m_editInRoom, this);
    if (m_nRoomID > 0 && m_nBed >= 0)
        LoadPreset();
    UpdateData(false);
    return true;
}

void CMoveExchangeAeDlg_PsA::LoadPreset() {
    const bool occupied = ReadSharedRow(
        QStringLiteral("SELECT InOut.*, Person.sName AS sPersonName, Person.sCode AS sPersonCode, "
                       "Room.sCode AS sRoom FROM (InOut LEFT JOIN Person ON "
                       "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID "
                       "WHERE nRoomID=%1 AND nBed=%2 AND dtOut IS NULL")
            .arg(m_nRoomID)
            .arg(m_nBed),
        [this](const db::RecordsetPtr& rs) {
            m_nOutID = LongOf(rs, "nID");
            m_strPerson = GetCollectStr(rs, "sPersonCode") + QStringLiteral(" - ") +
                          GetCollectStr(rs, "sPersonName");
            m_strRemark = GetCollectStr(rs, "sInRemark");
            m_strOutRoom = GetCollectStr(rs, "sRoom");
            m_nShownOutBed = static_cast<short>(ShortOf(rs, "nBed") + 1);
            m_editPerson.SetSelID(m_nOutID, m_strPerson);
            m_editOutRoom.SetSelID(m_nOutID, m_strOutRoom);
        });
    if (occupied)
        return;
    short nBeds = 0;
    const bool found =
        ReadSharedRow(QStringLiteral("SELECT * FROM Room WHERE nID=%1").arg(m_nRoomID),
                      [&](const db::RecordsetPtr& rs) {
                          m_strInRoom = GetCollectStr(rs, "sCode");
                          nBeds = ShortOf(rs, "nBeds", 0);
                      });
    if (!found) {
        m_nInRoomID = -1;
        m_nInBed = -1;
        return;
    }
    m_nInRoomID = m_nRoomID;
    m_editInRoom.SetSelID(m_nInRoomID, m_strInRoom);
    if (m_nBed >= nBeds)
        m_nBed = -1;
    m_nInBed = m_nBed;
    FillNewBeds(nBeds, m_nInBed);
}

void CMoveExchangeAeDlg_PsA::FillNewBeds(int nBeds, int nSelBed) {
    FillBedList(*m_pInBeds, PlainBedEntries(nBeds), nSelBed);
}

void CMoveExchangeAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit == &m_editInRoom) {
        m_nInRoomID = nID;
        FillNewBeds(nID > 0 ? m_editInRoom.GetSelCollect(QStringLiteral("nBeds")).ToInt32() : 0,
                    -1);
        return;
    }
    m_lookups.Changed(pEdit, nID, [this](bool save) { UpdateData(save); });
}

void CMoveExchangeAeDlg_PsA::OnButtonPerson() {
    m_lookups.ChoosePerson([this](bool save) { UpdateData(save); });
}

void CMoveExchangeAeDlg_PsA::OnButtonOutRoom() {
    m_lookups.ChooseRoom([this](bool save) { UpdateData(save); });
}

void CMoveExchangeAeDlg_PsA::OnButtonInRoom() {
    CSelRoomDlg_HsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    UpdateData(true);
    m_strInRoom = chooser.GetCollect("sCode");
    m_nInRoomID = chooser.GetSelID();
    m_editInRoom.SetSelID(m_nInRoomID, m_strInRoom);
    FillNewBeds(chooser.GetCollect("nBeds").toInt(), -1);
    UpdateData(false);
}

bool CMoveExchangeAeDlg_PsA::Save() {
    UpdateData(true);
    if (m_nOutID <= 0) {
        platform::MessageBox(this, QStringLiteral("请选择调出房间和人员。"));
        m_editPerson.setFocus(Qt::OtherFocusReason);
        return false;
    }
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    CInOutTable table(connection);
    table.EnableCtnTrans(0);
    // NotRun first: what the work gives back when another user held the data set.
    enum class Outcome { NotRun, Done, Vanished, Refused };
    const Outcome outcome = OrFatal([&] {
        CZTSQLTrans trans(connection, true);
        table.LockTable("InOut");
        table.LockTable("Person");
        table.LockTable("Room");
        // Read again under the lock: a stay another user ended meanwhile is not moved twice.
        long nPersonID = -1;
        const bool open = ReadSharedRow(
            QStringLiteral("SELECT * FROM InOut WHERE nID=%1 AND dtOut IS NULL").arg(m_nOutID),
            [&](const db::RecordsetPtr& rs) { nPersonID = LongOf(rs, "nPersonID"); });
        if (!open) {
            trans.Rollback();
            return Outcome::Vanished;
        }
        table.AttachErrorCtrlID(3, IDC_DATE);
        if (!table.CommonOut(m_nOutID, m_dtDate, m_strRemark)) {
            trans.Rollback();
            return Outcome::Refused;
        }
        const short bed = static_cast<short>(m_pInBeds->currentIndex());
        table.AttachErrorCtrlID(1, IDC_IN_ROOM);
        table.AttachErrorCtrlID(2, IDC_PERSON);
        table.AttachErrorCtrlID(4, IDC_IN_BED);
        long nInID = m_nInID;
        const int added =
            nInID < 1 ? table.AddIn(nInID, m_dtDate, m_nInRoomID, nPersonID, bed, 1, m_strRemark)
                      : table.EditIn(nInID, m_dtDate, m_nInRoomID, nPersonID, bed, m_strRemark);
        if (!added) {
            trans.Rollback();
            return Outcome::Refused;
        }
        trans.Commit();
        m_nInID = nInID;
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::NotRun:
        return false;
    case Outcome::Done:
        return true;
    case Outcome::Vanished:
        platform::MessageBox(this, QStringLiteral("数据异常。"), QString(),
                             platform::MsgIcon::Stop);
        return false;
    case Outcome::Refused:
        break;
    }
    ShowTableOperateError(&table);
    return false;
}
