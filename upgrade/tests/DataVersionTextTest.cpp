/*
 * Checks which stored texts count as a given data version, and how the number at the start of a
 * text is read.
 */
#include "upgrade/DataVersionText.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* name;
    const char* stored;
    int expected;
    bool passes;
};

// Length and number are judged separately: "100" has the right number but only three characters,
// while "100100" has six characters but reads as 100100.
const VersionCase kCases[] = {
    {"number and three blanks", "100   ", 100, true},
    {"leading zeros fill the six characters", "000100", 100, true},
    {"any three non-digits after the number", "100abc", 100, true},
    {"current version with blanks", "510   ", 510, true},
    {"current version with zeros", "000510", 510, true},
    {"number alone is too short", "100", 100, false},
    {"seven characters are too long", "100    ", 100, false},
    {"text before the number", "abc100", 100, false},
    {"another version", "200   ", 100, false},
    {"more digits make another number", "100100", 100, false},
    {"short version is no match", "51    ", 510, false},
    {"leading blanks are skipped", "   510", 510, true},
    {"empty text", "", 0, false},
};

TEST(DataVersionText, AcceptsSixCharactersBeginningWithTheVersion) {
    // The message puts the stored text in quotes so that trailing blanks can be seen in a failure.
    for (const VersionCase& c : kCases)
        EXPECT_EQ(migrava::IsDataVersionText(QString::fromUtf8(c.stored), c.expected), c.passes)
            << c.name << ": \"" << c.stored << "\"";
}

// Blanks are skipped, one sign is taken and reading stops at the first other character, so "
// -12x" gives -12; without digits the result is 0.
TEST(DataVersionText, LeadingIntegerReadsLikeTheCLibrary) {
    EXPECT_EQ(migrava::LeadingInteger(QStringLiteral("  -12x")), -12);
    EXPECT_EQ(migrava::LeadingInteger(QStringLiteral("+7")), 7);
    EXPECT_EQ(migrava::LeadingInteger(QStringLiteral("x7")), 0);
    EXPECT_EQ(migrava::LeadingInteger(QString()), 0);
}

} // namespace
