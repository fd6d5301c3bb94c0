#include "estate/editors/BuildingAeDlg_HsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstatePurview.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/BuildingTable.h"

#include <QLineEdit>

CBuildingAeDlg_HsA::CBuildingAeDlg_HsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), CEstateLookupOwner(m_editDistrict, m_nDistrictID),
      m_editDistrict(ZTGetVariant().m_pConnection), m_pCode(new QLineEdit), m_pName(new QLineEdit),
      m_pRemark(new QLineEdit) {
    m_strCaption = QStringLiteral("大楼资料");
    connect(&m_editDistrict, &CButtonEdit::ButtonClicked, this,
            &CBuildingAeDlg_HsA::OnButtonDistrict);
    m_editDistrict.SetDlgCtrlID(IDC_DISTRICT);
    CEditorForm form(*this);
    form.AddRow(QStringLiteral("隶属分区"), &m_editDistrict, IDC_DISTRICT, 0);
    form.AddRow(QStringLiteral("大楼代码"), m_pCode, IDC_CODE, 18);
    form.AddRow(QStringLiteral("大楼名称"), m_pName, IDC_NAME, 36);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 54);
    form.SetSize(216, 76);
}

CBuildingAeDlg_HsA::~CBuildingAeDlg_HsA() = default;

bool CBuildingAeDlg_HsA::IsEditPurview() {
    return IsEstateEditPurview(this);
}

void CBuildingAeDlg_HsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strDistrict = m_editDistrict.text();
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
        m_strRemark = m_pRemark->text();
    } else {
        m_editDistrict.setText(m_strDistrict);
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
        m_pRemark->setText(m_strRemark);
    }
}

bool CBuildingAeDlg_HsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    if (!IsEditPurview()) {
        EndDialog(platform::IDCANCEL);
        return true;
    }
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpEstateLookup(m_editDistrict, this, "District");
    if (m_nID > 0) {
        const bool found =
            ReadEditedRecord(*this, "Building", m_nID, [this](const db::RecordsetPtr& rs) {
                m_strCode = GetCollectStr(rs, "sCode");
                m_strName = GetCollectStr(rs, "sName");
                m_strRemark = GetCollectStr(rs, "sRemark");
                const db::Variant district = rs->GetCollect("nDistrictID");
                m_nDistrictID = district.IsNull() ? -1 : district.ToInt32();
            });
        if (!found)
            return true;
        UpdateData(false);
    }
    PresetEstateLookup(m_editDistrict, "District", m_nDistrictID, m_strDistrict);
    UpdateData(false);
    return true;
}

void CBuildingAeDlg_HsA::OnButtonDistrict() {
    ChooseIntoLookup<CSelDistrictDlg_HsA>(m_editDistrict, m_nDistrictID, m_strDistrict,
                                          [this](bool save) { UpdateData(save); });
}

bool CBuildingAeDlg_HsA::Save() {
    UpdateData(true);
    CBuildingTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    table.AttachErrorCtrlID(3, IDC_DISTRICT);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strCode, m_strName, m_nDistrictID, m_strRemark)
                         : table.Add(m_nID, m_strCode, m_strName, m_nDistrictID, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
