// partload: the annual bin analysis of a boiler, a chiller, an absorption chiller, a VAV fan or a
// pump at a weather site, with the summary and the bin table of the part-load screens.
#include "calc/CalcCommon.h"
#include "calc/CalcSites.h"

#include "climate/clsWeatherSite.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "plr/PLRScreens.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// Narrows to float, the type the screens store their inputs and coefficients in.
float Store(double x) { return static_cast<float>(x); }

// How an input is typed: shown = stored × factor + offset (the offset only for temperatures).
enum class Kind { Temperature, TemperatureDifference, UA, Capacity, Percent, Plain, Tons, SteamRate, AirFlow, Power, WaterFlow };

// Pairs an option name with how its value is converted between stored and shown units.
struct Typed {
    const char* option;
    Kind kind;
};

struct Machine {
    const char* name;
    const plr::Equipment& (*screen)();
    // Run pairs m->inputs[k] with the screen's e.inputs[k] by index, so this list must have as
    // many entries, in the same order, as the screen has inputs.
    std::vector<Typed> inputs;   // in the order of the screen's inputs
};

const std::vector<Machine>& Machines() {
    // Built once on first use and shared by Run, Help and PartLoadCommand; the names must be
    // distinct for the lookup in Run.
    static const std::vector<Machine> all{
        {"boiler", plr::BoilerScreen, {{"tbal", Kind::Temperature}, {"ua", Kind::UA}, {"qmax", Kind::Capacity}, {"eff", Kind::Percent}}},
        {"chiller", plr::VCChillerScreen, {{"tbal", Kind::Temperature}, {"ua", Kind::UA}, {"qmax", Kind::Capacity}, {"cop", Kind::Plain}}},
        {"absorption", plr::ACChillerScreen, {{"tbal", Kind::Temperature}, {"ua", Kind::UA}, {"qmax", Kind::Tons}, {"sr", Kind::SteamRate}}},
        {"fan", plr::FanScreen,
         {{"tbal", Kind::Temperature}, {"ua", Kind::UA}, {"vmax", Kind::AirFlow}, {"pmax", Kind::Power}, {"vmin", Kind::AirFlow}}},
        {"pump", plr::PumpScreen, {{"dt", Kind::TemperatureDifference}, {"gmax", Kind::WaterFlow}, {"pmax", Kind::Power}}},
    };
    return all;
}

bool SI() { return UseSIUnits != 0; }

// The multiplier from a stored value to a shown one; Percent and Plain values are shown as stored.
double Factor(Kind k, const clsPLRUnits& u) {
    switch (k) {
    case Kind::Temperature:
    case Kind::TemperatureDifference: return u.Tconv();
    case Kind::UA: return u.Rconv();
    case Kind::Capacity: return u.Econv();
    // Absorption capacity is stored in tons: in SI it is shown in the energy unit through 12 times
    // the energy conversion, otherwise it stays in tons.
    case Kind::Tons: return SI() ? 12.0 * u.Econv() : 1.0;
    case Kind::SteamRate: return u.Sconv();
    case Kind::AirFlow: return u.Vconv();
    case Kind::Power: return u.Pconv();
    case Kind::WaterFlow: return u.Gconv();
    case Kind::Percent:
    case Kind::Plain: return 1.0;
    }
    return 1.0;
}
double Offset(Kind k, const clsPLRUnits& u) { return k == Kind::Temperature ? u.Toff() : 0.0; }
// All but the temperature units drop the first character of the class's unit string.
std::string Unit(Kind k, const clsPLRUnits& u) {
    switch (k) {
    case Kind::Temperature:
    case Kind::TemperatureDifference: return u.Tunits();
    case Kind::UA: return u.Runits().substr(1);
    case Kind::Capacity: return u.Eunits().substr(1);
    case Kind::Tons: return SI() ? u.Eunits().substr(1) : "tons";
    case Kind::SteamRate: return u.Sunits().substr(1);
    case Kind::AirFlow: return u.Vunits().substr(1);
    case Kind::Power: return u.Punits().substr(1);
    case Kind::WaterFlow: return u.Gunits().substr(1);
    case Kind::Percent: return "percent";
    case Kind::Plain: return "";
    }
    return "";
}

const char* kCurveNames[4] = {"A", "B", "C", "D"};

