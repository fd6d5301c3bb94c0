/*
 * Works out the main window's rectangle and keeps it in an ini file between runs. Reading starts
 * from the centred rectangle, lets each stored key replace one edge, throws away a result without
 * area and then fits the rest on the screen. Writing stores the edges as they are, so corrections
 * happen on reading.
 */
#include "shell/WindowPlacement.h"

#include "platform/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Window");
} // namespace

WindowEdges CentredEdges(int w, int h, int sx, int sy) {
    WindowEdges e;
    // Negative when the window is wider than the screen: w 1000 on sx 800 gives left -100 and
    // right 900.
    e.left = (sx - w) / 2;
    e.top = (sy - h) / 2;
    e.right = e.left + w;
    e.bottom = e.top + h;
    return e;
}

WindowEdges FitOnScreen(WindowEdges e, int sx, int sy) {
    // Both edges move by the same amount: left -200 and right 500 become 0 and 700, still 700
    // wide.
    if (e.left < 0) {
        e.right -= e.left;
        e.left = 0;
    }
    if (e.top < 0) {
        e.bottom -= e.top;
        e.top = 0;
    }
    // Far edges come after the near ones, so a window too large ends with a negative near edge,
    // which the last step cuts to 0.
    if (e.right > sx) {
        e.left += sx - e.right;
        e.right = sx;
    }
    if (e.bottom > sy) {
        e.top += sy - e.bottom;
        e.bottom = sy;
    }
    // Larger than the screen: the shifts above left the far edge outside; keep it on screen.
    if (e.left < 0)
        e.left = 0;
    if (e.top < 0)
        e.top = 0;
    return e;
}

WindowPlacement ReadWindowPlacement(const QString& iniPath, int w, int h, int sx, int sy) {
    const platform::IniFile ini(iniPath);
    const WindowEdges centred = CentredEdges(w, h, sx, sy);
    WindowPlacement p;
    p.fullScreen = ini.GetInt(kSection, QStringLiteral("FullScreen"), 0) != 0;
    p.normal.left = ini.GetInt(kSection, QStringLiteral("left"), centred.left);
    p.normal.top = ini.GetInt(kSection, QStringLiteral("top"), centred.top);
    p.normal.right = ini.GetInt(kSection, QStringLiteral("right"), centred.right);
    p.normal.bottom = ini.GetInt(kSection, QStringLiteral("bottom"), centred.bottom);
    // Edges that make no window (hand-edited or damaged keys) give the centred window.
    if (p.normal.Width() <= 0 || p.normal.Height() <= 0)
        p.normal = centred;
    // A full-screen window keeps its stored normal rectangle unfitted.
    if (!p.fullScreen)
        p.normal = FitOnScreen(p.normal, sx, sy);
    return p;
}

void WriteWindowPlacement(const QString& iniPath, const WindowPlacement& p) {
    platform::IniFile ini(iniPath);
    ini.WriteString(kSection, QStringLiteral("FullScreen"),
                    p.fullScreen ? QStringLiteral("1") : QStringLiteral("0"));
    ini.WriteInt(kSection, QStringLiteral("left"), p.normal.left);
    ini.WriteInt(kSection, QStringLiteral("top"), p.normal.top);
    ini.WriteInt(kSection, QStringLiteral("right"), p.normal.right);
    ini.WriteInt(kSection, QStringLiteral("bottom"), p.normal.bottom);
}
