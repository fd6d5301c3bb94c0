#pragma once
// The data version of a data set, as its System row 'DataVer' holds it. Every reader (the
// login, the command-line tools, the upgrade) goes through here, so that a file they disagree
// on cannot exist.
#include "platform/db/Variant.h"

namespace db {

// The data version of this program's data sets, and the DataName every one of them carries.
inline constexpr int kCurrentDataVersion = 510;
inline constexpr const char* kDataName = "Hostiva";

// A text of exactly six characters whose leading decimal integer is the version, read as the
// C library's strtol reads it ("000510", "510   ", "-00100" is -100, six letters are 0); a
// value stored as a number is read as its digits (510 is 510). False for any other text and
// for NULL; version is then left as it was.
bool DataVersionOf(const Variant& value, int& version);

} // namespace db
