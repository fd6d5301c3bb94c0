#pragma once
// The number of pages of a PDF file, counted from its page objects.
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace printtest {

inline int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace printtest
