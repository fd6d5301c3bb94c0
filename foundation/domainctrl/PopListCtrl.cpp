/*
 * Keeps a list of text lines, each with a number attached, and shows them in a small bordered
 * window that tracks the mouse. The lines must be added before Show, which sizes the window from
 * their count, clears the highlight and grabs the mouse. From then on m_nHitItem is the shared
 * state: mouse moves and SetHitItem write it, painting and the release handler read it. Both ways
 * of closing with the mouse report to the interface first and then hide, and hideEvent sends the
 * final notice.
 */
#include "foundation/domainctrl/PopListCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CZTPopListCtrl::CZTPopListCtrl() = default;

CZTPopListCtrl::~CZTPopListCtrl() {
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CZTPopListCtrl::Create(int cx, int cy, QWidget* owner) {
    // A tool-tip kind of window: above the dialog, never activated, no frame from the window
    // manager; it keeps the focus where it is.
    setParent(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setGeometry(0, 0, cx, cy);
    hide();
}

void CZTPopListCtrl::Show(int x, int y, bool bAlignLeft) {
    m_nHitItem = -1;
    // At least one line high even when empty. 5 lines give 80 pixels; 13 lines would need 208 and
    // are held to 200.
    const int clientHeight = std::clamp(kLineHeight * GetCount(), kLineHeight, kMaxClientHeight);
    const int w = width();
    const int h = clientHeight + 2;
    setGeometry(bAlignLeft ? x : x - w, y, w, h);
    raise();
    show();
    // Comes after show(), because Qt lets only a visible widget grab the mouse.
    grabMouse(Qt::ArrowCursor);
    setCursor(Qt::ArrowCursor);
    update();
}

int CZTPopListCtrl::AddString(const QString& text) {
    auto item = std::make_unique<PopListItem>();
    item->strText = text;
    m_arrItem.push_back(std::move(item));
    return GetCount() - 1;
}

void CZTPopListCtrl::ResetContent() {
    m_nHitItem = -1;
    m_arrItem.clear();
}

QString CZTPopListCtrl::GetItemText(int nItem) const {
    // at() throws std::out_of_range for a bad index; -1 turns into a huge size_t and is caught the
    // same way.
    return m_arrItem.at(static_cast<std::size_t>(nItem))->strText;
}

void CZTPopListCtrl::SetItemData(int nItem, DWORD dwData) {
    m_arrItem.at(static_cast<std::size_t>(nItem))->dwData = dwData;
}

CZTPopListCtrl::DWORD CZTPopListCtrl::GetItemData(int nItem) const {
    return m_arrItem.at(static_cast<std::size_t>(nItem))->dwData;
}

void CZTPopListCtrl::SetHitItem(int nItem) {
    // An index outside the list clears the highlight instead of being kept.
    m_nHitItem = nItem >= 0 && nItem < GetCount() ? nItem : -1;
    update();
}

IZTPopListCtrl* CZTPopListCtrl::SetInterface(IZTPopListCtrl* pInterface) {
    IZTPopListCtrl* old = m_pInterface;
    m_pInterface = pInterface;
    return old;
}

// The thin border takes one pixel on every side; lines count from the client's top.
QRect CZTPopListCtrl::ClientRect() const {
    return QRect(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
}

bool CZTPopListCtrl::InClient(const QPoint& pt) const {
    return ClientRect().contains(pt);
}

int CZTPopListCtrl::ItemFromPoint(const QPoint& pt) const {
    if (!InClient(pt))
        return -1;
    const int line = (pt.y() - 1) / kLineHeight;
    return line < GetCount() ? line : -1;
}

void CZTPopListCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(Qt::black));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    const QRect client = ClientRect();
    // Set before the translation, so the clip is still in widget coordinates and protects the
    // border.
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.fillRect(QRect(0, 0, client.width(), client.height()), Qt::white);
    painter.setFont(QApplication::font());
    for (int i = 0; i < GetCount(); ++i) {
        const QRect band(0, kLineHeight * i, client.width(), kLineHeight);
        if (band.top() >= client.height())
            break;
        if (i == m_nHitItem) {
            painter.fillRect(band, ToQColor(kHitFill));
            painter.setPen(ToQColor(kHitFrame));
            painter.drawRect(band.x(), band.y(), band.width() - 1, band.height() - 1);
        }
        painter.setPen(QColor(Qt::black));
        painter.drawText(band.adjusted(2, 0, -2, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_arrItem[static_cast<std::size_t>(i)]->strText);
    }
}

void CZTPopListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int hit = ItemFromPoint(event->position().toPoint());
    if (hit != m_nHitItem) {
        m_nHitItem = hit;
        update();
    }
}

void CZTPopListCtrl::mousePressEvent(QMouseEvent* event) {
    if (InClient(event->position().toPoint()))
        return;
    // A press outside cancels; one inside waits for the release.
    releaseMouse();
    if (m_pInterface)
        m_pInterface->On_ZTPopListCtrl_CancelSel(this);
    hide();
}

void CZTPopListCtrl::mouseReleaseEvent(QMouseEvent*) {
    // A release that belongs to the press that hid the list finds it hidden already.
    if (!isVisible())
        return;
    if (m_nHitItem >= 0 && m_pInterface)
        m_pInterface->On_ZTPopListCtrl_SelItem(this, m_nHitItem);
    releaseMouse();
    hide();
}

void CZTPopListCtrl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Covers a hide() from elsewhere; the mouse handlers have already released the grab.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (m_pInterface)
        m_pInterface->On_ZTPopListCtrl_Hide(this);
}
