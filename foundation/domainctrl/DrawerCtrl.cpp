/*
 * Shows one window at a time between two stacks of title bars: those up to and including the
 * selected one hang from the top, the rest stand on the bottom edge. Placing the window, painting
 * and hit testing all take that split from m_select, so it must be set before a new window is
 * placed. The list type draws its rows into an off-screen bitmap, tints the selected and hovered
 * rows there and copies the result to the widget. Both report a changed selection to an optional
 * interface.
 */
#include "foundation/domainctrl/DrawerCtrl.h"

#include "foundation/domainctrl/DerurRoomGridCtrl.h"
#include "platform/ImageList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CDrawerCtrl::CDrawerCtrl(QWidget* parent) : QWidget(parent), m_font(QApplication::font()) {
    setMouseTracking(true);
}

CDrawerCtrl::~CDrawerCtrl() = default;

// A null window is allowed and leaves the space empty. The first drawer is selected at once, as is
// one added while nothing is selected; others stay hidden, since setParent hides a widget.
int CDrawerCtrl::AddItem(const QString& title, QWidget* window) {
    if (window)
        window->setParent(this);
    m_drawers.append(Drawer{title, window, 0});
    const int added = GetItemCount() - 1;
    if (m_select < 0)
        SetSelectItem(added);
    AdjustSize(width(), height());
    return added;
}

void CDrawerCtrl::AdjustSize(int cx, int cy) {
    if (m_select < 0)
        return;
    const int n = GetItemCount();
    const int top = kBand * m_select + 21;
    // With three drawers and the second selected, two bands come off the height and 18 is added
    // back. In a control too low for its bars the maximum keeps the window's height at 0 instead
    // of negative.
    const int bottom = std::max(top, cy - kBand * (n - m_select) + 18);
    if (QWidget* window = m_drawers[m_select].window)
        window->setGeometry(2, top, cx - 4, bottom - top);
}

void CDrawerCtrl::SetSelectItem(int nItem) {
    if (nItem == m_select || nItem < -1 || nItem >= GetItemCount())
        return;
    const int old = m_select;
    if (old >= 0 && m_drawers[old].window)
        m_drawers[old].window->hide();
    // Set before AdjustSize, which places the window of m_select; showing it last avoids a glimpse
    // of it at its former place.
    m_select = nItem;
    if (nItem >= 0) {
        AdjustSize(width(), height());
        if (m_drawers[nItem].window)
            m_drawers[nItem].window->show();
    }
    update();
    if (m_pInterface)
        m_pInterface->On_DrawerCtrl_SelChanged(this, nItem, old);
    update();
}

void CDrawerCtrl::SetItemData(int nItem, quintptr dwData) {
    if (nItem >= 0 && nItem < GetItemCount())
        m_drawers[nItem].data = dwData;
}

quintptr CDrawerCtrl::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_drawers[nItem].data : 0;
}

IDrawerCtrl* CDrawerCtrl::SetInterface(IDrawerCtrl* pInterface) {
    IDrawerCtrl* previous = m_pInterface;
    m_pInterface = pInterface;
    return previous;
}

// With nothing selected, m_select is -1 and the bars all stand at the bottom; the last one starts
// kBand + 1 above the height.
int CDrawerCtrl::BarTop(int nItem) const {
    if (nItem <= m_select)
        return 2 + kBand * nItem;
    return height() - 1 - kBand * (GetItemCount() - nItem);
}

// Counts bands from the top first, and from the bottom if that lands beyond the selected bar: in a
// tall control with three drawers and the first selected, the lowest line gives 3 - 0 - 1 = 2.
int CDrawerCtrl::DrawerAt(int py) const {
    int i = (py - 1) / kBand;
    if (i > m_select)
        i = GetItemCount() - (height() - py - 1) / kBand - 1;
    return i >= 0 && i < GetItemCount() ? i : -1;
}

void CDrawerCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    painter.setPen(ToQColor(kFrameColour));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    const int L = client.left() + 2, R = client.x() + client.width() - 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int top = BarTop(i);
        m_bar.Draw(painter, L, R, top);
        painter.setPen(i == m_hover ? ToQColor(kHoverTitleColour) : QColor(Qt::black));
        painter.drawText(QRect(L, top, R - L, BarImages::kBarHeight),
                         Qt::AlignCenter | Qt::TextSingleLine, m_drawers[i].title);
    }
}

void CDrawerCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int hover = DrawerAt(event->position().toPoint().y());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CDrawerCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_hover = DrawerAt(event->position().toPoint().y());
        if (m_hover >= 0 && m_hover != m_select)
            SetSelectItem(m_hover);
    }
    QWidget::mousePressEvent(event);
}

CDrawerListCtrl::CDrawerListCtrl(QWidget* parent) : QWidget(parent), m_font(QApplication::font()) {
    setMouseTracking(true);
}

CDrawerListCtrl::~CDrawerListCtrl() = default;

int CDrawerListCtrl::AddItem(const QString& text, int nImage) {
    m_items.append(Item{text, nImage, 0});
    return GetItemCount() - 1;
}

// The list is kept by pointer and must outlive its use here. Without one, QSize() yields -1 by -1,
// for which no bitmap can be made, and Draw leaves the icons out.
void CDrawerListCtrl::SetImageList(const CImageList* pImageList) {
    m_pImageList = pImageList;
    const QSize size = pImageList ? pImageList->ImageSize() : QSize();
    m_imageWidth = size.width();
    m_imageHeight = size.height();
}

