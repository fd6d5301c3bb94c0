#pragma once
#include "platform/db/Variant.h"

#include <QString>

namespace migrava {

// A data version is stored as six characters that begin with the version number ("100   ",
// "000510"); whatever follows the number is not looked at. A number stored as such is read as
// its digits. The one reading of every reader: db::DataVersionOf.
bool IsDataVersion(const db::Variant& value, int expected);
bool IsDataVersionText(const QString& value, int expected);

// The leading decimal integer of a text as the C library reads it: white space skipped, an
// optional sign, the digits up to the first other character; 0 when there are none.
long LeadingInteger(const QString& text);

} // namespace migrava
