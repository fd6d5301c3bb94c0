/*
 * Carries out the engine's drawing calls on a QPainter while keeping a current pen, font and
 * position, much as a GDI device context does. Lines use the pen chosen last and start from the
 * stored position; text, fills and page frames bring their own colours. The pen, font and
 * transform found at construction are what the restore calls and SetOrigin go back to.
 */
#include "controls/print/PainterDevice.h"

#include <QPainter>

namespace VQPrint {

namespace {

QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

PainterDevice::PainterDevice(QPainter* painter, int dpiX, int dpiY)
    : m_painter(painter), m_dpiX(dpiX), m_dpiY(dpiY), m_base(painter->transform()),
      m_earlierPen(painter->pen()), m_earlierFont(painter->font()) {}

PainterDevice::~PainterDevice() = default;

void PainterDevice::SelectNewPen(int widthPx, COLORREF colour, bool visible) {
    // Qt draws a pen of width 0 as a one-pixel line, so an invisible rule needs NoPen instead.
    if (!visible) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    m_painter->setPen(
        QPen(QBrush(ToQColor(colour)), widthPx, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

void PainterDevice::RestorePen() {
    m_painter->setPen(m_earlierPen);
}

void PainterDevice::SelectNewFont(const CPrintFont& font) {
    m_painter->setFont(platform::ToQFont(font));
}

void PainterDevice::RestoreFont() {
    m_painter->setFont(m_earlierFont);
}

void PainterDevice::MoveTo(int x, int y) {
    m_pos = QPoint(x, y);
}

void PainterDevice::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (m_painter->pen().style() != Qt::NoPen && to != m_pos)
        m_painter->drawLine(m_pos, to);
    m_pos = to;
}

void PainterDevice::DrawText(const QString& text, const RECT& rect, unsigned format) {
    if (text.isEmpty() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // QPainter colours text with its pen, so black is set for the call; otherwise text would
    // vanish under NoPen or take a rule's colour.
    const QPen pen = m_painter->pen();
    m_painter->setPen(Qt::black);
    m_painter->drawText(ToQRect(rect), flags, text);
    m_painter->setPen(pen);
}

void PainterDevice::FillSolidRect(const RECT& rect, COLORREF colour) {
    m_painter->fillRect(ToQRect(rect), ToQColor(colour));
}

void PainterDevice::FramePage(const RECT& rect) {
    const QPen pen = m_painter->pen();
    m_painter->setPen(Qt::black);
    m_painter->setBrush(Qt::white);
    // The outline of drawRect reaches one pixel past width and height: a rect from 0 to 100 passes
    // 99, which colours pixels 0 to 99.
    m_painter->drawRect(
        QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->setPen(pen);
}

void PainterDevice::SetOrigin(int x, int y) {
    // The offset is applied to the transform kept from construction, not to the current one:
    // origins 10 and then 20 end at 20, not 30.
    m_painter->setTransform(QTransform::fromTranslate(x, y) * m_base);
}

} // namespace VQPrint
