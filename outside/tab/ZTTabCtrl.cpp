/*
 * Draws a one-row strip of tabs and turns mouse, wheel and shortcut input into selecting, closing
 * and scrolling. Tab positions are not stored: ItemRect works them out from m_first, the tab at
 * the left edge, so painting and hit testing agree. Adding, removing or resizing ends in Refit,
 * which corrects m_first and keeps the selected tab in view. SetCurSel reports to m_pInterface,
 * and CloseItem asks it before a tab goes. m_cur, m_hotClose and m_pressedClose are indices with
 * -1 for none, so a deletion has to adjust them.
 */
#include "outside/tab/ZTTabCtrl.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QWheelEvent>

namespace {
// All in pixels: kPad is kept on both sides of the text, kClose is the side of the square close
// button, kGap separates two tabs.
constexpr int kPad = 10;
constexpr int kClose = 12;
constexpr int kGap = 2;
constexpr int kLeft = 2;    // the first tab starts this far from the left edge
constexpr int kButton = 18; // width of one scroll button
} // namespace

CZTTabCtrl::CZTTabCtrl(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves arrive only while a button is held and the close button could not
    // light up under the pointer.
    setMouseTracking(true);
    setFixedHeight(kHeight);
}

void CZTTabCtrl::EnableWindowKeys() {
    // A second pair of shortcuts on the same keys would be ambiguous, and Qt then activates
    // neither.
    if (m_bWindowKeys)
        return;
    m_bWindowKeys = true;
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { SelectNeighbour(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    previous->setContext(Qt::WindowShortcut);
    connect(previous, &QShortcut::activated, this, [this] { SelectNeighbour(-1); });
}

CZTTabCtrl::~CZTTabCtrl() = default;

IZTTabCtrl* CZTTabCtrl::SetInterface(IZTTabCtrl* pInterface) {
    IZTTabCtrl* old = m_pInterface;
    m_pInterface = pInterface;
    return old;
}

// Returns the new tab's index. The tab is not selected; that takes a call of SetCurSel.
int CZTTabCtrl::AddItem(const QString& text) {
    m_items.push_back(Item{text, 0, true});
    Refit();
    return GetItemCount() - 1;
}

bool CZTTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.removeAt(index);
    // Both indices may now mean another tab; the next mouse move finds the hot one again.
    m_hotClose = m_pressedClose = -1;
    if (m_cur == index) {
        // The selected tab is gone: the tab before it takes over, reported without a previous
        // index, since that page no longer exists.
        m_cur = -1;
        if (!m_items.isEmpty())
            SetCurSel(index > 0 ? index - 1 : 0);
    } else if (m_cur > index) {
        // The same tab stays selected under its new index, so nothing is reported: with tab 2
        // selected, deleting tab 0 makes it tab 1.
        --m_cur;
    }
    if (m_first > index)
        --m_first;
    Refit();
    return true;
}

QString CZTTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].text : QString();
}

void CZTTabCtrl::ShowItemCloseButton(int index, bool show) {
    if (index >= 0 && index < GetItemCount()) {
        m_items[index].closeButton = show;
        Refit();
    }
}

void CZTTabCtrl::SetItemData(int index, quintptr data) {
    if (index >= 0 && index < GetItemCount())
        m_items[index].data = data;
}

quintptr CZTTabCtrl::GetItemData(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].data : 0;
}

// Returns the previous index, or -1 when there was none or index is out of range. The interface is
// told last, when m_cur already holds the new tab, and also when the tab was selected before.
int CZTTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int old = m_cur;
    m_cur = index;
    EnsureVisible(index);
    update();
    if (m_pInterface)
        m_pInterface->On_ZTTabCtrl_Selchange(this, index, old);
    return old;
}

int CZTTabCtrl::ItemWidth(int index) const {
    QFontMetrics fm(font());
    const Item& item = m_items[index];
    // A text of 40 pixels gives 40 + 20 = 60, or 76 with a close button and its 4 pixels of space.
    return fm.horizontalAdvance(item.text) + 2 * kPad + (item.closeButton ? kClose + 4 : 0);
}

int CZTTabCtrl::TotalWidth() const {
    int total = kLeft;
    for (int i = 0; i < GetItemCount(); ++i)
        total += ItemWidth(i) + (i > 0 ? kGap : 0);
    return total;
}

QRect CZTTabCtrl::ItemRect(int index) const {
    if (index < 0 || index >= GetItemCount())
        return QRect();
    int x = kLeft;
    // Adds the tabs between m_first and index, or subtracts them for a tab scrolled out to the
    // left. The tab just before m_first starts at 2 - (width + 2) and so ends right at the edge,
    // out of sight.
    for (int i = std::min(index, m_first); i < std::max(index, m_first); ++i)
        x += (index < m_first ? -1 : 1) * (ItemWidth(i) + kGap);
    return QRect(x, 2, ItemWidth(index), kHeight - 2);
}

