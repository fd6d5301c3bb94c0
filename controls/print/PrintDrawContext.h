#pragma once
// The short-lived drawing context a page item draws through: converts micrometres and
// decipoints into the device's pixels at the page's zoom, keeps the last pen and font so that
// repeated requests create nothing, and holds one pending rule line so that a run of segments
// with the same pen becomes one line.
#include "controls/print/PrintDevice.h"
#include "controls/print/PrintFont.h"

namespace VQPrint {

class CPrintDrawContext {
public:
    CPrintDrawContext(PrintDevice* device, double zoom);
    virtual ~CPrintDrawContext();
    CPrintDrawContext(const CPrintDrawContext&) = delete;
    CPrintDrawContext& operator=(const CPrintDrawContext&) = delete;

    void MicToDevice(int& value, BYTE horizontal) const;
    void DeviceToMic(RECT& rect) const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // flag nonzero: the pen of a horizontal rule, whose thickness runs vertically.
    void SetPen(int widthMic, BYTE flag, COLORREF colour);
    void SetFont(const CPrintFont& font);
    void DrawText(const QString& text, const RECT& rect, unsigned format);
    void FillSolidRect(const RECT& rect, COLORREF colour);

    void BeginHorzLine(int x, int y);
    void ExtendHorzLine(int x);
    void BeginVertLine(int x, int y);
    void ExtendVertLine(int y);
    void FlushLine();
    void CancelLine();

private:
    int ToX(int mic) const;
    int ToY(int mic) const;
    RECT ToDevice(const RECT& rect) const;
    void DeviceMoveTo(int x, int y);
    void DeviceLineTo(int x, int y);

    PrintDevice* m_device;
    double m_zoom;
    short m_pendingRule = 0;
    int m_endX = 0;
    int m_endY = 0;
    int m_curX = 0; // the device's current position, as this context last moved it
    int m_curY = 0;
    bool m_hasPen = false;
    int m_penWidth = 0;
    BYTE m_penFlag = 0;
    COLORREF m_penColour = 0;
    bool m_hasFont = false;
    CPrintFont m_font;
};

} // namespace VQPrint
