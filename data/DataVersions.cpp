#include "data/DataVersions.h"

#include <algorithm>

namespace datasets {

bool IsDataVersion(int version) {
    return std::find(kDataVersions.begin(), kDataVersions.end(), version) != kDataVersions.end();
}

QString DataVerText(int version) {
    return QString::number(version).leftJustified(6, ' ');
}

} // namespace datasets
