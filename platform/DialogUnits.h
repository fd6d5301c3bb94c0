#pragma once
// Dialog templates give positions in dialog units; these turn them into pixels of the dialog's
// font, as Windows does: x·(average character width)/4, y·(character height)/8.
#include <QFont>
#include <QRect>

namespace platform {

struct DialogBaseUnits {
    int cx = 0; // average character width in pixels
    int cy = 0; // character height in pixels
};

DialogBaseUnits BaseUnitsOf(const QFont& font);
int DluToPixelsX(int dlu, const DialogBaseUnits& units);
int DluToPixelsY(int dlu, const DialogBaseUnits& units);
// A template rectangle (x, y, width, height in dialog units) in pixels.
QRect DluRect(int x, int y, int width, int height, const DialogBaseUnits& units);

} // namespace platform
