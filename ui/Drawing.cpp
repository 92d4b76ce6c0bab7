/*
 * Drawing routines on DrawingSurface: chart titles and tick labels placed around a plot, text
 * placed by anchor code, picture symbols, polylines, point markers, colour shading for contrast
 * and a table of chart series. Most text routines set the surface's current X and Y and then
 * Print, so the text's top-left corner lands there in the font in force. Several routines save and
 * restore FillStyle or DrawStyle, while colours, draw width and other styles they set are left for
 * later calls. The contrast routines take 0xBBGGRR colours and use sRGB relative luminance; Shade
 * darkens a colour by binary search until it stands out enough against a background.
 */
#include "ui/Drawing.h"

#include "ui/ChartExport.h"
#include "ui/Color.h"

#include <algorithm>
#include <cmath>

namespace modChartCode {

// The white box is exactly the size of the text and centred on (x, y), hiding whatever lies under
// the label; afterwards the fill style stays solid and the fore colour stays at the text shade.
void LabelOnWhiteBox(ui::DrawingSurface& surface, float x, float y, const QString& text, int32_t color) {
    const float w = surface.TextWidth(text);
    const float h = surface.TextHeight(text);
    surface.SetFillColor(ui::vbWhite);
    surface.SetForeColor(ui::vbWhite);
    surface.SetFillStyle(ui::vbFSSolid);
    surface.FilledBox(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
    surface.SetForeColor(ui::chart::TextShade(color));
    surface.SetCurrentX(x - w / 2);
    surface.SetCurrentY(y - h / 2);
    surface.Print(text);
}

// The title is centred over the plot and sits just above its top edge; plot.Left and plot.Top are
// taken as positions in the container's units.
void ChartTitle(ui::DrawingSurface& plot, ui::DrawingSurface& container, const QString& text) {
    // What a screen reader names the chart.
    ui::ChartRoot(container).setProperty("orvaneChartTitle", text);
    container.SetFont(QStringLiteral("Times New Roman"), 11, true);
    container.SetCurrentX(plot.Left() + plot.Width() / 2.0f - container.TextWidth(text) / 2);
    container.SetCurrentY(plot.Top() - container.TextHeight(text));
    container.Print(text);
    // The font is set to Arial 9 for later labels rather than to whatever was in force before.
    container.SetFont(QStringLiteral("Arial"), 9, false);
    ui::DrawingSurface::Titles titles = container.ChartTitles();
    titles.title = text;
    // Marking the title as drawn tells the chart export that the drawing already shows it, so it
    // is not added a second time.
    titles.titleDrawn = true;
    container.SetChartTitles(std::move(titles));
}

} // namespace modChartCode

namespace modPictureCode {

// Codes 1 to 3 put the text's left edge at x, 4 to 6 its centre and 7 and above its right edge;
// within each group of three the first puts its top at y, the second its middle and the third its
// bottom. Code 5 centres the text on (x, y); code 9 puts its bottom-right corner there; a code
// below 1 acts like 1.
void PlaceText(ui::DrawingSurface& surface, float x, float y, const QString& text, int16_t code) {
    const float fx = (code >= 4 && code <= 6) ? 0.5f : (code > 6 ? 1.0f : 0.0f);
    const float fy = (code == 2 || code == 5 || code == 8) ? 0.5f : ((code == 3 || code == 6 || code == 9) ? 1.0f : 0.0f);
    surface.SetCurrentX(x - fx * surface.TextWidth(text));
    surface.SetCurrentY(y - fy * surface.TextHeight(text));
    surface.Print(text);
}

void ComponentBox(ui::DrawingSurface& surface, float x, float y, float w, float h, int32_t fill) {
    surface.SetForeColor(ui::vbBlack);
    surface.SetFillColor(fill);
    surface.SetDrawWidth(2);
    // The interior takes the fill colour whatever FillStyle the caller left.
    const int16_t style = surface.FillStyle();
    surface.SetFillStyle(ui::vbFSSolid);
    surface.Box(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    surface.SetFillStyle(style);
    // Thick white lines along the inside of the top and left edges, 30 units short, then thin ones
    // 10 units outside them; the routine leaves the draw width at 1, the fore colour black and the
    // fill colour at `fill`.
    surface.Line(x - w / 2, y - h / 2, x + w / 2 - 30, y - h / 2, ui::vbWhite);
    surface.Line(x - w / 2, y - h / 2, x - w / 2, y + h / 2 - 30, ui::vbWhite);
    surface.SetDrawWidth(1);
    surface.Line(x - w / 2, y - h / 2 - 10, x + w / 2 + 10, y - h / 2 - 10, ui::vbWhite);
    surface.Line(x - w / 2 - 10, y - h / 2, x - w / 2 - 10, y + h / 2 + 10, ui::vbWhite);
}

namespace {
// Disc of radius r in `fill` with a black outline; leaves FillStyle solid.
void OutlinedDisc(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill) {
    surface.SetDrawWidth(1);
    surface.SetForeColor(ui::vbBlack);
    surface.SetFillColor(fill);
    surface.SetFillStyle(ui::vbFSSolid);
    // The first Circle uses the fill colour as its line colour; the second draws the outline again
    // in black over it.
    surface.Circle(x, y, r, fill);
    surface.Circle(x, y, r, ui::vbBlack);
}
} // namespace

void CrossedCircle(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill) {
    OutlinedDisc(surface, x, y, r, fill);
    // 0.707 is about 1/√2, so both diagonals end on the circle at 45 degrees.
    const float d = 0.707f * r;
    surface.Line(x - d, y - d, x + d, y + d, ui::vbBlack);
    surface.Line(x - d, y + d, x + d, y - d, ui::vbBlack);
}

void PumpSymbol(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill) {
    OutlinedDisc(surface, x, y, r, fill);
    // The three corners are 120 degrees apart on the circle (0.866 and 0.5 are the sine and cosine
    // of 60 degrees), one of them at y − r, giving an equilateral triangle inside the disc.
    surface.Line(x, y - r, x + 0.866f * r, y + 0.5f * r, ui::vbBlack);
    surface.LineTo(x - 0.866f * r, y + 0.5f * r, ui::vbBlack);
    surface.LineTo(x, y - r, ui::vbBlack);
}

} // namespace modPictureCode

namespace ui::chart {

// Both surfaces are cleared before the plot's scale is set, and the title is drawn last, from the
// plot's position in its container.
void BeginChart(DrawingSurface& plot, DrawingSurface& container, float scaleWidth, float scaleHeight,
                const QString& title) {
    plot.Cls();
    container.Cls();
    plot.Scale(0, 0, scaleWidth, scaleHeight);
    modChartCode::ChartTitle(plot, container, title);
}

void XTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    // A fraction of 0 puts the label under the plot's left edge, 1 under its right edge, 0.5 under
    // its middle; the label's top is kTickGap below the plot's bottom edge.
    container.SetCurrentX(plot.Left() + fraction * plot.Width() - container.TextWidth(text) / 2);
    container.SetCurrentY(plot.Top() + plot.Height() + kTickGap);
    container.Print(text);
}

void YTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    // The label ends kTickGap left of the plot and is centred vertically at the fraction of the
    // plot's height measured from its top.
    container.SetCurrentX(plot.Left() - container.TextWidth(text) - kTickGap);
    container.SetCurrentY(plot.Top() + fraction * plot.Height() - container.TextHeight(text) / 2);
    container.Print(text);
}

void RightTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    // As YTickLabel, but the label starts kTickGap right of the plot's right edge.
    container.SetCurrentX(plot.Left() + plot.Width() + kTickGap);
    container.SetCurrentY(plot.Top() + fraction * plot.Height() - container.TextHeight(text) / 2);
    container.Print(text);
}

