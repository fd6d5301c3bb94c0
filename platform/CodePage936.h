#pragma once
// Text in code page 936 (simplified Chinese, the ANSI code page of the stored records),
// converted with the iconv of the C library.
#include <QByteArray>
#include <QString>

namespace platform {

// A character code page 936 cannot hold becomes '?'.
QByteArray ToCodePage936(const QString& text);
// A byte sequence that is no code page 936 character becomes U+FFFD.
QString FromCodePage936(const QByteArray& bytes);

} // namespace platform
