/*
 * Draws the PID teaching screen's pictures: the two scrolling strip charts of a PIDSimulation's
 * histories, tables of those histories, and two static diagrams of the loop. Both strip charts go
 * through DrawChart, which lays a 10 s grid offset by the simulation's scroll counter and traces
 * the histories from a chosen first sample to now. DrawStripCharts redraws both charts in full,
 * while StripChartPainter moves the existing image by one step's worth of device pixels and
 * repaints only the exposed columns. The charts draw in the coordinates SetStripChartScales sets.
 * The diagrams are laid out on a fixed design box that Begin maps onto the surface.
 */
#include "controls/ui/PIDDrawings.h"

#include "core/Units.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"

#include <QString>

#include <cmath>

namespace controlsui {

namespace {

using controls::PIDSimulation;

constexpr int32_t kOrange = 0x0080FF;
constexpr int32_t kDarkGreen = 0x008000;
constexpr int32_t kDuctFill = 0xF4F4F4;
constexpr int32_t kDuctEdge = 0x606060;
constexpr int32_t kSignal = 0x404040;
constexpr int kGridLines = 18;   // lines every 10 s either side of the scroll offset
constexpr float kGridPitch = 10.0f;

// Both diagrams are drawn on a design box of this many units, stretched to the surface.
constexpr float kDesignWidth = 3940.0f;
constexpr float kDesignHeight = 2500.0f;

void Arrowhead(ui::DrawingSurface& s, float x, float y, float dx, float dy, int32_t color) {
    // A filled-looking head of two strokes, 90 units long, pointing along (dx, dy).
    const float len = std::hypot(dx, dy);
    // Unit direction of the head; callers must pass a nonzero (dx, dy).
    const float ux = dx / len, uy = dy / len;
    const float back = 90.0f, half = 45.0f;
    // Each stroke goes 90 units back along the direction and 45 to one side. For a head pointing
    // right, (1, 0), the strokes end at (x - 90, y - 45) and (x - 90, y + 45).
    s.Line(x, y, x - back * ux + half * uy, y - back * uy - half * ux, color);
    s.Line(x, y, x - back * ux - half * uy, y - back * uy + half * ux, color);
}

// The head is drawn at the second point and points away from the first, so the argument order sets
// the direction.
void Arrow(ui::DrawingSurface& s, float x1, float y1, float x2, float y2, int32_t color) {
    s.Line(x1, y1, x2, y2, color);
    Arrowhead(s, x2, y2, x2 - x1, y2 - y1, color);
}

// Draws a box of w by h centred on (x, y), filled with fill and outlined in black, with the text
// placed at its centre point.
void Block(ui::DrawingSurface& s, float x, float y, float w, float h, int32_t fill, const QString& text) {
    s.SetFillStyle(ui::vbFSSolid);
    s.SetFillColor(fill);
    s.SetDrawWidth(1);
    s.Box(x - w / 2, y - h / 2, x + w / 2, y + h / 2, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, x, y, text, 5);
}

// Clears the surface and sets the design coordinates first, so every later coordinate is in design
// units whatever the surface's size. The title is set in 11-point Times New Roman, then the font
// switches to 9-point Arial for the labels that follow.
void Begin(ui::DrawingSurface& s, const QString& title) {
    s.Cls();
    s.Scale(0, 0, kDesignWidth, kDesignHeight);
    s.SetDrawStyle(ui::vbSolid);
    s.SetDrawWidth(1);
    s.SetFont(QStringLiteral("Times New Roman"), 11, true);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, kDesignWidth / 2, 40, title, 4);
    s.SetFont(QStringLiteral("Arial"), 9, false);
}

} // namespace

// x runs from -180 to 0, so a sample's x is its time in seconds with now at the right edge. y
// starts at 0 at the top, so the air chart's top is kTopTemperatureF and the valve chart's top is
// 100.
void SetStripChartScales(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir) {
    const float history = static_cast<float>(PIDSimulation::kHistorySeconds);
    picAir.Scale(-history, 0.0f, 0.0f, kTopTemperatureF - kBottomTemperatureF);
    picValve.Scale(-history, 0.0f, 0.0f, 100.0f);
}

