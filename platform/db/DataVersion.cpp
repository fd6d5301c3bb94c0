#include "platform/db/DataVersion.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace db {

bool DataVersionOf(const Variant& value, int& version) {
    if (value.vt() == VT_I2 || value.vt() == VT_I4) {
        version = value.ToInt32();
        return true;
    }
    if (value.IsNull() || value.IsEmpty())
        return false;
    const QString text = value.ToString();
    if (text.size() != 6)
        return false;
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    const long number = std::strtol(bytes.constData(), nullptr, 10);
    version = errno == ERANGE || number > INT_MAX || number < INT_MIN ? 0 : int(number);
    return true;
}

} // namespace db
