/*
 * Draws three year-of-solar-geometry charts and fills a day-of-year table, then binds the charts
 * to viewer windows. Each chart starts with BeginSolarChart, draws its grid in plot units (x in
 * days, or latitude + 90 for the daylight chart; y growing downward from the top), then draws its
 * curve and hands the plotted values to the container as chart data. The daylight viewer passes
 * the chosen day into DrawDaylightChart, which redraws the whole chart for that day.
 */
#include "solar/ui/SolarCharts.h"

#include "solar/SolarGeometry.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"

#include <QPointF>

#include <cstdlib>
#include <vector>

namespace solarui {

namespace {

// Used both as the x extent of the day charts and as the divisor that turns a day into a
// tick-label fraction; a non-leap year, matching solar::DaysInMonth.
constexpr int16_t kDaysPerYear = 365;

// Clears both surfaces, sets the plot's scale, prints the title; labels in Arial 9 on both.
void BeginSolarChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, float width, float height,
                     const QString& title) {
    // The font and the 1-pixel pen are set after BeginChart, so they hold for everything drawn on
    // the plot afterwards.
    ui::chart::BeginChart(plot, container, width, height, title);
    plot.SetFont(QStringLiteral("Arial"), 9, false);
    plot.SetDrawWidth(1);
}

// Month names under the middle of each month and a grid line at each month's end (x in days).
void DrawMonthAxis(ui::DrawingSurface& plot, ui::DrawingSurface& container, float height) {
    int days = 0;
    for (int16_t m = 1; m <= 12; ++m) {
        // Centre of month m in days: January 31 / 2 + 0 = 15.5, February 28 / 2 + 31 = 45; divided
        // by 365 it becomes the label's position across the axis.
        const float middle = static_cast<float>(solar::DaysInMonth(m)) / 2 + static_cast<float>(days);
        ui::chart::XTickLabel(plot, container, middle / kDaysPerYear, ui::Q(solar::MonthAbbrev(m)));
        days += solar::DaysInMonth(m);
        // Grid lines fall at the cumulative day counts 31, 59, ..., 365, the last one on the right
        // edge.
        plot.Line(static_cast<float>(days), 0, static_cast<float>(days), height, ui::chart::kGridGreyDark);
    }
}

// Value grid lines and labels from -top to top in steps of 5 (y = top - v).
void DrawValueAxis(ui::DrawingSurface& plot, ui::DrawingSurface& container, int top, const char* pattern) {
    for (int v = -top; v <= top; v += 5) {
        // For top 25: v = 25 gives y = 0 (the top) and v = -25 gives y = 50 (the bottom), so a
        // chart's height must be 2 × top (50 for declination, 40 for the equation of time).
        const float y = static_cast<float>(top - v);
        ui::chart::YTickLabel(plot, container, y / static_cast<float>(2 * top), ui::Fmt(static_cast<double>(v), pattern));
        plot.Line(0, y, kDaysPerYear, y, ui::chart::kGridGreyDark);
    }
}

// A curve through (n, offset - value(n)) for every day of the year; the values by day go to the
// container's chart data under `heading`.
template <typename F>
void DrawYearCurve(ui::DrawingSurface& plot, ui::DrawingSurface& container, float offset, F value, int16_t width,
                   const QString& heading) {
    std::vector<QPointF> points;
    points.reserve(kDaysPerYear);
    ui::SeriesTable table({QStringLiteral("Day"), heading});
    for (int16_t n = 1; n <= kDaysPerYear; ++n) {
        const float v = value(n);
        // offset - v puts positive values above the middle line; offset must equal the value
        // axis's top for the curve to match its labels.
        points.emplace_back(n, offset - v);
        table.Row({static_cast<double>(n), v});
    }
    // The day/value table goes to the container, so each chart sets its chart data once, from its
    // single curve.
    container.SetChartData(table.Text());
    plot.SetDrawWidth(width);
    ui::chart::Polyline(plot, points, ui::vbBlack);
    // The pen goes back to 1 so that lines drawn after the curve stay thin.
    plot.SetDrawWidth(1);
}

} // namespace

