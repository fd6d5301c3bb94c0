#include "outside/excel/NumberFormat.h"

#include <gtest/gtest.h>

using excel::NumberFormat;

namespace {

struct Case {
    const char* code;
    double value;
    const char* text;
};

void Check(const std::vector<Case>& cases, bool date1904 = false) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.code << "\" " << c.value);
        EXPECT_EQ(
            NumberFormat(QString::fromUtf8(c.code)).FormatNumber(c.value, date1904).toStdString(),
            c.text);
    }
}

} // namespace

// At most 11 characters (a minus sign aside), as a cell of the standard width shows General.
TEST(NumberFormat, GeneralShowsWhatAStandardCellHolds) {
    Check({
        {"General", 0, "0"},
        {"General", -7, "-7"},
        {"General", 0.1 + 0.2, "0.3"},
        {"General", 1.0 / 3, "0.333333333"},
        {"General", 2.0 / 3, "0.666666667"},
        {"General", -1.0 / 3, "-0.333333333"},
        {"General", 0.00001, "0.00001"},
        {"General", 0.0000123456789, "1.23457E-05"},
        {"General", 1e-10, "1E-10"},
        {"General", 123.456789012345, "123.456789"},
        {"General", 13620476859, "13620476859"},
        {"General", 12345678901.23, "12345678901"},
        {"General", 99999999999.7, "1E+11"},
        {"General", 123456789012, "1.23457E+11"},
        {"General", 1e15, "1E+15"},
        {"General", -330106198503168793.0, "-3.30106E+17"},
        {"", 2.5, "2.5"}, // no code at all
        {"general", 4, "4"},
    });
}

TEST(NumberFormat, DigitPlaceholdersSeparatorsAndScaling) {
    Check({
        {"0", 0.4, "0"},
        {"0", -0.6, "-1"},
        {"0", 2.5, "3"}, // half away from zero
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.001, "0.00"},
        {"#", 0.4, ""},
        {"#.00", 0.5, ".50"},
        {"#.##", 3.1, "3.1"},
        {"0.0?", 3.1, "3.1 "},
        {".00", 12.5, "12.50"},
        {"00000", 123, "00123"},
        {"00000", 1234567, "1234567"},
        {"000-0000", 5551234, "555-1234"},
        {"000-0000", 12345678, "1234-5678"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", -1234, "-1,234"},
        {"#,##0", 0, "0"},
        {"00,000", 5, "00,005"},
        {"#,##0,", 1234567, "1,235"},
        {"0.0,,", 1234567, "1.2"},
        {"0%", 0.125, "13%"},
        {"0.00%", -0.5, "-50.00%"},
        {"0\" kg\"", 5, "5 kg"},
        {"\\#0", 5, "#5"},
        {"0.00*x", 5, "5.00"},
        {"_(0_)", 5, " 5 "},
    });
}

TEST(NumberFormat, SectionsAndConditions) {
    Check({
        {"#,##0.00_);(#,##0.00)", 5, "5.00 "},
        {"#,##0.00_);(#,##0.00)", -5, "(5.00)"},
        {"#,##0.00_);[Red](#,##0.00)", -1234.5, "(1,234.50)"},
        {"0.00;-0.00;\"零\"", 0, "零"},
        {"0;-0;;@", 0, ""},
        {";;;", 5, ""},
        {"0;\"minus \"0", -3, "minus 3"},
        {"[Red]0.00", -1, "-1.00"},
        {"[<0]\"neg\";\"other\"", -1, "neg"},
        {"[<0]\"neg\";\"other\"", 5, "other"},
        {"[>=100]0;[<0]\"minus\"0;0.0", 150, "150"},
        {"[>=100]0;[<0]\"minus\"0;0.0", -3, "minus3"},
        {"[>=100]0;[<0]\"minus\"0;0.0", 5, "5.0"},
        {"\"第\"G/通用格式\"名\"", 3, "第3名"},
        {"General\" kg\"", 2.5, "2.5 kg"},
        {"[$€-407]#,##0.00", 1234.5, "€1,234.50"},
        {"#,##0.00 [$€-407]", -1234.5, "-1,234.50 €"},
        {"\"¥\"#,##0.00;\"¥\"\\-#,##0.00", -1234.5, "¥-1,234.50"},
        {"@", 42, "42"},
        {"\"Name: \"@", 42, "42"},
    });
}

