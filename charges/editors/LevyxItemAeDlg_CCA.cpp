#include "charges/editors/LevyxItemAeDlg_CCA.h"

#include "charges/editors/ChargeForm.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/LevyxItemTable.h"

#include <QLineEdit>

CLevyxItemAeDlg_CCA::CLevyxItemAeDlg_CCA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), m_pName(new QLineEdit), m_pRemark(new QLineEdit) {
    setWindowTitle(QStringLiteral("收费项目"));
    CChargeForm form(*this);
    form.AddLabel(QStringLiteral("项目名称"), 12, 4, 40);
    form.Place(m_pName, IDC_NAME, 56, 4, 220);
    form.AddLabel(QStringLiteral("备注"), 12, 24, 40);
    form.Place(m_pRemark, IDC_REMARK, 56, 24, 220);
    form.SetSize(289, 48);
}

CLevyxItemAeDlg_CCA::~CLevyxItemAeDlg_CCA() = default;

void CLevyxItemAeDlg_CCA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strName = m_pName->text();
        m_strRemark = m_pRemark->text();
    } else {
        m_pName->setText(m_strName);
        m_pRemark->setText(m_strRemark);
    }
}

bool CLevyxItemAeDlg_CCA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    // The band shows the mode; the window title stays "收费项目" (set before the band's).
    if (m_nID < 1) {
        m_strCaption = QStringLiteral("添加新的收费项目");
        return true;
    }
    m_strCaption = QStringLiteral("修改收费项目");
    const long found = ForEachRow(QStringLiteral("SELECT * FROM LevyxItem WHERE nID=%1").arg(m_nID),
                                  [this](const db::RecordsetPtr& rs) {
                                      m_strName = GetCollectStr(rs, "sName");
                                      m_strRemark = GetCollectStr(rs, "sRemark");
                                  });
    if (found == 0) {
        platform::MessageBox(this, QStringLiteral("无法修改，数据已被删除。"));
        EndDialog(platform::IDCANCEL);
        return true;
    }
    UpdateData(false);
    return true;
}

bool CLevyxItemAeDlg_CCA::Save() {
    UpdateData(true);
    CLevyxItemTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_NAME);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strName, m_strRemark)
                         : table.Add(m_nID, m_strName, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