// Values below -1 count as -1, which clears the selection. Unlike a click, this does not ask the
// interface for leave first; it only reports the change.
void CDrawerListCtrl::SetSelectItem(int nItem) {
    nItem = std::max(nItem, -1);
    if (nItem == m_select || nItem >= GetItemCount())
        return;
    const int old = m_select;
    m_select = nItem;
    update();
    if (m_pInterface)
        m_pInterface->On_DrawerListCtrl_SelChanged(this, nItem, old);
}

void CDrawerListCtrl::SetItemData(int nItem, quintptr dwData) {
    if (nItem >= 0 && nItem < GetItemCount())
        m_items[nItem].data = dwData;
}

quintptr CDrawerListCtrl::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[nItem].data : 0;
}

IDrawerListCtrl* CDrawerListCtrl::SetInterface(IDrawerListCtrl* pInterface) {
    IDrawerListCtrl* previous = m_pInterface;
    m_pInterface = pInterface;
    return previous;
}

bool CDrawerListCtrl::CreateDIBSection(int nWidth, int nHeight, DibSection& bmp) {
    return CDerurRoomGridCtrl::CreateDIBSection(nWidth, nHeight, bmp);
}

void CDrawerListCtrl::CopyDIBSection(DibSection* pDst, int nDstX, int nDstY, int nWidth,
                                     int nHeight, const DibSection* pSrc, int nSrcX, int nSrcY,
                                     std::uint32_t clrTransparent) {
    CDerurRoomGridCtrl::CopyDIBSection(pDst, nDstX, nDstY, nWidth, nHeight, pSrc, nSrcX, nSrcY,
                                       clrTransparent);
}

void CDrawerListCtrl::AlphaItem(DibSection* pBmp, const DibRect& rc, COLORREF clrTint) {
    if (pBmp)
        dib::Tint(*pBmp, rc, clrTint);
}

// Draws off screen because the tint has to read pixels back. The inner block ends the painter
// before the bitmap is shown.
void CDrawerListCtrl::paintEvent(QPaintEvent*) {
    DibSection buffer;
    if (!CreateDIBSection(width(), height(), buffer))
        return;
    {
        QPainter painter(&buffer.Image());
        Draw(painter, buffer);
    }
    QPainter(this).drawImage(0, 0, buffer.Image());
}

void CDrawerListCtrl::Draw(QPainter& painter, DibSection& buffer) {
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    painter.setFont(m_font);
    DibSection work;
    CreateDIBSection(m_imageWidth, m_imageHeight, work);
    for (int i = 0; i < GetItemCount(); ++i) {
        const int top = 1 + kRowHeight * i;
        const QRect row(client.left(), top, client.width(), kRowHeight);
        const bool selected = i == m_select;
        // Keeps the two tints apart, so a selected row under the pointer is not darkened twice.
        const bool hover = !selected && i == m_hover;
        if (selected || i == m_hover) {
            painter.setPen(ToQColor(kFrameColour));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(row.adjusted(0, 0, -1, -1));
        }
        painter.setPen(Qt::black);
        painter.drawText(row.adjusted(kRowHeight, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_items[i].text);
        if (m_pImageList && !work.IsNull()) {
            {
                QPainter icon(&work.Image());
                icon.fillRect(0, 0, m_imageWidth, m_imageHeight, Qt::white);
                m_pImageList->Draw(icon, m_items[i].image, 0, 0);
            }
            // White serves as the see-through colour, so frame and text remain around the icon;
            // white parts of the icon itself drop out too. Its raw value is the same in either
            // channel order, unlike a colour with unequal red and blue.
            CopyDIBSection(&buffer, client.left() + 2, top + (kRowHeight - m_imageHeight) / 2,
                           m_imageWidth, m_imageHeight, &work, 0, 0, RGB(255, 255, 255));
        }
        // The tint goes over the frame, the text and the icon alike.
        const DibRect rc{row.x(), row.y(), row.x() + row.width(), row.y() + row.height()};
        if (selected)
            AlphaItem(&buffer, rc, kSelectTint);
        else if (hover)
            AlphaItem(&buffer, rc, kHoverTint);
    }
}

// Negative y is refused explicitly, as division rounds towards zero and would name row 0.
int CDrawerListCtrl::RowAt(int y) const {
    const int row = y / kRowHeight;
    return y >= 0 && row < GetItemCount() ? row : -1;
}

void CDrawerListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int hover = RowAt(event->position().toPoint().y());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CDrawerListCtrl::leaveEvent(QEvent* event) {
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void CDrawerListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_hover = RowAt(event->position().toPoint().y());
        if (m_hover >= 0 && m_hover != m_select) {
            // The interface may refuse by returning false, which leaves the selection as it was;
            // with no interface the change goes ahead.
            if (!m_pInterface ||
                m_pInterface->On_DrawerListCtrl_SelChanging(this, m_hover, m_select)) {
                const int old = m_select;
                m_select = m_hover;
                update();
                if (m_pInterface)
                    m_pInterface->On_DrawerListCtrl_SelChanged(this, m_select, old);
                update();
            }
        }
    }
    QWidget::mousePressEvent(event);
}
