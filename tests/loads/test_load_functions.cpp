// The single relations and fixed tables of the load methods.
#include "loads/LoadFunctions.h"
#include "loads/LoadsTypes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace loads;

TEST(LoadFunctions, OutdoorTemperaturePeaksAtHour15AndBottomsAtHour5) {
    EXPECT_FLOAT_EQ(OutdoorTempAt(15, 86.2f, 27.1f), 86.2f);
    EXPECT_FLOAT_EQ(OutdoorTempAt(5, 86.2f, 27.1f), 86.2f - 27.1f);
    EXPECT_NEAR(OutdoorTempAt(1, 95, 21), 95 - 0.87 * 21, 1e-4);
    EXPECT_THROW(DailyRangePercent(0), std::out_of_range);
    EXPECT_THROW(DailyRangePercent(25), std::out_of_range);
}

TEST(LoadFunctions, MonthKeysPairAroundJune) {
    const struct { int month; const char* key; } cases[] = {
        {1, "Jan/Nov"}, {2, "Feb/Oct"}, {3, "Mar/Sep"}, {4, "Apr/Aug"},  {5, "May/Jul"},  {6, "Jun"},
        {7, "May/Jul"}, {8, "Apr/Aug"}, {9, "Mar/Sep"}, {10, "Feb/Oct"}, {11, "Jan/Nov"}, {12, "Dec"}};
    for (const auto& c : cases) EXPECT_EQ(MonthKey(c.month), c.key) << c.month;
    EXPECT_THROW(MonthKey(0), DataError);
    EXPECT_THROW(MonthKey(13), DataError);
}

TEST(LoadFunctions, LatitudeRowsAndWeights) {
    const struct { double latitude; int step; int lower; double weight; } cases[] = {
        {47.5, 8, 40, 0.9375}, {47.5, 4, 44, 0.875},   // the two correction tables of one site
        {65, 8, 56, 0.5},      {65, 4, 60, 0.0},       // beyond 60° read as 60°
        {60, 8, 56, 0.5},      {-47.5, 8, 40, 0.9375}, // southern sites by absolute latitude
        {0, 8, 0, 0.0},        {39.83, 8, 32, 0.97875},
    };
    for (const auto& c : cases) {
        const LatitudeRows r = LatitudeRowsFor(c.latitude, c.step);
        EXPECT_EQ(r.lower, c.lower) << c.latitude << " step " << c.step;
        EXPECT_NEAR(r.weight, c.weight, 1e-12) << c.latitude << " step " << c.step;
    }
    // Interpolation rounds halves to even.
    EXPECT_EQ(InterpolateRows(1, 2, 0.5), 2);
    EXPECT_EQ(InterpolateRows(2, 3, 0.5), 2);
    EXPECT_EQ(InterpolateRows(-4, 8, 0.9375), 7);   // 7.25
}

TEST(LoadFunctions, OrientationsFoldIntoSixColumns) {
    const struct { int orientation; int column; const char* name; } cases[] = {
        {1, 1, "N"}, {2, 2, "NE"}, {8, 2, "NW"}, {3, 3, "E"}, {7, 3, "W"},
        {4, 4, "SE"}, {6, 4, "SW"}, {5, 5, "S"}, {0, 6, "HOR"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CorrectionColumn(c.orientation), c.column) << c.orientation;
        EXPECT_EQ(DirectionName(c.orientation), c.name);
    }
    EXPECT_THROW(CorrectionColumn(9), DataError);
    EXPECT_THROW(DirectionName(-1), DataError);
}

TEST(LoadFunctions, ColourFactors) {
    const struct { int color; double roof, wall; } cases[] = {{1, 0.5, 0.65}, {2, 0.75, 0.825}, {3, 1.0, 1.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoofColorFactor(c.color), c.roof);
        EXPECT_DOUBLE_EQ(WallColorFactor(c.color), c.wall);
    }
}

TEST(LoadFunctions, ScheduleColumnsCountHoursSinceTheStart) {
    // Lights on at 7.
    const struct { int hour; int column; } cases[] = {{8, 1}, {7, 24}, {1, 18}, {24, 17}, {6, 23}, {20, 13}};
    for (const auto& c : cases) EXPECT_EQ(ScheduleColumn(c.hour, 7), c.column) << c.hour;
    for (int h = 1; h <= 24; ++h) {
        const int n = ScheduleColumn(h, 1);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 24);
    }
}

TEST(LoadFunctions, FixedScheduleGainsIncludeBothEndHoursAndStopAtMidnight) {
    int lights = 0, firstLights = 0, lastLights = 0;
    for (int t = 1; t <= 24; ++t)
        if (GainScheduled(t, 7, 14)) {
            ++lights;
            if (!firstLights) firstLights = t;
            lastLights = t;
        }
    EXPECT_EQ(lights, 15);
    EXPECT_EQ(firstLights, 7);
    EXPECT_EQ(lastLights, 21);
    for (int t = 1; t <= 24; ++t) EXPECT_EQ(GainScheduled(t, 20, 10), t >= 20) << t;
}

