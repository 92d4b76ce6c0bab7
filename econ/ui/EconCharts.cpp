#include "econ/ui/EconCharts.h"

#include "core/Format.h"
#include "econ/EconFactors.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace econui {

namespace {

// Discount rate at the left and right edges of every chart, and the points per curve.
constexpr float kRateLeft = -0.05f;
constexpr float kRateSpan = 0.30f;
constexpr int kCurveSteps = 30;  // one point per whole percent

// Clears both surfaces and gives the plot `height` units down and its width in twips across.
float BeginFactorChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, float height) {
    plot.Cls();
    container.Cls();
    plot.ScaleToTwips();
    const float width = plot.ScaleWidth();
    plot.Scale(0, 0, width, height);
    plot.SetDrawWidth(1);
    return width;
}

// Horizontal grid lines at `lines` + 1 equal steps with labels from `bottom` to `top` ("0.00").
void DrawValueAxis(ui::DrawingSurface& plot, ui::DrawingSurface& container, int lines, float bottom, float top) {
    const float width = plot.ScaleWidth(), height = plot.ScaleHeight();
    for (int i = 0; i <= lines; ++i) {
        const float y = height - height * static_cast<float>(i) / static_cast<float>(lines);
        plot.Line(0, y, width, y, ui::chart::kGridGrey);
        const float value = bottom + (top - bottom) * static_cast<float>(i) / static_cast<float>(lines);
        ui::chart::YTickLabel(plot, container, y / height, ui::Fmt(value, "0.00"));
    }
}

float CurveRate(int i) { return static_cast<float>(i - 5) / 100; }

// Curve n's (1..7) line and text colours.
int32_t CurveLineColor(int n) { return ui::chart::LineShade(ui::chart::kEconomicsCurves[n - 1].color); }
int32_t CurveTextColor(int n) { return ui::chart::TextShade(ui::chart::kEconomicsCurves[n - 1].color); }

// Steps between two markers of a curve; each curve starts at its own step so the markers of
// curves that run close together do not sit on each other.
constexpr int kMarkerSpacing = 6;

// Curve n (1..7) of y(rate) at every whole percent from -5 % to 25 %, with its markers.
void DrawCurve(ui::DrawingSurface& plot, const std::function<float(float)>& y, int n) {
    const float width = plot.ScaleWidth();
    std::vector<QPointF> points;
    points.reserve(kCurveSteps + 1);
    for (int i = 0; i <= kCurveSteps; ++i) points.emplace_back(static_cast<float>(i) * width / kCurveSteps, y(CurveRate(i)));
    const int16_t drawWidth = plot.DrawWidth();
    ui::chart::Polyline(plot, points, CurveLineColor(n));
    for (int i = 1 + (n - 1) % kMarkerSpacing; i < kCurveSteps; i += kMarkerSpacing)
        ui::chart::DrawMarker(plot, float(points[i].x()), float(points[i].y()), ui::chart::kEconomicsCurves[n - 1].marker,
                              CurveLineColor(n));
    plot.SetDrawWidth(drawWidth);
}

// The seven curves' factors at the rates the curves are drawn through, curves in legend order.
void SetCurveTable(ui::DrawingSurface& container, const QStringList& curveNames, const std::function<float(int, float)>& factor) {
    QStringList header{QStringLiteral("Discount rate, %")};
    header << curveNames;
    ui::SeriesTable table(header);
    std::vector<double> row;
    for (int i = 0; i <= kCurveSteps; ++i) {
        const float rate = CurveRate(i);
        row.assign(1, 100.0 * rate);
        for (int n = 1; n <= 7; ++n) row.push_back(factor(n, rate));
        table.Row(row);
    }
    container.SetChartData(table.Text());
}

