#include "platform/db/JetValueFunctions.h"

#include "platform/WallClock.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/Decimal.h"
#include "platform/db/JetValueErrors.h"
#include "platform/db/OleDate.h"

#include <QDateTime>
#include <cmath>
#include <new>
#include <optional>
#include <sqlite3.h>

namespace db::jet {

namespace {

void Fail(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QString TextOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// A value in any form a decimal takes in a file: a whole number, a double, or the digits of
// a text or blob (the exact form of long values and of computed ones, which keeps the scale).
std::optional<Decimal> DecimalOf(sqlite3_value* v) {
    try {
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Decimal::FromInt(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Decimal::FromDouble(sqlite3_value_double(v));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return Decimal::Parse(QString::fromLatin1(
                static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        default:
            return std::nullopt;
        }
    } catch (const ComError&) {
        return std::nullopt;
    }
}

void ResultDecimal(sqlite3_context* ctx, const Decimal& d) {
    const QByteArray digits = d.ToString().toLatin1();
    sqlite3_result_blob(ctx, digits.constData(), int(digits.size()), SQLITE_TRANSIENT);
}

// Runs body with the arguments as decimals; NULL when one is NULL, the error when one is no
// number or the result does not fit.
template <class Body>
void WithDecimals(sqlite3_context* ctx, int argc, sqlite3_value** argv, Body body) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    std::optional<Decimal> args[3];
    for (int i = 0; i < argc && i < 3; ++i) {
        args[i] = DecimalOf(argv[i]);
        if (!args[i])
            return Fail(ctx, CriteriaMismatchText());
    }
    try {
        body(args);
    } catch (const ComError& e) {
        Fail(ctx, e.Error() == DISP_E_DIVBYZERO ? DivisionByZeroText() : NumericOverflowText());
    }
}

// A decimal column's stored value at the column's scale, the form computations carry.
void DecimalColumn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int scale = sqlite3_value_int(argv[1]);
    WithDecimals(ctx, 1, argv,
                 [&](std::optional<Decimal>* a) { ResultDecimal(ctx, a[0]->Rescaled(scale)); });
}

void DecimalAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        ResultDecimal(ctx, Decimal::Add(*a[0], *a[1]));
    });
}
void DecimalSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        ResultDecimal(ctx, Decimal::Subtract(*a[0], *a[1]));
    });
}
void DecimalMultiply(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        ResultDecimal(ctx, Decimal::Multiply(*a[0], *a[1]));
    });
}
void DecimalDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        ResultDecimal(ctx, Decimal::Divide(*a[0], *a[1]));
    });
}
void DecimalNegate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv,
                 [&](std::optional<Decimal>* a) { ResultDecimal(ctx, a[0]->Negated()); });
}
void DecimalCompare(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv,
                 [&](std::optional<Decimal>* a) { sqlite3_result_int(ctx, a[0]->Compare(*a[1])); });
}
void DecimalBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        sqlite3_result_int(ctx, a[0]->Compare(*a[1]) >= 0 && a[0]->Compare(*a[2]) <= 0);
    });
}

// A blob whose bytes order as the values do: a sign byte, the place of the first digit and
// the digits without the zeros that end them (inverted and closed for negative values).
void DecimalKey(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    WithDecimals(ctx, argc, argv, [&](std::optional<Decimal>* a) {
        const Decimal d = a[0]->Normalized();
        QByteArray key;
        if (d.IsZero()) {
            key = QByteArray(1, '\x02');
        } else {
            QByteArray digits = d.ToString().toLatin1();
            digits.replace('-', QByteArray()).replace('.', QByteArray());
            qsizetype lead = 0;
            while (lead < digits.size() - 1 && digits[lead] == '0')
                ++lead;
            digits = digits.mid(lead);
            const int place = int(digits.size()) - d.Scale();
            while (digits.endsWith('0'))
                digits.chop(1);
            if (d.IsNegative()) {
                for (char& c : digits)
                    c = char('9' - c + '0');
                key = QByteArray(1, '\x01') + char(128 - place) + digits + '\xff';
            } else {
                key = QByteArray(1, '\x03') + char(128 + place) + digits;
            }
        }
        sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    });
}

// SUM, MIN, MAX and AVG over decimals, exactly.
struct Accumulated {
    bool any = false;
    bool failed = false;
    Decimal value;
    long long count = 0;
};

enum class Fold { Sum, Min, Max, Average };

