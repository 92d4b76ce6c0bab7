#include "refrig/DiagramModel.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/VCCycle.h"

#include <algorithm>
#include <cmath>

namespace refrig {

namespace {

constexpr std::array<float, 10> kSITicks{50, 100, 250, 500, 750, 1000, 2500, 5000, 7500, 10000};
constexpr std::array<float, 10> kEnglishTicks{69, 172.4f, 344.7f, 517.1f, 689.5f, 1723.7f, 3447.4f, 5171, 6894.7f, 10342};

// Quotient of a table interpolation; equal neighbours end the drawing instead of producing
// infinite coordinates.
float Div(double a, double b) {
    if (b == 0.0) throw DiagramError("division by zero in a diagram interpolation");
    double q = a / b;
    if (!std::isfinite(q)) throw DiagramError("non-finite value in a diagram interpolation");
    return static_cast<float>(q);
}

double Ln(double x) {
    if (!(x > 0.0)) throw DiagramError("logarithm of a non-positive pressure");
    return std::log(x);
}

float Finite(float v) {
    if (!std::isfinite(v)) throw DiagramError("non-finite property value");
    return v;
}

// A coordinate rounded to the nearest integer, halves to even.  Held in 32 bits: a point far
// outside the plot is simply clipped rather than overflowing a 16-bit coordinate.
int Round(double v) {
    if (!std::isfinite(v)) throw DiagramError("non-finite coordinate");
    return core::CLng(v);
}

int Floor(double v) { return static_cast<int>(std::floor(v)); }

std::string NoLeadingBlank(const std::string& label) { return !label.empty() && label[0] == ' ' ? label.substr(1) : label; }

// A line of constant vapour entropy or volume runs from the saturated-vapour line to its first
// crossing of the superheat grid through cells that touch the saturation line, where the grid
// holds no crossings of its own.  That run is drawn through states at pressures evenly spaced in
// ln p, each solved on its isobar by the model's superheat interpolation (the one the tables and
// the cycle use): the temperature above saturation where the property reaches the line's value.
enum class VapourProperty { Entropy, Volume };
constexpr int kNearDomeSteps = 8;
constexpr float kNearDomeToleranceK = 0.001f;

bool SolveOnIsobar(const clsRefrigerant& r, VapourProperty q, float target, float p, float& t) {
    const float ts = r.SaturatedTemperature(p);
    const float limit = r.T(clsRefrigerant::kGridTemperatures) + kOutletSearchMarginK;
    if (q == VapourProperty::Entropy)
        return r.Gaseous_Entropy(ts, p) < target &&
               SuperheatTemperatureForEntropy(r, p, target, ts, limit, kNearDomeToleranceK, t);
    return r.Gaseous_Volume(ts, p) < target &&
           SuperheatTemperatureForVolume(r, p, target, ts, limit, kNearDomeToleranceK, t);
}

// Calls point(T, p) for the states strictly between pressures p0 (on the vapour line) and p1
// (the first grid crossing); nothing when p1 does not lie above p0.
template <class Point>
void NearDomeRun(const clsRefrigerant& r, VapourProperty q, float target, double p0, double p1, Point point) {
    if (!(p0 > 0) || !(p1 > p0)) return;
    for (int k = 1; k < kNearDomeSteps; ++k) {
        const float p = static_cast<float>(p0 * std::pow(p1 / p0, static_cast<double>(k) / kNearDomeSteps));
        float t = 0;
        if (SolveOnIsobar(r, q, target, p, t)) point(t, p);
    }
}

// Emits the operations of one diagram.
class Emitter {
public:
    Emitter(DiagramScript& out, const DiagramFrame& f) : out_(out), f_(f) {}

