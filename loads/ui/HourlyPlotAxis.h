// Value axis of the hourly result charts (cooling-load temperature differences, factors, loads).
// Plain arithmetic, no drawing: the chart routine asks for the axis and then draws it.
#pragma once
#include <string>

namespace loadsui {

// The value axis of one chart: the plot spans Min (bottom) to Max (top) and is cut into
// Divisions equal parts, each one Step apart except for the degenerate ranges noted below.
struct HourlyAxis {
    float Min = 0;
    float Max = 0;
    float Step = 1;
    int Divisions = 0;
};

// Tick step for a value range: the smallest of 1, 2 or 5 times a power of ten (10^0 .. 10^9, and
// higher powers for ranges above 5e10) such that ten of them cover the range; never below 1.  A
// range that is not a finite number gets 1.
float HourlyTickStep(float range);

// Axis for data spanning dataMin .. dataMax.  The range is widened by 10 % on each side, anchored
// at zero when the data do not cross it, and rounded outward to whole steps.  unitInterval fixes
// the axis at 0 .. 1 in tenths (the cooling-load-factor charts).  When the rounded range
// collapses (all values zero), the bottom is set 0.1 below the top and Divisions is 0, so the
// plot keeps a non-zero height and no labels are drawn.  Data that are not finite get the 0 .. 1
// axis in tenths.
HourlyAxis HourlyAxisRange(float dataMin, float dataMax, bool unitInterval);

// Number pattern of the value labels for an axis whose top is axisMax.
std::string HourlyLabelFormat(float axisMax);

} // namespace loadsui
