// Moist-air property functions: the documented edge cases, and an independent check of every
// function over a grid of states against the handbook relations solved to full precision.
#include "psych/modPsych.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace modPsych;

namespace {

// ---- edge cases ------------------------------------------------------------------------------

TEST(AtmosphericPressure, StandardAltitudes) {
    EXPECT_EQ(AtmosphericPressure(0.0f), 101325.0f);
    struct Case { float alt; double pa; double tol; } cases[] = {
        {1000.0f, 89887.0, 1.0}, {-300.0f, 104975.0, 1.0}, {3048.0f, 69694.0, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(AtmosphericPressure(c.alt), c.pa, c.tol) << c.alt << " m";
}

TEST(SaturationPressure, BranchesAndValues) {
    struct Case { float t; double pa; double tol; } cases[] = {
        {0.0f, 611.21, 0.01},      // water branch at exactly 0 °C
        {-0.01f, 610.65, 0.01},    // ice branch just below
        {25.0f, 3169.2, 0.1},
        {70.0f, 31198.0, 1.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(SaturationPressure(c.t), c.pa, c.tol) << c.t << " °C";
    // Over ice the pressure is lower than over (supercooled) water would be: the branch switch
    // shows as a small step between -0.01 °C and 0 °C larger than the 0.01 K slope alone.
    EXPECT_GT(SaturationPressure(0.0f) - SaturationPressure(-0.01f), 0.5f);
}

TEST(SeaLevelState, Warm25C50Percent) {
    const float w = HRFromTdbRH(25.0f, 0.5f, 0.0f);
    EXPECT_NEAR(w, 0.009882, 0.0000005);
    EXPECT_NEAR(MoistAirEnthalpy(25.0f, w), 50.31, 0.005);
    EXPECT_NEAR(AirDensity(25.0f, w, 0.0f), 1.1654, 0.00005);
    EXPECT_NEAR(DewPointFromTdbRH(25.0f, 0.5f), 13.70, 0.005);

    const IterationResult twb = TwbFromTdbRHTrace(25.0f, 0.5f, 0.0f);
    EXPECT_NEAR(twb.value, 17.874, 0.0005);
    EXPECT_EQ(twb.passes, kTwbFromTdbRHPasses);  // reached only at the pass limit
    EXPECT_FALSE(twb.converged);
    EXPECT_EQ(TwbFromTdbRH(25.0f, 0.5f, 0.0f), twb.value);

    const IterationResult twbW = TwbFromTdbHRTrace(25.0f, w, 0.0f);
    EXPECT_NEAR(twbW.value, 17.875, 0.0005);
    EXPECT_TRUE(twbW.converged);
    EXPECT_NEAR(twbW.passes, 97, 3);

    EXPECT_NEAR(TdbFromRHHR(0.5f, w, 0.0f), 25.00, 0.005);
}

TEST(TdbFromRHHR, StopsAtPassLimitWhereSaturationPressureIsFlat) {
    const float w = HRFromTdbRH(-20.0f, 0.5f, 0.0f);
    const IterationResult r = TdbFromRHHRTrace(0.5f, w, 0.0f);
    EXPECT_EQ(r.passes, kTdbFromRHHRPasses);
    EXPECT_FALSE(r.converged);
    EXPECT_NEAR(r.value, -19.82, 0.005);
    EXPECT_EQ(TdbFromRHHR(0.5f, w, 0.0f), r.value);
}

TEST(TdbFromTwbHR, HumidityRatioAboveSaturationGivesTheWetBulb) {
    const IterationResult r = TdbFromTwbHRTrace(10.0f, 0.02f, 0.0f);
    EXPECT_EQ(r.value, 10.0f);
    EXPECT_EQ(r.passes, kTdbFromTwbHRPasses);
}

TEST(WetBulbPair, VeryDryStateIsNudgedUp) {
    // 30 °C / 10 °C wet bulb lies below the dry-air limit of the relation: the wet bulb is raised
    // 0.1 K per pass until rh exceeds 0.0001 (RH loop) or reaches 0.001 (humidity-ratio loop).
    const IterationResult rh = RHFromTdbTwbTrace(30.0f, 10.0f, 0.0f);
    EXPECT_NEAR(rh.value, 0.00067, 0.00001);
    EXPECT_GT(rh.passes, 1);
    const IterationResult w = HRFromTdbTwbTrace(30.0f, 10.0f, 0.0f);
    EXPECT_GT(w.passes, rh.passes);  // the humidity-ratio loop keeps raising past rh = 0.0001
    // Its result is the humidity ratio of the wet bulb where the loop's rh first reached 0.001:
    // the wet bulb lies 0.1 K steps above 10 °C, so w equals the relation at one of them.
    const float ws = HRFromTdbTwb(30.0f, 30.0f, 0.0f);
    EXPECT_GT(w.value, 0.001f * 0.99f * ws);
    EXPECT_LT(w.value, 0.01f * ws);
}

TEST(WetBulbPair, WetBulbAboveDryBulbIsLoweredToIt) {
    struct Case { float tdb, twb; } cases[] = {{20.0f, 25.0f}, {-5.0f, 3.0f}, {40.0f, 70.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(RHFromTdbTwb(c.tdb, c.twb, 0.0f), RHFromTdbTwb(c.tdb, c.tdb, 0.0f)) << c.tdb;
        EXPECT_EQ(HRFromTdbTwb(c.tdb, c.twb, 0.0f), HRFromTdbTwb(c.tdb, c.tdb, 0.0f)) << c.tdb;
        EXPECT_NEAR(RHFromTdbTwb(c.tdb, c.tdb, 0.0f), 1.0f, 1e-6f);
    }
}

TEST(DewPoint, BranchFollowsTheDryBulb) {
    // Same vapour pressure, formula chosen by the sign of the dry bulb passed in.
    const float rh = 0.5f;
    const double a0 = std::log(static_cast<double>(static_cast<float>(rh * static_cast<double>(SaturationPressure(0.0f)))));
    EXPECT_NEAR(DewPointFromTdbRH(0.0f, rh), -60.45 + 7.0322 * a0 + 0.37 * a0 * a0, 1e-4);
    const double a1 = std::log(static_cast<double>(static_cast<float>(rh * static_cast<double>(SaturationPressure(0.1f)))));
    EXPECT_NEAR(DewPointFromTdbRH(0.1f, rh), -35.957 - 1.8726 * a1 + 1.1689 * a1 * a1, 1e-4);
}

TEST(Clamps, ArgumentsOutsideTheirRangesAreClamped) {
    // Temperatures to -60…70 °C, relative humidity to 0.0001…1 (0.001…1 in HRFromTdbRH),
    // humidity ratio to 0.000001…0.27.
    EXPECT_EQ(HRFromTdbRH(90.0f, 0.5f, 0.0f), HRFromTdbRH(70.0f, 0.5f, 0.0f));
    EXPECT_EQ(HRFromTdbRH(-80.0f, 0.5f, 0.0f), HRFromTdbRH(-60.0f, 0.5f, 0.0f));
    EXPECT_EQ(HRFromTdbRH(20.0f, 0.0002f, 0.0f), HRFromTdbRH(20.0f, 0.001f, 0.0f));
    EXPECT_EQ(HRFromTdbRH(20.0f, 1.5f, 0.0f), HRFromTdbRH(20.0f, 1.0f, 0.0f));
    EXPECT_EQ(RHFromTdbHR(20.0f, -1.0f, 0.0f), RHFromTdbHR(20.0f, 0.000001f, 0.0f));
    EXPECT_EQ(TwbFromTdbRH(20.0f, 0.0f, 0.0f), TwbFromTdbRH(20.0f, 0.0001f, 0.0f));
    EXPECT_EQ(TdbFromRHHR(0.5f, 0.5f, 0.0f), TdbFromRHHR(0.5f, 0.27f, 0.0f));
    EXPECT_EQ(EnthalpyFromTdbHR(100.0f, 0.01f, 0.0f), MoistAirEnthalpy(70.0f, 0.01f));
    // EnthalpyFromTdbHR ignores the altitude and does not clamp the humidity ratio.
    EXPECT_EQ(EnthalpyFromTdbHR(20.0f, 0.5f, 3000.0f), MoistAirEnthalpy(20.0f, 0.5f));
    // RHFromTdbHR never exceeds 1.
    EXPECT_EQ(RHFromTdbHR(20.0f, 0.05f, 0.0f), 1.0f);
}

TEST(Altitude, SaturationHumidityRatioRisesWithAltitude) {
    for (float t : {0.0f, 20.0f, 40.0f})
        EXPECT_GT(HRFromTdbRH(t, 1.0f, 3000.0f), HRFromTdbRH(t, 1.0f, 0.0f) * 1.3f) << t;
}

TEST(Iterations, EveryResultStaysFiniteAndInsideTheTemperatureRange) {
    // Hot, humid states make the fixed-gain searches overshoot; their estimates are kept inside
    // the valid range, so no screen can show a runaway or NaN value.
    for (float alt : {-300.0f, 0.0f, 1500.0f, 3048.0f})
        for (int t = -60; t <= 70; t += 2)
            for (int r = 0; r <= 100; r += 4) {
                const float rh = r / 100.0f;
                const float w = HRFromTdbRH(static_cast<float>(t), rh, alt);
                const float ranged[] = {TdbFromTwbRH(t, rh, alt), TwbFromTdbRH(t, rh, alt),
                                        TdbFromRHHR(rh, w, alt), TwbFromRHHR(rh, w, alt), TwbFromTdbHR(t, w, alt)};
                for (float v : ranged) {
                    ASSERT_TRUE(std::isfinite(v)) << t << " " << rh << " " << alt;
                    ASSERT_GE(v, -70.0f);
                    ASSERT_LE(v, 70.1f);
                }
                // With the dry bulb taken as the wet bulb the true dry bulb may lie beyond 70 °C
                // (this search has no upper clamp); it is still a finite, steady value.
                ASSERT_TRUE(std::isfinite(TdbFromTwbHR(t, w, alt)));
                for (int twb = -60; twb <= 70; twb += 13) {
                    const IterationResult a = RHFromTdbTwbTrace(t, twb, alt);
                    const IterationResult b = HRFromTdbTwbTrace(t, twb, alt);
                    ASSERT_LT(a.passes, 2000);
                    ASSERT_LT(b.passes, 2000);
                    ASSERT_GT(a.value, 0.0001f);
                    ASSERT_LE(a.value, 1.0f);
                }
            }
}

// ---- independent check ---------------------------------------------------------------------
// The handbook relations (ASHRAE Fundamentals ch. 1) in double precision, with the coefficients
// this module uses, and the implicit ones solved by bisection to full precision.

double RefPressure(double alt) {  // the module's standard-atmosphere fit
    const double z = alt / 1000.0;
    return 101325.0 - 11993.9754 * z + 569.01271 * z * z - 13.11387 * z * z * z + 0.1358348 * z * z * z * z;
}
double RefPressureEq3(double alt) { return 101325.0 * std::pow(1.0 - 2.25577e-5 * alt, 5.2559); }
double RefPws(double t) {  // eqs. 5 and 6
    const double T = t + 273.15;
    if (t < 0.0)
        return std::exp(-5674.5359 / T + 6.3925247 - 9.677843e-3 * T + 6.2215701e-7 * T * T +
                        2.0747825e-9 * T * T * T - 9.484024e-13 * T * T * T * T + 4.1635019 * std::log(T));
    return std::exp(-5800.2206 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}
double RefW(double pw, double p) { return 0.62198 * pw / (p - pw); }  // eq. 20
double RefWetBulbW(double twb, double tdb, double p) {                // eq. 33 (earlier coefficients)
    const double ws = RefW(RefPws(twb), p);
    return ((2501.0 - 2.381 * twb) * ws - (tdb - twb)) / (2501.0 + 1.805 * tdb - 4.186 * twb);
}
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    const bool loPositive = f(lo) > 0.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) > 0.0) == loPositive) lo = mid; else hi = mid;
    }
    return 0.5 * (lo + hi);
}

struct RefState {
    float tdb, rh, alt;
    double p, pw, w, twb, tdp, h, density;
    double dWdTwb;   // slope of the wet-bulb relation at the solution, kg/kg per K
    double dPwsdT;   // slope of the saturation pressure at the dry bulb, Pa per K
};

RefState Reference(float tdb, float rh, float alt) {
    RefState s{};
    s.tdb = tdb; s.rh = rh; s.alt = alt;
    s.p = RefPressure(alt);
    s.pw = rh * RefPws(tdb);
    s.w = RefW(s.pw, s.p);
    s.twb = Bisect([&](double x) { return RefWetBulbW(x, tdb, s.p) - s.w; }, -90.0, tdb);
    s.tdp = Bisect([&](double x) { return RefPws(x) - s.pw; }, -100.0, tdb + 1.0);
    s.h = 1.006 * tdb + s.w * (2501.0 + 1.805 * tdb);                     // eq. 30
    s.density = s.p / (287.055 * (tdb + 273.15) * (1.0 + 1.6078 * s.w));  // 1 / eq. 26
    s.dWdTwb = (RefWetBulbW(s.twb + 1e-4, tdb, s.p) - RefWetBulbW(s.twb - 1e-4, tdb, s.p)) / 2e-4;
    s.dPwsdT = (RefPws(tdb + 1e-4) - RefPws(tdb - 1e-4)) / 2e-4;
    return s;
}

std::vector<RefState> Grid() {
    std::vector<RefState> g;
    for (float alt : {0.0f, 1500.0f, 3000.0f})
        for (int t = -20; t <= 50; t += 5)
            for (int r = 5; r <= 100; r += 5) g.push_back(Reference(static_cast<float>(t), r / 100.0f, alt));
    return g;
}

std::string Where(const RefState& s) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%g °C, %g %%, %g m)", s.tdb, s.rh * 100.0, s.alt);
    return buf;
}

