#include "solar/SolarGeometry.h"

#include "core/Format.h"
#include "core/MathUtil.h"

#include <cmath>

namespace solar {

namespace {
constexpr int16_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Days counted from the December solstice to 1 January, and the length of the year, days.
constexpr double kSolsticeOffset = 10.0;
constexpr double kYearDays = 365.25;
// The program's value of 2 pi and the equation-of-time year, days.
constexpr double kTwoPi = 6.2831852;
constexpr double kEquationOfTimeYear = 364.0;
} // namespace

float SineOfDeclination(int16_t n) {
    const double tilt = -static_cast<double>(kAxisTilt) / kDegreesPerRadian;
    const double angle = (n + kSolsticeOffset) * 360.0 / kYearDays / kDegreesPerRadian;
    return static_cast<float>(std::sin(tilt) * std::cos(angle));
}

float DeclinationRadians(int16_t n) { return core::ArcSin(SineOfDeclination(n)); }

float SolarDeclination(int16_t n) { return DeclinationRadians(n) * kDegreesPerRadian; }

float EquationOfTime(int16_t n) {
    const float b = static_cast<float>((n - 81) * kTwoPi / kEquationOfTimeYear);
    const double B = b;
    return static_cast<float>(9.87 * std::sin(2 * B) - 7.53 * std::cos(B) - 1.5 * std::sin(B));
}

namespace {
// -tan(delta) tan(phi), the cosine of the sunrise hour angle where it lies in -1..1.
float CosineOfSunriseAngle(float latitude, int16_t n) {
    const double delta = DeclinationRadians(n);
    const double phi = latitude / kDegreesPerRadian;
    const float x = static_cast<float>(-std::tan(delta) * std::tan(phi));
    // 0 x infinity (an equinox at a pole) is the sun on the horizon: half a day.
    return std::isnan(x) ? 0.0f : x;
}
} // namespace

float DayLength(float latitude, int16_t n, float hoursPerRadian) {
    const float x = CosineOfSunriseAngle(latitude, n);
    if (x >= 1) return 0.0f;
    if (x <= -1) return 24.0f;
    return core::ArcCos(x) * hoursPerRadian;
}

float SunriseHourAngle(float latitude, int16_t n) {
    const float x = CosineOfSunriseAngle(latitude, n);
    if (x >= 1) return 0.0f;
    if (x <= -1) return 180.0f;
    return core::ArcCos(x) * static_cast<float>(180.0 / 3.14159265358979);
}

int16_t DaysInMonth(int16_t m) { return m >= 1 && m <= 12 ? kDaysInMonth[m - 1] : 0; }

std::string MonthAbbrev(int16_t m) { return m >= 1 && m <= 12 ? kMonthAbbrev[m - 1] : std::string(); }

int16_t DayOfYear(int16_t m, int16_t day) {
    if (day < 1 || day > DaysInMonth(m)) return 0;
    int16_t n = day;
    for (int16_t k = 1; k < m; ++k) n = static_cast<int16_t>(n + DaysInMonth(k));
    return n;
}

std::string DayOfYearDate(int16_t n) {
    int16_t m = 1;
    while (m < 12 && n > DaysInMonth(m)) {
        n = static_cast<int16_t>(n - DaysInMonth(m));
        ++m;
    }
    return MonthAbbrev(m) + ' ' + std::to_string(n);
}

} // namespace solar
