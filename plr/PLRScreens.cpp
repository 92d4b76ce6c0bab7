/*
 * Builds the five part-load screens, each an Equipment record created once as a function-local
 * static on its first call. A record bundles its name strings, its input list with a read-out
 * function per input, the opening curve coefficients, and two functions: an Analyse function and a
 * Present function. The Analyse function unpacks the input vector in the order the inputs are
 * listed and calls the matching analysis. The Present function starts from Skeleton and fills
 * columns 2 onward in display units. It then adds totals, summary lines, an undersize warning and
 * the chart. Stored values stay in the analysis's own units, and the global UseSIUnits flag only
 * decides how they are shown.
 */
#include "plr/PLRScreens.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"

#include <cmath>

namespace plr {

namespace {

using core::Format;

// Exact unit definitions for the steam data: 1 psi = 6.894757 kPa, 1 Btu/lb = 2.326 kJ/kg.
constexpr float kKPaPerPsi = 6.894757f;
constexpr float kKJPerKgPerBtuPerLb = 2.326f;

// Any nonzero value of the global flag selects SI, and each caller reads it at call time rather
// than keeping a copy.
bool SI() { return UseSIUnits != 0; }

// ---- input read-outs ------------------------------------------------------------------------

std::string ShowTemperature(float t, const clsPLRUnits& u) { return Format(t * u.Tconv() + u.Toff(), "0.0") + u.Tunits(); }
// The boiler's heat-loss coefficient reads in whole units, while the chillers and the fan use the
// one-decimal ShowUA below.
std::string ShowUAWhole(float v, const clsPLRUnits& u) { return Format(v * u.Rconv(), "0") + u.Runits(); }
std::string ShowUA(float v, const clsPLRUnits& u) { return Format(v * u.Rconv(), "0.0") + u.Runits(); }
// The boiler's maximum input uses the whole-unit form, and the vapour-compression chiller's
// capacity uses the one-decimal ShowCapacity.
std::string ShowCapacityWhole(float v, const clsPLRUnits& u) { return Format(v * u.Econv(), "0") + u.Eunits(); }
std::string ShowCapacity(float v, const clsPLRUnits& u) { return Format(v * u.Econv(), "0.0") + u.Eunits(); }
// The efficiency is stored as a percent number, so it is shown unconverted in both unit systems.
std::string ShowPercent(float v, const clsPLRUnits&) { return Format(v, "0") + " percent"; }
std::string ShowCOP(float v, const clsPLRUnits&) { return Format(v, "0.00"); }
// In SI, tons become kBtu/hr through the factor 12 and then go through the energy-rate conversion,
// so 250 tons is first 3000 kBtu/hr.
std::string ShowTons(float v, const clsPLRUnits& u) {
    if (SI()) return Format(v * 12.0f * u.Econv(), "0") + u.Eunits();
    return Format(v, "0") + " tons of cooling";
}
// The SI steam rate gets two decimals, the inch-pound rate one.
std::string ShowSteamRate(float v, const clsPLRUnits& u) { return Format(v * u.Sconv(), SI() ? "0.00" : "0.0") + u.Sunits(); }
// Air flow: whole CFM, or m³/s to two decimals (whole m³/s would move in steps of 2100 CFM).
std::string ShowAirFlow(float v, const clsPLRUnits& u) { return Format(v * u.Vconv(), SI() ? "0.00" : "0") + u.Vunits(); }
std::string ShowPower(float v, const clsPLRUnits& u) { return Format(v * u.Pconv(), "0.0") + u.Punits(); }
// A temperature difference: factor only, no offset.
std::string ShowTempDifference(float v, const clsPLRUnits& u) { return Format(v * u.Tconv(), "0") + u.Tunits(); }
std::string ShowWaterFlow(float v, const clsPLRUnits& u) { return Format(v * u.Gconv(), "0.0") + u.Gunits(); }

// ---- shared pieces of the presentation ------------------------------------------------------

// The text of a cell that has no value.
constexpr const char* kNoValue = "\u2014";

// A table cell: its value in the pattern, or the dash when it has none.
std::string CellText(const Analysis& a, int row, int col, float shownValue, const char* pattern) {
    // An undefined cell never reaches Format, so whatever shownValue holds there is ignored.
    return a.Undefined(row, col) ? kNoValue : Format(shownValue, pattern);
}

// An energy to at least three significant figures (whole units from 100 up).
std::string Energy(float v) {
    // Zero shows as "0" rather than "0.000". For example, 56.78 shows as "56.8", 3.456 as "3.46"
    // and 0.1234 as "0.123".
    const float magnitude = std::fabs(v);
    if (magnitude >= 100 || magnitude == 0) return Format(v, "0");
    if (magnitude >= 10) return Format(v, "0.0");
    if (magnitude >= 1) return Format(v, "0.00");
    return Format(v, "0.000");
}

std::string HoursLine(const char* start, float hours) {
    // 730 is 8760 / 12, the hours of an average month. For example, 2190 hours reads "2190 hours
    // during the year (3.0 months)".
    return start + Format(hours, "0") + " hours during the year (" + Format(hours / 730.0f, "0.0") + " months)";
}

// The hours of every listed bin: the column's total (the balance-temperature bin is listed but
// its hours are not heating or cooling hours, so the summary's hours can be fewer).
float ListedHours(const Analysis& a) {
    float sum = 0;
    // Column 1 is summed over every listed row, the balance-temperature row included.
    for (int i = 0; i < a.rows; ++i) sum += a.Col(i, 1);
    return sum;
}

// The common skeleton: headers, units, one row per bin with columns 0 and 1 left to the frame.
Shown Skeleton(const Analysis& a, std::vector<std::string> headers, std::vector<std::string> units) {
    Shown s;
    // The caller's headers describe columns 2 onward. Six headers give 8 columns, which is the
    // whole of kMaxCols.
    s.cols = static_cast<int>(headers.size()) + 2;
    s.headers = {"Bin range", "Hours in bin"};
    s.headers.insert(s.headers.end(), headers.begin(), headers.end());
    s.units = {"", "Hrs"};
    s.units.insert(s.units.end(), units.begin(), units.end());
    // Every total starts blank, so a Present function fills only the columns whose values can be
    // added.
    s.totals.assign(s.cols, "");
    s.totals[0] = "Totals";
    for (int i = 0; i < a.rows; ++i) {
        Shown::Row r;
        // The bin's lower temperature and its hours are carried on the row, not as cell text. That
        // is why cells 0 and 1 stay empty.
        r.lowerT = a.Col(i, 0);
        r.hours = a.Col(i, 1);
        r.cells.assign(s.cols, "");
        s.rows.push_back(std::move(r));
    }
    return s;
}

void Line(Shown& s, const std::string& text) { s.summary.push_back({SummaryLine::Text, text}); }
void Title(Shown& s, const std::string& text) { s.summary.push_back({SummaryLine::Title, text}); }
void Warning(Shown& s, std::initializer_list<const char*> lines) {
    for (const char* l : lines) s.summary.push_back({SummaryLine::Warning, l});
}
void Chart(Shown& s, const Analysis& a, const char* title) {
    // The chart takes the 21 values and the axis top exactly as the analysis left them, without
    // unit conversion.
    s.chart = true;
    s.chartTitle = title;
    s.yMax = a.yMax;
    s.values = a.chart;
}
// The averages and yearly energy of the boiler and chiller summaries; `measure` is the
// machine's efficiency figure, `delivered` what its output is called.
void EnergyLines(Shown& s, const Analysis& a, const clsPLRUnits& u, const std::string& machine, const std::string& measure,
                 const std::string& delivered) {
    // Energy and output are both MMBtu, so one factor converts both. The averages are ratios of
    // like units and need no conversion.
    const float cc = u.Cconv();
    Line(s, "The average " + machine + " PLR is " + Format(a.AveragePLR(), "0.00"));
    Line(s, "The average " + machine + " " + measure + " is " + Format(a.AverageEfficiency(), "0.00"));
    Line(s, "The annual energy consumption is " + Energy(cc * a.energy) + u.Cunits());
    Line(s, "The amount of " + delivered + " is " + Energy(cc * a.output) + u.Cunits());
}

// ---- boiler ---------------------------------------------------------------------------------

Analysis AnalyseBoiler(const BinHours& b, const std::vector<float>& v, const PartLoadCurve& f) {
    // The order of v follows the order of the boiler screen's inputs: balance temperature,
    // heat-loss coefficient, maximum input, efficiency. Four elements are required.
    return Boiler_PLR(b, {v[0], v[1], v[2], v[3]}, f);
}

Shown PresentBoiler(const Analysis& a, const std::string& site, const clsPLRUnits& u) {
    Shown s = Skeleton(a, {"heating load", "PLR", "Fuel input", "Boiler efficiency", "Fuel used", "Net output"},
                       {u.Eunits(), "-", u.Eunits(), "-", u.Cunits(), u.Cunits()});
    const float ec = u.Econv(), cc = u.Cconv();
    for (int i = 0; i < a.rows; ++i) {
        auto& c = s.rows[i].cells;
        c[2] = Format(ec * a.Col(i, 2), "0");
        c[3] = Format(a.Col(i, 3), "0.00");
        c[4] = Format(ec * a.Col(i, 4), "0");
        // A bin with no fuel input has no efficiency, so its cell shows the dash.
        c[5] = CellText(a, i, 5, a.Col(i, 5), "0.000");
        c[6] = Format(cc * a.Col(i, 6), "0");
        c[7] = Format(cc * a.Col(i, 7), "0");
    }
    // The table total counts every listed bin's hours, while the summary below uses a.hours. The
    // two differ by the balance-temperature bin's hours.
    s.totals[1] = Format(ListedHours(a), "0");
    s.totals[6] = Format(cc * a.energy, "0");
    // PLR, input rate and efficiency are not summed, so their totals stay blank.
    s.totals[7] = Format(cc * a.output, "0");

    Title(s, "Results of annual boiler analysis for " + site);
    // The table totals are already set, so the table is complete even when the summary ends early.
    Line(s, HoursLine("Heating is required for ", a.hours));
    if (a.hours == 0) return s;   // no averages can be formed: the summary ends here
    EnergyLines(s, a, u, "boiler", "efficiency", "heating provided");
    Line(s, "");
    // The warning is added only when some bin's load exceeded Qmax, which the analysis records in
    // loadMet.
    if (!a.loadMet)
        Warning(s, {"The heating load was larger than the maximum capacity of the",
                    "boiler during one or more of the temperature bins.  This means",
                    "that the boiler is undersized and the load cannot be met!"});
    Chart(s, a, "Boiler efficiency versus PLR");
    return s;
}

// ---- vapour-compression chiller -------------------------------------------------------------

Analysis AnalyseVCChiller(const BinHours& b, const std::vector<float>& v, const PartLoadCurve& f) {
    // The order of v matches the chiller screen: balance temperature, heat-gain coefficient, rated
    // capacity, rated COP.
    return VC_Chiller_PLR(b, {v[0], v[1], v[2], v[3]}, f);
}

Shown PresentVCChiller(const Analysis& a, const std::string& site, const clsPLRUnits& u) {
    Shown s = Skeleton(a, {"cooling load", "PLR", "Work in", "COP", "Total work in", "Net output"},
                       {u.Eunits(), "-", u.Eunits(), "-", u.Cunits(), u.Cunits()});
    const float ec = u.Econv(), cc = u.Cconv();
    for (int i = 0; i < a.rows; ++i) {
        auto& c = s.rows[i].cells;
        c[2] = Format(ec * a.Col(i, 2), "0");
        c[3] = Format(a.Col(i, 3), "0.00");
        c[4] = Format(ec * a.Col(i, 4), "0");
        // The dash marks a bin whose COP the analysis left undefined because it had no work input.
        c[5] = CellText(a, i, 5, a.Col(i, 5), "0.000");
        // Work per bin gets one decimal, but its total at totals[6] is whole.
        c[6] = Format(cc * a.Col(i, 6), "0.0");
        c[7] = Format(cc * a.Col(i, 7), "0");
    }
    s.totals[1] = Format(ListedHours(a), "0");
    s.totals[6] = Format(cc * a.energy, "0");
    s.totals[7] = Format(cc * a.output, "0");

    Title(s, "Results of chiller annual energy analysis for " + site);
    Line(s, HoursLine("Cooling is required for ", a.hours));
    if (a.hours == 0) return s;
    EnergyLines(s, a, u, "chiller", "COP", "cooling achieved");
    Line(s, " ");
    if (!a.loadMet)
        Warning(s, {"The cooling load was larger than the maximum capacity of the",
                    "chiller during one or more of the temperature bins.  This means",
                    "that the chiller is undersized and the loads cannot be met!"});
    Chart(s, a, "Chiller COP versus PLR");
    return s;
}

// ---- absorption chiller ---------------------------------------------------------------------

Analysis AnalyseACChiller(const BinHours& b, const std::vector<float>& v, const PartLoadCurve& f) {
    // Capacity arrives in tons and the steam rate in lb/hr per ton, as the analysis expects.
    return AC_Chiller_PLR(b, {v[0], v[1], v[2], v[3]}, f);
}

Shown PresentACChiller(const Analysis& a, const std::string& site, const clsPLRUnits& u) {
    const bool si = SI();
    Shown s = Skeleton(a, {"cooling load", "PLR", "REN", "SRPL", "Total Energy", "COP"},
                       {si ? "kW" : "tons", "-", "-", si ? "kg/h·kW" : "lb/hr·ton", u.Cunits(), "-"});
    // In inch-pound units the load column keeps tons through a factor of 1. In SI, 1 ton becomes
    // 12 kBtu/hr times the energy-rate factor.
    const float tons = si ? 12.0f * u.Econv() : 1.0f, cc = u.Cconv(), sc = u.Sconv();
    for (int i = 0; i < a.rows; ++i) {
        auto& c = s.rows[i].cells;
        c[2] = Format(tons * a.Col(i, 2), "0");
        c[3] = Format(a.Col(i, 3), "0.00");
        c[4] = Format(a.Col(i, 4), "0.00");
        // The steam rate per ton of load is scaled by the steam-rate factor and shows the dash at
        // PLR 0.
        c[5] = CellText(a, i, 5, sc * a.Col(i, 5), si ? "0.00" : "0.0");
        c[6] = Format(cc * a.Col(i, 6), "0");
        // COP is a ratio, so it is shown unconverted, and it has a dash where no steam was drawn.
        c[7] = CellText(a, i, 7, a.Col(i, 7), "0.00");
    }
    s.totals[1] = Format(ListedHours(a), "0");
    // Column 7 holds COP values, which do not add, so only the steam energy gets a total.
    s.totals[6] = Format(cc * a.energy, "0");

    Title(s, "Results of absorption chiller annual energy analysis for " + site);
    // The 940 Btu/lb of the analysis is the latent heat of steam at 20 psig (34.7 psia, 259 °F).
    const std::string pressure = si ? Format(kSteamGaugePsi * kKPaPerPsi, "0") + " kPa (gauge)"
                                    : Format(kSteamGaugePsi, "0") + " psig";
    // The saturation temperature takes both the factor and the offset, as any absolute temperature
    // does.
    const std::string saturation = Format(kSteamSaturationF * u.Tconv() + u.Toff(), "0") + u.Tunits();
    // 940 Btu/lb × 2.326 shows as "2186 kJ/kg". The pressure line above shows 20 psig × 6.894757
    // as "138 kPa (gauge)".
    const std::string latent = si ? Format(kBtuPerLbSteam * kKJPerKgPerBtuPerLb, "0") + " kJ/kg"
                                  : Format(kBtuPerLbSteam, "0") + " Btu/lb";
    Line(s, "The energy input and COP of the absorption cycle chiller are based on a");
    Line(s, "steam pressure of " + pressure + ", with a corresponding saturation temperature");
    Line(s, "of " + saturation + " and a latent heat of " + latent + " given up by the steam.");
    Line(s, "");
    // The hours line follows the steam lines, so the steam basis is printed even when no cooling
    // is needed.
    Line(s, HoursLine("Cooling is required for ", a.hours));
    if (a.hours == 0) return s;
    EnergyLines(s, a, u, "chiller", "COP", "cooling achieved");
    Line(s, "");
    if (!a.loadMet)
        Warning(s, {"The cooling load was larger than the maximum capacity of the",
                    "chiller during one or more of the temperature bins.  This means",
                    "that the chiller is undersized and the load cannot be met!"});
    Chart(s, a, "Chiller COP versus PLR");
    return s;
}

// ---- VAV fan --------------------------------------------------------------------------------

Analysis AnalyseFan(const BinHours& b, const std::vector<float>& v, const PartLoadCurve& f) {
    // Five inputs are unpacked, and the minimum flow is last at v[4], matching FanInputs.
    return Fan_PLR(b, {v[0], v[1], v[2], v[3], v[4]}, f);
}

Shown PresentFan(const Analysis& a, const std::string& site, const clsPLRUnits& u) {
    const bool si = SI();
    Shown s = Skeleton(a, {"cooling load", "air flow", "PLR", "FFLP", "Power use", "Total energy"},
                       {u.Eunits(), u.Vunits(), "-", "-", "kW", "MWh"});
    const float ec = u.Econv(), vc = u.Vconv();
    for (int i = 0; i < a.rows; ++i) {
        auto& c = s.rows[i].cells;
        c[2] = Format(ec * a.Col(i, 2), "0");
        // Air flow uses the same precision choice as ShowAirFlow, so the table and the input
        // read-out agree.
        c[3] = Format(vc * a.Col(i, 3), si ? "0.00" : "0");
        // The fan's PLR is shown through a percent pattern, unlike the decimal PLR of the other
        // screens.
        c[4] = Format(a.Col(i, 4), "0%");
        c[5] = Format(a.Col(i, 5), "0.00");
        c[6] = Format(a.Col(i, 6), "0.0");
        c[7] = Format(a.Col(i, 7), "0.0");
    }
    s.totals[1] = Format(ListedHours(a), "0");
    // Only the energy column is totalled, and it carries no conversion factor.
    s.totals[7] = Format(a.energy, "0.0");

    Title(s, "Results of VAV fan annual energy analysis for " + site);
    // The fan runs in every bin (at its minimum flow when no cooling is needed).
    Line(s, HoursLine("The fan runs for ", a.hours));
    if (a.hours == 0) return s;
    Line(s, "The average fan PLR is " + Format(a.AveragePLR(), "0.00"));
    // The MWh total needs no conversion factor, unlike the MMBtu figures of the boiler and
    // chillers.
    Line(s, "The annual energy consumption is " + Energy(a.energy) + " MWh");
    Line(s, "");
    if (!a.loadMet)
        Warning(s, {"The required air flow is larger than the maximum flow of the",
                    "fan during one or more of the temperature bins.  This means",
                    "that the fan is undersized and the loads cannot be met!"});
    Chart(s, a, "Fan FFLP versus PLR");
    return s;
}

// ---- pump -----------------------------------------------------------------------------------

Analysis AnalysePump(const BinHours& b, const std::vector<float>& v, const PartLoadCurve& f) {
    // The pump takes three inputs: throttling range, rated flow and rated power. It has no balance
    // temperature or heat-gain coefficient.
    return Pump_PLR(b, {v[0], v[1], v[2]}, f);
}

Shown PresentPump(const Analysis& a, const std::string& site, const clsPLRUnits& u) {
    // Five headers give 7 columns. totals[1] is never set, so the pump table has no hours total
    // and its summary has no hours line.
    Shown s = Skeleton(a, {"coil flow", "PLR", "FFLP", "Power use", "Total energy"}, {u.Gunits(), "-", "-", "kW", "MWh"});
    const float gc = u.Gconv();
    for (int i = 0; i < a.rows; ++i) {
        auto& c = s.rows[i].cells;
        // l/s to one decimal (whole l/s would move in steps of 16 GPM).
        c[2] = Format(gc * a.Col(i, 2), SI() ? "0.0" : "0");
        // The pump's PLR gets three decimals, one more than the other screens show.
        c[3] = Format(a.Col(i, 3), "0.000");
        c[4] = Format(a.Col(i, 4), "0.00");
        c[5] = Format(a.Col(i, 5), "0.0");
        c[6] = Format(a.Col(i, 6), "0.00");
    }
    // The energy total gets two decimals, matching the per-bin energy column.
    s.totals[6] = Format(a.energy, "0.00");

    Title(s, "Results of water pump annual energy analysis for " + site);
    if (a.hours == 0) return s;   // no bin above 55 °F: no average PLR
    Line(s, "The average pump PLR is " + Format(a.AveragePLR(), "0.00"));
    Line(s, "The annual energy consumption is " + Energy(a.energy) + " MWh");
    Line(s, "");
    if (!a.loadMet)
        Warning(s, {"The required water flow is larger than the maximum flow of the",
                    "pump during one or more of the temperature bins.  This means that",
                    "the coil throttling range is too small and the loads cannot be met!"});
    Chart(s, a, "Pump FFLP versus PLR");
    return s;
}

} // namespace

// The curve's sum is shown to two decimals under the coefficient inputs.
std::string SumCaption(const PartLoadCurve& f) { return "The sum of these values is " + Format(f.Sum(), "0.00"); }

const Equipment& BoilerScreen() {
    // The input order here fixes the order AnalyseBoiler reads. The opening curve gives f(0) =
    // 0.1, a tenth of full-load input at zero load, and f(1) = 0.1 + 1.6 − 0.7 = 1.0.
    static const Equipment e{"frmPLRBoiler", "PLR calculations for a steam boiler", "PLR1",
                             {{"Balance temperature", 40, 50, 350, true, ShowTemperature},
                              {"Heat loss coefficient", 10, 190, 263, true, ShowUAWhole},
                              {"Maximum boiler input", 1000, 19000, 450, false, ShowCapacityWhole},
                              {"Boiler efficiency at maximum input", 40, 50, 800, false, ShowPercent}},
                             {0.1f, 1.6f, -0.7f, 0.0f}, 5800, 5970, 400, AnalyseBoiler, PresentBoiler};
    return e;
}

// The opening chiller carries the opening site's warmest bin (Denver, 100 to 105 °F: 2699 kBtu/hr)
// at PLR 0.88: 3050 kBtu/hr (254 tons) at the COP of a water-cooled machine, 5.0 on a 0.5-8 range.
const Equipment& VCChillerScreen() {
    // The opening curve gives f(1) = 0.16 + 0.316 + 0.519 + 0.005 = 1.0, with a stand-by input of
    // 0.16 at PLR 0.
    static const Equipment e{"frmPLRVCChiller", "PLR calculations for a vapor compression cycle chiller", "PLR2",
                             {{"Balance temperature", 40, 50, 350, true, ShowTemperature},
                              {"Heat gain coefficient", 10, 190, 263, true, ShowUA},
                              {"Rated (maximum) chiller capacity", 100, 5900, 500, false, ShowCapacity},
                              {"Chiller COP at rated capacity", 0.5f, 7.5f, 600, false, ShowCOP}},
                             {0.16f, 0.316f, 0.519f, 0.005f}, 5970, 5970, 400, AnalyseVCChiller, PresentVCChiller};
    return e;
}

// The absorption machine's opening curve gives REN = 1.0 at PLR 1 (0.115 + 0.672 + 0.212 + 0.001)
// and 0.115 at PLR 0.
const Equipment& ACChillerScreen() {
    // Capacity and steam rate keep their stored ranges (0-500 tons, 0-100 lb/hr per ton) in
    // both unit systems: a unit switch changes what the boxes read, never the machine.  The
    // opening machine carries the opening site's warmest bin (225 tons) with 250 tons, and takes
    // 18 lb/hr per ton, a single-effect machine's rate on the 20 psig steam of the analysis.
    static const Equipment e{"frmPLRACChiller", "PLR calculations for an absorption cycle chiller", "PLR3",
                             {{"Balance temperature", 40, 50, 350, true, ShowTemperature},
                              {"Heat gain coefficient", 10, 190, 263, true, ShowUA},
                              {"Rated (maximum) chiller capacity", 0, 500, 500, false, ShowTons},
                              {"Steam rate at maximum capacity", 0, 100, 180, false, ShowSteamRate}},
                             {0.115f, 0.672f, 0.212f, 0.001f}, 5970, 5970, 400, AnalyseACChiller, PresentACChiller};
    return e;
}

const Equipment& FanScreen() {
    // The minimum-flow input is listed last to match v[4] in AnalyseFan. The opening curve gives
    // f(0) = 0.351 and f(1) = 0.351 + 0.308 − 0.541 + 0.872 = 0.99.
    static const Equipment e{"frmPLRFan", "PLR calculations for a variable-air-volume air handler", "PLR4",
                             {{"Balance temperature", 40, 50, 350, true, ShowTemperature},
                              {"Heat gain coefficient", 10, 190, 263, true, ShowUA},
                              {"Rated (maximum) fan flow", 5000, 95000, 368, false, ShowAirFlow},
                              {"Fan power at rated flow", 5, 95, 389, false, ShowPower},
                              {"Minimum allowable fan flow", 500, 4500, 778, false, ShowAirFlow}},
                             {0.351f, 0.308f, -0.541f, 0.872f}, 5800, 6460, 420, AnalyseFan, PresentFan};
    return e;
}

const Equipment& PumpScreen() {
    // The opening curve {0, 1, 0, 0} makes the input equal to PLR, so f(0.5) = 0.5. The pump has
    // no balance temperature, and its flow starts from 55 °F.
    static const Equipment e{"frmPLRPump", "PLR calculations for a variable-speed pump", "PLR5",
                             {{"Coil throttling range", 5, 45, 800, false, ShowTempDifference},
                              {"Rated (maximum) pump flow rate", 10, 490, 286, false, ShowWaterFlow},
                              {"Pump power at rated flow rate", 1, 19, 125, false, ShowPower}},
                             {0, 1, 0, 0}, 5800, 5300, 400, AnalysePump, PresentPump};
    return e;
}

} // namespace plr
