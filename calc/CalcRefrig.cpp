// refrigerant: a state or saturation rows from the refrigerant tables; cycle: the simple
// vapour-compression cycle of the cycle screen.
#include "calc/CalcCommon.h"

#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "refrig/VCCycle.h"
#include "refrig/clsRefrigerant.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace calc {

namespace {

// Narrows a double result to the 32-bit float that stored and shown values are held in, so the
// rounding to float happens at this one point.
float Store(double x) { return static_cast<float>(x); }

// The most rows --table writes.
constexpr int kMostTableRows = 1000;

// Lowers each byte for case-blind matching; the cast to unsigned char keeps bytes above 127 out of
// the negative range, which std::tolower does not accept.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The refrigerants of the reference database, in menu order.
std::vector<std::string> Names(Context& ctx) {
    // Keeps the catalogue order, so the lists in the usage messages and in the help tail follow
    // the menu.
    std::vector<std::string> names;
    try {
        for (const RefrigerantInfo& info : RefrigerantCatalogue(ctx.Database())) names.push_back(info.name);
    } catch (const core::DatabaseError& e) {
        // A database that cannot be read is reported with the environment exit status, not as a
        // bad argument.
        throw CalcError(kExitEnvironment, std::string("the refrigerant list cannot be read: ") + e.what());
    }
    return names;
}

std::string NameList(Context& ctx) {
    std::string list;
    // The separator goes only before the second and later names, so an empty catalogue gives an
    // empty list.
    for (const std::string& n : Names(ctx)) list += (list.empty() ? "" : ", ") + n;
    return list;
}

// The refrigerant named on the command line (any letter case), loaded from the database.
clsRefrigerant Load(Context& ctx, const Args& args) {
    // This is checked before ExpectPositional so that the message for a missing name can list the
    // names that are accepted.
    if (args.Positional().empty()) UsageError(args.Command() + " needs a refrigerant name (" + NameList(ctx) + ")");
    args.ExpectPositional(1, 1, "one refrigerant name");
    // Both sides are lowered, so "r134a" finds "R134a"; if two names differed only in case, the
    // first in catalogue order would be taken.
    const std::string wanted = Lower(args.Positional()[0]);
    for (const std::string& n : Names(ctx)) {
        if (Lower(n) != wanted) continue;
        clsRefrigerant r;
        try {
            // The properties are read under the catalogue's own spelling of the name, not the
            // spelling typed on the command line.
            r.GetRefrigerantData(n, ctx.Database());
        } catch (const core::DatabaseError& e) {
            throw CalcError(kExitEnvironment, "the properties of " + n + " cannot be read: " + e.what());
        }
        return r;
    }
    // The loop returns on any match, so this is reached only for a name that is not in the
    // catalogue; there is no return after it.
    UsageError("unknown refrigerant '" + args.Positional()[0] + "' (one of " + NameList(ctx) + ")");
}

// Stored properties (SI, the program's own reference) in the units in force, enthalpy and
// entropy on the reference the refrigerant screens show; each product held as a 32-bit value.
struct Shown {
    // hOff and sOff are initialised after si because they are declared after it, so si is already
    // set when the offsets are chosen; si must stay declared before them.
    explicit Shown(const clsRefrigerant& r)
        : hOff(si ? r.HoffsetSI() : r.HoffsetUCSU()), sOff(si ? r.SoffsetSI() : r.SoffsetUCSU()) {}
    const clsRefUnits u{};
    // Read from the global when each Shown is built; main sets UseSIUnits before any command runs.
    const bool si = UseSIUnits != 0;
    const float hOff, sOff;