TEST(LoadFunctions, OccupantGainsAndWindCoefficients) {
    EXPECT_EQ(SensibleGainOfActivity(1), 225);
    EXPECT_EQ(OccupantGain(2), 105);
    EXPECT_EQ(SensibleGainOfActivity(10), 710);
    EXPECT_EQ(OccupantGain(20), 1090);
    EXPECT_THROW(SensibleGainOfActivity(11), DataError);
    EXPECT_THROW(SensibleGainOfActivity(0), DataError);
    EXPECT_FLOAT_EQ(WindCoefficient(1), 0.000319f);
    EXPECT_FLOAT_EQ(WindCoefficient(5), 0.000032f);
    EXPECT_THROW(WindCoefficient(6), DataError);
}

TEST(LoadFunctions, InfiltrationByAirChangesAndByLeakageArea) {
    const double airFactor = 3.6 * 1.2 * 2.2 * 0.24;   // L/s and °F -> Btu/hr
    struct Case {
        const char* name;
        InfiltrationInputs in;
        double To, Ti, expected;
    };
    const double u1 = 0.447, u75 = 0.447 * 7.5;
    const Case cases[] = {
        {"air changes", {1, 12000, 0.5f, 85, 1, 7.5f}, 88, 78, 12000 * 0.5 * 0.07 * 0.24 * 10},
        {"any method but 2 is air changes", {3, 12000, 0.5f, 85, 1, 7.5f}, 88, 78, 12000 * 0.5 * 0.07 * 0.24 * 10},
        // Warmer outside: stack and wind terms together.
        {"leakage, stack and wind", {2, 0, 0, 85, 1, 7.5f}, 88, 78,
         std::sqrt(0.000319 * u75 * u75 + 0.00008 * 10) * 85 * 6.45 * airFactor * 10},
        // 1 mph, class 1, 2 °F cooler outside: the root would be negative, so the wind term alone
        // sets the airflow and the load is negative.
        {"leakage, negative R", {2, 0, 0, 85, 1, 1.0f}, 76, 78, std::sqrt(0.000319 * u1 * u1) * 85 * 6.45 * airFactor * -2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(InfiltrationLoad(c.in, c.To, c.Ti), c.expected, std::abs(c.expected) * 1e-6) << c.name;
    const Case& negative = cases[3];
    EXPECT_LT(0.000319 * u1 * u1 + 0.00008 * (negative.To - negative.Ti), 0.0);
    EXPECT_LT(InfiltrationLoad(negative.in, negative.To, negative.Ti), 0.0);
    EXPECT_THROW(InfiltrationLoad({2, 0, 0, 85, 7, 1.0f}, 80, 78), DataError);
}

TEST(LoadFunctions, ApparentSolarTimeUsesTheRoundedLongitudeMeridianOffset) {
    // July, longitude 105 (a standard meridian): only the equation of time, -6.2 min.
    EXPECT_NEAR(ApparentSolarTime(12, 7, 105.0f), 12 - 0.10333, 1e-4);
    EXPECT_NEAR(ApparentSolarTime(12, 7, 104.65f), 12 - 0.10333, 1e-4);   // rounds to 105
    EXPECT_GT((12 - ApparentSolarTime(12, 7, 105.0f)) * 15 / 57.3, 0.0);  // hour angle: before noon
    // 97 °W lies 7° west of its meridian: the sun comes 28 min later.
    EXPECT_NEAR(ApparentSolarTime(12, 7, 97.0f), 12 + (-6.2 - 28) / 60, 1e-9);
    // East longitudes (negative) keep the sign of the remainder.
    EXPECT_NEAR(ApparentSolarTime(12, 7, -97.0f), 12 + (-6.2 + 28) / 60, 1e-9);
}

TEST(LoadFunctions, SolarIrradianceAndSolAirTemperature) {
    // Night: no irradiance on any surface.
    for (int o = 0; o <= 8; ++o) EXPECT_EQ(SolarIrradiance(1, o, 7, 39.83f, 104.65f), 0.0) << o;
    // Noon in July at 40° N: the roof gets most, a south wall beam, a north wall only half the sky diffuse.
    const double hor = SolarIrradiance(12, 0, 7, 40, 105), south = SolarIrradiance(12, 5, 7, 40, 105),
                 north = SolarIrradiance(12, 1, 7, 40, 105);
    EXPECT_GT(hor, south);
    EXPECT_GT(south, north);
    EXPECT_GT(north, 0.0);
    // Morning sun favours the east wall, afternoon sun the west wall.
    EXPECT_GT(SolarIrradiance(8, 3, 7, 40, 105), SolarIrradiance(8, 7, 7, 40, 105));
    EXPECT_GT(SolarIrradiance(16, 7, 7, 40, 105), SolarIrradiance(16, 3, 7, 40, 105));
    // A month outside the table has no sun at all.
    EXPECT_EQ(SolarIrradiance(12, 0, 13, 40, 105), 0.0);
    EXPECT_THROW(SolarIrradiance(12, 9, 7, 40, 105), DataError);
    // Denver, July, hour 8: cos δ·sin H / sin z comes out at 1.0004 with z = 1.57 − β; the
    // azimuth is limited to due east instead of failing.
    const double denverEast = SolarIrradiance(8, 3, 7, 39.83f, 104.65f);
    EXPECT_TRUE(std::isfinite(denverEast));
    EXPECT_GT(denverEast, 100.0);
    // The clamped azimuth never produces NaN, over every site latitude, month and hour.
    for (float lat = -40; lat <= 70; lat += 0.5f)
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 24; ++t)
                for (int o = 0; o <= 8; ++o) ASSERT_TRUE(std::isfinite(SolarIrradiance(t, o, m, lat, 90.3f)));

    // Sol-air: sun down gives the outdoor temperature (roof 7 °F lower); colour sets α/h_o.
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 0, 0, 1, 1), 63);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 0, 3, 3, 0.8), 70);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 0, 3, 1), 70 + 0.30 * 200 - 7);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 5, 2, 0.5), 70 + 0.225 * 0.5 * 200);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 5, 1, 0), 70);
}

