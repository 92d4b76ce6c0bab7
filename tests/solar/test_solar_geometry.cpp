// Declination, equation of time, sunrise hour angle and day length, and the calendar.
#include "solar/SolarGeometry.h"

#include "core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace solar;

namespace {

TEST(SolarGeometry, DeclinationThroughTheYear) {
    struct Case {
        int16_t day;
        float degrees;
    } cases[] = {{1, -23.01f}, {81, -0.13f}, {172, 23.45f}, {264, -0.02f}, {355, -23.45f}};
    for (const Case& c : cases) EXPECT_NEAR(SolarDeclination(c.day), c.degrees, 0.005f) << c.day;
    // Independent check with exact radians: Cooper-type cosine form, 23.45 deg amplitude.
    for (int16_t n = 1; n <= 365; ++n) {
        const double rad = std::numbers::pi / 180;
        const double expected = std::asin(std::sin(-23.45 * rad) * std::cos((n + 10) * 360.0 / 365.25 * rad)) / rad;
        EXPECT_NEAR(SolarDeclination(n), expected, 0.01) << n;
    }
}

// The declination text's claims about the relation, against Spencer's Fourier series (J. W.
// Spencer, "Fourier series representation of the position of the sun", Search 2(5), 1971):
// about 1.1° apart at most, in autumn (late September); up to about 0.5° in spring; the relation
// crosses zero on day 264 while the series (the true equinox) does so on day 266.
TEST(SolarGeometry, DeclinationAgainstSpencersSeries) {
    auto spencer = [](int n) {
        const double g = 2 * std::numbers::pi * (n - 1) / 365;
        return (0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g)) *
               180 / std::numbers::pi;
    };
    double autumn = 0, spring = 0;
    int autumnDay = 0;
    for (int16_t n = 1; n <= 365; ++n) {
        const double d = std::fabs(SolarDeclination(n) - spencer(n));
        if (n >= 172 && n < 355 && d > autumn) {
            autumn = d;
            autumnDay = n;
        }
        if (n < 172 && d > spring) spring = d;
    }
    EXPECT_EQ(core::Format(autumn, "0.0"), "1.1");
    EXPECT_NEAR(autumnDay, 272, 3);
    EXPECT_EQ(core::Format(spring, "0.0"), "0.5");
    // Zero crossings after midsummer: the relation's between days 263 and 264, the series'
    // between 266 and 267 (22-23 September).
    EXPECT_GT(SolarDeclination(263), 0);
    EXPECT_LT(SolarDeclination(264), 0);
    EXPECT_GT(spencer(266), 0);
    EXPECT_LT(spencer(267), 0);
}

TEST(SolarGeometry, EquationOfTime) {
    EXPECT_NEAR(EquationOfTime(81), -7.53f, 1e-5f);  // B = 0
    // Values quoted in the hour-angle text, worked with B = (n - 81) 360/364 degrees.
    struct Case {
        int16_t day;
        float minutes;
    } cases[] = {{1, -3.6f}, {44, -14.6f}, {105, -0.2f}, {172, -1.5f}, {227, -4.1f}, {264, 7.9f}, {303, 16.5f}};
    for (const Case& c : cases) EXPECT_NEAR(EquationOfTime(c.day), c.minutes, 0.05f) << c.day;
}

TEST(SolarGeometry, DayLengthOnTheJuneSolstice) {
    struct Case {
        float latitude, hours;
    } cases[] = {{0, 12.00f}, {40, 14.85f}, {66, 22.25f}, {-66, 1.75f}};
    for (const Case& c : cases) EXPECT_NEAR(DayLength(c.latitude, 172), c.hours, 0.005f) << c.latitude;
    for (float lat = 67; lat <= 90; lat += 0.5f) EXPECT_EQ(DayLength(lat, 172), 24.0f) << lat;
    for (float lat = -67; lat >= -90; lat -= 0.5f) EXPECT_EQ(DayLength(lat, 172), 0.0f) << lat;
    // By hand at 40 deg N: cos ws = -tan 40 x tan 23.45 = -0.36398, ws = 111.34 deg, 2 ws / 15 = 14.845 h.
    EXPECT_NEAR(SunriseHourAngle(40, 172), 111.34f, 0.01f);
}

// Every day at every latitude, poles included: a number of hours from 0 to 24, never NaN; the
// sunrise angle 0 to 180 degrees.
TEST(SolarGeometry, DayLengthIsAlwaysANumberOfHours) {
    for (int16_t n = 1; n <= 365; ++n)
        for (float lat = -90; lat <= 90; lat += 0.5f) {
            const float hours = DayLength(lat, n), ws = SunriseHourAngle(lat, n);
            ASSERT_FALSE(std::isnan(hours)) << n << " " << lat;
            ASSERT_GE(hours, 0.0f);
            ASSERT_LE(hours, 24.0f);
            ASSERT_GE(ws, 0.0f);
            ASSERT_LE(ws, 180.0f);
            // The two hemispheres share the 24 hours (to the flattening of the 57.3 factor).
            ASSERT_NEAR(hours + DayLength(-lat, n), 24.0f, 1e-3f) << n << " " << lat;
        }
    EXPECT_EQ(DayLength(90, 355), 0.0f);
    EXPECT_EQ(DayLength(-90, 355), 24.0f);
}

TEST(SolarGeometry, Calendar) {
    EXPECT_EQ(DaysInMonth(2), 28);
    EXPECT_EQ(DaysInMonth(0), 0);
    EXPECT_EQ(DaysInMonth(13), 0);
    EXPECT_EQ(MonthAbbrev(1), "Jan");
    EXPECT_EQ(MonthAbbrev(12), "Dec");
    EXPECT_EQ(MonthAbbrev(0), "");
    EXPECT_EQ(DayOfYear(12, 31), 365);
    EXPECT_EQ(DayOfYear(2, 28), 59);
    EXPECT_EQ(DayOfYear(3, 1), 60);
    EXPECT_EQ(DayOfYear(2, 29), 0);
    EXPECT_EQ(DayOfYear(4, 31), 0);
    // Against the date arithmetic of the formatting module (1900 is not a leap year): day n of the
    // year is date serial n + 1.
    for (int16_t n = 1; n <= 365; ++n)
        EXPECT_EQ(DayOfYearDate(n), core::FormatDate(core::DateFromSerial(n + 1), "mmm d")) << n;
    EXPECT_EQ(DayOfYearDate(172), "Jun 21");
}

} // namespace
