#include "residents/residence/MoveInAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/InOutTable.h"
#include "platform/WallClock.h"
#include "residents/link/LinkStatic.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/SelPersonDlg_PsA.h"
#include "residents/residence/DatePicker.h"
#include "residents/residence/ResidenceShared.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

const QString kStayWithPerson = QStringLiteral(
    "SELECT InOut.*, Person.sName AS sPersonName, Person.sCode AS sPersonCode, Person.nSex AS "
    "nPersonSex FROM InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID WHERE ");

} // namespace

CMoveInAeDlg_PsA::CMoveInAeDlg_PsA(QWidget* pParent)
    : CResidenceEditor(IDD, pParent), m_pAddPerson(new CLinkStatic),
      m_editRoom(ZTGetVariant().m_pConnection), m_editPerson(ZTGetVariant().m_pConnection),
      m_pBeds(new QComboBox), m_pDate(NewDatePicker()), m_pRemark(new QLineEdit),
      m_dtIn(platform::WallClockNow()) {
    setWindowTitle(QStringLiteral("人员入住"));
    m_editRoom.SetDlgCtrlID(IDC_ROOM);
    m_editPerson.SetDlgCtrlID(IDC_PERSON);
    connect(&m_editRoom, &CButtonEdit::ButtonClicked, this, &CMoveInAeDlg_PsA::OnButtonRoom);
    connect(&m_editPerson, &CButtonEdit::ButtonClicked, this, &CMoveInAeDlg_PsA::OnButtonPerson);
    m_pAddPerson->setText(QStringLiteral("添加新人员>>"));
    m_pAddPerson->SetNotify(true);
    connect(m_pAddPerson, &CLinkStatic::clicked, this, &CMoveInAeDlg_PsA::OnStaticAddPerson);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("迁入日期"), 10, 0, 40);
    form.Place(m_pDate, IDC_DATE, 52, 0, 80);
    form.AddLabel(QStringLiteral("迁入房间"), 10, 18, 40);
    form.Place(&m_editRoom, IDC_ROOM, 52, 18, 80);
    form.AddLabel(QStringLiteral("床位"), 138, 20 - 2, 20);
    form.Place(m_pBeds, IDC_BED, 160, 18, 62);
    form.AddRow(QStringLiteral("人员"), &m_editPerson, IDC_PERSON, 36);
    form.Place(m_pRemark, IDC_REMARK, 52, 54, 170);
    form.AddLabel(QStringLiteral("备注"), 10, 54, 40);
    form.Place(m_pAddPerson, IDC_ADD_PERSON, 10, 74, 70, 10);
    form.SetSize(232, 88);
}

CMoveInAeDlg_PsA::~CMoveInAeDlg_PsA() = default;

void CMoveInAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strPerson = m_editPerson.text();
        m_strRoom = m_editRoom.text();
        ReadDatePicker(*m_pDate, m_dtIn);
        m_strRemark = m_pRemark->text();
    } else {
        SetTextIfChanged(m_editPerson, m_strPerson);
        SetTextIfChanged(m_editRoom, m_strRoom);
        ShowInDatePicker(*m_pDate, m_dtIn);
        SetTextIfChanged(*m_pRemark, m_strRemark);
    }
}

bool CMoveInAeDlg_PsA::OnInitDialog() {
    if (!OpenEditor())
        return true;
    SetUpPersonLookup(m_editPerson, this);
    SetUpRoomLookup(m_editRoom, this);
    if (!LoadStay())
        return true;
    LoadRoom();
    UpdateData(false);
    return true;
}

bool CMoveInAeDlg_PsA::LoadStay() {
    const QString sql =
        m_nID > 0 ? kStayWithPerson + QStringLiteral("InOut.nID=%1").arg(m_nID)
                  : kStayWithPerson + QStringLiteral("nRoomID=%1 AND nBed=%2 AND dtOut IS NULL")
                                          .arg(m_nRoomID)
                                          .arg(m_nBed);
    const bool found = ReadSharedRow(sql, [this](const db::RecordsetPtr& rs) {
        m_nID = LongOf(rs, "nID");
        m_strPerson = GetCollectStr(rs, "sPersonCode") + QStringLiteral(" - ") +
                      GetCollectStr(rs, "sPersonName");
        m_strRemark = GetCollectStr(rs, "sInRemark");
        const db::Variant in = rs->GetCollect("dtIn");
        if (!in.IsNull())
            m_dtIn = in.ToDateTime();
        m_nRoomID = LongOf(rs, "nRoomID");
        m_nBed = ShortOf(rs, "nBed");
        m_nPersonID = LongOf(rs, "nPersonID");
        m_editPerson.SetSelID(m_nPersonID, m_strPerson);
    });
    if (!found && m_nID > 0) {
        platform::MessageBox(this, QStringLiteral("无法修改，数据已被删除。"));
        EndDialog(platform::IDCANCEL);
        return false;
    }
    return true;
}

