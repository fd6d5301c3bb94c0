/*
 * Draws a strip of image-and-text items and separators, and turns a press and release on one item
 * into a callback with its index and id. Adding an item recomputes the stored left edges and
 * widths, which painting, hit tests and the size hint read. The mouse handlers keep a hot and a
 * pressed index, from which painting picks each item's look.
 */
#include "outside/toolbar/SimulateToolbar.h"

#include "platform/ImageList.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 4;
constexpr int kImageSize = 32;
constexpr int kMinItemWidth = 48;
constexpr int kSeparatorWidth = 9;
} // namespace

BSimulateToolbar::BSimulateToolbar() {
    // Without tracking, Qt sends moves only while a button is down, and hovering would not
    // highlight items.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BSimulateToolbar::~BSimulateToolbar() = default;

bool BSimulateToolbar::Create(QWidget* parent, int x, int y, int width, int height, int nID) {
    setParent(parent);
    setGeometry(x, y, width, height);
    m_nID = nID;
    // setParent hides a widget, so it has to be shown again afterwards.
    show();
    return true;
}

IBSimulateToolbar* BSimulateToolbar::SetInterface(IBSimulateToolbar* pInterface) {
    IBSimulateToolbar* old = m_pInterface;
    m_pInterface = pInterface;
    return old;
}

void BSimulateToolbar::SetBackBitmap(const QPixmap* pBitmap) {
    // Only the pointer is kept, and painting reads through it each time, so the pixmap must stay
    // alive while it is set.
    m_pBackBitmap = pBitmap;
    update();
}

void BSimulateToolbar::SetImageList(const CImageList* pImageList) {
    m_pImageList = pImageList;
    update();
}

void BSimulateToolbar::SetBackColor(COLORREF colour) {
    m_backColour = colour;
    update();
}

int BSimulateToolbar::AddItem(const QString& text, unsigned nID, int nImage, COLORREF colour) {
    Item item;
    item.text = text;
    item.id = nID;
    item.image = nImage;
    item.colour = colour;
    m_items.push_back(item);
    Layout();
    return GetItemCount() - 1;
}

int BSimulateToolbar::AddSeparatorItem() {
    Item item;
    item.separator = true;
    m_items.push_back(item);
    Layout();
    return GetItemCount() - 1;
}

// Places the items side by side from the margin. A text 30 pixels wide needs 30 + 8 + 4 = 42 and
// gets the minimum 48; one of 60 gets 72. Two minimum items and a separator thus start at 4, 52
// and 100, and the next item at 109.
void BSimulateToolbar::Layout() {
    QFontMetrics fm(font());
    int left = kMargin;
    for (Item& item : m_items) {
        item.left = left;
        item.width = item.separator
                         ? kSeparatorWidth
                         : qMax(kMinItemWidth, fm.horizontalAdvance(item.text) + 2 * kMargin + 4);
        left += item.width;
    }
    update();
}

QRect BSimulateToolbar::ItemRect(int index) const {
    if (index < 0 || index >= GetItemCount())
        return QRect();
    const Item& item = m_items[index];
    return QRect(item.left, 2, item.width, kHeight - 6);
}

unsigned BSimulateToolbar::ItemID(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].id : 0;
}

QString BSimulateToolbar::ItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].text : QString();
}

int BSimulateToolbar::HitTest(const QPoint& pt) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (!m_items[i].separator && ItemRect(i).contains(pt))
            return i;
    return -1;
}

QSize BSimulateToolbar::sizeHint() const {
    int width = m_items.isEmpty() ? 0 : m_items.back().left + m_items.back().width + kMargin;
    return QSize(width, kHeight);
}

void BSimulateToolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_backColour));
    // The whole bitmap is stretched to the strip's width but never made taller: one of 24 pixels
    // covers the top 24, and the back colour shows below.
    if (m_pBackBitmap && !m_pBackBitmap->isNull())
        p.drawPixmap(QRect(0, 0, width(), qMin(height(), m_pBackBitmap->height())), *m_pBackBitmap);
    QFontMetrics fm(font());
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = m_items[i];
        QRect r = ItemRect(i);
        if (item.separator) {
            int x = r.x() + r.width() / 2;
            p.setPen(QColor(160, 175, 200));
            p.drawLine(x, r.y() + 4, x, r.y() + r.height() - 4);
            p.setPen(Qt::white);
            p.drawLine(x + 1, r.y() + 4, x + 1, r.y() + r.height() - 4);
            continue;
        }
        // The strong look needs both indices: when the pointer is dragged off a pressed item it
        // falls back to the light look, and regains the strong one on return.
        if (i == m_pressed && i == m_hot) {
            p.fillRect(r, QColor(255, 200, 120));
            p.setPen(QColor(200, 130, 40));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else if (i == m_hot || (i == m_pressed)) {
            p.fillRect(r, QColor(255, 236, 180));
            p.setPen(QColor(230, 180, 80));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const int shift = (i == m_pressed && i == m_hot) ? 1 : 0;
        if (m_pImageList)
            m_pImageList->Draw(p, item.image, r.x() + (r.width() - kImageSize) / 2 + shift,
                               r.y() + 1 + shift);
        p.setPen(ToQColor(item.colour));
        QRect textRect(r.x() + shift, r.y() + kImageSize + 1 + shift, r.width(),
                       r.height() - kImageSize - 1);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, item.text);
    }
}

void BSimulateToolbar::SetHot(int index) {
    if (index != m_hot) {
        m_hot = index;
        update();
    }
}

void BSimulateToolbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = HitTest(event->position().toPoint());
    SetHot(m_pressed);
    // Pressing the item already under the pointer leaves the hot index unchanged, so SetHot alone
    // would not repaint it as pressed.
    update();
}

void BSimulateToolbar::mouseMoveEvent(QMouseEvent* event) {
    SetHot(HitTest(event->position().toPoint()));
}

void BSimulateToolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The index is copied and cleared before the callback, so a release anywhere ends the press
    // and the handler finds none pending.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    // A click is a press and a release on the same item.
    if (pressed >= 0 && HitTest(event->position().toPoint()) == pressed && m_pInterface)
        m_pInterface->On_SimulateToolbar_ClickItem(this, pressed, m_items[pressed].id);
}

void BSimulateToolbar::leaveEvent(QEvent*) {
    SetHot(-1);
}
