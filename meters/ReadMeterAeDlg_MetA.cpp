/*
 * Enters a new meter reading or corrects the value of a stored one. For a stored reading
 * OnInitDialog loads the ids and texts from a view; for a new one the caller presets period and
 * meter type, and perhaps the room. A room can also come from the chooser or the query edit, and
 * both paths set m_nRoomID and then call ShowPrevReadInfo. Texts pass between members and widgets
 * through UpdateData, while the ids live only in the members and are what Save and the lookups
 * use.
 */
#include "meters/ReadMeterAeDlg_MetA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "meters/MeterReads.h"
#include "outside/database/ReadMeterTable.h"

#include <QLineEdit>

namespace {
// Writing only what differs keeps the caret where the user is typing.
void Show(QLineEdit& edit, const QString& text) {
    if (edit.text() != text)
        edit.setText(text);
}

QLineEdit* ReadOnlyEdit() {
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    return edit;
}
} // namespace

CReadMeterAeDlg_MetA::CReadMeterAeDlg_MetA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editRoom(ZTGetVariant().m_pConnection),
      m_pMeterType(ReadOnlyEdit()), m_pPeriod(ReadOnlyEdit()), m_pValue(new QLineEdit),
      m_pPrevValue(ReadOnlyEdit()), m_pPrevPeriod(ReadOnlyEdit()) {
    setWindowTitle(QStringLiteral("Dialog"));
    connect(&m_editRoom, &CButtonEdit::ButtonClicked, this, &CReadMeterAeDlg_MetA::OnButtonRoom);
    m_editRoom.SetDlgCtrlID(IDC_ROOM);
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("仪表类型"), m_pMeterType, IDC_METER_TYPE, 0);
    form.AddRow(QStringLiteral("读取年月"), m_pPeriod, IDC_PERIOD, 18);
    form.AddRow(QStringLiteral("房间号"), &m_editRoom, IDC_ROOM, 36);
    form.AddRow(QStringLiteral("上次读取年月"), m_pPrevPeriod, IDC_PREV_PERIOD, 54);
    form.AddRow(QStringLiteral("上次读数"), m_pPrevValue, IDC_PREV_VALUE, 72);
    form.AddRow(QStringLiteral("本次读数"), m_pValue, IDC_VALUE, 90);
    form.SetSize(216, 108);
}

CReadMeterAeDlg_MetA::~CReadMeterAeDlg_MetA() = default;

// The read-only fields are read back too, so reading and then writing, as ShowPrevReadInfo does,
// leaves them as they were.
void CReadMeterAeDlg_MetA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strRoom = m_editRoom.text();
        m_strMeterType = m_pMeterType->text();
        m_strPeriod = m_pPeriod->text();
        m_strValue = m_pValue->text();
        m_strPrevValue = m_pPrevValue->text();
        m_strPrevPeriod = m_pPrevPeriod->text();
    } else {
        Show(m_editRoom, m_strRoom);
        Show(*m_pMeterType, m_strMeterType);
        Show(*m_pPeriod, m_strPeriod);
        Show(*m_pValue, m_strValue);
        Show(*m_pPrevValue, m_strPrevValue);
        Show(*m_pPrevPeriod, m_strPrevPeriod);
    }
}

