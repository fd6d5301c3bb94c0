/*
 * Turns typed or imported text into the numbers and comparison keys the import works with.
 */
#include "residents/import/ImportText.h"

#include <climits>

namespace personimport {

int DigitValue(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return -1;
    long long value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Capping at each digit keeps value * 10 within long long, however long the text is.
        value = std::min<long long>(value * 10 + (c.unicode() - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

QString NameKey(const QString& text) {
    QString key = text.trimmed();
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

} // namespace personimport
