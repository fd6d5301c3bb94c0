#pragma once
// How a cell's text is split into lines and fitted into its width, with ".." where it was cut.
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace grid {

// Lines of a text: cut at CR LF, at a lone CR and at a lone LF. An empty text has no line; a
// text ending in a line break ends with an empty line.
QStringList CutRichText(const QString& text);

struct LaidLine {
    QString text; // what is output, cut marks included
    int x = 0;    // where it is output
    bool cutStart = false;
    bool cutEnd = false;
};

// Fits one line into the cell span [x, x + w) less `side` pixels on each side, aligned 0 centre,
// 1 left, 2 right. Characters are cut whole; the marks replace at least two bytes' worth of
// the text's Chinese code page (a Chinese character counts two) by "..".
LaidLine LayoutLine(const QString& line, const QFontMetrics& fm, int x, int w, int side, int align);

} // namespace grid
