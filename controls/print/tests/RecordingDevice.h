/*
 * Takes the place of a real device and stores the drawing calls for a test to read. Moves and pen
 * or font selections change the current state, and LineTo and DrawText copy that state into their
 * records, so the order of calls decides what a record holds. Tests read the public vectors and
 * counters afterwards, directly or through the search methods.
 */
#pragma once
// A print device that records what is drawn. At 25400 dots per inch and zoom 1 a device pixel
// is one micrometre, so the recording reads in the engine's own lengths.
#include "controls/print/PrintDevice.h"

#include <vector>

namespace printtest {
using namespace VQPrint;

struct Line {
    int x1, y1, x2, y2;
    int width;
    bool operator==(const Line&) const = default;
};

struct Text {
    QString text;
    RECT rect;
    unsigned format;
    CPrintFont font;
};

struct Fill {
    RECT rect;
    COLORREF colour;
};

class RecordingDevice : public PrintDevice {
public:
    explicit RecordingDevice(int dpiX = 25400, int dpiY = 25400) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    int LogPixelsX() const override { return m_dpiX; }
    int LogPixelsY() const override { return m_dpiY; }
    // Colour and the flag are dropped; the width goes into the lines drawn from here on.
    void SelectNewPen(int widthPx, COLORREF, bool) override {
        ++pensCreated;
        penWidth = widthPx;
    }
    void RestorePen() override { ++pensRestored; }
    void SelectNewFont(const CPrintFont& f) override {
        ++fontsCreated;
        font = f;
    }
    // The last font stays in place, so a test can still read it when the drawing context is gone.
    void RestoreFont() override { ++fontsRestored; }
    void MoveTo(int x, int y) override {
        posX = x;
        posY = y;
    }
    void LineTo(int x, int y) override {
        lines.push_back({posX, posY, x, y, penWidth});
        // The end point becomes the new position, so that LineTo calls can follow one another
        // without a MoveTo.
        posX = x;
        posY = y;
    }
    void DrawText(const QString& t, const RECT& r, unsigned format) override {
        texts.push_back({t, r, format, font});
    }
    void FillSolidRect(const RECT& r, COLORREF c) override { fills.push_back({r, c}); }
    void FramePage(const RECT& r) override { frames.push_back(r); }
    void SetOrigin(int x, int y) override {
        originX = x;
        originY = y;
    }

    // Lines that are horizontal (or vertical) and lie at the given y (or x).
    std::vector<Line> HorizontalAt(int y) const {
        // A line of zero length is left out, as it would otherwise count in both directions.
        std::vector<Line> out;
        for (const Line& l : lines)
            if (l.y1 == y && l.y2 == y && l.x1 != l.x2)
                out.push_back(l);
        return out;
    }
    std::vector<Line> VerticalAt(int x) const {
        std::vector<Line> out;
        for (const Line& l : lines)
            if (l.x1 == x && l.x2 == x && l.y1 != l.y2)
                out.push_back(l);
        return out;
    }
    // Gives the first match in drawing order, or null. The pointer leads into texts, so it must
    // not outlive the device or a further DrawText.
    const Text* FindText(const QString& t) const {
        for (const Text& x : texts)
            if (x.text == t)
                return &x;
        return nullptr;
    }

    int pensCreated = 0, pensRestored = 0, fontsCreated = 0, fontsRestored = 0;
    // Stays -1 in lines drawn before a pen was selected.
    int penWidth = -1;
    CPrintFont font;
    int posX = 0, posY = 0, originX = 0, originY = 0;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Fill> fills;
    std::vector<RECT> frames;

private:
    int m_dpiX;
    int m_dpiY;
};

} // namespace printtest
