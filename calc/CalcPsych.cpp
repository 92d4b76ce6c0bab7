// psych: one moist-air state from any two of dry bulb, wet bulb, dew point, relative humidity,
// humidity ratio and enthalpy, completed as the psychrometric scratch sheet completes a row.
#include "calc/CalcCommon.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "psych/PsychChartModel.h"
#include "psych/PsychSheetModel.h"
#include "psych/modPsych.h"

#include <array>
#include <cmath>
#include <iostream>
#include <sstream>

namespace calc {

namespace {

float Store(double x) { return static_cast<float>(x); }

// The six properties in the order of the options; index into the entered values.
enum Property { kTdb, kTwb, kTdp, kRH, kW, kH, kProperties };
constexpr std::array<const char*, kProperties> kNames{"tdb", "twb", "tdp", "rh", "w", "h"};
// The humidity ratio the sheet accepts at most, kg/kg.
constexpr float kHRHighest = 0.1f;
// How closely the completed state's relative humidity must agree with an entered one (fraction).
constexpr float kRHAgreement = 0.005f;
// Halvings of a bracket when a property is solved backwards through a model relation: 60 reach
// the last bit of a 32-bit result over any bracket of the program's ranges.
constexpr int kBisections = 60;

// A property shown in the units in force (the scratch sheet's conversions).
struct Shown {
    clsRefUnits u;
    bool si = UseSIUnits != 0;
    double Temperature(float t) const { return Store(u.Tconv() * static_cast<double>(t) + u.Toff()); }
    float FromTemperature(double shown) const { return Store((shown - u.Toff()) / static_cast<double>(u.Tconv())); }
    std::string T(float t) const { return core::Format(Store(Temperature(t)), "0.0"); }
    std::string HRUnit() const { return si ? "kg/kg" : "lb/lb"; }
};

// The altitude list of the psychrometric screens spans its first to last entry; between entries
// an altitude is interpolated on the list's own grid, so a value the list offers gives exactly the
// altitude the screens use.
// The list is read once a run (the unit system is fixed by then).
struct AltitudeScale {
    static const AltitudeScale& Get() {
        static const AltitudeScale scale;
        return scale;
    }
    double first, step, last;
    AltitudeScale() {
        const auto entries = psychchart::AltitudeListEntries();
        first = core::Val(entries.front());
        step = core::Val(entries.at(1)) - first;
        last = core::Val(entries.back());
    }
    std::string Unit() const { return UseSIUnits ? "m" : "ft"; }
    float Metres(double shown) const {
        const double position = (shown - first) / step;
        const int i = std::min(static_cast<int>(std::floor(position)), static_cast<int>((last - first) / step) - 1);
        const double a = psychchart::AltitudeOfListIndex(i), b = psychchart::AltitudeOfListIndex(i + 1);
        return Store(a + (position - i) * (b - a));
    }
};

// The value x in [lo, hi] where the increasing function f reaches `target`; nullopt when the
// target lies outside f's values at the ends.
template <class F>
std::optional<float> Solve(F f, float lo, float hi, double target) {
    if (target < f(lo) || target > f(hi)) return std::nullopt;
    for (int k = 0; k < kBisections; ++k) {
        const float mid = Store((static_cast<double>(lo) + hi) / 2);
        if (mid == lo || mid == hi) break;
        (f(mid) < target ? lo : hi) = mid;
    }
    return std::abs(f(lo) - target) <= std::abs(f(hi) - target) ? lo : hi;
}

struct Entered {
    std::array<std::optional<double>, kProperties> shown;   // as typed, in the units in force
    double altitude = 0;                                     // shown units
};

// Solves one entered pair into a state.  Range faults are usage errors naming the option.
class PairSolver {
public:
    PairSolver(const Entered& e, const std::string& where)
        : e_(e), where_(where), alt_(AltitudeScale::Get().Metres(e.altitude)), tUnit_(s_.u.Tunits()),
          hUnit_(s_.u.Hunits().substr(1)), tLow_(s_.Temperature(modPsych::kTempMin)),
          tHigh_(s_.Temperature(modPsych::kTempMax)) {}

    PsychWorkingState Solve() {
        const auto [a, b] = Pair();
        Read();
        Complete(a, b);
        // An entered dew point or enthalpy is the state's own, shown as entered.
        if (dewPoint_) w_.dewPoint = *dewPoint_;
        if (enthalpy_) w_.h = *enthalpy_;
        Verify();
        return w_;
    }

private:
    [[noreturn]] void Fail(const std::string& text) const { UsageError(where_ + text); }

