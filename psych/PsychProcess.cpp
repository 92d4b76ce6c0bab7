/*
 * Solves moist-air states from any two of six properties and evaluates a case: a list of states,
 * some given by two properties and some made by processes such as mixing, coils, evaporative
 * cooling, steam humidification or a room SHR line. CheckCase checks the structure. Evaluate first
 * solves every given state with SolveState, then runs the processes in list order, writing each
 * outlet into the state list so that later processes can use it. It then turns per-kg changes into
 * loads through the mass flow at one chosen state. Editing appends outlet states, and removal
 * cascades to everything that depends on the removed item before indices are renumbered. Display
 * helpers convert between stored SI values and the units in force.
 */
#include "psych/PsychProcess.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "psych/PsychChartModel.h"
#include "psych/modPsych.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace psychprocess {

namespace {

using namespace modPsych;

// Narrows double intermediates to the float precision that all stored states use.
float Store(double x) { return static_cast<float>(x); }

// A solved state is accepted when the entered values come back from it within these (the
// property functions solve to about 1e-5 relative; anything further off was clamped or has no
// state).
constexpr float kTempCheck = 0.05f;    // K
constexpr float kRHCheck = 0.002f;     // fraction
constexpr float kHRCheck = 0.00002f;   // kg/kg
constexpr float kHCheck = 0.1f;        // kJ/kg
// A humidity ratio counts as saturated up to this fraction above the saturation value.
constexpr double kSaturationSlack = 1e-5;
// Eighty halvings shrink even the full 130 K range far below float resolution.
constexpr int kBisectionSteps = 80;

// Both tables are indexed by the Property enum value, so their order must follow the enumerators;
// SolveState's "x before y" ordering uses the same order.
const char* const kPropertyCaptions[kProperties] = {"Dry bulb",       "Wet bulb", "Dew point", "Relative humidity",
                                                    "Humidity ratio", "Enthalpy"};
const char* const kPropertyKeys[kProperties] = {"dryBulb", "wetBulb", "dewPoint", "rh", "humidityRatio", "enthalpy"};
// Indexed by the ProcessKind enum value; the keys are the strings ProcessOfKey accepts.
const char* const kProcessCaptions[kProcessKinds] = {
    "Mixing of two streams",         "Sensible heating or cooling",  "Cooling coil (ADP and bypass factor)",
    "Cooling coil to a leaving state", "Evaporative cooling",        "Steam humidification",
    "Room SHR line (supply state)"};
const char* const kProcessKeys[kProcessKinds] = {"mixing", "sensible", "coilAdp", "coilToState",
                                                 "evaporative", "steam", "roomShr"};

float Wsat(float t, float alt) { return SaturationHumidityRatio(t, alt); }

// Always °C, so messages built from it do not follow the unit system.
std::string Degrees(float t) { return core::Format(t, "0.0") + " °C"; }

// The state of (t, w) with all its properties, unchecked.
PsychWorkingState Complete(float t, float w, float alt) {
    PsychWorkingState s;
    s.tdb = t;
    s.w = w;
    // TdbHR derives the remaining properties (wet bulb, dew point, RH, enthalpy, density) from the
    // dry bulb and humidity ratio set above.
    s.TdbHR(alt);
    return s;
}

// badValue names the box at fault: 1 or 2 for an entry, 0 when only the pair as a whole fails.
StateResult Refuse(const std::string& why, int bad) {
    StateResult r;
    r.error = why;
    r.badValue = bad;
    return r;
}

// The value of property p of a completed state.
float ValueOf(const PsychWorkingState& s, Property p) {
    switch (p) {
    case Property::DryBulb: return s.tdb;
    case Property::WetBulb: return s.twb;
    case Property::DewPoint: return s.dewPoint;
    case Property::RH: return s.rh;
    case Property::HumidityRatio: return s.w;
    case Property::Enthalpy: return s.h;
    }
    return 0;
}

bool Agrees(Property p, float entered, float solved) {
    const float d = std::fabs(entered - solved);
    switch (p) {
    case Property::DryBulb:
    case Property::WetBulb: return d <= kTempCheck;
    // The dew point gets its fit tolerance on top of the temperature tolerance.
    case Property::DewPoint: return d <= kDewPointFitTolerance + kTempCheck;
    case Property::RH: return d <= kRHCheck;
    case Property::HumidityRatio: return d <= kHRCheck;
    case Property::Enthalpy: return d <= kHCheck;
    }
    return false;
}

// Range of one entered value; empty when inside.
std::string RangeFault(Property p, float v) {
    // Non-finite values are caught first, so the range comparisons below only see real numbers.
    if (!std::isfinite(v)) return std::string(PropertyCaption(p)) + " is not a number.";
    switch (p) {
    case Property::DryBulb:
    case Property::WetBulb:
    case Property::DewPoint:
        if (v < kTempLow || v > kTempHigh)
            return p == Property::DryBulb   ? "The dry bulb must be between -60 °C and 70 °C."
                   : p == Property::WetBulb ? "The wet bulb must be between -60 °C and 70 °C."
                                            : "The dew point must be between -60 °C and 70 °C.";
        break;
    case Property::RH:
        if (v < kRHLow || v > 1.0f) return "The relative humidity must be between 0.1 % and 100 %.";
        break;
    case Property::HumidityRatio:
        if (v < 0.0f || v > kHRHigh) return "The humidity ratio must be between 0 and 0.1.";
        break;
    case Property::Enthalpy:
        if (v < -100.0f || v > 500.0f) return "The enthalpy must be between -100 and 500 kJ/kg.";
        break;
    }
    return {};
}

// Bisection of an increasing f over [lo, hi] for f = 0; false when the bracket holds no root.
bool Bisect(const std::function<double(double)>& f, double lo, double hi, double& root) {
    // Precondition f(lo) ≤ 0 ≤ f(hi); a NaN end fails the test too. On false, root is left
    // untouched.
    double flo = f(lo), fhi = f(hi);
    if (!(flo <= 0 && fhi >= 0)) return false;
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double mid = 0.5 * (lo + hi);
        // A negative midpoint means the root lies above it, which holds only for increasing f.
        if (f(mid) < 0) lo = mid;
        else hi = mid;
    }
    root = 0.5 * (lo + hi);
    return true;
}

} // namespace

