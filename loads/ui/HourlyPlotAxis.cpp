#include "loads/ui/HourlyPlotAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace loadsui {

float HourlyTickStep(float range) {
    // Walk the decades from the top; every candidate that still covers the range replaces the
    // previous one, so the last (smallest) covering step wins.  The walk starts at 10^10, or at
    // the decade of the range where that is higher (a float reaches 3.4e38), so a huge range
    // still gets a covering step instead of 1.
    if (!std::isfinite(range)) return 1.0f;
    const int top = std::clamp(static_cast<int>(std::ceil(std::log10(std::max(1.0, static_cast<double>(range))))), 10, 38);
    double step = 1;
    for (int u = top; u >= 1; --u) {
        const double decade = std::pow(10.0, u);
        if (5 * decade >= range) step = 5 * decade / 10;
        if (2 * decade >= range) step = 2 * decade / 10;
        if (decade >= range) step = decade / 10;
    }
    return static_cast<float>(step);
}

HourlyAxis HourlyAxisRange(float dataMin, float dataMax, bool unitInterval) {
    // Data that are not numbers (or overflow) have no scale: the plain 0 .. 1 axis in tenths.
    if (!unitInterval && (!std::isfinite(dataMin) || !std::isfinite(dataMax))) return HourlyAxisRange(0, 1, true);
    float mn = dataMin;
    float mx = dataMax;
    // Room above and below the data.
    mn = mn >= 0 ? mn * 0.9f : mn * 1.1f;
    mx = mx >= 0 ? mx * 1.1f : mx * 0.9f;
    // The widening must not overflow the float range either.
    mn = std::max(mn, -std::numeric_limits<float>::max() / 2);
    mx = std::min(mx, std::numeric_limits<float>::max() / 2);
    if (unitInterval) {
        mx = 1;
        mn = 0;
    }
    // Data on one side of zero are plotted from zero.
    if (mn > 0 && mx > 0) mn = 0;
    if (mn < 0 && mx < 0) mx = 0;

    HourlyAxis axis;
    axis.Step = HourlyTickStep(mx - mn);
    if (mn == 0 && mx == 1) {
        axis.Min = 0;
        axis.Max = 1;
        axis.Divisions = 10;
        return axis;
    }

    const float step = axis.Step;
    const double wholeStep = std::floor(step);  // step is a whole number >= 1
    double top = std::floor(std::floor(mx) / wholeStep) * step;
    const double q = static_cast<double>(mx) / step;
    if (q != std::floor(q)) top += step;
    const double depth = std::fabs(std::floor(mn));
    double bottom = -std::floor(depth / wholeStep) * step;
    if (std::fmod(depth, wholeStep) != 0) bottom -= step;
    if (bottom >= top) bottom = top - 0.1;

    axis.Max = static_cast<float>(top);
    axis.Min = static_cast<float>(bottom);
    // At most a few tens of divisions with a covering step; the bound keeps the cast defined.
    const double divisions = std::floor(std::floor(top - bottom) / wholeStep);
    axis.Divisions = static_cast<int>(std::clamp(divisions, 0.0, 1000.0));
    return axis;
}

std::string HourlyLabelFormat(float axisMax) {
    const float m = std::fabs(axisMax);
    if (m > 1000) return "#,##0";
    if (m > 10) return "0";
    if (m > 1) return "0.0";
    return "0.00";
}

} // namespace loadsui
