#include "controls/basic/DDateTimeCtrl.h"
#include "platform/WallClock.h"
#include "platform/testing/ScopedTimeZone.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using T = DDateTimeCtrl::Token;

QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return platform::WallClock(QDate(y, mo, d), QTime(h, mi, s));
}

void LoseFocus(DDateTimeCtrl& edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
}

// A key sequence written as text: digits type, < > ^ v are Left, Right, Up and Down.
void Keys(DDateTimeCtrl& edit, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        switch (*k) {
        case '<':
            QTest::keyClick(&edit, Qt::Key_Left);
            break;
        case '>':
            QTest::keyClick(&edit, Qt::Key_Right);
            break;
        case '^':
            QTest::keyClick(&edit, Qt::Key_Up);
            break;
        case 'v':
            QTest::keyClick(&edit, Qt::Key_Down);
            break;
        default:
            QTest::keyClicks(&edit, QString(QLatin1Char(*k)));
        }
    }
}

// From start, with the section under pos selected, the keys give expected as value and text.
struct KeysCase {
    const char* name;
    QDateTime start;
    int pos;
    const char* keys;
    QDateTime expected;
};

void ExpectKeysGive(const KeysCase& c) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("yyYY-MM-DD hh:mm:ss"));
    edit.SetDateTime(c.start);
    edit.SetSelete(c.pos);
    Keys(edit, c.keys);
    EXPECT_EQ(edit.GetDateTime(), c.expected) << c.name;
    EXPECT_EQ(edit.text(), c.expected.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) << c.name;
}

} // namespace

TEST(DateTimeEdit, MaskGivesTheSectionsInTextOrder) {
    struct Case {
        const char* mask;
        QVector<int> sections;
    } cases[] = {
        {"yyYY-MM-DD hh:mm:ss", {T::kYear4, T::kMonth, T::kDay, T::kHour, T::kMinute, T::kSecond}},
        {"yyYY-MM-DD", {T::kYear4, T::kMonth, T::kDay}},
        {"YY/MM/DD", {T::kYear2, T::kMonth, T::kDay}},
        {"hh:mm", {T::kHour, T::kMinute}},
        {"DDMMYY", {T::kDay, T::kMonth, T::kYear2}}, // no separators: nothing is lost
        {"no sections", {}},
        {"MM MM MM MM MM MM MM MM MM MM MM MM MM MM MM MM", QVector<int>(14, T::kMonth)},
    };
    for (const Case& c : cases) {
        DDateTimeCtrl edit;
        edit.SetMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(edit.Sections(), c.sections) << c.mask;
        EXPECT_EQ(edit.CurrentToken(), T::kNone) << c.mask;
    }
}

TEST(DateTimeEdit, TextFollowsTheMaskAndNullShowsQuestionMarks) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("yyYY年MM月DD日 hh:mm"));
    edit.SetDateTime(At(2024, 3, 7, 9, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("2024年03月07日 09:05"));
    edit.SetNull(true);
    EXPECT_EQ(edit.text(), QStringLiteral("????年??月??日 ??:??"));
    EXPECT_EQ(edit.GetDateTime().toSecsSinceEpoch(), 0);
    edit.SetNull(false);
    EXPECT_EQ(edit.GetDateTime(), At(2024, 3, 7, 9, 5));
}

TEST(DateTimeEdit, TypingIntoSectionsAndMovingOnCommits) {
    struct Case {
        const char* name;
        const char* mask;
        QDateTime start;
        int pos; // text position of the section that is selected first
        const char* keys;
        QDateTime expected;
        const char* shown; // text after the keys ("" = not checked)
    } cases[] = {
        {"four-digit year", "yyYY-MM-DD", At(2001, 5, 6), 0, "2030>", At(2030, 5, 6), ""},
        {"year beyond the range is limited", "yyYY-MM-DD", At(2001, 5, 6), 0, "2200>",
         At(2099, 5, 6), ""},
        {"year typed partly", "yyYY-MM-DD", At(2001, 5, 6), 0, "19>", At(1900, 5, 6), ""},
        {"month 1 then 5 keeps the 5", "yyYY-MM-DD", At(2001, 5, 6), 5, "15", At(2001, 5, 6),
         "2001- 5-06"},
        {"month 0 then 7 shows 07", "yyYY-MM-DD", At(2001, 5, 6), 5, "07", At(2001, 5, 6),
         "2001-07-06"},
        {"month commits on Right", "yyYY-MM-DD", At(2001, 5, 6), 5, "11>", At(2001, 11, 6), ""},
        {"month 0 becomes 1", "yyYY-MM-DD", At(2001, 5, 6), 5, "0>", At(2001, 1, 6), ""},
        {"day limited to the month", "yyYY-MM-DD", At(2001, 2, 6), 8, "39>", At(2001, 2, 9), ""},
        {"month change keeps the day in the month", "yyYY-MM-DD", At(2001, 1, 31), 5, "2>",
         At(2001, 2, 28), ""},
        {"hour over 23 starts again", "hh:mm", At(2001, 1, 1, 4, 0), 0, "25<", At(2001, 1, 1, 5, 0),
         ""},
        {"Right from the day wraps to the year", "yyYY-MM-DD", At(2001, 5, 6), 8, ">1999>",
         At(1999, 5, 6), ""},
        {"a third digit starts anew", "yyYY-MM-DD hh:mm:ss", At(2001, 5, 6, 1, 2, 3), 17, "459>",
         At(2001, 5, 6, 1, 2, 9), ""},
        {"letters are dropped", "yyYY-MM-DD", At(2001, 5, 6), 5, "a-1", At(2001, 5, 6),
         "2001- 1-06"},
    };
    for (const Case& c : cases) {
        DDateTimeCtrl edit;
        edit.SetMask(QString::fromLatin1(c.mask));
        edit.SetDateTime(c.start);
        edit.SetSelete(c.pos);
        Keys(edit, c.keys);
        EXPECT_EQ(edit.GetDateTime(), c.expected) << c.name;
        if (*c.shown) {
            EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.name;
        }
    }
}

