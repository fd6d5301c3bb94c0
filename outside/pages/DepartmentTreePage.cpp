/*
 * Keeps a grid in step with a department tree: a change of the tree's selection runs UpdateGrid,
 * which asks the derived page for the query of the selected id and hands it to ReloadGrid. The
 * tree works on the connection and recordset of the shared ZTGetVariant state, so OnInitDialog
 * sets both before filling it. A derived page supplies the query and runs this OnInitDialog before
 * adding its own toolbar items.
 */
#include "outside/pages/DepartmentTreePage.h"

#include "foundation/core/ZTVariant.h"
#include "platform/DialogUnits.h"
#include "residents/persons/PersonPurview.h"

CDepartmentTreePage::CDepartmentTreePage(int nIDTemplate, QWidget* pParent, int nPageType,
                                         std::vector<EstateColumn> columns)
    : CEstatePageDialog(nIDTemplate, pParent, nPageType, std::move(columns)),
      m_tree(QStringLiteral("Department")) {
    m_pTree = &m_tree;
    m_nLayout = 2;
    m_tree.setParent(this);
    m_tree.ShowSelectionAlways();
    m_tree.m_strTable = QStringLiteral("Department");
    Controls().Bind(IDC_TREE, &m_tree);
    SizeFromTemplate(363, 277);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    m_tree.setGeometry(platform::DluRect(7, 7, 95, 263, units));
    m_grid.setGeometry(platform::DluRect(118, 56, 238, 214, units));
    connect(&m_tree, &CTreeCtrl::SelChanged, this, [this] { UpdateGrid(-1); });
}

CDepartmentTreePage::~CDepartmentTreePage() = default;

bool CDepartmentTreePage::IsEditPurview() {
    return IsPersonEditPurview(this);
}

bool CDepartmentTreePage::OnInitDialog() {
    CEstatePageDialog::OnInitDialog();
    m_grid.SetInterface(this);
    CZTVariant& state = ZTGetVariant();
    m_tree.m_pConnection = state.m_pConnection;
    m_tree.m_pRecordset = state.m_pRecordset;
    {
        // Signals are blocked only while the tree fills, so a passing selection does not reload
        // the grid. The root is selected after this scope ends, when SelChanged can reach
        // UpdateGrid again.
        const QSignalBlocker quiet(&m_tree);
        m_tree.CreateTree();
    }
    m_tree.SelectItem(m_tree.GetRootItem());
    return true;
}

long CDepartmentTreePage::SelectedDepartment() const {
    return m_tree.GetItemID(m_tree.GetSelectedItem());
}

QString CDepartmentTreePage::DepartmentTitle() const {
    QTreeWidgetItem* item = m_tree.GetSelectedItem();
    if (!item || item == m_tree.GetRootItem())
        return QString();
    return QStringLiteral("(") + item->text(0) + QStringLiteral(")");
}

void CDepartmentTreePage::UpdateGrid(long nSelID) {
    ReloadGrid(QueryOfDepartment(SelectedDepartment()), nSelID);
}

void CDepartmentTreePage::OnGridDblClk(int, int) {
    OnTBEdit();
}
