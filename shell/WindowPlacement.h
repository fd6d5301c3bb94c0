#pragma once
// The main window's placement in section "Window" of Hostiva.ini: FullScreen and the four
// edges of the normal (restored) rectangle, right and bottom outside the rectangle.
#include <QString>

struct WindowEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const WindowEdges&) const = default;
};

struct WindowPlacement {
    bool fullScreen = false;
    WindowEdges normal;
};

// The window of width w and height h centred on a screen of sx by sy pixels.
WindowEdges CentredEdges(int w, int h, int sx, int sy);
// Shifts a rectangle that lies partly off the screen back inside without changing its size;
// one larger than the screen is cut to the screen.
WindowEdges FitOnScreen(WindowEdges edges, int sx, int sy);
// Reads the keys, each missing one taking its centred default; the normal rectangle of a
// window that is not full screen is fitted on the screen.
WindowPlacement ReadWindowPlacement(const QString& iniPath, int w, int h, int sx, int sy);
void WriteWindowPlacement(const QString& iniPath, const WindowPlacement& placement);
