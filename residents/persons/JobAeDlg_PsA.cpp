#include "residents/persons/JobAeDlg_PsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/JobTable.h"
#include "residents/persons/PersonPurview.h"

#include <QLineEdit>

CJobAeDlg_PsA::CJobAeDlg_PsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_pCode(new QLineEdit), m_pName(new QLineEdit) {
    setWindowTitle(QStringLiteral("职位设置"));
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("职位代码"), m_pCode, IDC_CODE, 0);
    form.AddRow(QStringLiteral("职位名称"), m_pName, IDC_NAME, 18);
    form.SetSize(216, 40);
}

CJobAeDlg_PsA::~CJobAeDlg_PsA() = default;

bool CJobAeDlg_PsA::IsEditPurview() {
    return IsPersonEditPurview(this);
}

void CJobAeDlg_PsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
    } else {
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
    }
}

bool CJobAeDlg_PsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    if (!IsEditPurview()) {
        EndDialog(platform::IDCANCEL);
        return true;
    }
    AddToolbarButton(7);
    AddToolbarButton(6);
    if (m_nID > 0) {
        SetCaption(QStringLiteral("修改职位"));
        const bool found =
            ReadEditedRecord(*this, "Job", m_nID, [this](const db::RecordsetPtr& rs) {
                m_strCode = GetCollectStr(rs, "sCode");
                m_strName = GetCollectStr(rs, "sName");
            });
        if (!found)
            return true;
        UpdateData(false);
    } else {
        SetCaption(QStringLiteral("添加新职位"));
    }
    return true;
}

bool CJobAeDlg_PsA::Save() {
    UpdateData(true);
    CJobTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strCode, m_strName)
                         : table.Add(m_nID, m_strCode, m_strName);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
