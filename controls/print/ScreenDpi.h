#pragma once
// The screen resolution the engine measures the preview and the default font with. Tests fix
// it so that their figures do not depend on the machine's screen.
#include <QSize>

namespace VQPrint {

QSize ScreenDpi();
// A size with both values above 0 replaces the screen's resolution; any other restores it.
void SetScreenDpiOverride(QSize dpi);

} // namespace VQPrint
