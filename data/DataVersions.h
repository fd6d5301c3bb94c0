#pragma once
// The data versions of a data set, as the System row DataVer holds them.
#include "platform/db/DataVersion.h"

#include <QString>
#include <array>

namespace datasets {

inline constexpr std::array<int, 6> kDataVersions = {100, 200, 300, 400, 500, 510};
inline constexpr int kCurrentDataVersion = db::kCurrentDataVersion;
// The versions the upgrade carries a file into, each with its template <version>.tem.
inline constexpr std::array<int, 5> kTemplateVersions = {200, 300, 400, 500, 510};

bool IsDataVersion(int version);
// The DataVer text: the version padded with blanks to exactly six characters ("510   ").
QString DataVerText(int version);
// The DataName every data set of this system carries.
inline const char* const kDataName = db::kDataName;

} // namespace datasets
