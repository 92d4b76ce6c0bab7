#include "core/Format.h"

#include <gtest/gtest.h>

using core::Format;

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatDouble : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDouble, MatchesVB) {
    const auto& c = GetParam();
    EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatDouble, ::testing::Values(
    // Integers: halves go away from zero, unlike the integer conversions.
    FormatCase{2.5, "0", "3"}, FormatCase{3.5, "0", "4"}, FormatCase{-2.5, "0", "-3"},
    FormatCase{0.4, "0", "0"}, FormatCase{-0.4, "0", "0"}, FormatCase{0.0, "0", "0"},
    FormatCase{123456.0, "0", "123456"},
    // Fixed decimals, with half-way values held exactly in binary and not.
    FormatCase{1.25, "0.0", "1.3"}, FormatCase{1.35, "0.0", "1.4"}, FormatCase{0.125, "0.00", "0.13"},
    FormatCase{-0.125, "0.00", "-0.13"}, FormatCase{1.005, "0.00", "1.01"}, FormatCase{9.995, "0.00", "10.00"},
    FormatCase{0.0004, "0.000", "0.000"}, FormatCase{-0.0004, "0.000", "0.000"}, FormatCase{3.14159265, "0.0000", "3.1416"},
    FormatCase{1.0 / 3.0, "0.00000", "0.33333"}, FormatCase{2.0 / 3.0, "0.000000", "0.666667"},
    FormatCase{0.009882, "0.0000", "0.0099"},
    // Thousands separators.
    FormatCase{1234.5, "#,##0", "1,235"}, FormatCase{999.4, "#,##0", "999"}, FormatCase{0.0, "#,##0", "0"},
    FormatCase{-1234567.0, "#,##0", "-1,234,567"}, FormatCase{1234567.891, "#,##0.00", "1,234,567.89"},
    // Optional integer digits.
    FormatCase{0.5, "###0.0", "0.5"}, FormatCase{0.5, "##0.00", "0.50"}, FormatCase{0.5, "###.0", ".5"},
    FormatCase{123.45, "###.0", "123.5"}, FormatCase{1234.0, "##0.00", "1234.00"},
    // A trailing point is the number's own: shown once, with no decimals.
    FormatCase{2999.6, "0.", "3000."}, FormatCase{2999.6, "#,##0. kW", "3,000. kW"},
    // Percent scales by 100 on the decimal digits.
    FormatCase{0.256, "0%", "26%"}, FormatCase{0.12345, "0.00%", "12.35%"}, FormatCase{1.0, "0%", "100%"},
    FormatCase{0.3, "0% OA", "30% OA"},
    // Currency with the minus in front of everything.
    FormatCase{1234.56, "$#,##0.0", "$1,234.6"}, FormatCase{-1234.56, "$#,##0.0", "-$1,234.6"},
    FormatCase{-0.04, "$#,##0.0", "$0.0"},
    // Literal suffixes.
    FormatCase{12.4, "0 sec", "12 sec"}, FormatCase{3.14159, "0.0 kW", "3.1 kW"}, FormatCase{7.46, "0 HP", "7 HP"},
    FormatCase{8.5, "0 hrs", "9 hrs"}, FormatCase{20.0, "0 years", "20 years"}, FormatCase{1234.5, "0 MWh", "1235 MWh"},
    FormatCase{1520.25, "0.0 lumens", "1520.3 lumens"}, FormatCase{45.5, "0°", "46°"}, FormatCase{72.0, "0°F", "72°F"},
    FormatCase{59.0, "0 min", "59 min"}, FormatCase{12.25, "0.0 MWh", "12.3 MWh"},
    // Sections: positive;negative;zero.
    FormatCase{-5.0, "0;(0)", "(5)"}, FormatCase{0.0, "0;(0);\"nil\"", "nil"}, FormatCase{5.0, "0;(0)", "5"}));

TEST(Format, FloatUsesItsSevenSignificantDigits) {
    // 2.675f is 2.67499995... in binary; VB formats the single's own digits, "2.675".
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    EXPECT_EQ(Format(2.675, "0.00"), "2.68");
    // 212 degF in single-precision SI conversion lands just above 100.
    float c = 212.0f * static_cast<float>(1.0 / 1.8) + static_cast<float>(-32.0 / 1.8);
    EXPECT_EQ(Format(c, "0.0"), "100.0");
    EXPECT_EQ(Format(0.1f, "0.000000"), "0.100000");
}

TEST(Format, NonFiniteValuesDoNotCrash) {
    EXPECT_FALSE(Format(std::numeric_limits<double>::quiet_NaN(), "0.0").empty());
    EXPECT_FALSE(Format(std::numeric_limits<double>::infinity(), "#,##0").empty());
}

TEST(FormatDate, TimeAndDatePatterns) {
    struct Case { int hour; const char* expected; };
    for (Case c : {Case{0, "12 AM"}, Case{1, "1 AM"}, Case{11, "11 AM"}, Case{12, "12 PM"}, Case{13, "1 PM"}, Case{23, "11 PM"}}) {
        core::DateTime t;
        t.hour = c.hour;
        EXPECT_EQ(core::FormatDate(t, "h AMPM"), c.expected) << c.hour;
    }
    // Day numbers count from 31 December 1899: day 1 is 1 January, day 172 is 21 June.
    EXPECT_EQ(core::FormatDate(core::DateFromSerial(1 + 1), "mmm d"), "Jan 1");
    EXPECT_EQ(core::FormatDate(core::DateFromSerial(172 + 1), "mmm d"), "Jun 21");
    EXPECT_EQ(core::FormatDate(core::DateFromSerial(365 + 1), "mmm d"), "Dec 31");
    core::DateTime july;
    july.year = 2001;
    july.month = 7;
    july.day = 4;
    EXPECT_EQ(core::FormatDate(july, "mmmm"), "July");
    EXPECT_EQ(core::FormatDate(july, "dd/mm/yyyy"), "04/07/2001");
    auto noon = core::DateFromSerial(2.5);
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(core::FormatDate(noon, "hh:nn AM/PM"), "12:00 PM");
}
