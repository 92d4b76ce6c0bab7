// Moist-air property functions: the documented edge cases, and an independent check of every
// function over a grid of states (−60…70 °C, 1…100 %, 0/1500/3000 m) against the handbook
// relations solved to full precision by bisection in double.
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

    // The shrinking gain stops at the pass limit at about 17.874 °C; the relation is finished by
    // bisection at the converged 17.875 °C.
    const IterationResult twb = TwbFromTdbRHTrace(25.0f, 0.5f, 0.0f);
    EXPECT_EQ(twb.passes, kTwbFromTdbRHPasses);
    EXPECT_FALSE(twb.converged);
    EXPECT_EQ(twb.path, SolvePath::Bisection);
    EXPECT_NEAR(twb.value, 17.875, 0.0005);
    EXPECT_EQ(TwbFromTdbRH(25.0f, 0.5f, 0.0f), twb.value);

    const IterationResult twbW = TwbFromTdbHRTrace(25.0f, w, 0.0f);
    EXPECT_NEAR(twbW.value, 17.875, 0.0005);
    EXPECT_TRUE(twbW.converged);
    EXPECT_EQ(twbW.path, SolvePath::FixedGain);
    EXPECT_NEAR(twbW.passes, 97, 3);

    EXPECT_NEAR(TdbFromRHHR(0.5f, w, 0.0f), 25.00, 0.005);
}

TEST(TdbFromRHHR, FlatSaturationPressureIsFinishedByBisection) {
    // The 0.001 K/Pa gain stops 401 passes short of -20 °C (at about -19.82 °C); the pressure
    // relation is then bisected to the state's own dry bulb.
    const float w = HRFromTdbRH(-20.0f, 0.5f, 0.0f);
    const IterationResult r = TdbFromRHHRTrace(0.5f, w, 0.0f);
    EXPECT_EQ(r.passes, kTdbFromRHHRPasses);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.path, SolvePath::Bisection);
    EXPECT_NEAR(r.value, -20.0, 0.001);
    EXPECT_EQ(TdbFromRHHR(0.5f, w, 0.0f), r.value);
    const IterationResult twb = TwbFromRHHRTrace(0.5f, w, 0.0f);
    EXPECT_EQ(twb.path, SolvePath::Bisection);
    EXPECT_NEAR(twb.value, TwbFromTdbHR(-20.0f, w, 0.0f), 0.001);
}

TEST(TdbFromTwbHR, HumidityRatioAboveSaturationGivesTheWetBulb) {
    const IterationResult r = TdbFromTwbHRTrace(10.0f, 0.02f, 0.0f);
    EXPECT_EQ(r.value, 10.0f);
    EXPECT_EQ(r.passes, kTdbFromTwbHRPasses);
    EXPECT_EQ(r.path, SolvePath::Bisection);
}