// Collects, for one iterative function, the largest difference among the states that converged
// and among those that stopped at the pass limit, and prints the latter for the record.
struct EarlyStopLog {
    explicit EarlyStopLog(const char* n) : name(n) {}
    const char* name;
    int early = 0;
    double worstEarly = 0.0;
    std::string worstEarlyAt;
    void Note(const RefState& s, double diff) {
        ++early;
        if (std::fabs(diff) > worstEarly) { worstEarly = std::fabs(diff); worstEarlyAt = Where(s); }
    }
    ~EarlyStopLog() {
        if (early > 0)
            std::printf("  %s: %d of the grid states stop at the pass limit; largest difference %.4g at %s\n",
                        name, early, worstEarly, worstEarlyAt.c_str());
    }
};

// Temperature error allowed by a relative tolerance on a humidity ratio, through the slope of the
// relation, with a factor for the iteration's use of the previous pass's saturation value and a
// floor for 32-bit rounding.
double TemperatureBound(double relTol, double w, double slope) { return 4.0 * relTol * w / std::fabs(slope) + 2e-4; }

TEST(IndependentCheck, PressureFitAgainstStandardAtmosphere) {
    // The fourth-degree fit against ch. 1 eq. 3: within 0.02 % from -300 m to 3048 m.
    for (float alt = -300.0f; alt <= 3048.0f; alt += 50.0f)
        EXPECT_NEAR(AtmosphericPressure(alt) / RefPressureEq3(alt), 1.0, 2e-4) << alt;
    for (float alt = -300.0f; alt <= 3048.0f; alt += 50.0f)
        EXPECT_NEAR(AtmosphericPressure(alt), RefPressure(alt), RefPressure(alt) * 1e-7) << alt;
}

