#pragma once
// The password of an operator (a row of Operator) as the data set keeps it: a random salt in
// sPwdSalt and a PBKDF2 hash in sPwdHash, never the password itself. The format is described
// in data/README.md.
#include <QString>

namespace datasets {

struct OperatorPasswordHash {
    QString salt; // sPwdSalt: 32 hex digits (16 random bytes)
    QString hash; // sPwdHash: "pbkdf2-sha256$<iterations>$<64 hex digits>"
};

inline constexpr int kOperatorPasswordIterations = 10000;

// A fresh salt and the hash of the password under it.
OperatorPasswordHash HashOperatorPassword(const QString& password);
// The hash of the password under a given salt (hex) with the given iterations.
QString OperatorPasswordHashWith(const QString& password, const QString& salt,
                                 int iterations = kOperatorPasswordIterations);
// True when the password is the one the salt and hash were made from. A salt or hash that is
// not in the format above never matches.
bool VerifyOperatorPassword(const QString& password, const QString& salt, const QString& hash);

} // namespace datasets
