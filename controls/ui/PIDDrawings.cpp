#include "controls/ui/PIDDrawings.h"

#include "ui/Color.h"
#include "ui/Drawing.h"

#include <QString>

#include <cmath>

namespace modPIDDrawings {

namespace {

using controls::PIDSimulation;

constexpr int32_t kGridGrey = 0xE0E0E0;
constexpr int32_t kOrange = 0x0080FF;
constexpr int32_t kDarkGreen = 0x008000;
constexpr int32_t kDuctFill = 0xF4F4F4;
constexpr int32_t kDuctEdge = 0x606060;
constexpr int32_t kSignal = 0x404040;
constexpr int kGridLines = 18;   // lines every 10 s either side of the scroll offset
constexpr float kGridPitch = 10.0f;

// Both diagrams are drawn on a design box of this many units, stretched to the surface.
constexpr float kDesignWidth = 3600.0f;
constexpr float kDesignHeight = 2300.0f;

void Arrowhead(ui::DrawingSurface& s, float x, float y, float dx, float dy, int32_t color) {
    // A filled-looking head of two strokes, 90 units long, pointing along (dx, dy).
    const float len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    const float back = 90.0f, half = 45.0f;
    s.Line(x, y, x - back * ux + half * uy, y - back * uy - half * ux, color);
    s.Line(x, y, x - back * ux - half * uy, y - back * uy + half * ux, color);
}

void Arrow(ui::DrawingSurface& s, float x1, float y1, float x2, float y2, int32_t color) {
    s.Line(x1, y1, x2, y2, color);
    Arrowhead(s, x2, y2, x2 - x1, y2 - y1, color);
}

void Block(ui::DrawingSurface& s, float x, float y, float w, float h, int32_t fill, const QString& text) {
    s.SetFillStyle(ui::vbFSSolid);
    s.SetFillColor(fill);
    s.SetDrawWidth(1);
    s.Box(x - w / 2, y - h / 2, x + w / 2, y + h / 2, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, x, y, text, 5);
}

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

void SetStripChartScales(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir) {
    const float history = static_cast<float>(PIDSimulation::kHistorySeconds);
    picAir.Scale(-history, 0.0f, 0.0f, kTopTemperatureF - kBottomTemperatureF);
    picValve.Scale(-history, 0.0f, 0.0f, 100.0f);
}

void DrawStripCharts(ui::DrawingSurface& picValve, ui::DrawingSurface& picAir, const PIDSimulation& sim) {
    for (ui::DrawingSurface* s : {&picValve, &picAir}) {
        s->Cls();
        s->SetDrawWidth(1);
        s->SetDrawStyle(ui::vbSolid);
        for (int i = -kGridLines; i <= kGridLines; ++i) {
            const float x = kGridPitch * i - sim.Scroll;
            s->Line(x, 0.0f, x, 100.0f, kGridGrey);
        }
    }
    auto trace = [](ui::DrawingSurface& s, const auto& history, int32_t color, auto y) {
        s.SetForeColor(color);
        s.SetCurrentX(-static_cast<float>(PIDSimulation::kHistorySeconds));
        s.SetCurrentY(y(history[0]));
        for (int k = -PIDSimulation::kHistorySeconds + 1; k <= 0; ++k)
            s.LineTo(static_cast<float>(k), y(PIDSimulation::At(history, k)));
    };
    trace(picValve, sim.ValveHistory, ui::vbRed, [](float v) { return 100.0f - 100.0f * v; });
    const auto temperatureY = [](float t) { return kTopTemperatureF - t; };
    trace(picAir, sim.SetpointHistory, ui::vbMagenta, temperatureY);
    trace(picAir, sim.AirHistory, ui::vbBlue, temperatureY);
}

void DrawSchematic(ui::DrawingSurface& s) {
    Begin(s, QStringLiteral("Schematic of control system"));

    // The duct, air flowing left to right.
    constexpr float ductTop = 700, ductBottom = 1400, ductLeft = 100, ductRight = 3500;
    s.SetFillStyle(ui::vbFSSolid);
    s.FilledBox(ductLeft, ductTop, ductRight, ductBottom, kDuctFill);
    s.SetDrawWidth(2);
    s.Line(ductLeft, ductTop, ductRight, ductTop, kDuctEdge);
    s.Line(ductLeft, ductBottom, ductRight, ductBottom, kDuctEdge);
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbBlack);
    Arrow(s, 200, 1050, 900, 1050, ui::vbBlack);
    modPictureCode::PlaceText(s, 550, 1100, QStringLiteral("Direction of"), 4);
    modPictureCode::PlaceText(s, 550, 1100 + s.TextHeight(QStringLiteral("A")), QStringLiteral("air flow"), 4);

    // The heating coil across the duct, its hot-water pipes and the valve on the supply.
    constexpr float coilLeft = 1250, coilRight = 1450;
    s.SetFillColor(ui::vbRed);
    s.Box(coilLeft, ductTop - 60, coilRight, ductBottom + 60, ui::vbBlack);
    for (float y = ductTop; y < ductBottom; y += 100) s.Line(coilLeft, y, coilRight, y + 50, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, (coilLeft + coilRight) / 2, ductTop - 80, QStringLiteral("Heating coil"), 6);
    constexpr float supplyX = coilLeft + 50, returnX = coilRight - 50, pipeBottom = 2250, valveY = 1800;
    s.SetDrawWidth(2);
    s.Line(supplyX, ductBottom + 60, supplyX, pipeBottom, kDuctEdge);
    s.Line(returnX, ductBottom + 60, returnX, pipeBottom, kDuctEdge);
    s.SetDrawWidth(1);
    modPictureCode::CrossedCircle(s, supplyX, valveY, 110, ui::vbGreen);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, supplyX - 160, valveY, QStringLiteral("Valve"), 8);