namespace {

// Map a valve fraction and a temperature to chart y: a fully open valve (1.0) lands at y 0, the
// top, and a closed one at 100, the bottom.
const auto kValveY = [](float v) { return 100.0f - 100.0f * v; };
const auto kTemperatureY = [](float t) { return kTopTemperatureF - t; };

// One chart's grid and traces from sample `firstSample` to now, every x moved right by `dx`
// seconds.
void DrawChart(ui::DrawingSurface& s, const PIDSimulation& sim, bool valve, int firstSample, float dx) {
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbSolid);
    // Grid lines more than one second left of the first sample are not drawn, so a partial redraw
    // touches only the columns it covers.
    const float left = static_cast<float>(firstSample) - 1.0f;
    for (int i = -kGridLines; i <= kGridLines; ++i) {
        // The 37 lines at 10i - Scroll for i = -18..18 span the -180..0 window for every Scroll
        // from 0 to 120; Scroll 3, for example, puts lines at -3, -13, ..., -173.
        const float x = kGridPitch * i - sim.Scroll;
        if (x >= left) s.Line(x + dx, 0.0f, x + dx, 100.0f, ui::chart::kGridGrey);
    }
    // Puts the pen on the first sample and joins each later sample one second to its right, giving
    // one segment per second up to sample 0.
    auto trace = [&](const auto& history, int32_t color, auto y) {
        s.SetForeColor(color);
        s.SetCurrentX(static_cast<float>(firstSample) + dx);
        s.SetCurrentY(y(PIDSimulation::At(history, firstSample)));
        for (int k = firstSample + 1; k <= 0; ++k) s.LineTo(static_cast<float>(k) + dx, y(PIDSimulation::At(history, k)));
    };
    // The air chart draws the setpoint before the air temperature, so the air trace lies on top
    // where the two meet.
    if (valve) {
        trace(sim.ValveHistory, ui::vbRed, kValveY);
    } else {
        trace(sim.SetpointHistory, ui::vbMagenta, kTemperatureY);
        trace(sim.AirHistory, ui::vbBlue, kTemperatureY);
    }
}

} // namespace

// Clears both charts and redraws them in full from -180 s, whatever was on them before;
// StripChartPainter falls back to this.
void DrawStripCharts(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir, const PIDSimulation& sim) {
    for (ui::DrawingSurface* s : {&picValve, &picAir}) {
        s->Cls();
        DrawChart(*s, sim, s == &picValve, -PIDSimulation::kHistorySeconds, 0.0f);
    }
}

