/*
 * Turns micrometre coordinates into device pixels at a fixed zoom and passes the drawing to a
 * device the context does not own. SetPen and SetFont skip a request equal to the last one, and
 * the destructor gives the last pen and font back. A rule is begun, extended and flushed;
 * extending only moves its end, so SetPen can be called between segments and draws a part only
 * when the pen really changes.
 */
#include "controls/print/PrintDrawContext.h"

namespace VQPrint {

CPrintDrawContext::CPrintDrawContext(PrintDevice* device, double zoom)
    : m_device(device), m_zoom(zoom) {}

// A rule that is still pending is dropped here, not drawn, so a wanted rule has to be flushed
// first.
CPrintDrawContext::~CPrintDrawContext() {
    if (m_hasPen)
        m_device->RestorePen();
    if (m_hasFont)
        m_device->RestoreFont();
}

int CPrintDrawContext::ToX(int mic) const {
    // An inch is 25400 micrometres: 1000 at 600 dpi and zoom 1 is 23.6, which becomes 24.
    return Round(static_cast<double>(m_device->LogPixelsX()) * mic / 25400 * m_zoom);
}

int CPrintDrawContext::ToY(int mic) const {
    return Round(static_cast<double>(m_device->LogPixelsY()) * mic / 25400 * m_zoom);
}

RECT CPrintDrawContext::ToDevice(const RECT& r) const {
    return RECT{ToX(r.left), ToY(r.top), ToX(r.right), ToY(r.bottom)};
}

void CPrintDrawContext::MicToDevice(int& value, BYTE horizontal) const {
    value = horizontal ? ToX(value) : ToY(value);
}

// The inverse of ToX and ToY up to rounding: 48 pixels at 96 dpi and zoom 0.5 give 25400.
void CPrintDrawContext::DeviceToMic(RECT& r) const {
    const double x = m_device->LogPixelsX();
    const double y = m_device->LogPixelsY();
    r.left = Round(r.left / x * 25400 / m_zoom);
    r.right = Round(r.right / x * 25400 / m_zoom);
    r.top = Round(r.top / y * 25400 / m_zoom);
    r.bottom = Round(r.bottom / y * 25400 / m_zoom);
}

void CPrintDrawContext::DeviceMoveTo(int x, int y) {
    m_curX = x;
    m_curY = y;
    m_device->MoveTo(x, y);
}

void CPrintDrawContext::DeviceLineTo(int x, int y) {
    m_curX = x;
    m_curY = y;
    m_device->LineTo(x, y);
}

void CPrintDrawContext::MoveTo(int x, int y) {
    DeviceMoveTo(ToX(x), ToY(y));
}

void CPrintDrawContext::LineTo(int x, int y) {
    DeviceLineTo(ToX(x), ToY(y));
}

void CPrintDrawContext::SetPen(int widthMic, BYTE flag, COLORREF colour) {
    if (m_hasPen && m_penFlag == flag && m_penWidth == widthMic && m_penColour == colour)
        return;
    const int px = flag ? ToY(widthMic) : ToX(widthMic);
    // The part of a pending rule drawn so far keeps the pen it was begun with.
    if (m_pendingRule != 0 && (m_endX != m_curX || m_endY != m_curY))
        DeviceLineTo(m_endX, m_endY);
    // The drawn part of a pending rule must come before this, while the old pen is still selected.
    if (m_hasPen)
        m_device->RestorePen();
    m_hasPen = true;
    m_penWidth = widthMic;
    m_penFlag = flag;
    m_penColour = colour;
    m_device->SelectNewPen(px, colour, widthMic > 0);
}

void CPrintDrawContext::SetFont(const CPrintFont& font) {
    if (m_hasFont && m_font == font)
        return;
    if (m_hasFont)
        m_device->RestoreFont();
    m_hasFont = true;
    m_font = font;
    CPrintFont pixels = font;
    // 720 decipoints make an inch: 90 at 96 dpi and zoom 1 become 12 pixels. m_font keeps the
    // decipoints, so later requests are compared unconverted.
    pixels.lfHeight =
        Round(static_cast<double>(m_device->LogPixelsY()) * font.lfHeight / 720 * m_zoom);
    m_device->SelectNewFont(pixels);
}

void CPrintDrawContext::DrawText(const QString& text, const RECT& rect, unsigned format) {
    if (!m_hasFont)
        SetFont(DefaultPrintFont());
    m_device->DrawText(text, ToDevice(rect), format);
}

void CPrintDrawContext::FillSolidRect(const RECT& rect, COLORREF colour) {
    m_device->FillSolidRect(ToDevice(rect), colour);
}

void CPrintDrawContext::BeginHorzLine(int x, int y) {
    m_endX = ToX(x);
    m_endY = ToY(y);
    m_pendingRule = 1;
    // Position and rule end start out equal, so a SetPen before the first extension draws nothing.
    DeviceMoveTo(m_endX, m_endY);
}

void CPrintDrawContext::ExtendHorzLine(int x) {
    m_endX = ToX(x);
}

void CPrintDrawContext::BeginVertLine(int x, int y) {
    BeginHorzLine(x, y);
    m_pendingRule = 2;
}

void CPrintDrawContext::ExtendVertLine(int y) {
    m_endY = ToY(y);
}

void CPrintDrawContext::FlushLine() {
    DeviceLineTo(m_endX, m_endY);
    m_pendingRule = 0;
}

void CPrintDrawContext::CancelLine() {
    m_pendingRule = 0;
}

} // namespace VQPrint
