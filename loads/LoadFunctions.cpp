/*
 * Holds the design-day, CLTD/CLF, infiltration, solar and transfer-function relations as separate
 * functions over fixed tables. Lookups by stored code throw DataError outside their range, hour
 * lookups throw std::out_of_range, and SolarData, RoomW1 and RoomV0 return 0 instead.
 * SolarIrradiance builds on ApparentSolarTime, SinSolarAltitude and SolarAzimuth. The two pass
 * functions update arrays the caller owns, in place.
 */
#include "loads/LoadFunctions.h"

#include "core/MathUtil.h"
#include "core/Units.h"
#include "core/Val.h"
#include "loads/LoadsTypes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace loads {

namespace {
// The solar and load code converts degrees to radians with 57.3 throughout.
constexpr double kDegPerRad = 57.3;

int checkedHour(int hour) {
    if (hour < 1 || hour > 24) throw std::out_of_range("hour " + std::to_string(hour) + " outside 1..24");
    return hour;
}

// Hour t − n on the repeated design day: hours below 1 wrap to the previous day's.
inline int wrap(int t) { return t < 1 ? t + 24 : t; }

// Indexed by hour minus 1: the entry is 100 at hour 5, the daily minimum, and 0 at hour 15, the
// daily maximum.
constexpr int16_t kDailyRangePercent[24] = {87, 92, 96, 99, 100, 98, 93, 84, 71, 56, 39, 23,
                                            11, 3,  0,  3,  10,  21, 34, 47, 58, 68, 76, 82};
constexpr float kWindCoefficient[5] = {0.000319f, 0.000246f, 0.000174f, 0.000104f, 0.000032f};
const char* const kDirection[9] = {"HOR", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};
const char* const kMonthKey[7] = {"Dec", "Jan/Nov", "Feb/Oct", "Mar/Sep", "Apr/Aug", "May/Jul", "Jun"};
// Equation of time (0.1 min), declination (0.1°), A (Btu/hr·ft²), B and C (0.001), 21st day.
constexpr int16_t kSolarData[12][5] = {
    {-112, -200, 390, 142, 58}, {-139, -108, 385, 144, 60}, {-75, 0, 376, 156, 71},   {11, 116, 360, 180, 97},
    {33, 200, 350, 196, 121},   {-14, 235, 345, 205, 134},  {-62, 206, 344, 207, 136}, {-24, 123, 351, 201, 122},
    {75, 0, 365, 177, 92},      {154, -105, 378, 160, 73},  {138, -198, 387, 149, 63}, {16, -235, 391, 142, 57}};
// w1 by construction row r (light .. heavy) and circulation column k (low .. very high).
constexpr float kRoomW1[5][5] = {{-0.88f, -0.84f, -0.81f, -0.77f, -0.73f},
                                 {-0.92f, -0.90f, -0.88f, -0.85f, -0.83f},
                                 {-0.95f, -0.94f, -0.93f, -0.92f, -0.91f},
                                 {-0.97f, -0.96f, -0.95f, -0.95f, -0.94f},
                                 {-0.98f, -0.97f, -0.97f, -0.97f, -0.96f}};
constexpr float kRoomV0[6] = {0.224f, 0.197f, 0.187f, 0.703f, 0.681f, 0.676f};
} // namespace

int16_t DailyRangePercent(int hour) { return kDailyRangePercent[checkedHour(hour) - 1]; }

// Example: a maximum of 95 °F and a range of 20 °F give 75 °F at hour 5 (100 %) and 95 °F at hour
// 15 (0 %).
float OutdoorTempAt(int hour, float outdoorMaxTemp, float dailyRange) {
    return static_cast<float>(outdoorMaxTemp - DailyRangePercent(hour) * static_cast<double>(dailyRange) / 100.0);
}

float WindCoefficient(int shieldingClass) {
    if (shieldingClass < 1 || shieldingClass > 5)
        throw DataError("Shielding class " + std::to_string(shieldingClass) + " is outside 1..5");
    return kWindCoefficient[shieldingClass - 1];
}

std::string DirectionName(int orientation) {
    if (orientation < 0 || orientation > 8)
        throw DataError("Orientation " + std::to_string(orientation) + " is outside 1..8");
    return kDirection[orientation];
}

int CorrectionColumn(int orientation) {
    if (orientation < 0 || orientation > 8)
        throw DataError("Orientation " + std::to_string(orientation) + " is outside 1..8");
    // Mirrored faces share a column: N (1) gives 1, E (3) and W (7) both give 3, and S (5) gives
    // 5.
    return orientation == 0 ? 6 : 5 - std::abs(orientation - 5);
}