TEST(DateTimeEdit, TwoDigitYearsWrapIntoACenturyWindow) {
    struct Case {
        const char* typed;
        int year;
    } cases[] = {{"45", 2045}, {"65", 1965}, {"99", 1999},
                 {"00", 2000}, {"49", 2049}, {"50", 1950}};
    for (const Case& c : cases) {
        DDateTimeCtrl edit;
        edit.SetMask(QStringLiteral("YY-MM-DD"));
        edit.SetDateTime(At(2010, 6, 15));
        edit.SetSelete(0);
        Keys(edit, c.typed);
        LoseFocus(edit);
        EXPECT_EQ(edit.GetDateTime().date().year(), c.year) << c.typed;
    }
}

TEST(DateTimeEdit, LeavingAnUntouchedYearKeepsIt) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("YY-MM-DD"));
    edit.SetDateTime(At(1925, 6, 15));
    edit.SetSelete(0);
    Keys(edit, ">");
    LoseFocus(edit);
    EXPECT_EQ(edit.GetDateTime(), At(1925, 6, 15));
}

TEST(DateTimeEdit, UpAndDownStepAndWrap) {
    const KeysCase cases[] = {
        {"year up at the top wraps", At(2099, 5, 6), 0, "^", At(1900, 5, 6)},
        {"year down at the bottom wraps", At(1900, 5, 6), 0, "v", At(2099, 5, 6)},
        {"leap day to a plain year", At(2024, 2, 29), 0, "^", At(2025, 2, 28)},
        {"January 31 down gives December 31", At(2024, 1, 31), 5, "v", At(2024, 12, 31)},
        {"January 31 up gives February 29", At(2024, 1, 31), 5, "^", At(2024, 2, 29)},
        {"January 31 up in a plain year", At(2023, 1, 31), 5, "^", At(2023, 2, 28)},
        {"day past the month wraps to 1", At(2023, 4, 30), 8, "^", At(2023, 4, 1)},
        {"day 1 down wraps to the last", At(2023, 2, 1), 8, "v", At(2023, 2, 28)},
        {"hour 23 up wraps", At(2023, 2, 1, 23), 11, "^", At(2023, 2, 1, 0)},
        {"second 0 down wraps", At(2023, 2, 1, 0, 0, 0), 17, "v", At(2023, 2, 1, 0, 0, 59)},
        {"minute steps twice", At(2023, 2, 1, 0, 58), 14, "^^", At(2023, 2, 1, 0, 0)},
    };
    for (const KeysCase& c : cases)
        ExpectKeysGive(c);
}

TEST(DateTimeEdit, ReadOnlyRefusesChangesButMovesBetweenSections) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("yyYY-MM-DD"));
    edit.SetDateTime(At(2020, 5, 6));
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.SpinBar()->isHidden());
    edit.SetSelete(0);
    Keys(edit, "1999^v>");
    EXPECT_EQ(edit.GetDateTime(), At(2020, 5, 6));
    EXPECT_EQ(edit.CurrentToken(), T::kMonth);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("05"));
}

TEST(DateTimeEdit, NullClearsOnceEveryQuestionMarkIsReplaced) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("MM-DD"));
    edit.SetDateTime(At(2020, 5, 6));
    edit.SetNull(true);
    edit.SetSelete(0);
    Keys(edit, "^");
    EXPECT_TRUE(edit.IsNull());
    EXPECT_EQ(edit.text(), QStringLiteral("06-??"));
    Keys(edit, ">^");
    EXPECT_FALSE(edit.IsNull());
    EXPECT_EQ(edit.GetDateTime(), At(2020, 6, 7));
}

TEST(DateTimeEdit, SpinBarStepsLikeTheArrowKeys) {
    DDateTimeCtrl edit;
    edit.SetMask(QStringLiteral("yyYY-MM-DD"));
    edit.SetDateTime(At(2020, 12, 6));
    edit.SetSelete(5);
    edit.OnSpin(DDateTimeCtrl::kSpinUp);
    EXPECT_EQ(edit.GetDateTime(), At(2020, 1, 6));
    edit.SpinBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(edit.GetDateTime(), At(2020, 12, 6));
    edit.OnSpin(7);
    EXPECT_EQ(edit.GetDateTime(), At(2020, 12, 6));
}

// Readings that daylight saving skips are readings like any other: 02:30 on the day Berlin puts
// its clocks forward, midnight on the day Santiago does.
TEST(DateTimeEdit, TimesDaylightSavingSkipsAreTypedSteppedAndGivenBackAsTheyRead) {
    const struct {
        const char* zone;
        KeysCase keys;
    } cases[] = {
        {"Europe/Berlin",
         {"hour stepped into the gap", At(2024, 3, 31, 1, 30), 11, "^", At(2024, 3, 31, 2, 30)}},
        {"Europe/Berlin",
         {"hour typed into the gap", At(2024, 3, 31, 9, 30), 11, "02>", At(2024, 3, 31, 2, 30)}},
        {"America/Santiago",
         {"day stepped onto the skipped midnight", At(2024, 9, 7), 8, "^", At(2024, 9, 8)}},
        {"America/Santiago",
         {"day typed onto the skipped midnight", At(2024, 9, 30), 8, "08>", At(2024, 9, 8)}},
    };
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.zone);
        const QDateTime& reading = c.keys.expected;
        ASSERT_TRUE(ZoneSkips(reading.date(), reading.time())) << "tzdata missing?";
        ExpectKeysGive(c.keys);
    }
}
