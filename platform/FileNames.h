#pragma once
// File names as the system gives them. A Linux file name is a string of bytes that need not be
// UTF-8; Qt's own decoding turns such a byte into U+FFFD and can no longer find the file. Here a
// byte that is not part of valid UTF-8 is kept as the lone surrogate U+DC80 + byte, so that the
// name goes back to the system exactly as it came.
#include <QByteArray>
#include <QString>

namespace platform {

QString FileNameFromSystem(const QByteArray& bytes);
QByteArray FileNameToSystem(const QString& name);

// The absolute form of a name (relative to the working folder), without touching the disk.
QString AbsoluteFileName(const QString& name);

// True when the name is an existing regular file (a link is followed).
bool IsExistingFile(const QString& name);

} // namespace platform