std::string MonthKey(int month) {
    // June is element 7 and each month away from it steps down by one, so 1 and 11 give 2, and 12
    // gives 1. Month 13 gives 0, which the check rejects.
    const int element = 7 - std::abs(month - 6);
    if (month < 1 || month > 12 || element < 1)
        throw DataError("Design month " + std::to_string(month) + " is outside 1..12");
    return kMonthKey[element - 1];
}

double RoofColorFactor(int color) { return (color - 1) * 0.5 / 2 + 0.5; }
double WallColorFactor(int color) { return (color - 1) * 0.35 / 2 + 0.65; }

double CorrectedCLTD(double cltd, double lm, double k, double indoorTemp, double outdoorMeanTemp) {
    // Example: CLTD 20, LM 2, K 0.75, indoor 75 °F and mean outdoor 85 °F give 16.5 + 3 + 0 = 19.5
    // °F.
    return (cltd + lm) * k + (78.0 - indoorTemp) + (outdoorMeanTemp - 85.0);
}

int ScheduleColumn(int hour, int start) {
    // Example: hour 10 with a start at 8 gives 2. Hour 3 with a start at 20 gives −17 + 24 = 7.
    int n = hour - start;
    if (start >= hour) n += 24;
    return n;
}

LatitudeRows LatitudeRowsFor(double latitude, int step) {
    // Example with step 8: latitude −42.5 folds to 42.5, giving lower row 40 and weight 0.3125. A
    // latitude of 60 gives lower row 56 and weight 0.5.
    double lat = std::fabs(latitude);
    if (lat > 60) lat = 60;
    const int lower = static_cast<int>(std::floor(lat / step)) * step;
    return {lower, (lat - lower) / step};
}

int16_t InterpolateRows(int16_t lowerValue, int16_t upperValue, double weight) {
    return core::CInt((1.0 - weight) * lowerValue + weight * upperValue);
}

double InfiltrationConductance(const InfiltrationInputs& in, double dT) {
    if (in.method == 2) {
        // Example: 10 mph becomes 4.47 m/s. The final factor 3.6·1.2·2.2·0.24 ≈ 2.28 turns each
        // L/s into Btu/hr·°F.
        const double u = 0.447 * in.windSpeed;   // m/s
        const double q = std::sqrt(WindCoefficient(in.shieldingClass) * u * u + 0.00008 * std::fabs(dT)) *
                         in.leakageArea * core::units::kSquareCmPerSquareInch;   // L/s
        return q * 3.6 * 1.2 * 2.2 * 0.24;
    }
    // Example: 10 000 ft³ at 0.5 air changes gives 10 000 · 0.5 · 0.0168 = 84 Btu/hr·°F.
    return static_cast<double>(in.volume) * in.airChanges * 0.07 * 0.24;
}

double InfiltrationLoad(const InfiltrationInputs& in, double To, double Ti) {
    const double dT = To - Ti;
    // The conductance does not depend on the sign of dT, so the load takes its sign from To − Ti
    // alone and is negative when indoors is warmer.
    return InfiltrationConductance(in, dT) * dT;
}

bool GainScheduled(int hour, int start, int duration) {
    // Example: with a start at 8 and a duration of 10, hour 18 gives 10 and is on. Hour 19 gives
    // 11 and hour 8 gives 24, so both are off.
    const int since = ScheduleColumn(hour, start);   // 1..24 hours after switch-on
    return since <= duration;
}

float SolarData(int month, int item) {
    if (month < 1 || month > 12 || item < 1 || item > 5) return 0.0f;
    return kSolarData[month - 1][item - 1];
}

float RoomW1(int k, int r) {
    if (k < 1 || k > 5 || r < 1 || r > 5) return 0.0f;
    // The table is stored construction row first, so the arguments are indexed in swapped order.
    return kRoomW1[r - 1][k - 1];
}

float RoomV0(int entry) {
    if (entry < 1 || entry > 6) return 0.0f;
    return kRoomV0[entry - 1];
}

double ApparentSolarTime(int hour, int month, float longitude, float standardMeridian) {
    // Example: July's −62 is −6.2 minutes. At longitude 95 on meridian 90 this adds −20 minutes,
    // so clock hour 12 becomes solar hour 11.56.
    const double equationOfTime = SolarData(month, 1) / 10.0;   // minutes
    return hour + (equationOfTime + 4.0 * (static_cast<double>(standardMeridian) - longitude)) / 60.0;
}

double SinSolarAltitude(double latitude, double declination, double hourAngle) {
    return std::cos(latitude) * std::cos(declination) * std::cos(hourAngle) + std::sin(latitude) * std::sin(declination);
}

