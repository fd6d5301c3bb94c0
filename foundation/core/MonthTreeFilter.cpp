/*
 * Builds a tree of years and months under one fixed root and passes a chosen month to the
 * registered callback. Year and month items carry a MonthItemData, and month 0 in it keeps a
 * selected year from being reported. SetYearBound fills the tree through InsertYear; SelectMonth
 * works through the tree's own selection, so its report takes the same path as a click.
 */
#include "foundation/core/MonthTreeFilter.h"

#include "foundation/core/DialogTemplate.h"
#include "foundation/core/ZTF.h"

namespace {

using MonthTreeItem = CRecordTreeItem<MonthItemData, 3>;

} // namespace

CMonthTreeFilter::CMonthTreeFilter(QWidget* parent) : QDialog(parent) {
    // A QDialog is a top-level window by default; the plain widget flag lets it sit inside a page.
    setWindowFlags(Qt::Widget);
    platform::ControlIds ids;
    DialogTemplate t(*this, ids, 132, 215);
    // Lifts the size limits so that the owner can give the filter any size; resizeEvent then makes
    // the tree fill it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    t.Place(&m_tree, DialogTemplate::kTreeId, 7, 7, 118, 201);
    m_tree.ShowSelectionAlways();
    m_tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("月历")}));
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CMonthTreeFilter::OnSelchangedTree);
}

CMonthTreeFilter::~CMonthTreeFilter() = default;

bool CMonthTreeFilter::Create(QWidget* parent) {
    setParent(parent, Qt::Widget);
    hide();
    return true;
}

IMonthTreeFilter* CMonthTreeFilter::SetInterface(IMonthTreeFilter* callback) {
    // The pointer is not owned, so the callback must outlive the filter or be replaced with null
    // first.
    m_pInterface = callback;
    return callback;
}

void CMonthTreeFilter::SetYearBound(int lowYear, int highYear) {
    QTreeWidgetItem* root = m_tree.GetRootItem();
    // A year already added through InsertYear also stops the fill. Otherwise bounds 2022 and 2024
    // append 2024, 2023, 2022, and a low year above the high one adds nothing.
    if (root->childCount() > 0)
        return;
    for (int year = highYear; year >= lowYear; --year)
        InsertYear(year);
    root->setExpanded(true);
}

void CMonthTreeFilter::InsertYear(int year, QTreeWidgetItem* insertAfter) {
    QTreeWidgetItem* root = m_tree.GetRootItem();
    auto* item = new MonthTreeItem(QStringLiteral("%1 年").arg(year), {year, 0});
    // A given item that is not a child of the root yields -1 and so means the end, like null.
    // After the year at index 0, the new one goes to index 1.
    const int after = insertAfter ? root->indexOfChild(insertAfter) : -1;
    root->insertChild(after >= 0 ? after + 1 : root->childCount(), item);
    for (short month = 1; month <= 12; ++month)
        item->addChild(
            new MonthTreeItem(ZTF::NumToChinese(month) + QStringLiteral("月"), {year, month}));
}

void CMonthTreeFilter::SelectMonth(int year, int month) {
    QTreeWidgetItem* root = m_tree.GetRootItem();
    for (int y = 0; y < root->childCount(); ++y) {
        QTreeWidgetItem* yearItem = root->child(y);
        const MonthItemData* data = MonthTreeItem::Of(yearItem);
        if (!data || data->nYear != year)
            continue;
        for (int m = 0; m < yearItem->childCount(); ++m) {
            const MonthItemData* monthData = MonthTreeItem::Of(yearItem->child(m));
            if (monthData && monthData->nMonth == month) {
                m_tree.SelectItem(yearItem->child(m));
                return;
            }
        }
    }
}

void CMonthTreeFilter::OnSelchangedTree(QTreeWidgetItem* item) {
    const MonthItemData* data = MonthTreeItem::Of(item);
    if (data && data->nMonth != 0 && m_pInterface)
        m_pInterface->On_MonthTreeFilter_SelchangedTree(this, static_cast<int>(data->nYear),
                                                        data->nMonth);
}

void CMonthTreeFilter::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_tree.setGeometry(0, 0, width(), height());
}
