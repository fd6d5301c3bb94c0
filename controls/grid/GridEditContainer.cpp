/*
 * Keeps a row of column editors aligned with the grid and relays between the two. Create comes
 * first, since it supplies the grid and the window that holds the editors; RebuildItems then fills
 * the item list, and Move stores the two rectangles from which LayoutItems and Paint work out
 * positions. Two pieces of state link separate calls: the column a key press started from, which
 * the next FocusItem uses up, and a flag that mutes update reports during the grid's own writes.
 */
#include "controls/grid/GridEditContainer.h"
#include "controls/grid/CorvaneGrid.h"
#include "platform/VirtualKeys.h"

#include <QPainter>
#include <QWidget>

using namespace platform;

std::unique_ptr<IGridEditVess> MakeGridEditVess() {
    return std::make_unique<CGridEditVess>();
}

namespace {

class VessWindow : public QWidget {
public:
    VessWindow(QWidget* parent, CGridEditVess* vess) : QWidget(parent), m_vess(vess) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_vess->Paint(p);
    }
    void focusInEvent(QFocusEvent*) override { m_vess->FocusItem(); }

private:
    CGridEditVess* m_vess;
};

} // namespace

CGridEditVess::~CGridEditVess() {
    // Items go first because they were built with the window as parent; deleting the window first
    // would let Qt destroy child widgets under living items. The QPointer is null if the grid
    // already took the window down with it, and the delete then does nothing.
    m_items.clear();
    delete m_window.data();
}

void CGridEditVess::Create(CCorvaneGrid* grid) {
    m_pGrid = grid;
    m_window = new VessWindow(grid, this);
    m_window->setObjectName(QString::number(kWindowId));
    m_window->setGeometry(0, 0, 0, 0);
    m_window->show();
}

void CGridEditVess::ApplyFont(const QFont& font) {
    if (m_window)
        m_window->setFont(font);
}

std::unique_ptr<CGridVessItem> CGridEditVess::MakeItem(int col) const {
    // The id encodes the distance from the fixed columns: with 2 of them, column 5 gets kFirstId +
    // 3, and OnVessClick reverses the sum.
    const int id = CGridVessItem::kFirstId + col - m_pGrid->GetFixCols();
    return std::make_unique<CGridVessItem>(const_cast<CGridEditVess*>(this), m_window, id,
                                           m_pGrid->GetColCtrlType(col));
}

void CGridEditVess::RebuildItems() {
    if (!m_window)
        return;
    m_items.clear();
    for (int c = m_pGrid->GetFixCols(); c < m_pGrid->GetCols(); ++c)
        m_items.push_back(MakeItem(c));
    LayoutItems();
}

void CGridEditVess::RecreateItem(int col) {
    CGridVessItem* old = Item(col);
    if (!old || old->CtrlType() == m_pGrid->GetColCtrlType(col))
        return;
    auto& slot = m_items[static_cast<size_t>(col - m_pGrid->GetFixCols())];
    slot.reset(); // the old editor window goes first
    slot = MakeItem(col);
    LayoutItems();
}

CGridVessItem* CGridEditVess::Item(int col) const {
    if (!m_pGrid)
        return nullptr;
    const int i = col - m_pGrid->GetFixCols();
    return i >= 0 && i < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(i)].get()
                                                          : nullptr;
}

void CGridEditVess::LayoutItems() {
    if (!m_window)
        return;
    CCorvaneGrid& g = *m_pGrid;
    const bool rowMode = g.GetSelectMode() == 1;
    const int fix = g.GetFixCols();
    const int row = g.GetFocusRow();
    const int h = m_rcRow.Height();
    // Negative when the row starts left of the window: a row at 10 and a window at 40 give -30, so
    // the window clips the first 30 pixels.
    int x = m_rcRow.left - m_rcWindow.left;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int col = fix + static_cast<int>(i);
        const int w = g.GetColShowWidth(col);
        int right = x + w;
        if (rowMode && i + 1 == m_items.size())
            --right;
        // With widths 100 and 80 from 0, cell mode ends the items at 99 and 179; row mode ends
        // them at 100 and 179, as only the last column gives up a pixel.
        int itemRight = rowMode ? right : right - 1;
        // A merged block is edited in its main cell's editor, across the whole block.
        bool hidden = false;
        if (row >= 0 && g.GetCellComStatus(row, col) != 0) {
            if (g.IsComPertainCell(row, col)) {
                hidden = true;
            } else {
                int r = row, last = col;
                // Moves last to the rightmost column of the block. Only itemRight grows; x still
                // advances by the column's own width, so the columns that follow stay aligned with
                // the grid.
                g.GetComFringeCell(r, last, grid::DirRight);
                itemRight += g.GetColsWidth(col + 1, last);
            }
        }
        CGridVessItem& item = *m_items[i];
        item.Move(hidden ? CRect() : CRect(x, 0, itemRight, h));
        if (IGridVessEditor* e = item.Editor()) {
            if (row >= 0 && row < g.GetRows())
                e->SetColours(g.GetCellTextColor(row, col), g.GetCellBackColor(row, col));
            else
                e->SetColours(RGB(0, 0, 0), RGB(255, 255, 255));
        }
        x = right;
    }
}

