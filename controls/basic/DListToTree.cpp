/*
 * Shows a tree in a flat list widget. The nodes own their children below a root without a row, and
 * each shown node has one row that stores the node's address. InsertItem only builds the tree;
 * Begin then lists the top level, and Expand adds or removes the rows beneath a node. A shown
 * subtree is the run of following rows with a greater m_nLevel, which collapsing, key navigation
 * and line drawing all rely on, so the rows and the m_bExpanded flags must change together.
 */
#include "controls/basic/DListToTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kNodeRole = Qt::UserRole;

class TreeRowDelegate : public QStyledItemDelegate {
public:
    explicit TreeRowDelegate(DListToTree* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(m_list->viewport()->width(), option.fontMetrics.height() + 4);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setFont(option.font);
        // Painting goes back to the list because the tree lines of a row depend on the rows after
        // it.
        m_list->DrawRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }

private:
    DListToTree* m_list;
};

// Dotted lines of the tree: every second pixel.
void DotsDown(QPainter& painter, int x, int from, int to) {
    for (int y = from; y < to; y += 2)
        painter.drawPoint(x, y);
}

} // namespace

DListToTree::DListToTree(QWidget* parent)
    : QListWidget(parent), m_root(std::make_unique<DListToTreeItem>()) {
    m_root->m_bExpanded = true;
    setItemDelegate(new TreeRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

DListToTree::~DListToTree() = default;

// A null pParent means the root. A null pBefore, or one that is not a child of the parent,
// appends. The returned pointer stays owned by the tree, and no row is made here, even under a
// parent that is already expanded.
DListToTreeItem* DListToTree::InsertItem(const QString& text, quintptr data,
                                         DListToTreeItem* pParent, DListToTreeItem* pBefore) {
    DListToTreeItem* parent = pParent ? pParent : m_root.get();
    auto node = std::make_unique<DListToTreeItem>();
    node->m_strText = text;
    node->m_dwData = data;
    node->m_pParent = parent;
    node->m_nLevel = static_cast<short>(parent->m_nLevel + 1);
    DListToTreeItem* made = node.get();
    auto& children = parent->m_children;
    auto before = std::find_if(children.begin(), children.end(),
                               [pBefore](const auto& child) { return child.get() == pBefore; });
    children.insert(pBefore ? before : children.end(), std::move(node));
    return made;
}

void DListToTree::InsertRow(int row, DListToTreeItem* node) {
    auto* item = new QListWidgetItem(node->m_strText);
    // The row borrows the node, so the node must outlive it. DrawRow paints the node's text, not
    // the copy held by the item.
    item->setData(kNodeRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(node)));
    insertItem(row, item);
}

DListToTreeItem* DListToTree::NodeAt(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    return reinterpret_cast<DListToTreeItem*>(item(row)->data(kNodeRole).value<quintptr>());
}

int DListToTree::LevelAt(int row) const {
    const DListToTreeItem* node = NodeAt(row);
    return node ? node->m_nLevel : 0;
}

void DListToTree::Begin() {
    // Rows are appended to those present, so a second call without clear() would list the top
    // level twice.
    int row = count();
    for (const auto& child : m_root->m_children)
        InsertRow(row++, child.get());
}

// Expanding moves nRow to the last row inserted; collapsing leaves it alone. For a node at row 2
// with children A (expanded, holding A1) and B, the rows are A at 3, A1 at 4 and B at 5, and nRow
// ends at 5.
void DListToTree::Expand(DListToTreeItem* pItem, int& nRow, bool bExpand) {
    if (!pItem)
        return;
    if (bExpand) {
        if (pItem->m_bExpanded)
            return;
        pItem->m_bExpanded = !pItem->m_children.empty();
        for (const auto& child : pItem->m_children) {
            ++nRow;
            InsertRow(nRow, child.get());
            if (child->m_bExpanded) {
                // Cleared so that the recursive call does not return at once; that call sets it
                // again.
                child->m_bExpanded = false;
                Expand(child.get(), nRow, true);
            }
        }
        return;
    }
    if (!pItem->m_bExpanded)
        return;
    // The flags of nodes further down are kept, so opening this node again restores its inner
    // expansion.
    pItem->m_bExpanded = false;
    if (nRow < 0 || nRow >= count() - 1)
        return;
    const int level = LevelAt(nRow);
    // The index stays the same because later rows move up. With levels 1, 2, 3, 2, 1, collapsing
    // row 0 removes three rows and stops at the next 1.
    while (nRow + 1 < count() && LevelAt(nRow + 1) > level)
        delete takeItem(nRow + 1);
}

void DListToTree::ExpandAll() {
    // Rows are rebuilt from the tree, so nodes expanded already keep their rows right.
    std::vector<DListToTreeItem*> order;
    auto walk = [&order](auto&& self, DListToTreeItem* node) -> void {
        for (const auto& child : node->m_children) {
            child->m_bExpanded = !child->m_children.empty();
            order.push_back(child.get());
            self(self, child.get());
        }
    };
    walk(walk, m_root.get());
    // Remembered as a node, since clear() discards the rows and expansion changes their numbers.
    // The order list holds each parent before its children, so a node's index there is its new
    // row.
    const DListToTreeItem* current = NodeAt(currentRow());
    clear();
    for (size_t i = 0; i < order.size(); ++i)
        InsertRow(static_cast<int>(i), order[i]);
    auto found = std::find(order.begin(), order.end(), current);
    if (current && found != order.end())
        setCurrentRow(static_cast<int>(found - order.begin()));
}

quintptr DListToTree::GetTreeItemData(int nRow) const {
    const DListToTreeItem* node = NodeAt(nRow);
    // A node stored with 0 cannot be told from a row that does not exist.
    return node ? node->m_dwData : 0;
}

void DListToTree::mousePressEvent(QMouseEvent* event) {
    // The base class goes first because it makes the clicked row current.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    int row = currentRow();
    DListToTreeItem* node = NodeAt(row);
    if (!node)
        return;
    const int x = event->position().toPoint().x();
    // Only the column holding the node's box toggles it: for level 2, x from kIndent up to but not
    // including 2 * kIndent.
    if (x >= kIndent * (node->m_nLevel - 1) && x < kIndent * node->m_nLevel)
        Expand(node, row, !node->m_bExpanded);
}

void DListToTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_pInterface)
        m_pInterface->On_ListToTree_DblClk(m_nID);
    QListWidget::mouseDoubleClickEvent(event);
}

