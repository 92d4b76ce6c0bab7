// Drawing procedures shared by the charts and schematics, and the layout of a chart drawn as a
// plot surface inside a container surface.
#pragma once
#include "ui/DrawingSurface.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <span>

#include "ui/Color.h"

namespace modChartCode {

// A label centred on (x, y) over a white box exactly the size of the text, so it stays readable
// over grid lines and curves; the text in `color`, darkened where needed to read at 4.5:1 on the
// white (ui::chart::TextShade).  Leaves ForeColor = that shade, FillColor white, FillStyle solid.
void LabelOnWhiteBox(ui::DrawingSurface& surface, float x, float y, const QString& text, int32_t color);

// The chart title, printed on the container centred over the plot with its bottom on the plot's
// top edge, in bold Times New Roman 11.  Leaves the container's font at Arial 9 regular, the font
// of every tick label and caption that follows.
void ChartTitle(ui::DrawingSurface& plot, ui::DrawingSurface& container, const QString& text);

} // namespace modChartCode

namespace modPictureCode {

// Text anchored to (x, y) by a position code 1..9: code - 1 = 3 * column + row, column 0/1/2 =
// anchor on the left edge / centre / right edge, row 0/1/2 = top / middle / bottom.  Codes below 1
// anchor like 1; codes of 10 or more anchor horizontally at the right edge and vertically at the
// top.  Plain print (the current position ends on the next line).
void PlaceText(ui::DrawingSurface& surface, float x, float y, const QString& text, int16_t code);

// Raised equipment box centred on (x, y), w by h twips, filled with `fill`, black border (pen 2),
// white highlight lines along the top and left edges.  Leaves DrawWidth 1.
void ComponentBox(ui::DrawingSurface& surface, float x, float y, float w, float h, int32_t fill);

// Valve symbol: disc of radius r in `fill`, black outline and two black diagonals (factor 0.707).
void CrossedCircle(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill);

// Pump symbol: disc of radius r in `fill`, black outline and a black triangle, apex up, corners on
// the circle (factor 0.866).
void PumpSymbol(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill);

} // namespace modPictureCode

// Layout of a chart drawn as a plot surface (`picChart`, border, white, user scale) inside a
// container surface (`picBox`, borderless) that carries the title and the tick labels.
namespace ui::chart {

// ---- colours and styles of chart series ------------------------------------------------------
//
// A series is told apart by its marker as well as its colour, so a reader who cannot tell the
// colours apart (or prints in grey) still can; legends and direct labels show the marker.  The
// colours are the hues the screens are known by; they are drawn in shades dark enough to read:
// lines at least 3:1 against the background, text at least 4.5:1 (WCAG 2 contrast).

enum class Marker : int16_t { None, Circle, Square, Triangle, Diamond, InvertedTriangle, Cross, Plus };

struct SeriesStyle {
    int32_t color;   // 0xBBGGRR, the hue before shading
    Marker marker;
};

// Contrast ratio of two colours (WCAG 2: relative luminances L1 >= L2, (L1 + 0.05) / (L2 + 0.05)).
double ContrastRatio(int32_t a, int32_t b);
// `color` when it reaches `ratio` against `background`, else the same hue darkened (its red,
// green and blue scaled down together) until it does.
int32_t Shade(int32_t color, int32_t background, double ratio);
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3.0;
// The colour of a series' line and of its text on `background`.
inline int32_t LineShade(int32_t color, int32_t background = vbWhite) { return Shade(color, background, kLineContrast); }
inline int32_t TextShade(int32_t color, int32_t background = vbWhite) { return Shade(color, background, kTextContrast); }

// Half the size of a marker, logical pixels.
inline constexpr float kMarkerRadius = 3.5f;
// A marker centred on (x, y) (user units) in `color`, two pixels wide; leaves DrawWidth 1.
void DrawMarker(DrawingSurface& surface, float x, float y, Marker marker, int32_t color);

// The hourly load curves: red, blue, green, magenta, yellow.
inline constexpr SeriesStyle kHourlySeries[5] = {
    {vbRed, Marker::Circle}, {vbBlue, Marker::Square}, {vbGreen, Marker::Triangle},
    {vbMagenta, Marker::Diamond}, {vbYellow, Marker::InvertedTriangle}};
// The seven curves of the economics charts (lifetimes, escalation rates).
inline constexpr SeriesStyle kEconomicsCurves[7] = {
    {0x0000FF, Marker::Circle},  {0x0080FF, Marker::Square},  {0x00C0C0, Marker::Triangle},
    {0x00FF00, Marker::Diamond}, {0xFFFF00, Marker::InvertedTriangle}, {0xFF0000, Marker::Cross},
    {0xFF00FF, Marker::Plus}};
// The psychrometric chart's curve families: relative humidity blue, enthalpy red, drawn on a
// pale yellow.
inline constexpr int32_t kPsychChartBackground = 0xC0FFFF;
inline constexpr SeriesStyle kPsychChartLines[2] = {{vbBlue, Marker::None}, {vbRed, Marker::None}};

// Every chart's series, for the checks that keep them apart and readable.
struct ChartSeries {
    const char* chart;
    std::span<const SeriesStyle> series;
    int32_t background;
};
std::span<const ChartSeries> ChartSeriesTable();

// Greys of chart grid lines: the darker where grid lines carry labels or must show on a tinted plot.
inline constexpr int32_t kGridGreyDark = 0xC0C0C0;
inline constexpr int32_t kGridGrey = 0xE0E0E0;
// Gap between the plot's edge and its tick labels, twips.
inline constexpr float kTickGap = 50.0f;

// Start a chart: Cls on the plot and the container, the plot's scale to scaleWidth by scaleHeight
// (origin top-left, y down; draw upward-growing values at y = top value - value), then the title.
void BeginChart(DrawingSurface& plot, DrawingSurface& container, float scaleWidth, float scaleHeight,
                const QString& title);

// An x tick label centred on the grid position at `fraction` (0..1) of the plot's width, its top
// 50 twips below the plot.
void XTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text);

// A y tick label right-aligned 50 twips left of the plot, centred on the grid line at `fraction`
// (0 = top, 1 = bottom) of the plot's height.
void YTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text);

// A label left-aligned 50 twips right of the plot, centred on `fraction` of its height.
void RightTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text);

// A polyline: current position to the first point, then a line to each following point.
void Polyline(DrawingSurface& surface, std::span<const QPointF> points,
              std::optional<int32_t> color = std::nullopt);

} // namespace ui::chart