void Polyline(DrawingSurface& surface, std::span<const QPointF> points, std::optional<int32_t> color) {
    // With no points nothing is drawn; with one point only the current position moves.
    if (points.empty()) return;
    surface.SetCurrentX(static_cast<float>(points[0].x()));
    surface.SetCurrentY(static_cast<float>(points[0].y()));
    for (size_t i = 1; i < points.size(); ++i)
        surface.LineTo(static_cast<float>(points[i].x()), static_cast<float>(points[i].y()), color);
}

} // namespace ui::chart

namespace ui::chart {

namespace {

// sRGB component 0..255 -> linear light.
double Linear(int c) {
    const double v = c / 255.0;
    // The sRGB transfer curve: 0.04045 and below is linear, above it a 2.4 power.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(int32_t bgr) {
    // Relative luminance from linear red, green and blue weights, 0 for black and 1 for white.
    return 0.2126 * Linear(bgr & 0xFF) + 0.7152 * Linear((bgr >> 8) & 0xFF) + 0.0722 * Linear((bgr >> 16) & 0xFF);
}

int32_t Scaled(int32_t bgr, double k) {
    // Each component is multiplied by k and rounded down, so k from 0 to 1 darkens towards black
    // keeping the proportions between components.
    auto c = [k](int v) { return static_cast<int>(std::floor(v * k)); };
    return RGB(c(bgr & 0xFF), c((bgr >> 8) & 0xFF), c((bgr >> 16) & 0xFF));
}

} // namespace

double ContrastRatio(int32_t a, int32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Ratios run from 1 for equal luminance to 21 for black against white: (1 + 0.05) / (0 +
    // 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int32_t Shade(int32_t color, int32_t background, double ratio) {
    // The upper byte is dropped, both for the comparison and for the colour returned when it
    // already has enough contrast.
    color &= 0xFFFFFF;
    if (ContrastRatio(color, background) >= ratio) return color;
    // Darker only: a background too dark for any shade of the hue gets black.
    double lo = 0.0, hi = 1.0;
    // 24 halvings narrow k to steps of 2^-24, far below one component level; when no tested k
    // reaches the ratio, lo stays 0 and the result is black.
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        if (ContrastRatio(Scaled(color, mid), background) >= ratio) lo = mid;
        else hi = mid;
    }
    return Scaled(color, lo);
}

void DrawMarker(DrawingSurface& surface, float x, float y, Marker marker, int32_t color) {
    if (marker == Marker::None) return;
    // The marker radius is converted per axis, so markers keep the same size in pixels however the
    // surface is scaled.
    const float rx = surface.PixelsToUserWidth(kMarkerRadius), ry = surface.PixelsToUserHeight(kMarkerRadius);
    // User y may grow upward or downward; "up" is towards the top of the surface.
    const float up = surface.ScaleHeight() < 0 ? 1.0f : -1.0f;
    // Outlines are drawn 2 pixels wide and solid; the draw style is restored afterwards, but the
    // width is set back to 1 rather than to its previous value.
    surface.SetDrawWidth(2);
    const int16_t style = surface.DrawStyle();
    surface.SetDrawStyle(vbSolid);
    // The edges join each corner to the next, and a last line closes the shape back to the first
    // corner.
    auto polygon = [&](std::initializer_list<QPointF> corners) {
        const QPointF* first = corners.begin();
        const QPointF* prev = first;
        for (const QPointF* p = first + 1; p != corners.end(); prev = p++)
            surface.Line(float(prev->x()), float(prev->y()), float(p->x()), float(p->y()), color);
        surface.Line(float(prev->x()), float(prev->y()), float(first->x()), float(first->y()), color);
    };
    switch (marker) {
    case Marker::Circle: {
        const int16_t fill = surface.FillStyle();
        // The fill style is made transparent only for this call, so the circle marker stays
        // hollow, and is then restored.
        surface.SetFillStyle(vbFSTransparent);
        surface.Circle(x, y, rx * 0.9f, color);
        surface.SetFillStyle(fill);
        break;
    }
    case Marker::Square:
        // The square and the cross reach 0.8 of the radius; the triangles, diamond and plus reach
        // the full radius.
        polygon({{x - 0.8 * rx, y - 0.8 * ry}, {x + 0.8 * rx, y - 0.8 * ry}, {x + 0.8 * rx, y + 0.8 * ry}, {x - 0.8 * rx, y + 0.8 * ry}});
        break;
    case Marker::Triangle:
        // With user y growing upward (negative ScaleHeight), up is +1 and the apex lies at the
        // larger y, the top of the surface, as it does when y grows downward.
        polygon({{x, y + up * ry}, {x + rx, y - up * 0.8 * ry}, {x - rx, y - up * 0.8 * ry}});
        break;
    case Marker::InvertedTriangle:
        polygon({{x, y - up * ry}, {x + rx, y + up * 0.8 * ry}, {x - rx, y + up * 0.8 * ry}});
        break;
    case Marker::Diamond:
        polygon({{x, y - ry}, {x + rx, y}, {x, y + ry}, {x - rx, y}});
        break;
    case Marker::Cross:
        surface.Line(x - 0.8f * rx, y - 0.8f * ry, x + 0.8f * rx, y + 0.8f * ry, color);
        surface.Line(x - 0.8f * rx, y + 0.8f * ry, x + 0.8f * rx, y - 0.8f * ry, color);
        break;
    case Marker::Plus:
        surface.Line(x - rx, y, x + rx, y, color);
        surface.Line(x, y - ry, x, y + ry, color);
        break;
    case Marker::None:
        break;
    }
    surface.SetDrawStyle(style);
    surface.SetDrawWidth(1);
}

std::span<const ChartSeries> ChartSeriesTable() {
    // The table is built once and the span returned refers to its three entries for the rest of
    // the program.
    static const ChartSeries table[] = {
        {"Hourly loads", kHourlySeries, vbWhite},
        {"Economics factors", kEconomicsCurves, vbWhite},
        {"Psychrometric chart", kPsychChartLines, kPsychChartBackground},
    };
    return table;
}

} // namespace ui::chart