// Scrolls only if the last call left a valid image, Scroll advanced by exactly one, neither
// surface changed size or pixel ratio, and neither is redirected. Any other case redraws both
// charts in full, including the wrap of Scroll from 120 to 0.
void StripChartPainter::Draw(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir, const PIDSimulation& sim) {
    const auto same = [](const Chart& c, const ui::DrawingSurface& s) {
        return c.size == s.InteriorSize() && c.ratio == s.RenderPixelRatio();
    };
    const bool oneStep = sim.Scroll == lastScroll_ + 1;
    scrolled_ = valid_ && oneStep && same(valve_, picValve) && same(air_, picAir) && !picValve.Redirected() &&
                !picAir.Redirected();
    if (!scrolled_) {
        DrawStripCharts(picValve, picAir, sim);
        if (picValve.Redirected() || picAir.Redirected()) return;  // the charts' own images are as they were
        // Sizes and pixel ratios are remembered for the next call's comparison; steps and
        // shiftedBy restart at zero with the fresh image.
        for (auto [c, s] : {std::pair{&valve_, &picValve}, {&air_, &picAir}})
            *c = Chart{s->InteriorSize(), s->RenderPixelRatio(), 0, 0};
        lastScroll_ = sim.Scroll;
        valid_ = true;
        return;
    }
    lastScroll_ = sim.Scroll;
    for (auto [c, s] : {std::pair{&valve_, &picValve}, {&air_, &picAir}}) {
        const double ratio = c->ratio;
        // Width of one second in device pixels; a 540-unit-wide chart at ratio 2 gives 1080 / 180
        // = 6.
        const double perSecond = c->size.width() * ratio / PIDSimulation::kHistorySeconds;  // device pixels
        // With a whole ratio, shifts are kept to multiples of it, so at ratio 2 the image always
        // moves by an even number of device pixels; a fractional ratio allows any count.
        const long unit = ratio == std::floor(ratio) ? static_cast<long>(ratio) : 1;
        ++c->steps;
        // The total shift is recomputed from the step count rather than summed, so rounding does
        // not build up. At 2.5 pixels per second and unit 1, steps 1, 2 and 3 give totals 3, 5 and
        // 8 (lround rounds halves away from zero), so the image moves 3, 2 and 3.
        const double exact = c->steps * perSecond;
        const long shifted = unit * std::lround(exact / unit);
        // The strip that came free and a few columns before it, where the newest strokes spill
        // over (square cap and antialiasing), are cleared and drawn again with everything that
        // reaches into them, in the order of a full drawing; the clip keeps the rest as it was.
        const int margin = 2 * static_cast<int>(std::ceil(ratio)) + 1;
        // The image moves by this step's part of the total only; the returned column starts the
        // strip to repaint.
        const int first = s->ScrollImageLeft(static_cast<int>(shifted - c->shiftedBy), margin);
        c->shiftedBy = shifted;
        // Seconds back from now that reach into the strip, with two ratios of slack. At 6 pixels
        // per second, a 1080-pixel image and first = 1065: ceil((1080 - 1065 + 4) / 6) + 1 = 5.
        const int reach = static_cast<int>(std::ceil((s->InteriorSize().width() * ratio - first + 2 * ratio) / perSecond)) + 1;
        s->ClipToColumnsFrom(first);
        // dx converts the gap between the exact and the rounded shift into seconds, so the redrawn
        // strokes line up with the moved image; the sample count is capped at the full history.
        DrawChart(*s, sim, s == &picValve, -std::min(reach, int(PIDSimulation::kHistorySeconds)),
                  static_cast<float>((exact - shifted) / perSecond));
        s->ClipToColumnsFrom(-1);
    }
}

// One row per second from -180 to 0, with the valve fraction as a percentage.
QString ValveTable(const PIDSimulation& sim) {
    ui::SeriesTable valve({QStringLiteral("Time, s"), QStringLiteral("Valve position, %")});
    for (int k = -PIDSimulation::kHistorySeconds; k <= 0; ++k)
        valve.Row({static_cast<double>(k), 100.0 * PIDSimulation::At(sim.ValveHistory, k)});
    return valve.Text();
}

QString AirTable(const PIDSimulation& sim) {
    // Temperatures in the units the read-outs show.
    const clsUnits u;
    // Histories are stored in degF and converted linearly as tconv * t + toff; the column headers
    // name the unit from the same clsUnits.
    const float tconv = u.Tconv(), toff = u.Toff();
    const QString t = QString::fromStdString(u.Tunits());
    ui::SeriesTable air({QStringLiteral("Time, s"), QStringLiteral("Setpoint, ") + t, QStringLiteral("Air temperature, ") + t});
    for (int k = -PIDSimulation::kHistorySeconds; k <= 0; ++k)
        air.Row({static_cast<double>(k), tconv * PIDSimulation::At(sim.SetpointHistory, k) + toff,
                 tconv * PIDSimulation::At(sim.AirHistory, k) + toff});
    return air.Text();
}

