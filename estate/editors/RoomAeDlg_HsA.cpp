#include "estate/editors/RoomAeDlg_HsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstatePurview.h"
#include "estate/editors/RoomKinds.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/RoomTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

CRoomAeDlg_HsA::CRoomAeDlg_HsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), CEstateLookupOwner(m_editBuilding, m_nBuildingID),
      m_editBuilding(ZTGetVariant().m_pConnection), m_pCode(new QLineEdit), m_pName(new QLineEdit),
      m_pRemark(new QLineEdit), m_pBeds(new QLineEdit), m_pSex(new QComboBox) {
    m_strCaption = QStringLiteral("房间资料");
    connect(&m_editBuilding, &CButtonEdit::ButtonClicked, this, &CRoomAeDlg_HsA::OnButtonBuilding);
    m_editBuilding.SetDlgCtrlID(IDC_BUILDING);
    MakeBedsEdit(*m_pBeds);
    FillRoomKinds(*m_pSex);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("隶属大楼"), 10, 0, 40);
    form.Place(&m_editBuilding, IDC_BUILDING, 52, 0, 150);
    form.AddLabel(QStringLiteral("房间号"), 10, 18, 40);
    form.Place(m_pCode, IDC_CODE, 52, 18, 150);
    form.AddLabel(QStringLiteral("床位数"), 10, 36, 40);
    form.Place(m_pBeds, IDC_BEDS, 52, 36, 50);
    form.AddLabel(QStringLiteral("男/女"), 112, 36, 30);
    form.Place(m_pSex, IDC_SEX, 142, 36, 60);
    form.AddLabel(QStringLiteral("备注"), 10, 54, 40);
    form.Place(m_pRemark, IDC_REMARK, 52, 54, 150);
    QLabel* nameLabel = form.AddLabel(QStringLiteral("名称"), 10, 72, 40);
    form.Place(m_pName, IDC_NAME, 52, 72, 150);
    nameLabel->hide();
    m_pName->hide();
    form.SetSize(216, 76);
}

CRoomAeDlg_HsA::~CRoomAeDlg_HsA() = default;

bool CRoomAeDlg_HsA::IsEditPurview() {
    return IsEstateEditPurview(this);
}

void CRoomAeDlg_HsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strBuilding = m_editBuilding.text();
        m_strCode = m_pCode->text();
        m_strName = m_pName->text();
        m_strRemark = m_pRemark->text();
        m_strBeds = m_pBeds->text();
        m_nSex = m_pSex->currentIndex();
    } else {
        m_editBuilding.setText(m_strBuilding);
        m_pCode->setText(m_strCode);
        m_pName->setText(m_strName);
        m_pRemark->setText(m_strRemark);
        m_pBeds->setText(m_strBeds);
        m_pSex->setCurrentIndex(m_nSex);
    }
}

bool CRoomAeDlg_HsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpEstateLookup(m_editBuilding, this, "Building");
    if (m_nID > 0) {
        const bool found = ReadEstateRecord("Room", m_nID, [this](const db::RecordsetPtr& rs) {
            const db::Variant building = rs->GetCollect("nBuildingID");
            m_nBuildingID = building.IsNull() ? -1 : building.ToInt32();
            m_strBeds = GetCollectStr(rs, "nBeds");
            m_strCode = GetCollectStr(rs, "sCode");
            m_strRemark = GetCollectStr(rs, "sRemark");
            const db::Variant sex = rs->GetCollect("nSex");
            m_nSex = sex.IsNull() ? -1 : sex.ToInt32();
        });
        if (!found) {
            platform::MessageBox(this, QStringLiteral("无法修改，数据已被删除。"));
            EndDialog(platform::IDCANCEL);
            return true;
        }
        UpdateData(false);
    }
    PresetEstateLookup(m_editBuilding, "Building", m_nBuildingID, m_strBuilding);
    UpdateData(false);
    return true;
}

void CRoomAeDlg_HsA::OnButtonBuilding() {
    CSelBuildingDlg_HsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    UpdateData(true);
    TakeChosenRecord(chooser, m_editBuilding, m_nBuildingID, m_strBuilding);
    UpdateData(false);
}

bool CRoomAeDlg_HsA::Save() {
    if (!IsEditPurview())
        return false;
    UpdateData(true);
    short beds = 0;
    QString bedsError;
    if (!ReadBeds(m_strBeds, beds, bedsError)) {
        // A count beyond a short would wrap around before the table could judge it.
        platform::MessageBox(this, bedsError);
        m_pBeds->setFocus(Qt::OtherFocusReason);
        return false;
    }
    CRoomTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(3, IDC_BUILDING);
    table.AttachErrorCtrlID(4, IDC_BEDS);
    table.AttachErrorCtrlID(5, IDC_SEX);
    const short sex = static_cast<short>(m_nSex);
    const int done = OrFatal([&] {
        return m_nID > 0
                   ? table.Edit(m_nID, m_strCode, m_strName, m_nBuildingID, beds, sex, m_strRemark)
                   : table.Add(m_nID, m_strCode, m_strName, m_nBuildingID, beds, sex, m_strRemark);
    });
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}
