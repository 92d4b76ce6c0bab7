#include "refrig/VCCycle.h"

#include "core/Val.h"
#include "refrig/clsRefrigerant.h"

#include <cmath>

namespace refrig {

namespace {

// Bisection passes of the real-outlet temperature inside its 1 K bracket: 2^-30 K is far below
// the float resolution of a temperature.
constexpr int kBisectionPasses = 30;

} // namespace

float SliderTemperatureOffset(const std::string& name) {
    if (name == "R13") return -50.0f;
    if (name == "R14") return -130.0f;
    return 0.0f;
}

SliderRanges SliderRangesFor(const std::string& name, float criticalTemperature) {
    SliderRanges r;
    const float off = SliderTemperatureOffset(name);
    r.condLow += off;
    r.condHigh += off;
    r.evapLow += off;
    r.evapHigh += off;
    if (criticalTemperature - kCriticalMarginK < r.condHigh) {
        r.capped = true;
        r.condHigh = std::floor(criticalTemperature - kCriticalMarginK);
        r.condLow = r.condHigh - 25.0f;
        r.evapHigh = r.condLow - 5.0f;
        r.evapLow = r.evapHigh - 25.0f;
    }
    return r;
}

// Tc = v·(high - low)/200 + low
float CondensingTemperature(int v, const SliderRanges& r) {
    return static_cast<float>(v * static_cast<double>(r.condHigh - r.condLow) / kSliderMax + r.condLow);
}

// Te = v·(high - low)/200 + low
float EvaporatingTemperature(int v, const SliderRanges& r) {
    return static_cast<float>(v * static_cast<double>(r.evapHigh - r.evapLow) / kSliderMax + r.evapLow);
}

// W = (200 - v)·19/200·4.18 + 1 HP
float CompressorPowerHp(int v) { return static_cast<float>((kSliderMax - v) * 19.0 / kSliderMax * 4.18 + 1.0); }

int AnimationIntervalMs(float powerHp) { return core::CLng(100.0 / powerHp); }

namespace {

// Steps up from `from` to the first whole kelvin whose property reaches `target`, then halves the
// bracket until it is narrower than `toleranceK` (or for `passes` halvings).  The properties are
// piecewise linear and increasing in t at fixed p.
template <class Property>
bool SolveUpward(Property prop, float target, float from, float limit, float toleranceK, int passes, float& t) {
    float lo = from;
    if (prop(lo) >= target) {
        t = lo;
        return true;
    }
    float hi = lo;
    do {
        lo = hi;
        hi = lo + kOutletSearchStepK;
        if (hi > limit) return false;
    } while (prop(hi) < target);
    for (int k = 0; k < passes && hi - lo > toleranceK; ++k) {
        const float mid = 0.5f * (lo + hi);
        if (prop(mid) < target)
            lo = mid;
        else
            hi = mid;
    }
    t = hi;
    return true;
}

} // namespace

bool SuperheatTemperatureForEnthalpy(const clsRefrigerant& r, float p, float h, float from, float limit, float& t) {
    return SolveUpward([&](float x) { return r.Gaseous_Enthalpy(x, p); }, h, from, limit, 0.0f, kBisectionPasses, t);
}

bool SuperheatTemperatureForEntropy(const clsRefrigerant& r, float p, float s, float from, float limit,
                                    float toleranceK, float& t) {
    return SolveUpward([&](float x) { return r.Gaseous_Entropy(x, p); }, s, from, limit, toleranceK, kBisectionPasses, t);
}

bool SuperheatTemperatureForVolume(const clsRefrigerant& r, float p, float v, float from, float limit,
                                   float toleranceK, float& t) {
    return SolveUpward([&](float x) { return r.Gaseous_Volume(x, p); }, v, from, limit, toleranceK, kBisectionPasses, t);
}

VCCycleResult SolveVCCycle(const clsRefrigerant& r, float tc, float te, float powerHp,
                           const CompressorSettings& compressor) {
    VCCycleResult c;
    auto& s = c.state;
    const float searchLimit = r.T(clsRefrigerant::kGridTemperatures) + kOutletSearchMarginK;

    // 1: compressor inlet, superheated (5 K on the screen) at the evaporating pressure.
    s.T[1] = te + compressor.superheatK;
    s.P[1] = r.SaturatedPressure(te);
    s.H[1] = r.Gaseous_Enthalpy(s.T[1], s.P[1]);
    s.S[1] = r.Gaseous_Entropy(s.T[1], s.P[1]);

    // 2: compressor outlet at the condensing pressure.  The isentropic end is the superheated
    // state with s = s1 (searched up from the saturated vapour at p2), or, when s1 lies below the
    // saturated-vapour entropy at p2, the wet state of that entropy.  The real outlet follows from
    // the isentropic efficiency, h2 = h1 + (h2s - h1)/eta, superheated or wet as h2 falls.
    s.P[2] = r.SaturatedPressure(tc);
    const float p2 = s.P[2];
    const float tSat2 = r.SaturatedTemperature(p2);
    const double hf2 = r.FluidEnthalpy(p2), hg2 = r.VaporEnthalpy(p2);
    const double sf2 = r.FluidEntropy(p2), sg2 = r.VaporEntropy(p2);
    bool found = true;
    if (s.S[1] >= sg2) {
        float t2s = tSat2;
        found = SuperheatTemperatureForEntropy(r, p2, s.S[1], tSat2, searchLimit, kOutletToleranceK, t2s);
        c.t2s = t2s;
        c.h2s = r.Gaseous_Enthalpy(t2s, p2);
    } else {
        c.x2s = static_cast<float>((s.S[1] - sf2) / (sg2 - sf2));
        c.t2s = tSat2;
        c.h2s = static_cast<float>(hf2 + c.x2s * (hg2 - hf2));
    }
    s.H[2] = static_cast<float>(s.H[1] + (static_cast<double>(c.h2s) - s.H[1]) / compressor.isentropicEfficiency);
    if (s.H[2] > hg2) {
        float t2 = tSat2;
        if (found) found = SuperheatTemperatureForEnthalpy(r, p2, s.H[2], tSat2, searchLimit, t2);
        s.T[2] = t2;
        s.S[2] = r.Gaseous_Entropy(t2, p2);
    } else {
        c.x2 = static_cast<float>((s.H[2] - hf2) / (hg2 - hf2));
        s.T[2] = tSat2;
        s.S[2] = static_cast<float>(sf2 + c.x2 * (sg2 - sf2));
    }

    // 3: saturated liquid leaving the condenser.
    s.T[3] = tc;
    s.P[3] = r.SaturatedPressure(s.T[3]);
    s.H[3] = r.FluidEnthalpy(s.P[3]);
    s.S[3] = r.FluidEntropy(s.P[3]);

    // 4: throttled at constant enthalpy to the evaporating pressure; entropy from the quality.
    s.P[4] = s.P[1];
    s.H[4] = s.H[3];
    s.T[4] = r.SaturatedTemperature(s.P[4]);
    {
        const double sf = r.FluidEntropy(s.P[4]), sg = r.VaporEntropy(s.P[4]);
        const double hf = r.FluidEnthalpy(s.P[4]), hg = r.VaporEnthalpy(s.P[4]);
        s.S[4] = static_cast<float>(sf + (sg - sf) * (s.H[4] - hf) / (hg - hf));
    }

    // Flow from the compressor power over the specific compressor work, then the heat rates.
    c.compressorPower = powerHp * kKwPerHp;
    const double work = (static_cast<double>(s.H[2]) - s.H[3]) - (static_cast<double>(s.H[1]) - s.H[4]);
    c.outletFound = found && std::isfinite(work) && work > 0;
    if (!c.outletFound) return c;
    c.massFlow = static_cast<float>(c.compressorPower / work);
    c.rejectionRate = static_cast<float>((static_cast<double>(s.H[2]) - s.H[3]) * c.massFlow);
    c.coolingRate = static_cast<float>((static_cast<double>(s.H[1]) - s.H[4]) * c.massFlow);
    c.cop = static_cast<float>((static_cast<double>(s.H[1]) - s.H[4]) / (static_cast<double>(s.H[2]) - s.H[1]));
    return c;
}

CycleStates ForDiagram(const VCCycleResult& c) {
    CycleStates d;
    for (int k = 0; k < 4; ++k) {
        d.h[k] = c.state.H[k + 1];
        d.p[k] = c.state.P[k + 1];
    }
    return d;
}

std::array<AnimationPoint, kAnimationPointsPerTick> AnimationTick(int phase, float cx, float cy) {
    std::array<AnimationPoint, kAnimationPointsPerTick> out{};
    int n = 0;
    const auto put = [&](double x, double y, bool black) {
        out[n++] = {static_cast<float>(x), static_cast<float>(y), black};
    };
    for (int b = 0; b <= 15; b += 5) {
        for (int step = 0; step < 2; ++step) {
            const bool black = step == 1;
            const double k = b + phase + step;
            // Condenser side, leftwards; evaporator side, rightwards.
            put(80 * cx - 0.88 * k * cx, 25 * cy, black);
            put(37.5 * cx - 0.88 * k * cx, 25 * cy, black);
            put(20 * cx + 0.88 * k * cx, 75 * cy, black);
            put(62.5 * cx + 0.88 * k * cx, 75 * cy, black);
            // Valve side, downwards; compressor side, upwards.
            put(20 * cx, 25 * cy + 1.1 * k * cy, black);
            put(20 * cx, 52.5 * cy + 1.1 * k * cy, black);
            put(80 * cx, 75 * cy - 0.76 * k * cy, black);
            put(80 * cx, 40 * cy - 0.76 * k * cy, black);
        }
    }
    return out;
}

int NextAnimationPhase(int phase) { return phase + 1 > kAnimationPhases - 1 ? 0 : phase + 1; }

} // namespace refrig
