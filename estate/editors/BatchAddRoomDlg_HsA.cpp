#include "estate/editors/BatchAddRoomDlg_HsA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstatePurview.h"
#include "estate/editors/RoomKinds.h"
#include "estate/editors/RoomSeries.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/RoomTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

CBatchAddRoomDlg_HsA::CBatchAddRoomDlg_HsA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent), CEstateLookupOwner(m_editBuilding, m_nBuildingID),
      m_editBuilding(ZTGetVariant().m_pConnection), m_pRemark(new QLineEdit), m_pEnd(new QLineEdit),
      m_pPrefix(new QLineEdit), m_pStart(new QLineEdit), m_pBeds(new QLineEdit),
      m_pSex(new QComboBox) {
    // A title of its own; the caption band stays empty.
    setWindowTitle(QStringLiteral("批量添加房间"));
    connect(&m_editBuilding, &CButtonEdit::ButtonClicked, this,
            &CBatchAddRoomDlg_HsA::OnButtonBuilding);
    m_editBuilding.SetDlgCtrlID(IDC_BUILDING);
    m_pPrefix->setMaxLength(RoomSeries::kMaxPrefixChars);
    m_pStart->setMaxLength(RoomSeries::kMaxNumberChars);
    m_pEnd->setMaxLength(RoomSeries::kMaxNumberChars);
    MakeBedsEdit(*m_pBeds);
    FillRoomKinds(*m_pSex);
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("隶属大楼"), 10, 0, 46);
    form.Place(&m_editBuilding, IDC_BUILDING, 58, 0, 170);
    form.AddLabel(QStringLiteral("房间号前缀"), 10, 18, 46);
    form.Place(m_pPrefix, IDC_PREFIX, 58, 18, 70);
    form.AddLabel(QStringLiteral("房间号从"), 10, 36, 46);
    form.Place(m_pStart, IDC_START, 58, 36, 70);
    form.AddLabel(QStringLiteral("到"), 136, 36, 14);
    form.Place(m_pEnd, IDC_END, 158, 36, 70);
    QLabel* hint = form.AddLabel(
        QStringLiteral("（录入格式如：从\"01\"到\"99\"、从\"A\"到\"Z\"、从\"a\"到\"z\"）"), 10, 50,
        230);
    hint->setWordWrap(true);
    form.AddLabel(QStringLiteral("床位数"), 10, 66, 46);
    form.Place(m_pBeds, IDC_BEDS, 58, 66, 70);
    form.AddLabel(QStringLiteral("男/女"), 136, 66, 22);
    form.Place(m_pSex, IDC_SEX, 158, 66, 70);
    form.AddLabel(QStringLiteral("备注"), 10, 84, 46);
    form.Place(m_pRemark, IDC_REMARK, 58, 84, 170);
    form.SetSize(244, 104);
}

CBatchAddRoomDlg_HsA::~CBatchAddRoomDlg_HsA() = default;

bool CBatchAddRoomDlg_HsA::IsEditPurview() {
    return IsEstateEditPurview(this);
}

void CBatchAddRoomDlg_HsA::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strRemark = m_pRemark->text();
        m_strEnd = m_pEnd->text();
        m_strPrefix = m_pPrefix->text();
        m_strStart = m_pStart->text();
        m_strBuilding = m_editBuilding.text();
        m_strBeds = m_pBeds->text();
        m_nSex = m_pSex->currentIndex();
    } else {
        m_pRemark->setText(m_strRemark);
        m_pEnd->setText(m_strEnd);
        m_pPrefix->setText(m_strPrefix);
        m_pStart->setText(m_strStart);
        m_editBuilding.setText(m_strBuilding);
        m_pBeds->setText(m_strBeds);
        m_pSex->setCurrentIndex(m_nSex);
    }
}

bool CBatchAddRoomDlg_HsA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    SetUpEstateLookup(m_editBuilding, this, "Building");
    return true;
}

void CBatchAddRoomDlg_HsA::OnButtonBuilding() {
    ChooseIntoLookup<CSelBuildingDlg_HsA>(m_editBuilding, m_nBuildingID, m_strBuilding,
                                          [this](bool save) { UpdateData(save); });
}

bool CBatchAddRoomDlg_HsA::Save() {
    if (!IsEditPurview())
        return false;
    UpdateData(true);
    const RoomSeries series =
        MakeRoomSeries(m_strPrefix, m_strStart, m_strEnd, IDC_PREFIX, IDC_START, IDC_END);
    if (!series.IsValid())
        return RefuseOn(*this, series.error, series.focusID);
    short beds = 0;
    QString bedsError;
    if (!ReadBeds(m_strBeds, beds, bedsError))
        return RefuseOn(*this, bedsError, IDC_BEDS);

    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    CRoomTable table(connection);
    table.EnableCtnTrans(0);
    table.AttachErrorCtrlID(3, IDC_BUILDING);
    table.AttachErrorCtrlID(4, IDC_BEDS);
    table.AttachErrorCtrlID(5, IDC_SEX);
    const short sex = static_cast<short>(m_nSex);
    const bool done = OrFatal([&] {
        CZTSQLTrans trans(connection, true);
        for (const QString& code : series.codes) {
            long nID = -1;
            if (!table.Add(nID, code, QString(), m_nBuildingID, beds, sex, m_strRemark)) {
                trans.Rollback();
                return false;
            }
        }
        trans.Commit();
        return true;
    });
    if (!done)
        ShowTableOperateError(&table);
    return done;
}