    void Line(float x1, float y1, float x2, float y2, uint32_t color, int width) {
        out_.ops.push_back({DrawOp::Line, Target::Plot, x1, y1, x2, y2, color, width, {}, 1});
    }
    void MoveTo(float x, float y, uint32_t color) {
        out_.ops.push_back({DrawOp::MoveTo, Target::Plot, x, y, 0, 0, color, 1, {}, 1});
    }
    void LineTo(float x, float y, uint32_t color, int width) {
        out_.ops.push_back({DrawOp::LineTo, Target::Plot, x, y, 0, 0, color, width, {}, 1});
    }
    void ContainerText(float x, float y, const std::string& text, int code) {
        out_.ops.push_back({DrawOp::Text, Target::Container, x, y, 0, 0, kBlack, 1, text, code});
    }
    void Label(const LabelCandidates& c, const std::string& text, uint32_t color) {
        LabelCandidates::Point p;
        if (c.LabelPoint(p))
            out_.ops.push_back({DrawOp::Label, Target::Plot, float(p.x), float(p.y), 0, 0, color, 1, text, 5});
    }
    void LabelAt(float x, float y, const std::string& text, uint32_t color) {
        out_.ops.push_back({DrawOp::Label, Target::Plot, x, y, 0, 0, color, 1, text, 5});
    }
    // Legend row at height fraction q: a short line, then its text from the line's end.
    void Legend(float q, const std::string& text, uint32_t color) {
        const float W = f_.extentWidth, H = f_.extentHeight;
        Line(0.05f * W, q * H, 0.1f * W, q * H, color, 1);
        out_.ops.push_back({DrawOp::Legend, Target::Plot, 0.1f * W, q * H, 0, 0, color, 1, text, 1});
    }
    // The refrigerant's environmental and safety facts at the bottom left of the container, on
    // the line of the caption under the plot and clear of it.
    void Facts(const std::string& text) { ContainerText(60, f_.containerHeight - 50, text, 3); }
    // The axis caption under the plot and the two-line caption left of it.
    void AxisCaptions(const std::string& xCaption, const std::string& yCaption, const std::string& yUnits) {
        ContainerText(f_.plotLeft + f_.plotWidth / 2, f_.containerHeight - 50, xCaption, 6);
        const float yMid = f_.plotTop + 0.45f * f_.plotHeight;
        ContainerText(450, yMid, yCaption, 6);
        ContainerText(450, yMid, "(" + yUnits + ")", 4);
    }

private:
    DiagramScript& out_;
    const DiagramFrame& f_;
};

} // namespace

void LabelCandidates::Offer(int x, int y) {
    if (!(x < w_ && y < h_ && y > 0)) return;
    if (n_ < kCapacity) pts_[n_++] = {x, y};
}

bool LabelCandidates::LabelPoint(Point& out) const {
    if (n_ <= 3) return false;
    out = pts_[static_cast<int>(core::RoundHalfEven(n_ / 2.0)) - 1];
    return true;
}

std::array<DomePoint, kDomeCapSteps + 1> DomeCap(const clsRefrigerant& r) {
    constexpr double kKelvin = 273.15;
    const int a = clsRefrigerant::kSatEntries - 1, b = clsRefrigerant::kSatEntries;
    const double t59 = r.TSat(a), t60 = r.TSat(b), tc = r.CriticalTemperature();
    if (!(tc > t60) || !(t60 > t59)) throw DiagramError("saturation table does not end below the critical point");
    // ln p = A + B / T (kelvin) through entries 59 and 60.
    const double B = (Ln(r.PSat(b)) - Ln(r.PSat(a))) / (1.0 / (t60 + kKelvin) - 1.0 / (t59 + kKelvin));
    const double A = Ln(r.PSat(b)) - B / (t60 + kKelvin);
    // Middle and half-width of the dome in h and s at entries 59 and 60.
    const double hm60 = (r.Hf(b) + r.Hg(b)) / 2.0, hm59 = (r.Hf(a) + r.Hg(a)) / 2.0;
    const double sm60 = (r.Sf(b) + r.Sg(b)) / 2.0, sm59 = (r.Sf(a) + r.Sg(a)) / 2.0;
    const double hw60 = (r.Hg(b) - r.Hf(b)) / 2.0, sw60 = (r.Sg(b) - r.Sf(b)) / 2.0;

    std::array<DomePoint, kDomeCapSteps + 1> out{};
    for (int k = 0; k <= kDomeCapSteps; ++k) {
        // q: the dome's half-width as a fraction of that at entry 60, evenly down to 0.
        const double q = 1.0 - static_cast<double>(k) / kDomeCapSteps;
        const double t = tc - (tc - t60) * std::pow(q, 1.0 / kCoexistenceExponent);
        const double f = (t - t60) / (t60 - t59);
        const double hm = hm60 + (hm60 - hm59) * f, sm = sm60 + (sm60 - sm59) * f;
        const double p = std::exp(A + B / (t + kKelvin));
        out[k] = {static_cast<float>(t), Finite(static_cast<float>(p)),
                  static_cast<float>(hm - hw60 * q), static_cast<float>(hm + hw60 * q),
                  static_cast<float>(sm - sw60 * q), static_cast<float>(sm + sw60 * q)};
    }
    // Entry 60 exactly, so the cap joins the table's own line without a step.
    out[0] = {r.TSat(b), r.PSat(b), r.Hf(b), r.Hg(b), r.Sf(b), r.Sg(b)};
    return out;
}

float SIPressureTick(int k) { return kSITicks.at(k - 1); }

IsothermSet PhIsotherms(const clsRefrigerant& r) {
    // The grid's span less a margin at either end, in the units shown, divided at the finest
    // round step that keeps the lines apart.
    const clsRefUnits u;
    const double lo = u.Tconv() * r.T(3) + u.Toff(), hi = u.Tconv() * r.T(36) + u.Toff();
    static constexpr std::array<int, 6> kSteps{10, 20, 25, 40, 50, 100};
    IsothermSet set;
    for (int step : kSteps) {
        const int first = static_cast<int>(std::ceil(lo / step)) * step;
        const int count = static_cast<int>(std::floor((hi - first) / step)) + 1;
        set = {first, step, count};
        if (count <= kMaxIsotherms) break;
    }
    return set;
}
float EnglishPressureTick(int k) { return kEnglishTicks.at(k - 1); }

namespace {

// What both diagrams share: the refrigerant and the units in force, the grids with their numbers,
// the saturation dome, the families of curves with their labels and legend rows, the run of a
// line across the dome and the start of a line on the saturated-vapour line.  Each diagram adds
// its scales and its own families.
class DiagramBuilder {
protected:
    DiagramBuilder(const clsRefrigerant& r, const DiagramFrame& frame, DiagramScript& out)
        : r(r), frame(frame), si(UseSIUnits != 0), Hconv(u.Hconv()), Sconv(u.Sconv()), Vconv(u.Vconv()),
          Tconv(u.Tconv()), Toff(u.Toff()), Hoff(si ? r.HoffsetSI() : r.HoffsetUCSU()),
          Soff(si ? r.SoffsetSI() : r.SoffsetUCSU()), W(frame.extentWidth), H(frame.extentHeight), e(out, frame) {}