bool CZTTabCtrl::HasScrollButtons() const {
    return TotalWidth() > width();
}

QRect CZTTabCtrl::TabArea() const {
    // Two buttons and a gap take 38 pixels, so a strip 300 wide leaves 262 for tabs.
    const int buttons = HasScrollButtons() ? 2 * kButton + kGap : 0;
    return QRect(0, 0, std::max(0, width() - buttons), height());
}

QRect CZTTabCtrl::ScrollLeftRect() const {
    if (!HasScrollButtons())
        return QRect();
    return QRect(width() - 2 * kButton, 2, kButton, kHeight - 2);
}

QRect CZTTabCtrl::ScrollRightRect() const {
    if (!HasScrollButtons())
        return QRect();
    return QRect(width() - kButton, 2, kButton, kHeight - 2);
}

bool CZTTabCtrl::IsItemVisible(int index) const {
    const QRect r = ItemRect(index);
    return !r.isNull() && r.x() >= 0 && r.x() + r.width() <= TabArea().width();
}

// The furthest useful m_first: walks back from the last tab while the tabs still fit. With room
// for 200 and three tabs of 90, two take 182 and a third would make 274, so the answer is 1. The
// last tab counts even when it is too wide alone; an empty strip gives 0.
int CZTTabCtrl::LastFirst() const {
    const int room = TabArea().width() - kLeft;
    int used = 0;
    int first = GetItemCount();
    while (first > 0) {
        const int next = used + ItemWidth(first - 1) + (used > 0 ? kGap : 0);
        if (next > room && first < GetItemCount())
            break;
        used = next;
        --first;
    }
    return std::min(first, std::max(0, GetItemCount() - 1));
}

void CZTTabCtrl::EnsureVisible(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    if (index < m_first)
        m_first = index;
    // Scrolls right one tab at a time until the tab fits completely. It stops at the tab itself,
    // so one wider than the area does not loop on.
    while (m_first < index && !IsItemVisible(index))
        ++m_first;
    update();
}

// False when the strip already stands at that end and nothing moved.
bool CZTTabCtrl::Scroll(int steps) {
    const int first = std::clamp(m_first + steps, 0, LastFirst());
    if (first == m_first)
        return false;
    m_first = first;
    update();
    return true;
}

void CZTTabCtrl::Refit() {
    // Clamping comes first: after a deletion or in a wider window it pulls tabs back into the free
    // room at the right. Then the selected tab is brought into view, even if the user had scrolled
    // away from it.
    m_first = std::clamp(m_first, 0, LastFirst());
    if (m_cur >= 0)
        EnsureVisible(m_cur);
    update();
}

void CZTTabCtrl::SelectNeighbour(int step) {
    const int count = GetItemCount();
    if (count == 0)
        return;
    const int from = m_cur < 0 ? 0 : m_cur;
    // Wraps at both ends. Adding count covers the negative remainder: from tab 0 of 3, a step of
    // -1 gives (-1 + 3) % 3 = 2.
    SetCurSel(((from + step) % count + count) % count);
}

QRect CZTTabCtrl::CloseButtonRect(int index) const {
    if (index < 0 || index >= GetItemCount() || !m_items[index].closeButton)
        return QRect();
    QRect r = ItemRect(index);
    return QRect(r.x() + r.width() - kPad / 2 - kClose, r.y() + (r.height() - kClose) / 2, kClose,
                 kClose);
}

int CZTTabCtrl::HitTest(const QPoint& pt) const {
    // A tab may reach under the scroll buttons; that part must not react as a tab.
    if (!TabArea().contains(pt))
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (ItemRect(i).contains(pt))
            return i;
    return -1;
}

void CZTTabCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    p.fillRect(rect(), base);
    if (m_pBmpNormal && !m_pBmpNormal->isNull())
        p.drawPixmap(QRect(0, height() - m_pBmpNormal->height(), width(), m_pBmpNormal->height()),
                     *m_pBmpNormal);
    p.save();
    // Cuts off the last, partly visible tab before the scroll buttons, which are painted after the
    // clip is lifted.
    p.setClipRect(TabArea());
    for (int i = m_first; i < GetItemCount(); ++i) {
        QRect r = ItemRect(i);
        if (r.x() >= TabArea().width())
            break;
        const bool selected = i == m_cur;
        const QPixmap* back = selected ? m_pBmpSelected : m_pBmpNormal;
        if (back && !back->isNull())
            p.drawPixmap(r, *back);
        else
            p.fillRect(r, selected ? QColor(255, 255, 255) : QColor(214, 226, 245));
        p.setPen(QColor(120, 150, 200));
        // Left, top and right edges; the bottom stays open.
        p.drawLine(r.x(), r.y() + r.height(), r.x(), r.y());
        p.drawLine(r.x(), r.y(), r.x() + r.width() - 1, r.y());
        p.drawLine(r.x() + r.width() - 1, r.y(), r.x() + r.width() - 1, r.y() + r.height());
        QFont f = font();
        f.setBold(selected);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        QRect textRect(r.x() + kPad, r.y(), r.width() - 2 * kPad, r.height());
        if (m_items[i].closeButton)
            textRect.setWidth(textRect.width() - kClose - 4);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_items[i].text);
        QRect c = CloseButtonRect(i);
        if (!c.isNull()) {
            if (i == m_hotClose)
                p.fillRect(c, QColor(230, 90, 80));
            p.setPen(QPen(i == m_hotClose ? Qt::white : QColor(90, 90, 90), 1.5));
            p.setRenderHint(QPainter::Antialiasing);
            p.drawLine(QPointF(c.x() + 3, c.y() + 3),
                       QPointF(c.x() + kClose - 3, c.y() + kClose - 3));
            p.drawLine(QPointF(c.x() + kClose - 3, c.y() + 3),
                       QPointF(c.x() + 3, c.y() + kClose - 3));
            p.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    p.restore();
    if (HasScrollButtons()) {
        PaintScrollButton(p, ScrollLeftRect(), false, m_first > 0);
        PaintScrollButton(p, ScrollRightRect(), true, m_first < LastFirst());
    }
}

void CZTTabCtrl::PaintScrollButton(QPainter& p, const QRect& r, bool right, bool enabled) {
    p.fillRect(r, QColor(232, 238, 248));
    p.setPen(QColor(120, 150, 200));
    // drawRect reaches one pixel beyond the given size, so the frame is shrunk to stay inside the
    // button.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QPointF c(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    // The sign turns the arrow: the tip lies on the side of d, the base opposite.
    const qreal d = right ? 2.5 : -2.5;
    QPainterPath arrow;
    arrow.moveTo(c.x() + d, c.y());
    arrow.lineTo(c.x() - d, c.y() - 4.5);
    arrow.lineTo(c.x() - d, c.y() + 4.5);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, enabled ? QColor(40, 60, 110) : QColor(175, 185, 200));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void CZTTabCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    if (ScrollLeftRect().contains(pt)) {
        Scroll(-1);
        return;
    }
    if (ScrollRightRect().contains(pt)) {
        Scroll(1);
        return;
    }
    const int index = HitTest(pt);
    if (index < 0)
        return;
    if (CloseButtonRect(index).contains(pt)) {
        // Pressing the close button does not select the tab; closing waits for the release.
        m_pressedClose = index;
        return;
    }
    // Skipped for the current tab, since SetCurSel would report a change again.
    if (index != m_cur)
        SetCurSel(index);
}

void CZTTabCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressedClose;
    m_pressedClose = -1;
    // Letting go outside the button cancels the close.
    if (pressed >= 0 && CloseButtonRect(pressed).contains(event->position().toPoint()))
        CloseItem(pressed);
}

void CZTTabCtrl::CloseItem(int index) {
    // The interface can keep the tab by returning false; without an interface it is deleted at
    // once.
    if (!m_pInterface || m_pInterface->On_ZTTabCtrl_CloseItem(this, index))
        DeleteItem(index);
}

void CZTTabCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    const int index = HitTest(pt);
    const int hot = index >= 0 && CloseButtonRect(index).contains(pt) ? index : -1;
    // Repaints on a change only, not on every mouse move.
    if (hot != m_hotClose) {
        m_hotClose = hot;
        update();
    }
}

void CZTTabCtrl::leaveEvent(QEvent*) {
    if (m_hotClose != -1) {
        m_hotClose = -1;
        update();
    }
}

void CZTTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

void CZTTabCtrl::wheelEvent(QWheelEvent* event) {
    // Down or right shows the tabs further right; a high-resolution wheel adds up its steps.
    const QPoint delta = event->angleDelta();
    m_wheel += delta.y() != 0 ? -delta.y() : delta.x();
    // One notch is 120. Four events of -30 add up to one step to the right; the division rounds
    // towards zero, so the remainder keeps its direction.
    const int steps = m_wheel / 120;
    m_wheel -= steps * 120;
    if (steps != 0)
        Scroll(steps);
    event->accept();
}