TEST(HumidityRatioClamp, SaturatedHotStatesAtAltitudeKeepTheirHumidityRatio) {
    // At 3000 m (about 70 121 Pa) saturated air at 70 °C holds 0.62198·31198/(70121 − 31198)
    // ≈ 0.4985 kg/kg, far above the old fixed limit of 0.27.
    const float ws = HRFromTdbRH(70.0f, 1.0f, 3000.0f);
    EXPECT_NEAR(ws, 0.4985, 0.0005);
    EXPECT_NEAR(RHFromTdbHR(70.0f, ws, 3000.0f), 1.0, 1e-5);
    EXPECT_NEAR(TdbFromTwbHR(70.0f, ws, 3000.0f), 70.0, 0.001);
    EXPECT_NEAR(TdbFromRHHR(1.0f, ws, 3000.0f), 70.0, 0.001);
    // Below 0.27 the clamp is the old one; above the largest saturation value it still holds.
    EXPECT_EQ(RHFromTdbHR(30.0f, 0.9f, 3000.0f), RHFromTdbHR(30.0f, ws, 3000.0f));
    EXPECT_EQ(RHFromTdbHR(20.0f, -1.0f, 3000.0f), RHFromTdbHR(20.0f, 0.000001f, 3000.0f));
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

TEST(DewPoint, FitBranchFollowsTheDryBulbAndExactInverseOutsideTheFits) {
    // Worked by hand from the printed fits, α = ln(pw/Pa): 0 °C saturated, α = ln 611.213 =
    // 6.41545 → below-freezing fit −0.107 °C; 0.1 °C saturated, α = ln 615.667 = 6.42271 →
    // above-freezing fit 0.234 °C; 25 °C 50 %, α = ln 1584.61 = 7.36809 → 13.704 °C; −10 °C 50 %,
    // α = ln 129.951 = 4.86716 → −17.458 °C.  Outside the fits' dew-point ranges the saturation
    // pressure is inverted: 0.01 °C at 0.1 % (pw 0.6117 Pa, where the warm fit said −34.75 °C)
    // has its frost point at −64.133 °C; 20 °C at 5 % (116.94 Pa) at −18.697 °C.
    struct Case { float tdb, rh; double tdp, tol; SolvePath path; } cases[] = {
        {0.0f, 1.0f, -0.1069, 2e-4, SolvePath::FixedGain},
        {0.1f, 1.0f, 0.2343, 2e-4, SolvePath::FixedGain},
        {25.0f, 0.5f, 13.7037, 2e-4, SolvePath::FixedGain},
        {-10.0f, 0.5f, -17.4581, 2e-4, SolvePath::FixedGain},
        {0.01f, 0.001f, -64.1335, 1e-3, SolvePath::Bisection},
        {20.0f, 0.05f, -18.6970, 1e-3, SolvePath::Bisection},
    };
    for (const auto& c : cases) {
        const IterationResult r = DewPointFromTdbRHTrace(c.tdb, c.rh);
        EXPECT_NEAR(r.value, c.tdp, c.tol) << c.tdb << " °C " << c.rh;
        EXPECT_EQ(r.path, c.path) << c.tdb << " °C " << c.rh;
        EXPECT_EQ(DewPointFromTdbRH(c.tdb, c.rh), r.value);
    }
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
// this module uses and its argument clamps, the implicit ones solved by bisection to full
// precision.  Every function must answer within its own tolerance of these solutions, whichever
// path (fixed gain or bisection) gave the answer.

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
double RefPw(double w, double p) { return p * w / (0.62198 + w); }     // eq. 20 solved for pw
double RefWetBulbW(double twb, double tdb, double p) {                // eq. 33 (earlier coefficients)
    const double ws = RefW(RefPws(twb), p);
    return ((2501.0 - 2.381 * twb) * ws - (tdb - twb)) / (2501.0 + 1.805 * tdb - 4.186 * twb);
}
// Root of a monotonic f on [lo, hi]; the nearer end where f keeps one sign over the bracket.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    const bool loPositive = f(lo) > 0.0;
    if ((f(hi) > 0.0) == loPositive) return std::fabs(f(lo)) <= std::fabs(f(hi)) ? lo : hi;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) > 0.0) == loPositive) lo = mid; else hi = mid;
    }
    return 0.5 * (lo + hi);
}
// The functions' humidity-ratio clamp: at least 1e-6 kg/kg.
double ClampedW(double w) { return std::max(w, 1e-6); }
double RefTwb(double tdb, double w, double p) {
    return Bisect([&](double x) { return RefWetBulbW(x, tdb, p) - ClampedW(w); }, -70.0, 70.0);
}
// The functions' temperature clamp: −60…70 °C.  A state's wet bulb (and a cold state's dew
// point) may lie below it; a function taking the wet bulb then answers for −60 °C.
double ClampedT(double t) { return std::min(70.0, std::max(-60.0, static_cast<double>(static_cast<float>(t)))); }
// Dry bulb of a wet bulb and relative humidity (eq. 33 against eqs. 20/22), of a wet bulb and
// humidity ratio (eq. 33), each with the arguments clamped.
double RefTdbOfTwbRH(double twb, double rh, double p) {
    const double t = ClampedT(twb);
    return Bisect([&](double x) { return RefW(rh * RefPws(x), p) - RefWetBulbW(t, x, p); }, t, 70.0);
}
double RefTdbOfTwbHR(double twb, double w, double p) {
    const double t = ClampedT(twb);
    return Bisect([&](double x) { return RefWetBulbW(t, x, p) - ClampedW(w); }, t, 500.0);
}
// Temperature error allowed by a relative tolerance on a humidity ratio, through the slope of the
// relation, with a factor for the iteration's use of the previous pass's saturation value and a
// floor for 32-bit rounding.
double TemperatureBound(double relTol, double w, double slope) { return 4.0 * relTol * w / std::fabs(slope) + 2e-4; }

struct RefState {
    float tdb, rh, alt;
    double p, pw, w, twb, tdp, h, density;
    double twbClamped;  // wet bulb of the state with its humidity ratio clamped to 1e-6
    double tdbOfRHHR;   // dry bulb whose saturation pressure is pw(clamped w)/rh
    double dWdTwb;      // slope of the wet-bulb relation at the solution, kg/kg per K
    double dPwsdT;      // slope of the saturation pressure at the dry bulb, Pa per K
};