    // A vertical grid line with its number under the plot; a horizontal one with its number left
    // of the plot.
    void GridX(int x, const std::string& num) {
        e.Line(x, 0, x, H, kGridGrey, 1);
        e.ContainerText(frame.plotLeft + x, frame.plotTop + frame.plotHeight + 10, num, 4);
    }
    void GridY(int y, const std::string& num) {
        e.Line(0, y, W, y, kGridGrey, 1);
        e.ContainerText(frame.plotLeft - 10, frame.plotTop + y, num, 8);
    }

    // Saturation dome: liquid line, then vapour line, each on through the top of the dome to the
    // critical point, where they meet.  entry(i, side) places saturation entry i (side 0 liquid,
    // 1 vapour) and cap(point, side) a point of the cap above entry 60.
    template <class Entry, class Cap>
    void Dome(Entry entry, Cap cap) {
        const auto top = DomeCap(r);
        for (int side = 0; side < 2; ++side) {
            for (int i = 1; i <= 60; ++i) {
                const auto [x, y] = entry(i, side);
                if (i == 1)
                    e.MoveTo(x, y, kBlack);
                else
                    e.LineTo(x, y, kBlack, 2);
            }
            for (int k = 1; k <= kDomeCapSteps; ++k) {
                const auto [x, y] = cap(top[k], side);
                e.LineTo(x, y, kBlack, 2);
            }
        }
    }

    // A family of `count` curves: draw(n, candidates) draws member n and returns its label text,
    // which goes on the curve's label point; then the family's legend row.
    template <class Draw>
    void Family(int count, uint32_t color, float legendRow, const std::string& legend, Draw draw) {
        for (int n = 0; n < count; ++n) {
            LabelCandidates cand(W, H);
            const std::string label = draw(n, cand);
            e.Label(cand, label, color);
        }
        e.Legend(legendRow, legend, color);
    }

    // The horizontal run of a line of constant temperature and pressure across the dome, from the
    // saturated vapour at xg to the saturated liquid at xf.
    void AcrossTheDome(float xg, float xf, float y, uint32_t color, bool penDown) {
        if (penDown)
            e.LineTo(xg, y, color, 1);
        else
            e.MoveTo(xg, y, color);
        e.LineTo(xf, y, color, 1);
    }

    // Where a line of constant vapour property q meets the saturated-vapour line: the first entry m
    // from `from` upward whose value col(m) is below q (at most 60) and the fraction of q between
    // entries m - 1 and m.  Column `col` at that fraction follows from AlongSaturation.
    struct SaturationFraction {
        int m;
        float f;
    };
    SaturationFraction VapourLineCrossing(float (clsRefrigerant::*col)(int) const, float q, int from) const {
        int m = from;
        while (!((r.*col)(m) < q || m == 60)) ++m;
        if (m == 1) return {1, 0};
        const float a = (r.*col)(m - 1), b = (r.*col)(m);
        return {m, Div(static_cast<double>(q) - a, static_cast<double>(b) - a)};
    }
    double AlongSaturation(float (clsRefrigerant::*col)(int) const, SaturationFraction c) const {
        return (r.*col)(c.m - 1) + c.f * (static_cast<double>((r.*col)(c.m)) - (r.*col)(c.m - 1));
    }
    // The pressure at which the saturated vapour has volume v, where c is v's crossing of the Vg
    // column: between the two entries ln vg is straight in ln p, as in the model's saturated
    // volume; an extrapolated crossing stays on the straight line of the entries.
    double VapourVolumePressure(SaturationFraction c, float v) const {
        if (!(c.f >= 0 && c.f <= 1) || c.m < 2) return AlongSaturation(&clsRefrigerant::PSat, c);
        const double va = r.Vg(c.m - 1), vb = r.Vg(c.m), pa = r.PSat(c.m - 1), pb = r.PSat(c.m);
        return pa * std::pow(pb / pa, std::log(v / va) / std::log(vb / va));
    }

    const clsRefrigerant& r;
    const DiagramFrame& frame;
    const bool si;
    static inline const clsRefUnits u{};  // reads the unit flag in force at each call
    const float Hconv, Sconv, Vconv, Tconv, Toff;
    const float Hoff, Soff;
    const float W, H;
    Emitter e;
};

// Pressure (logarithmic) against enthalpy.
class PhDiagram : DiagramBuilder {
public:
    PhDiagram(const clsRefrigerant& r, const DiagramFrame& frame, DiagramScript& out)
        : DiagramBuilder(r, frame, out), hmin(r.Hf(1)), hmax(static_cast<float>(Floor(r.H(1, 41) / 25.0) * 25)),
          pmin(si ? 50.0f : 69.0f), pmax(si ? 10000.0f : 10342.0f), sx(Div(W, static_cast<double>(hmax) - hmin)),
          sy(Div(H, std::log(pmax) - std::log(pmin))), lnPmin(std::log(pmin)) {}

