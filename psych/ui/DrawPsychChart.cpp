#include "psych/ui/DrawPsychChart.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/MathUtil.h"
#include "core/Units.h"
#include "psych/PsychChartModel.h"
#include "psych/modPsych.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <vector>

namespace psychui {

namespace {

constexpr int32_t kMaskColor = ui::chart::kPsychChartBackground;
// Lines in their own hues (dark enough on the background), labels in shades dark enough to read.
const int32_t kRHColor = ui::chart::LineShade(ui::chart::kPsychChartLines[0].color, kMaskColor);
const int32_t kEnthalpyColor = ui::chart::LineShade(ui::chart::kPsychChartLines[1].color, kMaskColor);
const int32_t kRHTextColor = ui::chart::TextShade(ui::chart::kPsychChartLines[0].color, kMaskColor);
const int32_t kEnthalpyTextColor = ui::chart::TextShade(ui::chart::kPsychChartLines[1].color, kMaskColor);
constexpr int kCurveSegments = 100;
constexpr float kLabelGap = 50.0f;         // twips between the plot and its labels
constexpr float kLabelPadding = 60.0f;     // twips kept clear between curve labels

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Plot coordinates (twips) of a state.
struct Mapping {
    float Tmin, Wmax, width, height, sx, sy;
    float X(float T) const { return (T - Tmin) * sx; }
    float Y(float W) const { return height - W * sy; }
};

// Places labels centred on points of their curves over boxes of the plot's background (masking
// the curve), keeping each clear of the labels placed before it where its curve allows.
class LabelPlacer {
public:
    explicit LabelPlacer(ui::DrawingSurface& plot) : plot_(plot) {}

    // pointAt(shift) gives the label's centre for a shift along its curve (0 = nominal place);
    // shifts of up to ±0.3 of the curve's span are tried, nearest first.
    template <typename PointAt>
    void Place(const QString& text, PointAt pointAt) {
        const float w = plot_.TextWidth(text), h = plot_.TextHeight(text);
        static constexpr float kShifts[] = {0.0f, -0.05f, 0.05f, -0.1f, 0.1f, -0.15f, 0.15f, -0.2f, 0.2f, -0.3f, 0.3f};
        QRectF chosen;
        for (float shift : kShifts) {
            const QPointF c = pointAt(shift);
            const QRectF box(c.x() - w / 2, c.y() - h / 2, w, h);
            if (shift == 0.0f) chosen = box;
            if (Free(box) && Inside(box)) {
                chosen = box;
                break;
            }
        }
        plot_.FilledBox(chosen.left(), chosen.top(), chosen.right(), chosen.bottom(), kMaskColor);
        modPictureCode::PlaceText(plot_, chosen.center().x(), chosen.center().y(), text, 5);
        placed_.push_back(chosen);
    }

private:
    bool Free(const QRectF& box) const {
        const QRectF padded = box.adjusted(-kLabelPadding, -kLabelPadding / 2, kLabelPadding, kLabelPadding / 2);
        for (const QRectF& p : placed_)
            if (p.intersects(padded)) return false;
        return true;
    }
    bool Inside(const QRectF& box) const {
        return box.left() >= 0 && box.top() >= 0 && box.right() <= plot_.ScaleWidth() && box.bottom() <= plot_.ScaleHeight();
    }

