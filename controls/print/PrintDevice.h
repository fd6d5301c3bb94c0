#pragma once
// What the engine draws on: the preview's painter, the printer, or a recording in tests. All
// values are device pixels; the device keeps one selected pen and font as a device context does.
#include "controls/print/PrintFont.h"
#include "controls/print/PrintTypes.h"
#include "platform/Colour.h"

#include <QString>

namespace VQPrint {

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;

    // Creates a solid pen with flat ends and selects it; a pen for a rule of no width at all
    // is not visible.
    virtual void SelectNewPen(int widthPx, COLORREF colour, bool visible) = 0;
    // Selects the pen that was in before the first SelectNewPen and deletes the created one.
    virtual void RestorePen() = 0;
    // The font's height is the cell height in pixels.
    virtual void SelectNewFont(const CPrintFont& font) = 0;
    virtual void RestoreFont() = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Draws within the rectangle and clips to it (DT_ flags).
    virtual void DrawText(const QString& text, const RECT& rect, unsigned format) = 0;
    virtual void FillSolidRect(const RECT& rect, COLORREF colour) = 0;

    // The preview's frame around a page: black outline, white inside.
    virtual void FramePage(const RECT& rect) = 0;
    // Moves the device origin: later coordinates are relative to this point.
    virtual void SetOrigin(int x, int y) = 0;
};

} // namespace VQPrint
