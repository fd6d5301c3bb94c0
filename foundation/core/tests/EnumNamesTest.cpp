/*
 * Checks the code-to-name lookups, the joining of level names and the meter difference, each
 * through a table of cases. A code that a lookup does not know gives an empty text and no error.
 * The meter difference is tested on numbers and then on texts, the latter under a German locale,
 * where a parser that follows the locale would misread the decimal point.
 */
#include "foundation/core/EnumNames.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(EnumNames, CodesGiveTheirNamesAndOthersNothing) {
    struct Case {
        QString (*name)(short);
        short code;
        const char* text;
    };
    const Case cases[] = {
        {ZTGetPubMeterShareModeName, 1, "按使用面积分摊"},
        {ZTGetPubMeterShareModeName, 3, "按户均摊"},
        {ZTGetPubMeterShareModeName, 0, ""},
        {ZTGetLaborContractTermName, 2, "无固定期限"},
        {ZTGetLaborContractTermName, 100, "其它"},
        {ZTGetLaborContractTermName, 3, ""},
        {ZTGetLaborContractProbTermName, 0, "无试用期"},
        {ZTGetLaborContractProbTermName, 1, "指定试用期"},
        {ZTGetChargeItemTypeName, 2, "抄表收费项目"},
        {ZTGetChargeItemTypeName, -1, ""},
        {ZTGetFeeTypeName, 1, "房间仪表费用"},
        {ZTGetFeeTypeName, 2, "公共仪表费用"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(EnumNames, LongNameJoinsTheLevelsAndSkipsAnEmptyMiddleLevel) {
    struct Case {
        // Says how deep the name goes: 1 takes n1 alone, 4 runs through to n4, and 0 and 5 give an
        // empty text.
        short level;
        const char *n1, *n2, *n3, *n4, *expected;
    };
    const Case cases[] = {
        {1, "东区", "", "一号楼", "A101", "东区"},
        {2, "东区", "", "", "", "东区．"},
        {2, "东区", "北片", "", "", "东区．北片"},
        {3, "东区", "", "一号楼", "", "东区．一号楼"},
        {3, "东区", "北片", "一号楼", "", "东区．北片．一号楼"},
        {4, "东区", "", "一号楼", "A101", "东区．一号楼．A101"},
        {4, "东区", "北片", "一号楼", "A101", "东区．北片．一号楼．A101"},
        {0, "东区", "", "", "", ""},
        {5, "东区", "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTGetABCLongName(c.level, c.n1, c.n2, c.n3, c.n4), QString::fromUtf8(c.expected))
            << c.level;
}

TEST(EnumNames, MeterDifferenceTurnsOverAtTheFullScale) {
    struct Case {
        double current, previous, full, diff;
    };
    // 5 after 9990 has turned over: 10000 - 9990 + 5 = 15. A reading above the full scale acts as
    // the full scale: 12000 after 9000 gives 10000 - 9000 = 1000.
    const Case cases[] = {
        {120, 100, 10000, 20},      {5, 9990, 10000, 15}, {100, 100, 10000, 0},
        {12000, 9000, 10000, 1000}, {5, 12000, 10000, 5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ZTComputeMeterReadDiff(c.current, c.previous, c.full), c.diff)
            << c.current << " after " << c.previous;
}

TEST(EnumNames, MeterDifferenceOfTextsIgnoresSeparatorsAndTheLocale) {
    struct Case {
        const char *current, *previous, *full;
        double diff;
    };
    // An empty or non-numeric text counts as 0, and a unit after the number is ignored. -5 after 0
    // turns over to 100 - 0 - 5 = 95.
    const Case cases[] = {
        {"1,234.5", "1,000", "100,000", 234.5},
        {"120", "", "10000", 120},
        {"  120.25kWh", "+20", "10000", 100.25},
        {"abc", "0", "100", 0},
        {"-5", "0", "100", 95},
    };
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German)); // decimal comma
    // The C library keeps its own locale apart from Qt's, so both are switched.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ZTComputeMeterReadDiff(QString::fromUtf8(c.current),
                                                QString::fromUtf8(c.previous),
                                                QString::fromUtf8(c.full)),
                         c.diff)
            << c.current;
    // EXPECT does not leave the test on a failure, so the locales are put back in that case too.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(old);
}

} // namespace