void CMoveInAeDlg_PsA::LoadRoom() {
    if (m_nRoomID <= 0)
        return;
    short nBeds = 0;
    const bool found =
        ReadSharedRow(QStringLiteral("SELECT * FROM Room WHERE nID=%1").arg(m_nRoomID),
                      [&](const db::RecordsetPtr& rs) {
                          m_strRoom = GetCollectStr(rs, "sCode") + SexSuffix(ShortOf(rs, "nSex"));
                          nBeds = ShortOf(rs, "nBeds", 0);
                      });
    if (!found) {
        m_nRoomID = -1;
        m_nBed = -1;
        return;
    }
    m_editRoom.SetSelID(m_nRoomID, m_strRoom);
    if (m_nBed >= nBeds)
        m_nBed = -1;
    UpdateBedComboBox(nBeds, m_nBed);
}

void CMoveInAeDlg_PsA::UpdateBedComboBox(int nBeds, int nSelBed) {
    FillBedList(*m_pBeds, OccupiedBedEntries(m_nRoomID, nBeds), nSelBed);
}

void CMoveInAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit == &m_editPerson) {
        m_nPersonID = nID;
    } else if (pEdit == &m_editRoom) {
        m_nRoomID = nID;
        const int nBeds = nID > 0 ? m_editRoom.GetSelCollect(QStringLiteral("nBeds")).ToInt32() : 0;
        UpdateBedComboBox(nBeds, -1);
    }
}

void CMoveInAeDlg_PsA::ShowPerson(long nPersonID, const QString& text) {
    m_nPersonID = nPersonID;
    m_strPerson = text;
    m_editPerson.SetSelID(m_nPersonID, m_strPerson);
}

void CMoveInAeDlg_PsA::OnButtonPerson() {
    CSelPersonDlg_PsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    UpdateData(true);
    ShowPerson(chooser.GetSelID(),
               chooser.GetCollect("sCode") + QStringLiteral(" - ") + chooser.GetCollect("sName"));
    UpdateData(false);
}

void CMoveInAeDlg_PsA::OnButtonRoom() {
    CSelRoomDlg_HsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    UpdateData(true);
    m_nRoomID = chooser.GetSelID();
    m_strRoom = chooser.GetCollect("sCode");
    const QString sex = chooser.GetCollect("nSex");
    if (!sex.isEmpty())
        m_strRoom += QStringLiteral("(") + sex + QStringLiteral(")");
    m_editRoom.SetSelID(m_nRoomID, m_strRoom);
    UpdateBedComboBox(chooser.GetCollect("nBeds").toInt(), -1);
    UpdateData(false);
}

void CMoveInAeDlg_PsA::OnStaticAddPerson() {
    CPersonAeDlg_PsA editor(nullptr);
    editor.DoModal();
    if (!editor.IsSavedDataChange())
        return;
    QString text;
    const bool found =
        ReadSharedRow(QStringLiteral("SELECT * FROM Person WHERE nID=%1").arg(editor.m_nID),
                      [&](const db::RecordsetPtr& rs) { text = CodeAndName(rs); });
    if (!found)
        return;
    UpdateData(true);
    ShowPerson(editor.m_nID, text);
    UpdateData(false);
}

bool CMoveInAeDlg_PsA::Save() {
    UpdateData(true);
    CInOutTable table(ZTGetVariant().m_pConnection);
    const short bed = static_cast<short>(m_pBeds->currentIndex());
    table.AttachErrorCtrlID(3, IDC_DATE);
    table.AttachErrorCtrlID(1, IDC_ROOM);
    table.AttachErrorCtrlID(2, IDC_PERSON);
    table.AttachErrorCtrlID(4, IDC_BED);
    if (!ConfirmOtherResidence(this, m_nPersonID, m_nID > 0 ? m_nID : 0))
        return false;
    const int done = OrFatal([&] {
        return m_nID < 1 ? table.AddIn(m_nID, m_dtIn, m_nRoomID, m_nPersonID, bed, 1, m_strRemark)
                         : table.EditIn(m_nID, m_dtIn, m_nRoomID, m_nPersonID, bed, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
