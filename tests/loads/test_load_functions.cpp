// The single relations and fixed tables of the load methods.
#include "loads/LoadFunctions.h"
#include "loads/LoadsTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

TEST(LoadFunctions, FixedScheduleGainsLastTheirHoursAndWrapPastMidnight) {
    // Switched on at `start` for n hours: the hours ending start + 1 .. start + n, as the CLF tables count.
    const struct {
        int start, hours;
        std::vector<int> on;
    } cases[] = {
        {7, 14, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {20, 10, {1, 2, 3, 4, 5, 6, 21, 22, 23, 24}},   // the repeated design day: on through the night
        {8, 1, {9}},
        {24, 2, {1, 2}},
        {8, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> on;
        for (int t = 1; t <= 24; ++t)
            if (GainScheduled(t, c.start, c.hours)) on.push_back(t);
        EXPECT_EQ(on, c.on) << c.start << " for " << c.hours;
    }
    for (int t = 1; t <= 24; ++t) EXPECT_TRUE(GainScheduled(t, 13, 24)) << t;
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
    // 85 in² = 548.25 cm²; 1 L/s carries 3.6·1.2·2.2·0.24 = 2.28096 Btu/hr·°F.
    // 7.5 mph = 3.3525 m/s, Cw·u² = 0.000319·11.23926 = 0.00358532 (L/s)²/cm⁴.
    struct Case {
        const char* name;
        InfiltrationInputs in;
        double To, Ti, expected;
    };
    const Case cases[] = {
        {"air changes", {1, 12000, 0.5f, 85, 1, 7.5f}, 88, 78, 100.8 * 10},   // 12000·0.5·0.07·0.24 = 100.8
        {"any method but 2 is air changes", {3, 12000, 0.5f, 85, 1, 7.5f}, 88, 78, 100.8 * 10},
        // Warmer outside: √(0.00358532 + 0.0008) = 0.0662217; ·548.25 = 36.3061 L/s; ·2.28096·10.
        {"leakage, stack and wind, 10 °F warmer", {2, 0, 0, 85, 1, 7.5f}, 88, 78, 828.128},
        // 1 mph, class 1, 2 °F cooler: √(0.000319·0.199809 + 0.00016) = 0.0149579; ·548.25 = 8.20067 L/s.
        {"leakage, 2 °F cooler", {2, 0, 0, 85, 1, 1.0f}, 76, 78, -37.4108},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(InfiltrationLoad(c.in, c.To, c.Ti), c.expected, std::abs(c.expected) * 2e-5) << c.name;
    EXPECT_THROW(InfiltrationLoad({2, 0, 0, 85, 7, 1.0f}, 80, 78), DataError);
}

TEST(LoadFunctions, StackEffectAddsToInfiltrationWhicheverWayTheDifferencePoints) {
    // ΔT = ±20 °F: the same airflow, so loads of equal size and opposite sign.
    const InfiltrationInputs leaky{2, 0, 0, 85, 3, 7.5f};
    EXPECT_DOUBLE_EQ(InfiltrationConductance(leaky, 20), InfiltrationConductance(leaky, -20));
    EXPECT_DOUBLE_EQ(InfiltrationLoad(leaky, 98, 78), -InfiltrationLoad(leaky, 58, 78));
    // A cold night: √(0.000174·11.23926 + 0.00008·20) = 0.0596291 -> 32.6917 L/s -> 74.5684 Btu/hr·°F,
    // more than the wind alone (√0.00195563 = 0.0442225 -> 24.2450 L/s -> 55.3019).
    EXPECT_NEAR(InfiltrationConductance(leaky, -20), 74.5684, 2e-3);
    EXPECT_NEAR(InfiltrationConductance(leaky, 0), 55.3019, 2e-3);
    EXPECT_NEAR(InfiltrationLoad(leaky, 58, 78), -1491.37, 0.05);
    // Air changes do not depend on the difference.
    const InfiltrationInputs ach{1, 12000, 0.5f, 85, 3, 7.5f};
    EXPECT_DOUBLE_EQ(InfiltrationConductance(ach, -20), InfiltrationConductance(ach, 35));
}

TEST(LoadFunctions, ApparentSolarTimeFromTheStandardMeridian) {
    // July: E = -6.2 min.  Denver 104.65 °W on the 105° meridian: +1.4 min.
    EXPECT_NEAR(ApparentSolarTime(12, 7, 104.65f, 105), 12 + (-6.2 + 1.4) / 60, 1e-6);
    // Boston 71.02 °W, Eastern time (75°): the sun is 15.9 min ahead of the clock.
    EXPECT_NEAR(ApparentSolarTime(12, 7, 71.02f, 75), 12 + (-6.2 + 15.92) / 60, 1e-6);
    // Atlanta 84.43 °W keeps Eastern time too: 37.7 min behind.
    EXPECT_NEAR(ApparentSolarTime(12, 7, 84.43f, 75), 12 + (-6.2 - 37.72) / 60, 1e-6);
    // Singapore 103.98 °E (-103.98) on UTC+8 (-120): 64.1 min behind.
    EXPECT_NEAR(ApparentSolarTime(12, 7, -103.98f, -120), 12 + (-6.2 - 64.08) / 60, 1e-6);
}

TEST(LoadFunctions, SolarAzimuthCoversTheWholeCircle) {
    const double k = 57.3, L = 40 / k, d = 20.6 / k;
    // 6:00 AST in July at 40° N: cos β·cos φ = −sin δ·cos L < 0, the sun stands north of east;
    // φ = atan2(cos δ, −sin δ·cos L) = atan2(0.93607, −0.26952) = 106.07°.
    EXPECT_NEAR(SolarAzimuth(L, d, 90 / k) * k, 106.07, 0.01);
    EXPECT_NEAR(SolarAzimuth(L, d, -90 / k) * k, -106.07, 0.01);   // 18:00, north of west
    EXPECT_NEAR(SolarAzimuth(L, d, 0), 0.0, 1e-12);                   // noon: due south
    EXPECT_NEAR(std::fabs(SolarAzimuth(0, d, 0)), 3.14159265358979, 1e-12);   // tropics in July: noon sun due north
    // 9:00 AST: sin φ·cos β = cos δ·sin 45°, the same as the arcsine form gave (south of east).
    const double H = 45 / k, beta = std::asin(std::cos(L) * std::cos(d) * std::cos(H) + std::sin(L) * std::sin(d));
    EXPECT_NEAR(SolarAzimuth(L, d, H), std::asin(std::cos(d) * std::sin(H) / std::cos(beta)), 1e-9);
}

TEST(LoadFunctions, SolarIrradianceAndSolAirTemperature) {
    // Night: no irradiance on any surface.
    for (int o = 0; o <= 8; ++o) EXPECT_EQ(SolarIrradiance(1, o, 7, 39.83f, 104.65f, 105), 0.0) << o;
    // Noon in July at 40° N: the roof gets most, a south wall beam, a north wall only half the sky diffuse.
    const double hor = SolarIrradiance(12, 0, 7, 40, 105, 105), south = SolarIrradiance(12, 5, 7, 40, 105, 105),
                 north = SolarIrradiance(12, 1, 7, 40, 105, 105);
    EXPECT_GT(hor, south);
    EXPECT_GT(south, north);
    EXPECT_GT(north, 0.0);
    // Morning sun favours the east wall, afternoon sun the west wall.
    EXPECT_GT(SolarIrradiance(8, 3, 7, 40, 105, 105), SolarIrradiance(8, 7, 7, 40, 105, 105));
    EXPECT_GT(SolarIrradiance(16, 7, 7, 40, 105, 105), SolarIrradiance(16, 3, 7, 40, 105, 105));
    // A month outside the table has no sun at all.
    EXPECT_EQ(SolarIrradiance(12, 0, 13, 40, 105, 105), 0.0);
    EXPECT_THROW(SolarIrradiance(12, 9, 7, 40, 105, 105), DataError);
    // Finite everywhere, the sun overhead in the tropics included.
    for (float lat = -40; lat <= 70; lat += 0.5f)
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 24; ++t)
                for (int o = 0; o <= 8; ++o) ASSERT_TRUE(std::isfinite(SolarIrradiance(t, o, m, lat, 90.3f, 90)));

    // Sol-air: sun down gives the outdoor temperature (roof 7 °F lower); colour sets α/h_o.
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 0, 0, 1), 63);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 0, 3, 3), 70);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 0, 3), 70 + 0.30 * 200 - 7);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 5, 2), 70 + 0.225 * 200);
    EXPECT_DOUBLE_EQ(SolAirTemperature(70, 200, 5, 1), 70 + 0.15 * 200);
}

