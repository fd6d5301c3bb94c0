#include "residents/persons/PersonCancellationAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/PersonTable.h"
#include "platform/WallClock.h"

#include <QDateEdit>
#include <QLineEdit>

CPersonCancellationAeDlg_PsA::CPersonCancellationAeDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editPerson(ZTGetVariant().m_pConnection),
      m_dtCancellation(platform::WallClockNow()), m_pRemark(new QLineEdit), m_pDate(new QDateEdit) {
    setWindowTitle(QStringLiteral("员工离职"));
    m_editPerson.SetDlgCtrlID(IDC_PERSON);
    m_pDate->setCalendarPopup(true);
    m_pDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("离职员工"), &m_editPerson, IDC_PERSON, 0);
    form.AddRow(QStringLiteral("离职日期"), m_pDate, IDC_DATE, 18);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 36);
    form.SetSize(216, 58);
}

CPersonCancellationAeDlg_PsA::~CPersonCancellationAeDlg_PsA() = default;

void CPersonCancellationAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strRemark = m_pRemark->text();
        m_strPerson = m_editPerson.text();
        // The picker chooses the day; the time of day stays as it was.
        m_dtCancellation.setDate(m_pDate->date());
    } else {
        m_pRemark->setText(m_strRemark);
        m_editPerson.setText(m_strPerson);
        m_pDate->setDate(m_dtCancellation.date());
    }
}

bool CPersonCancellationAeDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    m_editPerson.SetInterface(this);
    m_editPerson.SetSQL(QStringLiteral(
        "SELECT * FROM Person WHERE sCode LIKE '%[Q]%' OR sName LIKE '%[Q]%' ORDER BY sCode"));
    m_editPerson.SetSQLOnly(
        QStringLiteral("SELECT * FROM Person WHERE sCode='[Q]' OR sName='[Q]' ORDER BY sCode"));
    m_editPerson.AddField(QStringLiteral("sCode"));
    m_editPerson.AddField(QStringLiteral("sName"));
    m_editPerson.SetTextFormat(QStringLiteral("[sCode] - [sName]"), true);
    m_editPerson.setReadOnly(true);
    bool hasLeft = false;
    if (m_nID > 0)
        LoadPerson(hasLeft);
    if (hasLeft) {
        m_wndToolbar.AddItem(QStringLiteral("保存修改"), 7, 6, RGB(255, 0, 0));
        m_wndToolbar.AddItem(QStringLiteral("取消离职"), kUndoItem, 2, RGB(0, 0, 255));
    } else {
        m_wndToolbar.AddItem(QStringLiteral("确认离职"), 7, 6, RGB(255, 0, 0));
    }
    AddToolbarButton(6);
    return true;
}

void CPersonCancellationAeDlg_PsA::LoadPerson(bool& hasLeft) {
    // A person who is gone leaves the editor empty, as for one who has not left: the table
    // refuses the leaving of nobody.
    const bool found = ReadEstateRecord("Person", m_nID, [&](const db::RecordsetPtr& rs) {
        m_strPerson = CodeAndName(rs);
        const db::Variant left = rs->GetCollect("bCancellation");
        hasLeft = !left.IsNull() && left.ToBool();
        if (hasLeft) {
            const db::Variant date = rs->GetCollect("dtCancellation");
            if (!date.IsNull())
                m_dtCancellation = date.ToDateTime();
            m_strRemark = GetCollectStr(rs, "sCancellationRemark");
        }
    });
    if (!found)
        return;
    UpdateData(false);
    m_editPerson.SetSelID(m_nID, m_strPerson);
}

void CPersonCancellationAeDlg_PsA::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar,
                                                                int nIndex, unsigned nID) {
    CBasePopDialog::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
    if (pToolbar == &m_wndToolbar && nID == kUndoItem)
        OnUndoLeaving();
}

void CPersonCancellationAeDlg_PsA::OnUndoLeaving() {
    if (platform::MessageBox(this, QStringLiteral("是否取消离职？"), QString(),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) != platform::IDYES)
        return;
    CPersonTable table(ZTGetVariant().m_pConnection);
    if (!OrFatal([&] { return table.CancelCancelLation(m_nID); })) {
        ShowTableOperateError(&table);
        return;
    }
    m_bSaved = true;
    m_bDataChange = false;
    EndDialog(platform::IDOK);
}

bool CPersonCancellationAeDlg_PsA::Save() {
    UpdateData(true);
    CPersonTable table(ZTGetVariant().m_pConnection);
    if (OrFatal([&] { return table.CancelLation(m_nID, m_dtCancellation, m_strRemark); }))
        return true;
    ShowTableOperateError(&table);
    return false;
}