RefState Reference(float tdb, float rh, float alt) {
    RefState s{};
    s.tdb = tdb; s.rh = rh; s.alt = alt;
    s.p = RefPressure(alt);
    s.pw = rh * RefPws(tdb);
    s.w = RefW(s.pw, s.p);
    s.twb = Bisect([&](double x) { return RefWetBulbW(x, tdb, s.p) - s.w; }, -90.0, tdb);
    s.twbClamped = RefTwb(tdb, s.w, s.p);
    s.tdp = Bisect([&](double x) { return RefPws(x) - s.pw; }, -100.0, tdb + 1.0);
    const double target = std::min(RefPws(70.0), std::max(RefPws(-60.0), RefPw(ClampedW(s.w), s.p) / rh));
    s.tdbOfRHHR = Bisect([&](double x) { return RefPws(x) - target; }, -60.0, 70.0);
    s.h = 1.006 * tdb + s.w * (2501.0 + 1.805 * tdb);                     // eq. 30
    s.density = s.p / (287.055 * (tdb + 273.15) * (1.0 + 1.6078 * s.w));  // 1 / eq. 26
    s.dWdTwb = (RefWetBulbW(s.twb + 1e-4, tdb, s.p) - RefWetBulbW(s.twb - 1e-4, tdb, s.p)) / 2e-4;
    s.dPwsdT = (RefPws(tdb + 1e-4) - RefPws(tdb - 1e-4)) / 2e-4;
    return s;
}

// −60…70 °C in 2.5 K steps × 1…100 % × 0, 1500 and 3000 m.
const std::vector<RefState>& Grid() {
    static const std::vector<RefState> g = [] {
        std::vector<RefState> out;
        const int percents[] = {1, 2, 3, 5, 7, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 95, 98, 99, 100};
        for (float alt : {0.0f, 1500.0f, 3000.0f})
            for (int k = 0; k <= 52; ++k)
                for (int r : percents) out.push_back(Reference(-60.0f + 2.5f * k, r / 100.0f, alt));
        return out;
    }();
    return g;
}

std::string Where(const RefState& s) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%g °C, %g %%, %g m)", s.tdb, s.rh * 100.0, s.alt);
    return buf;
}

// Largest difference of one function over the grid, printed for the record, and how many states
// the bisection finished.
struct ErrorLog {
    explicit ErrorLog(const char* n) : name(n) {}
    const char* name;
    int bisected = 0, count = 0;
    double worst = 0.0;
    std::string worstAt;
    void Note(const RefState& s, double diff, SolvePath path) {
        ++count;
        if (path == SolvePath::Bisection) ++bisected;
        if (!(std::fabs(diff) <= worst)) { worst = std::fabs(diff); worstAt = Where(s); }
    }
    ~ErrorLog() {
        std::printf("  %-14s largest difference %.3g at %s; %d of %d states finished by bisection\n", name, worst,
                    worstAt.c_str(), bisected, count);
    }
};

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
        const double rhOfW = std::min(1.0, RefPw(ClampedW(s.w), s.p) / RefPws(s.tdb));
        EXPECT_NEAR(RHFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt), rhOfW, rhOfW * 1e-5);
        EXPECT_NEAR(EnthalpyFromTdbRH(s.tdb, s.rh, s.alt), s.h, 1e-3 + std::fabs(s.h) * 1e-5);
        EXPECT_NEAR(EnthalpyFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt), s.h, 1e-3 + std::fabs(s.h) * 1e-5);
        EXPECT_NEAR(AirDensity(s.tdb, static_cast<float>(s.w), s.alt), s.density, s.density * 1e-6);
        // Against eq. 26 as printed today (R = 287.042, 1.607858): within 0.005 %.
        const double density26 = s.p / (287.042 * (s.tdb + 273.15) * (1.0 + 1.607858 * s.w));
        EXPECT_NEAR(AirDensity(s.tdb, static_cast<float>(s.w), s.alt), density26, density26 * 5e-5);
        EXPECT_NEAR(VaporPressureFromHR(static_cast<float>(s.w), s.alt), s.pw, s.pw * 1e-5);
        // The (dry bulb, wet bulb) pair: the wet bulb enters as a 32-bit value, clamped to −60 °C
        // (near −60 °C every wet bulb lies below it).  These states are all at 1 % or more, so the
        // nudge loop never runs.
        const double wOfPair = RefWetBulbW(ClampedT(s.twb), s.tdb, s.p);
        const double rhOfPair = RefPw(wOfPair, s.p) / RefPws(s.tdb);
        EXPECT_NEAR(RHFromTdbTwb(s.tdb, static_cast<float>(s.twb), s.alt), rhOfPair, 2e-5);
        EXPECT_NEAR(HRFromTdbTwb(s.tdb, static_cast<float>(s.twb), s.alt), wOfPair, wOfPair * 1e-4 + 5e-8);  // 32-bit cancellation in eq. 33 when dry
    }
}

