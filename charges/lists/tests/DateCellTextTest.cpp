#include "charges/lists/LevyxGrid.h"
#include "platform/WallClock.h"
#include "platform/db/OleDate.h"
#include "platform/db/Variant.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(DateCellText, EveryDayFrom1850To2150ReadsAsTheDataLayerStoresIt) {
    // Noon keeps the text of days before 1899, whose fraction runs the other way, the same.
    for (QDate day(1850, 1, 1); day <= QDate(2150, 12, 31); day = day.addDays(1)) {
        const db::DATE date = db::OleDateFromDateTime(platform::WallClock(day, QTime(12, 0)));
        const QString stored = db::StorageTextOfDate(date);
        ASSERT_EQ(DateCellText(db::Variant::FromDate(date), "%Y-%m-%d"), stored.left(10))
            << stored.toStdString();
    }
}

TEST(DateCellText, TimesAndFormatsAsTheListsShowThem) {
    struct Case {
        QDateTime when;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {{QDate(2006, 2, 28), QTime(23, 59, 30)}, "%H:%M", "23:59"},
        {{QDate(2006, 2, 28), QTime(23, 59, 59, 999)}, "%Y-%m-%d %H:%M:%S", "2006-02-28 23:59:59"},
        {{QDate(2000, 2, 29), QTime(0, 0)}, "%Y-%m-%d", "2000-02-29"},
        {{QDate(2100, 3, 1), QTime(7, 5, 9)}, "%d.%m.%Y %H:%M:%S", "01.03.2100 07:05:09"},
        {{QDate(1899, 12, 30), QTime(0, 0)}, "%Y-%m-%d", "1899-12-30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateCellText(db::Variant(c.when), c.format), c.text) << c.text;
    EXPECT_EQ(DateCellText(db::Variant::Null(), "%Y-%m-%d"), "");
}
