#include "residents/residence/RoomMoveInDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/InOutTable.h"
#include "platform/WallClock.h"
#include "residents/persons/SelPersonDlg_PsA.h"
#include "residents/residence/DatePicker.h"
#include "residents/residence/ResidenceShared.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kSlotsTop = 68;
constexpr int kSlotStep = 18;

QString SlotLabel(int nSlot) {
    return nSlot < 9 ? QStringLiteral("床位 %1").arg(nSlot + 1)
                     : QStringLiteral("床位%1").arg(nSlot + 1);
}

} // namespace

CRoomMoveInDlg_PsA::CRoomMoveInDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_dtIn(platform::WallClockNow()), m_pDate(NewDatePicker()),
      m_pRoom(new QLineEdit), m_pRemark(new QLineEdit) {
    setWindowTitle(QStringLiteral("房间人员入住"));
    m_personIDs.fill(-1);
    m_pRoom->setReadOnly(true);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("迁入日期"), 10, 0, 40);
    form.Place(m_pDate, IDC_DATE, 52, 0, 80);
    form.AddRow(QStringLiteral("迁入房间"), m_pRoom, IDC_ROOM, 18);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 36);
    form.AddLabel(QStringLiteral("入住者信息"), 10, 54, 60);
    for (int i = 0; i < kSlots; ++i) {
        const int x = i % 2 == 0 ? 10 : 130;
        const int y = kSlotsTop + kSlotStep * (i / 2);
        m_labels[i] = form.AddLabel(SlotLabel(i), x, y, 30);
        Controls().Bind(kSlotLabelIDs[i], m_labels[i]);
        m_edits[i] = new CHostivaQueryEdit(ZTGetVariant().m_pConnection);
        m_edits[i]->SetDlgCtrlID(kSlotEditIDs[i]);
        form.Place(m_edits[i], kSlotEditIDs[i], x + 32, y, 84);
        connect(m_edits[i], &CButtonEdit::ButtonClicked, this, [this, i] { OnButtonSlot(i); });
    }
    form.SetSize(250, kSlotsTop + kSlotStep * (kSlots / 2));
}

CRoomMoveInDlg_PsA::~CRoomMoveInDlg_PsA() = default;

void CRoomMoveInDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        ReadDatePicker(*m_pDate, m_dtIn);
        m_strRoom = m_pRoom->text();
        m_strRemark = m_pRemark->text();
        for (int i = 0; i < kSlots; ++i)
            m_texts[i] = m_edits[i]->text();
    } else {
        ShowInDatePicker(*m_pDate, m_dtIn);
        SetTextIfChanged(*m_pRoom, m_strRoom);
        SetTextIfChanged(*m_pRemark, m_strRemark);
        for (int i = 0; i < kSlots; ++i)
            SetTextIfChanged(*m_edits[i], m_texts[i]);
    }
}

bool CRoomMoveInDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    for (CHostivaQueryEdit* edit : m_edits)
        SetUpPersonLookup(*edit, this);
    short nBeds = 0;
    const bool found =
        ReadSharedRow(QStringLiteral("SELECT * FROM Room WHERE nID=%1").arg(m_nRoomID),
                      [&](const db::RecordsetPtr& rs) { nBeds = ShortOf(rs, "nBeds", 0); });
    if (!found) {
        platform::MessageBox(this, QStringLiteral("房间不存在。"));
        EndDialog(platform::IDCANCEL);
        return true;
    }
    HideSlotsFrom(nBeds);
    FitToBeds(nBeds);
    LoadOccupants();
    UpdateData(false);
    return true;
}

void CRoomMoveInDlg_PsA::HideSlotsFrom(int nBeds) {
    for (int i = std::max(nBeds, 0); i < kSlots; ++i) {
        m_edits[i]->setEnabled(false);
        m_edits[i]->hide();
        m_labels[i]->hide();
    }
}

void CRoomMoveInDlg_PsA::FitToBeds(int nBeds) {
    if (nBeds < 1 || nBeds > kSlots)
        return;
    const QRect last = m_edits[nBeds - 1]->geometry();
    const int bottom = last.y() + last.height();
    setFixedSize(width(), bottom + static_cast<int>(1.2 * last.height()));
}

void CRoomMoveInDlg_PsA::LoadOccupants() {
    ReadSharedRows(QStringLiteral("SELECT InOut.*,Person.sName AS sPersonName, Person.sCode AS "
                                  "sPersonCode, Person.nSex FROM InOut LEFT JOIN Person ON "
                                  "InOut.nPersonID=Person.nID WHERE nRoomID=%1 AND dtOut IS NULL ")
                       .arg(m_nRoomID),
                   [this](const db::RecordsetPtr& rs) {
                       const short bed = ShortOf(rs, "nBed");
                       if (bed < 0 || bed >= kSlots)
                           return;
                       m_texts[bed] = GetCollectStr(rs, "sPersonCode") + QStringLiteral(" - ") +
                                      GetCollectStr(rs, "sPersonName");
                       m_edits[bed]->setReadOnly(true);
                       m_edits[bed]->SetSelID(LongOf(rs, "nPersonID"), m_texts[bed]);
                   });
}

void CRoomMoveInDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    for (int i = 0; i < kSlots; ++i)
        if (m_edits[i] == pEdit && !pEdit->isReadOnly())
            m_personIDs[i] = nID;
}

void CRoomMoveInDlg_PsA::OnButtonSlot(int nSlot) {
    CHostivaQueryEdit& edit = *m_edits[nSlot];
    if (edit.isReadOnly() || !edit.isEnabled())
        return;
    CSelPersonDlg_PsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    UpdateData(true);
    m_personIDs[nSlot] = chooser.GetSelID();
    m_texts[nSlot] =
        chooser.GetCollect("sCode") + QStringLiteral(" - ") + chooser.GetCollect("sName");
    edit.SetSelID(m_personIDs[nSlot], m_texts[nSlot]);
    UpdateData(false);
}

bool CRoomMoveInDlg_PsA::CheckEachPersonOnce() {
    for (int i = 0; i < kSlots; ++i) {
        if (m_personIDs[i] <= 0)
            continue;
        for (int j = i + 1; j < kSlots; ++j) {
            if (m_personIDs[j] != m_personIDs[i])
                continue;
            platform::MessageBox(this,
                                 QStringLiteral("%1和%2是同一人员“%3”，一个人员只能入住一个床位。")
                                     .arg(SlotLabel(i), SlotLabel(j), m_texts[j]));
            m_edits[j]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool CRoomMoveInDlg_PsA::Save() {
    UpdateData(true);
    if (!CheckEachPersonOnce())
        return false;
    for (int i = 0; i < kSlots; ++i)
        if (m_personIDs[i] > 0 && !ConfirmOtherResidence(this, m_personIDs[i]))
            return false;
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    CInOutTable table(connection);
    table.EnableCtnTrans(0);
    const bool done = OrFatal([&] {
        CZTSQLTrans trans(connection, true);
        for (int i = 0; i < kSlots; ++i) {
            if (m_personIDs[i] <= 0)
                continue;
            long nNewID = -1;
            if (!table.AddIn(nNewID, m_dtIn, m_nRoomID, m_personIDs[i], static_cast<short>(i), 1,
                             m_strRemark)) {
                trans.Rollback();
                return false;
            }
        }
        trans.Commit();
        return true;
    });
    if (!done)
        ShowTableOperateError(&table);
    return done;
}
