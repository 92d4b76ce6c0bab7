#include "ui/Drawing.h"

#include "ui/Color.h"

namespace modChartCode {

void LabelOnWhiteBox(ui::DrawingSurface& surface, float x, float y, const QString& text, int32_t color) {
    const float w = surface.TextWidth(text);
    const float h = surface.TextHeight(text);
    surface.SetFillColor(ui::vbWhite);
    surface.SetForeColor(ui::vbWhite);
    surface.SetFillStyle(ui::vbFSSolid);
    surface.FilledBox(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
    surface.SetForeColor(color);
    surface.SetCurrentX(x - w / 2);
    surface.SetCurrentY(y - h / 2);
    surface.Print(text);
}

void ChartTitle(ui::DrawingSurface& plot, ui::DrawingSurface& container, const QString& text) {
    container.SetFont(QStringLiteral("Times New Roman"), 11, true);
    container.SetCurrentX(plot.Left() + plot.Width() / 2.0f - container.TextWidth(text) / 2);
    container.SetCurrentY(plot.Top() - container.TextHeight(text));
    container.Print(text);
    container.SetFont(QStringLiteral("Arial"), 9, false);
    ui::DrawingSurface::Titles titles = container.ChartTitles();
    titles.title = text;
    titles.titleDrawn = true;
    container.SetChartTitles(std::move(titles));
}

} // namespace modChartCode

namespace modPictureCode {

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
    surface.Circle(x, y, r, fill);
    surface.Circle(x, y, r, ui::vbBlack);
}
} // namespace

void CrossedCircle(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill) {
    OutlinedDisc(surface, x, y, r, fill);
    const float d = 0.707f * r;
    surface.Line(x - d, y - d, x + d, y + d, ui::vbBlack);
    surface.Line(x - d, y + d, x + d, y - d, ui::vbBlack);
}

void PumpSymbol(ui::DrawingSurface& surface, float x, float y, float r, int32_t fill) {
    OutlinedDisc(surface, x, y, r, fill);
    surface.Line(x, y - r, x + 0.866f * r, y + 0.5f * r, ui::vbBlack);
    surface.LineTo(x - 0.866f * r, y + 0.5f * r, ui::vbBlack);
    surface.LineTo(x, y - r, ui::vbBlack);
}

} // namespace modPictureCode

namespace ui::chart {

void BeginChart(DrawingSurface& plot, DrawingSurface& container, float scaleWidth, float scaleHeight,
                const QString& title) {
    plot.Cls();
    container.Cls();
    plot.Scale(0, 0, scaleWidth, scaleHeight);
    modChartCode::ChartTitle(plot, container, title);
}

void XTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    container.SetCurrentX(plot.Left() + fraction * plot.Width() - container.TextWidth(text) / 2);
    container.SetCurrentY(plot.Top() + plot.Height() + kTickGap);
    container.Print(text);
}

void YTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    container.SetCurrentX(plot.Left() - container.TextWidth(text) - kTickGap);
    container.SetCurrentY(plot.Top() + fraction * plot.Height() - container.TextHeight(text) / 2);
    container.Print(text);
}

void RightTickLabel(const DrawingSurface& plot, DrawingSurface& container, float fraction, const QString& text) {
    container.SetCurrentX(plot.Left() + plot.Width() + kTickGap);
    container.SetCurrentY(plot.Top() + fraction * plot.Height() - container.TextHeight(text) / 2);
    container.Print(text);
}

void Polyline(DrawingSurface& surface, std::span<const QPointF> points, std::optional<int32_t> color) {
    if (points.empty()) return;
    surface.SetCurrentX(static_cast<float>(points[0].x()));
    surface.SetCurrentY(static_cast<float>(points[0].y()));
    for (size_t i = 1; i < points.size(); ++i)
        surface.LineTo(static_cast<float>(points[i].x()), static_cast<float>(points[i].y()), color);
}

} // namespace ui::chart
