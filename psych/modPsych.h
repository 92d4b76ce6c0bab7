// Moist-air property functions (psychrometrics), after the ASHRAE Handbook — Fundamentals, ch. 1.
//
// Units at every interface: temperatures in °C (dry bulb, thermodynamic wet bulb, dew point),
// relative humidity as a fraction (1 = 100 %), humidity ratio in kg water / kg dry air, pressures
// in Pa, altitude in m, enthalpy in kJ per kg dry air, density in kg dry air per m³ moist air.
//
// Every argument and result is a 32-bit float; arithmetic runs in double and every named
// intermediate (saturation and vapour pressure, humidity ratios, relative humidity, degree of
// saturation, iteration variables) is rounded to 32 bits between steps, so results are
// reproducible to the last digit the screens show.  Arguments are clamped to their valid ranges
// on entry (the function's own copy) and every iteration is bounded: no function reports an
// error.  The implicit relations are first solved by the classic fixed-gain iterations, whose
// results the screens have always shown; where one ends at its pass limit without meeting its
// tolerance (too small a gain where a curve is flat, or an overshooting gain that oscillates),
// the same relation is solved again by bisection over a bracket of the valid range, so every
// answer is the converged one.
#pragma once

namespace modPsych {

// ---- constants -----------------------------------------------------------------------------
inline constexpr double kMolecularMassRatio = 0.62198;   // Mw / Mda
inline constexpr double kKelvinOffset = 273.15;          // K at 0 °C
inline constexpr double kGasConstantDryAir = 287.055;    // J/(kg·K)
inline constexpr double kDensityVapourFactor = 1.6078;   // (1 + 1.6078 W) in the specific volume
inline constexpr double kCpDryAir = 1.006;               // kJ/(kg·K)
inline constexpr double kLatentHeat0 = 2501.0;           // kJ/kg, vaporisation at 0 °C
inline constexpr double kCpVapour = 1.805;               // kJ/(kg·K)
inline constexpr double kWetBulbLatentSlope = 2.381;     // kJ/(kg·K), wet-bulb relation
inline constexpr double kCpWater = 4.186;                // kJ/(kg·K), wet-bulb relation

// Clamp ranges applied on entry.
inline constexpr float kTempMin = -60.0f, kTempMax = 70.0f;          // °C
inline constexpr float kRHMin = 0.0001f, kRHMax = 1.0f;              // fraction
inline constexpr float kRHMinHumidityRatio = 0.001f;                 // HRFromTdbRH only
// The humidity ratio is limited to 0.27, or to the saturation humidity ratio at 70 °C where that
// is higher (about 0.28 at sea level, 0.50 at 3000 m), so saturated hot states keep their value.
inline constexpr float kHRMin = 0.000001f, kHRMax = 0.27f;           // kg/kg

// Iterations: gains, tolerances (relative, compared as 32-bit values) and pass limits.
inline constexpr double kTdbFromTwbRHGain = 500.0;       // K per kg/kg
inline constexpr float kTdbFromTwbRHTolerance = 0.00001f;
inline constexpr int kTdbFromTwbRHPasses = 401;
inline constexpr double kTdbFromTwbHRGain = 100.0;       // K per kg/kg
inline constexpr float kTdbFromTwbHRTolerance = 0.00001f;
inline constexpr int kTdbFromTwbHRPasses = 501;
inline constexpr double kTdbFromRHHRGain = 0.001;        // K per Pa
inline constexpr float kTdbFromRHHRTolerance = 0.00001f;
inline constexpr int kTdbFromRHHRPasses = 401;
inline constexpr double kTwbFromTdbRHGain = 1000.0;      // K per kg/kg, divided by the pass number
inline constexpr float kTwbFromTdbRHTolerance = 0.000001f;
inline constexpr int kTwbFromTdbRHPasses = 501;
inline constexpr float kTwbFromTdbRHFloor = -70.0f;      // °C
inline constexpr double kTwbFromTdbHRGain = 100.0;       // K per kg/kg
inline constexpr float kTwbFromTdbHRTolerance = 0.00001f;
inline constexpr int kTwbFromTdbHRPasses = 401;
inline constexpr int kTwbFromRHHRPasses = 1001;          // wet-bulb stage of TwbFromRHHR
// RHFromTdbTwb / HRFromTdbTwb nudge the wet bulb towards a state between dry and saturated.
inline constexpr float kNudgeBelowRH = 0.001f;           // raise the wet bulb while rh is below this
inline constexpr float kNudgeUp = 0.1f;                  // K
inline constexpr float kNudgeDown = 0.09f;               // K, lower it while rh is above 1
inline constexpr float kRHLoopLowerRH = 0.0001f;         // RHFromTdbTwb runs while rh <= this
inline constexpr float kHRLoopLowerRH = 0.001f;          // HRFromTdbTwb runs while rh < this
// Bisection: halvings of the bracket, and the bracket of dew points solved from the saturation
// pressure where the quadratic fits do not apply.
inline constexpr int kBisectionSteps = 80;
inline constexpr float kDewPointLowest = -100.0f, kDewPointHighest = 100.0f;   // °C
// The dew-point fits hold within 0.2 K for dew points 0…70 °C (above-freezing fit) and
// −60…0 °C (below-freezing fit); outside these vapour pressures the exact inverse is used.
inline constexpr float kDewPointFitTolerance = 0.2f;                   // K
// The nudge loop ends by its steps (at most ~1300 passes over −60…70 °C); this bound only
// guards against arguments no screen can produce.
inline constexpr int kNudgeLoopSafetyPasses = 100000;

// ---- functions -----------------------------------------------------------------------------
float AtmosphericPressure(float alt);
float SaturationPressure(float t);
float HRFromWetBulbRelation(float twb, float tdb, float ws);

float TdbFromTwbRH(float twb, float rh, float alt);
float TdbFromTwbHR(float twb, float w, float alt);
float TdbFromRHHR(float rh, float w, float alt);
float TwbFromTdbRH(float tdb, float rh, float alt);
float TwbFromTdbHR(float tdb, float w, float alt);
float TwbFromRHHR(float rh, float w, float alt);
float RHFromTdbTwb(float tdb, float twb, float alt);
float RHFromTdbHR(float tdb, float w, float alt);
float HRFromTdbTwb(float tdb, float twb, float alt);
float HRFromTdbRH(float tdb, float rh, float alt);

float MoistAirEnthalpy(float t, float w);
// MoistAirEnthalpy solved for the dry bulb (°C) of enthalpy h (kJ/kg) and humidity ratio w.
float TdbFromEnthalpyHR(float h, float w);
float EnthalpyFromTdbRH(float tdb, float rh, float alt);
float EnthalpyFromTdbHR(float tdb, float w, float alt);

float VaporPressureFromPW(float p, float w);
float VaporPressureFromHR(float w, float alt);
float AirDensity(float tdb, float w, float alt);
float DewPointFromTdbRH(float tdb, float rh);
float DewPointFromTdbHR(float tdb, float w, float alt);

// Diagnostics for tests and benchmarks: the same functions, also reporting how many passes the
// fixed-gain iteration ran (equal to the pass limit when it stopped there without converging),
// whether it met its tolerance, and which path gave the value returned.
enum class SolvePath { FixedGain, Bisection };
struct IterationResult {
    float value;
    int passes;
    bool converged;   // the fixed-gain iteration met its tolerance
    SolvePath path;   // FixedGain when converged, else Bisection
};
IterationResult TdbFromTwbRHTrace(float twb, float rh, float alt);
IterationResult TdbFromTwbHRTrace(float twb, float w, float alt);
IterationResult TdbFromRHHRTrace(float rh, float w, float alt);
IterationResult TwbFromTdbRHTrace(float tdb, float rh, float alt);
IterationResult TwbFromTdbHRTrace(float tdb, float w, float alt);
IterationResult TwbFromRHHRTrace(float rh, float w, float alt);
// Dew point: FixedGain here names the quadratic fit, Bisection the inverse of SaturationPressure.
IterationResult DewPointFromTdbRHTrace(float tdb, float rh);
IterationResult RHFromTdbTwbTrace(float tdb, float twb, float alt);
IterationResult HRFromTdbTwbTrace(float tdb, float twb, float alt);

} // namespace modPsych