// The present worth and capital recovery charts: seven lifetimes, labelled at `labelRate(n)`.
void DrawLifetimeChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, float height, int lines,
                       const QString& title, float (*factor)(float, float), float (*labelRate)(int)) {
    BeginFactorChart(plot, container, height);
    DrawDiscountRateAxis(plot, container, title);
    plot.SetForeColor(ui::chart::kGridGrey);
    DrawValueAxis(plot, container, lines, 0, height);
    plot.SetDrawWidth(2);
    const auto lifetimeFactor = [&](int n, float rate) { return factor(rate, static_cast<float>(kCurveLifetimes[n - 1])); };
    for (int n = 7; n >= 1; --n)
        DrawCurve(plot, [&](float rate) { return height - lifetimeFactor(n, rate); }, n);
    QStringList names;
    for (int n = 1; n <= 7; ++n) names << QStringLiteral("%1: %2 years").arg(title.section(QLatin1Char(' '), 0, 2)).arg(kCurveLifetimes[n - 1]);
    SetCurveTable(container, names, lifetimeFactor);
    ui::chart::AxisTitles(plot, container, QStringLiteral("Discount rate (%)"), title.section(QLatin1Char(' '), 0, 2));
    plot.SetDrawWidth(1);
    for (int n = 7; n >= 1; --n) {
        const float years = static_cast<float>(kCurveLifetimes[n - 1]);
        const float r = labelRate(n);
        QString text = QString::number(kCurveLifetimes[n - 1]);
        if (kCurveLifetimes[n - 1] == 5) text += QStringLiteral(" years");
        plot.SetForeColor(CurveTextColor(n));
        PlaceTextOnWhiteBox(plot, RateX(plot, r), height - factor(r, years), text, 5);
    }
}

} // namespace

float CurveEscalationRate(int n) { return static_cast<float>(n - 4) / 100; }

float RateX(const ui::DrawingSurface& plot, float rate) { return (rate - kRateLeft) * plot.ScaleWidth() / kRateSpan; }

float LevelizingY(float factor) { return 1 - (factor - 0.7f); }

namespace {

// The two notes near the top, centred at 70 % of the width, moved left as far as a narrow plot
// needs to show them whole.  A picture drawn for an export or a print has no buttons: the
// second note, about them, is left out there.
std::vector<ChartLabel> LevelizingNotes(const ui::DrawingSurface& plot, float lifetime) {
    const float w = plot.ScaleWidth();
    const float h = plot.TextHeight(QStringLiteral("A"));
    const QString notes[2] = {QStringLiteral("Values shown for a system lifetime of %1 years").arg(lifetime),
                              QStringLiteral("Use buttons to change lifetime")};
    std::vector<ChartLabel> out;
    for (int k = 0; k < (plot.Redirected() ? 1 : 2); ++k) {
        const float tw = plot.TextWidth(notes[k]), half = tw / 2;
        const float x = std::max(std::min(0.7f * w, w - half - 60), half);
        const float y = static_cast<float>(k) * h + 0.1f;
        out.push_back({notes[k], QRectF(x - half, y - h / 2, tw, h)});
    }
    return out;
}

} // namespace

