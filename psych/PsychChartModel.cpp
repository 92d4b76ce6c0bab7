/*
 * Builds the chart's non-drawing parts: the altitude list and its mapping to metres, the display
 * enthalpy, the adjustable chart range, the dry-bulb label count, the nine constant-enthalpy lines
 * and the cursor read-out. Everything unit-dependent asks SI() or a fresh clsRefUnits at each
 * call, so switching the unit system changes lists and texts without any stored state to refresh.
 * Arithmetic runs in double and is narrowed to float through Store. Every ChartRange setter clamps
 * to its limits and leaves Tmin and Tmax at least one temperature step apart.
 */
#include "psych/PsychChartModel.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/MathUtil.h"
#include "core/Units.h"
#include "core/Val.h"
#include "psych/modPsych.h"

#include <cmath>

namespace psychchart {

namespace {

// Reads the global on every call; nothing caches the unit system.
bool SI() { return UseSIUnits != 0; }
// Narrows a double result to the float that all stored chart values use.
inline float Store(double x) { return static_cast<float>(x); }

// Altitude list geometry per unit system: first entry, step and count, in the list's own unit.
struct AltitudeList {
    int firstMultiple;   // j of the first entry
    int lastMultiple;
    int step;            // metres or feet per j
    const char* unit;
};
// SI gives j = -3…30 at 100 m, so 34 entries from -300 to 3000 m; English gives j = -4…40 at 250
// ft, so 45 entries from -1000 to 10000 ft.
AltitudeList CurrentAltitudeList() {
    return SI() ? AltitudeList{-3, 30, 100, " meters"} : AltitudeList{-4, 40, 250, " feet"};
}
// Used both from list index to metres and back, so the two conversions stay inverse to each other.
constexpr double kFeetPerMetre = 3.281;

// Converts °C to the displayed scale with Tconv and Toff, formats it with the given pattern and
// appends the unit text.
std::string TemperatureText(float t, const char* pattern) {
    clsRefUnits u;
    return core::Format(Store(u.Tconv() * static_cast<double>(t) + u.Toff()), pattern) + u.Tunits();
}

} // namespace

// Entry j is step·j plus the unit, for example j = -3 in SI gives "-300 meters"; j = 0 is named
// instead.
std::vector<std::string> AltitudeListEntries() {
    const AltitudeList list = CurrentAltitudeList();
    std::vector<std::string> out;
    for (int j = list.firstMultiple; j <= list.lastMultiple; ++j)
        out.push_back(j == 0 ? std::string("Sea level") : std::to_string(list.step * j) + list.unit);
    return out;
}

// Index 0 is the list's first multiple, so SI index 3 and English index 4 give 0 m. English index
// 0 gives -1000 ft / 3.281 ≈ -304.8 m. Indices outside the list are not rejected and extrapolate
// linearly.
float AltitudeOfListIndex(int index) {
    if (SI()) return Store(100.0 * index - 300.0);
    return Store((250.0 * index - 1000.0) / kFeetPerMetre);
}

int ListIndexOfAltitude(float altitudeMetres) {
    // Inverse of AltitudeOfListIndex as a real position; for example 150 m in SI gives 4.5.
    const double position = SI() ? altitudeMetres / 100.0 + 3.0 : altitudeMetres * kFeetPerMetre / 250.0 + 4.0;
    const int count = static_cast<int>(AltitudeListEntries().size());
    // Round half to even sends 4.5 to 4 (the 100 m entry), and the result is then clamped to the
    // list.
    const int index = static_cast<int>(core::RoundHalfEven(position));
    return index < 0 ? 0 : (index >= count ? count - 1 : index);
}

// Same offsets as AltitudeOfListIndex, where j = 0 falls.
int SeaLevelListIndex() { return SI() ? 3 : 4; }

float DisplayEnthalpy(float h) {
    clsRefUnits u;
    // English adds the fixed shift before Hconv so that the displayed zero is the English
    // reference; SI shows h unchanged.
    const double shifted = SI() ? static_cast<double>(h) : h + kEnglishEnthalpyShift;
    return Store(u.Hconv() * shifted);
}

// ---- range ----------------------------------------------------------------------------------

float ChartRange::TemperatureStep() { return Store(5.0 / clsRefUnits().Tconv()); }

// Index 1 raises Tmin by one step and any other index lowers it. The result is held at or above
// kTLowest and at least one step under Tmax. With Tmin 15 and Tmax 20 in SI, raising gives min(20,
// 15), so Tmin stays at 15.
void ChartRange::TLow(int index) {
    const float s = TemperatureStep();
    float t = Store(index == 1 ? static_cast<double>(Tmin) + s : static_cast<double>(Tmin) - s);
    t = core::MaxOf(t, kTLowest);
    Tmin = core::MinOf(t, Store(static_cast<double>(Tmax) - s));
}

// Mirror of TLow: capped at kTHighest and held at least one step above Tmin.
void ChartRange::TUp(int index) {
    const float s = TemperatureStep();
    float t = Store(index == 1 ? static_cast<double>(Tmax) + s : static_cast<double>(Tmax) - s);
    t = core::MinOf(t, kTHighest);
    Tmax = core::MaxOf(t, Store(static_cast<double>(Tmin) + s));
}

// Button steps are 0.005, capped at kWButtonHighest, while typed values may reach kWTypedHighest;
// the floor kWLowest applies to both.
void ChartRange::WUp(int index) {
    float w = Store(index == 1 ? static_cast<double>(Wmax) + kWStep : static_cast<double>(Wmax) - kWStep);
    w = core::MinOf(w, kWButtonHighest);
    Wmax = core::MaxOf(w, kWLowest);
}

// Undoes the display conversion before clamping, so the typed number is read in the units the box
// shows.
void ChartRange::SetTmin(double shown) {
    clsRefUnits u;
    float t = Store((shown - u.Toff()) / u.Tconv());
    t = core::MaxOf(t, kTLowest);
    Tmin = core::MinOf(t, Store(static_cast<double>(Tmax) - TemperatureStep()));
}

void ChartRange::SetTmax(double shown) {
    clsRefUnits u;
    float t = Store((shown - u.Toff()) / u.Tconv());
    t = core::MinOf(t, kTHighest);
    Tmax = core::MaxOf(t, Store(static_cast<double>(Tmin) + TemperatureStep()));
}

// No conversion: kg/kg and lb/lb are the same ratio.
void ChartRange::SetWmax(double shown) {
    float w = Store(shown);
    w = core::MinOf(w, kWTypedHighest);
    Wmax = core::MaxOf(w, kWLowest);
}

// core::Val takes only the leading number, so a box text that still carries its unit parses
// correctly.
void ChartRange::SetTminText(const std::string& text) { SetTmin(core::Val(text)); }
void ChartRange::SetTmaxText(const std::string& text) { SetTmax(core::Val(text)); }
void ChartRange::SetWmaxText(const std::string& text) { SetWmax(core::Val(text)); }

std::string ChartRange::TemperatureUnit() { return clsRefUnits().Tunits(); }
std::string ChartRange::WmaxUnit() { return SI() ? " kg H2O/kg dry air" : " lb H2O/lb dry air"; }

void ChartRange::SnapToShownTemperatures() {
    // Both texts are read before either limit changes, so snapping Tmin cannot alter the text that
    // Tmax is then set from. For example 37.78 °C reads "38" and becomes 38 °C.
    const std::string low = TminText(), high = TmaxText();
    SetTminText(low);
    SetTmaxText(high);
}

// Pattern "0" shows whole displayed degrees, which is what SnapToShownTemperatures snaps to.
std::string ChartRange::TminText() const { return TemperatureText(Tmin, "0"); }
std::string ChartRange::TmaxText() const { return TemperatureText(Tmax, "0"); }
std::string ChartRange::WmaxText() const {
    return core::Format(Wmax, "0.0000") + WmaxUnit();
}

// ---- geometry -------------------------------------------------------------------------------

int DryBulbLabelCount(float Tmin, float Tmax) {
    // Span in displayed degrees, so an English chart is tested against whole °F.
    const double span = Store(static_cast<double>(Tmax) - Tmin) * static_cast<double>(clsRefUnits().Tconv());
    int k = 1;
    // Keeps the largest i whose interval span/i is within 0.05 of a whole number (the +0.001 lets
    // 3.9995 count as 4). A 28-degree span passes at i = 1, 2, 4 and 7, so the result is 7; a
    // 27.78 span passes none and gives 1.
    for (int i = 1; i <= 10; ++i) {
        const float a = Store(span / i);
        if (a - std::floor(a + 0.001) < 0.05) k = i;
    }
    return k;
}

float SaturationW(float T, float Wmax, float altitude) {
    return core::MinOf(modPsych::HRFromTdbRH(T, 1.0f, altitude), Wmax);
}

std::array<EnthalpyLine, kEnthalpyLines> EnthalpyLines(float Tmin, float Tmax, float Wmax, float altitude) {
    using modPsych::EnthalpyFromTdbHR;
    // Enthalpy of dry air at Tmin and of Wmax air at Tmax, each rounded, bound the lines.
    const float hLo = Store(core::RoundHalfEven(EnthalpyFromTdbHR(Tmin, 0.0f, altitude)));
    const float hHi = Store(core::RoundHalfEven(EnthalpyFromTdbHR(Tmax, Wmax, altitude)));
    // The spacing is a tenth of the span, rounded down, and the start lies 5 % in. For hLo 10 and
    // hHi 110, d is 10, h starts at 15, and the lines fall at 25, 35, … 105.
    const float d = Store(std::floor(0.1 * (static_cast<double>(hHi) - hLo)));
    float h = Store(std::floor(hLo + 0.05 * (static_cast<double>(hHi) - hLo)));

    std::array<EnthalpyLine, kEnthalpyLines> lines{};
    for (auto& line : lines) {
        // The step comes before use, so the first line already lies one spacing above the start.
        h = Store(static_cast<double>(h) + d);
        const auto enthalpyBelowLine = [&](float t, float w) {
            return static_cast<double>(EnthalpyFromTdbHR(t, w, altitude)) - h;
        };
        // Upper end on the saturation curve (or on Wmax where the curve leaves the chart).  The
        // gain of 1/10 K per kJ/kg overshoots where the saturated enthalpy climbs faster than
        // 20 kJ/kg per K (hot charts with a high Wmax); then the saturated enthalpy, increasing
        // in T, is bisected over the dry-bulb range of every chart (a line that misses the curve
        // inside this chart meets it beyond an edge, as the converged search has it).
        float ta = Tmin, wa = 0.0f;
        bool met = false;
        // Fixed-gain search: ta moves 1/10 K per kJ/kg of remaining error and stops once the error
        // measured at the previous ta is under 0.1.
        for (int pass = 1; pass <= kEnthalpySearchPasses && !met; ++pass) {
            wa = SaturationW(ta, Wmax, altitude);
            const float e = Store(static_cast<double>(h) - EnthalpyFromTdbHR(ta, wa, altitude));
            ta = Store(ta + e / 10.0);
            met = std::fabs(e) < 0.1f;
        }
        // The bisection spans the full allowed dry-bulb range, not just this chart.
        if (!met) {
            ta = core::BisectMonotonic([&](float t) { return enthalpyBelowLine(t, SaturationW(t, Wmax, altitude)); },
                                       ChartRange::kTLowest, ChartRange::kTHighest);
            wa = SaturationW(ta, Wmax, altitude);
        }
        // Lower end on the 1 % curve, or on the right edge; bisected in the same way when the
        // fixed gain neither meets the line nor leaves the chart.
        const auto dryEdgeW = [&](float t) { return core::MinOf(Wmax, modPsych::HRFromTdbRH(t, 0.01f, altitude)); };
        // The lower end is searched from the upper end along the 1 % curve, capped at Wmax.
        float tb = ta, wb = 0.0f;
        met = false;
        for (int pass = 1; pass <= kEnthalpySearchPasses && !met; ++pass) {
            wb = dryEdgeW(tb);
            tb = Store(tb + (static_cast<double>(h) - EnthalpyFromTdbHR(tb, wb, altitude)) / 10.0);
            // Also stops once tb passes Tmax, because the right-edge search below takes over
            // there.
            met = std::fabs(static_cast<double>(h) - EnthalpyFromTdbHR(tb, wb, altitude)) < 0.1 || tb > Tmax;
        }
        if (!met) {
            // If at Tmax the 1 % curve is still below h, the line leaves by the right edge, and tb
            // is pushed past Tmax to send it there.
            if (enthalpyBelowLine(Tmax, dryEdgeW(Tmax)) < 0.0) {
                tb = Store(static_cast<double>(Tmax) + 1.0);  // the line leaves by the right edge
            } else {
                tb = core::BisectMonotonic([&](float t) { return enthalpyBelowLine(t, dryEdgeW(t)); }, ta, Tmax);
                wb = dryEdgeW(tb);
            }
        }
        // At the right edge the dry bulb is fixed and wb is searched instead, gaining 1e-4 kg/kg
        // per kJ/kg of miss, starting from the last wb.
        if (tb > Tmax) {
            tb = Tmax;
            met = false;
            for (int pass = 1; pass <= kEnthalpySearchPasses && !met; ++pass) {
                const double miss = static_cast<double>(h) - EnthalpyFromTdbHR(Tmax, wb, altitude);
                met = std::fabs(miss) < 0.1;
                if (!met) wb = Store(wb + miss / 10000.0);
            }
            // Eq. 30 solved for W at the right edge.
            if (!met) wb = Store((h - modPsych::kCpDryAir * Tmax) / (modPsych::kLatentHeat0 + modPsych::kCpVapour * Tmax));
        }
        // Order matches EnthalpyLine: h, then the saturation end, then the lower end.
        line = {h, ta, wa, tb, wb};
    }
    return lines;
}

// ---- cursor read-out ------------------------------------------------------------------------

CursorReadout ReadCursor(float T, float W, float Wmax, float altitude) {
    CursorReadout r;
    // Returns the default read-out, which is not visible and has empty texts, above saturation or
    // above the chart top.
    if (W > modPsych::HRFromTdbRH(T, 1.0f, altitude) || W > Wmax) return r;
    clsRefUnits u;
    r.visible = true;
    // Texts follow the order the header lists: dry bulb, wet bulb, RH, humidity ratio, enthalpy,
    // density, dew point.
    r.text[0] = TemperatureText(T, "0.0");
    r.text[1] = TemperatureText(modPsych::TwbFromTdbHR(T, W, altitude), "0.0");
    r.text[2] = core::Format(modPsych::RHFromTdbHR(T, W, altitude), "0%");
    r.text[3] = core::Format(W, "0.0000");
    r.text[4] = core::Format(DisplayEnthalpy(modPsych::EnthalpyFromTdbHR(T, W, altitude)), "0.0") + u.Hunits();
    // Density is converted with Dconv and followed by its own unit text.
    r.text[5] = core::Format(Store(u.Dconv() * static_cast<double>(modPsych::AirDensity(T, W, altitude))), "0.000") +
                u.Dunits();
    r.text[6] = TemperatureText(modPsych::DewPointFromTdbHR(T, W, altitude), "0.0");
    return r;
}

} // namespace psychchart
