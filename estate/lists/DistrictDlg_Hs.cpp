/*
 * Shows the districts in a plain grid without a tree, so the page itself starts the first load and
 * reruns one fixed query after each saved edit. Add, edit and delete use the base page's helpers
 * with the district editor and table.
 */
#include "estate/lists/DistrictDlg_Hs.h"

#include "estate/editors/DistrictAeDlg_HsA.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DistrictTable.h"
#include "platform/DialogUnits.h"

CDistrictDlg_Hs::CDistrictDlg_Hs(QWidget* pParent)
    : CEstatePageDialog(
          IDD, pParent, kPageType,
          {{u"代码", 120, "sCode"}, {u"名称", 150, "sName"}, {u"备注", 400, "sRemark", true}}) {
    m_nLayout = 1;
    SizeFromTemplate(363, 277);
    m_grid.setGeometry(platform::DluRect(7, 56, 349, 214, platform::BaseUnitsOf(font())));
}

CDistrictDlg_Hs::~CDistrictDlg_Hs() = default;

bool CDistrictDlg_Hs::OnInitDialog() {
    CEstatePageDialog::OnInitDialog();
    AddRecordButtons();
    AddToolbarButton(6);
    // No tree selection triggers a load here. The value -1 asks for no row to be selected.
    UpdateGrid(-1);
    LoadGridColsWidth(&m_grid, QStringLiteral("District"));
    return true;
}

void CDistrictDlg_Hs::UpdateGrid(long nSelID) {
    ReloadGrid(QStringLiteral("SELECT * FROM District ORDER BY sCode"), nSelID);
}

void CDistrictDlg_Hs::OnTBAdd() {
    AddRecord<CDistrictAeDlg_HsA>();
}

void CDistrictDlg_Hs::OnTBEdit() {
    EditFocusRecord<CDistrictAeDlg_HsA>();
}

void CDistrictDlg_Hs::OnTBDelete() {
    CDistrictTable districts(ZTGetVariant().m_pConnection);
    // The lambda must delete through the object passed as records, because DeleteWithLayer sets up
    // that object and shows its error.
    DeleteWithLayer("District", districts, [&](long id) { return districts.Delete(id, 1); });
}