// Reads no simulation state; the duct, coil, valve, sensor and controller are placed at fixed
// design coordinates.
void DrawSchematic(ui::DrawingSurface& s) {
    Begin(s, QStringLiteral("Schematic of control system"));

    // The duct, air flowing left to right.
    constexpr float ductTop = 800, ductBottom = 1550, ductLeft = 100, ductRight = kDesignWidth - 100;
    constexpr float ductMiddle = (ductTop + ductBottom) / 2;
    s.SetFillStyle(ui::vbFSSolid);
    s.FilledBox(ductLeft, ductTop, ductRight, ductBottom, kDuctFill);
    s.SetDrawWidth(2);
    s.Line(ductLeft, ductTop, ductRight, ductTop, kDuctEdge);
    s.Line(ductLeft, ductBottom, ductRight, ductBottom, kDuctEdge);
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbBlack);
    Arrow(s, 400, ductMiddle - 60, 1200, ductMiddle - 60, ui::vbBlack);
    modPictureCode::PlaceText(s, 850, ductMiddle, QStringLiteral("Direction of air flow"), 4);
    Arrow(s, 2400, ductMiddle, 2900, ductMiddle, 0x909090);

    // The heating coil across the duct, its hot-water pipes and the valve on the supply.
    constexpr float coilLeft = 1700, coilRight = 1900;
    s.SetFillColor(ui::vbRed);
    s.Box(coilLeft, ductTop - 60, coilRight, ductBottom + 60, ui::vbBlack);
    // Diagonal strokes every 100 units down the coil, at y = 800, 900, ..., 1500: eight in all.
    for (float y = ductTop; y < ductBottom; y += 100) s.Line(coilLeft, y, coilRight, y + 50, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, coilLeft - 40, ductTop - 20, QStringLiteral("Heating coil"), 9);
    // Supply and return pipes run 50 units inside each side of the coil, from its bottom edge to
    // near the bottom of the box; the valve sits on the supply pipe at y 2000.
    constexpr float supplyX = coilLeft + 50, returnX = coilRight - 50, pipeBottom = kDesignHeight - 60;
    constexpr float valveY = 2000, valveR = 110;
    s.SetDrawWidth(2);
    s.Line(supplyX, ductBottom + 60, supplyX, pipeBottom, kDuctEdge);
    s.Line(returnX, ductBottom + 60, returnX, pipeBottom, kDuctEdge);
    s.SetDrawWidth(1);
    modPictureCode::CrossedCircle(s, supplyX, valveY, valveR, ui::vbGreen);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, supplyX - valveR - 60, valveY, QStringLiteral("Valve"), 8);

    // The sensor downstream and the controller above the duct.
    constexpr float sensorX = 3350, sensorY = ductMiddle;
    s.SetFillColor(kOrange);
    s.Circle(sensorX, sensorY, 70, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, sensorX, sensorY + 100, QStringLiteral("Sensor"), 4);
    constexpr float ctrlX = 2750, ctrlY = 480, ctrlW = 950, ctrlH = 280;
    s.SetFillColor(ui::vbMagenta);
    s.Box(ctrlX - ctrlW / 2, ctrlY - ctrlH / 2, ctrlX + ctrlW / 2, ctrlY + ctrlH / 2, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, ctrlX, ctrlY, QStringLiteral("Controller"), 5);

    // Signal lines, dotted: sensor to controller, controller round the coil to the valve.
    s.SetDrawStyle(ui::vbDot);
    // The sensor line rises from the top of the sensor circle to the controller's row, and LineTo
    // carries it on to the controller's right edge.
    s.Line(sensorX, sensorY - 70, sensorX, ctrlY, kSignal);
    s.LineTo(ctrlX + ctrlW / 2, ctrlY, kSignal);
    constexpr float signalX = 2300;
    // The controller output leaves 100 units inside its left edge and drops 60 below the box. It
    // then runs left to x 2300, down to the valve's row, and left again to the valve circle's
    // right edge at 1860.
    s.Line(ctrlX - ctrlW / 2 + 100, ctrlY + ctrlH / 2, ctrlX - ctrlW / 2 + 100, ctrlY + ctrlH / 2 + 60, kSignal);
    s.Line(signalX, ctrlY + ctrlH / 2 + 60, ctrlX - ctrlW / 2 + 100, ctrlY + ctrlH / 2 + 60, kSignal);
    s.Line(signalX, ctrlY + ctrlH / 2 + 60, signalX, valveY, kSignal);
    s.LineTo(supplyX + valveR, valveY, kSignal);
    s.SetDrawStyle(ui::vbSolid);
}

