#pragma once
// Salted password hashes as the data sets keep them: the data layer's file guard and the
// operators' passwords both store PBKDF2-HMAC-SHA256, each in a format of its own.
#include <QByteArray>
#include <QString>

namespace platform {

inline constexpr int kPbkdf2Sha256Bytes = 32;

// The 32-byte PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes with the salt and count.
QByteArray Pbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations);
// Bytes from the system's random source, for a fresh salt.
QByteArray RandomSalt(int bytes);
// Compares without stopping at the first difference, so the time says nothing of a hash.
bool SameBytes(const QByteArray& a, const QByteArray& b);

} // namespace platform
