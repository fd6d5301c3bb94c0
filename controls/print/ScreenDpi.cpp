/*
 * Supplies the screen resolution from the override if one is set, else from the primary screen,
 * else as 96 by 96.
 */
#include "controls/print/ScreenDpi.h"

#include <QGuiApplication>
#include <QScreen>

namespace VQPrint {

namespace {
// A default QSize is invalid, so no override applies at first.
QSize g_override;
}

QSize ScreenDpi() {
    if (g_override.width() > 0 && g_override.height() > 0)
        return g_override;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return QSize(qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()));
    return QSize(96, 96);
}

void SetScreenDpiOverride(QSize dpi) {
    g_override = dpi;
}

} // namespace VQPrint
