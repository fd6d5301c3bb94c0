#include "residents/persons/ClassAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/ClassTable.h"
#include "residents/persons/DepartmentLookup.h"

#include <QLineEdit>

CClassAeDlg_PsA::CClassAeDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editDepartment(ZTGetVariant().m_pConnection),
      m_pName(new QLineEdit), m_pRemark(new QLineEdit) {
    setWindowTitle(QStringLiteral("班级设置"));
    connect(&m_editDepartment, &CButtonEdit::ButtonClicked, this,
            &CClassAeDlg_PsA::OnButtonDepartment);
    m_editDepartment.SetDlgCtrlID(IDC_DEPARTMENT);
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("院系/专业"), &m_editDepartment, IDC_DEPARTMENT, 0);
    form.AddRow(QStringLiteral("班级名称"), m_pName, IDC_NAME, 18);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 36);
    form.SetSize(216, 58);
}

CClassAeDlg_PsA::~CClassAeDlg_PsA() = default;

void CClassAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strName = m_pName->text();
        m_strRemark = m_pRemark->text();
        m_strDepartment = m_editDepartment.text();
    } else {
        m_pName->setText(m_strName);
        m_pRemark->setText(m_strRemark);
        m_editDepartment.setText(m_strDepartment);
    }
}

bool CClassAeDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    SetUpCodeNameLookup(m_editDepartment, this, "Department");
    AddToolbarButton(7);
    AddToolbarButton(6);
    if (m_nID > 0) {
        SetCaption(QStringLiteral("修改班级资料"));
        const bool found =
            ReadEditedRecord(*this, "Class", m_nID, [this](const db::RecordsetPtr& rs) {
                const db::Variant department = rs->GetCollect("nDepartID");
                m_nDepartID = department.IsNull() ? -1 : department.ToInt32();
                m_strName = GetCollectStr(rs, "sName");
                m_strRemark = GetCollectStr(rs, "sRemark");
            });
        if (!found)
            return true;
        UpdateData(false);
    } else {
        SetCaption(QStringLiteral("添加新班级"));
    }
    PresetCodeNameLookup(m_editDepartment, "Department", m_nDepartID, m_strDepartment);
    UpdateData(false);
    return true;
}

void CClassAeDlg_PsA::OnButtonDepartment() {
    ChooseDepartment(m_editDepartment, m_nDepartID, m_strDepartment, RootChoice::NoDepartment,
                     [this](bool save) { UpdateData(save); });
}

void CClassAeDlg_PsA::On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) {}

void CClassAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit == &m_editDepartment)
        m_nDepartID = nID;
}

bool CClassAeDlg_PsA::Save() {
    ResolveTypedEntry(m_editDepartment);
    UpdateData(true);
    CClassTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_NAME);
    table.AttachErrorCtrlID(2, IDC_DEPARTMENT);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strName, m_nDepartID, m_strRemark)
                         : table.Add(m_nID, m_strName, m_nDepartID, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