    // The sensor downstream and the controller above the duct.
    constexpr float sensorX = 2900, sensorY = 1050;
    s.SetFillColor(kOrange);
    s.Circle(sensorX, sensorY, 70, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, sensorX, sensorY + 100, QStringLiteral("Sensor"), 4);
    constexpr float ctrlX = 2300, ctrlY = 380, ctrlW = 800, ctrlH = 260;
    s.SetFillColor(ui::vbMagenta);
    s.Box(ctrlX - ctrlW / 2, ctrlY - ctrlH / 2, ctrlX + ctrlW / 2, ctrlY + ctrlH / 2, ui::vbBlack);
    s.SetForeColor(ui::vbWhite);
    modPictureCode::PlaceText(s, ctrlX, ctrlY, QStringLiteral("Controller"), 5);

    // Signal lines, dotted: sensor to controller, controller to valve.
    s.SetDrawStyle(ui::vbDot);
    s.Line(sensorX, sensorY - 70, sensorX, ctrlY, kSignal);
    s.LineTo(ctrlX + ctrlW / 2, ctrlY, kSignal);
    s.Line(ctrlX - ctrlW / 2, ctrlY, 1900, ctrlY, kSignal);
    s.LineTo(1900, valveY, kSignal);
    s.LineTo(supplyX + 110, valveY, kSignal);
    s.SetDrawStyle(ui::vbSolid);
}

void DrawInformationFlow(ui::DrawingSurface& s) {
    Begin(s, QStringLiteral("Controller information flow diagram"));
    constexpr float topRow = 800, bottomRow = 1800, w = 650, h = 320;
    constexpr float xSet = 420, xJunction = 1050, xCtrl = 1700, xValve = 2450, xCoil = 3150;
    constexpr float junctionR = 110;
    Block(s, xSet, topRow, w, h, ui::vbWhite, QStringLiteral("Setpoint"));
    Block(s, xCtrl, topRow, w, h, ui::vbMagenta, QStringLiteral("Controller"));
    Block(s, xValve, topRow, w - 100, h, ui::vbGreen, QStringLiteral("Valve"));
    Block(s, xCoil, topRow, w - 100, h, ui::vbRed, QStringLiteral("Coil"));
    Block(s, xValve, bottomRow, w, h, 0xC0C0C0, QStringLiteral("Lag time"));
    Block(s, xCtrl, bottomRow, w, h, kOrange, QStringLiteral("Sensor"));

    // Summing junction: a circle with the setpoint entering positive and the measurement negative.
    s.SetFillColor(ui::vbWhite);
    s.Circle(xJunction, topRow, junctionR, ui::vbBlack);
    s.Line(xJunction - 60, topRow, xJunction + 60, topRow, ui::vbBlack);
    s.Line(xJunction, topRow - 60, xJunction, topRow + 60, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, xJunction - junctionR - 20, topRow - 30, QStringLiteral("+"), 9);
    modPictureCode::PlaceText(s, xJunction + 40, topRow + junctionR + 10, QStringLiteral("−"), 1);

    Arrow(s, xSet + w / 2, topRow, xJunction - junctionR, topRow, ui::vbBlack);
    Arrow(s, xJunction + junctionR, topRow, xCtrl - w / 2, topRow, ui::vbBlack);
    Arrow(s, xCtrl + w / 2, topRow, xValve - (w - 100) / 2, topRow, ui::vbBlack);
    Arrow(s, xValve + (w - 100) / 2, topRow, xCoil - (w - 100) / 2, topRow, ui::vbBlack);
    // Coil -> lag time -> sensor -> junction.
    s.Line(xCoil, topRow + h / 2, xCoil, bottomRow, ui::vbBlack);
    Arrow(s, xCoil, bottomRow, xValve + w / 2, bottomRow, ui::vbBlack);
    Arrow(s, xValve - w / 2, bottomRow, xCtrl + w / 2, bottomRow, ui::vbBlack);
    s.Line(xCtrl - w / 2, bottomRow, xJunction, bottomRow, ui::vbBlack);
    Arrow(s, xJunction, bottomRow, xJunction, topRow + junctionR, ui::vbBlack);

    // Signal names along the loop.
    s.SetFont(QStringLiteral("Arial"), 8, false);
    s.SetForeColor(0x404040);
    modPictureCode::PlaceText(s, (xJunction + xCtrl) / 2 - 60, topRow - 40, QStringLiteral("error"), 6);
    modPictureCode::PlaceText(s, (xCtrl + xValve) / 2 + 20, topRow - 40, QStringLiteral("signal"), 6);
    modPictureCode::PlaceText(s, (xValve + xCoil) / 2, topRow - 40, QStringLiteral("heat"), 6);
    modPictureCode::PlaceText(s, xCoil + 60, (topRow + bottomRow) / 2, QStringLiteral("air"), 2);
    modPictureCode::PlaceText(s, xJunction - 60, (topRow + bottomRow) / 2 + 150, QStringLiteral("measured"), 8);
    s.SetFont(QStringLiteral("Arial"), 9, false);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, xJunction - 200, topRow - 420, QStringLiteral("Summing junction calculates error"), 1);
    Arrow(s, xJunction - 100, topRow - 420 + s.TextHeight(QStringLiteral("A")) + 20, xJunction - 40, topRow - junctionR - 20,
          ui::vbBlack);
}

} // namespace modPIDDrawings
