// The solar charts of the viewer windows and the day-of-year table: declination and equation of
// time over the year, hours of sunlight against latitude on one day.
#pragma once
#include <cstdint>

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

namespace modSolarCharts {

// Declination for every day of the year, -25 to 25 degrees, equinoxes and solstices marked.
void DrawDeclinationChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
// Equation of time for every day of the year, -20 to 20 minutes.
void DrawEquationOfTimeChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
// Hours of sunlight from 90 degrees S (left) to 90 degrees N (right) on day `day` (1..365).
void DrawDaylightChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, int16_t day);

// 32 rows by 13 columns: the day of the month down, the months across, the day of the year in
// each cell of a date that exists.
void FillDayOfYearTable(ui::Grid& grid);

} // namespace modSolarCharts

namespace modSolarCharts {
// Registers the equation-of-time (kind 1) and daylight (kind 3) charts with the text-and-chart
// window and the angle pictures with the text-and-picture window.
void RegisterSolarViews();
} // namespace modSolarCharts
