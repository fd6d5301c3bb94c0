/*
 * Breaks a text into lines and fits one line into a given width. LayoutLine drops whole characters
 * from an end that overflows, then has MarkStart or MarkEnd put dots over what remains there.
 * Surrogate pairs are kept together when characters are dropped.
 */
#include "controls/grid/GridText.h"

#include <QFontMetrics>
#include <algorithm>

namespace grid {

// CR, LF and the pair CR LF each end one line, so A CR LF B LF gives A, B and an empty last line.
QStringList CutRichText(const QString& text) {
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

namespace {

// Length in QChars of the character starting at i (a surrogate pair is one character).
qsizetype CharLen(const QString& s, qsizetype i) {
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Bytes the character takes in the Chinese code page the marks were designed for.
int CharBytes(const QString& s, qsizetype i) {
    return s.at(i).unicode() < 0x80 ? 1 : 2;
}

int TextBytes(const QString& s) {
    int bytes = 0;
    for (qsizetype i = 0; i < s.size(); i += CharLen(s, i))
        bytes += CharBytes(s, i);
    return bytes;
}

// Index of the last character's start.
qsizetype LastCharStart(const QString& s) {
    qsizetype i = s.size() - 1;
    if (i > 0 && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate())
        --i;
    return i;
}

void MarkEnd(QString& s) {
    // Dots replace up to two bytes: abcd becomes ab.. and a lone a becomes a single dot. If a
    // one-byte character goes first and a two-byte one after it, three bytes are dropped but only
    // two dots come back.
    const int need = std::min(2, TextBytes(s));
    int dropped = 0;
    while (dropped < need && !s.isEmpty()) {
        const qsizetype i = LastCharStart(s);
        dropped += CharBytes(s, i);
        s.truncate(i);
    }
    s.append(QString(need, u'.'));
}

void MarkStart(QString& s) {
    const int need = std::min(2, TextBytes(s));
    int dropped = 0;
    while (dropped < need && !s.isEmpty()) {
        dropped += CharBytes(s, 0);
        s.remove(0, CharLen(s, 0));
    }
    s.prepend(QString(need, u'.'));
}

} // namespace

LaidLine LayoutLine(const QString& line, const QFontMetrics& fm, int x, int w, int side,
                    int align) {
    const int m = x + side;
    const int o = w - 2 * side;
    const int cx = fm.horizontalAdvance(line);
    // Take x 0, w 100, side 5 and twelve characters of 10 pixels: m is 5, o 90, cx 120. Right
    // alignment starts at -25 and drops three characters to reach 5; centring starts at -10, drops
    // two and stands at 10.
    int r = align == 1 ? m : align == 2 ? m + o - cx : m + (o - cx) / 2;
    LaidLine out;
    // The common case, measured once: the line fits and is output as it is.
    if (cx <= o) {
        out.text = line;
        out.x = r;
        return out;
    }

    qsizetype start = 0;
    if (align != 1) {
        while (r < m && start < line.size()) {
            const qsizetype n = CharLen(line, start);
            r += fm.horizontalAdvance(line.mid(start, n));
            start += n;
            out.cutStart = true;
        }
    }
    qsizetype end = line.size();
    // Right alignment has already lost its surplus at the start. In the centred example 100 pixels
    // remain, nine characters fit and the twelfth is cut.
    if (align != 2 && fm.horizontalAdvance(line.mid(start)) > o) {
        int sum = 0;
        qsizetype i = start;
        while (i < line.size()) {
            const qsizetype n = CharLen(line, i);
            const int cw = fm.horizontalAdvance(line.mid(i, n));
            if (sum + cw > o)
                break;
            sum += cw;
            i += n;
        }
        end = i;
        out.cutEnd = end < line.size();
    }
    out.text = line.mid(start, end - start);
    if (out.cutEnd)
        MarkEnd(out.text);
    if (out.cutStart)
        MarkStart(out.text);
    // The marks change the width, so a centred line is measured again.
    out.x = align == 1 || align == 2 ? r : m + (o - fm.horizontalAdvance(out.text)) / 2;
    return out;
}

} // namespace grid