    void Build(int16_t mode, const CycleStates* cycle) {
        Axes();
        Dome([&](int i, int side) { return std::pair{Round(X(side == 0 ? r.Hf(i) : r.Hg(i))), Round(Y(r.PSat(i)))}; },
             [&](const DomePoint& d, int side) { return std::pair{X(side == 0 ? d.hf : d.hg), Y(d.P)}; });
        const IsothermSet iso = PhIsotherms(r);
        Family(iso.count, kRed, 0.05f, "Temperature (" + u.Tunits() + ")",
               [&](int g, LabelCandidates& cand) { return Isotherm(iso, g, cand); });
        Family(10, kBlue, 0.10f, "Entropy (" + NoLeadingBlank(u.Sunits()) + ")",
               [&](int l, LabelCandidates& cand) { return Isentrope(l, cand); });
        Family(static_cast<int>(kVolumes.size()), kGreen, 0.15f, "Volume (" + NoLeadingBlank(u.Vunits()) + ")",
               [&](int n, LabelCandidates& cand) { return Isochore(kVolumes[n], cand); });
        if (mode == 3 && cycle) Cycle(*cycle);
    }

private:
    static constexpr std::array<float, 9> kVolumes{0.0025f, 0.005f, 0.01f, 0.025f, 0.05f, 0.1f, 0.25f, 0.5f, 1.0f};

    float X(double h) const { return static_cast<float>((h - hmin) * sx); }
    float Y(double pPa) const { return static_cast<float>(H - (Ln(pPa / 1000.0) - lnPmin) * sy); }

    // Enthalpy grid with its numbers under the plot, pressure grid (logarithmic) with its numbers
    // left of it, and the axis captions.
    void Axes() {
        const float step = si ? 100.0f : 50.0f;
        const int k0 = Floor((Hconv * hmin - Hoff) / step), k1 = Floor((Hconv * hmax - Hoff) / step);
        for (int k = k0; k <= k1; ++k) {
            const float hk = static_cast<float>((k * step + Hoff) / Hconv);
            if (hk > hmin)
                GridX(Round((hk - hmin) * sx), si ? core::Format(static_cast<float>(hk - r.HoffsetSI()), "0")
                                                  : core::Format(static_cast<float>(hk * 0.43 - r.HoffsetUCSU()), "0"));
        }
        for (int k = 1; k <= 10; ++k) {
            const float p = si ? SIPressureTick(k) : EnglishPressureTick(k);
            GridY(Round(H - (std::log(p) - lnPmin) * sy),
                  si ? core::Format(p, "0") : core::Format(static_cast<float>(p * 1000.0 / 6894.7), "0"));
        }
        e.AxisCaptions("Enthalpy (" + NoLeadingBlank(u.Hunits()) + ")", "Pressure", NoLeadingBlank(u.Punits()));
        e.Facts(EnvironmentalSummary(r.Info()));
    }

    // Isotherm g at a round temperature of the units shown, by the model's superheat
    // interpolation at every grid pressure below its saturation pressure, then across the dome.
    std::string Isotherm(const IsothermSet& iso, int g, LabelCandidates& cand) {
        const float T = static_cast<float>((iso.first + g * iso.step - Toff) / Tconv);
        const bool subcritical = T < r.TSat(60);
        const float ps = subcritical ? Finite(r.SaturatedPressure(T)) : 0.0f;
        bool started = false;
        for (int l = 1; l <= 54; ++l) {
            const float p = r.P(l);
            if (subcritical ? !(p < ps) : T < r.CriticalTemperature()) break;
            const int x = Round(X(Finite(r.Gaseous_Enthalpy(T, p)))), y = Round(Y(p));
            if (!started) {
                e.MoveTo(x, y, kRed);
                started = true;
            } else {
                e.LineTo(x, y, kRed, 1);
            }
            cand.Offer(x, y);
        }
        if (subcritical)
            AcrossTheDome(X(Finite(r.VaporEnthalpy(ps))), X(Finite(r.FluidEnthalpy(ps))), Y(ps), kRed, started);
        return core::Format(static_cast<float>(iso.first + g * iso.step), "0");
    }

    // A line of constant vapour entropy or volume while it is drawn.
    struct VapourLine {
        VapourProperty q;
        float value;
        uint32_t color;
        bool down = false;
        float p0 = 0;  // pressure of the start on the vapour line while the near-dome run is due
    };

