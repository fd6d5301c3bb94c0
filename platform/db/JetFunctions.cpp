#include "platform/db/JetFunctions.h"

#include "platform/WallClock.h"
#include "platform/db/JetValueFunctions.h"
#include "platform/db/OleDate.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace db::jet {

namespace {

QString TextArg(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void ResultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Characters as the user sees them: a pair of UTF-16 surrogates counts once.
qsizetype CharCount(const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate())
            ++n;
    return n;
}

qsizetype UnitIndexOfChar(const QString& s, qsizetype chars) {
    qsizetype i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        if (i < s.size() && s[i].isLowSurrogate())
            ++i;
        --chars;
    }
    return i;
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void Len(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, CharCount(TextArg(argv[0])));
}

void LeftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool left) {
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx, "invalid procedure call: negative length", -1);
    const QString s = TextArg(argv[0]);
    const qsizetype count = CharCount(s);
    if (n >= count)
        return ResultText(ctx, s);
    if (left)
        return ResultText(ctx, s.left(UnitIndexOfChar(s, n)));
    return ResultText(ctx, s.mid(UnitIndexOfChar(s, count - n)));
}

void JetLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    LeftOrRight(ctx, argv, true);
}

void JetRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    LeftOrRight(ctx, argv, false);
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc > 2 && length < 0))
        return sqlite3_result_error(ctx, "invalid procedure call: bad MID arguments", -1);
    const QString s = TextArg(argv[0]);
    const qsizetype from = UnitIndexOfChar(s, start - 1);
    const qsizetype to = length < 0 ? s.size() : UnitIndexOfChar(s, start - 1 + length);
    ResultText(ctx, s.mid(from, to - from));
}

void Case(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = TextArg(argv[0]);
    ResultText(ctx, upper ? s.toUpper() : s.toLower());
}
void UCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Case(ctx, argc, argv, true);
}
void LCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Case(ctx, argc, argv, false);
}

// A stored date (text) or an OLE date number.
std::optional<QDateTime> DateArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return DateTimeFromOleDate(sqlite3_value_double(v));
    case SQLITE_TEXT:
        if (const auto d = ParseDateText(TextArg(v)))
            return DateTimeFromOleDate(*d);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

template <int Part> void DatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto dt = DateArg(argv[0]);
    if (!dt)
        return sqlite3_result_error(ctx, "data type mismatch in criteria expression", -1);
    const int values[] = {dt->date().year(), dt->date().month(),  dt->date().day(),
                          dt->time().hour(), dt->time().minute(), dt->time().second()};
    sqlite3_result_int(ctx, values[Part]);
}

void Now(sqlite3_context* ctx, int, sqlite3_value**) {
    ResultText(ctx, StorageTextOfDate(OleDateFromDateTime(platform::WallClockNow())));
}

struct Function {
    const char* name;
    int args;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

const Function kFunctions[] = {
    {"LEN", 1, Len, true},
    {"JETLEFT", 2, JetLeft, true},
    {"JETRIGHT", 2, JetRight, true},
    {"MID", 2, Mid, true},
    {"MID", 3, Mid, true},
    {"UCASE", 1, UCase, true},
    {"LCASE", 1, LCase, true},
    {"YEAR", 1, DatePart<0>, true},
    {"MONTH", 1, DatePart<1>, true},
    {"DAY", 1, DatePart<2>, true},
    {"HOUR", 1, DatePart<3>, true},
    {"MINUTE", 1, DatePart<4>, true},
    {"SECOND", 1, DatePart<5>, true},
    {"NOW", 0, Now, false},
};

} // namespace

int RegisterJetFunctions(sqlite3* db) {
    for (const Function& f : kFunctions) {
        const int flags =
            SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.body,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return RegisterJetValueFunctions(db);
}

} // namespace db::jet