void DrawDeclinationChart(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    constexpr float kHeight = 50;
    BeginSolarChart(plot, container, kDaysPerYear, kHeight, QStringLiteral("Variation of declination over the year"));
    plot.SetForeColor(ui::chart::kGridGreyDark);
    DrawMonthAxis(plot, container, kHeight);
    DrawValueAxis(plot, container, 25, "0\u00B0");
    DrawYearCurve(plot, container, 25, solar::SolarDeclination, 3, QStringLiteral("Declination, \u00B0"));

    // Equinoxes and solstices.
    const float h = plot.TextHeight(QStringLiteral("A"));
    // Vertical markers at days 81, 172, 264 and 355; in y, 10 lies near the top of the plot and 40
    // near its bottom.
    for (float day : {81.0f, 172.0f, 264.0f, 355.0f}) plot.Line(day, 0, day, kHeight, ui::vbBlue);
    auto label = [&](float x, float y, const char* text) {
        modChartCode::LabelOnWhiteBox(plot, x, y, QString::fromUtf8(text), ui::vbBlack);
    };
    label(81, 40, "Vernal");
    label(81, 40 + h, "equinox");
    label(172, 10, "Summer");
    label(172, 10 + h, "solstice");
    label(264, 40, "Autumnal");
    label(264, 40 + h, "equinox");
    // The winter labels end at their line, so they stay inside the plot.
    for (auto [text, y] : {std::pair{"Winter", 10.0f}, std::pair{"solstice", 10.0f + h}})
        label(355 - plot.TextWidth(QString::fromUtf8(text)) / 2, y, text);
}

void DrawEquationOfTimeChart(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    constexpr float kHeight = 40;
    BeginSolarChart(plot, container, kDaysPerYear, kHeight,
                    QStringLiteral("Variation of equation of time over the year"));
    plot.SetForeColor(ui::chart::kGridGreyDark);
    DrawMonthAxis(plot, container, kHeight);
    DrawValueAxis(plot, container, 20, "0 min");
    DrawYearCurve(plot, container, 20, solar::EquationOfTime, 2, QStringLiteral("Equation of time, min"));
}

void DrawDaylightChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, int16_t day) {
    constexpr float kWidth = 180, kHeight = 24;
    BeginSolarChart(plot, container, kWidth, kHeight,
                    QStringLiteral("Hours of sunlight on ") + ui::Q(solar::DayOfYearDate(day)) +
                        QStringLiteral(" as a function of latitude"));
    // Latitude lines every 10 degrees (x = latitude + 90), labelled every 20.
    for (int a = -9; a <= 9; ++a) {
        // a = -9 gives x = 180 and a = 9 gives x = 0, so negative a is the northern side: a = -2
        // is x = 110, latitude 20 north, labelled "20°N".
        const float x = static_cast<float>(90 - 10 * a);
        plot.Line(x, 0, x, kHeight, ui::chart::kGridGreyDark);
        if (a % 2 != 0) continue;
        const QString text = a == 0 ? QStringLiteral("Eq.")
                                    : ui::Fmt(static_cast<double>(std::abs(a) * 10), "0") + (a < 0 ? QStringLiteral("\u00B0N") : QStringLiteral("\u00B0S"));
        // The fraction (9 - a) / 18 runs from 0 at a = 9 (x = 0) to 1 at a = -9 (x = 180),
        // matching x / 180.
        ui::chart::XTickLabel(plot, container, static_cast<float>(9 - a) / 18, text);
    }
    // Hour lines every hour, labelled every two.
    for (int b = 0; b <= 24; ++b) {
        plot.Line(0, static_cast<float>(b), kWidth, static_cast<float>(b), ui::chart::kGridGreyDark);
        // A value of h hours is plotted at y = 24 - h, so its label goes at fraction 1 - h / 24;
        // the grid line at y = b is also the line for 24 - b hours.
        if (b % 2 == 0)
            ui::chart::YTickLabel(plot, container, 1 - static_cast<float>(b) / 24, ui::Fmt(static_cast<double>(b), "0") + QStringLiteral(" hrs"));
    }
    // The first point (x = 0) takes the value at 89 degrees S.
    std::vector<QPointF> points;
    points.reserve(179);
    ui::SeriesTable table({QStringLiteral("Latitude, \u00B0 (north +)"), QStringLiteral("Hours of sunlight")});
    // Only this point uses the 57.3-based factor; every other latitude uses the default
    // kDayHoursPerRadian.
    const float first = solar::DayLength(-89, day, solar::kDayHoursPerRadian573);
    points.emplace_back(0, kHeight - first);
    table.Row({-89.0, first});
    // Latitudes -88 to 89 land at x = 2 to 179; with the first point that makes the 179 points
    // reserved above.
    for (int lat = -88; lat <= 89; ++lat) {
        const float hours = solar::DayLength(static_cast<float>(lat), day);
        // Subtracting from 24 makes longer days plot higher.
        points.emplace_back(lat + 90, kHeight - hours);
        table.Row({static_cast<double>(lat), hours});
    }
    container.SetChartData(table.Text());
    plot.SetDrawWidth(2);
    ui::chart::Polyline(plot, points, ui::vbBlack);
    plot.SetDrawWidth(1);
    modChartCode::LabelOnWhiteBox(plot, 90, 2, QStringLiteral("Use buttons to change day"), ui::vbBlack);
}

