// The tests that every form of Ratio must pass. Each form's test unit defines
// Ratio, and add() for its own form of addition, then includes this file.
//
// add() takes its operands by reference so that a sum that changed one of
// them would show in the caller's value.
#ifndef TESTS_RATIO_SUITE_H
#define TESTS_RATIO_SUITE_H

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

// Collects what print() writes to standard output.
class RatioTest : public ::testing::Test
{
protected:
    void SetUp() override { saved_ = std::cout.rdbuf(captured_.rdbuf()); }
    void TearDown() override { std::cout.rdbuf(saved_); }

    std::string Printed() const { return captured_.str(); }

    std::string TextOf(const Ratio& r)
    {
        captured_.str("");
        r.print();
        return Printed();
    }

private:
    std::ostringstream captured_;
    std::streambuf* saved_ = nullptr;
};

struct PrintCase {
    int num;
    int den;
    const char* text;
};

inline std::ostream& operator<<(std::ostream& out, const PrintCase& c)
{
    return out << c.num << ", " << c.den;
}

// A number as a test's name may hold it: only letters, digits and _.
inline std::string NameOf(int n)
{
    return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n);
}

// Names a case by its fraction, as in 1_minus2.
inline std::string
PrintCaseName(const ::testing::TestParamInfo<PrintCase>& info)
{
    return NameOf(info.param.num) + "_" + NameOf(info.param.den);
}

const PrintCase kPrintCases[] = {
    {3, 4, "3/4"},
    // Never reduced.
    {2, 4, "2/4"},
    // Signs stay where they were given.
    {1, -2, "1/-2"},
    {-1, 2, "-1/2"},
    {-7, -9, "-7/-9"},
    // Zeros are kept, even as a denominator.
    {5, 0, "5/0"},
    {0, 1, "0/1"},
    // No width, fill or digit grouping.
    {123456, 7, "123456/7"},
};

struct SumCase {
    int xnum, xden, ynum, yden;
    const char* sum;
};

inline std::ostream& operator<<(std::ostream& out, const SumCase& c)
{
    return out << c.xnum << '/' << c.xden << " + " << c.ynum << '/' << c.yden;
}

// Names a case by its sum, as in 3_4_plus_2_3.
inline std::string SumCaseName(const ::testing::TestParamInfo<SumCase>& info)
{
    const SumCase& c = info.param;
    return NameOf(c.xnum) + "_" + NameOf(c.xden) + "_plus_" + NameOf(c.ynum) +
           "_" + NameOf(c.yden);
}

const SumCase kSumCases[] = {
    // The programs' own sum, and the same the other way round.
    {3, 4, 2, 3, "17/12"},
    {2, 3, 3, 4, "17/12"},
    // Never reduced.
    {1, 2, 1, 2, "4/4"},
    {1, 4, 1, 4, "8/16"},
    {2, 4, 1, 4, "12/16"},
    // A zero denominator carries into the sum.
    {1, 0, 1, 2, "2/0"},
    {1, 2, 1, 0, "2/0"},
    // Signs are not moved.
    {1, -2, 1, 2, "0/-4"},
    {-1, 2, 1, 3, "-1/6"},
    {-1, -2, -1, -2, "4/4"},
    // Zero on either side.
    {0, 1, 0, 1, "0/1"},
    {5, 1, 0, 1, "5/1"},
};

// Tests that print writes the two numbers and a slash, and nothing else.
class RatioPrintTest : public RatioTest,
                       public ::testing::WithParamInterface<PrintCase>
{};

TEST_P(RatioPrintTest, WritesNumeratorSlashDenominator)
{
    const PrintCase& c = GetParam();
    EXPECT_EQ(c.text, TextOf(Ratio(c.num, c.den)));
}

INSTANTIATE_TEST_SUITE_P(Fractions, RatioPrintTest,
                         ::testing::ValuesIn(kPrintCases), PrintCaseName);

// Tests that print ends no line, so two prints run together.
TEST_F(RatioTest, PrintsRunTogether)
{
    Ratio(3, 4).print();
    Ratio(1, 2).print();
    EXPECT_EQ("3/41/2", Printed());
}

// Tests that a copy or an assignment carries both fields.
TEST_F(RatioTest, CopiesAndAssignsBothFields)
{
    Ratio r(3, 4);
    Ratio copy(r);
    Ratio t(0, 1);
    t = r;
    EXPECT_EQ("3/4", TextOf(copy));
    EXPECT_EQ("3/4", TextOf(t));
}

// Tests the sum: cross-multiplied, never reduced, operands left alone.
class RatioSumTest : public RatioTest,
                     public ::testing::WithParamInterface<SumCase>
{};

TEST_P(RatioSumTest, CrossMultipliesWithoutReducing)
{
    const SumCase& c = GetParam();
    Ratio x(c.xnum, c.xden);
    Ratio y(c.ynum, c.yden);
    EXPECT_EQ(c.sum, TextOf(add(x, y)));
}

TEST_P(RatioSumTest, GivesTheSameSumEitherWayRound)
{
    const SumCase& c = GetParam();
    Ratio x(c.xnum, c.xden);
    Ratio y(c.ynum, c.yden);
    EXPECT_EQ(TextOf(add(x, y)), TextOf(add(y, x)));
}

TEST_P(RatioSumTest, LeavesBothOperandsUnchanged)
{
    const SumCase& c = GetParam();
    Ratio x(c.xnum, c.xden);
    Ratio y(c.ynum, c.yden);
    const std::string x_before = TextOf(x);
    const std::string y_before = TextOf(y);
    add(x, y);
    EXPECT_EQ(x_before, TextOf(x));
    EXPECT_EQ(y_before, TextOf(y));
}

INSTANTIATE_TEST_SUITE_P(Fractions, RatioSumTest,
                         ::testing::ValuesIn(kSumCases), SumCaseName);

// A test that fails may mean that Ratio was changed on purpose, as a teacher
// may: after the tests, say which expectations to change with it.
class SaysWhereExpectationsLive : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (::testing::UnitTest::GetInstance()->failed_test_count() == 0) {
            return;
        }
        std::cout << "These tests expect Ratio as the programs first had "
                     "it: each sum cross-multiplied and never reduced, and "
                     "called by its first name (sum, operator+). If you "
                     "changed that on purpose, change the cases in "
                     "tests/unit/ratio_suite.h to match, and, for a renamed "
                     "member, the call in tests/unit/<program>_test.cpp.\n";
    }
};

// Registered before main runs the tests; GoogleTest owns it from here.
// NOLINTBEGIN(cert-err58-cpp,cppcoreguidelines-owning-memory)
inline const bool kSaysWhereExpectationsLive =
    ::testing::AddGlobalTestEnvironment(new SaysWhereExpectationsLive) !=
    nullptr;
// NOLINTEND(cert-err58-cpp,cppcoreguidelines-owning-memory)

#endif
