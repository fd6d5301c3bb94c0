#include "platform/db/Variant.h"
#include "platform/WallClock.h"
#include "platform/db/ComError.h"
#include "platform/db/OleDate.h"
#include "platform/testing/ScopedTimeZone.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

using db::Variant;

namespace {

db::HRESULT ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ComError& e) {
        return e.Error();
    }
    return db::S_OK;
}

struct TextCase {
    const char* name;
    Variant value;
    const char* text;
};

} // namespace

TEST(Variant, TurnsIntoTextAsTheVariantConversionDoes) {
    const QDateTime noon(QDate(2006, 3, 9), QTime(12, 30, 5));
    const TextCase cases[] = {
        {"empty", Variant(), ""},
        {"null", Variant::Null(), ""},
        {"long", Variant(42), "42"},
        {"short", Variant(std::int16_t(-7)), "-7"},
        {"zero", Variant(0), "0"},
        {"largest long", Variant(2147483647), "2147483647"},
        {"smallest long", Variant(-2147483647 - 1), "-2147483648"},
        {"smallest short", Variant(std::int16_t(-32768)), "-32768"},
        {"double", Variant(2.5), "2.5"},
        {"double of 15 digits", Variant(0.1 + 0.2), "0.3"},
        {"true flag", Variant(true), "-1"},
        {"false flag", Variant(false), "0"},
        {"date at midnight", Variant(QDate(2006, 3, 9)), "2006-03-09"},
        {"date with time", Variant(noon), "2006-03-09 12:30:05"},
        {"decimal keeps its scale", Variant(*db::Decimal::Parse(u"12.50")), "12.50"},
        {"text", Variant(QStringLiteral("O'Neil")), "O'Neil"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.value.ToString(), QString::fromUtf8(c.text)) << c.name;
}

TEST(Variant, NumbersConvertLocaleFreeAndRoundHalfToEven) {
    EXPECT_EQ(Variant(QStringLiteral(" 12 ")).ToInt32(), 12);
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1234.5")).ToDouble(), 1234.5);
    EXPECT_EQ(Variant(2.5).ToInt32(), 2);
    EXPECT_EQ(Variant(3.5).ToInt32(), 4);
    EXPECT_EQ(Variant(-2.5).ToInt32(), -2);
    EXPECT_EQ(Variant(true).ToInt32(), -1);
    EXPECT_EQ(Variant().ToInt32(), 0);
    EXPECT_EQ(Variant(QStringLiteral("12.345")).ToDecimal().ToString(), QStringLiteral("12.345"));
    EXPECT_EQ(Variant(12.5).ToDecimal().ToString(), QStringLiteral("12.5"));
    EXPECT_TRUE(Variant(QStringLiteral("True")).ToBool());
    EXPECT_FALSE(Variant(QStringLiteral("0")).ToBool());
}

TEST(Variant, RefusedConversionsRaiseTheAutomationErrors) {
    EXPECT_EQ(ErrorOf([] { (void)Variant::Null().ToInt32(); }), db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([] { (void)Variant::Null().ToDecimal(); }), db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([] { (void)Variant(QStringLiteral("abc")).ToDouble(); }),
              db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([] { (void)Variant(QStringLiteral("1,234")).ToInt32(); }),
              db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([] { (void)Variant(QString()).ToInt32(); }), db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([] { (void)Variant(3e9).ToInt32(); }), db::DISP_E_OVERFLOW);
    EXPECT_EQ(ErrorOf([] { (void)Variant(40000).ToInt16(); }), db::DISP_E_OVERFLOW);
    EXPECT_EQ(ErrorOf([] { (void)Variant(QStringLiteral("2006-02-30")).ToDate(); }),
              db::DISP_E_TYPEMISMATCH);
}

TEST(Variant, DatesKeepTheirOleValueAndReadTheStoredForm) {
    const Variant v(QStringLiteral("2006-03-09 00:00:00"));
    const QDateTime dt = v.ToDateTime();
    EXPECT_EQ(dt, platform::WallClock(QDate(2006, 3, 9)));
    EXPECT_DOUBLE_EQ(Variant(QDate(1899, 12, 30)).ToDate(), 0.0);
    EXPECT_DOUBLE_EQ(Variant(QDate(1900, 1, 1)).ToDate(), 2.0);
    EXPECT_EQ(v.ChangeType(db::VT_DATE).vt(), db::VT_DATE);
    EXPECT_EQ(Variant::Null().ChangeType(db::VT_I4).vt(), db::VT_NULL);
}

// A stored time that the machine's zone skips reads as a valid value of the same day and time
// and is written back unchanged: 02:30 on the day Berlin puts its clocks forward, and midnight
// on the day Santiago does.
TEST(Variant, DatesTheZoneSkipsReadAndWriteBackAsStored) {
    const struct {
        const char* zone;
        const char* stored;
    } cases[] = {
        {"Europe/Berlin", "2024-03-31 02:30:00"},
        {"America/Santiago", "2024-09-08 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        const QString stored = QString::fromLatin1(c.stored);
        const QDateTime read = Variant(stored).ToDateTime();
        ASSERT_TRUE(ZoneSkips(read.date(), read.time())) << "tzdata missing?";
        EXPECT_TRUE(read.isValid());
        EXPECT_EQ(read.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), stored);
        EXPECT_EQ(db::StorageTextOfDate(Variant(read).ToDate()), stored);
        EXPECT_EQ(db::StorageTextOfDate(Variant(read.date()).ToDate()),
                  stored.left(10) + " 00:00:00");
    }
}

TEST(ComError, CarriesTheSystemTextAndTheProviderDescription) {
    const db::ComError e(db::E_FAIL, QStringLiteral("找不到文件 'x'。"));
    EXPECT_EQ(e.Error(), db::E_FAIL);
    EXPECT_EQ(e.ErrorMessage(), QStringLiteral("未指定的错误"));
    EXPECT_EQ(e.Description(), QStringLiteral("找不到文件 'x'。"));
    EXPECT_EQ(db::ComError(db::ADO_E_ITEMNOTFOUND).ErrorMessage(),
              QStringLiteral("未知错误 0x800A0CC1"));
}

TEST(OleDate, StoredFormReadsAndWritesBackExactlyAndOtherFormsStillRead) {
    struct Case {
        const char* text;
        const char* stored; // nullptr: not a date
    };
    const Case cases[] = {
        {"2006-02-28 23:59:59", "2006-02-28 23:59:59"},
        {"1899-12-30 00:00:00", "1899-12-30 00:00:00"},
        {"1850-06-01 12:30:00", "1850-06-01 12:30:00"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2006-02-29 00:00:00", nullptr},
        {"2006-13-01 00:00:00", nullptr},
        {"2006-01-01 24:00:00", nullptr},
        {"2006-01-01x00:00:00", nullptr},
        {"2006-1-5 8:05", "2006-01-05 08:05:00"},
        {"2006/3/9", "2006-03-09 00:00:00"},
        {"2006-03-09T10:11:12", "2006-03-09 10:11:12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<db::DATE> date = db::ParseDateText(QString::fromLatin1(c.text));
        ASSERT_EQ(date.has_value(), c.stored != nullptr);
        if (date) {
            EXPECT_EQ(db::StorageTextOfDate(*date), QString::fromLatin1(c.stored));
        }
    }
}
