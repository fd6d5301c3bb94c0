/*
 * Converts dialog template units to pixels in integer arithmetic, using the base units that
 * BaseUnitsOf measures from a font.
 */
#include "platform/DialogUnits.h"

#include <QFontMetrics>

namespace platform {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics fm(font);
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The letters' width over 52, rounded, as the Windows dialog manager computes it.
    const int width = fm.horizontalAdvance(letters);
    // Halves round up: a width of 338 gives 13, then 14 / 2 = 7.
    return DialogBaseUnits{(width / 26 + 1) / 2, fm.height()};
}

int DluToPixelsX(int dlu, const DialogBaseUnits& units) {
    return dlu * units.cx / 4;
}

int DluToPixelsY(int dlu, const DialogBaseUnits& units) {
    return dlu * units.cy / 8;
}

QRect DluRect(int x, int y, int width, int height, const DialogBaseUnits& units) {
    // Both edges are converted and then subtracted, so neighbouring rectangles meet without gaps.
    // With cx 7, x 1 and width 1 give left 1, right 3, width 2.
    const int left = DluToPixelsX(x, units);
    const int top = DluToPixelsY(y, units);
    return QRect(left, top, DluToPixelsX(x + width, units) - left,
                 DluToPixelsY(y + height, units) - top);
}

} // namespace platform