TEST(IndependentCheck, ClosedFormRelations) {
    for (const RefState& s : Grid()) {
        SCOPED_TRACE(Where(s));
        // The exponent is held in three 32-bit parts: a few parts in a million.
        EXPECT_NEAR(SaturationPressure(s.tdb), RefPws(s.tdb), RefPws(s.tdb) * 1e-5);
        EXPECT_NEAR(HRFromTdbRH(s.tdb, s.rh, s.alt), s.w, s.w * 1e-5);
        EXPECT_NEAR(RHFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt), s.rh, s.rh * 1e-5);
        EXPECT_NEAR(EnthalpyFromTdbRH(s.tdb, s.rh, s.alt), s.h, 1e-3);
        EXPECT_NEAR(EnthalpyFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt), s.h, 1e-3);
        EXPECT_NEAR(AirDensity(s.tdb, static_cast<float>(s.w), s.alt), s.density, s.density * 1e-6);
        // Against eq. 26 as printed today (R = 287.042, 1.607858): within 0.005 %.
        const double density26 = s.p / (287.042 * (s.tdb + 273.15) * (1.0 + 1.607858 * s.w));
        EXPECT_NEAR(AirDensity(s.tdb, static_cast<float>(s.w), s.alt), density26, density26 * 5e-5);
        EXPECT_NEAR(VaporPressureFromHR(static_cast<float>(s.w), s.alt), s.pw, s.pw * 1e-5);
        // The (dry bulb, wet bulb) pair: the wet bulb enters as a 32-bit value.
        EXPECT_NEAR(RHFromTdbTwb(s.tdb, static_cast<float>(s.twb), s.alt), s.rh, 2e-5);
        EXPECT_NEAR(HRFromTdbTwb(s.tdb, static_cast<float>(s.twb), s.alt), s.w, s.w * 1e-4);
    }
}

