#include "upgrade/DataVersionText.h"

#include <cerrno>
#include <cstdlib>

namespace migrava {

long LeadingInteger(const QString& text) {
    QByteArray bytes = text.toUtf8();
    errno = 0;
    long value = std::strtol(bytes.constData(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

bool IsDataVersionText(const QString& value, int expected) {
    return value.size() == 6 && LeadingInteger(value) == expected;
}

} // namespace migrava
