#pragma once
// A small reader of written workbooks: the zip entries of an .xlsx file and the cells of its
// first sheet, enough to check what an export wrote.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace xlsxtest {

struct Cell {
    QString value;
    bool number = false;
};

struct Sheet {
    QMap<QString, Cell> cells; // by reference, "A1"
    QStringList merged;        // "A1:C1"
    bool ok = false;
};

// The uncompressed entries of a zip file by name; empty when it is no zip file.
QMap<QString, QByteArray> ReadZip(const QString& path);
Sheet ReadFirstSheet(const QString& path);

} // namespace xlsxtest