TEST(IndependentCheck, DewPointFit) {
    // The quadratic fits in ln pw against the exact inverse of eqs. 5/6.  Where the branch
    // matches the phase (above-freezing dry bulb with a dew point at or above 0 °C, or a dry bulb
    // at or below 0 °C) they agree within 0.2 K; an above-freezing dry bulb with a frost point
    // below 0 °C extrapolates the warm fit, up to 2.4 K off on this grid (5 °C at 5 %).
    double worstExtrapolated = 0.0;
    for (const RefState& s : Grid()) {
        const double diff = DewPointFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt) - s.tdp;
        if (s.tdb > 0.0f && s.tdp < 0.0) {
            EXPECT_LT(std::fabs(diff), 2.4) << Where(s);
            worstExtrapolated = std::max(worstExtrapolated, std::fabs(diff));
        } else {
            EXPECT_LT(std::fabs(diff), 0.2) << Where(s);
        }
    }
    std::printf("  DewPointFromTdbHR: largest difference with a frost point under a warm dry bulb %.3f K\n",
                worstExtrapolated);
}

TEST(IndependentCheck, WetBulbFromDryBulbAndHumidityRatio) {
    EarlyStopLog log{"TwbFromTdbHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TwbFromTdbHRTrace(s.tdb, static_cast<float>(s.w), s.alt);
        const double diff = r.value - s.twb;
        if (r.converged) {
            EXPECT_LT(std::fabs(diff), TemperatureBound(kTwbFromTdbHRTolerance, s.w, s.dWdTwb)) << Where(s);
        } else {
            // The 32-bit residual of some dry states never drops below the tolerance; the
            // estimate is nevertheless at the solution.
            EXPECT_LT(std::fabs(diff), 1e-4) << Where(s);
            log.Note(s, diff);
        }
    }
}