// No range check: p must be a valid enumerator.
const char* PropertyCaption(Property p) { return kPropertyCaptions[static_cast<int>(p)]; }
const char* PropertyKey(Property p) { return kPropertyKeys[static_cast<int>(p)]; }
// Linear search over the keys; p is written only on a match.
bool PropertyOfKey(const std::string& key, Property& p) {
    for (int i = 0; i < kProperties; ++i)
        if (key == kPropertyKeys[i]) {
            p = static_cast<Property>(i);
            return true;
        }
    return false;
}
const char* ProcessCaption(ProcessKind k) { return kProcessCaptions[static_cast<int>(k)]; }
const char* ProcessKey(ProcessKind k) { return kProcessKeys[static_cast<int>(k)]; }
bool ProcessOfKey(const std::string& key, ProcessKind& k) {
    for (int i = 0; i < kProcessKinds; ++i)
        if (key == kProcessKeys[i]) {
            k = static_cast<ProcessKind>(i);
            return true;
        }
    return false;
}

// The box numbers match SolveState's convention, dry bulb as entry 1 and humidity ratio as entry
// 2.
StateResult StateFromTdbHR(float t, float w, float altitude) {
    if (!std::isfinite(t) || t < kTempLow || t > kTempHigh) return Refuse("The dry bulb must be between -60 °C and 70 °C.", 1);
    if (!std::isfinite(w) || w < 0.0f || w > kHRHigh) return Refuse("The humidity ratio must be between 0 and 0.1.", 2);
    const float ws = Wsat(t, altitude);
    // The slack lets rounding excess pass: with ws = 0.0200, w up to about 0.0200002 is still
    // taken as saturated.
    if (w > ws * (1.0 + kSaturationSlack))
        return Refuse("That humidity ratio is above saturation (" + core::Format(ws, "0.0000") + ") at " + Degrees(t) +
                          ": no such state exists.",
                      2);
    StateResult r;
    r.ok = true;
    // Clamping to ws keeps an excess allowed by the slack from giving an RH above 1.
    r.p = Complete(t, std::min(w, ws), altitude);
    // At saturation, wet bulb and dew point are set equal to the dry bulb exactly, instead of to
    // the solved values that may be slightly off.
    if (r.p.rh >= 1.0f) r.p.twb = r.p.dewPoint = r.p.tdb;
    return r;
}

namespace {

StateResult Accepted() {
    StateResult r;
    r.ok = true;
    return r;
}

// The humidity ratio at a known dry bulb t from the second property y, or why there is none.
StateResult HumidityAtDryBulb(float t, Property y, float vy, int yBox, float altitude, float& w) {
    using P = Property;
    // Each case solves for w at the known dry bulb. The DryBulb case cannot occur, because the
    // pair's two properties differ.
    switch (y) {
    case P::WetBulb:
        if (vy > t) return Refuse("The wet bulb cannot be above the dry bulb.", yBox);
        w = HRFromTdbTwb(t, vy, altitude);
        break;
    case P::DewPoint:
        if (vy > t) return Refuse("The dew point cannot be above the dry bulb.", yBox);
        // Air whose dew point is vy holds the saturation humidity ratio at vy.
        w = Wsat(vy, altitude);
        break;
    case P::RH: w = HRFromTdbRH(t, vy, altitude); break;
    case P::HumidityRatio: w = vy; break;
    case P::Enthalpy:
        // Solves h = h_dry(t) + w·(L0 + cpv·t) for w; an enthalpy below that of dry air gives a
        // negative w, which is refused.
        w = Store((vy - MoistAirEnthalpy(t, 0.0f)) / (kLatentHeat0 + kCpVapour * t));
        if (w < 0) return Refuse("That enthalpy is below that of dry air at this dry bulb.", yBox);
        break;
    default: break;
    }
    return Accepted();
}

// The dry bulb and humidity ratio from a pair without the dry bulb (x before y in the property
// list), or why there are none.
StateResult DryBulbAndHumidity(Property x, float vx, int xBox, Property y, float vy, int yBox, float altitude, float& t,
                               float& w) {
    using P = Property;
    // A dew point or a humidity ratio fixes the humidity ratio; the other value then the dry bulb.
    auto fixesW = [](Property p) { return p == P::DewPoint || p == P::HumidityRatio; };
    // The dew-point and humidity-ratio pair is refused earlier, so at most one of the two fixes w.
    const bool wX = fixesW(x), wY = fixesW(y);
    if (wX || wY) {
        const Property given = wX ? x : y;
        const float vg = wX ? vx : vy;
        w = given == P::DewPoint ? Wsat(vg, altitude) : vg;
        const Property other = wX ? y : x;
        const float vo = wX ? vy : vx;
        const int oBox = wX ? yBox : xBox;
        switch (other) {
        case P::WetBulb:
            // Air at w whose wet bulb is vo cannot hold more than saturation at vo.
            if (w > Wsat(vo, altitude) * (1.0 + kSaturationSlack))
                return Refuse("The humidity is too high for that wet bulb: no such state exists.", oBox);
            t = TdbFromTwbHR(vo, w, altitude);
            break;
        case P::RH: t = TdbFromRHHR(vo, w, altitude); break;
        case P::Enthalpy: t = TdbFromEnthalpyHR(vo, w); break;
        default: break;
        }
    } else if (x == P::WetBulb && y == P::RH) {
        // Wet bulb and RH: the dry bulb first, then w from the RH at that dry bulb.
        t = TdbFromTwbRH(vx, vy, altitude);
        w = HRFromTdbRH(t, vy, altitude);
    } else {   // relative humidity and enthalpy: the enthalpy rises with the dry bulb along the RH curve
        // The only pair left is RH (x) and enthalpy (y). Bisect needs the enthalpy to rise with
        // dry bulb along the RH curve, as the branch comment states.
        double root = 0;
        auto f = [&](double tt) {
            const float tf = Store(tt);
            return static_cast<double>(MoistAirEnthalpy(tf, HRFromTdbRH(tf, vx, altitude))) - vy;
        };
        // No bracketing root means no single entry is at fault, hence box 0.
        if (!Bisect(f, kTempLow, kTempHigh, root))
            return Refuse("No state between -60 °C and 70 °C has that relative humidity and enthalpy.", 0);
        t = Store(root);
        w = HRFromTdbRH(t, vx, altitude);
    }
    return Accepted();
}

// Shows an entered value as entered (the dew point's fit alone is 0.2 K off).
void ShowAsEntered(PsychWorkingState& s, Property p, float v) {
    switch (p) {
    case Property::DryBulb: s.tdb = v; break;
    case Property::WetBulb: s.twb = v; break;
    case Property::DewPoint: s.dewPoint = v; break;
    case Property::RH: s.rh = v; break;
    case Property::HumidityRatio: s.w = v; break;
    case Property::Enthalpy: s.h = v; break;
    }
}

} // namespace

