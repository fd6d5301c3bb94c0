/*
 * Scrolls tall content vertically in steps of its own and paints it through an off-screen buffer.
 * The scroll bar policy doubles as the flag for whether scrolling applies: AutoScrollShow sets it
 * from the content height, and AdjustScrollInfo reads it to set the range, so they must run in
 * that order. Bar actions pass through OnVScroll, which stores the new position in the bar and
 * requests a full repaint.
 */
#include "foundation/domainctrl/MapScrollArea.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

CMapScrollArea::CMapScrollArea(QWidget* parent)
    : QAbstractScrollArea(parent), m_font(QApplication::font()) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With tracking on, mouse moves arrive even while no button is held.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(kLineStep);
    // Qt emits this signal after moving the slider position but before changing the value, so
    // OnVScroll still finds the old value and can put its own step in place of Qt's.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            OnVScroll(SB_LINEUP, 0);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            OnVScroll(SB_LINEDOWN, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnVScroll(SB_PAGEUP, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnVScroll(SB_PAGEDOWN, 0);
            break;
        case QAbstractSlider::SliderMove:
            OnVScroll(SB_THUMBTRACK, static_cast<unsigned>(verticalScrollBar()->sliderPosition()));
            break;
        // Jumps to either end keep Qt's own handling; the repaint then comes through
        // scrollContentsBy.
        default:
            break;
        }
    });
}

bool CMapScrollArea::HasScrollBarStyle() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

// Without a bar the content starts at the top, so the position counts as 0.
int CMapScrollArea::GetTopVisiblePos() const {
    return HasScrollBarStyle() ? verticalScrollBar()->value() : 0;
}

void CMapScrollArea::SetTopVisiblePos(int nPos) {
    if (!HasScrollBarStyle())
        return;
    // The bar limits the value to its current range, so the range must fit the content before a
    // position is set.
    verticalScrollBar()->setValue(nPos);
    InvalidateAll();
}

void CMapScrollArea::OnVScroll(unsigned nSBCode, unsigned nPos) {
    QScrollBar* bar = verticalScrollBar();
    const int pos = bar->value();
    int next;
    switch (nSBCode) {
    case SB_LINEUP:
        next = std::max(0, pos - kLineStep);
        break;
    case SB_LINEDOWN:
        next = pos + kLineStep;
        break;
    case SB_PAGEUP:
        next = std::max(0, pos - kPageStep);
        break;
    case SB_PAGEDOWN:
        next = pos + kPageStep;
        break;
    case SB_THUMBTRACK:
        next = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    // With a range of 0 to 500, a step to 530 ends at 500.
    next = std::clamp(next, bar->minimum(), bar->maximum());
    // Qt takes over the slider position as the value once the signal handler returns, so setting
    // the value alone would be overwritten.
    bar->setSliderPosition(next);
    bar->setValue(next);
    InvalidateAll();
}

void CMapScrollArea::AutoScrollShow(int, int cy) {
    // Content exactly as high as the area still fits and gets no bar.
    setVerticalScrollBarPolicy(cy >= ContentHeight() ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAlwaysOn);
}

void CMapScrollArea::AutoScrollShow() {
    AutoScrollShow(viewport()->width(), viewport()->height());
}

void CMapScrollArea::AdjustScrollInfo() {
    QScrollBar* bar = verticalScrollBar();
    if (HasScrollBarStyle()) {
        const int page = viewport()->height();
        bar->setPageStep(std::max(1, page));
        // Content of 1000 in a view of 400 gives 0 to 600, so the last position shows the
        // content's end. Content shorter than the view gives 0 to 0, never a negative maximum.
        bar->setRange(0, std::max(0, ContentHeight() - page));
    } else {
        bar->setValue(0);
    }
}

void CMapScrollArea::paintEvent(QPaintEvent* event) {
    const QRect update = event->rect();
    DibSection buffer;
    // The buffer covers only the area to be repainted; if it cannot be created, this paint is
    // skipped.
    if (!buffer.Create(update.width(), update.height()))
        return;
    {
        QPainter painter(&buffer.Image());
        // Lets Draw work in viewport coordinates: for an update starting at y 120, y 130 lands on
        // buffer row 10.
        painter.translate(-update.x(), -update.y());
        painter.setFont(m_font);
        painter.fillRect(update, Qt::white);
        Draw(painter, update, buffer);
    }
    QPainter screen(viewport());
    screen.drawImage(update.topLeft(), buffer.Image());
}

void CMapScrollArea::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget, so the wheel does not scroll here.
    event->ignore();
}

void CMapScrollArea::scrollContentsBy(int, int) {
    // The picture is redrawn in full instead of having its pixels shifted.
    InvalidateAll();
}

void CMapScrollArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    OnSize(viewport()->width(), viewport()->height());
}

void CMapScrollArea::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Hiding the bar before the first show widens the client area without a resize of its own.
    OnSize(viewport()->width(), viewport()->height());
}
