#pragma once
// The character filters of the number editors, as pure functions of the text and selection,
// and what a column's editor shows of a cell text.
#include <QChar>
#include <QString>
#include <functional>

namespace grid {

enum GridFilter {
    FilterText = 0,
    FilterSignedInt = 1,
    FilterDigits = 2,
    FilterSignedDec = 3,
    FilterUnsignedDec = 4
};

// The filter of a control type's filtered edit; -1 for types with another editor or none.
int FilterOfCtrlType(int ctrlType);

// Whether typing `ch` over the selection [selStart, selEnd) of `text` is accepted.
bool FilterAcceptsChar(int filter, const QString& text, int selStart, int selEnd, QChar ch);

// Whether a whole text (after a paste, an input method or any other change) fits the filter.
bool FilterAcceptsText(int filter, const QString& text);

// What an editor of the control type shows for a cell text: the digits column shows only the
// leading run of digits.
QString EditorShownText(int ctrlType, const QString& text);

// The simple beep of a refused input; tests replace it. Returns the previous one.
void Beep();
std::function<void()> SetBeeper(std::function<void()> beeper);

} // namespace grid