StateResult SolveState(Property a, float va, Property b, float vb, float altitude) {
    // Box 2 is blamed because the second choice duplicates the first.
    if (a == b) return Refuse("Choose two different properties.", 2);
    if (auto f = RangeFault(a, va); !f.empty()) return Refuse(f, 1);
    if (auto f = RangeFault(b, vb); !f.empty()) return Refuse(f, 2);
    // Order the pair as (x, y) with x before y in the property list; the boxes say which entry is which.
    const bool swapped = static_cast<int>(a) > static_cast<int>(b);
    const Property x = swapped ? b : a, y = swapped ? a : b;
    const float vx = swapped ? vb : va, vy = swapped ? va : vb;
    const int xBox = swapped ? 2 : 1, yBox = swapped ? 1 : 2;
    using P = Property;
    // These pairs give one humidity ratio, or nearly parallel lines, so no state is fixed.
    if (x == P::DewPoint && y == P::HumidityRatio)
        return Refuse("The dew point and the humidity ratio fix the same thing; choose another property.", 0);
    if (x == P::WetBulb && y == P::Enthalpy)
        return Refuse("Lines of constant wet bulb and constant enthalpy nearly coincide; choose another property.", 0);

    // With the dry bulb given, t is known; otherwise DryBulbAndHumidity sets both.
    float t = x == P::DryBulb ? vx : 0.0f, w = 0;
    const StateResult found = x == P::DryBulb ? HumidityAtDryBulb(t, y, vy, yBox, altitude, w)
                                              : DryBulbAndHumidity(x, vx, xBox, y, vy, yBox, altitude, t, w);
    if (!found.ok) return found;
    // The solved t and w are range-checked again, since solving can land outside the chart.
    if (!std::isfinite(t) || t < kTempLow || t > kTempHigh)
        return Refuse("These two values give a dry bulb outside -60 °C to 70 °C.", 0);
    if (!std::isfinite(w) || w < 0.0f || w > kHRHigh) return Refuse("These two values give a humidity ratio outside 0 to 0.1.", 0);
    // A failure here concerns the solved pair, not one entry, so the box number is reset to 0.
    StateResult r = StateFromTdbHR(t, w, altitude);
    if (!r.ok) {
        r.badValue = 0;
        return r;
    }
    // The entered values must come back: otherwise a function clamped its argument and no state
    // has both.
    if (!Agrees(a, va, ValueOf(r.p, a)) || !Agrees(b, vb, ValueOf(r.p, b)))
        return Refuse("No moist-air state has both of these values.", 0);
    // Done only after the agreement test, so the displayed values stay within the tolerances of
    // the solved state.
    ShowAsEntered(r.p, a, va);
    ShowAsEntered(r.p, b, vb);
    return r;
}

// ---- case structure ----------------------------------------------------------------------------

std::string CheckCase(const Case& c) {
    // Returns an empty string for a sound case, otherwise the first fault in lower case.
    const int n = static_cast<int>(c.states.size());
    auto valid = [n](int i) { return i >= 0 && i < n; };
    // The altitude bounds take in the whole altitude list in either unit system.
    if (!std::isfinite(c.altitude) || c.altitude < -300.0f || c.altitude > 3100.0f)
        return "the altitude is outside -300 m to 3100 m";
    if (!std::isfinite(c.airFlow) || c.airFlow < 0.0f || c.airFlow > 1000.0f) return "the air flow is outside 0 to 1000 m³/s";
    // airFlowState must name a real state only when there are states.
    if (n > 0 && !valid(c.airFlowState)) return "the air flow's state does not exist";
    // Which process defines each state, and when each state becomes known.
    std::vector<int> definedBy(n, -1);
    for (size_t k = 0; k < c.processes.size(); ++k) {
        const ProcessDef& p = c.processes[k];
        const std::string where = "process " + std::to_string(k + 1);
        if (!valid(p.in)) return where + " has no inlet state";
        // Mixing and CoilToState read a second state, and it must differ from the inlet.
        const bool twoStates = p.kind == ProcessKind::Mixing || p.kind == ProcessKind::CoilToState;
        if (twoStates && (!valid(p.second) || p.second == p.in)) return where + " needs a second, different state";
        if (p.kind == ProcessKind::CoilToState) {
            // CoilToState makes no outlet: its leaving state is the existing second state.
            if (p.out != -1) return where + " defines no state";
            if (c.states[p.second].fromProcess && definedBy[p.second] < 0)
                return where + " uses a state defined by a later process";
        } else {
            // Outlets of other kinds must be states marked fromProcess, and each such state may
            // have only one defining process.
            if (!valid(p.out) || !c.states[p.out].fromProcess) return where + " has no outlet state";
            if (definedBy[p.out] >= 0) return "state " + std::to_string(p.out + 1) + " is the outlet of two processes";
        }
        // One-inlet kinds list the inlet twice, which only repeats the same test.
        for (int used : {p.in, twoStates ? p.second : p.in})
            if (c.states[used].fromProcess && definedBy[used] < 0) return where + " uses a state defined by a later process";
        if (!std::isfinite(p.a) || !std::isfinite(p.b)) return where + " has a value that is not a number";
        if (p.mode != 0 && p.mode != 1) return where + " has an unknown mode";
        // Recorded after all checks, so a process cannot count as defining the state it uses.
        if (p.out >= 0) definedBy[p.out] = static_cast<int>(k);
    }
    // Every process-made state needs a process that makes it.
    for (int i = 0; i < n; ++i)
        if (c.states[i].fromProcess && definedBy[i] < 0) return "state " + std::to_string(i + 1) + " is the outlet of no process";
    return {};
}