    // The two properties given, in option order, or a usage error.
    std::pair<int, int> Pair() const {
        int given[2], n = 0;
        for (int p = 0; p < kProperties; ++p)
            if (e_.shown[p]) {
                if (n == 2) Fail("give exactly two of --tdb, --twb, --tdp, --rh, --w, --h");
                given[n++] = p;
            }
        if (n != 2) Fail("give exactly two of --tdb, --twb, --tdp, --rh, --w, --h");
        if (given[0] == kTwb && given[1] == kH)
            Fail("--twb and --h lie along nearly the same line of the chart and do not fix a state; give another pair");
        if (given[0] == kTdp && given[1] == kW)
            Fail("--tdp and --w both fix the humidity ratio and do not fix a state; give another pair");
        return {given[0], given[1]};
    }

    void Range(int p, double lo, double hi, const std::string& unit) const {
        const double v = *e_.shown[p];
        if (v < lo || v > hi)
            Fail(std::string("--") + kNames[p] + " must be " + RangeText(lo, hi, unit) + " (got " + ShortNumber(v) + ")");
    }

    // The entered values, range-checked, into the working state in SI.
    void Read() {
        for (int p : {kTdb, kTwb, kTdp})
            if (e_.shown[p]) Range(p, tLow_, tHigh_, tUnit_);
        if (e_.shown[kRH]) Range(kRH, 0, 100, "percent");
        if (e_.shown[kW]) Range(kW, 0, kHRHighest, s_.HRUnit());
        if (e_.shown[kTdb]) w_.tdb = s_.FromTemperature(*e_.shown[kTdb]);
        if (e_.shown[kTwb]) w_.twb = s_.FromTemperature(*e_.shown[kTwb]);
        if (e_.shown[kRH]) w_.rh = Store(*e_.shown[kRH] / 100.0);
        if (e_.shown[kW]) w_.w = Store(*e_.shown[kW]);
        // The dew point fixes the humidity ratio: saturated air at the dew point.
        if (e_.shown[kTdp]) {
            dewPoint_ = s_.FromTemperature(*e_.shown[kTdp]);
            w_.w = modPsych::HRFromTdbRH(*dewPoint_, 1.0f, alt_);
            if (e_.shown[kTdb] && *dewPoint_ > w_.tdb) Fail("--tdp must not exceed --tdb (" + s_.T(w_.tdb) + tUnit_ + ")");
            if (e_.shown[kTwb] && *dewPoint_ > w_.twb) Fail("--tdp must not exceed --twb (" + s_.T(w_.twb) + tUnit_ + ")");
        }
        // Enthalpy as shown, back to kJ/kg through the display conversion (a linear one).
        if (e_.shown[kH]) {
            const double h0 = psychchart::DisplayEnthalpy(0.0f), h1 = psychchart::DisplayEnthalpy(1000.0f);
            enthalpy_ = Store((*e_.shown[kH] - h0) * 1000.0 / (h1 - h0));
        }
    }

    double HShown(float h) const { return psychchart::DisplayEnthalpy(h); }

    // The value where the increasing relation f reaches the entered enthalpy; outside f's values
    // over [lo, hi] the message gives those values as the range of --h.
    template <class F>
    float SolveForH(F f, float lo, float hi, const char* at) const {
        const auto x = calc::Solve(f, lo, hi, *enthalpy_);
        if (!x)
            Fail("--h must be " + RangeText(HShown(f(lo)), HShown(f(hi)), hUnit_) + " " + at + " (got " +
                 ShortNumber(*e_.shown[kH]) + ")");
        return *x;
    }

    void CheckHR(float t, const char* against, int option) const {
        const float wsat = SaturationHumidityRatio(t, alt_);
        if (w_.w > wsat && core::Format(w_.w, "0.0000") != core::Format(wsat, "0.0000"))
            Fail(std::string("--") + kNames[option] + " gives a humidity ratio above saturation at --" + against +
                 " (at most " + core::Format(wsat, "0.0000") + " " + s_.HRUnit() + ")");
    }

