/*
 * Unpacks an .xlsx file in memory and turns its XML into cells for the tests. ReadZip finds the
 * end record, walks the central directory from there and inflates each entry. ReadFirstSheet takes
 * the sheet and the shared strings from that map and joins them, since text cells hold only an
 * index. A file that cannot be opened leads to an empty map, and that to a sheet with ok still
 * false.
 */
#include "outside/export/tests/XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>
#include <zlib.h>

namespace xlsxtest {

namespace {

quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Unpacks in a single call, so size must be the full uncompressed length; a stream that does not
// end within it gives an empty array.
QByteArray Inflate(const QByteArray& data, quint32 size) {
    QByteArray out(static_cast<qsizetype>(size), '\0');
    z_stream z{};
    // Negative window bits select raw deflate: zip entries carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    // Runs before the result is judged, so zlib's state is freed on failure too.
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : QByteArray();
}

// One string for each si element, so the list position is the index that cells refer to. Formatted
// text is split over several t elements, and the pieces are joined: "ab" and "cd" give "abcd".
QStringList SharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inItem) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

} // namespace

QMap<QString, QByteArray> ReadZip(const QString& path) {
    QMap<QString, QByteArray> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray zip = file.readAll();
    // The end record takes at least 22 bytes and a comment may follow it, so the search goes
    // backwards from the last possible place. A shorter file starts below 0 and skips the loop.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && U32(zip, end) != 0x06054b50)
        --end;
    if (end < 0)
        return entries;
    const int count = U16(zip, end + 10);
    qsizetype at = U32(zip, end + 16);
    for (int i = 0; i < count && at + 46 <= zip.size() && U32(zip, at) == 0x02014b50; ++i) {
        const int method = U16(zip, at + 10);
        const quint32 packed = U32(zip, at + 20);
        const quint32 size = U32(zip, at + 24);
        const int nameLength = U16(zip, at + 28);
        const int extra = U16(zip, at + 30);
        const int comment = U16(zip, at + 32);
        const qsizetype local = U32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The local header has its own name and extra lengths, and the extra field can differ from
        // the directory's, so the data offset is computed from the local ones.
        const qsizetype data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        const QByteArray raw = zip.mid(data, packed);
        entries.insert(name, method == 0 ? raw : Inflate(raw, size));
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

Sheet ReadFirstSheet(const QString& path) {
    Sheet sheet;
    const QMap<QString, QByteArray> zip = ReadZip(path);
    if (!zip.contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        return sheet;
    const QStringList strings = SharedStrings(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader r(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Kept across loop passes: v is nested in c and needs the reference and type read there. A
    // cell without v gets no entry.
    QString ref, type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            type = r.attributes().value(QLatin1String("t")).toString();
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            Cell cell;
            if (type == QLatin1String("s")) {
                cell.value = strings.value(v.toInt());
            } else {
                cell.value = v;
                // A cell without a type is a number by default.
                cell.number = type.isEmpty() || type == QLatin1String("n");
            }
            sheet.cells.insert(ref, cell);
        } else if (r.name() == QLatin1String("mergeCell")) {
            sheet.merged << r.attributes().value(QLatin1String("ref")).toString();
        }
    }
    // Malformed XML ends the loop with an error; cells read before it stay in the result.
    sheet.ok = !r.hasError();
    return sheet;
}

} // namespace xlsxtest