    ui::DrawingSurface& plot_;
    std::vector<QRectF> placed_;
};

} // namespace

void DrawPsychChart(ui::DrawingSurface& plot, ui::DrawingSurface& frame, float Tmin, float Tmax, float Wmax,
                    float altitude) {
    clsRefUnits units;
    const Mapping map{Tmin, Wmax, plot.ScaleWidth(), plot.ScaleHeight(),
                      plot.ScaleWidth() / (Tmax - Tmin), plot.ScaleHeight() / Wmax};
    // The plot's interior in frame twips (the border sits between Left/Top and the interior).
    const float border = (plot.Width() - plot.ScaleWidth()) / 2.0f;
    const float plotLeft = plot.Left() + border;
    const float plotTop = plot.Top() + border;
    auto sat = [&](float T) { return psychchart::SaturationW(T, Wmax, altitude); };
    auto atFraction = [&](int i) { return Tmin + (Tmax - Tmin) * i / static_cast<float>(kCurveSegments); };

    frame.Cls();
    frame.SetAxisTitles(QStringLiteral("Dry-bulb temperature (%1)").arg(QString::fromStdString(units.Tunits())),
                        UseSIUnits ? QStringLiteral("Humidity ratio (kg/kg dry air)") : QStringLiteral("Humidity ratio (lb/lb dry air)"));
    plot.Cls();
    frame.SetFont(QStringLiteral("Arial"), 9, false);
    plot.SetFont(QStringLiteral("Arial"), 9, false);
    frame.SetForeColor(ui::vbBlack);

    // Fine dry-bulb grid, one line per displayed degree, up to the saturation curve.
    plot.SetDrawWidth(1);
    const float degree = 1.0f / units.Tconv();
    for (float T = Tmin; T <= Tmax; T += degree)
        plot.Line(map.X(T), map.height, map.X(T), map.Y(sat(T)), ui::chart::kGridGrey);

    // Labelled dry-bulb lines.
    const int K = psychchart::DryBulbLabelCount(Tmin, Tmax);
    for (int g = 0; g <= K; ++g) {
        const float T = Tmin + (Tmax - Tmin) * g / K;
        plot.Line(map.X(T), map.height, map.X(T), map.Y(sat(T)), ui::chart::kGridGreyDark);
        const QString label = Q(core::Format(static_cast<float>(units.Tconv() * T + units.Toff()), "0") + units.Tunits());
        modPictureCode::PlaceText(frame, plotLeft + g * map.width / K, plotTop + map.height + kLabelGap, label, 4);
    }

    // Humidity-ratio lines from the saturation curve to the right edge.
    for (int j = 0; j <= 10; ++j) {
        const float W = Wmax * j / 10.0f;
        const float T0 = core::MaxOf(Tmin, modPsych::TdbFromRHHR(1.0f, W, altitude));
        plot.Line(map.X(T0), map.Y(W), map.width, map.Y(W), ui::chart::kGridGreyDark);
        modPictureCode::PlaceText(frame, plotLeft + map.width + kLabelGap, plotTop + (1.0f - j / 10.0f) * map.height,
                                  Q(core::Format(W, "0.0000")), 2);
    }

    // Relative-humidity curves, 10 … 90 %.
    plot.SetForeColor(kRHColor);
    auto rhW = [&](float T, float rh) { return core::MinOf(Wmax, modPsych::HRFromTdbRH(T, rh, altitude)); };
    for (int n = 1; n <= 9; ++n) {
        const float rh = n / 10.0f;
        plot.SetCurrentX(0.0f);
        plot.SetCurrentY(map.Y(rhW(Tmin, rh)));
        for (int i = 1; i <= kCurveSegments; ++i) {
            const float T = atFraction(i);
            plot.LineTo(map.X(T), map.Y(rhW(T, rh)));
        }
    }

    // Enthalpy lines from the saturation curve to the 1 % curve or the right edge.
    plot.SetForeColor(kEnthalpyColor);
    const auto lines = psychchart::EnthalpyLines(Tmin, Tmax, Wmax, altitude);
    for (const auto& l : lines) plot.Line(map.X(l.Ta), map.Y(l.wa), map.X(l.Tb), map.Y(l.wb));

    // Saturation curve, over the grid ends.
    plot.SetDrawWidth(2);
    plot.SetForeColor(ui::vbBlack);
    plot.Line(0.0f, map.height, 0.0f, map.Y(sat(Tmin)));
    for (int i = 1; i <= kCurveSegments; ++i) plot.LineTo(i * map.width / kCurveSegments, map.Y(sat(atFraction(i))));
    plot.SetDrawWidth(1);

    // Curve labels last, each on a box of the background so no line runs through a label.  A
    // label sits at its nominal place unless that would cover a label already placed; then it
    // slides along its own curve to the nearest free place.
    LabelPlacer labels(plot);
    plot.SetForeColor(kRHTextColor);
    for (int n = 1; n <= 9; ++n) {
        const float rh = n / 10.0f;
        QString text = Q(core::Format(rh * 100.0f, "0"));
        if (n == 6) text += QStringLiteral("% RH");
        const float nominal = 0.7f - rh / 3.0f;
        labels.Place(text, [&](float shift) {
            const float T = Tmin + (nominal + shift * 0.5f) * (Tmax - Tmin);
            return QPointF(map.X(T), map.Y(rhW(T, rh)));
        });
    }
    plot.SetForeColor(kEnthalpyTextColor);
    for (int n = 0; n < psychchart::kEnthalpyLines; ++n) {
        const auto& l = lines[n];
        QString text = Q(core::Format(psychchart::DisplayEnthalpy(l.h), "0.0"));
        if (n == 4) text += Q(units.Hunits());
        labels.Place(text, [&](float shift) {
            const float f = 0.5f + shift;
            return QPointF(map.X(l.Ta) + f * (map.X(l.Tb) - map.X(l.Ta)), map.Y(l.wa) + f * (map.Y(l.wb) - map.Y(l.wa)));
        });
    }
}

} // namespace psychui
