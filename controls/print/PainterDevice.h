/*
 * Adapts a QPainter to the device interface without owning it, so the painter has to stay alive
 * while the device is in use. The resolution is given by the caller and simply reported back.
 * State taken from the painter at construction is kept for later restoring.
 */
#pragma once
// The print device over a QPainter: the preview on screen, a printer or a PDF file.
#include "controls/print/PrintDevice.h"

#include <QFont>
#include <QPen>
#include <QPoint>
#include <QTransform>

class QPainter;

namespace VQPrint {

class PainterDevice : public PrintDevice {
public:
    PainterDevice(QPainter* painter, int dpiX, int dpiY);
    ~PainterDevice() override;

    int LogPixelsX() const override { return m_dpiX; }
    int LogPixelsY() const override { return m_dpiY; }
    void SelectNewPen(int widthPx, COLORREF colour, bool visible) override;
    void RestorePen() override;
    void SelectNewFont(const CPrintFont& font) override;
    void RestoreFont() override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawText(const QString& text, const RECT& rect, unsigned format) override;
    void FillSolidRect(const RECT& rect, COLORREF colour) override;
    void FramePage(const RECT& rect) override;
    void SetOrigin(int x, int y) override;

private:
    QPainter* m_painter;
    int m_dpiX;
    int m_dpiY;
    // End point of the last MoveTo or LineTo; (0, 0) until the first of them.
    QPoint m_pos;
    QTransform m_base;
    QPen m_earlierPen;
    QFont m_earlierFont;
};

} // namespace VQPrint