// Runs one part-load analysis. It picks the machine from the positional word, refuses input
// options that belong only to other machines, settles each input in stored units, optionally
// replaces the curve, reads the site's bin hours, then analyses and presents. The summary table is
// added before the inputs table even though it is built after it.
void Run(Context& ctx, const Args& args, Output& out) {
    args.ExpectPositional(1, 1, "one of boiler, chiller, absorption, fan, pump");
    const std::string which = args.Positional()[0];
    const Machine* m = nullptr;
    // No break: the last match wins, which is the only match while names are distinct.
    for (const Machine& x : Machines())
        if (which == x.name) m = &x;
    if (!m) UsageError("partload takes one of boiler, chiller, absorption, fan, pump (got '" + which + "')");
    for (const Machine& other : Machines())
        for (const Typed& t : other.inputs) {
            // An option several machines share, such as tbal, ua or pmax, is accepted whenever
            // this machine has it too.
            const bool own = std::any_of(m->inputs.begin(), m->inputs.end(), [&](const Typed& x) { return std::string(x.option) == t.option; });
            if (!own && args.Has(t.option)) UsageError("partload " + which + " does not take --" + t.option);
        }
    const plr::Equipment& e = m->screen();
    // Built inside the run, so its conversions follow the unit system chosen for this run.
    const clsPLRUnits u;
    if (!args.Has("site")) UsageError("partload needs --site (an id or a name; orvane-calc sites lists them)");
    // Only the first --site value is used.
    const int16_t id = ResolveSite(ctx, args.Values("site").at(0));

    // Inputs: the screen's default slider positions unless typed, within the sliders' range.
    std::vector<float> values;
    Table inputs;
    inputs.title = "Inputs";
    inputs.AddColumn("Input");
    inputs.AddColumn("Value");
    for (size_t k = 0; k < e.inputs.size(); ++k) {
        const plr::InputSpec& spec = e.inputs[k];
        const Typed& typed = m->inputs[k];
        // Without a typed value the input keeps the screen's default slider position.
        float stored = plr::SliderValue(spec.offset, spec.span, spec.defaultPosition);
        const double f = Factor(typed.kind, u), off = Offset(typed.kind, u);
        // The slider's stored range in shown units. For example, with f = 2, off = 10, offset 5
        // and span 10, the range is 20 to 40, and a typed 30 is stored as (30 − 10) / 2 = 10.
        const double lo = spec.offset * f + off, hi = (spec.offset + spec.span) * f + off;
        if (const auto v = args.NumberIn(typed.option, lo, hi, Unit(typed.kind, u)))
            stored = std::clamp(Store((*v - off) / f), spec.offset, spec.offset + spec.span);
        values.push_back(stored);
        inputs.AddRow({Text(spec.label), Text(spec.show(stored, u))});
    }
    // Starts from the screen's coefficients; --curve takes four values and replaces all of them.
    plr::PartLoadCurve curve{e.coefficients[0], e.coefficients[1], e.coefficients[2], e.coefficients[3]};
    if (args.Has("curve")) {
        const auto& v = args.Values("curve");
        float* c[4] = {&curve.A, &curve.B, &curve.C, &curve.D};
        for (int j = 0; j < 4; ++j) {
            const double x = ParseNumber(v[j], std::string("--curve ") + kCurveNames[j]);
            // The typed text is range-checked as a number, but the coefficient itself is taken
            // from the text by CoefficientFromText.
            if (std::abs(x) > plr::kMaxCoefficient)
                UsageError(std::string("--curve ") + kCurveNames[j] + " must be " + RangeText(-plr::kMaxCoefficient, plr::kMaxCoefficient, "") +
                           " (got " + v[j] + ")");
            *c[j] = plr::CoefficientFromText(v[j]);
        }
    }
    const float coefficients[4] = {curve.A, curve.B, curve.C, curve.D};
    for (int j = 0; j < 4; ++j) inputs.AddRow({Text(std::string("Part-load curve ") + kCurveNames[j]), Num(ShortNumber(coefficients[j]))});
    inputs.AddRow({Text("Sum of coefficients"), Text(plr::SumCaption(curve))});

    clsWeatherSite site;
    ReadSite(ctx, site, id, true);
    plr::BinHours bins{};
    // Slot 0 holds bin kFirstBin; every bin through kLastBin is filled from the site.
    for (int k = plr::kFirstBin; k <= plr::kLastBin; ++k) bins[static_cast<size_t>(k - plr::kFirstBin)] = site.Bin_Hours(static_cast<int16_t>(k));
    // The analysis gets the stored values in screen-input order, not shown values.
    const plr::Analysis a = e.analyse(bins, values, curve);
    const plr::Shown shown = e.present(a, site.Site_name(), u);

    Table summary;
    summary.title = e.caption;
    summary.AddColumn("Summary");
    for (const plr::SummaryLine& line : shown.summary)
        if (!line.text.empty()) summary.AddRow({Text(line.text)});
    out.Add(std::move(summary));
    out.Add(std::move(inputs));

    Table bin;
    bin.title = "Bin table";
    // The first column holds bin temperatures, so its unit is forced to the temperature unit
    // whatever the screen gives.
    for (int c = 0; c < shown.cols; ++c) bin.AddColumn(shown.headers[c], c == 0 ? u.Tunits() : shown.units[c]);
    const float tc = u.Tconv(), to = u.Toff();
    for (const plr::Shown::Row& r : shown.rows) {
        // Each bin spans 5 stored degrees from lowerT. With a factor of 1 and an offset of 0,
        // lowerT 30 reads "30 to 35".
        std::vector<Cell> row{Text(core::Format(r.lowerT * tc + to, "0") + " to " + core::Format((r.lowerT + 5) * tc + to, "0")),
                              Num(core::Format(r.hours, "0"))};
        for (int c = 2; c < shown.cols; ++c) {
            // A value that cannot be formed is a dash: text, not a number.
            const bool number = !r.cells[c].empty() && r.cells[c].find_first_of("0123456789") != std::string::npos;
            row.push_back(number ? Num(r.cells[c]) : Text(r.cells[c]));
        }
        bin.AddRow(std::move(row));
    }
    std::vector<Cell> totals;
    // Only the first total is a label; the rest are numbers.
    for (int c = 0; c < shown.cols; ++c) totals.push_back(c == 0 ? Text(shown.totals[c]) : Num(shown.totals[c]));
    bin.AddRow(std::move(totals));
    out.Add(std::move(bin));
}

