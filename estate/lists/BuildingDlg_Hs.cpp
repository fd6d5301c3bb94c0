/*
 * Lists buildings together with their district's name. A selection in the tree reaches
 * QueryOfNode, and the tree page keeps the SQL it gives and reruns it after an edit. Add, edit and
 * delete go through the shared record helpers, so this page supplies only the preset district and
 * the table object.
 */
#include "estate/lists/BuildingDlg_Hs.h"

#include "estate/editors/BuildingAeDlg_HsA.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/BuildingTable.h"

namespace {
// The LEFT JOIN keeps a building without a matching district, with an empty district cell. The
// trailing space lets a WHERE clause follow directly.
const QString kBuildings = QStringLiteral(
    "SELECT Building.*, District.sName AS sDistrict FROM Building LEFT JOIN District ON "
    "Building.nDistrictID=District.nID ");
}

CBuildingDlg_Hs::CBuildingDlg_Hs(QWidget* pParent)
    : CEstateTreePage(IDD, pParent, kPageType,
                      {{u"代码", 100, "sCode"},
                       {u"名称", 120, "sName"},
                       {u"隶属分区", 120, "sDistrict"},
                       {u"备注", 300, "sRemark", true}},
                      false) {}

CBuildingDlg_Hs::~CBuildingDlg_Hs() = default;

bool CBuildingDlg_Hs::OnInitDialog() {
    CEstateTreePage::OnInitDialog();
    AddRecordButtons();
    AddToolbarButton(6);
    LoadGridColsWidth(&m_grid, QStringLiteral("Building"));
    return true;
}

bool CBuildingDlg_Hs::QueryOfNode(short nType, long nID, QString& sql) const {
    switch (nType) {
    case CDerurTreeCtrl::AllAreas:
        sql = kBuildings;
        return true;
    case CDerurTreeCtrl::District:
        sql = kBuildings + QStringLiteral("WHERE nDistrictID=%1 ORDER BY Building.sCode").arg(nID);
        return true;
    // On false the tree page keeps its previous query and reloads from that.
    default:
        return false;
    }
}

void CBuildingDlg_Hs::OnTBAdd() {
    AddRecord<CBuildingAeDlg_HsA>([this](CBuildingAeDlg_HsA& editor) {
        long id = -1;
        short type = 0;
        // With any other node selected the editor keeps its own initial district.
        if (SelectedNode(id, type) && type == CDerurTreeCtrl::District)
            editor.m_nDistrictID = id;
    });
}

void CBuildingDlg_Hs::OnTBEdit() {
    EditFocusRecord<CBuildingAeDlg_HsA>();
}

void CBuildingDlg_Hs::OnTBDelete() {
    CBuildingTable buildings(ZTGetVariant().m_pConnection);
    DeleteWithLayer("Building", buildings, [&](long id) { return buildings.Delete(id, 1); });
}
