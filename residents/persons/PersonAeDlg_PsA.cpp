#include "residents/persons/PersonAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/PersonTable.h"
#include "outside/select/SelJobDlg.h"
#include "residents/persons/DepartmentLookup.h"
#include "residents/persons/PersonPurview.h"
#include "residents/persons/PersonSex.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kTitle = QStringLiteral("员工资料");

} // namespace

CPersonAeDlg_PsA::CPersonAeDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_editJob(ZTGetVariant().m_pConnection),
      m_editDepartment(ZTGetVariant().m_pConnection), m_pCode(new QLineEdit),
      m_pName(new QLineEdit), m_pSex(new QComboBox), m_pTel(new QLineEdit),
      m_pNative(new QLineEdit), m_pIdentCode(new QLineEdit), m_pRemark(new QLineEdit) {
    setWindowTitle(kTitle);
    m_strCaption = QStringLiteral("住宿人员资料");
    connect(&m_editDepartment, &CButtonEdit::ButtonClicked, this,
            &CPersonAeDlg_PsA::OnButtonDepartment);
    connect(&m_editJob, &CButtonEdit::ButtonClicked, this, &CPersonAeDlg_PsA::OnButtonJob);
    m_editDepartment.SetDlgCtrlID(IDC_DEPARTMENT);
    m_editJob.SetDlgCtrlID(IDC_JOB);
    FillPersonSex(*m_pSex);
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("代码"), m_pCode, IDC_CODE, 0);
    form.AddRow(QStringLiteral("姓名"), m_pName, IDC_NAME, 18);
    form.AddRow(QStringLiteral("性别"), m_pSex, IDC_SEX, 36);
    form.AddRow(QStringLiteral("部门"), &m_editDepartment, IDC_DEPARTMENT, 54);
    form.AddRow(QStringLiteral("职位"), &m_editJob, IDC_JOB, 72);
    form.AddRow(QStringLiteral("电话"), m_pTel, IDC_TEL, 90);
    form.AddRow(QStringLiteral("籍贯"), m_pNative, IDC_NATIVE, 108);
    form.AddRow(QStringLiteral("证件号码"), m_pIdentCode, IDC_IDENTCODE, 126);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 144);
    form.SetSize(216, 166);
}

CPersonAeDlg_PsA::~CPersonAeDlg_PsA() = default;

bool CPersonAeDlg_PsA::IsEditPurview() {
    return IsPersonEditPurview(this);
}

void CPersonAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
        m_strDepartment = m_editDepartment.text();
        m_strRemark = m_pRemark->text();
        m_strJob = m_editJob.text();
        m_nSex = m_pSex->currentIndex();
        m_strIdentCode = m_pIdentCode->text();
        m_strNative = m_pNative->text();
        m_strTel = m_pTel->text();
    } else {
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
        m_editDepartment.setText(m_strDepartment);
        m_pRemark->setText(m_strRemark);
        m_editJob.setText(m_strJob);
        m_pSex->setCurrentIndex(m_nSex);
        m_pIdentCode->setText(m_strIdentCode);
        m_pNative->setText(m_strNative);
        m_pTel->setText(m_strTel);
    }
}

bool CPersonAeDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    // The window keeps its own title; the band alone says whether a person is added or changed.
    setWindowTitle(kTitle);
    if (!IsEditPurview()) {
        EndDialog(platform::IDCANCEL);
        return true;
    }
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpCodeNameLookup(m_editDepartment, this, "Department");
    SetUpCodeNameLookup(m_editJob, this, "Job");
    m_strCaption = m_nID < 1 ? QStringLiteral("添加住宿人员") : QStringLiteral("修改住宿人员");
    update();
    if (m_nID > 0) {
        if (!LoadPerson())
            return true;
        UpdateData(false);
    }
    PresetCodeNameLookup(m_editDepartment, "Department", m_nDepartID, m_strDepartment);
    PresetCodeNameLookup(m_editJob, "Job", m_nJobID, m_strJob);
    UpdateData(false);
    return true;
}

bool CPersonAeDlg_PsA::LoadPerson() {
    return ReadEditedRecord(*this, "Person", m_nID, [this](const db::RecordsetPtr& rs) {
        const db::Variant department = rs->GetCollect("nDepartID");
        const db::Variant job = rs->GetCollect("nJobID");
        m_nDepartID = department.IsNull() ? -1 : department.ToInt32();
        m_nJobID = job.IsNull() ? -1 : job.ToInt32();
        m_nSex = SexIndexOf(rs->GetCollect("nSex"));
        m_strCode = GetCollectStr(rs, "sCode");
        m_strName = GetCollectStr(rs, "sName");
        m_strTel = GetCollectStr(rs, "sTel");
        m_strIdentCode = GetCollectStr(rs, "sIdentCode");
        m_strNative = GetCollectStr(rs, "sNative");
        m_strRemark = GetCollectStr(rs, "sRemark");
    });
}

void CPersonAeDlg_PsA::OnButtonDepartment() {
    ChooseDepartment(m_editDepartment, m_nDepartID, m_strDepartment, RootChoice::NoDepartment,
                     [this](bool save) { UpdateData(save); });
}

void CPersonAeDlg_PsA::OnButtonJob() {
    ChooseIntoLookup<CSelJobDlg>(m_editJob, m_nJobID, m_strJob,
                                 [this](bool save) { UpdateData(save); });
}

void CPersonAeDlg_PsA::On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) {}

void CPersonAeDlg_PsA::On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
    if (pEdit == &m_editDepartment)
        m_nDepartID = nID;
    else if (pEdit == &m_editJob)
        m_nJobID = nID;
}

bool CPersonAeDlg_PsA::DepartmentToSave(long& nDepartID) {
    if (m_nDepartID > 0) {
        nDepartID = m_nDepartID;
        return true;
    }
    // Only an empty text means the root; a text that names no department is refused rather
    // than quietly saved under the root.
    if (!m_strDepartment.trimmed().isEmpty())
        return RefuseOn(*this, kInvalidDepartment, IDC_DEPARTMENT);
    nDepartID = RootDepartmentID(); // none: the table refuses the department
    return true;
}

bool CPersonAeDlg_PsA::Save() {
    ResolveTypedEntry(m_editDepartment);
    ResolveTypedEntry(m_editJob);
    UpdateData(true);
    long nDepartID = -1;
    if (!DepartmentToSave(nDepartID))
        return false;
    const short nSex = SexOfIndex(m_nSex);
    CPersonTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    table.AttachErrorCtrlID(3, IDC_DEPARTMENT);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strCode, m_strName, nSex, nDepartID, m_nJobID,
                                      m_strTel, m_strIdentCode, m_strNative, m_strRemark)
                         : table.Add(m_nID, m_strCode, m_strName, nSex, nDepartID, m_nJobID,
                                     m_strTel, m_strIdentCode, m_strNative, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
