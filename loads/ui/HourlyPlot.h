// The hourly chart of the cooling-load results screens: 24 hour columns, a value axis from
// HourlyAxisRange, one curve per series with a legend, and for the total load the stacked bars
// of its eight components.  Draws on a plot surface (picChart) inside its container (picBox).
#pragma once
#include "loads/ui/HourlyPlotAxis.h"
#include "ui/Drawing.h"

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
    ui::chart::Marker marker = ui::chart::Marker::None;   // at every hour and in the legend
};

struct HourlyChart {
    std::vector<HourlyCurve> curves;
    bool unitInterval = false;              // cooling load factors: axis fixed at 0 .. 1
    std::vector<HourValues> stackedParts;   // the eight components of a total, in legend order
    QString unit;                           // of the values ("Btu/hr"), empty for factors
};

// Which corner of the plot the legend takes: the first (top left, top right, bottom left,
// bottom right) whose box no curve or bar crosses, else the one crossed least.
enum class LegendCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// What a drawing put on the axes (for the screens' tests).
struct HourlyPlotLayout {
    HourlyAxis axis;
    QStringList valueLabels;   // bottom to top (a short plot prints only some of them)
    LegendCorner legendCorner = LegendCorner::TopLeft;
};

// Colours of the curves, series 1..5: red, blue, green, magenta, yellow, in the shades lines
// are drawn in; and their markers.
int32_t SeriesColor(int series);
ui::chart::Marker SeriesMarker(int series);

// Components of a stacked total: fill colours and legend names, in stacking order (roof, wall
// and glass conduction, solar gains, infiltration, lighting, occupants, equipment).
inline constexpr int kStackedParts = 8;
int32_t StackedColor(int part);
QString StackedLegend(int part);

// One hour's stacked bar: positive components stacked upward from zero and negative ones
// downward from it, in part order, so the bar's net reads against the axis.
struct BarSegment {
    int part = 0;      // 1..kStackedParts
    float from = 0;    // value at the segment's zero side
    float to = 0;      // value at its far end
};
std::vector<BarSegment> StackedBar(const std::vector<HourValues>& parts, int hour);

// The chart's series as tab-separated text: "Hour", then each curve's and part's name; 24 rows.
QString ChartTable(const HourlyChart& chart);

// Clears both surfaces and draws the chart (its series go with it as the container's chart data).  Nothing is drawn for a chart without curves.
HourlyPlotLayout MakeHourlyPlot(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, const HourlyChart& chart);

} // namespace loadsui