template <Fold F> void FoldStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* acc = static_cast<Accumulated*>(sqlite3_aggregate_context(ctx, sizeof(Accumulated)));
    if (!acc)
        return sqlite3_result_error_nomem(ctx);
    if (acc->failed || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (!acc->any)
        new (acc) Accumulated;
    const std::optional<Decimal> v = DecimalOf(argv[0]);
    if (!v) {
        acc->failed = true;
        return Fail(ctx, CriteriaMismatchText());
    }
    try {
        if (!acc->any)
            acc->value = *v;
        else if (F == Fold::Sum || F == Fold::Average)
            acc->value = Decimal::Add(acc->value, *v);
        else if (F == Fold::Min ? v->Compare(acc->value) < 0 : v->Compare(acc->value) > 0)
            acc->value = *v;
    } catch (const ComError&) {
        acc->failed = true;
        return Fail(ctx, NumericOverflowText());
    }
    acc->any = true;
    ++acc->count;
}

template <Fold F> void FoldFinal(sqlite3_context* ctx) {
    auto* acc = static_cast<Accumulated*>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !acc->any || acc->failed)
        return sqlite3_result_null(ctx);
    if (F != Fold::Average)
        return ResultDecimal(ctx, acc->value);
    try {
        ResultDecimal(ctx, Decimal::Divide(acc->value, Decimal::FromInt(acc->count)));
    } catch (const ComError&) {
        Fail(ctx, NumericOverflowText());
    }
}

qsizetype CharCount(sqlite3_value* v) {
    const auto* s = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    qsizetype n = 0;
    for (int i = 0; i < bytes; ++i)
        if ((s[i] & 0xC0) != 0x80)
            ++n;
    return n;
}

// The value when a text column of that size holds it, else the field's error.
void FitText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (CharCount(argv[0]) > sqlite3_value_int64(argv[1]))
        return Fail(ctx, FieldTooSmallText());
    sqlite3_result_value(ctx, argv[0]);
}

// The value in the form a DECIMAL(p,s) column stores it (rounded to the scale, shortest
// form), else the field's error.
void FitDecimal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::optional<Decimal> v = DecimalOf(argv[0]);
    if (!v)
        return Fail(ctx, CriteriaMismatchText());
    ColumnInfo column;
    column.type = adNumeric;
    column.precision = sqlite3_value_int(argv[1]);
    column.scale = sqlite3_value_int(argv[2]);
    try {
        const StoredDecimal stored = StoredFormOf(CoerceToColumn(Variant(*v), column).ToDecimal());
        switch (stored.storage) {
        case SQLITE_INTEGER:
            return sqlite3_result_int64(ctx, stored.integer);
        case SQLITE_FLOAT:
            return sqlite3_result_double(ctx, stored.real);
        default:
            return sqlite3_result_blob(ctx, stored.digits.constData(), int(stored.digits.size()),
                                       SQLITE_TRANSIENT);
        }
    } catch (const ComError&) {
        Fail(ctx, NumericOverflowText());
    }
}

// A date's value: a stored date text, a text in another form Jet reads as a date, or a
// number of days since 1899-12-30.
std::optional<DATE> DateOf(sqlite3_value* v) {
    std::optional<DATE> date;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        date = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        date = ParseSqlDateText(TextOf(v));
        break;
    default:
        break;
    }
    return date;
}

// A date as a wall-clock second count (days since the Julian epoch times 86400).
std::optional<qint64> SecondsOf(sqlite3_value* v) {
    const std::optional<DATE> date = DateOf(v);
    if (!date)
        return std::nullopt;
    const auto [day, time] = WallClockOfOleDate(*date);
    return day.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

void ResultDate(sqlite3_context* ctx, qint64 seconds) {
    const qint64 day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const QDate d = QDate::fromJulianDay(day);
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(seconds - day * 86400) * 1000);
    const QByteArray text =
        StorageTextOfDate(OleDateFromDateTime(platform::WallClock(d, t))).toLatin1();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// A text or number compared with a date, as the date it stands for.
void DateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::optional<qint64> s = SecondsOf(argv[0]);
    if (!s)
        return Fail(ctx, CriteriaMismatchText());
    ResultDate(ctx, *s);
}

// A date plus a number of days (a fraction is a time of day).
void DateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::optional<qint64> s = SecondsOf(argv[0]);
    if (!s)
        return Fail(ctx, CriteriaMismatchText());
    ResultDate(ctx, *s + std::llround(sqlite3_value_double(argv[1]) * 86400.0));
}

void DaysAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* swapped[] = {argv[1], argv[0]};
    DateAdd(ctx, argc, swapped);
}

// The days from the second date to the first.
void DateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::optional<qint64> a = SecondsOf(argv[0]);
    const std::optional<qint64> b = SecondsOf(argv[1]);
    if (!a || !b)
        return Fail(ctx, CriteriaMismatchText());
    sqlite3_result_double(ctx, double(*a - *b) / 86400.0);
}

// A date compared with a number, as the number of days since 1899-12-30 it stands for.
void DateSerial(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::optional<DATE> date = DateOf(argv[0]);
    if (!date)
        return Fail(ctx, CriteriaMismatchText());
    sqlite3_result_double(ctx, *date);
}

// Jet's /: a quotient with its fraction, of whole numbers too.
void Divide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double divisor = sqlite3_value_double(argv[1]);
    if (divisor == 0)
        return Fail(ctx, DivisionByZeroText());
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) / divisor);
}

// Jet's \ and MOD take their operands rounded to whole numbers, a half to the even one.
double WholeOperand(sqlite3_value* v) {
    return std::nearbyint(sqlite3_value_double(v));
}

void ResultLong(sqlite3_context* ctx, double value) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return Fail(ctx, NumericOverflowText());
    sqlite3_result_int64(ctx, sqlite3_int64(value));
}

// Jet's \: the whole-number quotient, its fraction dropped.
void WholeDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double dividend = WholeOperand(argv[0]), divisor = WholeOperand(argv[1]);
    if (divisor == 0)
        return Fail(ctx, DivisionByZeroText());
    ResultLong(ctx, std::trunc(dividend / divisor));
}

// Jet's MOD: the remainder of the whole-number division, with the dividend's sign.
void Modulo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double dividend = WholeOperand(argv[0]), divisor = WholeOperand(argv[1]);
    if (divisor == 0)
        return Fail(ctx, DivisionByZeroText());
    constexpr double kLimit = 9223372036854775807.0;
    if (!(std::abs(dividend) < kLimit && std::abs(divisor) < kLimit))
        return Fail(ctx, NumericOverflowText());
    ResultLong(ctx, double(sqlite3_int64(dividend) % sqlite3_int64(divisor)));
}

// Jet's &: texts joined, NULL counting as an empty text; NULL only when every one is NULL.
void Ampersand(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QByteArray joined;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        any = true;
        joined.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                      sqlite3_value_bytes(argv[i]));
    }
    if (!any)
        return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
}

struct Scalar {
    const char* name;
    int args;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

const Scalar kScalars[] = {
    {"JETDECOL", 2, DecimalColumn},
    {"JETDECADD", 2, DecimalAdd},
    {"JETDECSUB", 2, DecimalSubtract},
    {"JETDECMUL", 2, DecimalMultiply},
    {"JETDECDIV", 2, DecimalDivide},
    {"JETDECNEG", 1, DecimalNegate},
    {"JETDECCMP", 2, DecimalCompare},
    {"JETDECBETWEEN", 3, DecimalBetween},
    {"JETDECKEY", 1, DecimalKey},
    {"JETFITTEXT", 2, FitText},
    {"JETFITDEC", 3, FitDecimal},
    {"JETDATEVAL", 1, DateValue},
    {"JETDATEADD", 2, DateAdd},
    {"JETDAYSADD", 2, DaysAdd},
    {"JETDATEDIFF", 2, DateDiff},
    {"JETDATESERIAL", 1, DateSerial},
    {"JETDIV", 2, Divide},
    {"JETINTDIV", 2, WholeDivide},
    {"JETMOD", 2, Modulo},
    {"JETAMP", -1, Ampersand},
};

struct Aggregate {
    const char* name;
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
};

const Aggregate kAggregates[] = {
    {"JETDECSUM", FoldStep<Fold::Sum>, FoldFinal<Fold::Sum>},
    {"JETDECMIN", FoldStep<Fold::Min>, FoldFinal<Fold::Min>},
    {"JETDECMAX", FoldStep<Fold::Max>, FoldFinal<Fold::Max>},
    {"JETDECAVG", FoldStep<Fold::Average>, FoldFinal<Fold::Average>},
};

} // namespace

int RegisterJetValueFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
    for (const Scalar& f : kScalars) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.body,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    for (const Aggregate& f : kAggregates) {
        const int rc = sqlite3_create_function_v2(db, f.name, 1, flags, nullptr, nullptr, f.step,
                                                  f.final, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace db::jet
