/*
 * Shows the classes of the department chosen in the tree and edits both classes and departments
 * from one toolbar. The base page receives each toolbar click first, and this class then acts on
 * the three department buttons. Class edits go through the base page's record helpers. A
 * department edit writes the database first; the saved record is then read back and its node
 * placed in every live department tree, so the trees follow what was stored and not what the
 * editor held.
 */
#include "outside/pages/DepartmentDlg_Ps.h"

#include "estate/FrameColours.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/ClassTable.h"
#include "outside/database/DepartmentTable.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/DepartmentLookup.h"
#include "residents/persons/DepartmentParent.h"

namespace {
// The left join keeps classes whose department is missing. The text ends in a space because WHERE
// may be appended directly.
const QString kClasses =
    QStringLiteral("SELECT Class.*, Department.sName AS sDepartment FROM Class LEFT JOIN "
                   "Department ON Class.nDepartID=Department.nID ");
}

CDepartmentDlg_Ps::CDepartmentDlg_Ps(QWidget* pParent)
    : CDepartmentTreePage(IDD, pParent, kPageType,
                          {{u"班级名称", 150, "sName"},
                           {u"院系/专业", 150, "sDepartment"},
                           {u"备注", 250, "sRemark", true}}) {}

CDepartmentDlg_Ps::~CDepartmentDlg_Ps() = default;

bool CDepartmentDlg_Ps::OnInitDialog() {
    // The base comes first: the toolbar and grid used below are set up there.
    CDepartmentTreePage::OnInitDialog();
    m_wndToolbar.AddItem(QStringLiteral("添加部门"), kAddDepartment, 0, kItemBlue);
    m_wndToolbar.AddItem(QStringLiteral("修改部门"), kEditDepartment, 1, kItemBlue);
    m_wndToolbar.AddItem(QStringLiteral("删除部门"), kDeleteDepartment, 2, kItemBlue);
    m_wndToolbar.AddSeparatorItem();
    m_wndToolbar.AddItem(QStringLiteral("添加班级"), 1, 0, kItemBlue);
    m_wndToolbar.AddItem(QStringLiteral("修改班级"), 2, 1, kItemBlue);
    m_wndToolbar.AddItem(QStringLiteral("删除班级"), 3, 2, kItemBlue);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(4);
    AddToolbarButton(20);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(6);
    LoadGridColsWidth(&m_grid, QStringLiteral("Class"));
    return true;
}

// Builds the list query for a department and everything below it, sorted by department code and
// then class name.
QString CDepartmentDlg_Ps::QueryOfDepartment(long nDepartID) const {
    // The root has to lift the filter even when it carries an ID of its own; filtering by its
    // subtree would lose classes without a department.
    const bool all = nDepartID < 1 || m_tree.GetSelectedItem() == m_tree.GetRootItem();
    return kClasses + (all ? QString() : QStringLiteral("WHERE ") + InDepartmentTree(nDepartID)) +
           QStringLiteral(" ORDER BY Department.sCode, Class.sName");
}

QString CDepartmentDlg_Ps::GridTitle() {
    return QStringLiteral("班级资料") + DepartmentTitle();
}

void CDepartmentDlg_Ps::OnTBAdd() {
    // Runs on the new editor to preset the department chosen in the tree.
    AddRecord<CClassAeDlg_PsA>(
        [this](CClassAeDlg_PsA& editor) { editor.m_nDepartID = SelectedDepartment(); });
}

void CDepartmentDlg_Ps::OnTBEdit() {
    EditFocusRecord<CClassAeDlg_PsA>();
}

void CDepartmentDlg_Ps::OnTBDelete() {
    CClassTable classes(ZTGetVariant().m_pConnection);
    DeleteFocusRecord(classes, [&](long id) { return classes.Delete(id); });
}

void CDepartmentDlg_Ps::OnAddDepartment() {
    if (!IsEditPurview())
        return;
    CDepartmentAeDlg_PsA editor(nullptr);
    // Only the starting parent: where the node finally goes is read from the saved record.
    editor.m_nParentID = SelectedDepartment();
    editor.DoModal();
    // A cancelled editor leaves the trees alone. After a save the editor's m_nID is the ID of the
    // new department.
    if (editor.IsSavedDataChange())
        ShowSavedDepartment(editor.m_nID, true);
}

void CDepartmentDlg_Ps::OnEditDepartment() {
    if (!IsEditPurview())
        return;
    const long id = SelectedDepartment();
    // No department is chosen, so there is nothing to change.
    if (id < 1)
        return;
    CDepartmentAeDlg_PsA editor(nullptr);
    editor.m_nID = id;
    editor.DoModal();
    if (editor.IsSavedDataChange())
        ShowSavedDepartment(id, false);
}

void CDepartmentDlg_Ps::ShowSavedDepartment(long nID, bool added) {
    QString code, name, grade;
    const bool found = ReadEstateRecord("Department", nID, [&](const db::RecordsetPtr& rs) {
        code = GetCollectStr(rs, "sCode");
        name = GetCollectStr(rs, "sName");
        grade = GetCollectStr(rs, "sGrade");
    });
    // The record is no longer there, so the trees are left as they are.
    if (!found)
        return;
    // The parent is derived from the stored grade, so a department that was moved is found under
    // its new parent. An ID below 1 means it has none.
    const long parent = ParentOfGrade(grade).nID;
    if (parent < 1) {
        m_tree.Match_SetItemText(nID, name, code); // the root stays where it is
    } else if (added) {
        m_tree.Match_AddItem(parent, nID, name, code);
    } else {
        // It may have moved with its subtree: every tree puts it again under its parent.
        m_tree.Match_DeleteItem(nID);
        // The old node has to go first: deleting by ID after this line would hit the new one as
        // well.
        m_tree.Match_AddItem(parent, nID, name, code);
        // The delete took the child nodes along, so they are loaded again from the database below
        // the new node.
        m_tree.Match_CreateItemChildsFromDb(nID);
    }
    // The item is looked up again by ID because a moved department now has a new one.
    if (QTreeWidgetItem* item = m_tree.FindItemByID(nID))
        m_tree.SelectItem(item);
}

void CDepartmentDlg_Ps::OnDeleteDepartment() {
    if (!IsEditPurview())
        return;
    const long id = SelectedDepartment();
    // The selection is tested first, so the question is not asked when no department is chosen.
    if (id < 1 || !AskDelete())
        return;
    CDepartmentTable departments(ZTGetVariant().m_pConnection);
    // A refused delete shows the table's error and returns, so the node stays as long as its
    // record does.
    if (!OrFatal([&] { return departments.Delete(id); })) {
        ShowTableOperateError(&departments);
        return;
    }
    m_tree.Match_DeleteItem(id);
}

void CDepartmentDlg_Ps::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                                     unsigned nID) {
    // The base handles the shared buttons, among them the class buttons 1 to 3, which the switch
    // below ignores.
    CDepartmentTreePage::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
    if (pToolbar != &m_wndToolbar)
        return;
    switch (nID) {
    case kAddDepartment:
        OnAddDepartment();
        break;
    case kEditDepartment:
        OnEditDepartment();
        break;
    case kDeleteDepartment:
        OnDeleteDepartment();
        break;
    default:
        break;
    }
}
