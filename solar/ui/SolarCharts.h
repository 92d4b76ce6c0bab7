// The solar charts of the viewer windows and the day-of-year table: declination and equation of
// time over the year, hours of sunlight against latitude on one day.
#pragma once
#include "ui/ViewerWindows.h"

#include <cstdint>

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

namespace solarui {

// Declination for every day of the year, -25 to 25 degrees, equinoxes and solstices marked.
void DrawDeclinationChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
// Equation of time for every day of the year, -20 to 20 minutes.
void DrawEquationOfTimeChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
// Hours of sunlight from 90 degrees S (left) to 90 degrees N (right) on day `day` (1..365).
void DrawDaylightChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, int16_t day);

// 32 rows by 13 columns: the day of the month down, the months across, the day of the year in
// each cell of a date that exists.
void FillDayOfYearTable(ui::Grid& grid);

} // namespace solarui

namespace solarui {
// The viewer windows of the solar commands: the equation of time, and the hours of daylight with
// its day buttons (day 1 at first, wrapping around the year, Shift steps 10).
extern const ui::ChartViewer kEquationOfTimeViewer;
extern const ui::ChartViewer kDaylightViewer;

// The action of the day-of-year command: the command's own table window, filled.
ChildForm* OpenDayOfYearTable(ChildForm* existing);
} // namespace solarui