    // Start of a line of constant vapour property on the saturated-vapour line: the first entry
    // whose value is below the line's; above entry 1's value the line enters from the bottom edge
    // (at 400 kJ/kg where that is vapour) when the saturation table reaches below the pressure
    // axis, and otherwise (a fluid whose table starts high up, as carbon dioxide at its triple
    // point) starts at its own first crossing.  A line that starts on the vapour line reaches its
    // first grid crossing by the near-dome run.
    void StartOnVapourLine(VapourLine& line, float (clsRefrigerant::*col)(int) const) {
        const SaturationFraction c = VapourLineCrossing(col, line.value, 1);
        if (c.m == 1) {
            if (!(r.PSat(1) < pmin * 1000.0f)) return;
            const float pBottom = pmin * 1000.0f;
            if (r.VaporEnthalpy(pBottom) < 400.0f) {
                e.MoveTo(static_cast<float>((400.0 - hmin) * sx), H, line.color);
            } else {
                // 400 kJ/kg lies inside the dome of a fluid whose vapour enthalpies sit higher
                // (ammonia, the hydrocarbons): the line enters at its own bottom-edge crossing.
                float t = 0;
                if (!SolveOnIsobar(r, line.q, line.value, pBottom, t)) return;
                e.MoveTo(X(Finite(r.Gaseous_Enthalpy(t, pBottom))), H, line.color);
            }
            line.down = true;
            return;
        }
        const bool volume = line.q == VapourProperty::Volume;
        const float p = static_cast<float>(volume ? VapourVolumePressure(c, line.value) : AlongSaturation(&clsRefrigerant::PSat, c));
        const float h = volume ? Finite(r.VaporEnthalpy(p)) : static_cast<float>(AlongSaturation(&clsRefrigerant::Hg, c));
        e.MoveTo(X(h), Round(Y(p)), line.color);
        line.down = true;
        line.p0 = p;
    }

    void PenTo(VapourLine& line, int x, int y, float p) {
        if (line.down) {
            NearDomeRun(r, line.q, line.value, line.p0, p, [&](float tt, float pp) {
                e.LineTo(Round(X(Finite(r.Gaseous_Enthalpy(tt, pp)))), Round(Y(pp)), line.color, 1);
            });
            line.p0 = 0;
            e.LineTo(x, y, line.color, 1);
        } else {
            e.MoveTo(x, y, line.color);
            line.down = true;
        }
    }

    // Line l of constant entropy through the superheated region: one crossing per grid
    // temperature, where it lies right of the vapour line.  The set spans a wider range of
    // entropy for fluids whose vapour line spreads wider (ammonia, carbon dioxide): at least
    // 1 kJ/(kg·K), or twice the spread of the vapour line.
    std::string Isentrope(int l, LabelCandidates& cand) {
        const double sSpan = std::max(1.0, 2.0 * (static_cast<double>(r.Sg(1)) - r.Sg(57)));
        const float sv = static_cast<float>(r.Sg(57) + l * sSpan / 9.0);
        VapourLine line{VapourProperty::Entropy, sv, kBlue};
        StartOnVapourLine(line, &clsRefrigerant::Sg);
        for (int j = 1; j <= 41; ++j) {
            int t = 1;
            do {
                ++t;
                const float sHi = r.s(t, j), sLo = r.s(t - 1, j);
                if (sHi < sv && sv < sLo && sHi > 0) {
                    const float f = Div(static_cast<double>(sv) - sLo, static_cast<double>(sHi) - sLo);
                    const float p = static_cast<float>(r.P(t - 1) + f * (static_cast<double>(r.P(t)) - r.P(t - 1)));
                    const float h = static_cast<float>(r.H(t - 1, j) + f * (static_cast<double>(r.H(t, j)) - r.H(t - 1, j)));
                    int uu = 2;
                    while (!(r.PSat(uu) > p || uu == 60)) ++uu;
                    if (h > r.Hg(uu)) {
                        const int x = Round(X(h)), y = Round(Y(p));
                        PenTo(line, x, y, p);
                        cand.Offer(x, y);
                    }
                    break;
                }
                if (sHi < 0) break;
            } while (t < 54);
        }
        return core::Format(static_cast<float>(Sconv * sv - Soff), "0.00");
    }

    // Line of constant specific volume v: one crossing per grid temperature.
    std::string Isochore(float v, LabelCandidates& cand) {
        VapourLine line{VapourProperty::Volume, v, kGreen};
        StartOnVapourLine(line, &clsRefrigerant::Vg);
        for (int j = 1; j <= 41; ++j) {
            int t = 1;
            do {
                ++t;
            } while (r.V(t, j) >= v && t < 54);
            const float vHi = r.V(t, j), vLo = r.V(t - 1, j);
            if (vHi < v && vHi > 0) {
                const float f = Div(static_cast<double>(v) - vLo, static_cast<double>(vHi) - vLo);
                const float p = static_cast<float>(r.P(t - 1) + f * (static_cast<double>(r.P(t)) - r.P(t - 1)));
                const float h = static_cast<float>(r.H(t - 1, j) + f * (static_cast<double>(r.H(t, j)) - r.H(t - 1, j)));
                // Extrapolated below the first grid pressure the pressure can drop to zero or
                // below; such a point has no place on the logarithmic axis and is passed over.
                if (!(p > 0)) continue;
                const int x = Round(X(h)), y = Round(Y(p));
                PenTo(line, x, y, p);
                cand.Offer(x, y);
            }
        }
        return core::Format(static_cast<float>(Vconv * v), "0.000");
    }

