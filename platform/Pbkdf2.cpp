/*
 * Derives password hashes, makes salts and compares hashes; the functions share no state.
 */
#include "platform/Pbkdf2.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace platform {

// One output block is all a 32-byte key needs.
QByteArray Pbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    // The block number 1, big-endian. The length is given because the literal begins with a zero
    // byte.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    // The first round is done above, so a count of 1 or less skips the loop.
    for (int i = 1; i < iterations; ++i) {
        // Resetting drops the data but keeps the key.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = char(t[k] ^ u[k]);
    }
    return t;
}

QByteArray RandomSalt(int bytes) {
    QByteArray salt(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace platform