// ---- processes ---------------------------------------------------------------------------------

namespace {

ProcessResult Fail(const std::string& why) {
    ProcessResult r;
    r.error = why;
    return r;
}

// The heat and moisture per kg of dry air from state 1 to state 2.
void Balance(ProcessResult& r, const PsychWorkingState& s1, const PsychWorkingState& s2) {
    // qs is the enthalpy change of heating from t1 to t2 at the entering humidity ratio; ql is the
    // rest of dh.
    r.dh = Store(static_cast<double>(s2.h) - s1.h);
    r.dw = Store(static_cast<double>(s2.w) - s1.w);
    r.qs = Store(static_cast<double>(MoistAirEnthalpy(s2.tdb, s1.w)) - MoistAirEnthalpy(s1.tdb, s1.w));
    r.ql = Store(static_cast<double>(r.dh) - r.qs);
    const double scale = std::fabs(r.qs) + std::fabs(r.ql);
    // A ratio of two near-cancelling parts (evaporative cooling) means nothing.
    r.hasSHR = std::fabs(r.dh) > 0.05 * scale && std::fabs(r.dh) > 1e-3;
    r.shr = r.hasSHR ? Store(r.qs / static_cast<double>(r.dh)) : 0.0f;
}

// A state of (t, w) that must exist, or the reason.
bool Outlet(float t, float w, float alt, PsychWorkingState& s, std::string& why, const char* what) {
    // NaN fails every comparison, so it is tested explicitly.
    if (!std::isfinite(t) || !std::isfinite(w) || t < kTempLow || t > kTempHigh || w < 0 || w > kHRHigh) {
        why = std::string("The ") + what + " falls outside the chart (-60 °C to 70 °C, humidity ratio 0 to 0.1).";
        return false;
    }
    if (w > Wsat(t, alt) * (1.0 + kSaturationSlack)) {
        why = std::string("The ") + what + " lies beyond the saturation curve (fog would form).";
        return false;
    }
    // The tests above repeat StateFromTdbHR's own, so its state is taken without checking ok.
    s = StateFromTdbHR(t, w, alt).p;
    return true;
}

// The leaving state at (t, w) if it exists (r is then ok), else r holds the reason.
bool Leave(ProcessResult& r, float t, float w, float alt, PsychWorkingState& s2, const char* what) {
    std::string why;
    if (!Outlet(t, w, alt, s2, why, what)) {
        // On failure r is replaced entirely, dropping the from and to fields already set.
        r = Fail(why);
        return false;
    }
    r.ok = true;
    return true;
}

// Adiabatic mixing of the inlet with the second stream.
void Mix(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState& sb, float alt,
        PsychWorkingState& s2) {
    // In fraction mode a is the dry-air mass fraction of the second stream and b is unused.
    double x = p.a;   // dry-air mass fraction of the second stream
    if (p.mode == kMixByFlows) {
        if (p.a < 0 || p.b < 0 || p.a + p.b <= 0) {
            r = Fail("The volume flows must not be negative, and not both zero.");
            return;
        }
        const double m1 = static_cast<double>(p.a) * s1.density, m2 = static_cast<double>(p.b) * sb.density;
        // Volume flows become dry-air masses through each stream's density. For 2.4 and 0.6 m³/s
        // at equal densities, x is 0.6/3.0 = 0.2.
        x = m2 / (m1 + m2);
    } else if (p.a < 0 || p.a > 1) {
        r = Fail("The mixing fraction must be between 0 and 1.");
        return;
    }
    // Mass and energy balances: the mixed state lies on the straight line between the streams.
    const float w3 = Store((1 - x) * s1.w + x * sb.w);
    // Mixing is linear in w and h, not in dry bulb, so the dry bulb is solved from the mixed h and
    // w.
    const float h3 = Store((1 - x) * s1.h + x * sb.h);
    if (!Leave(r, TdbFromEnthalpyHR(h3, w3), w3, alt, s2, "mixed state")) return;
    // Adiabatic results skip Balance and get no loads in Evaluate.
    r.adiabatic = true;
    // The line runs between the two inlets; the mixed state lies on it.
    r.line = {{s1.tdb, s1.w}, {sb.tdb, sb.w}};
    r.solidPoints = 2;
}

// Sensible heating or cooling to a dry bulb, at constant humidity ratio.
void HeatSensibly(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState&, float alt,
        PsychWorkingState& s2) {
    // Heating to any temperature is allowed; cooling is limited by the dew point because w stays
    // fixed.
    if (p.a < s1.dewPoint) {
        r = Fail("Cooling to " + Degrees(p.a) + " goes below the dew point (" + Degrees(s1.dewPoint) +
                 "): moisture would condense; use a cooling coil.");
        return;
    }
    if (!Leave(r, p.a, s1.w, alt, s2, "leaving state")) return;
}

// A cooling coil given its apparatus dew point and bypass factor.
void CoolByADP(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState&, float alt,
        PsychWorkingState& s2) {
    // A bypass factor of 1 would leave the air unchanged.
    if (p.b < 0 || p.b >= 1) {
        r = Fail("The bypass factor must be at least 0 and less than 1.");
        return;
    }
    if (p.a < kTempLow || p.a >= s1.dewPoint) {
        r = Fail("The apparatus dew point (" + Degrees(p.a) + ") must lie below the entering dew point (" +
                 Degrees(s1.dewPoint) + "), or the coil does not dehumidify.");
        return;
    }
    // The leaving air is the entering air mixed with saturated air at the ADP in the
    // ratio bf : (1 − bf) (ASHRAE's bypass-factor model).
    const float wa = Wsat(p.a, alt), ha = MoistAirEnthalpy(p.a, wa);
    // With bf 0.1, w2 = 0.1·w1 + 0.9·w_adp, and h is treated the same way.
    const float w2 = Store(p.b * static_cast<double>(s1.w) + (1 - p.b) * static_cast<double>(wa));
    const float h2 = Store(p.b * static_cast<double>(s1.h) + (1 - p.b) * static_cast<double>(ha));
    if (!Leave(r, TdbFromEnthalpyHR(h2, w2), w2, alt, s2, "leaving state")) return;
    r.hasADP = true;
    r.adp = p.a;
    r.bypass = p.b;
    // The third point extends the line to the ADP; solidPoints counts only the first two.
    r.line = {{s1.tdb, s1.w}, {s2.tdb, s2.w}, {p.a, wa}};
    r.solidPoints = 2;
}

// A cooling coil between two known states: the apparatus dew point and bypass factor follow.
void CoolToState(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState& sb, float alt,
        PsychWorkingState& s2) {
    // The leaving state is the given second state; the outlet stays -1, so r.to points at that
    // state.
    s2 = sb;
    r.to = p.second;
    // A rise in w up to kHRCheck/4 is tolerated as rounding.
    if (s2.w > s1.w + kHRCheck / 4 || s2.h >= s1.h || s2.tdb >= s1.tdb) {
        r = Fail("The leaving state must be cooler, with less enthalpy and no more moisture than the entering state.");
        return;
    }
    // Along the coil line (straight in enthalpy and humidity ratio) beyond the leaving
    // state, s = 1 at the leaving state: where does it meet saturation?
    const double dh = static_cast<double>(s2.h) - s1.h, dw = static_cast<double>(s2.w) - s1.w;
    // excess(s) is the humidity ratio above saturation at parameter s along the line: s = 0 at
    // entry, s = 1 at the leaving state.
    auto excess = [&](double s) {
        const double w = s1.w + s * dw, h = s1.h + s * dh;
        const float t = TdbFromEnthalpyHR(Store(h), Store(w));
        return w - Wsat(t, alt);
    };
    double sHigh = 1.0;
    // A leaving state within 1e-7 of saturation counts as the ADP itself, which gives a bypass
    // factor of 0.
    bool found = excess(1.0) >= -1e-7;
    // Doubles s until the line reaches saturation, leaves the chart (w below 0 or dry bulb below
    // kTempLow), or passes 1e4.
    while (!found && sHigh < 1e4) {
        sHigh *= 2;
        const double w = s1.w + sHigh * dw;
        const float t = TdbFromEnthalpyHR(Store(s1.h + sHigh * dh), Store(w));
        if (w < 0 || t < kTempLow) break;
        found = excess(sHigh) >= 0;
    }
    if (!found) {
        r = Fail("The coil line through these states does not meet the saturation curve: no apparatus dew point.");
        return;
    }
    double s = 1.0;
    // The root lies between the last two doubling points: found at 4 the bracket is [2, 4], found
    // at 2 it is [1, 2].
    if (sHigh > 1.0) Bisect(excess, sHigh / 2 < 1.0 ? 1.0 : sHigh / 2, sHigh, s);
    const float wa = Store(s1.w + s * dw);
    r.ok = true;
    r.hasADP = true;
    r.adp = TdbFromEnthalpyHR(Store(s1.h + s * dh), wa);
    // The leaving state lies 1/s of the way to the ADP, so bf = 1 − 1/s; s = 1.25 gives 0.2.
    r.bypass = Store(1.0 - 1.0 / s);
    r.line = {{s1.tdb, s1.w}, {s2.tdb, s2.w}, {r.adp, wa}};
    r.solidPoints = 2;
}

// Evaporative cooling of a given effectiveness.
void CoolEvaporatively(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState&, float alt,
        PsychWorkingState& s2) {
    // Effectiveness is the fraction of the wet-bulb depression removed.
    if (p.a <= 0 || p.a > 1) {
        r = Fail("The effectiveness must be above 0 and at most 1.");
        return;
    }
    // Adiabatic saturation: along the wet-bulb line, t2 = t1 − ε (t1 − t*).
    const float t2 = Store(s1.tdb - p.a * (static_cast<double>(s1.tdb) - s1.twb));
    if (!Leave(r, t2, HRFromTdbTwb(t2, s1.twb, alt), alt, s2, "leaving state")) return;
}

// Steam humidification to a humidity ratio or a relative humidity.
void HumidifyWithSteam(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState&, float alt,
        PsychWorkingState& s2) {
    // Energy balance with the steam's enthalpy: h2 = h1 + (W2 − W1)·hg.
    const double hg = kLatentHeat0 + kCpVapour * kSteamTemperature;
    // Steam at kSteamTemperature brings enthalpy hg per kg of added moisture, so the leaving dry
    // bulb comes from that enthalpy and w2.
    auto leavingT = [&](double w2) { return TdbFromEnthalpyHR(Store(s1.h + (w2 - s1.w) * hg), Store(w2)); };
    double w2 = p.a;
    // Any mode other than kSteamToRH takes a as the leaving humidity ratio.
    if (p.mode == kSteamToRH) {
        if (p.a <= s1.rh || p.a > 1) {
            r = Fail("The leaving relative humidity must be above the entering one (" + core::Format(s1.rh * 100, "0") +
                     " %) and at most 100 %.");
            return;
        }
        // At w = w1 the leaving dry bulb is t1, so the gap starts at rh1 − target < 0. Bisect then
        // needs the leaving RH to rise with w up to 0.1.
        auto rhGap = [&](double w) {
            const float t = leavingT(w);
            return static_cast<double>(VaporPressureFromHR(Store(w), alt)) / SaturationPressure(t) - p.a;
        };
        if (!Bisect(rhGap, s1.w, kHRHigh, w2)) {
            r = Fail("No humidity ratio up to 0.1 reaches that relative humidity.");
            return;
        }
    } else if (p.a <= s1.w) {
        r = Fail("Steam only adds moisture: the leaving humidity ratio must be above the entering one (" +
                 core::Format(s1.w, "0.0000") + ").");
        return;
    }
    // Leave refuses a leaving state past saturation.
    if (!Leave(r, leavingT(w2), Store(w2), alt, s2, "leaving state")) return;
}

// The supply state on the room's sensible-heat-ratio line at a supply temperature difference.
void SupplyOnSHRLine(ProcessResult& r, const ProcessDef& p, const PsychWorkingState& s1, const PsychWorkingState&, float alt,
        PsychWorkingState& s2) {
    // An SHR of 0 would make k infinite.
    if (p.a <= 0 || p.a > 1) {
        r = Fail("The sensible heat ratio must be above 0 and at most 1.");
        return;
    }
    if (p.b == 0) {
        r = Fail("The supply temperature difference must not be zero.");
        return;
    }
    // The supply air takes up the room's sensible load (1.006 + 1.805 Ws)·ΔT and its
    // latent load (2501 + 1.805 tr)·(Wr − Ws) in the ratio SHR : (1 − SHR).
    const double k = (1.0 - p.a) / p.a, dt = p.b, L = kLatentHeat0 + kCpVapour * s1.tdb;
    // Solves L·(Wr − Ws) = k·ΔT·(cpa + cpv·Ws) for Ws. For SHR 0.75 and ΔT 11, k = 1/3 and the
    // supply air is 11 K below the room.
    const double ws = (L * s1.w - k * dt * kCpDryAir) / (L + k * dt * kCpVapour);
    if (ws < 0) {
        r = Fail("The SHR line leaves the chart (no moisture left) before that supply temperature.");
        return;
    }
    if (!Leave(r, Store(s1.tdb - dt), Store(ws), alt, s2, "supply state")) return;
    // The inlet here is the room and the outlet is the supply, so from and to are swapped. The
    // process then reads supply → room, matching Evaluate's Balance(r, s2, s1).
    r.from = p.out;
    r.to = p.in;
}

} // namespace