    // The rest of the state from the pair (a, b), a before b in option order.
    void Complete(int a, int b) {
        PsychWorkingState& w = w_;
        if (a == kTdb && b == kTwb) {
            if (w.twb > w.tdb) Fail("--twb must not exceed --tdb (" + s_.T(w.tdb) + tUnit_ + ")");
            w.TdbTwb(alt_);
        } else if (a == kTdb && b == kRH) {
            w.TdbRH(alt_);
        } else if (a == kTdb && (b == kW || b == kTdp)) {
            CheckHR(w.tdb, "tdb", b);
            w.TdbHR(alt_);
        } else if (a == kTdb && b == kH) {
            w.w = SolveForH([&](float x) { return modPsych::MoistAirEnthalpy(w.tdb, x); }, 0.0f,
                            SaturationHumidityRatio(w.tdb, alt_), "at this dry bulb");
            w.TdbHR(alt_);
        } else if (a == kTwb && b == kRH) {
            w.TwbRH(alt_);
        } else if (a == kTwb && (b == kW || b == kTdp)) {
            CheckHR(w.twb, "twb", b);
            w.TwbHR(alt_);
        } else if ((a == kTdp || a == kW) && b == kH) {
            w.tdb = modPsych::TdbFromEnthalpyHR(*enthalpy_, w.w);
            if (w.tdb < modPsych::kTempMin || w.tdb > modPsych::kTempMax)
                Fail("--h must be " +
                     RangeText(HShown(modPsych::MoistAirEnthalpy(modPsych::kTempMin, w.w)),
                               HShown(modPsych::MoistAirEnthalpy(modPsych::kTempMax, w.w)), hUnit_) +
                     " for this humidity (got " + ShortNumber(*e_.shown[kH]) + ")");
            CheckHR(w.tdb, "h", a);
            w.TdbHR(alt_);
        } else if ((a == kTdp && b == kRH) || (a == kRH && b == kW)) {
            w.RHHR(alt_);
        } else if (a == kRH && b == kH) {
            w.tdb = SolveForH([&](float t) { return modPsych::EnthalpyFromTdbRH(t, w.rh, alt_); }, modPsych::kTempMin,
                              modPsych::kTempMax, "at this relative humidity");
            w.TdbRH(alt_);
        }
    }

    // A dry bulb the model solved for at the end of its range is the clamp, not an answer, and the
    // relative humidity of the state must be the one entered.
    void Verify() const {
        const float values[] = {w_.tdb, w_.twb, w_.rh, w_.w, w_.h, w_.pw, w_.density, w_.dewPoint};
        for (float v : values)
            if (!std::isfinite(v)) NoResult(where_ + "the state has no finite properties");
        const bool solvedTdb = !e_.shown[kTdb];
        const bool atEnd = w_.tdb <= modPsych::kTempMin || w_.tdb >= modPsych::kTempMax;
        const bool rhMissed = e_.shown[kRH] && std::abs(modPsych::RHFromTdbHR(w_.tdb, w_.w, alt_) - w_.rh) > kRHAgreement;
        if (w_.tdb < modPsych::kTempMin || w_.tdb > modPsych::kTempMax || (solvedTdb && atEnd) || rhMissed)
            NoResult(where_ + "the state lies outside the chart's dry bulbs " + RangeText(tLow_, tHigh_, tUnit_) +
                     " (dry bulb " + s_.T(w_.tdb) + tUnit_ + ")");
    }

