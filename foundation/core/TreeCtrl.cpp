/*
 * Sets up a single-selection tree and reports each selection change through SelChanged, whether it
 * came from the user or from SelectItem.
 */
#include "foundation/core/TreeCtrl.h"

#include <QHeaderView>
#include <QPalette>

CTreeCtrl::CTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            [this] { emit SelChanged(GetSelectedItem()); });
}

QTreeWidgetItem* CTreeCtrl::GetSelectedItem() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

void CTreeCtrl::SelectItem(QTreeWidgetItem* item) {
    if (!item) {
        // Clears only the selection; the current item stays.
        clearSelection();
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item);
}

void CTreeCtrl::ShowSelectionAlways() {
    QPalette p = palette();
    // Copies the active highlight colours to the inactive group, which Qt uses when the window is
    // not active.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setBrush(QPalette::Inactive, role, p.brush(QPalette::Active, role));
    setPalette(p);
}
