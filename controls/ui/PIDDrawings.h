// The pictures of the PID example: the two strip charts redrawn every simulated second, and the
// two static diagrams of the explanation tab.
#pragma once
#include "controls/PIDSimulation.h"
#include "ui/DrawingSurface.h"

namespace controlsui {

// Strip-chart scales: x from -180 s to now; the valve chart 0 ... 100 % upward, the air chart
// 75 degF at the top edge down to 25 degF at the bottom.
inline constexpr float kTopTemperatureF = 75.0f;
inline constexpr float kBottomTemperatureF = 25.0f;
void SetStripChartScales(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir);

// Redraws both strip charts from the simulation's histories: grey grid lines scrolling with the
// scroll counter, the valve history in red, the setpoint in magenta and the air temperature in
// blue.
void DrawStripCharts(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir, const controls::PIDSimulation& sim);
// The strip charts' histories as the clipboard carries them (time -180 ... 0 s): the valve
// position in percent; the setpoint and air temperature in the display units.
QString ValveTable(const controls::PIDSimulation& sim);
QString AirTable(const controls::PIDSimulation& sim);

// "Schematic of control system": duct, heating coil, valve, controller, sensor and signal lines.
void DrawSchematic(ui::DrawingSurface& s);
// "Controller information flow diagram": the loop of blocks through the summing junction.
void DrawInformationFlow(ui::DrawingSurface& s);

} // namespace controlsui