void DListToTree::keyPressEvent(QKeyEvent* event) {
    int row = currentRow();
    DListToTreeItem* node = NodeAt(row);
    if (!node || (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Left) {
        if (node->m_bExpanded) {
            Expand(node, row, false);
            return;
        }
        // The nearest row above with a smaller level is the parent. A top-level row finds none and
        // the key does nothing.
        for (int above = row - 1; above >= 0; --above)
            if (LevelAt(above) < node->m_nLevel) {
                setCurrentRow(above);
                break;
            }
        return;
    }
    if (!node->m_bExpanded && !node->m_children.empty()) {
        Expand(node, row, true);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DListToTree::DrawRow(QPainter& painter, const QRect& r, int row, bool selected) const {
    const DListToTreeItem* node = NodeAt(row);
    if (!node)
        return;
    const int level = node->m_nLevel;
    const int top = r.y(), bottom = r.y() + r.height(), right = r.x() + r.width();
    const QPalette& pal = palette();
    if (selected) {
        painter.fillRect(r, pal.color(QPalette::Highlight));
        painter.setPen(pal.color(QPalette::HighlightedText));
    } else {
        // Colours repeat by row, not by node: with two colours, row 5 takes the second.
        const QColor back = m_backColours.isEmpty()
                                ? pal.color(QPalette::Base)
                                : ToQColor(m_backColours[row % m_backColours.size()]);
        painter.fillRect(r, back);
        painter.setPen(pal.color(QPalette::Text));
    }
    painter.drawText(QRect(QPoint(kIndent * level + 2, top + 2), QPoint(right - 1, bottom - 1)),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, node->m_strText);

    painter.setPen(ToQColor(kLineColour));
    const int mid = top + (bottom - top) / 2;
    if (row == 0) {
        DotsDown(painter, 7, mid, bottom);
        for (int x = 7; x <= 15; x += 2)
            painter.drawPoint(x, mid);
    } else {
        // Levels whose line runs on past this row: an ancestor has a later sibling below.
        std::vector<bool> continuing(static_cast<size_t>(level) + 1, false);
        int lowest = level;
        for (int below = row + 1; below < count(); ++below) {
            const DListToTreeItem* next = NodeAt(below);
            if (!next)
                break;
            if (next->m_nLevel < lowest) {
                lowest = next->m_nLevel;
                continuing[static_cast<size_t>(lowest)] = true;
            }
            if (next->m_nLevel == 1)
                break;
        }
        for (int k = 1; k < level; ++k)
            if (continuing[static_cast<size_t>(k)])
                DotsDown(painter, 7 + kIndent * (k - 1), top, bottom + 1);
        // Deeper rows are skipped; the first row at this level or above decides. Without a later
        // sibling the vertical line ends at mid and forms a corner.
        bool laterSibling = false;
        for (int below = row + 1; below < count(); ++below) {
            const int next = LevelAt(below);
            if (next < level)
                break;
            if (next == level) {
                laterSibling = true;
                break;
            }
        }
        const int x = kIndent * level - 10;
        for (int y = laterSibling ? bottom : mid; y >= top; y -= 2)
            painter.drawPoint(x, y);
        for (int dot = x; dot <= kIndent * level - 2; dot += 2)
            painter.drawPoint(dot, mid);
    }

    // Drawn last so that the box covers the dotted lines. In a row 21 pixels high it starts 6
    // below the top and its bar lies at 10, in line with mid; the upright stroke turns the minus
    // into a plus while the node is collapsed.
    if (!node->m_children.empty()) {
        const int x0 = kIndent * (level - 1);
        const int t = top + (bottom - top - 9) / 2;
        painter.fillRect(x0 + 3, t, 9, 9, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(x0 + 3, t, 8, 8);
        painter.drawLine(x0 + 5, t + 4, x0 + 9, t + 4);
        if (!node->m_bExpanded)
            painter.drawLine(x0 + 7, t + 2, x0 + 7, t + 6);
    }
}