void FillDayOfYearTable(ui::Grid& grid) {
    // Row 0 and column 0 hold the headings; rows 1 to 31 are days and columns 1 to 12 are months.
    grid.SetRows(32);
    grid.SetCols(13);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Clearing first leaves the cells of nonexistent dates (February 30, say) empty, since the
    // loop below skips them.
    grid.Clear();
    grid.SetTextMatrix(0, 0, QStringLiteral("Day"));
    for (int16_t d = 1; d <= 31; ++d) grid.SetTextMatrix(d, 0, QString::number(d));
    for (int16_t m = 1; m <= 12; ++m) {
        grid.SetTextMatrix(0, m, ui::Q(solar::MonthAbbrev(m)));
        // Only real dates are written: for example, March 1 gets 31 + 28 + 1 = 60.
        for (int16_t d = 1; d <= solar::DaysInMonth(m); ++d)
            grid.SetTextMatrix(d, m, QString::number(solar::DayOfYear(m, d)));
    }
    for (int c = 0; c < 13; ++c) {
        // The same width and centred alignment apply to all 13 columns, headings included.
        grid.SetColWidth(c, 500);
        grid.SetColAlignment(c, ui::flexAlignCenterCenter);
    }
}

} // namespace solarui

#include "ui/ViewerWindows.h"

namespace solarui {

// This drawing ignores the viewer's float argument, and std::nullopt supplies no stepped value.
const ui::ChartViewer kEquationOfTimeViewer{
    QStringLiteral("Solar hour angle and the equation of time"), "Hourang", QStringLiteral("Equation of time plot"),
    [](ui::DrawingSurface& plot, ui::DrawingSurface& box, float) { DrawEquationOfTimeChart(plot, box); },
    std::nullopt};

const ui::ChartViewer kDaylightViewer{
    QStringLiteral("Sunrise angles and length of day"), "Sunrise", QStringLiteral("Length of day plot"),
    [](ui::DrawingSurface& plot, ui::DrawingSurface& box, float day) {
        // The viewer's stepped "Day of year" value arrives as a float and is truncated to a whole
        // day.
        DrawDaylightChart(plot, box, static_cast<int16_t>(day));
    },
    ui::SteppedValue{1, 1, 365, 10, true, [](const ui::DrawingSurface& plot) {
                         // At the equator, one line below the top.
                         return ui::PlotPoint{90, plot.TextHeight(QStringLiteral("A")) + 2};
                     },
                     QStringLiteral("Day of year")}};

// A frmTable passed in is reused and refilled; a null child, or a child of any other kind, gets a
// new frmTable instead.
ChildForm* OpenDayOfYearTable(ChildForm* existing) {
    auto* form = qobject_cast<frmTable*>(existing);
    if (!form) form = new frmTable;
    form->setWindowTitle(QStringLiteral("Day of year"));
    FillDayOfYearTable(*form->griData);
    return form;
}

} // namespace solarui