TEST(IndependentCheck, WetBulbFromDryBulbAndRelativeHumidity) {
    // The gain 1000/n shrinks with the pass number, so the 1e-6 tolerance is rarely met within
    // 501 passes: warm states stop within 0.015 K of the solution, cold ones further off (the
    // relation is flat there), up to 0.65 K at -20 °C.
    EarlyStopLog log{"TwbFromTdbRH"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TwbFromTdbRHTrace(s.tdb, s.rh, s.alt);
        const double diff = r.value - s.twb;
        if (r.converged) {
            EXPECT_LT(std::fabs(diff), TemperatureBound(kTwbFromTdbRHTolerance, s.w, s.dWdTwb) * 3.0) << Where(s);
        } else {
            EXPECT_LT(std::fabs(diff), s.tdb >= 5.0f ? 0.015 : 0.65) << Where(s);
            log.Note(s, diff);
        }
    }
}

TEST(IndependentCheck, DryBulbFromRelativeHumidityAndHumidityRatio) {
    // The fixed gain of 0.001 K/Pa is too small where the saturation pressure is flat: below
    // -5 °C the 401 passes end before the tolerance is met, at most 0.18 K short at -20 °C.
    EarlyStopLog logTdb{"TdbFromRHHR"};
    EarlyStopLog logTwb{"TwbFromRHHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromRHHRTrace(s.rh, static_cast<float>(s.w), s.alt);
        const double diff = r.value - s.tdb;
        const float twb = TwbFromRHHR(s.rh, static_cast<float>(s.w), s.alt);
        if (r.converged) {
            EXPECT_LT(std::fabs(diff), 2.0 * kTdbFromRHHRTolerance * RefPws(s.tdb) / s.dPwsdT + 1e-4) << Where(s);
            EXPECT_LT(std::fabs(twb - s.twb), TemperatureBound(kTwbFromTdbHRTolerance, s.w, s.dWdTwb) + std::fabs(diff)) << Where(s);
        } else {
            EXPECT_LT(s.tdb, -5.0f) << Where(s);
            EXPECT_LT(std::fabs(diff), 0.18) << Where(s);
            EXPECT_LT(std::fabs(twb - s.twb), 0.18) << Where(s);
            logTdb.Note(s, diff);
            logTwb.Note(s, twb - s.twb);
        }
    }
}

