#include "platform/db/Variant.h"

#include "platform/WallClock.h"
#include "platform/db/ComError.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace db {

namespace {
[[noreturn]] void Mismatch() {
    throw ComError(DISP_E_TYPEMISMATCH);
}
[[noreturn]] void Overflow() {
    throw ComError(DISP_E_OVERFLOW);
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

double ParseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // QString::toDouble is locale-independent
    if (!ok)
        Mismatch();
    return v;
}

// Half to even, as the variant conversion rounds to integers.
template <class Int> Int RoundToInt(double v) {
    if (std::isnan(v))
        Overflow();
    const double r = std::nearbyint(v);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        Overflow();
    return Int(r);
}

// QString::number(v) without the locale machinery: every number of a list shown as text
// passes here.
QString TextOfInteger(std::int32_t v) {
    char16_t digits[12];
    char16_t* const end = digits + std::size(digits);
    char16_t* p = end;
    auto magnitude = v < 0 ? 0u - std::uint32_t(v) : std::uint32_t(v);
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (v < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString TextOfDouble(double v) {
    return QString::number(v, 'g', 15).toUpper();
}
} // namespace

Variant Variant::Null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
}

Variant Variant::FromDate(DATE date) {
    Variant v;
    v.value_ = DateValue{date};
    return v;
}

Variant::Variant(std::int16_t value) : value_(value) {}
Variant::Variant(int value) : value_(std::int32_t(value)) {}
Variant::Variant(long value) : Variant(static_cast<long long>(value)) {}
Variant::Variant(long long value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        value_ = std::int32_t(value);
    else
        value_ = double(value);
}
Variant::Variant(unsigned int value) : Variant(static_cast<long long>(value)) {}
Variant::Variant(unsigned long value) : Variant(static_cast<unsigned long long>(value)) {}
Variant::Variant(unsigned long long value) {
    if (value <= static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
        value_ = std::int32_t(value);
    else
        value_ = double(value);
}
Variant::Variant(double value) : value_(value) {}
Variant::Variant(bool value) : value_(value) {}
Variant::Variant(const QString& text) : value_(text) {}
Variant::Variant(QString&& text) : value_(std::move(text)) {}
Variant::Variant(const char* utf8Text) : value_(QString::fromUtf8(utf8Text)) {}
Variant::Variant(const Decimal& value) : value_(value) {}
Variant::Variant(const QDateTime& dateTime) : value_(DateValue{OleDateFromDateTime(dateTime)}) {}
Variant::Variant(const QDate& date)
    : value_(DateValue{OleDateFromDateTime(platform::WallClock(date))}) {}

double Variant::ToDouble() const {
    return std::visit(Overloaded{
                          [](EmptyTag) { return 0.0; },
                          [](NullTag) -> double { Mismatch(); },
                          [](std::int16_t v) { return double(v); },
                          [](std::int32_t v) { return double(v); },
                          [](double v) { return v; },
                          [](DateValue v) { return v.value; },
                          [](const QString& v) { return ParseNumber(v); },
                          [](bool v) { return v ? -1.0 : 0.0; },
                          [](const Decimal& v) { return v.ToDouble(); },
                      },
                      value_);
}

std::int32_t Variant::ToInt32() const {
    if (auto p = std::get_if<std::int32_t>(&value_))
        return *p;
    if (auto p = std::get_if<std::int16_t>(&value_))
        return *p;
    return RoundToInt<std::int32_t>(ToDouble());
}

std::int16_t Variant::ToInt16() const {
    if (auto p = std::get_if<std::int16_t>(&value_))
        return *p;
    return RoundToInt<std::int16_t>(ToDouble());
}

bool Variant::ToBool() const {
    if (auto p = std::get_if<bool>(&value_))
        return *p;
    if (auto p = std::get_if<QString>(&value_)) {
        const QString t = p->trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return ParseNumber(t) != 0;
    }
    if (auto p = std::get_if<Decimal>(&value_))
        return !p->IsZero();
    return ToDouble() != 0;
}

QString Variant::ToString() && {
    if (auto p = std::get_if<QString>(&value_))
        return std::move(*p);
    return std::as_const(*this).ToString();
}

QString Variant::ToString() const& {
    return std::visit(Overloaded{
                          [](EmptyTag) { return QString(); },
                          [](NullTag) { return QString(); },
                          [](std::int16_t v) { return TextOfInteger(v); },
                          [](std::int32_t v) { return TextOfInteger(v); },
                          [](double v) { return TextOfDouble(v); },
                          [](DateValue v) { return DisplayTextOfDate(v.value); },
                          [](const QString& v) { return v; },
                          [](bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); },
                          [](const Decimal& v) { return v.ToString(); },
                      },
                      value_);
}

Decimal Variant::ToDecimal() const {
    return std::visit(Overloaded{
                          [](EmptyTag) { return Decimal(); },
                          [](NullTag) -> Decimal { Mismatch(); },
                          [](std::int16_t v) { return Decimal::FromInt(v); },
                          [](std::int32_t v) { return Decimal::FromInt(v); },
                          [](double v) { return Decimal::FromDouble(v); },
                          [](DateValue v) { return Decimal::FromDouble(v.value); },
                          [](const QString& v) {
                              const auto d = Decimal::Parse(v);
                              if (!d)
                                  Mismatch();
                              return *d;
                          },
                          [](bool v) { return Decimal::FromInt(v ? -1 : 0); },
                          [](const Decimal& v) { return v; },
                      },
                      value_);
}

DATE Variant::ToDate() const {
    if (auto p = std::get_if<DateValue>(&value_))
        return p->value;
    if (auto p = std::get_if<QString>(&value_)) {
        if (const auto d = ParseDateText(*p))
            return *d;
        Mismatch();
    }
    return ToDouble();
}

QDateTime Variant::ToDateTime() const {
    return DateTimeFromOleDate(ToDate());
}

Variant Variant::ChangeType(VARTYPE type) const {
    if (IsNull() || type == vt())
        return *this;
    switch (type) {
    case VT_EMPTY:
        return Variant();
    case VT_NULL:
        return Null();
    case VT_I2:
        return Variant(ToInt16());
    case VT_I4:
        return Variant(ToInt32());
    case VT_R8:
        return Variant(ToDouble());
    case VT_DATE:
        return FromDate(ToDate());
    case VT_BSTR:
        return Variant(ToString());
    case VT_BOOL:
        return Variant(ToBool());
    case VT_DECIMAL:
        return Variant(ToDecimal());
    default:
        throw ComError(DISP_E_TYPEMISMATCH);
    }
}

bool operator==(const Variant& a, const Variant& b) {
    return a.value_ == b.value_;
}

} // namespace db