Evaluation Evaluate(const Case& c) {
    Evaluation e;
    const float alt = c.altitude;
    const int n = static_cast<int>(c.states.size());
    e.states.resize(n);
    for (int i = 0; i < n; ++i) {
        const StateDef& d = c.states[i];
        // Process-made states start as failed; a successful process clears the error below.
        if (d.fromProcess) e.states[i].error = "Defined by a process that cannot be constructed.";
        else e.states[i] = SolveState(d.a, d.va, d.b, d.vb, alt);
    }
    // A flow counts only with a positive volume and a state that exists.
    const bool hasFlow = c.airFlow > 0 && c.airFlowState >= 0 && c.airFlowState < n;
    auto known = [&](int i) { return i >= 0 && i < n && e.states[i].ok; };

    // Processes run in list order; CheckCase ensures that every inlet is defined before it is
    // used.
    for (const ProcessDef& p : c.processes) {
        ProcessResult r;
        const bool twoInlets = p.kind == ProcessKind::Mixing || p.kind == ProcessKind::CoilToState;
        const bool inletsKnown = known(p.in) && (!twoInlets || known(p.second));
        // Also reached when an inlet is a process-made state whose process failed.
        if (!inletsKnown) {
            r = Fail("An inlet state does not exist.");
        } else {
            const PsychWorkingState& s1 = e.states[p.in].p;
            PsychWorkingState s2;
            r.from = p.in;
            r.to = p.out;
            // One-inlet kinds get the inlet again as sb and ignore it.
            const PsychWorkingState& sb = e.states[twoInlets ? p.second : p.in].p;
            switch (p.kind) {
            case ProcessKind::Mixing: Mix(r, p, s1, sb, alt, s2); break;
            case ProcessKind::Sensible: HeatSensibly(r, p, s1, sb, alt, s2); break;
            case ProcessKind::CoilADP: CoolByADP(r, p, s1, sb, alt, s2); break;
            case ProcessKind::CoilToState: CoolToState(r, p, s1, sb, alt, s2); break;
            case ProcessKind::Evaporative: CoolEvaporatively(r, p, s1, sb, alt, s2); break;
            case ProcessKind::Steam: HumidifyWithSteam(r, p, s1, sb, alt, s2); break;
            case ProcessKind::RoomSHR: SupplyOnSHRLine(r, p, s1, sb, alt, s2); break;
            }
            if (r.ok) {
                // Room SHR loads are measured from supply to room, the load the supply air takes
                // up.
                if (p.kind == ProcessKind::RoomSHR) Balance(r, s2, s1);
                else if (!r.adiabatic) Balance(r, s1, s2);
                if (r.line.empty()) {
                    r.line = {{s1.tdb, s1.w}, {s2.tdb, s2.w}};
                    r.solidPoints = 2;
                }
                // CoilToState has out -1 and writes no state.
                if (p.out >= 0) {
                    e.states[p.out].ok = true;
                    e.states[p.out].p = s2;
                    e.states[p.out].error.clear();
                }
            }
        }
        e.processes.push_back(r);
    }

    // Loads: the dry-air mass flow of the air flow at its state.
    if (c.airFlow > 0) {
        // The flow's state may have failed to solve even though CheckCase passed.
        if (!hasFlow || !known(c.airFlowState)) e.flowError = "The air flow's state does not exist.";
        else e.massFlow = Store(static_cast<double>(c.airFlow) * e.states[c.airFlowState].p.density);
    }
    if (e.massFlow > 0)
        for (ProcessResult& r : e.processes) {
            if (!r.ok || r.adiabatic) continue;
            r.hasLoads = true;
            // Loads are the per-kg changes times the mass flow; adiabatic mixing is skipped, and
            // failed processes stay without loads.
            r.qTotal = Store(static_cast<double>(e.massFlow) * r.dh);
            r.qSensible = Store(static_cast<double>(e.massFlow) * r.qs);
            r.qLatent = Store(static_cast<double>(e.massFlow) * r.ql);
            r.moisture = Store(static_cast<double>(e.massFlow) * r.dw);
        }
    return e;
}