    // Shown temperature = Tconv × stored + Toff; FromT undoes this, so FromT(T(t)) gives t back up
    // to float rounding.
    float T(float t) const { return Store(u.Tconv() * t + u.Toff()); }
    float P(float p) const { return Store(u.Pconv() * p); }
    // The offset moves enthalpy onto the screens' reference; HDifference leaves it out because the
    // offset cancels in a difference such as hg − hf.
    float H(float h) const { return u.Hconv() * h - hOff; }
    float HDifference(float dh) const { return dh * u.Hconv(); }
    float S(float s) const { return u.Sconv() * s - sOff; }
    float SDifference(float ds) const { return ds * u.Sconv(); }
    float V(float v) const { return u.Vconv() * v; }
    // FromTDifference leaves out Toff because a superheat or other temperature difference has no
    // zero offset.
    float FromT(double shown) const { return Store((shown - u.Toff()) / u.Tconv()); }
    float FromTDifference(double shown) const { return Store(shown / u.Tconv()); }
    float FromP(double shown) const { return Store(shown / u.Pconv()); }
    std::string TUnit() const { return u.Tunits(); }
    std::string PUnit() const { return u.Punits().substr(1); }
    // The saturation table's patterns.
    std::string TText(float t) const { return core::Format(T(t), "###0.0"); }
    // Whole units of pressure in SI, two decimals otherwise.
    std::string PText(float p) const { return core::Format(P(p), si ? "#,##0" : "#,##0.00"); }
    std::string HText(float h) const { return core::Format(H(h), "##0.00"); }
    std::string SText(float s) const { return core::Format(S(s), "0.0000"); }
    std::string VText(float v) const { return core::Format(V(v), "0.000000"); }
};

// ---- refrigerant ----------------------------------------------------------------------------------

void SaturationRows(const clsRefrigerant& r, const Shown& d, const std::vector<float>& temperatures, Output& out) {
    // Each row looks up the saturation pressure of its temperature and reads every fluid and
    // vapour property at that pressure.
    Table t;
    t.title = r.Name() + " saturation properties";
    t.AddColumn("Temperature", d.TUnit());
    t.AddColumn("Pressure", d.PUnit());
    t.AddColumn("vf", d.u.Vunits());
    t.AddColumn("vg", d.u.Vunits());
    t.AddColumn("hf", d.u.Hunits());
    t.AddColumn("hfg", d.u.Hunits());
    t.AddColumn("hg", d.u.Hunits());
    t.AddColumn("sf", d.u.Sunits());
    t.AddColumn("sfg", d.u.Sunits());
    t.AddColumn("sg", d.u.Sunits());
    // One row for each temperature, in the order given; an empty list gives a table with headers
    // only.
    for (float temp : temperatures) {
        const float p = r.SaturatedPressure(temp);
        const float hf = r.FluidEnthalpy(p), hg = r.VaporEnthalpy(p), sf = r.FluidEntropy(p), sg = r.VaporEntropy(p);
        // hfg and sfg are formatted from differences without the offsets, while hf, hg, sf and sg
        // carry them.
        t.AddRow({Num(d.TText(temp)), Num(d.PText(p)), Num(d.VText(r.FluidVolume(p))), Num(d.VText(r.VaporVolume(p))), Num(d.HText(hf)), Num(core::Format(d.HDifference(hg - hf), "##0.00")),
                  Num(d.HText(hg)), Num(d.SText(sf)), Num(core::Format(d.SDifference(sg - sf), "0.0000")), Num(d.SText(sg))});
    }
    out.Add(std::move(t));
}

// The reach of one refrigerant's tables: the saturation table spans entries 1 to 60, the
// superheat grid its 41 temperatures.
struct TableLimits {
    // The limits are taken from the first and last saturation entries and from the top of the
    // superheat grid, all in stored units; tRange is formatted once for the messages.
    TableLimits(const clsRefrigerant& r, const Shown& d)
        : tLow(r.TSat(1)), tHigh(r.TSat(clsRefrigerant::kSatEntries)), pLow(r.PSat(1)),
          pHigh(r.PSat(clsRefrigerant::kSatEntries)), gridTop(r.T(clsRefrigerant::kGridTemperatures)),
          tRange(RangeText(d.T(tLow), d.T(tHigh), d.TUnit())) {}
    // tRange is built from tLow and tHigh, so these members must stay declared before it.
    const float tLow, tHigh, pLow, pHigh, gridTop;
    const std::string tRange;
};

// Ends the run as no result (status 3 in the help text) and names the offending temperature in
// shown units.
[[noreturn]] void OutsideTheTables(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const std::string& what,
                                   float t) {
    NoResult(what + " " + core::Format(d.T(t), "0.0") + d.TUnit() + " lies outside the tables of " + r.Name() + " (" +
             lim.tRange + ")");
}

// --table FROM TO STEP: saturation rows at the shown temperatures FROM, FROM + STEP, ... TO.
void SaturationTable(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const Args& args, Output& out) {
    // --table replaces the state options, so any of them given alongside it is a usage error
    // rather than being ignored.
    for (const char* o : {"t", "p", "x", "superheat"})
        if (args.Has(o)) UsageError(std::string("--table writes saturation rows; --") + o + " is not used with it");
    // The three values declared for --table in RefrigerantCommand are read as FROM, TO and STEP.
    const auto& v = args.Values("table");
    const double from = ParseNumber(v[0], "--table FROM"), to = ParseNumber(v[1], "--table TO"),
                 step = ParseNumber(v[2], "--table STEP");
    // The 0.05 margin in shown units is half the table's 0.1 resolution, so an end point typed as
    // the table shows it still passes.
    for (double x : {from, to})
        if (x < d.T(lim.tLow) - 0.05 || x > d.T(lim.tHigh) + 0.05)
            UsageError("--table temperatures must be " + lim.tRange + " for " + r.Name() + " (got " + ShortNumber(x) + ")");
    if (to < from) UsageError("--table TO must not be below FROM");
    // Written as !(step > 0) so that a NaN step is rejected along with zero and negative steps.
    if (!(step > 0)) UsageError("--table STEP must be above 0 (got " + v[2] + ")");
    // Estimated row count: 0 to 50 in steps of 0.05 gives 1001 and is refused, while steps of 0.1
    // give 501.
    if ((to - from) / step + 1 > kMostTableRows)
        UsageError("--table gives more than " + std::to_string(kMostTableRows) + " rows; use a larger STEP");
    std::vector<float> temperatures;
    // Each temperature is from + k × step rather than a running sum, so error does not build up;
    // the step × 1e-6 slack keeps TO when rounding lands just above it, for example 0 to 0.3 in
    // steps of 0.1, where 3 × 0.1 is slightly above 0.3.
    for (int k = 0; from + k * step <= to + step * 1e-6; ++k)
        temperatures.push_back(std::clamp(d.FromT(from + k * step), lim.tLow, lim.tHigh));
    SaturationRows(r, d, temperatures, out);
}

// The state as given: temperature and pressure (stored units) where the command line names them,
// the pressure held within the saturation table.
struct GivenState {
    // t and p are empty when not given; SaturationBelowSuperheat fills t for a state given by
    // pressure and superheat.
    bool hasX, hasSuperheat;
    std::optional<float> t, p;
};

GivenState ReadGivenState(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const Args& args) {
    const bool hasT = args.Has("t"), hasP = args.Has("p"), hasX = args.Has("x"), hasSH = args.Has("superheat");
    // Accepts exactly two of the four options, or --t or --p alone: "--t --x" and "--p" pass,
    // while "--x" alone or "--t --p --x" fail.
    if (hasT + hasP + hasX + hasSH != 2 && !(hasT + hasP == 1 && !hasX && !hasSH))
        UsageError("refrigerant needs --t or --p, with --x, --superheat or the other of --t/--p (or --table FROM TO STEP)");
    // "--x --superheat" passes the count above, so this test is what rejects it.
    if (hasX && hasSH) UsageError("--x and --superheat exclude each other");
    GivenState g{hasX, hasSH, {}, {}};
    // The temperature is not range-checked here; each Saturation function checks it against its
    // own limits.
    if (hasT) g.t = d.FromT(*args.Number("t"));
    if (hasP) {
        const double shown = *args.Number("p");
        // Zero, negative and NaN pressures are all rejected here.
        if (!(shown > 0)) UsageError("--p must be above 0 " + d.PUnit() + " (got " + args.Values("p")[0] + ")");
        g.p = d.FromP(shown);
        // A relative margin of 0.01% lets through a pressure typed as the table rounds it; the
        // clamp that follows keeps later lookups inside the table.
        if (*g.p < lim.pLow * 0.9999f || *g.p > lim.pHigh * 1.0001f)
            NoResult("the pressure " + args.Values("p")[0] + " " + d.PUnit() + " lies outside the tables of " + r.Name() +
                     " (" + RangeText(d.P(lim.pLow), d.P(lim.pHigh), d.PUnit()) + ")");
        *g.p = std::clamp(*g.p, lim.pLow, lim.pHigh);
    }
    return g;
}

// Saturation temperature and pressure of the state; for a state given by superheat, its
// temperature too.
struct Saturation {
    // Both start at zero and are always overwritten by one of the three functions below.
    float t = 0, p = 0;
};

Saturation SaturationBelowSuperheat(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const Args& args,
                                    GivenState& g) {
    // The largest superheat accepted is the span from the lowest saturation temperature to the top
    // of the grid, in shown units.
    const auto sh = args.NumberIn("superheat", 0, d.T(lim.gridTop) - d.T(lim.tLow), d.TUnit());
    const float dt = d.FromTDifference(*sh);
    Saturation sat;
    // With --t, the saturation point lies dt below it: T 10 with superheat 5 gives saturation at 5
    // in shown units, and that point must lie within the saturation table.
    if (g.t) {
        sat.t = Store(*g.t - dt);
        if (sat.t < lim.tLow - 0.005f || sat.t > lim.tHigh + 0.005f) OutsideTheTables(r, d, lim, "the saturation temperature", sat.t);
        sat.p = r.SaturatedPressure(sat.t);
    } else {
        // With --p, the given pressure fixes the saturation point, and the state's temperature is
        // that saturation temperature plus dt, written back into g.
        sat.p = *g.p;
        sat.t = r.SaturatedTemperature(sat.p);
        g.t = Store(sat.t + dt);
    }
    // Whichever way the temperature was found, it must not lie above the top of the superheat
    // grid.
    if (*g.t > lim.gridTop + 0.005f) OutsideTheTables(r, d, lim, "the temperature", *g.t);
    return sat;
}

// Superheated vapour given by temperature and pressure.
Saturation SaturationAtPressure(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const GivenState& g) {
    // The saturation point is taken at the given pressure; the given temperature then places the
    // state relative to it.
    Saturation sat{r.SaturatedTemperature(*g.p), *g.p};
    if (*g.t > lim.gridTop + 0.005f) OutsideTheTables(r, d, lim, "the temperature", *g.t);
    // Within the shown tenth of a degree of saturation the state is not fixed by T and P.
    if (d.TText(*g.t) == d.TText(sat.t))
        UsageError("--t and --p are a saturated state (" + d.TText(sat.t) + d.TUnit() + "); give --x for its quality");
    // A temperature below saturation at this pressure is subcooled liquid, which these tables do
    // not cover, so it ends as no result.
    if (*g.t < sat.t)
        NoResult("the state is subcooled liquid (saturation at " + d.TText(sat.t) + d.TUnit() +
                 "); the tables hold saturated states and superheated vapour");
    return sat;
}

// A saturated state given by its temperature or its pressure.
Saturation SaturationGiven(const clsRefrigerant& r, const Shown& d, const TableLimits& lim, const GivenState& g) {
    // A pressure alone was already clamped in ReadGivenState, so only its saturation temperature
    // is needed.
    if (!g.t) return {r.SaturatedTemperature(*g.p), *g.p};
    // The 0.005 margin is in stored units; the clamp then keeps SaturatedPressure inside the
    // table.
    if (*g.t < lim.tLow - 0.005f || *g.t > lim.tHigh + 0.005f) OutsideTheTables(r, d, lim, "the temperature", *g.t);
    const float t = std::clamp(*g.t, lim.tLow, lim.tHigh);
    return {t, r.SaturatedPressure(t)};
}

// One row: the wet state of quality --x at the saturation, or the superheated vapour at T.
void StateRow(const clsRefrigerant& r, const Shown& d, const Args& args, const GivenState& g, const Saturation& sat,
              Output& out) {
    Table tab;
    tab.title = r.Name();
    tab.AddColumn("Temperature", d.TUnit());
    tab.AddColumn("Pressure", d.PUnit());
    tab.AddColumn("Region");
    tab.AddColumn("Quality");
    // The unit is "°F" when the temperature unit ends in F and "K" otherwise, because a difference
    // in °C equals one in kelvin.
    tab.AddColumn("Superheat", d.TUnit().substr(d.TUnit().size() - 1) == "F" ? "°F" : "K");
    tab.AddColumn("Volume", d.u.Vunits());
    tab.AddColumn("Enthalpy", d.u.Hunits());
    tab.AddColumn("Entropy", d.u.Sunits());
    const float hf = r.FluidEnthalpy(sat.p), hg = r.VaporEnthalpy(sat.p), sf = r.FluidEntropy(sat.p), sg = r.VaporEntropy(sat.p);
    if (g.hasX) {
        const float x = Store(*args.NumberIn("x", 0, 1, "(a mass fraction of vapour)"));
        // The lever rule: x = 0.25 gives hf plus a quarter of hfg, and the same for entropy and
        // volume.
        const float h = hf + x * (hg - hf), s = sf + x * (sg - sf);
        const float vf = r.FluidVolume(sat.p), v = vf + x * (r.VaporVolume(sat.p) - vf);
        // Only exactly 0 or exactly 1 are named saturated liquid or saturated vapour; anything
        // between is wet vapour.
        tab.AddRow({Num(d.TText(sat.t)), Num(d.PText(sat.p)),
                    Text(x == 0 ? "saturated liquid" : x == 1 ? "saturated vapour" : "wet vapour"), Num(core::Format(x, "0.000")),
                    Text(""), Num(d.VText(v)), Num(d.HText(h)), Num(d.SText(s))});
    } else {
        const float t = *g.t;
        // Superheated properties come from the state temperature and the saturation pressure,
        // which is the given pressure or the pressure below the superheat.
        const float h = r.Gaseous_Enthalpy(t, sat.p), s = r.Gaseous_Entropy(t, sat.p), v = r.Gaseous_Volume(t, sat.p);
        // Any non-finite property from the grid lookup is reported as a state outside the
        // superheat tables.
        if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(v))
            NoResult("the state lies outside the superheat tables of " + r.Name());
        // A state exactly at saturation, such as superheat 0, is labelled saturated vapour; the
        // superheat column is Tconv × (t − sat.t), with no offset.
        tab.AddRow({Num(d.TText(t)), Num(d.PText(sat.p)), Text(t > sat.t ? "superheated vapour" : "saturated vapour"), Text(""),
                    Num(core::Format(Store(d.u.Tconv() * (t - sat.t)), "0.0")), Num(d.VText(v)), Num(d.HText(h)), Num(d.SText(s))});
    }
    out.Add(std::move(tab));
}

