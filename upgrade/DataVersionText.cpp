#include "upgrade/DataVersionText.h"

#include "platform/db/DataVersion.h"

#include <cerrno>
#include <cstdlib>

namespace migrava {

long LeadingInteger(const QString& text) {
    QByteArray bytes = text.toUtf8();
    errno = 0;
    long value = std::strtol(bytes.constData(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

bool IsDataVersion(const db::Variant& value, int expected) {
    int version = 0;
    return db::DataVersionOf(value, version) && version == expected;
}

bool IsDataVersionText(const QString& value, int expected) {
    return IsDataVersion(db::Variant(value), expected);
}

} // namespace migrava