// Lists every machine's inputs with their ranges, worked out with the same conversions Run uses.
std::string Help() {
    std::string h =
        "Usage: orvane-calc [--si] [--csv|--json] partload MACHINE --site SITE [INPUTS] [--curve A B C D]\n"
        "The annual part-load analysis of the part-load screens over a site's temperature bins: the\n"
        "summary, the inputs and the bin table.\n\n"
        "  MACHINE         boiler, chiller, absorption, fan or pump\n"
        "  --site SITE     a weather site: an id, a name or the start of one (orvane-calc sites)\n"
        "  --curve A B C D the part-load curve f(PLR) = A + B PLR + C PLR² + D PLR³ (default the screen's)\n\n"
        "Inputs, in English units (SI with --si), default the screen's opening values:\n";
    const clsPLRUnits u;   // the English units in force before the run reads --si
    for (const Machine& m : Machines()) {
        h += "  " + std::string(m.name) + ":";
        const plr::Equipment& e = m.screen();
        for (size_t k = 0; k < e.inputs.size(); ++k) {
            const plr::InputSpec& s = e.inputs[k];
            const double f = Factor(m.inputs[k].kind, u), off = Offset(m.inputs[k].kind, u);
            h += "\n      --" + std::string(m.inputs[k].option) + "  " + s.label + ", " +
                 RangeText(s.offset * f + off, (s.offset + s.span) * f + off, Unit(m.inputs[k].kind, u));
        }
        h += "\n";
    }
    return h + "Example: orvane-calc partload boiler --site Boston --eff 80\n";
}

} // namespace

Command PartLoadCommand() {
    // Kept static so the c_str pointer placed in the Command stays valid after this function
    // returns.
    static const std::string help = Help();
    std::vector<OptionSpec> options{{"site"}, {"curve", 4}};
    // Inputs that several machines share are registered once; a name already in the list is
    // skipped.
    for (const Machine& m : Machines())
        for (const Typed& t : m.inputs)
            if (std::none_of(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == t.option; }))
                options.push_back({t.option});
    return {"partload", "part-load analysis of a boiler, chiller, absorption chiller, fan or pump", help.c_str(), options, Run};
}

} // namespace calc