TEST(NumberFormat, ExponentsAndFractions) {
    Check({
        {"0.00E+00", 200000, "2.00E+05"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", 999900, "1.00E+06"}, // rounded up past the placeholders
        {"0.00E+00", -1234, "-1.23E+03"},
        {"0.0E-0", 1234, "1.2E3"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"##0.0E+0", 0.00012, "120.0E-6"},
        {"# ?/?", 1.5, "1 1/2"},
        {"# ?/?", 2, "2    "},
        {"?/?", 0.75, "3/4"},
        {"?/?", 1.5, "3/2"},
        {"# ?/8", 1.5, "1 4/8"},
        {"# ?\?/??", 1.25, "1  1/4 "},
    });
}

TEST(NumberFormat, DatesAndTimesInBothDateSystems) {
    Check({
        {"yyyy-mm-dd", 45356, "2024-03-05"},
        {"yyyy-mm-dd hh:mm", 45356.5, "2024-03-05 12:00"},
        {"m/d/yy", 45356, "3/5/24"},
        {"yy", 45356, "24"},
        {"d-mmm-yy", 45356, "5-Mar-24"},
        {"ddd dd mmm", 45356, "Tue 05 Mar"},
        {"dddd, mmmm d, yyyy", 45356, "Tuesday, March 5, 2024"},
        {"mmmmm", 45356, "M"},
        {"yyyy-m", 45356, "2024-3"},
        {"aaa", 45356, "二"},
        {"yyyy\"年\"m\"月\"d\"日\" aaaa", 45356, "2024年3月5日 星期二"},
        {"yyyy-mm-dd", 0, "1900-01-00"},
        {"yyyy-mm-dd", 60, "1900-02-29"},
        {"yyyy-mm-dd", 61, "1900-03-01"},
        {"yyyy-mm-dd", -1, "########"},
        {"yyyy-mm-dd", 3e6, "########"},
        {"hh:mm", 10.5 / 24, "10:30"},
        {"hh:mm", (10 * 3600 + 30 * 60 + 59) / 86400.0, "10:30"},
        {"hh:mm:ss", (10 * 3600 + 30 * 60 + 59.6) / 86400.0, "10:31:00"},
        {"h:m", (9 * 60 + 5) / 1440.0, "9:5"},
        {"m:ss", (5 * 60 + 7) / 86400.0, "5:07"},
        {"h:mm AM/PM", 14.0 / 24 + 5 / 1440.0, "2:05 PM"},
        {"h:mm:ss AM/PM", 0, "12:00:00 AM"},
        {"h A/P", 0.5, "12 P"},
        {"h a/p", 0.25, "6 a"},
        {"[$-409]h:mm AM/PM", 0.75, "6:00 PM"},
        {"上午/下午h\"时\"mm\"分\"", 0.75, "下午6时00分"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"[mm]:ss", 1.0 / 24, "60:00"},
        {"[ss]", 1.0 / 1440, "60"},
        {"hh:mm:ss.000", 0.5 + 1.5 / 86400, "12:00:01.500"},
        {"mm:ss.0", 61.26 / 86400, "01:01.3"},
    });
    Check(
        {
            {"yyyy-mm-dd", 0, "1904-01-01"},
            {"yyyy-mm-dd", 45356, "2028-03-06"},
            {"dddd", 0, "Friday"},
        },
        true);
}

TEST(NumberFormat, BuiltInFormatsAsAChineseSystemShowsThem) {
    struct BuiltIn {
        int index;
        double value;
        const char* text;
    };
    for (const BuiltIn& c : {
             BuiltIn{0, 1.0 / 3, "0.333333333"}, BuiltIn{1, 2.5, "3"},
             BuiltIn{4, 1234.5, "1,234.50"}, BuiltIn{7, -1234.5, "¥-1,234.50"},
             BuiltIn{10, 0.974, "97.40%"}, BuiltIn{11, 200000, "2.00E+05"},
             BuiltIn{14, 45356, "2024/3/5"}, BuiltIn{20, 10.5 / 24, "10:30"},
             BuiltIn{22, 45356 + 10.5 / 24, "2024/3/5 10:30"}, BuiltIn{31, 45356, "2024年3月5日"},
             BuiltIn{32, 10.5 / 24, "10时30分"}, BuiltIn{35, 0.75, "下午6时00分00秒"},
             BuiltIn{46, 1.5, "36:00:00"}, BuiltIn{47, 61.26 / 86400, "01:01.3"},
             BuiltIn{49, 42, "42"},
             BuiltIn{163, 2.5, "2.5"}, // none of the spreadsheet's own: General
         }) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(NumberFormat(excel::BuiltInFormatCode(c.index))
                      .FormatNumber(c.value, false)
                      .toStdString(),
                  c.text);
    }
}

TEST(NumberFormat, TextsStandAsTheyAreUnlessTheFormatHasATextSection) {
    struct TextCase {
        const char* code;
        const char* text;
        const char* shown;
    };
    for (const TextCase& c : {
             TextCase{"General", "  带空格  ", "  带空格  "},
             TextCase{"0.00", "abc", "abc"},
             TextCase{"@", "007", "007"},
             TextCase{"\"Name: \"@", "text", "Name: text"},
             TextCase{"0;-0;0;\"[\"@\"]\"", "x", "[x]"},
             TextCase{"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", "x", " x "},
             TextCase{";;;", "hidden", ""},
         }) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code))
                      .FormatText(QString::fromUtf8(c.text))
                      .toStdString(),
                  c.shown);
    }
}
