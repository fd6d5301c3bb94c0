#include "platform/db/ServerCatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace db {

namespace {

QStringList CatalogSetup() {
    return QStringList{
               QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
               QStringLiteral("DO $$ BEGIN CREATE DOMAIN hv_bit AS smallint; "
                              "EXCEPTION WHEN duplicate_object THEN NULL; END $$"),
           } +
           ServerFunctionStatements();
}

QString TextType(int size) {
    return QStringLiteral("DO $$ BEGIN CREATE DOMAIN hv_text_%1 AS citext "
                          "CHECK (char_length(VALUE) <= %1); "
                          "EXCEPTION WHEN duplicate_object THEN NULL; END $$")
        .arg(size);
}

QString Quoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

// Comments that keep the spelling of every column whose name has capitals.
QStringList SpellingComments(const QString& schema) {
    static const QRegularExpression table(
        QStringLiteral(R"(CREATE\s+TABLE\s+(\w+)\s*\(([^;]*)\)\s*;)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral(R"((?:^|\(|,)\s*(\w+)\s+[A-Za-z])"));
    static const QRegularExpression added(
        QStringLiteral(R"(ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList comments;
    auto comment = [&](const QString& t, const QString& c) {
        if (c != c.toLower())
            comments << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(t, c, Quoted(c));
    };
    for (auto it = table.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        // Only the commas between columns: those inside DECIMAL(18,2) are followed by digits.
        for (auto c = column.globalMatch(m.captured(2)); c.hasNext();) {
            const QString name = c.next().captured(1);
            if (!name.front().isDigit())
                comment(m.captured(1), name);
        }
    }
    for (auto it = added.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        comment(m.captured(1), m.captured(2));
    }
    static const QRegularExpression named(QStringLiteral(R"(CREATE\s+(TABLE|VIEW)\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = named.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) != m.captured(2).toLower())
            comments << QStringLiteral("COMMENT ON %1 %2 IS %3")
                            .arg(m.captured(1).toUpper(), m.captured(2), Quoted(m.captured(2)));
    }
    // A view's columns are named by its text; every spelled word of it that is a column of
    // the view keeps its spelling.
    static const QRegularExpression view(QStringLiteral(R"(CREATE\s+VIEW\s+(\w+)\s+AS\s+([^;]*);)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wordPattern(QStringLiteral(R"(\b([A-Za-z_]\w*)\b)"));
    for (auto it = view.globalMatch(schema); it.hasNext();) {
        const auto m = it.next();
        QSet<QString> seen;
        for (auto w = wordPattern.globalMatch(m.captured(2)); w.hasNext();) {
            const QString word = w.next().captured(1);
            if (word == word.toLower() || seen.contains(word))
                continue;
            seen.insert(word);
            comments << QStringLiteral("DO $$ BEGIN COMMENT ON COLUMN %1.%2 IS %3; "
                                       "EXCEPTION WHEN undefined_column THEN NULL; END $$")
                            .arg(m.captured(1), word, Quoted(word));
        }
    }
    return comments;
}

// Every index of the catalog keeps its columns' NULLs first, as the rewritten ORDER BY asks
// (NULLS FIRST; read backward, DESC NULLS LAST), so that an order by them still reads the index.
QString WithNullsFirstIndexes(const QString& script) {
    static const QRegularExpression index(
        QStringLiteral(R"((CREATE\s+(?:UNIQUE\s+)?INDEX\s+\w+\s+ON\s+\w+\s*)\(([^)]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = index.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        QStringList columns;
        for (const QString& column : m.captured(2).split(u','))
            columns << column.trimmed() + QStringLiteral(" NULLS FIRST");
        out += QStringView(script).mid(from, m.capturedStart() - from);
        out += m.captured(1) + u'(' + columns.join(QStringLiteral(", ")) + u')';
        from = m.capturedEnd();
    }
    return out + script.mid(from);
}

} // namespace

QStringList ServerFunctionStatements() {
    QStringList sql = {
        QStringLiteral("CREATE OR REPLACE FUNCTION len(text) RETURNS integer "
                       "AS 'SELECT char_length($1)' LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION mid(text, integer) RETURNS text "
                       "AS 'SELECT substr($1, $2)' LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION mid(text, integer, integer) RETURNS text "
                       "AS 'SELECT substr($1, $2, $3)' LANGUAGE sql IMMUTABLE"),
        // Every letter's case, as a file's UCASE and LCASE change it: the catalog's own
        // character classes (C) would change A to Z alone.
        QStringLiteral("CREATE OR REPLACE FUNCTION ucase(text) RETURNS text "
                       "AS 'SELECT upper($1 COLLATE \"und-x-icu\")' LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION lcase(text) RETURNS text "
                       "AS 'SELECT lower($1 COLLATE \"und-x-icu\")' LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_now() RETURNS timestamp(0) "
                       "AS 'SELECT localtimestamp(0)' LANGUAGE sql STABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION iif(boolean, anycompatible, anycompatible) "
                       "RETURNS anycompatible AS 'SELECT CASE WHEN $1 THEN $2 ELSE $3 END' "
                       "LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION iif(integer, anycompatible, anycompatible) "
                       "RETURNS anycompatible AS 'SELECT CASE WHEN $1 <> 0 THEN $2 ELSE $3 END' "
                       "LANGUAGE sql IMMUTABLE"),
        // The quotient of decimals as a file computes it: at the smallest scale from the
        // dividend's less the divisor's up at which it is exact, else with every digit a
        // 96-bit decimal holds (at most 28 after the point), rounded half away from zero.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION jet_decdiv(a numeric, b numeric) RETURNS numeric AS $$\n"
            "DECLARE s integer; n numeric; q numeric; r numeric; best numeric;\n"
            "BEGIN\n"
            "  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;\n"
            "  IF b = 0 THEN RAISE division_by_zero; END IF;\n"
            "  s := greatest(scale(a) - scale(b), 0);\n"
            "  WHILE s <= 28 LOOP\n"
            "    n := a * ('1e' || s)::numeric;\n"
            "    q := div(n, b);\n"
            "    r := n - q * b;\n"
            "    IF abs(r) * 2 >= abs(b) THEN q := q + sign(n) * sign(b); END IF;\n"
            "    EXIT WHEN abs(q) > 79228162514264337593543950335;\n"
            "    best := q * ('1e-' || s)::numeric;\n"
            "    EXIT WHEN r = 0;\n"
            "    s := s + 1;\n"
            "  END LOOP;\n"
            "  IF best IS NULL THEN RAISE numeric_value_out_of_range; END IF;\n"
            "  RETURN best;\n"
            "END $$ LANGUAGE plpgsql IMMUTABLE"),
        // A text a date is compared with, in the forms a file reads as dates: the date, the
        // date and time, or month/day/year (the server's DateStyle is ISO, MDY).
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_dateval(t text) RETURNS timestamp(0) AS $$\n"
                       "BEGIN\n"
                       "  IF t IS NULL THEN RETURN NULL; END IF;\n"
                       "  IF t !~ '^\\s*(\\d{1,4}[-/]\\d{1,2}[-/]\\d{1,2}|\\d{1,2}/\\d{1,2}/\\d{4})"
                       "([ T]+\\d{1,2}:\\d{1,2}(:\\d{1,2}(\\.\\d+)?)?)?\\s*$' THEN\n"
                       "    RAISE invalid_datetime_format;\n"
                       "  END IF;\n"
                       "  RETURN t::timestamp(0);\n"
                       "END $$ LANGUAGE plpgsql IMMUTABLE"),
        // A number compared with a date, as a file reads it: its whole days from 1899-12-30
        // (back before it), its fraction a time of day.
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_dateval(double precision) RETURNS "
                       "timestamp(0) AS 'SELECT (timestamp ''1899-12-30'' + trunc($1) * "
                       "interval ''1 day'' + abs($1 - trunc($1)) * interval ''1 day'')"
                       "::timestamp(0)' LANGUAGE sql IMMUTABLE"),
        // A date compared with a number: its days since 1899-12-30, before that day the
        // whole days back less the time of day, as Jet counts them.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION jet_dateserial(timestamp) RETURNS double precision AS "
            "'SELECT CASE WHEN $1 < timestamp ''1899-12-30'' THEN 2 * date_part(''epoch'', "
            "date_trunc(''day'', $1) - timestamp ''1899-12-30'') / 86400 - date_part(''epoch'', "
            "$1 - timestamp ''1899-12-30'') / 86400 ELSE date_part(''epoch'', $1 - timestamp "
            "''1899-12-30'') / 86400 END' LANGUAGE sql IMMUTABLE"),
        // Jet's \ and MOD: the operands rounded to whole numbers (a half to the even one, as
        // round() of a double does), a Long result.
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_intdiv(double precision, double precision) "
                       "RETURNS integer AS 'SELECT trunc(round($1) / round($2))::integer' "
                       "LANGUAGE sql IMMUTABLE"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION jet_mod(double precision, double precision) "
            "RETURNS integer AS 'SELECT (round($1)::bigint % round($2)::bigint)::integer' "
            "LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_decavg_step(numeric[], numeric) "
                       "RETURNS numeric[] AS 'SELECT CASE WHEN $2 IS NULL THEN $1 ELSE "
                       "ARRAY[COALESCE($1[1], 0) + $2, COALESCE($1[2], 0) + 1] END' "
                       "LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE FUNCTION jet_decavg_final(numeric[]) RETURNS numeric "
                       "AS 'SELECT jet_decdiv($1[1], $1[2])' LANGUAGE sql IMMUTABLE"),
        QStringLiteral("CREATE OR REPLACE AGGREGATE jet_decavg(numeric) (SFUNC = jet_decavg_step, "
                       "STYPE = numeric[], FINALFUNC = jet_decavg_final)"),
    };
    const char* parts[] = {"year", "month", "day", "hour", "minute", "second"};
    for (const char* part : parts)
        sql << QStringLiteral("CREATE OR REPLACE FUNCTION %1(timestamp) RETURNS integer "
                              "AS 'SELECT extract(%1 FROM $1)::integer' LANGUAGE sql IMMUTABLE")
                   .arg(QLatin1String(part));
    return sql;
}

QString ServerSchemaOf(const QString& fileSchema) {
    QString script = fileSchema;
    // Comments of the file schema would hide statements from the spelling pass.
    script.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    QStringList out = CatalogSetup();
    static const QRegularExpression text(
        QStringLiteral(R"(\b(?:VARCHAR|TEXT)\s*\(\s*(\d+)\s*\)\s+COLLATE\s+NOCASE)"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<int> sizes;
    for (auto it = text.globalMatch(script); it.hasNext();)
        sizes.insert(it.next().captured(1).toInt());
    QList<int> ordered(sizes.begin(), sizes.end());
    std::sort(ordered.begin(), ordered.end());
    for (int size : ordered)
        out << TextType(size);
    const QStringList comments = SpellingComments(script);
    script.replace(text, QStringLiteral("hv_text_\\1"));
    const auto word = [](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    script.replace(word(R"(\bINTEGER\s+PRIMARY\s+KEY\s+AUTOINCREMENT\b)"),
                   QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    script.replace(word(R"(\bDATETIME\b)"), QStringLiteral("TIMESTAMP(0)"));
    script.replace(word(R"(\bBIT\b)"), QStringLiteral("hv_bit"));
    script.replace(word(R"(\bBLOB\b)"), QStringLiteral("BYTEA"));
    script.replace(word(R"(\bCOLLATE\s+NOCASE\b)"), QString());
    out << WithNullsFirstIndexes(script).trimmed();
    out << comments;
    return out.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

} // namespace db