    // The cycle of the simulation screen, closed and on top of everything.
    void Cycle(const CycleStates& cycle) {
        e.MoveTo(Round(X(cycle.h[0])), Round(Y(cycle.p[0])), kMagenta);
        for (int k = 1; k <= 4; ++k) {
            const int n = k % 4;
            e.LineTo(Round(X(cycle.h[n])), Round(Y(cycle.p[n])), kMagenta, 3);
        }
        for (int k = 0; k < 4; ++k) e.LabelAt(X(cycle.h[k]), Y(cycle.p[k]), core::Format(k + 1, "0"), kMagenta);
    }

    const float hmin, hmax, pmin, pmax, sx, sy;
    const double lnPmin;
};

// The right end of the T-s entropy axis: 1.5 Sg(1) - Sf(1), or, for a fluid whose superheat grid
// ends well short of that (ammonia, whose wide dome would leave a third of the plot empty), the
// entropy of the lowest grid isobar at the hottest grid temperature plus a twentieth of the
// dome's width.  The classic refrigerants' grids all reach beyond the first end.
float EntropyAxisEnd(const clsRefrigerant& r) {
    const double common = 1.5 * r.Sg(1) - r.Sf(1);
    const double gridEnd = r.s(1, clsRefrigerant::kGridTemperatures);
    if (!(gridEnd > 0)) return static_cast<float>(common);
    return static_cast<float>(std::min(common, gridEnd + 0.05 * (static_cast<double>(r.Sg(1)) - r.Sf(1))));
}

// The T-s entropy grid step in the units shown: 0.2 (SI) or 0.05 (English), coarser where the
// axis is wide enough to need more than 15 lines (ammonia).
float EntropyGridStep(bool si, double shownSpan) {
    static constexpr std::array<float, 3> kSI{0.2f, 0.5f, 1.0f}, kEnglish{0.05f, 0.1f, 0.25f};
    const auto& steps = si ? kSI : kEnglish;
    for (float step : steps)
        if (shownSpan / step <= 15) return step;
    return steps.back();
}

// Temperature against entropy.  Every refrigerant, R14 included (its tables are on its
// normal-boiling-point reference, so its entropies lie in the same range as the others'), takes
// the same rules for the entropy span and grid step.
class TsDiagram : DiagramBuilder {
public:
    TsDiagram(const clsRefrigerant& r, const DiagramFrame& frame, DiagramScript& out)
        : DiagramBuilder(r, frame, out), smin(r.Sf(1)), smax(EntropyAxisEnd(r)),
          Tmin(static_cast<float>(Floor(r.T(2) / 10.0) * 10)),
          Tmax(static_cast<float>(Floor(((static_cast<double>(r.T(41)) + r.TSat(60)) / 2.0) / 10.0) * 10)),
          sx(Div(W, static_cast<double>(smax) - smin)), sy(Div(H, static_cast<double>(Tmax) - Tmin)) {}

    void Build() {
        Axes();
        Dome([&](int i, int side) { return std::pair{Round(X(side == 0 ? r.Sf(i) : r.Sg(i))), Round(Y(r.TSat(i)))}; },
             [&](const DomePoint& d, int side) { return std::pair{X(side == 0 ? d.sf : d.sg), Y(d.T)}; });
        Family(static_cast<int>(kVolumes.size()), kRed, 0.05f, "Volume (" + NoLeadingBlank(u.Vunits()) + ")",
               [&](int n, LabelCandidates& cand) { return Isochore(kVolumes[n], cand); });
        const std::string enthalpyLegend = "Enthalpy (" + NoLeadingBlank(u.Hunits()) + ")";
        if (r.Index() <= clsRefrigerant::kClassicCount) {
            // The classic refrigerants keep their long-standing set: 20 kJ/kg apart from Hg(20).
            const float hs = static_cast<float>(std::floor(r.Hg(20) * 25.0) / 25.0);
            const float he = static_cast<float>(std::floor(((static_cast<double>(r.H(54, 41)) + r.Hg(60)) / 2.0) * 25.0) / 25.0);
            Family(Floor((static_cast<double>(he) - hs) / 20.0) + 1, kBlue, 0.10f, enthalpyLegend,
                   [&](int k, LabelCandidates& cand) { return Isenthalp(static_cast<float>(hs + 20.0 * k), cand, "0.0"); });
        } else {
            // Round values of the units shown, from Hg(20) to the enthalpy at the top of the plot
            // on the lowest grid isobar, at the finest step that keeps the set to eight lines (the
            // span runs from some 100 kJ/kg for most fluids to 400 kJ/kg for ammonia).
            static constexpr std::array<float, 5> kSI{10, 20, 25, 50, 100}, kEnglish{5, 10, 20, 25, 50};
            const double lo = Hconv * static_cast<double>(r.Hg(20)) - Hoff;
            const double hi = Hconv * static_cast<double>(Finite(r.Gaseous_Enthalpy(Tmax, r.P(1)))) - Hoff;
            int first = 0, count = 0;
            float step = 0;
            for (float candidate : si ? kSI : kEnglish) {
                step = candidate;
                first = static_cast<int>(std::ceil(lo / step));
                count = Floor(hi / step) - first + 1;
                if (count <= 8) break;
            }
            Family(std::max(count, 0), kBlue, 0.10f, enthalpyLegend, [&](int k, LabelCandidates& cand) {
                return Isenthalp(static_cast<float>(((first + k) * static_cast<double>(step) + Hoff) / Hconv), cand, "0");
            });
        }
        Family(7, kGreen, 0.15f, "Pressure (" + NoLeadingBlank(u.Punits()) + ")",
               [&](int n, LabelCandidates& cand) { return Isobar(7 * (n + 1), cand); });
    }

private:
    static constexpr std::array<float, 9> kVolumes{0.0025f, 0.005f, 0.01f, 0.025f, 0.05f, 0.2f, 0.5f, 1.0f, 1.4f};