TEST(LoadFunctions, RoomTransferCoefficients) {
    EXPECT_FLOAT_EQ(RoomW1(5, 1), -0.73f);   // uncarpeted, circulation 4; floor types 1 and 2
    EXPECT_FLOAT_EQ(RoomW1(1, 5), -0.98f);
    EXPECT_FLOAT_EQ(RoomW1(3, 3), -0.93f);
    EXPECT_EQ(RoomW1(6, 1), 0.0f);
    EXPECT_EQ(RoomW1(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(RoomV0(1), 0.224f);
    EXPECT_FLOAT_EQ(RoomV0(6), 0.676f);
    EXPECT_EQ(RoomV0(7), 0.0f);
    EXPECT_FLOAT_EQ(SolarData(7, 1), -62);
    EXPECT_FLOAT_EQ(SolarData(12, 2), -235);
    EXPECT_EQ(SolarData(0, 3), 0.0f);
}

TEST(LoadFunctions, ConductionTransferWithoutAreaIsZero) {
    // Roof 1 without suspended ceiling (RoofData, first record).
    CTFCoefficients k{{0.06071846f, 0.10263484f, 0.0054755489f, 1.4474177e-06f, 0, 0, 0},
                      {1, -0.21070143f, 0.00036697635f, -5.4511274e-11f, 0, 0, 0},
                      0.16883029f};
    float te[24], q[24] = {};
    for (int t = 0; t < 24; ++t) te[t] = 60 + 40 * std::sin(t / 24.0 * 6.283);
    ConductionTransferPasses(k, te, 78, 0, q);
    for (float v : q) EXPECT_EQ(v, 0.0f);
    // A steady sol-air temperature settles at the steady flux (ΣB·Te − C·Tin)·A / ΣD.
    float steady[24], flux[24] = {};
    for (float& v : steady) v = 100;
    ConductionTransferPasses(k, steady, 78, 10, flux);
    double sumB = 0, sumD = 1;
    for (float b : k.b) sumB += b;
    for (int n = 1; n <= 6; ++n) sumD += k.d[n];
    EXPECT_NEAR(flux[23], (sumB * 100 - k.C * 78) * 10 / sumD, 1e-3);
}

TEST(LoadFunctions, RoomTransferOfConstantGainsIsTheGain) {
    // v0 + v1 = 1 + w1: a constant gain is a constant load, for every coefficient set.
    const float w1 = -0.94f;
    float gain[3][24], q[3][24], total[24], convective[24];
    const float v0[3] = {0.681f, 0.197f, 0.55f};
    const float level[3] = {1234.5f, 350, 3412};
    for (int c = 0; c < 3; ++c)
        for (int t = 0; t < 24; ++t) q[c][t] = gain[c][t] = level[c];
    for (int t = 0; t < 24; ++t) convective[t] = 100;
    RoomTransferPasses(3, gain, v0, w1, convective, q, total);
    for (int t = 0; t < 24; ++t) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(q[c][t], level[c], level[c] * 1e-6) << c << " " << t;
        EXPECT_NEAR(total[t], 100 + 1234.5 + 350 + 3412, 1e-2);
    }
}
