/*
 * Edits one room in a modal form. Opening loads the stored row into the members when m_nID is
 * above 0, looks up the building's text and shows both. Saving goes the other way: the edit right
 * is tested, the controls are read into the members, the beds are checked and the values go to
 * CRoomTable as an add or an edit. The building id is not exchanged with the controls; the lookup
 * edit's change call and the chooser keep it current.
 */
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

// The CEstateLookupOwner base is built before m_editBuilding and m_nBuildingID exist. That works
// because its constructor just binds references to them; it must not use them there.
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
    form.AddRow(QStringLiteral("隶属大楼"), &m_editBuilding, IDC_BUILDING, 0);
    form.AddRow(QStringLiteral("房间号"), m_pCode, IDC_CODE, 18);
    form.AddLabel(QStringLiteral("床位数"), 10, 36, 40);
    form.Place(m_pBeds, IDC_BEDS, 52, 36, 50);
    form.AddLabel(QStringLiteral("男/女"), 112, 36, 30);
    form.Place(m_pSex, IDC_SEX, 142, 36, 60);
    form.AddRow(QStringLiteral("备注"), m_pRemark, IDC_REMARK, 54);
    // The name row is built and then hidden, so DoDataExchange can treat the name like the other
    // texts although nobody can type into it.
    QLabel* nameLabel = form.AddRow(QStringLiteral("名称"), m_pName, IDC_NAME, 72);
    nameLabel->hide();
    m_pName->hide();
    form.SetSize(216, 76);
}

CRoomAeDlg_HsA::~CRoomAeDlg_HsA() = default;

bool CRoomAeDlg_HsA::IsEditPurview() {
    return IsEstateEditPurview(this);
}

// The list index of the kind is the stored nSex itself, so reordering the items would change the
// meaning of saved rooms. An index of -1 means no choice.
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
    // Makes this dialog the edit's owner, so that later changes of the choice reach m_nBuildingID.
    SetUpEstateLookup(m_editBuilding, this, "Building");
    if (m_nID > 0) {
        const bool found =
            ReadEditedRecord(*this, "Room", m_nID, [this](const db::RecordsetPtr& rs) {
                // A NULL building becomes -1, which PresetEstateLookup does not look up.
                const db::Variant building = rs->GetCollect("nBuildingID");
                m_nBuildingID = building.IsNull() ? -1 : building.ToInt32();
                m_strBeds = GetCollectStr(rs, "nBeds");
                m_strCode = GetCollectStr(rs, "sCode");
                m_strRemark = GetCollectStr(rs, "sRemark");
                const db::Variant sex = rs->GetCollect("nSex");
                m_nSex = sex.IsNull() ? -1 : sex.ToInt32();
            });
        // The user has been told and the dialog is already ending as cancelled, so nothing more is
        // filled in.
        if (!found)
            return true;
        UpdateData(false);
    }
    // Runs for new rooms too, since a caller may preset m_nBuildingID. It changes m_strBuilding,
    // and the id when the building is gone, hence the second UpdateData(false).
    PresetEstateLookup(m_editBuilding, "Building", m_nBuildingID, m_strBuilding);
    UpdateData(false);
    return true;
}

void CRoomAeDlg_HsA::OnButtonBuilding() {
    ChooseIntoLookup<CSelBuildingDlg_HsA>(m_editBuilding, m_nBuildingID, m_strBuilding,
                                          [this](bool save) { UpdateData(save); });
}

bool CRoomAeDlg_HsA::Save() {
    if (!IsEditPurview())
        return false;
    UpdateData(true);
    short beds = 0;
    QString bedsError;
    // A count beyond a short would wrap around before the table could judge it.
    if (!ReadBeds(m_strBeds, beds, bedsError))
        return RefuseOn(*this, bedsError, IDC_BEDS);
    CRoomTable table(ZTGetVariant().m_pConnection);
    // Ties the table's error numbers to controls, so that a refusal can be shown on its field: 100
    // beds pass ReadBeds, are refused by the table and put the focus on IDC_BEDS.
    table.AttachErrorCtrlID(1, IDC_CODE);
    table.AttachErrorCtrlID(3, IDC_BUILDING);
    table.AttachErrorCtrlID(4, IDC_BEDS);
    table.AttachErrorCtrlID(5, IDC_SEX);
    // The index runs from -1 to 3 and fits a short. No choice (-1) and the empty item (3) are
    // passed on for the table to refuse.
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
