// Moist-air property functions.  Equation numbers refer to the ASHRAE Handbook — Fundamentals
// (2017), ch. 1 "Psychrometrics"; where this module keeps the coefficients of the earlier
// editions (molecular-mass ratio 0.62198, wet-bulb and enthalpy coefficients 2.381 / 1.805) the
// comment says so.
#include "psych/modPsych.h"

#include "core/MathUtil.h"

#include <cmath>

namespace modPsych {

namespace {

// Rounds a double-precision intermediate to the 32-bit value that is stored between steps.
inline float Store(double x) { return static_cast<float>(x); }

// Clamp to [lo, hi]: the larger of lo and the value, then the smaller of hi and that.
inline float Clamp(float v, float lo, float hi) { return core::MinOf(hi, core::MaxOf(lo, v)); }
inline float ClampTemperature(float t) { return Clamp(t, kTempMin, kTempMax); }
inline float ClampRH(float rh) { return Clamp(rh, kRHMin, kRHMax); }

// |1 - a/b| below a relative tolerance, compared as 32-bit values.
inline bool RelativeBelow(float a, float b, float tolerance) {
    return Store(std::fabs(1.0 - static_cast<double>(a) / b)) < tolerance;
}

// Humidity ratio of a vapour pressure pw (Pa) at barometric pressure p (Pa); ch. 1 eq. 20
// (saturation: eq. 36), with the earlier editions' ratio 0.62198.  kg/kg.
inline float HumidityRatioFromVapourPressure(float pw, float p) {
    return Store(kMolecularMassRatio * pw / (static_cast<double>(p) - pw));
}

// Saturation humidity ratio at temperature t (°C) and barometric pressure p (Pa); eq. 36.
inline float SaturationHumidityRatio(float t, float p) {
    return HumidityRatioFromVapourPressure(SaturationPressure(t), p);
}

// Humidity ratio clamped to kHRMin … the larger of kHRMax and the saturation humidity ratio at
// the highest temperature (70 °C) at barometric pressure p (Pa): a fixed 0.27 would cut off the
// saturated states of 65…70 °C at altitude (Ws reaches 0.50 at 3000 m).
inline float ClampHR(float w, float p) {
    const float wsHighest = SaturationHumidityRatio(kTempMax, p);
    const float hi = (std::isfinite(wsHighest) && wsHighest > kHRMax) ? wsHighest : kHRMax;
    return Clamp(w, kHRMin, hi);
}

// Bisection over a bracket of the valid range (the range is also the clamp of the answer).
template <class F>
float Bisect(F f, float lo, float hi) { return core::BisectMonotonic(f, lo, hi, kBisectionSteps); }

inline IterationResult FixedGain(float y, int passes) { return {y, passes, true, SolvePath::FixedGain}; }
inline IterationResult Bisected(float y, int passes) { return {y, passes, false, SolvePath::Bisection}; }

// Vapour pressure (Pa) of humidity ratio w (kg/kg) at barometric pressure p (Pa); eq. 20 solved
// for pw, written as (p·w/0.62198) / (w/0.62198 + 1).
inline float VapourPressureOfHumidityRatio(float w, float p) {
    const double x = static_cast<double>(w) / kMolecularMassRatio;
    return Store(p * x / (x + 1.0));
}

// Dry bulb (°C) whose saturation pressure is `target` (Pa), by the fixed-gain iteration
// y <- y - 0.001 K/Pa · (pws(y) - target) from 0 °C, y kept inside −60…70 °C.  The gain is too
// small where the saturation pressure is flat (below about −5 °C); there the pressure relation
// is bisected over −60…70 °C.
IterationResult SolveTdbForSaturationPressure(float target) {
    float y = 0.0f;
    for (int pass = 1; pass <= kTdbFromRHHRPasses; ++pass) {
        y = Store(y - kTdbFromRHHRGain * (static_cast<double>(SaturationPressure(y)) - target));
        y = ClampTemperature(y);
        if (RelativeBelow(SaturationPressure(y), target, kTdbFromRHHRTolerance)) return FixedGain(y, pass);
    }
    const auto excess = [target](float t) { return static_cast<double>(SaturationPressure(t)) - target; };
    return Bisected(Bisect(excess, kTempMin, kTempMax), kTdbFromRHHRPasses);
}

// Humidity ratio of the wet-bulb relation at wet bulb twb less the humidity ratio w: increasing
// in twb over −70…70 °C at every dry bulb of the range.
double WetBulbResidual(float twb, float tdb, float w, float p) {
    return static_cast<double>(HRFromWetBulbRelation(twb, tdb, SaturationHumidityRatio(twb, p))) - w;
}

// Wet bulb (°C) for dry bulb tdb (°C) and humidity ratio w (kg/kg) at pressure p (Pa): the
// wet-bulb relation solved by y <- y + 100 K · (w - W(y)) from 0 °C, at most `passes` passes,
// else by bisection over −70…70 °C.
IterationResult SolveTwbForHumidityRatio(float tdb, float w, float p, int passes) {
    float y = 0.0f;
    for (int pass = 1; pass <= passes; ++pass) {
        const float ws = SaturationHumidityRatio(y, p);
        const float w2 = HRFromWetBulbRelation(y, tdb, ws);
        y = Store(y + kTwbFromTdbHRGain * (static_cast<double>(w) - w2));
        if (RelativeBelow(HRFromWetBulbRelation(y, tdb, ws), w, kTwbFromTdbHRTolerance)) return FixedGain(y, pass);
    }
    const auto residual = [=](float t) { return WetBulbResidual(t, tdb, w, p); };
    return Bisected(Bisect(residual, kTwbFromTdbRHFloor, kTempMax), passes);
}

// The loop shared by RHFromTdbTwb and HRFromTdbTwb: humidity ratio and relative humidity of a
// (dry bulb, wet bulb) pair, nudging the wet bulb up by 0.1 K while the air would be drier than
// the lower bound and down by 0.09 K while it would be supersaturated.
struct WetBulbPairState {
    float rh;
    float w;
    int passes;
};
WetBulbPairState SolveWetBulbPair(float tdb, float twb, float alt, float lowerRH, bool lowerInclusive) {
    tdb = ClampTemperature(tdb);
    twb = ClampTemperature(twb);
    twb = core::MinOf(twb, tdb);
    const float p = AtmosphericPressure(alt);
    WetBulbPairState s{0.0f, 0.0f, 0};
    for (;;) {
        ++s.passes;
        const float ws = SaturationHumidityRatio(twb, p);
        s.w = HRFromWetBulbRelation(twb, tdb, ws);
        // Relative humidity from the degree of saturation (eq. 12 with eqs. 20 and 22).
        const float pws = SaturationPressure(tdb);
        const float wsat = HumidityRatioFromVapourPressure(pws, p);
        const float mu = Store(static_cast<double>(s.w) / wsat);
        s.rh = Store(mu / (1.0 - (1.0 - mu) * static_cast<double>(pws) / p));
        if (s.rh < kNudgeBelowRH) twb = Store(static_cast<double>(twb) + kNudgeUp);
        if (s.rh > 1.0f) twb = Store(static_cast<double>(twb) - kNudgeDown);
        const bool tooDry = lowerInclusive ? (s.rh <= lowerRH) : (s.rh < lowerRH);
        if (!(tooDry || s.rh > 1.0f)) break;
        if (s.passes >= kNudgeLoopSafetyPasses) break;
    }
    return s;
}

} // namespace

// Barometric pressure (Pa) of the standard atmosphere at altitude alt (m): a fourth-degree
// polynomial in z = alt/1000 km fitted to the standard atmosphere of ch. 1 eq. 3 / Table 1.
float AtmosphericPressure(float alt) {
    const float z = Store(alt / 1000.0);
    const double zd = z;
    return Store(101325.0 - 11993.9754 * zd + 569.01271 * zd * zd - 13.11387 * zd * zd * zd +
                 0.1358348 * zd * zd * zd * zd);
}

// Saturation vapour pressure (Pa) over ice below 0 °C and over liquid water from 0 °C, of
// temperature t (°C): the Hyland–Wexler formulation, ch. 1 eqs. 5 (ice) and 6 (water).  The
// exponent is summed from three parts, each held to 32 bits.
float SaturationPressure(float t) {
    constexpr double C1 = -5674.5359, C2 = 6.3925247, C3 = -0.009677843, C4 = 6.2215701e-7,
                     C5 = 2.0747825e-9, C6 = -9.484024e-13, C7 = 4.1635019;
    constexpr double C8 = -5800.2206, C9 = 1.3914993, C10 = -0.048640239, C11 = 4.1764768e-5,
                     C12 = -1.4452093e-8, C13 = 6.5459673;
    const float T = Store(t + kKelvinOffset);
    const double Td = T;
    float linear, powers, logarithmic;
    if (T < static_cast<float>(kKelvinOffset)) {
        linear = Store(C1 / Td + C2 + C3 * Td);
        powers = Store(C4 * Td * Td + C5 * Td * Td * Td + C6 * Td * Td * Td * Td);
        logarithmic = Store(C7 * std::log(Td));
    } else {
        linear = Store(C8 / Td + C9 + C10 * Td);
        powers = Store(C11 * Td * Td + C12 * Td * Td * Td);
        logarithmic = Store(C13 * std::log(Td));
    }
    return Store(std::exp(static_cast<double>(linear) + powers + logarithmic));
}

// Humidity ratio (kg/kg) from the thermodynamic wet-bulb relation, ch. 1 eq. 33 in the earlier
// editions' form: W = ((2501 − 2.381 t*)·Ws* − (t − t*)) / (2501 + 1.805 t − 4.186 t*), with t*
// = twb and t = tdb in °C and Ws* = ws the saturation humidity ratio at the wet bulb.  The
// sensible term enters with the factor 1 (cp of dry air taken as 1 kJ/(kg·K)).
float HRFromWetBulbRelation(float twb, float tdb, float ws) {
    const double t = tdb, tw = twb;
    return Store(((kLatentHeat0 - kWetBulbLatentSlope * tw) * ws - (t - tw)) /
                 (kLatentHeat0 + kCpVapour * t - kCpWater * tw));
}

// Dry bulb (°C) from wet bulb twb (°C) and relative humidity rh (fraction) at altitude alt (m):
// eq. 33 against eqs. 20/22, y <- y − 500 K·(W_rh(y) − W_wb(y)) from y = twb, kept inside
// −60…70 °C; 401 passes.  The fixed gain oscillates for hot, humid states (from about 47 °C at
// 90 % at sea level); there W_rh(y) − W_wb(y), increasing in y, is bisected over twb…70 °C.
IterationResult TdbFromTwbRHTrace(float twb, float rh, float alt) {
    twb = ClampTemperature(twb);
    rh = ClampRH(rh);
    const float p = AtmosphericPressure(alt);
    float y = twb;
    for (int pass = 1; pass <= kTdbFromTwbRHPasses; ++pass) {
        const float pw1 = Store(static_cast<double>(rh) * SaturationPressure(y));
        const float w1 = HumidityRatioFromVapourPressure(pw1, p);
        const float ws = SaturationHumidityRatio(twb, p);
        const float w2 = HRFromWetBulbRelation(twb, y, ws);
        y = Store(y - kTdbFromTwbRHGain * (static_cast<double>(w1) - w2));
        // Hot, humid states make this fixed gain overshoot; keeping the estimate in the valid
        // range keeps the saturation pressure below the barometric pressure (no runaway or NaN).
        y = ClampTemperature(y);
        if (RelativeBelow(HRFromWetBulbRelation(twb, y, ws), w1, kTdbFromTwbRHTolerance)) return FixedGain(y, pass);
    }
    const float ws = SaturationHumidityRatio(twb, p);
    const auto excess = [=](float t) {
        const float pw1 = Store(static_cast<double>(rh) * SaturationPressure(t));
        return static_cast<double>(HumidityRatioFromVapourPressure(pw1, p)) - HRFromWetBulbRelation(twb, t, ws);
    };
    return Bisected(Bisect(excess, twb, kTempMax), kTdbFromTwbRHPasses);
}
float TdbFromTwbRH(float twb, float rh, float alt) { return TdbFromTwbRHTrace(twb, rh, alt).value; }

// Dry bulb (°C) from wet bulb twb (°C) and humidity ratio w (kg/kg): eq. 33 solved for t by
// y <- y − 100 K·(w − W(y)) from y = twb, never below the wet bulb; 501 passes.  Otherwise
// W(y) − w, decreasing in y, is bisected from the wet bulb to where W(y) falls to zero.
IterationResult TdbFromTwbHRTrace(float twb, float w, float alt) {
    twb = ClampTemperature(twb);
    const float p = AtmosphericPressure(alt);
    w = ClampHR(w, p);
    float y = twb;
    for (int pass = 1; pass <= kTdbFromTwbHRPasses; ++pass) {
        const float ws = SaturationHumidityRatio(twb, p);
        const float w2 = HRFromWetBulbRelation(twb, y, ws);
        y = Store(y - kTdbFromTwbHRGain * (static_cast<double>(w) - w2));
        if (y < twb) y = twb;
        if (RelativeBelow(w2, w, kTdbFromTwbHRTolerance)) return FixedGain(y, pass);
    }
    const float ws = SaturationHumidityRatio(twb, p);
    // The numerator of eq. 33 vanishes at t = twb + (2501 − 2.381·twb)·Ws*: dry air.
    const float dryAir = Store(twb + (kLatentHeat0 - kWetBulbLatentSlope * twb) * ws + 1.0);
    const auto residual = [=](float t) { return static_cast<double>(HRFromWetBulbRelation(twb, t, ws)) - w; };
    return Bisected(Bisect(residual, twb, dryAir), kTdbFromTwbHRPasses);
}
float TdbFromTwbHR(float twb, float w, float alt) { return TdbFromTwbHRTrace(twb, w, alt).value; }

// Dry bulb (°C) from relative humidity rh and humidity ratio w: the temperature whose saturation
// pressure (eqs. 5/6) is pw/rh (eqs. 20, 22); fixed gain 0.001 K/Pa from 0 °C, 401 passes.
IterationResult TdbFromRHHRTrace(float rh, float w, float alt) {
    rh = ClampRH(rh);
    const float p = AtmosphericPressure(alt);
    w = ClampHR(w, p);
    const float target = Store(VapourPressureOfHumidityRatio(w, p) / static_cast<double>(rh));
    return SolveTdbForSaturationPressure(target);
}
float TdbFromRHHR(float rh, float w, float alt) { return TdbFromRHHRTrace(rh, w, alt).value; }

// Wet bulb (°C) from dry bulb tdb (°C) and relative humidity rh: eq. 33 solved for t* with the
// gain 1000 K/(kg/kg) divided by the pass number, from 0 °C, kept inside −70…70 °C; 501 passes.
// The shrinking gain often stops short (over 1 K below −28 °C); then eq. 33 is bisected.
IterationResult TwbFromTdbRHTrace(float tdb, float rh, float alt) {
    tdb = ClampTemperature(tdb);
    rh = ClampRH(rh);
    const float p = AtmosphericPressure(alt);
    const float pw = Store(static_cast<double>(rh) * SaturationPressure(tdb));
    const float w = HumidityRatioFromVapourPressure(pw, p);
    float y = 0.0f;
    for (int pass = 1; pass <= kTwbFromTdbRHPasses; ++pass) {
        const float ws = SaturationHumidityRatio(y, p);
        const float w2 = HRFromWetBulbRelation(y, tdb, ws);
        y = Store(y + kTwbFromTdbRHGain * (static_cast<double>(w) - w2) / pass);
        if (y < kTwbFromTdbRHFloor) y = kTwbFromTdbRHFloor;
        // The first passes of hot, humid states overshoot far above the dry bulb, where the
        // saturation pressure exceeds the barometric pressure; no wet bulb lies above 70 °C.
        if (y > kTempMax) y = kTempMax;
        if (RelativeBelow(HRFromWetBulbRelation(y, tdb, ws), w, kTwbFromTdbRHTolerance)) return FixedGain(y, pass);
    }
    const auto residual = [=](float t) { return WetBulbResidual(t, tdb, w, p); };
    return Bisected(Bisect(residual, kTwbFromTdbRHFloor, kTempMax), kTwbFromTdbRHPasses);
}
float TwbFromTdbRH(float tdb, float rh, float alt) { return TwbFromTdbRHTrace(tdb, rh, alt).value; }

// Wet bulb (°C) from dry bulb tdb (°C) and humidity ratio w: eq. 33 solved for t* by
// y <- y + 100 K·(w − W(y)) from 0 °C; 401 passes.
IterationResult TwbFromTdbHRTrace(float tdb, float w, float alt) {
    tdb = ClampTemperature(tdb);
    const float p = AtmosphericPressure(alt);
    w = ClampHR(w, p);
    return SolveTwbForHumidityRatio(tdb, w, p, kTwbFromTdbHRPasses);
}
float TwbFromTdbHR(float tdb, float w, float alt) { return TwbFromTdbHRTrace(tdb, w, alt).value; }

// Wet bulb (°C) from relative humidity rh and humidity ratio w: the dry bulb as in TdbFromRHHR,
// then the wet bulb as in TwbFromTdbHR with a limit of 1001 passes.  The trace reports the
// passes of the wet-bulb stage, and Bisection if either stage needed it.
IterationResult TwbFromRHHRTrace(float rh, float w, float alt) {
    rh = ClampRH(rh);
    const float p = AtmosphericPressure(alt);
    w = ClampHR(w, p);
    const float target = Store(VapourPressureOfHumidityRatio(w, p) / static_cast<double>(rh));
    const IterationResult tdb = SolveTdbForSaturationPressure(target);
    IterationResult twb = SolveTwbForHumidityRatio(tdb.value, w, p, kTwbFromRHHRPasses);
    if (tdb.path == SolvePath::Bisection) {
        twb.converged = false;
        twb.path = SolvePath::Bisection;
    }
    return twb;
}
float TwbFromRHHR(float rh, float w, float alt) { return TwbFromRHHRTrace(rh, w, alt).value; }

// Relative humidity (fraction) from dry bulb tdb and wet bulb twb (°C): eq. 33 for W, then
// eqs. 12/22; the wet bulb is first limited to the dry bulb.
IterationResult RHFromTdbTwbTrace(float tdb, float twb, float alt) {
    const WetBulbPairState s = SolveWetBulbPair(tdb, twb, alt, kRHLoopLowerRH, true);
    return {s.rh, s.passes, true, SolvePath::FixedGain};
}
float RHFromTdbTwb(float tdb, float twb, float alt) { return SolveWetBulbPair(tdb, twb, alt, kRHLoopLowerRH, true).rh; }

// Humidity ratio (kg/kg) from dry bulb tdb and wet bulb twb (°C): eq. 33 (same loop as
// RHFromTdbTwb, but it runs on while rh < 0.001).
IterationResult HRFromTdbTwbTrace(float tdb, float twb, float alt) {
    const WetBulbPairState s = SolveWetBulbPair(tdb, twb, alt, kHRLoopLowerRH, false);
    return {s.w, s.passes, true, SolvePath::FixedGain};
}
float HRFromTdbTwb(float tdb, float twb, float alt) { return SolveWetBulbPair(tdb, twb, alt, kHRLoopLowerRH, false).w; }

// Relative humidity (fraction, at most 1) from dry bulb tdb (°C) and humidity ratio w (kg/kg):
// pw(w)/pws(tdb), eqs. 20 and 22.
float RHFromTdbHR(float tdb, float w, float alt) {
    tdb = ClampTemperature(tdb);
    const float p = AtmosphericPressure(alt);
    w = ClampHR(w, p);
    const float pw = VapourPressureOfHumidityRatio(w, p);
    const float pws = SaturationPressure(tdb);
    return core::MinOf(1.0, static_cast<double>(pw) / pws);
}

// Humidity ratio (kg/kg) from dry bulb tdb (°C) and relative humidity rh (0.001…1): eqs. 22, 20.
float HRFromTdbRH(float tdb, float rh, float alt) {
    tdb = ClampTemperature(tdb);
    rh = Clamp(rh, kRHMinHumidityRatio, kRHMax);
    const float pw = Store(static_cast<double>(rh) * SaturationPressure(tdb));
    return HumidityRatioFromVapourPressure(pw, AtmosphericPressure(alt));
}

// Specific enthalpy of moist air (kJ per kg dry air, zero for dry air at 0 °C) of temperature t
// (°C) and humidity ratio w (kg/kg): ch. 1 eq. 30 with the earlier editions' vapour cp 1.805.
float MoistAirEnthalpy(float t, float w) {
    const double td = t;
    return Store((kLatentHeat0 + kCpVapour * td) * w + kCpDryAir * td);
}

// Dry bulb (°C) of enthalpy h (kJ/kg) at humidity ratio w (kg/kg): eq. 30 solved for t,
// t = (h − 2501·w) / (1.006 + 1.805·w).
float TdbFromEnthalpyHR(float h, float w) {
    const double wd = w;
    return Store((h - kLatentHeat0 * wd) / (kCpDryAir + kCpVapour * wd));
}

// Enthalpy (kJ/kg) from dry bulb (°C) and relative humidity (fraction).
float EnthalpyFromTdbRH(float tdb, float rh, float alt) {
    const float t = ClampTemperature(tdb);
    const float w = HRFromTdbRH(tdb, rh, alt);
    return MoistAirEnthalpy(t, w);
}

// Enthalpy (kJ/kg) from dry bulb (°C) and humidity ratio (kg/kg, not clamped).  The altitude is
// accepted for symmetry with the other functions; enthalpy does not depend on it.
float EnthalpyFromTdbHR(float tdb, float w, float alt) {
    return MoistAirEnthalpy(ClampTemperature(tdb), w);
}

// Vapour pressure (Pa) of humidity ratio w (kg/kg) at barometric pressure p (Pa): eq. 20 solved
// for pw, p·w/(w + 0.62198).
float VaporPressureFromPW(float p, float w) {
    return Store(static_cast<double>(p) * w / (w + kMolecularMassRatio));
}

// Vapour pressure (Pa) of humidity ratio w (kg/kg) at altitude alt (m).
float VaporPressureFromHR(float w, float alt) { return VaporPressureFromPW(AtmosphericPressure(alt), w); }

// Density (kg dry air per m³ of moist air) of dry bulb tdb (°C) and humidity ratio w (kg/kg): the
// reciprocal of the specific volume per kg dry air, ch. 1 eq. 26, v = R·T·(1 + 1.6078 W)/p.
float AirDensity(float tdb, float w, float alt) {
    const double p = AtmosphericPressure(alt);
    return Store(1.0 / ((static_cast<double>(tdb) + kKelvinOffset) * kGasConstantDryAir / p *
                        (1.0 + kDensityVapourFactor * w)));
}

// Dew point (°C) from dry bulb tdb (°C) and relative humidity rh (fraction): quadratic fits in
// α = ln(pw / Pa), one for dry bulbs above 0 °C and one for 0 °C and below (used in place of the
// regressions of ch. 1 eqs. 37/38).  The branch follows the dry bulb, not the dew point.  Each
// fit holds within 0.2 K over its own range of dew points only (0…70 °C, −60…0 °C); a vapour
// pressure outside it (a warm but very dry state, say) is solved exactly from eqs. 5/6.
IterationResult DewPointFromTdbRHTrace(float tdb, float rh) {
    const float pw = Store(static_cast<double>(rh) * SaturationPressure(tdb));
    const double a = std::log(static_cast<double>(pw));
    const float pwFreezing = SaturationPressure(0.0f);
    if (tdb > 0.0f) {
        if (pw >= pwFreezing && pw <= SaturationPressure(kTempMax))
            return FixedGain(Store(-35.957 - 1.8726 * a + 1.1689 * a * a), 0);
    } else if (pw <= pwFreezing && pw >= SaturationPressure(kTempMin)) {
        return FixedGain(Store(-60.45 + 7.0322 * a + 0.37 * a * a), 0);
    }
    const auto excess = [pw](float t) { return static_cast<double>(SaturationPressure(t)) - pw; };
    return Bisected(Bisect(excess, kDewPointLowest, kDewPointHighest), 0);
}
float DewPointFromTdbRH(float tdb, float rh) { return DewPointFromTdbRHTrace(tdb, rh).value; }

// Dew point (°C) from dry bulb tdb (°C, passed on unclamped) and humidity ratio w (kg/kg).
float DewPointFromTdbHR(float tdb, float w, float alt) {
    return DewPointFromTdbRH(tdb, RHFromTdbHR(tdb, w, alt));
}

} // namespace modPsych
