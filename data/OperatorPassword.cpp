#include "data/OperatorPassword.h"

#include "platform/Pbkdf2.h"

#include <QByteArray>
#include <QStringList>

namespace datasets {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = platform::kPbkdf2Sha256Bytes;
const char* const kScheme = "pbkdf2-sha256";

bool IsHex(const QString& text, int digits) {
    if (text.size() != digits)
        return false;
    for (QChar c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

QString OperatorPasswordHashWith(const QString& password, const QString& salt, int iterations) {
    const QByteArray key =
        platform::Pbkdf2Sha256(password, QByteArray::fromHex(salt.toLatin1()), iterations);
    return QStringLiteral("%1$%2$%3")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(key.toHex()));
}

OperatorPasswordHash HashOperatorPassword(const QString& password) {
    const QByteArray salt = platform::RandomSalt(kSaltBytes);
    OperatorPasswordHash result;
    result.salt = QString::fromLatin1(salt.toHex());
    result.hash = OperatorPasswordHashWith(password, result.salt);
    return result;
}

bool VerifyOperatorPassword(const QString& password, const QString& salt, const QString& hash) {
    const QStringList parts = hash.split('$');
    if (parts.size() != 3 || parts[0] != QLatin1String(kScheme) || !IsHex(salt, 2 * kSaltBytes) ||
        !IsHex(parts[2], 2 * kHashBytes))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QString expected = OperatorPasswordHashWith(password, salt, iterations);
    return platform::SameBytes(expected.section('$', 2).toLatin1(), parts[2].toLower().toLatin1());
}

} // namespace datasets
