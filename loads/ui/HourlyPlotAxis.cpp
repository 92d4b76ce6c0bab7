#include "loads/ui/HourlyPlotAxis.h"

#include <cmath>

namespace loadsui {

float HourlyTickStep(float range) {
    // Walk the decades from the top; every candidate that still covers the range replaces the
    // previous one, so the last (smallest) covering step wins.
    double step = 1;
    for (int u = 10; u >= 1; --u) {
        const double decade = std::pow(10.0, u);
        if (5 * decade >= range) step = 5 * decade / 10;
        if (2 * decade >= range) step = 2 * decade / 10;
        if (decade >= range) step = decade / 10;
    }
    return static_cast<float>(step);
}

HourlyAxis HourlyAxisRange(float dataMin, float dataMax, bool unitInterval) {
    float mn = dataMin;
    float mx = dataMax;
    // Room above and below the data.
    mn = mn >= 0 ? mn * 0.9f : mn * 1.1f;
    mx = mx >= 0 ? mx * 1.1f : mx * 0.9f;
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
    axis.Divisions = static_cast<int>(std::floor(std::floor(top - bottom) / wholeStep));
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
