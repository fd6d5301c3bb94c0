#pragma once
// Small text rules the person import shares.
#include <QString>

namespace personimport {

// A typed number of the dialogs (first data row, column positions): its digits as a value
// that never overflows (any run of digits past the int range gives INT_MAX); -1 for an empty
// or non-digit text.
int DigitValue(const QString& text);

// The key under which names and codes compare as the data set's text columns do: trimmed,
// with A-Z folded to a-z and every other character as it stands.
QString NameKey(const QString& text);

} // namespace personimport
