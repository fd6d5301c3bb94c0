#pragma once
// The value of one field or parameter, in place of COM's VARIANT / _variant_t: empty, NULL,
// 16/32-bit integers, double, text, date, bool and DECIMAL. The conversions follow the
// variant type conversion of OLE Automation where the system relies on them:
//   - NULL converts to nothing but text via ToString() ("") and raises DISP_E_TYPEMISMATCH
//     otherwise; empty converts to 0, false, "" and 0.00.
//   - doubles to integers round half to even; out of range gives DISP_E_OVERFLOW.
//   - a bool is -1 (true) or 0 as a number, "-1"/"0" as text (VARIANT_TRUE).
//   - texts convert to numbers locale-independently ("1,234" is no number); a text that is
//     no number gives DISP_E_TYPEMISMATCH.
//   - a date turns into text as yyyy-mm-dd, with " hh:mm:ss" only when the time is not midnight.
#include "platform/db/Decimal.h"
#include "platform/db/OleDate.h"

#include <QString>
#include <cstdint>
#include <variant>

class QDate;
class QDateTime;

namespace db {

enum VARENUM : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_DECIMAL = 14,
};
using VARTYPE = std::uint16_t;

class Variant {
public:
    Variant() = default; // VT_EMPTY
    static Variant Null();
    static Variant FromDate(DATE date);

    Variant(std::int16_t value);
    Variant(int value);  // VT_I4
    Variant(long value); // VT_I4, or VT_R8 when outside the 32-bit range
    Variant(long long value);
    Variant(unsigned int value);       // as long long
    Variant(unsigned long value);      // as long long; beyond its range a double
    Variant(unsigned long long value); // the same
    Variant(double value);
    Variant(bool value);
    Variant(const QString& text);
    Variant(QString&& text);
    Variant(const char* utf8Text);
    Variant(const Decimal& value);
    Variant(const QDateTime& dateTime); // VT_DATE
    Variant(const QDate& date);         // VT_DATE at midnight

    VARTYPE vt() const {
        // In the order of the alternatives of Value.
        static constexpr VARTYPE kTypes[] = {VT_EMPTY, VT_NULL, VT_I2,   VT_I4,     VT_R8,
                                             VT_DATE,  VT_BSTR, VT_BOOL, VT_DECIMAL};
        return kTypes[value_.index()];
    }
    bool IsEmpty() const { return vt() == VT_EMPTY; }
    bool IsNull() const { return vt() == VT_NULL; }

    // Conversions (ComError on failure, as described above).
    std::int16_t ToInt16() const;
    std::int32_t ToInt32() const;
    double ToDouble() const;
    bool ToBool() const;
    QString ToString() const&; // NULL gives ""
    QString ToString() &&;     // the same, moving a text out
    Decimal ToDecimal() const;
    DATE ToDate() const;
    QDateTime ToDateTime() const;

    // The same value converted to another type (VariantChangeType); VT_NULL stays NULL.
    Variant ChangeType(VARTYPE type) const;

    operator std::int16_t() const { return ToInt16(); }
    operator int() const { return ToInt32(); }
    operator long() const { return ToInt32(); }
    operator double() const { return ToDouble(); }
    operator bool() const { return ToBool(); }
    operator QString() const { return ToString(); }
    operator Decimal() const { return ToDecimal(); }

    // Same type and same value (texts exactly, decimals numerically).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct EmptyTag {
        bool operator==(const EmptyTag&) const = default;
    };
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct DateValue {
        DATE value;
        bool operator==(const DateValue&) const = default;
    };
    using Value = std::variant<EmptyTag, NullTag, std::int16_t, std::int32_t, double, DateValue,
                               QString, bool, Decimal>;
    Value value_;
};

} // namespace db
