/*
 * Stacks titled bars whose positions are not stored: painting, hit testing and placing the work
 * windows each add up kBand plus OpenHeight of the doors above. A left press flips one door's open
 * flag and shows or hides its window, then moves the windows further down to match. The door list
 * is independent of this: fixed rows are found by dividing y by the row height, and a left release
 * reports the row to the interface, if one is set.
 */
#include "foundation/domainctrl/DoorCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

void PaintFramedWhite(QPainter& painter, const QRect& client, COLORREF frame) {
    painter.fillRect(client, Qt::white);
    painter.setPen(ToQColor(frame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

} // namespace

CDoorCtrl::CDoorCtrl(QWidget* parent) : QWidget(parent), m_font(QApplication::font()) {
    setMouseTracking(true);
}

CDoorCtrl::~CDoorCtrl() = default;

// A door whose window has been destroyed takes no more room than a closed one, because the
// QPointer then reads null.
int CDoorCtrl::OpenHeight(const Door& door) const {
    return door.open && door.work ? door.work->height() : 0;
}

int CDoorCtrl::AddItem(const QString& title, QWidget* work) {
    // Below one open door with a window 100 high, the new window goes to 21 + 20 + 100 = 141.
    int y = 21;
    for (const Door& door : m_doors)
        y += kBand + OpenHeight(door);
    m_doors.append(Door{title, work, true});
    if (work) {
        // Qt hides a widget when its parent changes, hence the show() below.
        work->setParent(this);
        work->setGeometry(2, y, width() - 4, work->height());
        work->show();
    }
    update();
    return GetItemCount() - 1;
}

QWidget* CDoorCtrl::GetItemWnd(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_doors[nItem].work.data() : nullptr;
}

int CDoorCtrl::GetItemOpen(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() && m_doors[nItem].open ? 1 : 0;
}

int CDoorCtrl::GetItemWorkHeight(int nItem) const {
    QWidget* work = GetItemWnd(nItem);
    return work ? work->height() : 0;
}

void CDoorCtrl::SetItemWorkHeight(int nItem, int nHeight) {
    if (QWidget* work = GetItemWnd(nItem))
        work->resize(work->width(), nHeight);
}

// Goes with the drawing loop in paintEvent, which starts at the same 2; a number past the end
// gives the place where the next bar would go.
int CDoorCtrl::BarTop(int nItem) const {
    int y = 2;
    for (int i = 0; i < nItem && i < GetItemCount(); ++i)
        y += kBand + OpenHeight(m_doors[i]);
    return y;
}

// A point over an open work window lies in no band and gives -1.
int CDoorCtrl::DoorAt(int py) const {
    int y = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (py >= y && py < y + kBand)
            return i;
        y += kBand + OpenHeight(m_doors[i]);
    }
    return -1;
}

void CDoorCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    const QRect client = rect();
    PaintFramedWhite(painter, client, kFrameColour);
    const int L = client.left() + 2, R = client.x() + client.width() - 2;
    // The open icon's size serves both marks, so a title keeps its place when the door changes
    // state.
    const QSize icon = m_openIcon.size();
    int y = client.top() + 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        const Door& door = m_doors[i];
        m_bar.Draw(painter, L, R, y);
        const QPixmap& mark = door.open ? m_openIcon : m_closeIcon;
        if (!mark.isNull())
            painter.drawPixmap(QRect(L + 5, y + (BarImages::kBarHeight - icon.height()) / 2 - 1,
                                     icon.width(), icon.height()),
                               mark, QRect(QPoint(0, 0), icon));
        painter.setPen(i == m_hover ? ToQColor(kHoverTitleColour) : QColor(Qt::black));
        const int textLeft = L + icon.width() + 10;
        painter.drawText(QRect(textLeft, y, R - textLeft, BarImages::kBarHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, door.title);
        y += kBand + OpenHeight(door);
    }
}

void CDoorCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int hover = DoorAt(event->position().toPoint().y());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CDoorCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_hover = DoorAt(event->position().toPoint().y());
    if (event->button() != Qt::LeftButton || m_hover < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    Door& door = m_doors[m_hover];
    // Has to come before the flip, since it uses the negated old state.
    if (door.work)
        door.work->setVisible(!door.open);
    door.open = !door.open;
    // Closing the first door over a window 100 high moves the second door's window from 141 to 41.
    int y = 21;
    for (int i = 0; i <= m_hover; ++i)
        y += kBand + OpenHeight(m_doors[i]);
    // Windows of closed doors are moved too, as opening a door later places only those below it.
    for (int k = m_hover + 1; k < GetItemCount(); ++k) {
        if (QWidget* work = m_doors[k].work)
            work->move(work->x(), y);
        y += kBand + OpenHeight(m_doors[k]);
    }
    update();
}

// Only the width follows the control; tops and heights stay, so the stacking needs no new sums.
void CDoorCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Door& door : m_doors)
        if (door.work)
            door.work->setGeometry(2, door.work->y(), width() - 4, door.work->height());
}

CDoorListCtrl::CDoorListCtrl(QWidget* parent) : QWidget(parent), m_font(QApplication::font()) {
    setMouseTracking(true);
}

CDoorListCtrl::~CDoorListCtrl() = default;

int CDoorListCtrl::AddItem(const QString& text) {
    m_items.append(Item{text, 0});
    return GetItemCount() - 1;
}

void CDoorListCtrl::SetItemData(int nItem, quintptr dwData) {
    if (nItem >= 0 && nItem < GetItemCount())
        m_items[nItem].data = dwData;
}

quintptr CDoorListCtrl::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[nItem].data : 0;
}

// Hands back the former interface so that a caller can put it back later; null turns reports off.
IDoorListCtrl* CDoorListCtrl::SetInterface(IDoorListCtrl* pInterface) {
    IDoorListCtrl* previous = m_pInterface;
    m_pInterface = pInterface;
    return previous;
}

void CDoorListCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    painter.setFont(m_font);
    for (int i = 0; i < GetItemCount(); ++i) {
        const QRect row(client.left(), 1 + kRowHeight * i, client.width(), kRowHeight);
        if (i == m_hover) {
            painter.fillRect(row, ToQColor(kHoverFill));
            painter.setPen(ToQColor(kHoverBorder));
            // Shrunk by one, as drawRect draws its right and bottom lines just outside the given
            // size.
            painter.drawRect(row.adjusted(0, 0, -1, -1));
        }
        painter.setPen(Qt::black);
        painter.drawText(row.adjusted(20, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_items[i].text);
    }
}

void CDoorListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int row = event->position().toPoint().y() / kRowHeight;
    // The sign is tested apart from the row, because integer division turns -5 / 19 into 0, a
    // valid row.
    const int hover = event->position().y() >= 0 && row < GetItemCount() ? row : -1;
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

// No move event arrives once the pointer has left, so the highlight is cleared here.
void CDoorListCtrl::leaveEvent(QEvent* event) {
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void CDoorListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release over the list counts, as the list holds no capture.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(at)) {
        const int row = at.y() / kRowHeight;
        m_hover = row < GetItemCount() ? row : -1;
        if (m_hover >= 0 && m_pInterface)
            m_pInterface->On_DoorListCtrl_ClickItem(this, m_hover);
    }
    QWidget::mouseReleaseEvent(event);
}