double SolarAzimuth(double latitude, double declination, double hourAngle) {
    return std::atan2(std::cos(declination) * std::sin(hourAngle),
                      std::cos(declination) * std::cos(hourAngle) * std::sin(latitude) -
                          std::sin(declination) * std::cos(latitude));
}

double SolarIrradiance(int hour, int orientation, int month, float latitude, float longitude, float standardMeridian) {
    if (orientation < 0 || orientation > 8)
        throw DataError("Orientation " + std::to_string(orientation) + " is outside 1..8");
    const double decl = SolarData(month, 2) / 10.0 / kDegPerRad;
    const double A = SolarData(month, 3);
    const double B = SolarData(month, 4) / 1000.0;
    const double C = SolarData(month, 5) / 1000.0;

    // Fifteen degrees per hour from solar noon: solar hour 10 gives +30°, about 0.524 rad.
    const double H = (12.0 - ApparentSolarTime(hour, month, longitude, standardMeridian)) * 15.0 / kDegPerRad;   // + before noon
    const double L = latitude / kDegPerRad;
    const double sinBeta = SinSolarAltitude(L, decl, H);
    if (sinBeta <= 0) return 0.0;   // sun below the horizon

    const double beta = core::ArcSin(static_cast<float>(sinBeta));
    const double z = 1.57 - beta;   // zenith angle
    const double sinZ = std::sin(z);
    const double phi = SolarAzimuth(L, decl, H);

    const double directNormal = A / std::exp(B / sinBeta);
    const double diffuse = C * directNormal;
    if (orientation == 0) return directNormal * sinBeta + diffuse;

    // South (5) gives 0, east (3) about +π/2, west (7) about −π/2 and north (1) about π, on the
    // same scale as SolarAzimuth.
    const double psi = (5 - orientation) / 4.0 * 3.1415;   // surface azimuth, 0 south, + east
    const double direct = directNormal * sinZ * std::cos(phi - psi);
    return direct >= 0 ? direct + 0.5 * diffuse : 0.5 * diffuse;
}

double SolAirTemperature(double outdoorTemp, double irradiance, int orientation, int color) {
    // Example: 90 °F air, 200 Btu/hr·ft² and colour 3 on a horizontal surface give 90 + 60 − 7 =
    // 143 °F.
    double te = outdoorTemp + ((color - 1) / 2.0 * 0.15 + 0.15) * irradiance;
    if (orientation == 0) te -= 7.0;
    return te;
}

void ConductionTransferPasses(const CTFCoefficients& k, const float te[24], float indoorTemp, float area, float q[24]) {
    // q is updated in place, so earlier hours of the same pass are already new. Hours wrapped from
    // the previous day come from the prior pass, or from the caller's start state on the first
    // pass.
    for (int pass = 1; pass <= kCTFPasses; ++pass) {
        for (int t = pass == 1 ? 2 : 1; t <= 24; ++t) {
            double flux = k.b[0] * static_cast<double>(te[t - 1]);
            for (int n = 1; n <= 6; ++n) flux += k.b[n] * static_cast<double>(te[wrap(t - n) - 1]);
            // q holds the surface's total flux, so its past values are divided by area to get
            // per-area terms. With zero area these terms are skipped and the product below is 0.
            if (area > 0)
                for (int n = 1; n <= 6; ++n) flux -= k.d[n] * static_cast<double>(q[wrap(t - n) - 1]) / area;
            flux -= k.C * static_cast<double>(indoorTemp);
            q[t - 1] = static_cast<float>(flux * area);
        }
    }
}

void RoomTransferPasses(int count, const float (*gain)[24], const float* v0, float w1, const float convective[24],
                        float (*q)[24], float total[24]) {
    // A constant gain g is a fixed point at Q = g, because v0 + v1 = 1 + w1. The repeated passes
    // let a varying gain's response settle over the day.
    for (int pass = 1; pass <= kRTFPasses; ++pass) {
        for (int t = pass == 1 ? 2 : 1; t <= 24; ++t) {
            const int prev = t == 1 ? 24 : t - 1;
            double radiant = 0.0;
            for (int c = 0; c < count; ++c) {
                const double v1 = static_cast<double>(w1) + 1.0 - v0[c];
                q[c][t - 1] = static_cast<float>(v0[c] * static_cast<double>(gain[c][t - 1]) +
                                                 v1 * gain[c][prev - 1] - w1 * static_cast<double>(q[c][prev - 1]));
                radiant += q[c][t - 1];
            }
            total[t - 1] = static_cast<float>(convective[t - 1] + radiant);
        }
    }
}

} // namespace loads
