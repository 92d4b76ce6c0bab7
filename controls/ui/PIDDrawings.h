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

// The strip charts as they run: after one simulated second each picture scrolls left by one
// second's width and only the strip that comes free is drawn.  Scrolls are whole device pixels
// (whole logical pixels at an integral ratio, so grid lines stay on the pixels they were snapped
// to); the part of a second left over shifts what is drawn next by that fraction, so the picture
// stays continuous and within half a pixel of a full redraw.  Everything is drawn afresh the first
// time, after Invalidate (unit or speed change), when a chart's size or ratio changed, when the
// simulation moved by anything but one step, and when the drawing is redirected (export, print).
class StripChartPainter {
public:
    void Draw(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir, const controls::PIDSimulation& sim);
    void Invalidate() { valid_ = false; }
    // True when the last Draw only scrolled.
    bool LastDrawScrolled() const { return scrolled_; }

private:
    struct Chart {
        QSize size;
        qreal ratio = 0;
        long steps = 0;       // seconds scrolled since the last full drawing
        long shiftedBy = 0;   // device pixels scrolled since then
    };
    bool valid_ = false;
    bool scrolled_ = false;
    int16_t lastScroll_ = 0;
    Chart valve_, air_;
};
// The strip charts' histories as the clipboard carries them (time -180 ... 0 s): the valve
// position in percent; the setpoint and air temperature in the display units.
QString ValveTable(const controls::PIDSimulation& sim);
QString AirTable(const controls::PIDSimulation& sim);

// "Schematic of control system": duct, heating coil, valve, controller, sensor and signal lines.
void DrawSchematic(ui::DrawingSurface& s);
// "Controller information flow diagram": the loop of blocks through the summing junction.
void DrawInformationFlow(ui::DrawingSurface& s);

} // namespace controlsui