std::vector<ChartLabel> LevelizingLabels(const ui::DrawingSurface& plot, float lifetime) {
    const float width = plot.ScaleWidth(), height = plot.ScaleHeight();
    const float gapY = plot.TextHeight(QStringLiteral("0")) * 0.25f;
    // The curves at kSamples + 1 points across the plot; between two points a curve is taken as
    // the whole span of its two values.
    constexpr int kSamples = 400;
    std::array<std::array<float, kSamples + 1>, 7> curve{};
    for (int n = 1; n <= 7; ++n)
        for (int i = 0; i <= kSamples; ++i) {
            const float rate = kRateLeft + kRateSpan * static_cast<float>(i) / kSamples;
            curve[n - 1][i] = LevelizingY(econ::LevelizingFactor(rate, CurveEscalationRate(n), lifetime));
        }
    auto clearOfCurves = [&](const QRectF& box) {
        if (box.left() < 0 || box.right() > width || box.top() < 0 || box.bottom() > height) return false;
        const int first = std::max(0, static_cast<int>(std::floor(box.left() / width * kSamples)));
        const int last = std::min(kSamples, static_cast<int>(std::ceil(box.right() / width * kSamples)));
        for (const auto& c : curve)
            for (int i = first; i < last; ++i)
                if (std::max(c[i], c[i + 1]) >= box.top() - gapY / 2 && std::min(c[i], c[i + 1]) <= box.bottom() + gapY / 2)
                    return false;
        return true;
    };
    const std::vector<ChartLabel> notes = LevelizingNotes(plot, lifetime);
    auto apartFrom = [](const QRectF& box, const std::vector<ChartLabel>& others) {
        for (const ChartLabel& other : others)
            if (box.intersects(other.box)) return false;
        return true;
    };
    std::vector<ChartLabel> labels;
    for (int n = 1; n <= 7; ++n) {
        QString text = ui::Fmt(CurveEscalationRate(n), "0%");
        if (n == 2) text = QStringLiteral("Escalation rate = ") + text;
        const float w = plot.TextWidth(text), h = plot.TextHeight(text);
        // Candidates nearest first: just above or below the curve at the classic spot (rate
        // 17.5 % - 2n %), then further along it, then further away from it (where the curves
        // crowd together the label stands off in the curve's colour).
        const float home = RateX(plot, 0.175f - 0.02f * static_cast<float>(n));
        QRectF chosen;
        for (int m = 0; m <= 60 && chosen.isNull(); ++m)
            for (int k = 0; k <= 80 && chosen.isNull(); ++k) {
                const float x = home + (k % 2 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2) * width / 160;
                const int i = std::clamp(static_cast<int>(std::lround(x / width * kSamples)), 0, kSamples);
                const float y = curve[n - 1][i], off = gapY + static_cast<float>(m) * h / 2;
                for (const QRectF& box : {QRectF(x - w / 2, y - off - h, w, h), QRectF(x - w / 2, y + off, w, h)})
                    if (clearOfCurves(box) && apartFrom(box, labels) && apartFrom(box, notes)) {
                        chosen = box;
                        break;
                    }
            }
        if (chosen.isNull()) {   // nowhere clear: on the curve at its classic spot
            const int i = std::clamp(static_cast<int>(std::lround(home / width * kSamples)), 0, kSamples);
            chosen = QRectF(home - w / 2, curve[n - 1][i] - h / 2, w, h);
        }
        labels.push_back({text, chosen});
    }
    return labels;
}

void FillFactorTable(ui::Grid& grid, int16_t kind) {
    grid.SetRows(econ::kFactorTableRows);
    grid.SetCols(econ::kFactorTableCols);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    for (int r = 0; r < econ::kFactorTableRows; ++r)
        for (int c = 0; c < econ::kFactorTableCols; ++c)
            grid.SetTextMatrix(r, c, ui::Q(econ::FactorTableText(kind, r, c)));
    grid.SetMergeCells(ui::flexMergeFree);
    grid.SetMergeCol(0, true);
    grid.SetMergeRow(0, true);
    grid.SetWordWrap(true);
    // The lifetime column is 700 twips, or as wide as "25 years" needs in the grid's font.
    const int lifetimeWidth = std::max(700, grid.TextWidthTwips(QStringLiteral("25 years")) + 120);
    for (int c = 0; c < econ::kFactorTableCols; ++c) {
        grid.SetColAlignment(c, ui::flexAlignCenterCenter);
        grid.SetColWidth(c, c == 0 ? lifetimeWidth : 650);
    }
}

void PlaceTextOnWhiteBox(ui::DrawingSurface& surface, float x, float y, const QString& text, int16_t code) {
    const float w = surface.TextWidth(text), h = surface.TextHeight(text);
    surface.FilledBox(x - w / 2, y - h / 2, x + w / 2, y + h / 2, ui::vbWhite);
    modPictureCode::PlaceText(surface, x, y, text, code);
}

void DrawDiscountRateAxis(ui::DrawingSurface& plot, ui::DrawingSurface& container, const QString& title) {
    plot.SetDrawWidth(1);
    plot.SetForeColor(ui::vbBlack);
    modChartCode::ChartTitle(plot, container, title);
    plot.SetForeColor(ui::chart::kGridGrey);
    const float width = plot.ScaleWidth(), height = plot.ScaleHeight();
    for (int i = 0; i <= 6; ++i) {
        const float x = static_cast<float>(i) / 6 * width;
        plot.Line(x, 0, x, height);
        ui::chart::XTickLabel(plot, container, static_cast<float>(i) / 6, ui::Fmt(static_cast<double>(5 * i - 5), "0") + '%');
    }
}