TEST(LoadFunctions, NorthWallGetsTheEarlyMorningSunInSummer) {
    // 40° N, 21 July, clock hour 6 at 1.55° east of the meridian: AST = 6 + (−6.2 + 6.2)/60 = 6:00.
    // sin β = sin 40°·sin 20.6° = 0.22621, I_DN = 344 / e^(0.207/0.22621) = 137.768, diffuse
    // 0.136·I_DN = 18.736; beam on the north wall I_DN·cos β·(−cos φ) = I_DN·sin δ·cos L = 37.13.
    const double north = SolarIrradiance(6, 1, 7, 40, 103.45f, 105);
    EXPECT_NEAR(north, 37.13 + 0.5 * 18.736, 0.05);
    EXPECT_GT(north, 0.5 * 18.736 + 30);   // well above the sky diffuse alone
    // At 18:00 AST the north-west wall takes it; at noon the north wall sees only the sky.
    EXPECT_GT(SolarIrradiance(18, 8, 7, 40, 103.45f, 105), SolarIrradiance(18, 2, 7, 40, 103.45f, 105));
    const double noonNorth = SolarIrradiance(12, 1, 7, 40, 103.45f, 105);
    const double noonHor = SolarIrradiance(12, 0, 7, 40, 103.45f, 105);
    EXPECT_LT(noonNorth, 0.1 * noonHor);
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