bool CReadMeterAeDlg_MetA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    if (m_nID > 0) {
        // The room of a stored reading is fixed, since Save passes on only the new value for it.
        m_editRoom.setReadOnly(true);
        bool found = false;
        // The callback only copies fields; the further lookups by id wait until this walk has
        // closed the shared recordset.
        WalkSharedQuery(QString::asprintf("SELECT * FROM v_ReadMeterEx WHERE nID=%ld", m_nID),
                        [&](const db::RecordsetPtr& rs) {
                            found = true;
                            m_nPeriodID = rs->GetCollect("nPeriodID").ToInt32();
                            m_nMeterTypeID = rs->GetCollect("nMeterTypeID").ToInt32();
                            m_nRoomID = rs->GetCollect("nRoomID").ToInt32();
                            m_strValue = ReadingText(rs, "decValue");
                            m_strPrevValue = ReadingText(rs, "decPrevValue");
                            const db::Variant year = rs->GetCollect("nPrevYear");
                            // A null year means that there is no previous reading, and the period
                            // text then stays empty.
                            if (!year.IsNull())
                                m_strPrevPeriod = PrevPeriodText(
                                    year.ToInt32(), rs->GetCollect("nPrevMonth").ToInt32());
                        });
        // The row was deleted in the meantime: the dialog is cancelled before the remaining
        // set-up.
        if (!found) {
            platform::MessageBox(this, QStringLiteral("无法修改，数据已被删除。"));
            EndDialog(platform::IDCANCEL);
            return true;
        }
        UpdateData(false);
    }
    // Without a room the field becomes a search box with a button, and this dialog is registered
    // to hear of the room found. With a preset or loaded room it just shows that room's code.
    if (m_nRoomID < 1) {
        m_editRoom.CreateButton();
        m_editRoom.SetInterface(this);
        // [Q] takes the place of the typed text. For 12, this query also finds 112 and 120, while
        // the one below finds only the room with exactly that code.
        m_editRoom.SetSQL(
            QStringLiteral("SELECT nID, sCode, nBeds FROM Room WHERE sCode LIKE '%[Q]%'"));
        m_editRoom.SetSQLOnly(
            QStringLiteral("SELECT nID, sCode, nBeds FROM Room WHERE sCode='[Q]'"));
        m_editRoom.AddField(QStringLiteral("sCode"));
        m_editRoom.AddField(QStringLiteral("nBeds"));
        m_editRoom.SetTextFormat(QStringLiteral("[sCode]"), true);
    } else {
        const bool found = ReadEstateRecord("Room", m_nRoomID, [&](const db::RecordsetPtr& rs) {
            m_strRoom = GetCollectStr(rs, "sCode");
            m_editRoom.SetSelID(m_nRoomID, m_strRoom);
        });
        // Forgets an id that names no room, so the lookup of the previous reading further down is
        // skipped.
        if (!found)
            m_nRoomID = -1;
    }
    if (m_nMeterTypeID > 0)
        ReadEstateRecord("MeterType", m_nMeterTypeID, [&](const db::RecordsetPtr& rs) {
            m_strMeterType = GetCollectStr(rs, "sName");
        });
    if (m_nPeriodID > 0)
        ReadEstateRecord("ReadMeterPeriod", m_nPeriodID, [&](const db::RecordsetPtr& rs) {
            m_strPeriod =
                PeriodText(rs->GetCollect("nYear").ToInt32(), rs->GetCollect("nMonth").ToInt32());
        });
    // The texts must be in the widgets before ShowPrevReadInfo runs: it begins by reading the
    // widgets, and blank ones would wipe the room, meter type and period just loaded.
    UpdateData(false);
    // A preset room shows its previous reading at once; a stored reading has it from the view.
    if (m_nID < 1 && m_nRoomID > 0)
        ShowPrevReadInfo();
    return true;
}

// Cancelling the chooser changes nothing.
void CReadMeterAeDlg_MetA::OnButtonRoom() {
    CSelRoomDlg_HsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    // Picks up a reading already typed, which UpdateData(false) below would otherwise overwrite
    // with the older member.
    UpdateData(true);
    m_strRoom = chooser.GetCollect("sCode");
    m_nRoomID = chooser.GetSelID();
    // The edit keeps its own selected id, so it is set along with m_nRoomID to keep the two in
    // step.
    m_editRoom.SetSelID(m_nRoomID, m_strRoom);
    UpdateData(false);
    ShowPrevReadInfo();
}

// Called when the selection of a query edit changes; other edits are ignored. An id below 1 finds
// no previous reading, so the two fields showing it are cleared.
void CReadMeterAeDlg_MetA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit != &m_editRoom)
        return;
    m_nRoomID = nID;
    ShowPrevReadInfo();
}

// Looks up the latest reading before the current period and shows its value and month. Both fields
// are replaced even when nothing is found, so the figures of a room chosen earlier do not stay on
// screen.
void CReadMeterAeDlg_MetA::ShowPrevReadInfo() {
    UpdateData(true);
    const std::optional<PrevReading> prev = FindPrevReading(m_nRoomID, m_nMeterTypeID, m_nPeriodID);
    m_strPrevValue = prev ? prev->value : QString();
    m_strPrevPeriod = prev ? prev->period : QString();
    UpdateData(false);
}

bool CReadMeterAeDlg_MetA::Save() {
    UpdateData(true);
    CReadMeterTable table(ZTGetVariant().m_pConnection);
    // Table errors 3 and 4 are tied to the reading and the room, the two fields a user can fill in
    // here.
    table.AttachErrorCtrlID(3, IDC_VALUE);
    table.AttachErrorCtrlID(4, IDC_ROOM);
    // Loaded readings are shown with thousands separators, so "1,234.5" has to become "1234.5" for
    // the table.
    const QString value = WithoutSeparators(m_strValue);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.EditReadValue(m_nID, value)
                         : table.Add(m_nID, m_nPeriodID, m_nMeterTypeID, m_nRoomID, value);
    });
    // On a refusal the table's error is shown and false is returned, with the typed texts still in
    // place.
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
