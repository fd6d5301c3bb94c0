/*
 * Shows persons joined with their department and job names, filtered by the tree of the base page.
 * A selection there calls QueryOfDepartment, whose SQL fills the columns named in the constructor;
 * two of them pass their raw value through SexText and LeftText. The toolbar mixes standard items
 * with two of this page's own, which On_SimulateToolbar_ClickItem sends to their handlers.
 */
#include "outside/pages/PersonDlg_Ps.h"

#include "estate/FrameColours.h"
#include "foundation/core/ToolbarImage.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/PersonTable.h"
#include "residents/import/ImportPersonDlg_PsA.h"
#include "residents/persons/DepartmentLookup.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"
#include "residents/persons/PersonSex.h"

namespace {

// Left joins keep a person who has no matching department or job. Both joined tables have an sName
// as Person does, so theirs get the aliases the grid columns ask for. The space at the end lets a
// WHERE follow directly.
const QString kPersons =
    QStringLiteral("SELECT Person.*, Department.sName AS sDepartment, Job.sName AS sJob "
                   "FROM (Person LEFT JOIN Department ON Person.nDepartID=Department.nID) "
                   "LEFT JOIN Job ON Person.nJobID=Job.nID ");

QString SexText(const db::Variant& nSex) {
    // The order must match SexIndexOf: index 0 shows 男 and 1 shows 女, while a negative index
    // leaves the cell empty.
    static const QString texts[] = {QStringLiteral("男"), QStringLiteral("女")};
    const int index = SexIndexOf(nSex);
    return index < 0 ? QString() : texts[index];
}

QString LeftText(const db::Variant& left) {
    // Null is tested before the conversion, so a person whose flag was never set counts as not
    // having left.
    return !left.IsNull() && left.ToBool() ? QStringLiteral("已离职") : QString();
}

} // namespace

CPersonDlg_Ps::CPersonDlg_Ps(QWidget* pParent)
    : CDepartmentTreePage(IDD, pParent, kPageType,
                          {{u"代码", 90, "sCode"},
                           {u"姓名", 80, "sName"},
                           {u"性别", 50, "nSex", false, SexText},
                           {u"部门", 120, "sDepartment"},
                           {u"职位", 100, "sJob"},
                           {u"电话", 110, "sTel"},
                           {u"离职", 60, "bCancellation", false, LeftText}}) {}

CPersonDlg_Ps::~CPersonDlg_Ps() = default;

bool CPersonDlg_Ps::OnInitDialog() {
    CDepartmentTreePage::OnInitDialog();
    for (unsigned id : {1u, 2u, 3u})
        AddToolbarButton(id);
    m_wndToolbar.AddItem(QStringLiteral("离职"), kCancellationItem, 19, kItemRed);
    m_wndToolbar.AddItem(QStringLiteral("导入"), kImportItem, ToolbarImage::Open, kItemRed);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(4);
    AddToolbarButton(20);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(6);
    LoadGridColsWidth(&m_grid, QStringLiteral("Person"));
    return true;
}

// An id below 1 covers the -1 of an empty selection, and the comparison with the root item covers
// the root whatever its id is. For id 7 on a lower node the text is kPersons, WHERE, the condition
// from InDepartmentTree(7), then the order.
QString CPersonDlg_Ps::QueryOfDepartment(long nDepartID) const {
    // The root lists everybody, also persons whose department is unknown, so that they can
    // be found and given one.
    const bool all = nDepartID < 1 || m_tree.GetSelectedItem() == m_tree.GetRootItem();
    return kPersons + (all ? QString() : QStringLiteral("WHERE ") + InDepartmentTree(nDepartID)) +
           QStringLiteral(" ORDER BY Person.sCode");
}

QString CPersonDlg_Ps::GridTitle() {
    return QStringLiteral("员工资料") + DepartmentTitle();
}

void CPersonDlg_Ps::OnTBAdd() {
    // The new person is preset with the department being viewed; without a selection the editor
    // gets -1.
    AddRecord<CPersonAeDlg_PsA>(
        [this](CPersonAeDlg_PsA& editor) { editor.m_nDepartID = SelectedDepartment(); });
}

void CPersonDlg_Ps::OnTBEdit() {
    EditFocusRecord<CPersonAeDlg_PsA>();
}

void CPersonDlg_Ps::OnTBDelete() {
    CPersonTable persons(ZTGetVariant().m_pConnection);
    DeleteFocusRecord(persons, [&](long id) { return persons.Delete(id); });
}

void CPersonDlg_Ps::OnTBCancellation() {
    // Leaving goes through the same focus row helper as OnTBEdit, only with another editor.
    EditFocusRecord<CPersonCancellationAeDlg_PsA>();
}

void CPersonDlg_Ps::OnTBImport() {
    // Importing adds persons: the same right as adding one.
    if (!IsEditPurview())
        return;
    CImportPersonDlg_PsA import(this);
    if (import.DoModal() == platform::IDOK)
        UpdateGrid(-1);
}

void CPersonDlg_Ps::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                                 unsigned nID) {
    // The base class sees each click first, then the page's own ids 30 and 31 are tested. The
    // toolbar is compared as well, because an id alone does not tell which toolbar was clicked.
    CDepartmentTreePage::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
    if (pToolbar == &m_wndToolbar && nID == kCancellationItem)
        OnTBCancellation();
    if (pToolbar == &m_wndToolbar && nID == kImportItem)
        OnTBImport();
}
