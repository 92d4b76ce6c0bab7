// The fixed tables and single relations behind the two cooling-load methods and the bin method,
// as free functions so each can be checked on its own.  English units throughout (°F, Btu/hr,
// ft², mph, in²); hours of day 1..24, hour 24 being midnight; orientation codes 0 horizontal,
// 1..8 = N, NE, E, SE, S, SW, W, NW (the direction the surface faces).
//
// A code outside its table (an activity level of 11, a shielding class of 6, an orientation of 9)
// raises loads::DataError: the building stores such codes unchecked, and a calculation that looks
// them up must fail visibly rather than produce a plausible-looking load.
#pragma once
#include "core/CoolingLoadTables.h"

#include <cstdint>
#include <string>

namespace loads {

// Electric power to heat flow: 1 W = 3.412 Btu/hr (3.41214 exactly; the tables use 3.412), and
// so 1 kWh = 3412 Btu.
constexpr double kBtuPerHourPerWatt = 3.412;
constexpr double kBtuPerKWh = 1000.0 * kBtuPerHourPerWatt;
inline double WattsToBtuPerHour(double watts) { return watts * kBtuPerHourPerWatt; }

// --- Design-day outdoor temperature (ASHRAE Fundamentals, cooling-load chapter) ---------------

// Percentage of the daily range below the daily maximum at `hour`.
int16_t DailyRangePercent(int hour);
// Outdoor dry bulb at `hour`: Tmax − DailyRangePercent · range / 100, °F.
float OutdoorTempAt(int hour, float outdoorMaxTemp, float dailyRange);

// --- CLTD/CLF method ------------------------------------------------------------------------

// Glass conduction CLTD by hour and occupant gains per person (core/CoolingLoadTables.h).
using core::GlassCLTDAt;
using core::OccupantGain;
// Sensible gain per person of activity level 1..10, Btu/hr.
inline float SensibleGainOfActivity(int activity) { return OccupantGain(2 * activity - 1); }
// Wind coefficient Cw of the effective-leakage-area infiltration model by shielding class 1..5,
// (L/s)²/(cm⁴·(m/s)²).
float WindCoefficient(int shieldingClass);
// Direction name used as the key of CLTDWall and GlassCLF: "N" ... "NW", "HOR" for 0.
std::string DirectionName(int orientation);
// Column of the latitude-month correction and solar-factor tables: orientations fold by
// c = 5 − |o − 5| (1 N, 2 NE/NW, 3 E/W, 4 SE/SW, 5 S); 6 for a horizontal surface.
int CorrectionColumn(int orientation);
// Month key of CLTDCorr: "Dec", "Jan/Nov", ..., "May/Jul", "Jun" (months paired around June).
std::string MonthKey(int month);
// Roof and wall colour factors K: light 0.5 / 0.65, medium 0.75 / 0.825, dark 1.0.
double RoofColorFactor(int color);
double WallColorFactor(int color);
// Corrected CLTD: (CLTD + LM)·K + (78 − Ti) + (To,mean − 85), °F.
double CorrectedCLTD(double cltd, double lm, double k, double indoorTemp, double outdoorMeanTemp);
// Hour field (1..24) of a schedule CLF table for a gain that starts at hour `start`:
// n = h − start, plus 24 when start ≥ h (the start hour itself reads field 24).
int ScheduleColumn(int hour, int start);

// Latitude interpolation of the correction tables: rows at multiples of `step` degrees.  The
// absolute latitude is used (southern sites read the northern rows), limited to 60°.  The value is
// (1 − weight)·row(lower) + weight·row(lower + step).
struct LatitudeRows {
    int lower;
    double weight;
};
LatitudeRows LatitudeRowsFor(double latitude, int step);
// Interpolated table value, rounded halves to even.
int16_t InterpolateRows(int16_t lowerValue, int16_t upperValue, double weight);

// Infiltration, the one model shared by the two cooling-load methods and the bin method.
// Method 2 is the effective-leakage-area model (ASHRAE Fundamentals, infiltration chapter):
// Q = A_L·√(Cs·|ΔT| + Cw·u²) in L/s with A_L in cm² (1 in² = 6.45 cm²) and u in m/s
// (1 mph = 0.447 m/s); the stack coefficient Cs = 0.00008 per °F is the handbook's 0.000145 per K
// of a one-storey house.  The stack effect drives air in whichever way the indoor-outdoor
// difference points, so it adds to the flow for either sign of ΔT.  The flow carries
// 3.6 m³/h·1.2 kg/m³·2.2 lb/kg·0.24 Btu/lb·°F per L/s.
// Any other method: air changes per hour, V·ACH·0.07 lb/ft³·0.24 Btu/lb·°F.
struct InfiltrationInputs {
    int method;           // 2 = effective leakage area, otherwise air changes
    float volume;         // ft³
    float airChanges;     // 1/hr
    float leakageArea;    // in²
    int shieldingClass;   // 1..5
    float windSpeed;      // mph
};
// Conductance of the infiltration air, Btu/hr·°F, at an indoor-outdoor difference of ±dT °F.
double InfiltrationConductance(const InfiltrationInputs& in, double dT);
// Sensible load, Btu/hr, at outdoor temperature `To` and indoor `Ti` (°F): conductance·(To − Ti).
double InfiltrationLoad(const InfiltrationInputs& in, double To, double Ti);

// --- Transfer-function method ---------------------------------------------------------------

// Whether a fixed-schedule internal gain is on in hour `hour` (the hour ending at that clock hour)
// when it is switched on at clock hour `start` for `duration` hours: the hours ending start + 1 to
// start + duration, wrapping past midnight on the repeated design day.  The same hour count as
// the schedule CLF tables (ScheduleColumn 1..duration).
bool GainScheduled(int hour, int start, int duration);

// Monthly solar constants for the 21st day, item 1 equation of time (0.1 min), 2 declination
// (0.1°), 3 A (Btu/hr·ft²), 4 B and 5 C (thousandths); 0 for a month outside 1..12.
float SolarData(int month, int item);
// Room transfer coefficient w1 by circulation column k (1..5) and construction row r (1..5);
// 0 outside the table.
float RoomW1(int k, int r);
// Room transfer coefficient v0, entries 1..3 solar/radiant internal (light, medium, heavy) and
// 4..6 conduction; 0 outside.
float RoomV0(int entry);

// Apparent solar time at local standard clock hour `hour` of `month`, hours:
// t + E/60 + 4·(Lstd − Lloc)/60, with Lloc the site's longitude and Lstd the meridian of its
// standard time, both in degrees west positive (east longitudes negative).
double ApparentSolarTime(int hour, int month, float longitude, float standardMeridian);
// Sine of the solar altitude at latitude L, declination d and hour angle H (radians, + before
// noon): sin β = cos L·cos d·cos H + sin L·sin d; negative when the sun is below the horizon.
double SinSolarAltitude(double latitude, double declination, double hourAngle);
// Solar azimuth, radians from south, positive toward east (before noon), over the full circle:
// atan2 of cos δ·sin H and cos δ·cos H·sin L − sin δ·cos L, the numerators of its sine and cosine
// (their common divisor cos β cancels), so a summer sun rises and sets north of the east-west line.
double SolarAzimuth(double latitude, double declination, double hourAngle);
// Clear-sky total irradiance on a surface, Btu/hr·ft² (ASHRAE clear-sky model:
// I_DN = A / exp(B / sin β), diffuse C·I_DN; vertical surfaces get half the diffuse).
// 0 when the sun is down.
double SolarIrradiance(int hour, int orientation, int month, float latitude, float longitude, float standardMeridian);
// Sol-air temperature, °F: To + (α/h_o)·I, α/h_o = 0.15, 0.225, 0.30 for colour 1, 2, 3; minus
// 7 °F long-wave correction on a horizontal surface.  An opaque surface takes its whole
// irradiance: a window's shading coefficient shades the glass, not the wall around it.
double SolAirTemperature(double outdoorTemp, double irradiance, int orientation, int color);

// Conduction transfer function over a repeated design day (ASHRAE Fundamentals, CTF method):
// q(t) = (b₀·Te(t) + Σ bₙ·Te(t−n) − Σ dₙ·q(t−n)/A − C·Tin)·A, hours wrapping round the day.
// Three passes (the first from hour 2) settle the periodic response.  With A = 0 the d-terms are
// skipped and q is 0.  `q` is both the start state and the result (24 values, hour 1 first).
struct CTFCoefficients {
    float b[7];   // b0..b6
    float d[7];   // d[0] unused, d1..d6
    float C;
};
constexpr int kCTFPasses = 3;
void ConductionTransferPasses(const CTFCoefficients& k, const float te[24], float indoorTemp, float area, float q[24]);

// Room transfer function Q(t) = v0·g(t) + v1·g(t−1) − w1·Q(t−1), v1 = w1 + 1 − v0, over seven
// passes of the day (the first from hour 2) for `count` radiant components at once, component c
// with its own v0[c].  `q` starts as a copy of `gain`.  After each hour is updated,
// total(t) = convective(t) + Σ_c q[c](t).
constexpr int kRTFPasses = 7;
void RoomTransferPasses(int count, const float (*gain)[24], const float* v0, float w1, const float convective[24],
                        float (*q)[24], float total[24]);

} // namespace loads