    float X(double s) const { return static_cast<float>((s - smin) * sx); }
    float Y(double T) const { return static_cast<float>(H - (T - Tmin) * sy); }

    // Entropy grid with its numbers under the plot, temperature grid with its numbers left of it,
    // and the axis captions.
    void Axes() {
        const float ds = EntropyGridStep(si, static_cast<double>(Sconv) * (static_cast<double>(smax) - smin));
        const int k0 = core::CLng((Sconv * smin - Soff) / ds), k1 = core::CLng((Sconv * smax - Soff) / ds);
        for (int k = k0; k <= k1; ++k) {
            const float sk = static_cast<float>((k * ds + Soff) / Sconv);
            if (sk > smin)
                GridX(Round((sk - smin) * sx), si ? core::Format(static_cast<float>(sk - r.SoffsetSI()), "0.00")
                                                  : core::Format(static_cast<float>(sk * 0.23884 - r.SoffsetUCSU()), "0.00"));
        }
        const float dt = si ? 20.0f : 50.0f;
        const int t0 = core::CLng((Tconv * Tmin + Toff) / dt), t1 = core::CLng((Tconv * Tmax + Toff) / dt);
        for (int k = t0; k <= t1; ++k) {
            const float Tk = static_cast<float>((k * dt - Toff) / Tconv);
            if (Tk > Tmin)
                GridY(Round(Y(Tk)), si ? core::Format(Tk, "0")
                                       : core::Format(static_cast<float>(core::units::FahrenheitFromCelsius(Tk)), "0"));
        }
        e.AxisCaptions("Entropy (" + NoLeadingBlank(u.Sunits()) + ")", "Temperature", NoLeadingBlank(u.Tunits()));
        e.Facts(EnvironmentalSummary(r.Info()));
    }

    // Line of constant specific volume v, from the vapour line (by the near-dome run) out through
    // the superheat grid: one crossing per grid temperature.
    std::string Isochore(float v, LabelCandidates& cand) {
        // Pressure of the start while the near-dome run to the first grid crossing is due; none
        // when the start is extrapolated beyond the saturation table.
        double p0 = 0;
        {
            const SaturationFraction c = VapourLineCrossing(&clsRefrigerant::Vg, v, 2);
            const bool inside = c.f >= 0 && c.f <= 1;
            if (inside) p0 = VapourVolumePressure(c, v);
            const float ps = static_cast<float>(p0);
            const float T = inside ? Finite(r.SaturatedTemperature(ps)) : static_cast<float>(AlongSaturation(&clsRefrigerant::TSat, c));
            const float s = inside ? Finite(r.VaporEntropy(ps)) : static_cast<float>(AlongSaturation(&clsRefrigerant::Sg, c));
            e.MoveTo(X(s), Y(T), kRed);
        }
        for (int uu = 1; uu <= 41; ++uu) {
            int tp = 1;
            do {
                ++tp;
                const float vLo = r.V(tp - 1, uu), vHi = r.V(tp, uu);
                if (vLo > v && v > vHi && vHi > 0) {
                    const float f = Div(static_cast<double>(v) - std::fabs(vLo), static_cast<double>(std::fabs(vHi)) - std::fabs(vLo));
                    const float sLo = std::fabs(r.s(tp - 1, uu)), sHi = std::fabs(r.s(tp, uu));
                    const float s = static_cast<float>(sLo + f * (static_cast<double>(sHi) - sLo));
                    const float x = X(s), y = Y(r.T(uu));
                    const double p = r.P(tp - 1) + f * (static_cast<double>(r.P(tp)) - r.P(tp - 1));
                    NearDomeRun(r, VapourProperty::Volume, v, p0, p, [&](float tt, float pp) {
                        e.LineTo(X(Finite(r.Gaseous_Entropy(tt, pp))), Y(tt), kRed, 1);
                    });
                    p0 = 0;
                    e.LineTo(x, y, kRed, 1);
                    cand.Offer(Round(x), Round(y));
                }
            } while (std::fabs(r.V(tp, uu)) >= v && r.V(tp, uu) >= 0 && tp < 54);
        }
        return core::Format(static_cast<float>(Vconv * v), "0.000");
    }

