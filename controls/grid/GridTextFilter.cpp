/*
 * Decides which characters and whole texts a number editor takes, working from the text and
 * selection alone. A control type is first mapped to a filter, which then drives two checks: one
 * for a typed character against its surroundings, one for a complete text. The check for whole
 * texts also passes unfinished input such as "-" or an empty text. The beep goes through one
 * process-wide replaceable function.
 */
#include "controls/grid/GridTextFilter.h"

#include <QApplication>

namespace grid {

namespace {

bool IsSign(QChar c) {
    return c == u'+' || c == u'-';
}

bool HasSign(const QString& s) {
    return s.contains(u'+') || s.contains(u'-');
}

std::function<void()>& Beeper() {
    static std::function<void()> beeper;
    return beeper;
}

} // namespace

int FilterOfCtrlType(int ctrlType) {
    switch (ctrlType) {
    case 1:
        return FilterText;
    case 2:
    case 8:
        return FilterDigits;
    case 7:
        return FilterSignedInt;
    case 9:
        return FilterSignedDec;
    case 10:
        return FilterUnsignedDec;
    default:
        return -1;
    }
}

bool FilterAcceptsChar(int filter, const QString& text, int selStart, int selEnd, QChar ch) {
    if (filter == FilterText || ch == u'\b')
        return true;
    const bool signs = filter == FilterSignedInt || filter == FilterSignedDec;
    const bool point = filter == FilterSignedDec || filter == FilterUnsignedDec;
    const QString rest = text.left(selStart) + text.mid(selEnd); // the text without the selection
    // With "-5" and the caret at 0, a digit would give "1-5" and is refused; with the sign
    // selected it replaces the sign and is accepted.
    if (ch.isDigit() && ch.unicode() < 128) {
        // Nothing may stand in front of a sign.
        return !(signs && selStart == 0 && selEnd == 0 && !text.isEmpty() && IsSign(text[0]));
    }
    if (signs && IsSign(ch))
        return selStart == 0 && !HasSign(rest);
    // The second test looks behind the caret: in "-5" at position 0 a point would give ".-5".
    if (point && ch == u'.')
        return !rest.contains(u'.') && !HasSign(rest.mid(selStart));
    return false;
}

bool FilterAcceptsText(int filter, const QString& text) {
    if (filter == FilterText)
        return true;
    int i = 0;
    if ((filter == FilterSignedInt || filter == FilterSignedDec) && !text.isEmpty() &&
        IsSign(text[0]))
        i = 1;
    const bool point = filter == FilterSignedDec || filter == FilterUnsignedDec;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (point && c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        return false;
    }
    return true;
}

QString EditorShownText(int ctrlType, const QString& text) {
    if (ctrlType != 2)
        return text;
    int n = 0;
    while (n < text.size() && text[n].isDigit() && text[n].unicode() < 128)
        ++n;
    return text.left(n);
}

void Beep() {
    if (Beeper())
        Beeper()();
    else
        QApplication::beep();
}

// After the swap the parameter holds the former function, so a caller can put it back; an empty
// function brings back the application beep.
std::function<void()> SetBeeper(std::function<void()> beeper) {
    std::swap(Beeper(), beeper);
    return beeper;
}

} // namespace grid