void DrawInformationFlow(ui::DrawingSurface& s) {
    Begin(s, QStringLiteral("Controller information flow diagram"));
    // The loop runs clockwise: setpoint into the junction, controller, valve, down through the
    // coil and the lag, back along the bottom through the sensor and up into the junction.
    constexpr float topRow = 900, midRow = 1500, bottomRow = 2100, h = 320;
    constexpr float junctionX = 1150, junctionR = 110;
    // Each box is given by its left and right edges and its row; Block then gets the centre and
    // width, so the controller at 1500..2500 becomes centre 2000, width 1000.
    struct Box {
        float left, right, y;
        int32_t fill;
        const char* text;
    };
    constexpr Box setpoint{60, 880, topRow, ui::vbWhite, "Setpoint"};
    constexpr Box controller{1500, 2500, topRow, ui::vbMagenta, "Controller"};
    constexpr Box valve{2950, 3800, topRow, ui::vbGreen, "Valve"};
    constexpr Box coil{2950, 3800, midRow, ui::vbRed, "Coil"};
    constexpr Box lag{2850, 3850, bottomRow, 0xC0C0C0, "Lag time"};
    constexpr Box sensor{1500, 2500, bottomRow, kOrange, "Sensor"};
    for (const Box& b : {setpoint, controller, valve, coil, lag, sensor})
        Block(s, (b.left + b.right) / 2, b.y, b.right - b.left, h, b.fill, QString::fromUtf8(b.text));

    // Summing junction: setpoint in positive, measurement in negative.
    s.SetFillStyle(ui::vbFSSolid);
    s.SetFillColor(ui::vbWhite);
    s.Circle(junctionX, topRow, junctionR, ui::vbBlack);
    s.Line(junctionX - 60, topRow, junctionX + 60, topRow, ui::vbBlack);
    s.Line(junctionX, topRow - 60, junctionX, topRow + 60, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, junctionX - junctionR - 10, topRow - 40, QStringLiteral("+"), 9);
    modPictureCode::PlaceText(s, junctionX + 50, topRow + junctionR + 20, QStringLiteral("−"), 1);

    const float valveX = (valve.left + valve.right) / 2;
    Arrow(s, setpoint.right, topRow, junctionX - junctionR, topRow, ui::vbBlack);
    Arrow(s, junctionX + junctionR, topRow, controller.left, topRow, ui::vbBlack);
    Arrow(s, controller.right, topRow, valve.left, topRow, ui::vbBlack);
    // These arrows run down the shared centre line of the valve, coil and lag boxes, from the
    // bottom of one box (row + 160) to the top of the next (row - 160).
    Arrow(s, valveX, topRow + h / 2, valveX, midRow - h / 2, ui::vbBlack);
    Arrow(s, valveX, midRow + h / 2, valveX, bottomRow - h / 2, ui::vbBlack);
    Arrow(s, lag.left, bottomRow, sensor.right, bottomRow, ui::vbBlack);
    // The sensor's output is a plain line to below the junction, and the last arrow turns it up
    // into the junction, so the feedback path carries a single head.
    s.Line(sensor.left, bottomRow, junctionX, bottomRow, ui::vbBlack);
    Arrow(s, junctionX, bottomRow, junctionX, topRow + junctionR, ui::vbBlack);

    // What travels along the loop, in small grey type.
    s.SetFont(QStringLiteral("Arial"), 8, false);
    s.SetForeColor(0x404040);
    modPictureCode::PlaceText(s, valveX + 60, (topRow + midRow) / 2, QStringLiteral("heat"), 2);
    modPictureCode::PlaceText(s, valveX + 60, (midRow + bottomRow) / 2, QStringLiteral("air"), 2);
    modPictureCode::PlaceText(s, junctionX - 60, (topRow + bottomRow) / 2, QStringLiteral("measured"), 8);

    s.SetFont(QStringLiteral("Arial"), 9, false);
    s.SetForeColor(ui::vbBlack);
    constexpr float noteY = 380;
    modPictureCode::PlaceText(s, 300, noteY, QStringLiteral("Summing junction calculates error"), 1);
    // The pointer starts one text height plus 10 below the note's line and ends 10 units above the
    // junction circle.
    Arrow(s, junctionX + 350, noteY + s.TextHeight(QStringLiteral("A")) + 10, junctionX + 90, topRow - junctionR - 10,
          ui::vbBlack);
}

} // namespace controlsui
