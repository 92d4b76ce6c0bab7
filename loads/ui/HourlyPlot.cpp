#include "loads/ui/HourlyPlot.h"

#include "core/Format.h"
#include "core/MathUtil.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Drawing.h"

#include <algorithm>

namespace loadsui {

namespace {

constexpr float kHourTickTwips = 20;
constexpr float kHourLabelGapTwips = 20;
// Legend rows sit at multiples of this fraction of the plot height from its top.
constexpr float kLegendPitch = 0.05f;

constexpr double kLabelPoints = 9;
constexpr double kSmallestPoints = 6;
// Hour numbers smaller than this are hard to read; every second hour is labelled instead.
constexpr double kSmallestHourPoints = 8;

// Steps the surface's font down from 9 points (one pixel at a time, to `smallest` points at the
// least) until `fits` holds; returns whether it does.  Small charts keep their labels apart this
// way.
template <typename Fits>
bool ShrinkFontUntil(ui::DrawingSurface& s, Fits fits, double smallest = kSmallestPoints) {
    double points = kLabelPoints;
    s.SetFont(QStringLiteral("Arial"), points, false);
    while (!fits() && points - 0.75 >= smallest) {
        points -= 0.75;
        s.SetFontSize(points);
    }
    return fits();
}

} // namespace

int32_t SeriesColor(int series) {
    return series >= 1 && series <= 5 ? ui::chart::LineShade(ui::chart::kHourlySeries[series - 1].color) : ui::vbBlack;
}

ui::chart::Marker SeriesMarker(int series) {
    return series >= 1 && series <= 5 ? ui::chart::kHourlySeries[series - 1].marker : ui::chart::Marker::None;
}

int32_t StackedColor(int part) { return ui::chart::kStackedBarParts[part - 1].color; }

QString StackedLegend(int part) {
    static const char* const names[kStackedParts] = {" Roof conduction", " Wall conduction", " Glass conduction",
                                                     " Solar gains",      " Infiltration",    " Lighting",
                                                     " Occupants",        " Equipment"};
    return QString::fromLatin1(names[part - 1]);
}

std::vector<BarSegment> StackedBar(const std::vector<HourValues>& parts, int hour) {
    std::vector<BarSegment> bar;
    float up = 0, down = 0;
    for (size_t part = 0; part < parts.size(); ++part) {
        const float v = parts[part][hour - 1];
        float& end = v >= 0 ? up : down;
        bar.push_back({static_cast<int>(part) + 1, end, end + v});
        end += v;
    }
    return bar;
}

namespace {

// How many curve pieces and bars cross the rectangle [x0, x1] × [y0, y1] (surface units).
int Crossings(const HourlyChart& chart, float top, float x0, float x1, float y0, float y1) {
    int hits = 0;
    auto inside = [&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    for (const HourlyCurve& c : chart.curves)
        for (int h = 2; h <= 24; ++h) {
            const float xa = h - 1.5f, ya = top - c.values[h - 2], xb = h - 0.5f, yb = top - c.values[h - 1];
            for (int i = 0; i <= 16; ++i) {
                const float t = i / 16.0f;
                if (inside(xa + t * (xb - xa), ya + t * (yb - ya))) {
                    ++hits;
                    break;
                }
            }
        }
    if (!chart.stackedParts.empty())
        for (int h = 1; h <= 24; ++h) {
            if (h < x0 || h - 1 > x1) continue;
            float lo = 0, hi = 0;
            for (const BarSegment& seg : StackedBar(chart.stackedParts, h)) {
                lo = std::min({lo, seg.from, seg.to});
                hi = std::max({hi, seg.from, seg.to});
            }
            if (hi > lo && top - hi <= y1 && top - lo >= y0) ++hits;
        }
    return hits;
}

} // namespace

// The chart's values as the clipboard carries them: a header of series names with the unit, one
// row per hour.  The unnamed curve over stacked parts is their total.
QString ChartTable(const HourlyChart& chart) {
    if (chart.curves.empty()) return {};
    const QString unit = chart.unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(chart.unit);
    QStringList header{QStringLiteral("Hour")};
    for (const HourlyCurve& c : chart.curves) {
        const QString name = c.legend.trimmed();
        header << (name.isEmpty() && !chart.stackedParts.empty() ? QStringLiteral("Total") : name) + unit;
    }
    for (size_t k = 0; k < chart.stackedParts.size(); ++k) header << StackedLegend(static_cast<int>(k) + 1).trimmed() + unit;
    ui::SeriesTable t(header);
    std::vector<double> row;
    for (int h = 0; h < 24; ++h) {
        row.assign(1, h + 1);
        for (const HourlyCurve& c : chart.curves) row.push_back(c.values[h]);
        for (const HourValues& part : chart.stackedParts) row.push_back(part[h]);
        t.Row(row);
    }
    return t.Text();
}

namespace {

// The axis of the chart's values: curves and the reach of the stacked bars (the sum of their
// positive parts above zero and of the negative below).
HourlyAxis ValueAxis(const HourlyChart& chart) {
    float mx = -10000000.0f, mn = 10000000.0f;
    for (const HourlyCurve& c : chart.curves)
        for (float v : c.values) {
            mx = core::MaxOf(mx, v);
            mn = core::MinOf(mn, v);
        }
    if (!chart.stackedParts.empty())
        for (int h = 1; h <= 24; ++h)
            for (const BarSegment& seg : StackedBar(chart.stackedParts, h)) {
                mx = core::MaxOf(mx, seg.to);
                mn = core::MinOf(mn, seg.to);
            }
    return HourlyAxisRange(mn, mx, chart.unitInterval);
}

// Value labels beside the plot and horizontal grid lines.  A plot too short for every label
// prints every second (third, ...) one, counted from the top.
void DrawValueAxis(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, const HourlyAxis& axis,
                   QStringList& labels) {
    if (axis.Divisions <= 0) return;
    const float span = axis.Max - axis.Min;
    const float left = static_cast<float>(picChart.Left());
    const float ptop = static_cast<float>(picChart.Top());
    const float height = static_cast<float>(picChart.Height());
    const std::string pattern = HourlyLabelFormat(axis.Max);
    int every = 1;
    while (every < axis.Divisions && every * height / axis.Divisions < picBox.TextHeight(QStringLiteral("0"))) ++every;
    for (int k = 0; k <= axis.Divisions; ++k) {
        const double value = axis.Min + static_cast<double>(span) * k / axis.Divisions;
        const QString text = " " + QString::fromStdString(core::Format(value, pattern));
        labels << text;
        const float fraction = 1.0f - static_cast<float>(k) / axis.Divisions;
        if ((axis.Divisions - k) % every == 0) {
            picBox.SetCurrentX(left - picBox.TextWidth(text));
            picBox.SetCurrentY(ptop + fraction * height - picBox.TextHeight(text) / 2);
            picBox.Print(text);
        }
        const float y = k * span / axis.Divisions;
        picChart.Line(0, y, 24, y, ui::chart::kGridGrey);
    }
}

// Hour axis: ticks at the column edges, labels under the column middles, vertical grid.  On a
// narrow plot the labels take a slightly smaller font; if a column still cannot hold "24" with a
// digit's room beside it, every second (third, fourth, sixth, twelfth) hour is labelled.
void DrawHourAxis(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, float span) {
    const float left = static_cast<float>(picChart.Left());
    const float ptop = static_cast<float>(picChart.Top());
    const float width = static_cast<float>(picChart.Width());
    const float height = static_cast<float>(picChart.Height());
    const float column = width / 24.0f;
    const QString widest = QStringLiteral("240");
    int every = 1;
    if (!ShrinkFontUntil(picBox, [&] { return picBox.TextWidth(widest) <= column; }, kSmallestHourPoints)) {
        for (const int step : {2, 3, 4, 6, 12}) {
            every = step;
            if (picBox.TextWidth(widest) <= step * column) break;
        }
    }
    for (int k = 0; k <= 24; ++k) {
        const float x = left + width * k / 24.0f;
        picBox.Line(x, ptop + height, x, ptop + height + kHourTickTwips, ui::vbBlack);
        if (k >= 1 && k % every == 0) {
            const QString text = QString::number(k);
            picBox.SetCurrentX(left + width * (k - 0.5f) / 24.0f - picBox.TextWidth(text) / 2);
            picBox.SetCurrentY(ptop + height + kHourLabelGapTwips);
            picBox.Print(text);
        }
        picChart.Line(static_cast<float>(k), 0, static_cast<float>(k), span, ui::chart::kGridGrey);
    }
}

// The series: stacked components of a total (positive parts above zero, negative below), then
// the curves, each hour's value in the middle of its column; over stacked bars the total is a
// bold mark across each column, so the bar's net stands out from its parts.
void DrawSeries(ui::DrawingSurface& picChart, const HourlyChart& chart, float top) {
    const bool stacked = !chart.stackedParts.empty();
    if (stacked) {
        for (int h = 1; h <= 24; ++h)
            for (const BarSegment& seg : StackedBar(chart.stackedParts, h)) {
                if (seg.from == seg.to) continue;
                ui::chart::PatternBox(picChart, static_cast<float>(h - 1), top - seg.from, static_cast<float>(h), top - seg.to,
                                      ui::chart::kStackedBarParts[seg.part - 1]);
            }
    }
    picChart.SetDrawWidth(2);
    for (size_t s = 0; s < chart.curves.size(); ++s) {
        const HourlyCurve& c = chart.curves[s];
        for (int h = 2; h <= 24; ++h)
            picChart.Line(h - 1.5f, top - c.values[h - 2], h - 0.5f, top - c.values[h - 1], c.color);
        if (stacked) {
            picChart.SetDrawWidth(4);
            for (int h = 1; h <= 24; ++h)
                picChart.Line(h - 0.85f, top - c.values[h - 1], h - 0.15f, top - c.values[h - 1], ui::vbBlack);
            picChart.SetDrawWidth(2);
        }
    }
    // Markers over every line, so curves that cross keep their identity.
    for (const HourlyCurve& c : chart.curves.size() > 1 ? chart.curves : std::vector<HourlyCurve>{})
        for (int h = 1; h <= 24; ++h) ui::chart::DrawMarker(picChart, h - 0.5f, top - c.values[h - 1], c.marker, c.color);
    picChart.SetDrawWidth(2);
}

bool IsRight(LegendCorner c) { return c == LegendCorner::TopRight || c == LegendCorner::BottomRight; }
bool IsBottom(LegendCorner c) { return c == LegendCorner::BottomLeft || c == LegendCorner::BottomRight; }

// The legend, in the corner where it hides the least; returns that corner.
LegendCorner DrawLegend(ui::DrawingSurface& picChart, const HourlyChart& chart, float top, float span) {
    const bool stacked = !chart.stackedParts.empty();
    const int rows = stacked ? static_cast<int>(chart.stackedParts.size()) : static_cast<int>(chart.curves.size());
    float textWidth = 0;
    for (int k = 1; k <= rows; ++k)
        textWidth = std::max(textWidth, picChart.TextWidth(stacked ? StackedLegend(k) : chart.curves[k - 1].legend));
    const float legendWidth = 1.0f + textWidth;      // sample one hour wide, then the text
    const float rowPitch = kLegendPitch * span;
    const float legendHeight = (rows + 1) * rowPitch;
    const LegendCorner corners[4] = {LegendCorner::TopLeft, LegendCorner::TopRight, LegendCorner::BottomLeft,
                                     LegendCorner::BottomRight};
    LegendCorner chosen = LegendCorner::TopLeft;
    int fewest = -1;
    for (LegendCorner corner : corners) {
        const float x0 = IsRight(corner) ? 23.0f - legendWidth : 1.0f;
        const float y0 = IsBottom(corner) ? span - legendHeight : 0.0f;
        const int hits = Crossings(chart, top, x0, x0 + legendWidth, y0 + 0.5f * rowPitch, y0 + legendHeight - 0.3f * rowPitch);
        if (fewest < 0 || hits < fewest) {
            fewest = hits;
            chosen = corner;
        }
        if (hits == 0) break;
    }
    const float lx = IsRight(chosen) ? 23.0f - legendWidth : 1.0f;
    const float ly = IsBottom(chosen) ? span - legendHeight : 0.0f;
    if (stacked) {
        for (int k = 1; k <= rows; ++k) {
            ui::chart::PatternBox(picChart, lx, ly + rowPitch * k, lx + 1, ly + (kLegendPitch * k + 0.04f) * span,
                                  ui::chart::kStackedBarParts[k - 1]);
            picChart.SetForeColor(ui::vbBlack);
            modPictureCode::PlaceText(picChart, lx + 1, ly + (kLegendPitch * k + 0.02f) * span, StackedLegend(k), 2);
        }
        picChart.SetFillStyle(ui::vbFSTransparent);
    } else {
        for (int k = 1; k <= rows; ++k) picChart.Line(lx, ly + rowPitch * k, lx + 1, ly + rowPitch * k, chart.curves[k - 1].color);
        if (rows > 1)   // a single curve is drawn without markers
            for (int k = 1; k <= rows; ++k)
                ui::chart::DrawMarker(picChart, lx + 0.5f, ly + rowPitch * k, chart.curves[k - 1].marker, chart.curves[k - 1].color);
        picChart.SetDrawWidth(1);
        picChart.SetForeColor(ui::vbBlack);
        for (int k = 1; k <= rows; ++k)
            modPictureCode::PlaceText(picChart, lx + 1, ly + rowPitch * k, chart.curves[k - 1].legend, 2);
    }
    return chosen;
}

} // namespace

HourlyPlotLayout MakeHourlyPlot(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, const HourlyChart& chart) {
    HourlyPlotLayout layout;
    picChart.Cls();
    picBox.Cls();
    picBox.SetChartData(ChartTable(chart));
    if (chart.curves.empty()) return layout;

    layout.axis = ValueAxis(chart);
    const float top = layout.axis.Max;
    const float span = layout.axis.Max - layout.axis.Min;

    // Scale: 24 hours wide, the value range high, values drawn at y = top - value.
    picChart.Scale(0, 0, 24, span);
    picBox.SetFont(QStringLiteral("Arial"), 9, false);
    picBox.SetForeColor(ui::vbBlack);
    picChart.SetFont(QStringLiteral("Arial"), 9, false);
    picChart.SetDrawWidth(1);
    picChart.SetDrawStyle(ui::vbSolid);

    DrawValueAxis(picChart, picBox, layout.axis, layout.valueLabels);
    DrawHourAxis(picChart, picBox, span);
    picBox.SetFont(QStringLiteral("Arial"), kLabelPoints, false);

    // Legend rows are kLegendPitch of the plot apart; on a short plot their font shrinks so the
    // rows do not run into each other.
    ShrinkFontUntil(picChart, [&] { return 0.9f * picChart.TextHeight(QStringLiteral("A")) <= kLegendPitch * span; });
    DrawSeries(picChart, chart, top);
    layout.legendCorner = DrawLegend(picChart, chart, top, span);
    picChart.SetDrawWidth(1);
    return layout;
}

} // namespace loadsui
