// The formula evaluator: precedence and grouping, functions, variables read at every
// computation, and texts it refuses.
#include "foundation/core/ExpressionCompute.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<ExpressionCompute>);
static_assert(!std::is_copy_assignable_v<ExpressionCompute>);

namespace {

struct Formula {
    const char* text;
    double value;
};

// Parses and computes in one step. With '\0' as terminator the whole text must be a formula; a
// refused text fails the check but is still computed, giving 0.
double Value(const char* text, ExpressionVariantTable* table = nullptr) {
    ExpressionCompute e(table);
    EXPECT_EQ(e.SetExpression(text, nullptr, '\0'), 1) << text;
    return e.Compute();
}

} // namespace

TEST(ExpressionComputeTest, ComputesByPrecedenceFromTheLeft) {
    // Two rules are easy to get wrong. Powers group from the left, so 2^3^2 is (2^3)^2 = 64 and
    // not 2^9 = 512. A leading minus binds weaker than a power, so -2^2 is -(2^2) = -4.
    const Formula formulas[] = {
        {"2+3*4", 14},
        {"2*3+4", 10},
        {"1-2+3", 2},
        {"2/2*3", 3},
        {"-2^2", -4},
        {"-2*3", -6},
        {"2^3*2", 16},
        {"1+2^3*4", 33},
        {"(2+3)*4", 20},
        {"2^3^2", 64},
        {"1+2*3-4", 3},
        {"2*3+4*5", 26},
        {"1+2*3^2+1", 20},
        {"10-2-3", 5},
        {"8/4/2", 1},
        {"-2+3", 1},
        {"(-2)*(-3)", 6},
        {"((1+2))*((3))", 9},
        {"1.5e2+.5", 150.5},
        {"2E-1*10", 2},
        {"min(3,PI())", 3},
        {"min(-1,-2)", -2},
        {"min(1,(2+3))", 1},
        {"min((4),2*3)", 4},
        {"PI()*2", 2 * 3.141592653589793},
        {"3-min(1,2)*2", 1},
        {"007", 7},
    };
    for (const Formula& f : formulas)
        EXPECT_DOUBLE_EQ(Value(f.text), f.value) << f.text;
}

TEST(ExpressionComputeTest, RefusesInvalidTextsAndThenComputesZero) {
    // A minus is a sign only at the start of a formula, a parenthesis or an argument: 2*-3 is
    // refused, while (-2)*(-3) and min(-1,-2) above are accepted.
    const char* invalid[] = {
        "",        "()",   "2*-3", "1 +2", "2PI()",      "(1+2",    "1+2)",  "1+",      "*2",
        "2(3)",    "(2)3", "1..2", ".",    "min(1,2,3)", "min(1)",  "PI(1)", "min(1,2", "x",
        "mi(1,2)", "1e",   "0x10", "2++3", "min(x,1)",   "sqrt(4)", " 1",    "1 ",
    };
    for (const char* text : invalid) {
        ExpressionCompute e;
        // A valid formula is loaded first, so the 0 from Compute shows that a refused text also
        // discards the earlier formula, which would give 2.
        ASSERT_EQ(e.SetExpression("1+1", nullptr, '\0'), 1);
        EXPECT_EQ(e.SetExpression(text, nullptr, '\0'), 0) << '"' << text << '"';
        EXPECT_EQ(e.Compute(), 0) << '"' << text << '"';
    }
}

TEST(ExpressionComputeTest, StopsAtTheTerminatorOnlyOutsideParentheses) {
    ExpressionCompute e;
    const char* text = "1+2,7";
    const char* end = nullptr;
    ASSERT_EQ(e.SetExpression(text, &end, ','), 1);
    // The end pointer stands on the terminator itself, so a caller can go on reading from there.
    EXPECT_EQ(end, text + 3);
    EXPECT_EQ(e.Compute(), 3);

    // The comma inside the parentheses does not end the formula and is no operator either, so the
    // whole text is refused.
    EXPECT_EQ(e.SetExpression("(1,2)+3,4", &end, ','), 0);
    EXPECT_EQ(e.SetExpression("1+2", &end, ','), 0); // never reaches the terminator
    EXPECT_EQ(e.SetExpression(",1", &end, ','), 0);
}

TEST(ExpressionComputeTest, ReadsVariablesAgainAtEachComputation) {
    ExpressionVariantTable table;
    table.SetVariant("x", 2);
    table.SetVariant("a", 10);
    table.SetVariant("ab", 3);
    table.SetVariant("unit price", 4);

    EXPECT_EQ(Value("(x)", &table), 2);
    ExpressionCompute e(&table);
    ASSERT_EQ(e.SetExpression("(1+x)*3", nullptr, '\0'), 1);
    EXPECT_EQ(e.Compute(), 9);
    table.SetVariant("x", 5);
    EXPECT_EQ(e.Compute(), 18);
    table.RemoveVariant("x");
    // The parsed formula outlives the name and gives (1 + 0) * 3 = 3.
    EXPECT_EQ(e.Compute(), 3); // a removed variable reads as 0

    EXPECT_EQ(Value("ab*2", &table), 6); // the longest name
    EXPECT_EQ(Value("a*2", &table), 20);
    EXPECT_EQ(Value("unit price*a", &table), 40);

    ASSERT_EQ(e.SetExpression("a+1", nullptr, '\0'), 1);
    e.LinkVariantTable(nullptr);
    EXPECT_EQ(e.Compute(), 1); // no table linked: the variable reads as 0

    table.Clear();
    // A name must be known when the text is parsed: here no table is linked, and after the
    // relinking below the table is empty. Only a name lost after parsing reads as 0.
    EXPECT_EQ(e.SetExpression("a", nullptr, '\0'), 0);
    e.LinkVariantTable(&table);
    EXPECT_EQ(e.SetExpression("a", nullptr, '\0'), 0);
    const char* end = nullptr;
    EXPECT_FALSE(table.Analyse("a", &end));
}

TEST(ExpressionComputeTest, GivesThePlatformResultsForDivisionByZeroAndHugeNumbers) {
    // No error is signalled, so a caller that needs a finite number has to check the result
    // itself.
    EXPECT_TRUE(std::isinf(Value("1/0")));
    EXPECT_TRUE(std::isnan(Value("0/0")));
    EXPECT_TRUE(std::isinf(Value("1e999")));
    EXPECT_EQ(Value("1e-999"), 0);
}

TEST(ExpressionComputeTest, RefusesNestingTooDeepForTheStack) {
    // 5000 levels are refused and 50 accepted below, so the limit lies somewhere in between.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    ExpressionCompute e;
    EXPECT_EQ(e.SetExpression(deep.c_str(), nullptr, '\0'), 0);
    std::string calls;
    for (int i = 0; i < 5000; ++i)
        calls += "min(1,";
    // The text is well formed, min(1,min(1,...1)), so only its depth can be the reason for the
    // refusal.
    calls += "1" + std::string(5000, ')');
    EXPECT_EQ(e.SetExpression(calls.c_str(), nullptr, '\0'), 0);
    const std::string fine = std::string(50, '(') + "2" + std::string(50, ')');
    EXPECT_EQ(e.SetExpression(fine.c_str(), nullptr, '\0'), 1);
    EXPECT_EQ(e.Compute(), 2);
}