    const Entered& e_;
    const std::string& where_;
    const Shown s_;
    const float alt_;
    const std::string tUnit_, hUnit_;
    const double tLow_, tHigh_;
    PsychWorkingState w_;
    std::optional<float> dewPoint_, enthalpy_;
};

PsychWorkingState SolveState(const Entered& e, const std::string& where) { return PairSolver(e, where).Solve(); }

Table StateTable(const std::string& title) {
    const Shown s;
    const AltitudeScale& scale = AltitudeScale::Get();
    Table t;
    t.title = title;
    t.AddColumn("Altitude", scale.Unit());
    t.AddColumn("Dry bulb", s.u.Tunits());
    t.AddColumn("Wet bulb", s.u.Tunits());
    t.AddColumn("Dew point", s.u.Tunits());
    t.AddColumn("Relative humidity", "percent");
    t.AddColumn("Humidity ratio", s.HRUnit());
    t.AddColumn("Moist air enthalpy", s.u.Hunits());
    t.AddColumn("H2O pressure", s.u.Punits());
    t.AddColumn("Air density", s.u.Dunits());
    return t;
}

// A row as the scratch sheet writes its boxes.
std::vector<Cell> StateRow(const PsychWorkingState& w, double altitude) {
    const Shown s;
    return {Num(core::Format(altitude, "0")),
            Num(s.T(w.tdb)),
            Num(s.T(w.twb)),
            Num(s.T(w.dewPoint)),
            Num(core::Format(Store(w.rh * 100.0), "0")),
            Num(core::Format(w.w, "0.0000")),
            Num(core::Format(psychchart::DisplayEnthalpy(w.h), "0.00")),
            Num(core::Format(s.u.Pconv() * w.pw, "0.000")),
            Num(core::Format(Store(s.u.Dconv() * static_cast<double>(w.density)), "0.000"))};
}

double AltitudeOption(const Args& args) {
    const AltitudeScale& scale = AltitudeScale::Get();
    return args.NumberIn("alt", scale.first, scale.last, scale.Unit()).value_or(0.0);
}

// --batch: a header line naming two properties (and optionally alt), then one state a line.
void RunBatch(const Args& args, Output& out) {
    const AltitudeScale& scale = AltitudeScale::Get();
    const double defaultAltitude = AltitudeOption(args);
    Table t = StateTable("Psychrometric states");
    std::string line;
    std::vector<int> columns;   // property index, or kProperties for the altitude
    int number = 0;
    auto split = [](const std::string& text) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(text);
        while (std::getline(in, field, ',')) {
            const size_t a = field.find_first_not_of(" \t\r"), b = field.find_last_not_of(" \t\r");
            fields.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
        }
        if (!text.empty() && text.back() == ',') fields.emplace_back();
        return fields;
    };
    while (std::getline(std::cin, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const auto fields = split(line);
        if (columns.empty()) {
            for (const std::string& f : fields) {
                int p = 0;
                while (p < kProperties && f != kNames[p]) ++p;
                if (p == kProperties && f != "alt")
                    UsageError(where + "unknown column '" + f + "' (the header names two of tdb, twb, tdp, rh, w, h and may name alt)");
                columns.push_back(p);
            }
            continue;
        }
        if (fields.size() != columns.size())
            UsageError(where + "expected " + std::to_string(columns.size()) + " values, got " + std::to_string(fields.size()));
        Entered e;
        e.altitude = defaultAltitude;
        for (size_t c = 0; c < fields.size(); ++c) {
            const int p = columns[c];
            const double v = ParseNumber(fields[c], where + (p == kProperties ? std::string("alt") : kNames[p]));
            if (p == kProperties) {
                if ((v < scale.first || v > scale.last))
                    UsageError(where + "alt must be " + RangeText(scale.first, scale.last, scale.Unit()) + " (got " + fields[c] + ")");
                e.altitude = v;
            } else {
                e.shown[p] = v;
            }
        }
        t.AddRow(StateRow(SolveState(e, where), e.altitude));
    }
    if (columns.empty()) UsageError("--batch reads a header line and states from standard input; it got none");
    out.Add(std::move(t));
}

void Run(Context&, const Args& args, Output& out) {
    args.ExpectPositional(0, 0, "no words besides its options");
    if (args.Has("batch")) {
        for (const char* name : kNames)
            if (args.Has(name)) UsageError(std::string("--batch reads the states from standard input; --") + name + " is not used with it");
        RunBatch(args, out);
        return;
    }
    Entered e;
    e.altitude = AltitudeOption(args);
    for (int p = 0; p < kProperties; ++p) e.shown[p] = args.Number(kNames[p]);
    Table t = StateTable("Psychrometric state");
    t.AddRow(StateRow(SolveState(e, ""), e.altitude));
    out.Add(std::move(t));
}

constexpr const char* kHelp =
    "Usage: orvane-calc [--si] [--csv|--json] psych TWO-OF-THESE [--alt ALT]\n"
    "       orvane-calc [--si] [--csv|--json] psych --batch [--alt ALT] < states.csv\n"
    "A moist-air state from two of its properties, completed as the psychrometric scratch sheet\n"
    "completes a row: dry bulb, wet bulb, dew point, relative humidity, humidity ratio, enthalpy,\n"
    "water vapour pressure and density.\n\n"
    "  --tdb T     dry bulb, -76 to 158 °F (SI: -60 to 70 °C)\n"
    "  --twb T     wet bulb, same range, not above the dry bulb\n"
    "  --tdp T     dew point, same range\n"
    "  --rh RH     relative humidity, 0 to 100 percent\n"
    "  --w W       humidity ratio, 0 to 0.1 lb/lb (kg/kg), not above saturation\n"
    "  --h H       enthalpy, Btu/lb from dry air at 0 °F (SI: kJ/kg from dry air at 0 °C)\n"
    "  --alt ALT   altitude, -1000 to 10000 ft (SI: -300 to 3000 m); default sea level\n"
    "  --batch     read states from standard input: a header line naming two of\n"
    "              tdb,twb,tdp,rh,w,h (and optionally alt), then one state per line\n\n"
    "Pairs that do not fix a state (twb with h, tdp with w) are refused.\n"
    "Example: orvane-calc --si psych --tdb 25 --rh 50\n";

} // namespace

Command PsychCommand() {
    return {"psych", "a moist-air state from two of tdb, twb, tdp, rh, w, h", kHelp,
            {{"tdb"}, {"twb"}, {"tdp"}, {"rh"}, {"w"}, {"h"}, {"alt"}, {"batch", 0}}, Run};
}

} // namespace calc
