// Value axis of the hourly result charts.
#include "loads/ui/HourlyPlotAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using loadsui::HourlyAxisRange;
using loadsui::HourlyTickStep;

TEST(HourlyAxis, RangesRoundOutwardToWholeSteps) {
    struct Case {
        float lo, hi;
        bool unit;
        float min, max, step;
        int divisions;
    } cases[] = {
        // Positive data are widened (10.8 .. 52.8), anchored at zero, step 10.
        {12, 48, false, 0, 60, 10, 6},
        // Negative data: max 0, min -33, step 5.
        {-30, -5, false, -35, 0, 5, 7},
        // Cooling load factors are fixed at 0 .. 1 in tenths whatever the data.
        {0.12f, 0.87f, true, 0, 1, 1, 10},
        {-3, 40, true, 0, 1, 1, 10},
        // Data crossing zero: -11 .. 44 on a step of 10.
        {-10, 40, false, -20, 50, 10, 7},
        // A large total load: 0 .. 60 500 with a step of 10 000.
        {2000, 55000, false, 0, 70000, 10000, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const auto a = HourlyAxisRange(c.lo, c.hi, c.unit);
        EXPECT_FLOAT_EQ(a.Min, c.min);
        EXPECT_FLOAT_EQ(a.Max, c.max);
        EXPECT_FLOAT_EQ(a.Step, c.step);
        EXPECT_EQ(a.Divisions, c.divisions);
    }
}

TEST(HourlyAxis, TickStepIsSmallestCoveringOneTwoFive) {
    EXPECT_FLOAT_EQ(HourlyTickStep(52.8f), 10);
    EXPECT_FLOAT_EQ(HourlyTickStep(33), 5);
    EXPECT_FLOAT_EQ(HourlyTickStep(15), 2);
    EXPECT_FLOAT_EQ(HourlyTickStep(0.3f), 1);   // never below 1
    EXPECT_FLOAT_EQ(HourlyTickStep(45000), 5000);
}

TEST(HourlyAxis, AllZeroDataKeepsAPlotHeightAndDrawsNoDivisions) {
    const auto a = HourlyAxisRange(0, 0, false);
    EXPECT_FLOAT_EQ(a.Max, 0);
    EXPECT_LT(a.Min, a.Max);
    EXPECT_EQ(a.Divisions, 0);
}

TEST(HourlyAxis, LabelPatternFollowsTheTopOfTheAxis) {
    EXPECT_EQ(loadsui::HourlyLabelFormat(70000), "#,##0");
    EXPECT_EQ(loadsui::HourlyLabelFormat(60), "0");
    EXPECT_EQ(loadsui::HourlyLabelFormat(5), "0.0");
    EXPECT_EQ(loadsui::HourlyLabelFormat(1), "0.00");
}

TEST(HourlyAxis, HugeAndNonFiniteDataStillGetAWholeAxis) {
    // Above 5e10 the decades 10^1 .. 10^10 no longer cover the range; the step keeps scaling so
    // ten steps cover it.  Not-a-number and infinite data get the plain 0 .. 1 axis.
    struct Case { float lo, hi; float step; } cases[] = {
        {0, 6e10f, 1e10f}, {0, 1e12f, 2e11f}, {-4e20f, 3e20f, 1e20f}, {0, 1e38f, 2e37f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const auto a = HourlyAxisRange(c.lo, c.hi, false);
        EXPECT_FLOAT_EQ(a.Step, c.step);
        EXPECT_LE(a.Min, c.lo);
        EXPECT_GE(a.Max, c.hi);
        EXPECT_GE(a.Divisions, 2);
        EXPECT_LE(a.Divisions, 20);
    }
    // Next to the float limit the axis stops at half of it, still finite and divided.
    const auto top = HourlyAxisRange(0, 3e38f, false);
    EXPECT_TRUE(std::isfinite(top.Max));
    EXPECT_GE(top.Divisions, 2);
    EXPECT_LE(top.Divisions, 20);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [lo, hi] : {std::pair{0.0f, inf}, std::pair{-inf, 5.0f}, std::pair{nan, 3.0f}, std::pair{0.0f, nan}}) {
        const auto a = HourlyAxisRange(lo, hi, false);
        EXPECT_EQ(a.Min, 0.0f);
        EXPECT_EQ(a.Max, 1.0f);
        EXPECT_EQ(a.Divisions, 10);
    }
    EXPECT_FLOAT_EQ(HourlyTickStep(nan), 1);
}