    // Line of constant enthalpy h: one crossing per grid isobar, the pen lifted wherever the point
    // falls left of the liquid line.  On an isobar whose superheated grid points all lie above h
    // the crossing is on the isobar's run from the saturated vapour to its first superheated
    // point (the model's superheat interpolation), and where the line passes between vapour and
    // the dome it ends or starts on the saturated-vapour line.
    std::string Isenthalp(float h, LabelCandidates& cand, const char* format) {
        bool penUp = true;
        int wasInside = -1;  // previous isobar: h inside the dome (1), outside (0), unknown (-1)
        const auto put = [&](float x, float y) {
            if (penUp) {
                e.MoveTo(x, y, kBlue);
                penUp = false;
            } else {
                e.LineTo(x, y, kBlue, 1);
            }
        };
        for (int p = 1; p <= 54; ++p) {
            const float pp = r.P(p);
            const bool underDome = pp < r.PSat(60) && pp > r.PSat(1);
            const int inside = underDome ? (h < r.VaporEnthalpy(pp) && h > r.FluidEnthalpy(pp) ? 1 : 0) : -1;
            if (inside >= 0 && wasInside >= 0 && inside != wasInside) {
                // Between this isobar and the previous one the line meets the vapour line where
                // hg equals h (found by bisection in ln p).
                double a = std::log(static_cast<double>(r.P(p - 1))), b = std::log(static_cast<double>(pp));
                const bool hgRising = r.VaporEnthalpy(pp) > r.VaporEnthalpy(r.P(p - 1));
                for (int k = 0; k < 40; ++k) {
                    const double m = (a + b) / 2;
                    ((r.VaporEnthalpy(static_cast<float>(std::exp(m))) < h) == hgRising ? a : b) = m;
                }
                const float ps = static_cast<float>(std::exp((a + b) / 2));
                const float x = X(Finite(r.VaporEntropy(ps))), y = Y(Finite(r.SaturatedTemperature(ps)));
                put(x, y);
                cand.Offer(Round(x), Round(y));
                if (inside) penUp = true;
            }
            wasInside = inside;
            if (inside == 1) continue;
            bool crossed = false;
            for (int t = 2; t <= 41; ++t) {
                const float hLo = std::fabs(r.H(p, t - 1)), hHi = std::fabs(r.H(p, t));
                // A marked cell (not superheated vapour) carries no enthalpy of its own: a
                // crossing against it would put a false point on the line, so it is skipped.
                const bool bothVapour = r.H(p, t - 1) > 0 && r.H(p, t) > 0;
                if (!(bothVapour && hLo < h && h < hHi)) continue;
                crossed = true;
                const float f = Div(static_cast<double>(h) - hLo, static_cast<double>(hHi) - hLo);
                const float sLo = std::fabs(r.s(p, t - 1)), sHi = std::fabs(r.s(p, t));
                const float s = static_cast<float>(sLo + f * (static_cast<double>(sHi) - sLo));
                const float T = static_cast<float>(r.T(t - 1) + f * (static_cast<double>(r.T(t)) - r.T(t - 1)));
                int uu = 2;
                while (!(r.TSat(uu) > T || uu == 60)) ++uu;
                if (!(s > r.Sf(uu))) {
                    penUp = true;
                    continue;
                }
                const int x = Round(X(s)), y = Round(Y(T));
                put(x, y);
                cand.Offer(x, y);
            }
            if (crossed || inside != 0) continue;
            // The run from the saturated vapour to the first superheated grid point.
            int first = 0;
            for (int t = 41; t >= 1 && r.H(p, t) > 0; --t) first = t;
            const float ts = Finite(r.SaturatedTemperature(pp));
            if (first == 0 || !(r.T(first) > ts) || !(h < r.H(p, first))) continue;
            const float T = static_cast<float>(ts + Div(static_cast<double>(h) - r.VaporEnthalpy(pp),
                                                         static_cast<double>(r.H(p, first)) - r.VaporEnthalpy(pp)) *
                                                         (static_cast<double>(r.T(first)) - ts));
            const float x = X(Finite(r.Gaseous_Entropy(T, pp))), y = Y(T);
            put(x, y);
            cand.Offer(Round(x), Round(y));
        }
        return core::Format(static_cast<float>(Hconv * h - Hoff), format);
    }

    // Isobar at grid pressure i, from the hottest grid temperature down to the vapour line, then
    // across the dome.
    std::string Isobar(int i, LabelCandidates& cand) {
        const float p = r.P(i);
        e.MoveTo(X(r.s(i, 41)), Round(Y(r.T(41))), kGreen);
        for (int j = 41; j >= 1; --j) {
            if (r.s(i, j) > smin) {
                const int x = Round(X(r.s(i, j))), y = Round(Y(r.T(j)));
                e.LineTo(x, y, kGreen, 1);
                cand.Offer(x, y);
            }
        }
        if (p < r.PSat(60)) {
            const float Ts = Finite(r.SaturatedTemperature(p));
            AcrossTheDome(X(Finite(r.VaporEntropy(p))), X(Finite(r.FluidEntropy(p))), Round(Y(Ts)), kGreen, true);
        }
        return core::Format(static_cast<float>(u.Pconv() * p), "0");
    }

    const float smin, smax, Tmin, Tmax, sx, sy;
};

} // namespace

void BuildPhDiagram(const clsRefrigerant& r, const DiagramFrame& frame, int16_t mode, const CycleStates* cycle,
                    DiagramScript& out) {
    PhDiagram(r, frame, out).Build(mode, cycle);
}

void BuildTsDiagram(const clsRefrigerant& r, const DiagramFrame& frame, DiagramScript& out) {
    TsDiagram(r, frame, out).Build();
}

} // namespace refrig
