// The hourly chart of the cooling-load results screens: 24 hour columns, a value axis from
// HourlyAxisRange, one curve per series with a legend, and for the total load the stacked bars
// of its eight components.  Draws on a plot surface (picChart) inside its container (picBox).
#pragma once
#include "loads/ui/HourlyPlotAxis.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace ui {
class DrawingSurface;
}

namespace loadsui {

using HourValues = std::array<float, 24>;   // hour 1 at index 0

struct HourlyCurve {
    HourValues values{};
    QString legend;       // drawn beside a line sample, unless the chart is a stacked total
    int32_t color = 0;    // 0xBBGGRR
};

struct HourlyChart {
    std::vector<HourlyCurve> curves;
    bool unitInterval = false;              // cooling load factors: axis fixed at 0 .. 1
    std::vector<HourValues> stackedParts;   // the eight components of a total, in legend order
};

// What a drawing put on the axes (for the screens' tests).
struct HourlyPlotLayout {
    HourlyAxis axis;
    QStringList valueLabels;   // bottom to top (a short plot prints only some of them)
};

// Colours of the curves, series 1..5: red, blue, green, magenta, yellow.
int32_t SeriesColor(int series);

// Components of a stacked total: fill colours and legend names, in stacking order (roof, wall
// and glass conduction, solar gains, infiltration, lighting, occupants, equipment).
inline constexpr int kStackedParts = 8;
int32_t StackedColor(int part);
QString StackedLegend(int part);

// The chart's series as tab-separated text: "Hour", then each curve's and part's name; 24 rows.
QString ChartTable(const HourlyChart& chart);

// Clears both surfaces and draws the chart (its series go with it as the container's chart data).  Nothing is drawn for a chart without curves.
HourlyPlotLayout MakeHourlyPlot(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, const HourlyChart& chart);

} // namespace loadsui
