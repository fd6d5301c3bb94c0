/*
 * Checks the date editor's model without a widget: values are written, digits typed or sections
 * stepped, and the displayed text is compared with the expected one. Most tests are tables in
 * which each row gets a fresh model, so no row depends on the one before. Display shows empty
 * sections as spaces, while Value and Complete fill the gaps of a part date from today, which is
 * why today is fixed here.
 */
#include "controls/grid/GridDateModel.h"
#include "controls/grid/tests/QStringPrint.h"

#include <gtest/gtest.h>

using grid::GridDateModel;

namespace {

const QDate kToday(2024, 7, 19);

// The model's today is replaced by the fixed date, so that the completed values do not change with
// the day the tests run. Tests that never complete a date use the same model.
GridDateModel Model() {
    GridDateModel m;
    m.SetToday([] { return kToday; });
    return m;
}

struct ValueCase {
    const char* name;
    const char* written;
    const char* read;
    const char* shown;
};

TEST(GridDateModel, WrittenValuesAreNormalisedAndReadBackComplete) {
    // Out-of-range parts are pulled to the nearest valid one: 30 February becomes 28, month 13
    // becomes 12, day 0 becomes 1. In the text without separators, the places where a dashed date
    // has its month hold 50 and those of its day hold 12, which matches the expected 2023-12-12.
    const ValueCase cases[] = {
        {"empty stays empty", "", "", "    -  -  "},
        {"a plain date", "2023-05-06", "2023-05-06", "2023-05-06"},
        {"30 February of a common year", "2023-02-30", "2023-02-28", "2023-02-28"},
        {"29 February of a leap year", "2024-02-29", "2024-02-29", "2024-02-29"},
        {"month 13 and day 0", "2023-13-00", "2023-12-01", "2023-12-01"},
        {"a two-digit year", "23  -05-06", "2023-05-06", "2023-05-06"},
        {"only a year: the rest from today", "1999", "1999-07-19", "1999-  -  "},
        {"a date and a time", "2023-05-06 10:20:00", "2023-05-06", "2023-05-06"},
        {"digits without separators are bounded", "202305061234567", "2023-12-12", "2023-12-12"},
        {"not a date at all", "abc", "", "    -  -  "},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        GridDateModel m = Model();
        m.SetValue(c.written);
        // The display is compared before Value is read, so it shows the state right after writing:
        // "1999" still has empty month and day there, although its value reads 1999-07-19.
        EXPECT_EQ(m.Display(), QString(c.shown));
        EXPECT_EQ(m.Value(), QString(c.read));
    }
}

TEST(GridDateModel, NoSectionLeaksFromTheValueBefore) {
    GridDateModel m = Model();
    m.SetValue("2001-02-03");
    m.SetValue("1999");
    // The value -1 marks an empty section; 2 and 3 here would mean that the month and day of the
    // first value had survived the second write.
    EXPECT_EQ(m.MonthValue(), -1);
    EXPECT_EQ(m.DayValue(), -1);
}

struct TypeCase {
    const char* name;
    const char* start; // the value written first
    GridDateModel::Section section;
    const char* digits;
    const char* shown;        // right after typing: the typed section space-filled
    const char* afterLeaving; // after Right (normalised)
    int count;                // digits pending
};

TEST(GridDateModel, TypingFillsTheSectionDigitByDigit) {
    // A digit that would take the section over its limit starts the section anew: for the month, 1
    // then 5 would be 15, so 5 stands alone with one digit pending. In April the limit is 30, so 3
    // then 1 leaves 1, while 3 then 0 completes the day. A completed section has no digits
    // pending, and a further digit begins again, as 20257 shows with its 7.
    const TypeCase cases[] = {
        {"year 2", "", GridDateModel::Year, "2", "   2-  -  ", "2002-  -  ", 1},
        {"year 99", "", GridDateModel::Year, "99", "  99-  -  ", "1999-  -  ", 2},
        {"year 123", "", GridDateModel::Year, "123", " 123-  -  ", "1230-  -  ", 3},
        {"year 2025 completes", "", GridDateModel::Year, "2025", "2025-  -  ", "2025-  -  ", 0},
        {"fifth digit starts anew", "", GridDateModel::Year, "20257", "   7-  -  ", "2007-  -  ",
         1},
        {"a leading 0 of a year", "", GridDateModel::Year, "0", "   0-  -  ", "2000-  -  ", 0},
        {"month 1 then 5", "2023-01-01", GridDateModel::Month, "15", "2023- 5-01", "2023-05-01", 1},
        {"month 1 then 2", "2023-01-01", GridDateModel::Month, "12", "2023-12-01", "2023-12-01", 0},
        {"month 0 waits for its digit", "2023-01-01", GridDateModel::Month, "0", "2023- 0-01",
         "2023-01-01", 0},
        {"day 3 then 1 in April", "2023-04-01", GridDateModel::Day, "31", "2023-04- 1",
         "2023-04-01", 1},
        {"day 3 then 0 in April", "2023-04-01", GridDateModel::Day, "30", "2023-04-30",
         "2023-04-30", 0},
        {"day with an empty month", "", GridDateModel::Day, "15", "    -  - 5", "    -  -00", 1},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GridDateModel m = Model();
        m.SetValue(c.start);
        m.Enter(c.section);
        for (const char* d = c.digits; *d; ++d)
            EXPECT_TRUE(m.TypeDigit(*d - '0'));
        EXPECT_EQ(m.Display(c.section), QString(c.shown));
        EXPECT_EQ(m.DigitCount(), c.count);
        // Leaving a section is what normalises it: a year of 2 becomes 2002, 99 becomes 1999, and
        // 123 is widened to 1230. The unfinished form and the pending count are therefore checked
        // before this call.
        m.Enter(m.Next());
        if (c.section == GridDateModel::Day) {
            // leaving the day: the value is normalised as any section change does
            EXPECT_EQ(m.Current(), GridDateModel::None);
        }
        EXPECT_EQ(m.Display(), QString(c.afterLeaving));
    }
}

TEST(GridDateModel, DigitsWithoutASectionAreDropped) {
    GridDateModel m = Model();
    // Nothing was entered, so no section is current; the refused digit must leave the model empty.
    EXPECT_FALSE(m.TypeDigit(5));
    EXPECT_TRUE(m.AllEmpty());
}

struct StepCase {
    const char* name;
    const char* start;
    GridDateModel::Section section;
    int direction;
    const char* shown;
};

TEST(GridDateModel, SteppingWrapsInsideTheCalendar) {
    // A step wraps within its own section and carries nothing over: December up gives January of
    // the same year. A day too large for the new month or year is lowered, so 31 March goes to 28
    // or 29 February. Year 1000 down gives 999, which is widened to 9990 just as a typed 123
    // becomes 1230. An empty year steps to 2000 or 1998, not from today's 2024.
    const StepCase cases[] = {
        {"day 1 of April down", "2023-04-01", GridDateModel::Day, -1, "2023-04-30"},
        {"day 30 of April up", "2023-04-30", GridDateModel::Day, 1, "2023-04-01"},
        {"month 12 up", "2023-12-05", GridDateModel::Month, 1, "2023-01-05"},
        {"month 1 down", "2023-01-05", GridDateModel::Month, -1, "2023-12-05"},
        {"31 March, month down", "2023-03-31", GridDateModel::Month, -1, "2023-02-28"},
        {"31 March 2024, month down", "2024-03-31", GridDateModel::Month, -1, "2024-02-29"},
        {"year 1000 down widens", "1000-01-01", GridDateModel::Year, -1, "9990-01-01"},
        {"29 February, year up", "2024-02-29", GridDateModel::Year, 1, "2025-02-28"},
        {"empty year up", "", GridDateModel::Year, 1, "2000-  -  "},
        {"empty year down", "", GridDateModel::Year, -1, "1998-  -  "},
        {"empty month up", "", GridDateModel::Month, 1, "    -01-  "},
        {"empty month down", "", GridDateModel::Month, -1, "    -12-  "},
        {"empty day up", "2023-04", GridDateModel::Day, 1, "2023-04-01"},
        {"empty day down", "2023-04", GridDateModel::Day, -1, "2023-04-30"},
        {"empty day down, empty month", "", GridDateModel::Day, -1, "    -  -01"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        GridDateModel m = Model();
        m.SetValue(c.start);
        m.Enter(c.section);
        m.Step(c.direction);
        EXPECT_EQ(m.Display(), QString(c.shown));
    }
}

TEST(GridDateModel, LeavingCompletesAPartDateFromToday) {
    GridDateModel m = Model();
    m.Enter(GridDateModel::Day);
    m.TypeDigit(1);
    m.TypeDigit(5);
    m.Complete();
    // With the month empty the day's limit was 0: it collapsed and then became 1.
    EXPECT_EQ(m.Display(), "2024-07-01");
    // Completion fills a date that has at least one part; a wholly empty one stays empty and does
    // not become today.
    GridDateModel empty = Model();
    empty.Complete();
    EXPECT_TRUE(empty.AllEmpty());
    EXPECT_EQ(empty.Value(), "");
}

TEST(GridDateModel, SectionsOfTextPositions) {
    // In the ten-character form the dashes stand at 4 and 7 and belong to no section.
    // NearestSection gives a dash to the section on its left, and a position past the end, such as
    // 12, to the day.
    EXPECT_EQ(GridDateModel::SectionAt(0), GridDateModel::Year);
    EXPECT_EQ(GridDateModel::SectionAt(4), GridDateModel::None);
    EXPECT_EQ(GridDateModel::SectionAt(6), GridDateModel::Month);
    EXPECT_EQ(GridDateModel::SectionAt(9), GridDateModel::Day);
    EXPECT_EQ(GridDateModel::NearestSection(4), GridDateModel::Year); // left first
    EXPECT_EQ(GridDateModel::NearestSection(7), GridDateModel::Month);
    EXPECT_EQ(GridDateModel::NearestSection(12), GridDateModel::Day);
}

} // namespace
