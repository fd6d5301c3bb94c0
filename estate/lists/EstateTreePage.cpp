/*
 * Couples a tree to the record grid: the selected node decides which query fills it. A selection
 * change asks the derived page's QueryOfNode for SQL, stores it in m_strSQL and reloads.
 * UpdateGrid reuses that stored SQL after an edit, so the list stays on the same node while the
 * saved record is selected.
 */
#include "estate/lists/EstateTreePage.h"

#include "foundation/core/ZTVariant.h"
#include "platform/DialogUnits.h"

CEstateTreePage::CEstateTreePage(int nIDTemplate, QWidget* pParent, int nPageType,
                                 std::vector<EstateColumn> columns, bool bBuildings)
    : CEstatePageDialog(nIDTemplate, pParent, nPageType, std::move(columns)),
      m_bBuildings(bBuildings) {
    m_pTree = &m_tree;
    m_nLayout = 2;
    m_tree.setParent(this);
    m_tree.ShowSelectionAlways();
    Controls().Bind(IDC_TREE, &m_tree);
    SizeFromTemplate(363, 277);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    m_tree.setGeometry(platform::DluRect(7, 7, 95, 263, units));
    m_grid.setGeometry(platform::DluRect(118, 56, 238, 214, units));
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CEstateTreePage::OnSelchangedTree);
}

CEstateTreePage::~CEstateTreePage() = default;

bool CEstateTreePage::OnInitDialog() {
    // The grid's columns must exist before the root is selected below, since that selection
    // already loads records.
    CEstatePageDialog::OnInitDialog();
    CZTVariant& state = ZTGetVariant();
    m_tree.m_pConnection = state.m_pConnection;
    m_tree.m_pRecordset = state.m_pRecordset;
    {
        // Signals are blocked while the tree is filled, so building it starts no queries. The
        // block ends with this scope, before the root is selected, because that selection must be
        // signalled.
        const QSignalBlocker quiet(&m_tree);
        m_tree.CreateTree(m_bBuildings, false);
    }
    // Selecting the root lists every record: no list waits for the user's first click.
    m_tree.SelectItem(m_tree.GetRootItem());
    return true;
}

QTreeWidgetItem* CEstateTreePage::SelectedNode(long& nID, short& nType) const {
    nID = -1;
    nType = 0;
    QTreeWidgetItem* item = m_tree.GetSelectedItem();
    m_tree.GetItemDerur(item, nID, nType);
    return item;
}

void CEstateTreePage::OnSelchangedTree() {
    long id = -1;
    short type = 0;
    if (!SelectedNode(id, type))
        return;
    QString sql;
    // A node type without a query of its own leaves the last SQL in force, so the same list is
    // loaded again.
    if (QueryOfNode(type, id, sql))
        m_strSQL = sql;
    UpdateGrid(-1);
}

void CEstateTreePage::UpdateGrid(long nSelID) {
    // Before the first query has been chosen there is nothing to load, and the grid stays as it
    // is.
    if (!m_strSQL.isEmpty())
        ReloadGrid(m_strSQL, nSelID);
}

QString CEstateTreePage::NodeTitle() const {
    long id = -1;
    short type = 0;
    QTreeWidgetItem* item = SelectedNode(id, type);
    if (!item || type == CDerurTreeCtrl::AllAreas)
        return QString();
    // A building 'B1' under district 'North' gives '(North.B1)', while the district alone gives
    // '(North)'. The root adds nothing to the page's title.
    if (type == CDerurTreeCtrl::Building) {
        QTreeWidgetItem* district = item->parent();
        return QStringLiteral("(") + (district ? district->text(0) : QString()) +
               QStringLiteral(".") + item->text(0) + QStringLiteral(")");
    }
    return QStringLiteral("(") + item->text(0) + QStringLiteral(")");
}