// ---- editing -------------------------------------------------------------------------------------

int AddProcess(Case& c, ProcessDef p, const std::string& outletName) {
    // CoilToState appends no state; every other kind appends a fromProcess state and makes it the
    // outlet. The new process's index is returned.
    if (p.kind == ProcessKind::CoilToState) {
        p.out = -1;
    } else {
        StateDef s;
        s.fromProcess = true;
        s.name = outletName;
        c.states.push_back(s);
        p.out = static_cast<int>(c.states.size()) - 1;
    }
    c.processes.push_back(p);
    return static_cast<int>(c.processes.size()) - 1;
}

namespace {

// Removes the marked states and processes and renumbers the references of the rest.
void Compact(Case& c, std::vector<bool> dropState, const std::vector<bool>& dropProcess) {
    // newIndex holds -1 for dropped states and the new position for kept ones.
    std::vector<int> newIndex(c.states.size(), -1);
    std::vector<StateDef> states;
    for (size_t i = 0; i < c.states.size(); ++i)
        if (!dropState[i]) {
            newIndex[i] = static_cast<int>(states.size());
            states.push_back(c.states[i]);
        }
    std::vector<ProcessDef> processes;
    // Negative and dropped references both map to -1.
    auto map = [&](int i) { return i >= 0 && i < static_cast<int>(newIndex.size()) ? newIndex[i] : -1; };
    for (size_t k = 0; k < c.processes.size(); ++k) {
        if (dropProcess[k]) continue;
        ProcessDef p = c.processes[k];
        p.in = map(p.in);
        p.second = map(p.second);
        p.out = map(p.out);
        processes.push_back(p);
    }
    // If the flow's state is dropped, or was -1, the flow moves to state 0.
    c.airFlowState = std::max(0, map(c.airFlowState));
    c.states = std::move(states);
    c.processes = std::move(processes);
}

// Marks everything that depends on the marked states until nothing more changes.
void Cascade(const Case& c, std::vector<bool>& dropState, std::vector<bool>& dropProcess) {
    // Negative indices, such as a -1 outlet or second, never count as marked.
    auto marked = [&](int i) { return i >= 0 && dropState[i]; };
    bool changed = true;
    // Repeats until a full sweep changes nothing, since a process can depend on an outlet made by
    // a later process's drop.
    while (changed) {
        changed = false;
        for (size_t k = 0; k < c.processes.size(); ++k) {
            const ProcessDef& p = c.processes[k];
            // A process goes if any state it touches goes, and its outlet then goes too. Removing
            // the summer example's Room drops the mixing and room-SHR processes, their Mixed and
            // Supply outlets, and then the coil, leaving only Outdoor.
            if (!dropProcess[k] && (marked(p.in) || marked(p.second) || marked(p.out))) {
                dropProcess[k] = true;
                changed = true;
            }
            if (dropProcess[k] && p.out >= 0 && !dropState[p.out]) {
                dropState[p.out] = true;
                changed = true;
            }
        }
    }
}

} // namespace