TEST(IndependentCheck, DewPointWithinTheFitOrExact) {
    ErrorLog log{"DewPoint"};
    for (const RefState& s : Grid()) {
        const IterationResult r = DewPointFromTdbRHTrace(s.tdb, s.rh);
        const double diff = r.value - s.tdp;
        EXPECT_LT(std::fabs(diff), r.path == SolvePath::FixedGain ? kDewPointFitTolerance : 1e-3) << Where(s);
        // From the humidity ratio, clamped to at least 1e-6 kg/kg (a frost point of about −73 °C).
        const double pwOfW = std::min(RefPws(s.tdb), RefPw(ClampedW(s.w), s.p));
        const double tdpOfW = Bisect([&](double x) { return RefPws(x) - pwOfW; }, -100.0, s.tdb + 1.0);
        EXPECT_NEAR(DewPointFromTdbHR(s.tdb, static_cast<float>(s.w), s.alt), tdpOfW,
                    r.path == SolvePath::FixedGain ? kDewPointFitTolerance : 2e-3) << Where(s);
        log.Note(s, diff, r.path);
    }
}

TEST(IndependentCheck, WetBulbFromDryBulbAndHumidityRatio) {
    ErrorLog log{"TwbFromTdbHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TwbFromTdbHRTrace(s.tdb, static_cast<float>(s.w), s.alt);
        const double diff = r.value - s.twbClamped;
        EXPECT_LT(std::fabs(diff), TemperatureBound(kTwbFromTdbHRTolerance, s.w, s.dWdTwb)) << Where(s);
        log.Note(s, diff, r.path);
    }
}

TEST(IndependentCheck, WetBulbFromDryBulbAndRelativeHumidity) {
    ErrorLog log{"TwbFromTdbRH"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TwbFromTdbRHTrace(s.tdb, s.rh, s.alt);
        const double diff = r.value - s.twb;
        EXPECT_LT(std::fabs(diff), TemperatureBound(kTwbFromTdbRHTolerance, s.w, s.dWdTwb) * 3.0) << Where(s);
        log.Note(s, diff, r.path);
    }
}

TEST(IndependentCheck, DryAndWetBulbFromRelativeHumidityAndHumidityRatio) {
    ErrorLog logTdb{"TdbFromRHHR"};
    ErrorLog logTwb{"TwbFromRHHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromRHHRTrace(s.rh, static_cast<float>(s.w), s.alt);
        const double diff = r.value - s.tdbOfRHHR;
        EXPECT_LT(std::fabs(diff), 2.0 * kTdbFromRHHRTolerance * RefPws(s.tdb) / s.dPwsdT + 1e-4) << Where(s);
        logTdb.Note(s, diff, r.path);
        // The wet bulb of the dry bulb found: its error follows the dry bulb's.
        const IterationResult twb = TwbFromRHHRTrace(s.rh, static_cast<float>(s.w), s.alt);
        const double twbRef = RefTwb(s.tdbOfRHHR, s.w, s.p);
        EXPECT_LT(std::fabs(twb.value - twbRef), TemperatureBound(kTwbFromTdbHRTolerance, s.w, s.dWdTwb) + std::fabs(diff))
            << Where(s);
        logTwb.Note(s, twb.value - twbRef, twb.path);
    }
}

TEST(IndependentCheck, DryBulbFromWetBulbAndHumidityRatio) {
    ErrorLog log{"TdbFromTwbHR"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromTwbHRTrace(static_cast<float>(s.twb), static_cast<float>(s.w), s.alt);
        const double diff = r.value - RefTdbOfTwbHR(s.twb, s.w, s.p);
        // |1 - W(y)/w| < 1e-5 bounds the dry bulb through dW/dt = 1/(2501 + ...) ≈ 1/2400 per K.
        EXPECT_LT(std::fabs(diff), 4.0 * kTdbFromTwbHRTolerance * s.w * 2600.0 + 2e-4) << Where(s);
        log.Note(s, diff, r.path);
    }
}