void CGridEditVess::Move(const CRect& rowRect, const CRect& visibleRect) {
    m_rcRow = rowRect;
    // Compared before m_rcWindow is overwritten. The layout runs even if the window stays put,
    // because the row can shift beneath it.
    const bool moved = !(visibleRect == m_rcWindow);
    m_rcWindow = visibleRect;
    if (!m_window)
        return;
    LayoutItems();
    if (!moved)
        return;
    if (visibleRect.IsRectEmpty())
        m_window->setGeometry(0, 0, 0, 0);
    else
        m_window->setGeometry(visibleRect.ToQRect());
    Repaint();
}

void CGridEditVess::SetItemReadOnly(int col, bool readOnly) {
    if (CGridVessItem* item = Item(col); item && item->Editor())
        item->Editor()->SetReadOnly(readOnly);
}

bool CGridEditVess::GetItemText(int col, QString& text) const {
    CGridVessItem* item = Item(col);
    return item && item->GetText(text);
}

void CGridEditVess::SetItemText(int col, const QString& text) {
    CGridVessItem* item = Item(col);
    if (!item || !item->Editor())
        return;
    // Works because a report raised inside SetText arrives before the flag drops; one delivered
    // later would count as a user edit.
    m_bQuiet = true;
    item->SetText(text);
    m_bQuiet = false;
}

void CGridEditVess::SetItemDropList(int col, const QStringList& items) {
    if (CGridVessItem* item = Item(col); item && item->Editor()) {
        m_bQuiet = true;
        item->Editor()->SetDropList(items);
        m_bQuiet = false;
    }
}

void CGridEditVess::SetItemButtonSign(int col, short sign) {
    if (CGridVessItem* item = Item(col); item && item->Editor())
        item->Editor()->SetButtonSign(sign);
}

void CGridEditVess::FocusItem() {
    // After Right from column 3 to 4 the item receives 3 and 4; without a preceding Enter, Left or
    // Right the first is -1. The reset below keeps an old key press from affecting a later focus
    // change.
    if (CGridVessItem* item = Item(m_pGrid ? m_pGrid->GetFocusCol() : -1))
        item->Focus(m_nPendingCol, m_pGrid->GetFocusCol());
    m_nPendingCol = -1;
}

bool CGridEditVess::IsShown() const {
    return m_window && m_window->isVisible() && !m_rcWindow.IsRectEmpty();
}

void CGridEditVess::Repaint() {
    if (!m_window)
        return;
    m_window->update();
    for (const auto& item : m_items)
        if (item->Editor())
            item->Editor()->Widget()->update();
}

void CGridEditVess::Paint(QPainter& p) {
    const int w = m_window->width(), h = m_window->height();
    if (w <= 0 || h <= 0)
        return;
    const QColor pen(Qt::black);
    p.fillRect(0, 0, w, 1, pen);
    p.fillRect(0, h - 1, w, 1, pen);
    p.fillRect(0, 0, 1, h, pen);
    p.fillRect(w - 1, 0, 1, h, pen);
    const int row = m_pGrid->GetFocusRow();
    if (row < 0)
        return;
    // Starting one pixel early puts a line on its column's last pixel: widths 100 and 80 from 0
    // give 99 and 179. Zero-width columns are skipped, or they would repaint the previous line in
    // their own colour.
    int x = m_rcRow.left - m_rcWindow.left - 1;
    for (int c = m_pGrid->GetFixCols(); c < m_pGrid->GetCols(); ++c) {
        const int cw = m_pGrid->GetColShowWidth(c);
        if (cw == 0)
            continue;
        x += cw;
        p.fillRect(x, 0, 1, m_rcRow.Height(), ToQColor(m_pGrid->GetLineColor(row, c)));
    }
}

void CGridEditVess::OnVessKeyDown(unsigned vk, bool shift) {
    // Stored before the grid is told, because that call may move the focus column.
    if (vk == VK_RETURN || vk == VK_LEFT || vk == VK_RIGHT)
        m_nPendingCol = m_pGrid->GetFocusCol();
    m_pGrid->OnChangePlaceKeyDown(vk, 0, shift);
}

void CGridEditVess::OnVessKillFocus(QWidget* newFocus) {
    m_pGrid->OnEditVessKillFocus(newFocus);
}

void CGridEditVess::OnVessClick(int id) {
    const int col = m_pGrid->GetFixCols() + id - CGridVessItem::kFirstId;
    if (col != m_pGrid->GetFocusCol())
        m_pGrid->OnVessChangeFocus(m_pGrid->GetFocusRow(), col);
}

void CGridEditVess::OnVessUpdate(int id) {
    (void)id;
    if (!m_bQuiet)
        m_pGrid->OnUpdateEditVess();
}

void CGridEditVess::OnVessButton() {
    m_pGrid->OnButtonCtrlClick();
}