void RunRefrigerant(Context& ctx, const Args& args, Output& out) {
    const clsRefrigerant r = Load(ctx, args);
    const Shown d(r);
    const TableLimits lim(r, d);
    // --table takes precedence over the state options, and SaturationTable itself rejects any of
    // them given with it.
    if (args.Has("table")) return SaturationTable(r, d, lim, args, out);

    GivenState g = ReadGivenState(r, d, lim, args);
    Saturation sat;
    // Superheat is tested first because it may come with either --t or --p; --t with --p follows,
    // and the rest are saturated states.
    if (g.hasSuperheat) {
        sat = SaturationBelowSuperheat(r, d, lim, args, g);
    } else if (g.t && g.p) {
        sat = SaturationAtPressure(r, d, lim, g);
    } else {
        sat = SaturationGiven(r, d, lim, g);
        // --t or --p alone, without --x, gives the full saturation row rather than a state row.
        if (!g.hasX) return SaturationRows(r, d, {sat.t}, out);
    }
    StateRow(r, d, args, g, sat, out);
}

constexpr const char* kRefrigerantHelp =
    "Usage: orvane-calc [--si] [--csv|--json] refrigerant NAME (--t T | --p P) [--x X | --superheat DT]\n"
    "       orvane-calc [--si] [--csv|--json] refrigerant NAME --t T --p P\n"
    "       orvane-calc [--si] [--csv|--json] refrigerant NAME --table FROM TO STEP\n"
    "A refrigerant state from its tables, as the refrigerant screens interpolate them.\n\n"
    "  NAME               a refrigerant of the database (listed at the end)\n"
    "  --t T              temperature, °F (SI: °C)\n"
    "  --p P              pressure, psia (SI: kPa)\n"
    "  --x X              quality of a saturated mixture, 0 (liquid) to 1 (vapour)\n"
    "  --superheat DT     degrees above saturation; with --t the saturation temperature is T - DT\n"
    "  --table F T S      saturation rows from F to T in steps of S degrees\n\n"
    "Alone, --t or --p gives the saturation row at that temperature or pressure; --t with --p\n"
    "gives superheated vapour.  A state outside the tables (or subcooled liquid) ends with status 3.\n"
    "Example: orvane-calc --si refrigerant R134a --t 0 --x 1\n";

