#include "outside/tab/ZTTabCtrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPad = 10;
constexpr int kClose = 12;
constexpr int kGap = 2;
} // namespace

CZTTabCtrl::CZTTabCtrl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFixedHeight(kHeight);
}

CZTTabCtrl::~CZTTabCtrl() = default;

IZTTabCtrl* CZTTabCtrl::SetInterface(IZTTabCtrl* pInterface) {
    IZTTabCtrl* old = m_pInterface;
    m_pInterface = pInterface;
    return old;
}

int CZTTabCtrl::AddItem(const QString& text) {
    m_items.push_back(Item{text, 0, true});
    update();
    return GetItemCount() - 1;
}

bool CZTTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.removeAt(index);
    m_hotClose = m_pressedClose = -1;
    if (m_cur == index) {
        // The selected tab is gone: the tab before it takes over, reported without a previous
        // index, since that page no longer exists.
        m_cur = -1;
        if (!m_items.isEmpty())
            SetCurSel(index > 0 ? index - 1 : 0);
    } else if (m_cur > index) {
        --m_cur;
    }
    update();
    return true;
}

QString CZTTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].text : QString();
}

void CZTTabCtrl::ShowItemCloseButton(int index, bool show) {
    if (index >= 0 && index < GetItemCount()) {
        m_items[index].closeButton = show;
        update();
    }
}

void CZTTabCtrl::SetItemData(int index, quintptr data) {
    if (index >= 0 && index < GetItemCount())
        m_items[index].data = data;
}

quintptr CZTTabCtrl::GetItemData(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].data : 0;
}

int CZTTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int old = m_cur;
    m_cur = index;
    update();
    if (m_pInterface)
        m_pInterface->On_ZTTabCtrl_Selchange(this, index, old);
    return old;
}

int CZTTabCtrl::ItemWidth(int index) const {
    QFontMetrics fm(font());
    const Item& item = m_items[index];
    return fm.horizontalAdvance(item.text) + 2 * kPad + (item.closeButton ? kClose + 4 : 0);
}

QRect CZTTabCtrl::ItemRect(int index) const {
    if (index < 0 || index >= GetItemCount())
        return QRect();
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += ItemWidth(i) + kGap;
    return QRect(x, 2, ItemWidth(index), kHeight - 2);
}

QRect CZTTabCtrl::CloseButtonRect(int index) const {
    if (index < 0 || index >= GetItemCount() || !m_items[index].closeButton)
        return QRect();
    QRect r = ItemRect(index);
    return QRect(r.x() + r.width() - kPad / 2 - kClose, r.y() + (r.height() - kClose) / 2, kClose,
                 kClose);
}

int CZTTabCtrl::HitTest(const QPoint& pt) const {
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
    for (int i = 0; i < GetItemCount(); ++i) {
        QRect r = ItemRect(i);
        const bool selected = i == m_cur;
        const QPixmap* back = selected ? m_pBmpSelected : m_pBmpNormal;
        if (back && !back->isNull())
            p.drawPixmap(r, *back);
        else
            p.fillRect(r, selected ? QColor(255, 255, 255) : QColor(214, 226, 245));
        p.setPen(QColor(120, 150, 200));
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
}

void CZTTabCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    const int index = HitTest(pt);
    if (index < 0)
        return;
    if (CloseButtonRect(index).contains(pt)) {
        m_pressedClose = index;
        return;
    }
    if (index != m_cur)
        SetCurSel(index);
}

void CZTTabCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressedClose;
    m_pressedClose = -1;
    if (pressed >= 0 && CloseButtonRect(pressed).contains(event->position().toPoint()))
        CloseItem(pressed);
}

void CZTTabCtrl::CloseItem(int index) {
    if (!m_pInterface || m_pInterface->On_ZTTabCtrl_CloseItem(this, index))
        DeleteItem(index);
}

void CZTTabCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    const int index = HitTest(pt);
    const int hot = index >= 0 && CloseButtonRect(index).contains(pt) ? index : -1;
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