TEST(IndependentCheck, DryBulbFromWetBulbAndHumidityRatio) {
    EarlyStopLog log{"TdbFromTwbHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromTwbHRTrace(static_cast<float>(s.twb), static_cast<float>(s.w), s.alt);
        const double diff = r.value - s.tdb;
        // |1 - W(y)/w| < 1e-5 bounds the dry bulb through dW/dt = 1/(2501 + ...) ≈ 1/2400 per K.
        const double bound = 4.0 * kTdbFromTwbHRTolerance * s.w * 2600.0 + 2e-4;
        if (r.converged) {
            EXPECT_LT(std::fabs(diff), bound) << Where(s);
        } else {
            EXPECT_LT(std::fabs(diff), 1e-4) << Where(s);  // 32-bit residual floor, as above
            log.Note(s, diff);
        }
    }
}

TEST(IndependentCheck, DryBulbFromWetBulbAndRelativeHumidity) {
    // The fixed gain of 500 K per kg/kg overshoots where the humidity ratio climbs steeply with
    // the dry bulb: for hot, humid states (40 °C and above with 55 % and more) the estimate
    // oscillates without settling and the 401-pass stop leaves it anywhere inside -60…70 °C.
    // Very dry, cold states reach the solution but their 32-bit residual stays above the
    // tolerance, as in the other wet-bulb searches.  Everywhere else it converges.
    EarlyStopLog log{"TdbFromTwbRH"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromTwbRHTrace(static_cast<float>(s.twb), s.rh, s.alt);
        const double diff = r.value - s.tdb;
        if (r.converged) {
            const double bound = 4.0 * kTdbFromTwbRHTolerance * s.w * 2600.0 + 2e-4;
            EXPECT_LT(std::fabs(diff), bound) << Where(s);
        } else if (s.tdb >= 40.0f) {
            EXPECT_GE(s.rh, 0.55f) << Where(s);
            EXPECT_GE(r.value, kTempMin);
            EXPECT_LE(r.value, kTempMax);
            log.Note(s, diff);
        } else {
            EXPECT_LE(s.tdb, -10.0f) << Where(s);
            EXPECT_LE(s.rh, 0.2f) << Where(s);
            EXPECT_LT(std::fabs(diff), 1e-4) << Where(s);
        }
    }
}

} // namespace