void RemoveState(Case& c, int state) {
    // Out-of-range indices are ignored.
    if (state < 0 || state >= static_cast<int>(c.states.size())) return;
    std::vector<bool> dropState(c.states.size(), false), dropProcess(c.processes.size(), false);
    dropState[state] = true;
    Cascade(c, dropState, dropProcess);
    Compact(c, dropState, dropProcess);
}

void RemoveProcess(Case& c, int process) {
    // Out-of-range indices are ignored; removing a process also removes its outlet state and,
    // through the cascade, everything built on it.
    if (process < 0 || process >= static_cast<int>(c.processes.size())) return;
    std::vector<bool> dropState(c.states.size(), false), dropProcess(c.processes.size(), false);
    dropProcess[process] = true;
    Cascade(c, dropState, dropProcess);
    Compact(c, dropState, dropProcess);
}

// ---- chart range -------------------------------------------------------------------------------

Range FitRange(const std::vector<std::pair<float, float>>& points, float step) {
    constexpr float kMarginT = 2.0f;       // K beyond the outermost point
    constexpr float kMarginW = 0.001f;     // kg/kg above the highest point
    constexpr float kWStep = 0.005f;
    // The starting range is the chart default, so the fit only ever widens it.
    float lo = 10.0f, hi = 37.77777f, wTop = 0.01f;
    for (const auto& [t, w] : points) {
        lo = std::min(lo, t - kMarginT);
        hi = std::max(hi, t + kMarginT);
        wTop = std::max(wTop, w + kMarginW);
    }
    Range r;
    // Whole multiples of the step in the displayed scale: °C, or °F (step 5/1.8 °C, offset 32 °F).
    const bool english = std::fabs(step - 5.0f) > 1e-4f;
    constexpr float kPerK = static_cast<float>(core::units::kFahrenheitPerKelvin);
    constexpr float kAtZero = static_cast<float>(core::units::kFahrenheitAtZeroCelsius);
    auto toShown = [&](float t) { return english ? t * kPerK + kAtZero : t; };
    auto fromShown = [&](float s) { return english ? (s - kAtZero) / kPerK : s; };
    // Rounds out to multiples of five displayed degrees. A hottest point of 34 °C gives hi 36, the
    // default 37.78 stays, and in SI the top becomes 40 °C.
    r.Tmin = std::max(kTempLow, fromShown(std::floor(toShown(lo) / 5.0f) * 5.0f));
    r.Tmax = std::min(kTempHigh, fromShown(std::ceil(toShown(hi) / 5.0f) * 5.0f));
    // The 1e-4 keeps exact multiples from rounding up, so a wTop of 0.015 stays 0.015 rather than
    // 0.020.
    r.Wmax = std::min(kHRHigh, std::ceil(wTop / kWStep - 1e-4f) * kWStep);
    return r;
}

