#pragma once
// The errors a value gives in SQL on both backends, with one text each: a file's SQL
// functions raise them by their text, the server's by its SQLSTATE.
#include "platform/db/ComError.h"

#include <QString>
#include <optional>

namespace db::jet {

QString FieldTooSmallText();    // DB_E_ERRORSOCCURRED: a text longer than its column
QString NumericOverflowText();  // DISP_E_OVERFLOW: a number its decimal column cannot hold
QString CriteriaMismatchText(); // DISP_E_TYPEMISMATCH: a text compared with a date is no date
QString DivisionByZeroText();   // DISP_E_DIVBYZERO

// The error of one of these texts; nothing for any other text.
std::optional<ComError> ValueErrorOfText(const QString& text, const QString& source);

} // namespace db::jet