// After the help, the refrigerants of the database (the shell completion reads this line).
void ListRefrigerants(Context& ctx, std::FILE* out) { std::fprintf(out, "Refrigerants: %s\n", NameList(ctx).c_str()); }

// ---- cycle ------------------------------------------------------------------------------------------

void RunCycle(Context& ctx, const Args& args, Output& out) {
    const clsRefrigerant r = Load(ctx, args);
    const Shown d(r);
    // The cycle screen's slider ranges.
    const refrig::SliderRanges ranges = refrig::SliderRangesFor(r.Name(), r.CriticalTemperature());
    // Slider positions 0 and kSliderMax give the lowest and highest temperatures of each range.
    const float tcLow = refrig::CondensingTemperature(0, ranges), tcHigh = refrig::CondensingTemperature(refrig::kSliderMax, ranges);
    const float teLow = refrig::EvaporatingTemperature(0, ranges), teHigh = refrig::EvaporatingTemperature(refrig::kSliderMax, ranges);
    // The power mapping runs the other way: kSliderMax gives the smallest power and 0 the largest.
    const float wLow = refrig::CompressorPowerHp(refrig::kSliderMax), wHigh = refrig::CompressorPowerHp(0);
    const bool si = d.si;
    const auto powerShown = [&](float hp) { return si ? Store(hp * refrig::kKwPerHp) : hp; };
    const char* powerUnit = si ? "kW" : "HP";

    // Both temperatures are range-checked in shown units; NumberIn gives an empty value when the
    // option is absent, which the next line reports.
    const auto te = args.NumberIn("te", d.T(teLow), d.T(teHigh), d.TUnit());
    const auto tc = args.NumberIn("tc", d.T(tcLow), d.T(tcHigh), d.TUnit());
    if (!te || !tc) UsageError("cycle needs --te (evaporating) and --tc (condensing temperature)");
    const auto power = args.NumberIn("power", powerShown(wLow), powerShown(wHigh), powerUnit);
    const float teC = d.FromT(*te), tcC = d.FromT(*tc);
    // Power is held in HP; an SI value in kW is converted back, and a missing --power takes the
    // largest value, wHigh.
    const float hp = power ? Store(si ? *power / refrig::kKwPerHp : *power) : wHigh;
    refrig::CompressorSettings compressor;
    // The limit is a shown difference: subtracting d.T(0) cancels the temperature offset.
    if (const auto sh = args.NumberIn("superheat", 0, d.T(refrig::kSuperheatMaxK) - d.T(0), si ? "K" : "°F"))
        compressor.superheatK = d.FromTDifference(*sh);
    // Settings not given keep the defaults of CompressorSettings.
    if (const auto eta = args.NumberIn("eta", refrig::kIsentropicEfficiencyMin, 1, ""))
        compressor.isentropicEfficiency = Store(*eta);

    // The solver takes the stored-unit temperatures and the power in HP.
    const refrig::VCCycleResult c = refrig::SolveVCCycle(r, tcC, teC, hp, compressor);
    if (!c.outletFound) NoResult("the compressor outlet of this cycle lies beyond the tables of " + r.Name());
    const float hOff = d.hOff, sOff = d.sOff;
    const clsRefUnits& u = d.u;

    Table states;
    states.title = r.Name() + " cycle states";
    states.AddColumn("State");
    states.AddColumn("Temperature", d.TUnit());
    states.AddColumn("Pressure", d.PUnit());
    states.AddColumn("Enthalpy", u.Hunits());
    states.AddColumn("Entropy", u.Sunits());
    // Indices 1 to 4 of the state arrays are the four cycle states, each converted with the same
    // factors and offsets as the refrigerant screens use.
    for (int k = 1; k <= 4; ++k)
        states.AddRow({Num(std::to_string(k)), Num(core::Format(u.Tconv() * c.state.T[k] + u.Toff(), "0.0")),
                       Num(core::Format(Store(u.Pconv() * c.state.P[k]), "0")), Num(core::Format(u.Hconv() * c.state.H[k] - hOff, "0")),
                       Num(core::Format(u.Sconv() * c.state.S[k] - sOff, "0.0000"))});
    out.Add(std::move(states));

    Table rates;
    rates.title = "Cycle";
    rates.AddColumn("Quantity");
    rates.AddColumn("Value");
    rates.AddColumn("Unit");
    // Each rate goes through Econv to one decimal, and its unit is Eunits without its first
    // character.
    const auto rate = [&](float kw) { return Num(core::Format(u.Econv() * kw, "0.0")); };
    const std::string eUnit = u.Eunits().substr(1);
    rates.AddRow({Text("Condenser temperature"), Num(core::Format(u.Tconv() * tcC + u.Toff(), "0.0")), Text(d.TUnit())});
    rates.AddRow({Text("Energy rejection rate"), rate(c.rejectionRate), Text(eUnit)});
    // The work input is shown from the power that was used, converted to kW in SI.
    rates.AddRow({Text("Compressor work input"), Num(si ? core::Format(hp * refrig::kKwPerHp, "0.0") : core::Format(hp, "0")), Text(powerUnit)});
    rates.AddRow({Text("Refrigerant flow rate"), Num(core::Format(u.Fconv() * c.massFlow, si ? "0.000" : "0")), Text(u.Funits().substr(1))});
    rates.AddRow({Text("Overall chiller COP"), Num(core::Format(c.cop, "0.00")), Text("")});
    rates.AddRow({Text("Evaporator temperature"), Num(core::Format(u.Tconv() * teC + u.Toff(), "0.0")), Text(d.TUnit())});
    rates.AddRow({Text("Chiller cooling rate"), rate(c.coolingRate), Text(eUnit)});
    out.Add(std::move(rates));
}

