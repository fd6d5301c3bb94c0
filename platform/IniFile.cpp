/*
 * Reads and edits an INI file as a list of text lines. Each call loads the file afresh, finds the
 * first section of the name and then the key in it, and a change writes the whole list back;
 * nothing is cached between calls. Lines that an edit does not touch keep their text, comments and
 * order. Section and key names are compared without regard to case.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace platform {
namespace {

QStringList ReadLines(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so lookups fall back to defaults and a first
    // write creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in place would stand before the '[' of a first-line header and hide
    // it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // The final newline leaves one empty piece after the split. Dropping it stops the file from
    // growing by a blank line at each write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old file intact. Lines end in LF here, even where they were read with CRLF.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QString> SectionOf(const QString& line) {
    QString t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    int close = t.indexOf(']');
    // A missing ']' takes the rest of the line as the name; text after a ']' is ignored. For
    // "[ab]" close is 3 and two characters are taken.
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> EntryOf(const QString& line) {
    QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return std::nullopt;
    int eq = t.indexOf('=');
    if (eq < 0)
        return Entry{t, QString()};
    // The first '=' splits the line, so "a=b=c" has the key a and the value b=c.
    return Entry{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [begin, end) of the first section of that name; begin is the header line.
struct SectionSpan {
    int begin = -1;
    int end = -1;
};

SectionSpan FindSection(const QStringList& lines, const QString& section) {
    SectionSpan span;
    for (int i = 0; i < lines.size(); ++i) {
        std::optional<QString> name = SectionOf(lines[i]);
        if (!name)
            continue;
        // Tested before the name, so the next header ends the span even when it repeats the same
        // name.
        if (span.begin >= 0) {
            span.end = i;
            return span;
        }
        if (SameName(*name, section))
            span.begin = i;
    }
    if (span.begin >= 0)
        span.end = static_cast<int>(lines.size());
    return span;
}

int FindKey(const QStringList& lines, const SectionSpan& span, const QString& key) {
    // Starts after the header. A span that was not found has end -1, so the loop does not run and
    // the result is -1.
    for (int i = span.begin + 1; i < span.end; ++i) {
        std::optional<Entry> e = EntryOf(lines[i]);
        if (e && SameName(e->key, key))
            return i;
    }
    return -1;
}

QString Unquoted(const QString& value) {
    // At least two characters are needed, or a single quote mark would match itself. Blanks inside
    // the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Cut to at most max UTF-16 units without splitting a surrogate pair.
QString CutTo(const QString& text, int max) {
    if (max <= 0)
        return QString();
    if (text.size() <= max)
        return text;
    // If the last kept unit is the first half of a pair, it goes too: cutting "A" plus an emoji to
    // 2 leaves "A".
    if (text[max - 1].isHighSurrogate())
        --max;
    return text.left(max);
}

QString WithoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The leading integer as RtlUnicodeStringToInteger reads it: blanks, sign, 0x for hex.
int LeadingInteger(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    quint32 value = 0;
    for (; i < n; ++i) {
        int digit = -1;
        QChar c = text[i];
        if (c >= '0' && c <= '9')
            digit = c.unicode() - '0';
        else if (base == 16 && c.toLower() >= 'a' && c.toLower() <= 'f')
            digit = c.toLower().unicode() - 'a' + 10;
        if (digit < 0)
            break;
        // Unsigned arithmetic wraps instead of overflowing: 4294967295 comes back as -1. Reading
        // stops at the first non-digit, so "0x1F cm" gives 31 and "abc" gives 0.
        value = value * static_cast<quint32>(base) + static_cast<quint32>(digit);
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize) const {
    // bufferSize counts a terminating null as the Windows call does, so 5 returns at most 4 units
    // and 1 or less returns nothing. A key that is present but empty gives an empty text, not the
    // default.
    const QStringList lines = ReadLines(path_);
    SectionSpan span = FindSection(lines, section);
    if (span.begin >= 0) {
        int at = FindKey(lines, span, key);
        if (at >= 0)
            return CutTo(Unquoted(EntryOf(lines[at])->value), bufferSize - 1);
    }
    return CutTo(WithoutTrailingBlanks(defaultValue), bufferSize - 1);
}

int IniFile::GetInt(const QString& section, const QString& key, int defaultValue) const {
    QString value = GetString(section, key, QString(), 0x10000);
    // A missing key and an empty value both give the default; text without leading digits gives 0.
    return value.isEmpty() ? defaultValue : LeadingInteger(value);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QStringList lines = ReadLines(path_);
    SectionSpan span = FindSection(lines, section);
    if (span.begin < 0) {
        // Sets a new section off with a blank line, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << '[' + section + ']' << key + '=' + value;
        return WriteLines(path_, lines);
    }
    int at = FindKey(lines, span, key);
    if (at >= 0) {
        // The key keeps the spelling found in the file, not the caller's; blanks around it are
        // dropped.
        lines[at] = EntryOf(lines[at])->key + '=' + value;
        return WriteLines(path_, lines);
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    int insert = span.end;
    // For [A], x=1, a blank line and [B], the end is 3 and the new key goes in at 2. The bound
    // keeps it below the header of an empty section.
    while (insert > span.begin + 1 && lines[insert - 1].trimmed().isEmpty())
        --insert;
    lines.insert(insert, key + '=' + value);
    return WriteLines(path_, lines);
}

bool IniFile::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
    QStringList lines = ReadLines(path_);
    SectionSpan span = FindSection(lines, section);
    int at = span.begin < 0 ? -1 : FindKey(lines, span, key);
    // Nothing to delete counts as success, and the file is not written.
    if (at < 0)
        return true;
    lines.removeAt(at);
    return WriteLines(path_, lines);
}

bool IniFile::DeleteSection(const QString& section) {
    QStringList lines = ReadLines(path_);
    SectionSpan span = FindSection(lines, section);
    if (span.begin < 0)
        return true;
    // Everything up to the next header goes, comments and blank lines included. A later section of
    // the same name stays and is then the one that is found.
    lines.erase(lines.begin() + span.begin, lines.begin() + span.end);
    return WriteLines(path_, lines);
}

QStringList IniFile::SectionNames() const {
    QStringList names;
    for (const QString& line : ReadLines(path_))
        if (std::optional<QString> name = SectionOf(line))
            names << *name;
    return names;
}

QStringList IniFile::KeyNames(const QString& section) const {
    const QStringList lines = ReadLines(path_);
    SectionSpan span = FindSection(lines, section);
    QStringList names;
    // Only the first section of the name is read; lines without '=' count as keys, while blank
    // lines and ';' comments are passed over.
    for (int i = span.begin + 1; span.begin >= 0 && i < span.end; ++i)
        if (std::optional<Entry> e = EntryOf(lines[i]))
            names << e->key;
    return names;
}

} // namespace platform