// ---- worked examples ---------------------------------------------------------------------------

StateDef GivenState(const std::string& name, Property a, float va, Property b, float vb) {
    StateDef s;
    s.name = name;
    s.a = a;
    s.va = va;
    s.b = b;
    s.vb = vb;
    return s;
}

// Room and outdoor air mix at 2.4 : 0.6 m³/s into state 2. The room's SHR line at 0.75 and 11 K
// gives supply state 3, and the coil from 2 to 3 derives its ADP and bypass factor. The 3 m³/s
// flow is taken at the supply state.
Case SummerExample() {
    Case c;
    c.states.push_back(GivenState("Room", Property::DryBulb, 24.0f, Property::RH, 0.5f));
    c.states.push_back(GivenState("Outdoor", Property::DryBulb, 34.0f, Property::WetBulb, 24.0f));
    // Fields in order: kind, inlet, second state, outlet (set by AddProcess), mode, a and b.
    ProcessDef mix{ProcessKind::Mixing, 0, 1, -1, kMixByFlows, 2.4f, 0.6f};
    AddProcess(c, mix, "Mixed");
    ProcessDef room{ProcessKind::RoomSHR, 0, -1, -1, 0, 0.75f, 11.0f};
    AddProcess(c, room, "Supply");
    ProcessDef coil{ProcessKind::CoilToState, 2, 3, -1, 0, 0.0f, 0.0f};
    AddProcess(c, coil);
    c.airFlow = 3.0f;
    c.airFlowState = 3;
    return c;
}

// A quarter outdoor air is mixed in, heated sensibly to 30 °C, then steam-humidified to w = 0.006;
// the 2 m³/s flow is taken at the mixed state 2.
Case WinterExample() {
    Case c;
    c.states.push_back(GivenState("Room", Property::DryBulb, 21.0f, Property::RH, 0.35f));
    c.states.push_back(GivenState("Outdoor", Property::DryBulb, -5.0f, Property::RH, 0.7f));
    ProcessDef mix{ProcessKind::Mixing, 0, 1, -1, kMixByFraction, 0.25f, 0.0f};
    AddProcess(c, mix, "Mixed");
    ProcessDef heat{ProcessKind::Sensible, 2, -1, -1, 0, 30.0f, 0.0f};
    AddProcess(c, heat, "Heated");
    ProcessDef steam{ProcessKind::Steam, 3, -1, -1, kSteamToHR, 0.006f, 0.0f};
    AddProcess(c, steam, "Supply");
    c.airFlow = 2.0f;
    c.airFlowState = 2;
    return c;
}

// ---- display units -----------------------------------------------------------------------------

namespace {
bool SI() { return UseSIUnits != 0; }
} // namespace

double ShownValue(Property p, float v) {
    clsRefUnits u;
    switch (p) {
    case Property::DryBulb:
    case Property::WetBulb:
    // Absolute temperatures use both the scale and the offset.
    case Property::DewPoint: return static_cast<double>(u.Tconv()) * v + u.Toff();
    case Property::RH: return 100.0 * v;
    case Property::HumidityRatio: return v;
    // Goes through the chart's conversion so that English enthalpy uses the same reference.
    case Property::Enthalpy: return psychchart::DisplayEnthalpy(v);
    }
    return v;
}

float StoredValue(Property p, double shown) {
    clsRefUnits u;
    switch (p) {
    case Property::DryBulb:
    case Property::WetBulb:
    case Property::DewPoint: return Store((shown - u.Toff()) / u.Tconv());
    case Property::RH: return Store(shown / 100.0);
    case Property::HumidityRatio: return Store(shown);
    // Inverse of DisplayEnthalpy: undo Hconv, then remove the English shift.
    case Property::Enthalpy: return SI() ? Store(shown) : Store(shown / u.Hconv() - psychchart::kEnglishEnthalpyShift);
    }
    return Store(shown);
}

std::string PropertyUnits(Property p) {
    clsRefUnits u;
    switch (p) {
    case Property::DryBulb:
    case Property::WetBulb:
    case Property::DewPoint: return u.Tunits();
    case Property::RH: return "%";
    case Property::HumidityRatio: return SI() ? "kg/kg" : "lb/lb";
    // Drops the first character of the chart's enthalpy unit text.
    case Property::Enthalpy: return u.Hunits().substr(1);
    }
    return {};
}

double ShownVolumeFlow(float m3s) { return SI() ? m3s : m3s * kCfmPerCubicMetrePerSecond; }
float StoredVolumeFlow(double shown) { return Store(SI() ? shown : shown / kCfmPerCubicMetrePerSecond); }
std::string VolumeFlowUnits() { return SI() ? "m³/s" : "cfm"; }
double ShownHeatRate(float kW) { return SI() ? kW : kW * kBtuPerHourPerKilowatt; }
std::string HeatRateUnits() { return SI() ? "kW" : "Btu/hr"; }
// kg/s to per hour, and to pounds in English units.
double ShownMoistureRate(float kgs) {
    return core::units::kSecondsPerHour * kgs * (SI() ? 1.0 : 1.0 / core::units::kKilogramsPerPound);
}
std::string MoistureRateUnits() { return SI() ? "kg/h" : "lb/hr"; }
// Differences use only the scale factor: an offset cancels, so a 10 K change shows as Tconv·10.
double ShownEnthalpyChange(float dh) { return static_cast<double>(clsRefUnits().Hconv()) * dh; }
double ShownTemperatureChange(float dt) { return static_cast<double>(clsRefUnits().Tconv()) * dt; }
float StoredTemperatureChange(double shown) { return Store(shown / clsRefUnits().Tconv()); }

} // namespace psychprocess
