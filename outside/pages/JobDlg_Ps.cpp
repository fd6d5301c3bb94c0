/*
 * Lists the whole Job table in one grid and leaves adding, editing and deleting to the record
 * helpers of the base page. The query has no filter, so UpdateGrid only passes on which row to
 * select.
 */
#include "outside/pages/JobDlg_Ps.h"

#include "foundation/core/ZTVariant.h"
#include "outside/database/JobTable.h"
#include "platform/DialogUnits.h"
#include "residents/persons/JobAeDlg_PsA.h"
#include "residents/persons/PersonPurview.h"

CJobDlg_Ps::CJobDlg_Ps(QWidget* pParent)
    : CEstatePageDialog(IDD, pParent, kPageType,
                        {{u"职位代码", 120, "sCode"}, {u"职位名称", 200, "sName"}}) {
    m_nLayout = 1;
    SizeFromTemplate(363, 277);
    m_grid.setGeometry(platform::DluRect(7, 56, 349, 214, platform::BaseUnitsOf(font())));
}

CJobDlg_Ps::~CJobDlg_Ps() = default;

bool CJobDlg_Ps::IsEditPurview() {
    return IsPersonEditPurview(this);
}

bool CJobDlg_Ps::OnInitDialog() {
    CEstatePageDialog::OnInitDialog();
    m_grid.SetInterface(this);
    AddRecordButtons();
    AddToolbarButton(6);
    UpdateGrid(-1);
    LoadGridColsWidth(&m_grid, QStringLiteral("Job"));
    return true;
}

void CJobDlg_Ps::UpdateGrid(long nSelID) {
    ReloadGrid(QStringLiteral("SELECT * FROM Job ORDER BY sCode"), nSelID);
}

void CJobDlg_Ps::OnTBAdd() {
    AddRecord<CJobAeDlg_PsA>();
}

void CJobDlg_Ps::OnTBEdit() {
    EditFocusRecord<CJobAeDlg_PsA>();
}

void CJobDlg_Ps::OnTBDelete() {
    // The lambda holds this local table object by reference, so it may only be called while
    // DeleteFocusRecord is running and must not be kept for later.
    CJobTable jobs(ZTGetVariant().m_pConnection);
    DeleteFocusRecord(jobs, [&](long id) { return jobs.Delete(id); });
}

void CJobDlg_Ps::OnGridDblClk(int, int) {
    OnTBEdit();
}
