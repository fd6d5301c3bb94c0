#include "estate/editors/DistrictAeDlg_HsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstatePurview.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DistrictTable.h"

#include <QLineEdit>

CDistrictAeDlg_HsA::CDistrictAeDlg_HsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_pCode(new QLineEdit), m_pName(new QLineEdit),
      m_pRemark(new QLineEdit) {
    setWindowTitle(QStringLiteral("宿舍分区"));
    m_strCaption = QStringLiteral("宿舍分区资料");
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("分区代码"), m_pCode, IDC_CODE, 0);
    form.AddRow(QStringLiteral("分区名称"), m_pName, IDC_NAME, 18);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 36);
    form.SetSize(216, 58);
}

CDistrictAeDlg_HsA::~CDistrictAeDlg_HsA() = default;

bool CDistrictAeDlg_HsA::IsEditPurview() {
    return IsEstateEditPurview(this);
}

void CDistrictAeDlg_HsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
        m_strRemark = m_pRemark->text();
    } else {
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
        m_pRemark->setText(m_strRemark);
    }
}

bool CDistrictAeDlg_HsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    if (!IsEditPurview()) {
        EndDialog(platform::IDCANCEL);
        return true;
    }
    AddToolbarButton(7);
    AddToolbarButton(6);
    if (m_nID > 0) {
        const bool found =
            ReadEditedRecord(*this, "District", m_nID, [this](const db::RecordsetPtr& rs) {
                m_strCode = GetCollectStr(rs, "sCode");
                m_strName = GetCollectStr(rs, "sName");
                m_strRemark = GetCollectStr(rs, "sRemark");
            });
        if (!found)
            return true;
        UpdateData(false);
    }
    return true;
}

bool CDistrictAeDlg_HsA::Save() {
    UpdateData(true);
    CDistrictTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strCode, m_strName, m_strRemark)
                         : table.Add(m_nID, m_strCode, m_strName, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
