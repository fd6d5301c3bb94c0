#include "residents/persons/DepartmentAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DepartmentTable.h"
#include "residents/persons/DepartmentLookup.h"
#include "residents/persons/DepartmentParent.h"

#include <QLineEdit>

CDepartmentAeDlg_PsA::CDepartmentAeDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editParent(ZTGetVariant().m_pConnection),
      m_pCode(new QLineEdit), m_pName(new QLineEdit) {
    setWindowTitle(QStringLiteral("部门资料"));
    connect(&m_editParent, &CButtonEdit::ButtonClicked, this,
            &CDepartmentAeDlg_PsA::OnButtonParent);
    m_editParent.SetDlgCtrlID(IDC_PARENT);
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("部门代码"), m_pCode, IDC_CODE, 0);
    form.AddRow(QStringLiteral("部门名称"), m_pName, IDC_NAME, 18);
    form.AddRow(QStringLiteral("上级部门"), &m_editParent, IDC_PARENT, 36);
    form.SetSize(216, 58);
}

CDepartmentAeDlg_PsA::~CDepartmentAeDlg_PsA() = default;

void CDepartmentAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
        m_strParent = m_editParent.text();
    } else {
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
        m_editParent.setText(m_strParent);
    }
}

bool CDepartmentAeDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpCodeNameLookup(m_editParent, this, "Department");
    if (m_nID > 0) {
        if (!LoadDepartment())
            return true;
    } else if (m_nParentID > 0) {
        PresetParent();
    }
    UpdateData(false);
    return true;
}

bool CDepartmentAeDlg_PsA::LoadDepartment() {
    QString grade;
    const bool found =
        ReadEditedRecord(*this, "Department", m_nID, [&](const db::RecordsetPtr& rs) {
            m_strCode = GetCollectStr(rs, "sCode");
            m_strName = GetCollectStr(rs, "sName");
            grade = GetCollectStr(rs, "sGrade");
        });
    if (!found)
        return false;
    m_bRoot = grade.isEmpty();
    const DepartmentParent parent = ParentOfGrade(grade);
    m_nParentID = parent.nID;
    m_strParent = parent.text;
    m_editParent.SetSelID(m_nParentID, m_strParent);
    return true;
}

void CDepartmentAeDlg_PsA::PresetParent() {
    const DepartmentParent parent = ParentOfID(m_nParentID);
    m_nParentID = parent.nID;
    m_strParent = parent.text;
    m_editParent.SetSelID(m_nParentID, m_strParent);
}

void CDepartmentAeDlg_PsA::OnButtonParent() {
    ChooseDepartment(m_editParent, m_nParentID, m_strParent, RootChoice::RootByName,
                     [this](bool save) { UpdateData(save); });
}

void CDepartmentAeDlg_PsA::On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) {}

void CDepartmentAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit == &m_editParent)
        m_nParentID = nID;
}

bool CDepartmentAeDlg_PsA::Save() {
    ResolveTypedEntry(m_editParent);
    UpdateData(true);
    m_strParent = m_strParent.trimmed();
    if (!m_strParent.isEmpty() && m_nParentID < 1)
        return RefuseOn(*this, kInvalidParentDepartment, IDC_PARENT);
    CDepartmentTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    table.AttachErrorCtrlID(3, IDC_PARENT);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strCode, m_strName, m_nParentID)
                         : table.Add(m_nID, m_strCode, m_strName, m_nParentID);
    });
    if (!done) {
        ShowTableOperateError(&table);
        return false;
    }
    // The caller learns where the department now stands; the root stands under nothing.
    if (m_nParentID < 1 && !m_bRoot)
        m_nParentID = RootDepartmentID();
    return true;
}
