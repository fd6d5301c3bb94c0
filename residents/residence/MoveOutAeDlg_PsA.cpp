#include "residents/residence/MoveOutAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/InOutTable.h"
#include "platform/WallClock.h"
#include "residents/residence/DatePicker.h"
#include "residents/residence/ResidenceShared.h"

#include <QDateTimeEdit>
#include <QLineEdit>

CMoveOutAeDlg_PsA::CMoveOutAeDlg_PsA(QWidget* pParent)
    : CResidenceEditor(IDD, pParent), m_editRoom(ZTGetVariant().m_pConnection),
      m_editPerson(ZTGetVariant().m_pConnection), m_dtOut(platform::WallClockNow()),
      m_pDate(NewDatePicker()), m_pBed(new QLineEdit), m_pRemark(new QLineEdit),
      m_lookups(m_editPerson, m_editRoom, m_nID, m_strPerson, m_strRoom, m_nShownBed) {
    setWindowTitle(QStringLiteral("人员迁出"));
    m_editRoom.SetDlgCtrlID(IDC_ROOM);
    m_editPerson.SetDlgCtrlID(IDC_PERSON);
    connect(&m_editRoom, &CButtonEdit::ButtonClicked, this, &CMoveOutAeDlg_PsA::OnButtonRoom);
    connect(&m_editPerson, &CButtonEdit::ButtonClicked, this, &CMoveOutAeDlg_PsA::OnButtonPerson);
    m_pBed->setReadOnly(true);
    m_pBed->setAlignment(Qt::AlignRight);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("迁出日期"), 10, 0, 40);
    form.Place(m_pDate, IDC_DATE, 52, 0, 80);
    form.AddLabel(QStringLiteral("房间"), 10, 18, 40);
    form.Place(&m_editRoom, IDC_ROOM, 52, 18, 90);
    form.AddLabel(QStringLiteral("床位"), 148, 18, 20);
    form.Place(m_pBed, IDC_BED, 170, 18, 32);
    form.AddRow(QStringLiteral("人员"), &m_editPerson, IDC_PERSON, 36);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 54);
    form.SetSize(216, 76);
}

CMoveOutAeDlg_PsA::~CMoveOutAeDlg_PsA() = default;

void CMoveOutAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strPerson = m_editPerson.text();
        m_strRoom = m_editRoom.text();
        m_nShownBed = static_cast<short>(m_pBed->text().toShort());
        ReadDatePicker(*m_pDate, m_dtOut);
        m_strRemark = m_pRemark->text();
    } else {
        SetTextIfChanged(m_editPerson, m_strPerson);
        SetTextIfChanged(m_editRoom, m_strRoom);
        SetTextIfChanged(*m_pBed, QString::number(m_nShownBed));
        ShowInDatePicker(*m_pDate, m_dtOut);
        SetTextIfChanged(*m_pRemark, m_strRemark);
    }
}

bool CMoveOutAeDlg_PsA::OnInitDialog() {
    if (!OpenEditor())
        return true;
    if (m_nID > 0) {
        LoadPresetStay();
        m_editRoom.setReadOnly(true);
        m_editPerson.setReadOnly(true);
    } else {
        SetUpStayPersonLookup(m_editPerson, this);
        SetUpStayRoomLookup(m_editRoom, this);
    }
    UpdateData(false);
    return true;
}

void CMoveOutAeDlg_PsA::LoadPresetStay() {
    const bool found = ReadSharedRow(
        QStringLiteral("SELECT InOut.nBed, InOut.dtOut, InOut.sOutRemark, Person.sCode AS "
                       "sPersonCode, Person.sName AS sPersonName, Room.sCode AS sRoom FROM (InOut "
                       "LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON "
                       "InOut.nRoomID=Room.nID WHERE InOut.nID=%1")
            .arg(m_nID),
        [this](const db::RecordsetPtr& rs) {
            m_strPerson = GetCollectStr(rs, "sPersonCode") + QStringLiteral(" - ") +
                          GetCollectStr(rs, "sPersonName");
            m_strRoom = GetCollectStr(rs, "sRoom");
            m_strRemark = GetCollectStr(rs, "sOutRemark");
            m_nShownBed = static_cast<short>(ShortOf(rs, "nBed") + 1);
            m_editPerson.SetSelID(m_nID, m_strPerson);
            m_editRoom.SetSelID(m_nID, m_strRoom);
            const db::Variant out = rs->GetCollect("dtOut");
            if (!out.IsNull())
                m_dtOut = out.ToDateTime();
        });
    // The editor stays open on nothing; a save is then refused by the table.
    if (!found)
        platform::MessageBox(this, QStringLiteral("入住信息不存在。"));
}

void CMoveOutAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    m_lookups.Changed(pEdit, nID, [this](bool save) { UpdateData(save); });
}

void CMoveOutAeDlg_PsA::OnButtonPerson() {
    m_lookups.ChoosePerson([this](bool save) { UpdateData(save); });
}

void CMoveOutAeDlg_PsA::OnButtonRoom() {
    m_lookups.ChooseRoom([this](bool save) { UpdateData(save); });
}

bool CMoveOutAeDlg_PsA::Save() {
    UpdateData(true);
    CInOutTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(3, IDC_DATE);
    if (OrFatal([&] { return table.CommonOut(m_nID, m_dtOut, m_strRemark); }))
        return true;
    ShowTableOperateError(&table);
    return false;
}
