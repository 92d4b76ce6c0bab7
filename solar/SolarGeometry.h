// Solar geometry over the year: declination, equation of time, sunrise hour angle and hours of
// daylight, and the calendar of a non-leap year.
//
// Angles in degrees unless named otherwise; degrees and radians are converted with the factor
// 57.3 (the program's value, 0.005 % from 180/pi).  Results are 32-bit floats.
// Sources: ASHRAE Handbook - Fundamentals, chapter on fenestration (declination, equation of time,
// hour angle); Duffie and Beckman, Solar Engineering of Thermal Processes, ch. 1 (sunset hour
// angle cos ws = -tan(phi) tan(delta), day length 2 ws / 15).
#pragma once
#include <cstdint>
#include <string>

namespace solar {

// Degrees per radian as the solar code converts them.
inline constexpr float kDegreesPerRadian = 57.3f;
// Tilt of the earth's axis from the normal to the orbital plane, degrees.
inline constexpr float kAxisTilt = 23.45f;

// Sine of the declination on day n (1..365): sin(-23.45) cos((n + 10) 360 / 365.25), 32-bit.
float SineOfDeclination(int16_t n);
// Declination on day n, radians and degrees (positive when the sun is north of the equator).
float DeclinationRadians(int16_t n);
float SolarDeclination(int16_t n);

// Equation of time on day n, minutes (apparent solar time minus mean solar time):
// B = (n - 81) 2 pi / 364, E = 9.87 sin 2B - 7.53 cos B - 1.5 sin B.
float EquationOfTime(int16_t n);

// Hours per radian of twice the sunrise hour angle (2 x 180/pi / 15), and the factor the daylight
// chart uses at its first point (114.6 / 15, i.e. with 57.3 degrees per radian).
inline constexpr float kDayHoursPerRadian = static_cast<float>(360.0 / 3.14159265358979 / 15.0);
inline constexpr float kDayHoursPerRadian573 = 114.6f / 15.0f;

// Hours of daylight at latitude `latitude` (degrees, north positive) on day n: twice the sunrise
// hour angle at 15 degrees an hour.  x = -tan(delta) tan(phi); x >= 1 is polar night (0 h),
// x <= -1 the midnight sun (24 h); never NaN.
float DayLength(float latitude, int16_t n, float hoursPerRadian = kDayHoursPerRadian);

// Sunrise hour angle at a latitude on day n, degrees (0 in polar night, 180 under the midnight
// sun): the sun rises at solar time 12 - ws / 15.
float SunriseHourAngle(float latitude, int16_t n);

// Days of month m (1..12) in a non-leap year; 0 for any other m.
int16_t DaysInMonth(int16_t m);
// "Jan" .. "Dec" for m = 1..12; empty for any other m.
std::string MonthAbbrev(int16_t m);
// Day of the year of day `day` of month m, non-leap; 0 when the date does not exist.
int16_t DayOfYear(int16_t m, int16_t day);
// The calendar date of day n written "mmm d" ("Jan 1", "Jun 21").
std::string DayOfYearDate(int16_t n);

} // namespace solar