TEST(IndependentCheck, DryBulbFromWetBulbAndRelativeHumidity) {
    ErrorLog log{"TdbFromTwbRH"};
    for (const RefState& s : Grid()) {
        const IterationResult r = TdbFromTwbRHTrace(static_cast<float>(s.twb), s.rh, s.alt);
        const double diff = r.value - RefTdbOfTwbRH(s.twb, s.rh, s.p);
        EXPECT_LT(std::fabs(diff), 4.0 * kTdbFromTwbRHTolerance * s.w * 2600.0 + 2e-4) << Where(s);
        log.Note(s, diff, r.path);
    }
}

TEST(IndependentCheck, DewPointWetBulbDryBulbInOrderAndFinite) {
    // Tdew ≤ Twb ≤ Tdb for every state, each within its own tolerance (the dew-point fit's 0.2 K
    // where the fit answers), and no NaN from any function.
    for (const RefState& s : Grid()) {
        SCOPED_TRACE(Where(s));
        const float w = HRFromTdbRH(s.tdb, s.rh, s.alt);
        const IterationResult dew = DewPointFromTdbRHTrace(s.tdb, s.rh);
        const double dewTol = dew.path == SolvePath::FixedGain ? kDewPointFitTolerance : 1e-3;
        // The state's own (dry bulb, RH) and (dry bulb, W) views.
        const float twbRH = TwbFromTdbRH(s.tdb, s.rh, s.alt), twbW = TwbFromTdbHR(s.tdb, w, s.alt);
        const float dewW = DewPointFromTdbHR(s.tdb, w, s.alt);
        EXPECT_LE(dew.value, twbRH + dewTol);
        EXPECT_LE(twbRH, s.tdb + 1e-3);
        EXPECT_LE(dewW, twbW + dewTol);
        EXPECT_LE(twbW, s.tdb + 1e-3);
        // (RH, W): below the humidity-ratio clamp (1e-6) the pair names a warmer state.
        const float tdbRHW = TdbFromRHHR(s.rh, w, s.alt), twbRHW = TwbFromRHHR(s.rh, w, s.alt);
        EXPECT_LE(twbRHW, tdbRHW + 1e-3);
        // From the wet bulb: a dry bulb at or above it.
        const float tdbTwbRH = TdbFromTwbRH(twbRH, s.rh, s.alt), tdbTwbW = TdbFromTwbHR(twbW, w, s.alt);
        EXPECT_GE(tdbTwbRH, twbRH);
        EXPECT_GE(tdbTwbW, twbW);
        for (float v : {twbRH, twbW, dewW, tdbRHW, twbRHW, tdbTwbRH, tdbTwbW}) ASSERT_TRUE(std::isfinite(v));
        const float others[] = {dew.value, RHFromTdbHR(s.tdb, w, s.alt), RHFromTdbTwb(s.tdb, twbRH, s.alt),
                                HRFromTdbTwb(s.tdb, twbRH, s.alt), EnthalpyFromTdbRH(s.tdb, s.rh, s.alt),
                                AirDensity(s.tdb, w, s.alt), DewPointFromTdbHR(s.tdb, w, s.alt)};
        for (float v : others) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(IndependentCheck, ReportedFailuresOfTheFixedGainIterations) {
    // States where the fixed-gain iterations stopped far from the solution.
    struct Case { float twb, rh, alt; } oscillating[] = {{50.04f, 0.95f, 2000.0f}, {45.0f, 0.9f, 0.0f}, {38.0f, 0.9f, 3000.0f}};
    for (const auto& c : oscillating) {
        const double p = RefPressure(c.alt);
        const double tdb = Bisect([&](double x) { return RefW(c.rh * RefPws(x), p) - RefWetBulbW(c.twb, x, p); },
                                  c.twb, 70.0);
        const IterationResult r = TdbFromTwbRHTrace(c.twb, c.rh, c.alt);
        EXPECT_GE(r.value, c.twb) << c.twb;
        EXPECT_NEAR(r.value, tdb, 0.01) << c.twb;
    }
    // Cold states of the dry-bulb and wet-bulb searches: -60 °C, 50 % at sea level.
    const RefState s = Reference(-60.0f, 0.5f, 0.0f);
    EXPECT_NEAR(TdbFromRHHR(0.5f, static_cast<float>(s.w), 0.0f), s.tdbOfRHHR, 0.01);
    EXPECT_NEAR(TwbFromTdbRH(-60.0f, 0.5f, 0.0f), s.twb, 0.01);
    EXPECT_NEAR(TwbFromRHHR(0.5f, static_cast<float>(s.w), 0.0f), s.twbClamped, 0.01);
}

} // namespace
