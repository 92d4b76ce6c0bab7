/*
 * Computes part-load analyses over temperature bins for a boiler, two kinds of chiller, a fan and
 * a pump. Each analysis walks bins k = 22 down to -5, derives a load from the bin temperature and
 * the inputs, turns it into a part-load ratio, and evaluates a PartLoadCurve cubic at that ratio.
 * The results accumulate hours, PLR-weighted hours, energy and (except for the fan and pump)
 * output in an Analysis. Each bin that yields a row is added through Append, and MarkUndefined
 * flags valueless cells first. loadMet turns false when a bin needs more than full load, and a
 * curve sampled at x = j/20 fills the chart, with yMax fixed at 1 or derived by AxisTop.
 */
#include "plr/PLRAnalysis.h"

#include "core/Val.h"

#include <algorithm>
#include <cmath>

namespace plr {

// Evaluates A + Bx + Cx² + Dx³; at x = 1 this equals Sum().
float PartLoadCurve::operator()(float x) const { return A + B * x + C * x * x + D * x * x * x; }

// Negative curve values are floored at 0, which callers treat as no input.
float PartLoadCurve::Input(float x) const { return std::max((*this)(x), 0.0f); }

float PartLoadCurve::Sum() const { return A + B + C + D; }

float CoefficientFromText(std::string_view text) {
    const double v = core::Val(text);
    // +infinity maps to kMaxCoefficient and -infinity to its negative, while NaN, which is neither
    // greater nor less than 0, maps to 0.
    if (!std::isfinite(v)) return v > 0 ? static_cast<float>(kMaxCoefficient) : v < 0 ? static_cast<float>(-kMaxCoefficient) : 0.0f;
    return static_cast<float>(std::clamp(v, -kMaxCoefficient, kMaxCoefficient));
}

// The test is written as !(|v| <= max) so that NaN also counts as clamped, in line with
// CoefficientFromText replacing it with 0.
bool CoefficientClamped(std::string_view text) { return !(std::fabs(core::Val(text)) <= kMaxCoefficient); }

// position counts thousandths: offset 0.2, span 1.0 and position 500 give 0.7.
float SliderValue(float offset, float span, int position) {
    const float fraction = static_cast<float>(position) / 1000.0f;
    return offset + span * fraction;
}

namespace {

// Bin k is stored at index k - kFirstBin, so k must not be below kFirstBin.
int16_t HoursOf(const BinHours& bins, int k) { return bins[static_cast<size_t>(k - kFirstBin)]; }

// Round to one decimal, halves to even.
float RoundTenth(float v) { return static_cast<float>(core::RoundHalfEven(static_cast<double>(v) * 10.0) / 10.0); }

// The top of a chart's value axis from its largest value: `scaled` is the rounded value of the
// rule; an axis that would cut the curve off or has no height takes the next tenth up, or 1.
float AxisTop(float scaled, float largest) {
    float top = scaled;
    // For example, a scaled top of 3.4 with a largest value of 3.42 becomes 3.5, and a zero or NaN
    // top becomes 1.
    if (top < largest) top = std::ceil(largest * 10.0f) / 10.0f;
    if (!(top > 0)) top = 1;
    return top;
}

// Marks a cell of the row about to be appended as having no value.
void MarkUndefined(Analysis& a, int col) {
    // Must be called before Append for the same row, because it indexes a.rows; on a full table
    // the flag is dropped along with the row.
    if (a.rows < kMaxRows) a.undefined[a.rows].set(static_cast<size_t>(col));
}

void Append(Analysis& a, std::initializer_list<float> values) {
    // Rows beyond kMaxRows are dropped, but the callers' totals still include those bins.
    if (a.rows >= kMaxRows) return;
    int c = 0;
    for (float v : values) a.table[a.rows][c++] = v;
    ++a.rows;
}

} // namespace

Analysis Boiler_PLR(const BinHours& bins, const BoilerInputs& in, const PartLoadCurve& f) {
    Analysis a;
    // Column 0 of each row shows 5k for its bin.
    for (int k = 22; k >= -5; --k) {
        const float Tbin = BinMiddle(k);
        const float h = HoursOf(bins, k);
        // Only bins with hours at or below the balance temperature carry heating load, and a NaN
        // Tbal skips every bin.
        if (h == 0 || !(Tbin <= in.Tbal)) continue;
        const float L = in.UA * (in.Tbal - Tbin);
        // The PLR is load over delivered capacity: L 40000, Qmax 100000 and E 80 give 40000 /
        // 100000 / 0.8 = 0.5.
        float plr = L / in.Qmax / (in.E / 100.0f);
        if (plr > 1) {
            plr = 1;
            a.loadMet = false;
        }
        // A bin exactly at Tbal has PLR 0 and adds no hours, but it still gets a row with stand-by
        // input f(0).
        if (plr > 0) {
            a.plrHours += plr * h;
            a.hours += h;
        }
        const float I = std::min(f.Input(plr) * in.Qmax, in.Qmax);
        float eta = 0, net = 0;
        if (I > 0) {
            const float capacity = in.Qmax * in.E / 100.0f;   // heat the boiler can deliver
            // Below capacity, efficiency is load over input; at or above capacity, the boiler is
            // taken at rated efficiency and net output is its rated delivery.
            if (capacity > L) {
                eta = L / I;
                net = L * h / 1000.0f;
            } else {
                eta = in.E / 100.0f;
                net = in.E * in.Qmax * h / 100000.0f;
            }
        }
        const float fuel = I * h / 1000.0f;
        a.energy += fuel;
        a.output += net;
        // Column 5 (efficiency) has no value when there is no input.
        if (!(I > 0)) MarkUndefined(a, 5);
        Append(a, {5.0f * k, h, L, plr, I, eta, fuel, net});
    }
    for (int j = 0; j < kCurvePoints; ++j) {
        const float x = static_cast<float>(j) / 20.0f;
        const float I = std::min(f.Input(x) * in.Qmax, in.Qmax);
        // Efficiency at PLR x is charted, and a point with zero input charts as 0.
        a.chart[j] = I != 0 ? x * in.Qmax * in.E / I / 100.0f : 0.0f;
    }
    a.yMax = 1;
    return a;
}

Analysis VC_Chiller_PLR(const BinHours& bins, const VCChillerInputs& in, const PartLoadCurve& f) {
    Analysis a;
    for (int k = 22; k >= -5; --k) {
        const float Tbin = BinMiddle(k);
        const float h = HoursOf(bins, k);
        if (h == 0 || !(Tbin >= in.Tbal)) continue;
        const float L = (Tbin - in.Tbal) * in.UA;
        // The check runs before capping, so any load over Qmax marks the load unmet while the PLR
        // is held at 1.
        if (L > in.Qmax) a.loadMet = false;
        const float plr = std::min(L / in.Qmax, 1.0f);
        if (plr > 0) {
            a.plrHours += plr * h;
            a.hours += h;
        }
        const float fr = f.Input(plr);
        // With f(PLR) = 0, COP is 0, and column 5 is flagged below.
        const float cop = fr > 0 ? plr * in.COPr / fr : 0.0f;
        // At the balance temperature the chiller stands by at f(0) of its full-load work.
        const float W = in.Qmax / in.COPr * fr;
        a.energy += h * W / 1000.0f;
        // Since W·cop = PLR·Qmax whenever fr > 0, output accrues PLR·Qmax·h/1000.
        a.output += W * cop * h / 1000.0f;
        if (!(fr > 0)) MarkUndefined(a, 5);
        Append(a, {5.0f * k, h, L, plr, W, cop, W * h / 1000.0f, W * h * cop / 1000.0f});
    }
    float largest = 0;
    // COP at PLR 0 is taken as 0, so the loop starts at point 1.
    a.chart[0] = 0;
    for (int j = 1; j < kCurvePoints; ++j) {
        const float x = static_cast<float>(j) / 20.0f;
        const float fr = f.Input(x);
        a.chart[j] = fr > 0 ? in.COPr * x / fr : 0.0f;
        largest = std::max(largest, a.chart[j]);
    }
    // For example, a largest value of 3.42 gives RoundTenth(3.92) = 3.9; AxisTop raises this only
    // if the rounded value fell below the largest.
    a.yMax = AxisTop(RoundTenth(largest + 0.5f), largest);
    return a;
}

Analysis AC_Chiller_PLR(const BinHours& bins, const ACChillerInputs& in, const PartLoadCurve& f) {
    Analysis a;
    for (int k = 22; k >= -5; --k) {
        const float Tbin = BinMiddle(k);
        const float h = HoursOf(bins, k);
        if (h == 0 || !(Tbin >= in.Tbal)) continue;
        const float L = (Tbin - in.Tbal) * in.UA / 12.0f;   // tons
        // A chiller of no capacity meets no load: any load is PLR 1, unmet.
        float plr = in.Qmax > 0 ? L / in.Qmax : (L > 0 ? 2.0f : 0.0f);
        if (plr > 1) {
            plr = 1;
            a.loadMet = false;
        }
        if (plr > 0) {
            a.plrHours += plr * h;
            a.hours += h;
        }
        const float ren = f.Input(plr);
        // Steam energy drawn, Btu/hr: REN of the full-load steam rate, also at PLR 0 (stand-by).
        const float steam = ren * in.SR * in.Qmax * kBtuPerLbSteam;
        const float total = steam * h / 1e6f;
        float srpl = 0, cop = 0;
        // SRPL is undefined at PLR 0 (column 5), and COP is undefined when no steam is drawn
        // (column 7).
        if (plr > 0)
            srpl = ren * in.SR / plr;   // steam per ton of load
        else
            MarkUndefined(a, 5);
        if (steam > 0)
            cop = plr * in.Qmax * kBtuPerTonHour / steam;
        else
            MarkUndefined(a, 7);
        a.energy += total;
        a.output += plr * in.Qmax * h * 0.012f;
        Append(a, {5.0f * k, h, L, plr, ren, srpl, total, cop});
    }
    float largest = 0;
    a.chart[0] = 0;
    for (int j = 1; j < kCurvePoints; ++j) {
        const float x = static_cast<float>(j) / 20.0f;
        // This is the steam per ton of load at PLR x; the loop starts at 1, so x is never 0 here.
        const float steam = f.Input(x) * in.SR / x * kBtuPerLbSteam;
        a.chart[j] = steam > 0 ? kBtuPerTonHour / steam : 0.0f;
        largest = std::max(largest, a.chart[j]);
    }
    // Allows 10% headroom: a largest value of 2.0 gives an axis top of 2.2.
    a.yMax = AxisTop(RoundTenth(largest * 1.1f), largest);
    return a;
}

Analysis Fan_PLR(const BinHours& bins, const FanInputs& in, const PartLoadCurve& f) {
    Analysis a;
    for (int k = 22; k >= -5; --k) {
        const float Tbin = BinMiddle(k);
        const float h = HoursOf(bins, k);
        // Every bin with hours gets a row; below Tbal the fan runs at Vmin with no load.
        if (h == 0) continue;
        float L = 0, V = in.Vmin;
        if (!(Tbin < in.Tbal)) {
            L = (Tbin - in.Tbal) * in.UA;
            // Flow rises from Vmin by kCFMPerKBtuh per unit of UA·ΔT and is capped at Vmax, which
            // marks the load unmet.
            V = in.Vmin + (Tbin - in.Tbal) * in.UA * kCFMPerKBtuh;
            if (V > in.Vmax) {
                a.loadMet = false;
                V = in.Vmax;
            }
        }
        // The PLR is flow over Vmax, so at Vmin it is Vmin / Vmax rather than 0.
        const float plr = V / in.Vmax;
        if (plr != 0) {
            a.plrHours += plr * h;
            a.hours += h;
        }
        // The fraction of full-load power is held within 0..1: Input floors it and min caps it.
        const float fflp = plr == 0 ? 0.0f : std::min(f.Input(plr), 1.0f);
        const float power = fflp * in.Pmax * kWattsPerHP;
        const float energy = h * power / 1000.0f;
        // Only energy accrues for the fan; a.output is not touched here or in Pump_PLR.
        a.energy += energy;
        Append(a, {5.0f * k, h, L, V, plr, fflp, power, energy});
    }
    // The chart plots the raw curve f without Input's floor, so it can dip below 0.
    for (int j = 0; j < kCurvePoints; ++j) a.chart[j] = f(static_cast<float>(j) / 20.0f);
    a.yMax = 1;
    return a;
}

Analysis Pump_PLR(const BinHours& bins, const PumpInputs& in, const PartLoadCurve& f) {
    Analysis a;
    for (int k = 22; k >= -5; --k) {
        const float Tbin = BinMiddle(k);
        const float h = HoursOf(bins, k);
        if (h == 0) continue;
        float G = 0, plr = 0, fflp = 0;
        // Below kPumpStartTemp the pump is off: G, PLR and power stay 0, but the bin still gets a
        // row.
        if (!(Tbin < kPumpStartTemp)) {
            // Flow rises linearly from 0 at kPumpStartTemp to Gmax at dT above it; for example, a
            // bin dT / 2 above the start gives half of Gmax.
            G = in.Gmax * (Tbin - kPumpStartTemp) / in.dT;
            if (G > in.Gmax) {
                a.loadMet = false;
                G = in.Gmax;
            }
            plr = G / in.Gmax;
            if (plr > 0) {
                a.plrHours += plr * h;
                a.hours += h;
            }
            fflp = std::min(f.Input(plr), 1.0f);
        }
        const float power = fflp * in.Pmax * kWattsPerHP;
        const float energy = h * power / 1000.0f;
        a.energy += energy;
        // Pump rows have seven cells, with flow G in place of the load column that the other
        // analyses have.
        Append(a, {5.0f * k, h, G, plr, fflp, power, energy});
    }
    for (int j = 0; j < kCurvePoints; ++j) a.chart[j] = f(static_cast<float>(j) / 20.0f);
    a.yMax = 1;
    return a;
}

} // namespace plr