void DrawPresentWorthChart(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    DrawLifetimeChart(plot, container, 2.0f, 10, QStringLiteral("Present worth factor as a function of discount rate"),
                      econ::PresentWorthFactor, [](int n) { return 0.175f - 0.02f * static_cast<float>(n); });
}

void DrawCapitalRecoveryChart(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    DrawLifetimeChart(plot, container, 0.35f, 7,
                      QStringLiteral("Capital recovery factor as a function of discount rate"),
                      econ::CapitalRecoveryFactor,
                      [](int n) { return n == 1 ? -0.02f : 0.15f - 0.02f * static_cast<float>(n); });
}

void DrawLevelizingChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, float lifetime) {
    // y runs from 0 at the top (factor 1.7) to 1 at the bottom (factor 0.7).
    BeginFactorChart(plot, container, 1.0f);
    DrawDiscountRateAxis(plot, container, QStringLiteral("Levelizing factors as a function of discount rate"));
    plot.SetForeColor(ui::chart::kGridGrey);
    DrawValueAxis(plot, container, 5, 0.7f, 1.7f);
    plot.SetDrawWidth(1);
    const auto levelizing = [&](int n, float rate) { return econ::LevelizingFactor(rate, CurveEscalationRate(n), lifetime); };
    for (int n = 7; n >= 1; --n) DrawCurve(plot, [&](float rate) { return LevelizingY(levelizing(n, rate)); }, n);
    QStringList names;
    for (int n = 1; n <= 7; ++n)
        names << QStringLiteral("Levelizing factor, %1 years: escalation %2%").arg(lifetime).arg(ui::Q(core::ShortText(CurveEscalationRate(n) * 100.0, 3)));
    SetCurveTable(container, names, levelizing);
    ui::chart::AxisTitles(plot, container, QStringLiteral("Discount rate (%)"),
                          QStringLiteral("Levelizing factor (%1-year life)").arg(lifetime));
    const std::vector<ChartLabel> labels = LevelizingLabels(plot, lifetime);
    for (size_t i = 0; i < labels.size(); ++i) {
        const QRectF& b = labels[i].box;
        plot.SetForeColor(CurveTextColor(static_cast<int>(i) + 1));
        PlaceTextOnWhiteBox(plot, static_cast<float>(b.center().x()), static_cast<float>(b.center().y()), labels[i].text, 5);
    }
    for (const ChartLabel& note : LevelizingNotes(plot, lifetime))
        modChartCode::LabelOnWhiteBox(plot, static_cast<float>(note.box.center().x()),
                                      static_cast<float>(note.box.center().y()), note.text, ui::vbBlack);
}

const ui::TableChartViewer kPresentWorthFactorViewer{
    QStringLiteral("Present worth factor"), "PWFactor", [](ui::Grid& grid) { FillFactorTable(grid, 0); },
    DrawPresentWorthChart};

const ui::TableChartViewer kCapitalRecoveryFactorViewer{
    QStringLiteral("Capital recovery factor"), "CapRecFac", [](ui::Grid& grid) { FillFactorTable(grid, 1); },
    DrawCapitalRecoveryChart};

const ui::ChartViewer kLevelizedCostsViewer{
    QStringLiteral("Levelized costs"), "LevFact", QStringLiteral("Chart of levelizing factors"),
    DrawLevelizingChart,
    ui::SteppedValue{20, 1, 100, 5, false, [](const ui::DrawingSurface& plot) {
                         // Beside the chart's two notes, at 0.7 of its width.
                         return ui::PlotPoint{0.7f * plot.ScaleWidth(),
                                              2 * plot.TextHeight(QStringLiteral("A")) + 0.1f};
                     },
                     QStringLiteral("System life")}};

} // namespace econui