constexpr const char* kCycleHelp =
    "Usage: orvane-calc [--si] [--csv|--json] cycle NAME --te T --tc T [--power W] [--superheat DT]\n"
    "                   [--eta E]\n"
    "The simple vapour-compression cycle of the cycle screen: the four states, the flow and heat\n"
    "rates and the COP.\n\n"
    "  NAME        a refrigerant of the database (listed at the end)\n"
    "  --te T      evaporating temperature, the screen's range: 23 to 68 °F (SI: -5 to 20 °C),\n"
    "              lower for the low-temperature refrigerants, below the critical point for R744\n"
    "  --tc T      condensing temperature, 77 to 149 °F (SI: 25 to 65 °C), likewise\n"
    "  --power W   compressor work input, 1 to 80.42 HP (SI: 0.746 to 60 kW); default the largest\n"
    "  --superheat DT  suction superheat above the evaporating temperature, 0 to 36 °F (SI: 0 to\n"
    "              20 K); default 9 °F (5 K), the screen's\n"
    "  --eta E     isentropic efficiency of the compressor, 0.5 to 1; default 0.85, the screen's\n"
    "Example: orvane-calc --si cycle R134a --te 2 --tc 50 --power 20\n";

} // namespace

Command RefrigerantCommand() {
    // --table is declared with three values; the help tail lists the refrigerants of the database
    // after the help text.
    return {"refrigerant", "a refrigerant state from T or P with quality, superheat or both; saturation rows",
            kRefrigerantHelp, {{"t"}, {"p"}, {"x"}, {"superheat"}, {"table", 3}}, RunRefrigerant, ListRefrigerants};
}

Command CycleCommand() {
    // The cycle help ends with the same refrigerant list as the refrigerant command.
    return {"cycle", "the states, rates and COP of the vapour-compression cycle", kCycleHelp,
            {{"te"}, {"tc"}, {"power"}, {"superheat"}, {"eta"}}, RunCycle, ListRefrigerants};
}

} // namespace calc
