/*
 * Tests Val's reading of the leading number in a text, round-half-to-even rounding and the CInt
 * and CLng conversions built on it, the float ArcSin and ArcCos, and the tie rule of MaxOf and
 * MinOf.
 */
#include "core/MathUtil.h"
#include "core/Val.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(Val, ReadsTheLeadingNumber) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"12abc", 12}, {"", 0}, {"-3.5e2x", -350}, {" 7", 7}, {"abc", 0}, {"1 2 3", 123}, {"  -  4.5", -4.5},
        {".5", 0.5}, {"5.", 5}, {"1,000", 1}, {"2e", 2}, {"2e+", 2}, {"1.5E-1", 0.15}, {"+8", 8}, {"&H1F", 31},
        {"&O17", 15}, {"-", 0}, {"78°F", 78}, {"\t9\n", 9}, {"1d2", 100},
    };
    // Val skips blanks inside the number ("1 2 3" gives 123, "  -  4.5" gives -4.5), reads &H and
    // &O as hexadecimal and octal (31 and 15), takes d as an exponent letter ("1d2" gives 100),
    // ignores an exponent with no digits ("2e+" gives 2), and gives 0 for text with no number.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(core::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Val, HugeExponentStaysFinite) {
    EXPECT_TRUE(std::isfinite(core::Val("1e999")));
}

TEST(Rounding, HalvesGoToEven) {
    struct Case { double x; double expected; };
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {14.5, 14}, {15.5, 16}, {-3.0, -3}, {1e15 + 0.5, 1e15}};
    // 1e15 + 0.5 is exact in a double, so it is a true half and goes to the even 1e15.
    for (const auto& c : cases) EXPECT_EQ(core::RoundHalfEven(c.x), c.expected) << c.x;
    // CInt and CLng also round halves to even: 102/5 = 20.4 gives 20, -3/5 = -0.6 gives -1, 22.5
    // gives 22, and -7.5 gives -8.
    EXPECT_EQ(core::CInt(102.0 / 5.0), 20);
    EXPECT_EQ(core::CInt(-3.0 / 5.0), -1);
    EXPECT_EQ(core::CInt(22.5), 22);
    EXPECT_EQ(core::CLng(-7.5), -8);
}

TEST(Rounding, IntegerConversionsSaturateInsteadOfWrapping) {
    // Out-of-range values clamp to the 16-bit and 32-bit limits, and NaN gives 0.
    EXPECT_EQ(core::CInt(40000.0), 32767);
    EXPECT_EQ(core::CInt(-40000.0), -32768);
    EXPECT_EQ(core::CLng(1e12), 2147483647);
    EXPECT_EQ(core::CInt(std::nan("")), 0);
}

TEST(ArcFunctions, ValuesAndLimits) {
    // ArcCos(1) and ArcSin(0.5) must be exact; EXPECT_FLOAT_EQ allows the others a few float units
    // of difference.
    EXPECT_EQ(core::ArcCos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(core::ArcCos(0.0f), static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(core::ArcSin(0.5f), static_cast<float>(std::numbers::pi / 6));
    EXPECT_FLOAT_EQ(core::ArcSin(1.0f), static_cast<float>(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(core::ArcSin(-1.0f), static_cast<float>(-std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(core::ArcCos(-1.0f), static_cast<float>(std::numbers::pi));
    EXPECT_FLOAT_EQ(core::ArcCos(0.5f), static_cast<float>(std::numbers::pi / 3));
    EXPECT_FLOAT_EQ(core::ArcCos(-0.5f), static_cast<float>(2 * std::numbers::pi / 3));
}

TEST(MaxMin, SecondArgumentWinsTiesAndTypesMix) {
    EXPECT_EQ(core::MaxOf(3, 3), 3.0f);
    EXPECT_EQ(core::MaxOf(2, 5.5), 5.5f);
    EXPECT_EQ(core::MinOf(-1, 0), -1.0f);
    EXPECT_EQ(core::MinOf(short{4}, 2.5f), 2.5f);
    // 0.0 and -0.0 compare equal: the second argument must come back.
    EXPECT_TRUE(std::signbit(core::MaxOf(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(core::MinOf(-0.0, 0.0)));
}
