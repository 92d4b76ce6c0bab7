// econ: the present worth, capital recovery and levelizing factors and the life-cycle cost
// example; solar: declination, equation of time and length of day over the year.
#include "calc/CalcCommon.h"

#include "core/Format.h"
#include "econ/EconFactors.h"
#include "econ/LifeCycleCost.h"
#include "loads/LoadFunctions.h"
#include "solar/SolarGeometry.h"

#include <array>
#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// Narrows to single precision. Every rate, stored input and shown value below passes through it,
// so a table shows the float that the econ and solar functions actually receive; for example,
// --rate 10 is passed on as 0.1f and shown from 0.1f * 100.
float Store(double x) { return static_cast<float>(x); }

// ---- econ ---------------------------------------------------------------------------------------

// Every option of econ: the factors' three, then the life-cycle cost inputs.
constexpr const char* kEconOptions[] = {"rate", "years", "escalation", "capital-cost", "loan-fraction", "loan-term",
                                        "loan-interest", "discount-rate", "inflation-rate", "system-life", "salvage-value",
                                        "energy-cost", "demand-cost", "energy-escalation", "om-cost", "om-escalation",
                                        "tax-rate", "tax-credit-rate"};

// Rates (discount, escalation) in percent, lifetimes in whole years.
constexpr double kRateLowest = -50, kRateHighest = 100;
// The upper bound for --years, --loan-term and --system-life alike.
constexpr int kYearsHighest = 100;

// A required percent option, range-checked by NumberIn, returned as a fraction: --rate 8 gives
// 0.08f. When the option is absent the run ends as a usage error that names the option.
float Rate(const Args& args, const std::string& name) {
    const auto v = args.NumberIn(name, kRateLowest, kRateHighest, "percent");
    if (!v) UsageError(args.Command() + " needs --" + name + " (percent)");
    return Store(*v / 100.0);
}

// A required whole number from 1 to 100. The option takes one value, so at(0) is its only value.
int Years(const Args& args) {
    if (!args.Has("years")) UsageError(args.Command() + " needs --years (whole years)");
    return ParseInteger(args.Values("years").at(0), "--years", 1, kYearsHighest);
}

// A factor in the factor table's pattern: four significant figures up to 10, two decimals above.
std::string FactorText(float v) {
    // The decimals grow as the value shrinks: 12.3456 keeps the pattern "0.00", 5.1 gets "0.000",
    // and 0.3855 gets "0.0000".
    std::string pattern = "0.00";
    if (v < 10) pattern += '0';
    if (v < 1) pattern += '0';
    return core::Format(v, pattern);
}

// Each input starts from its default text and is replaced by the option's own text when given. The
// text is then turned into its stored value, so defaults and user values go through the same
// conversion. A result that cannot be computed ends the run with every reported problem.
void LifeCycleCost(const Args& args, Output& out) {
    // Ties the input's slot in the stored array to its option, label, unit and accepted range.
    struct Input {
        econ::LccInput box;
        const char* option;
        const char* label;
        const char* unit;
        double lo, hi;
    };
    // The order here is the row order of the "Input values" table; there are fifteen entries, one
    // per lcc option.
    static const Input inputs[] = {
        {econ::kCapitalCost, "capital-cost", "Capital cost", "$ x 1000", 0, 1e6},
        {econ::kLoanFraction, "loan-fraction", "Loan fraction", "percent", 0, 100},
        {econ::kLoanTerm, "loan-term", "Loan term", "years", 0, kYearsHighest},   // 0: a cash purchase
        {econ::kLoanInterest, "loan-interest", "Loan interest rate", "percent", 0, kRateHighest},
        {econ::kDiscountRate, "discount-rate", "Discount rate", "percent", kRateLowest, kRateHighest},
        {econ::kInflationRate, "inflation-rate", "Inflation rate", "percent", kRateLowest, kRateHighest},
        {econ::kSystemLife, "system-life", "System life", "years", 1, kYearsHighest},
        {econ::kSalvageValue, "salvage-value", "Salvage value", "$ x 1000", 0, 1e6},
        {econ::kCostOfEnergy, "energy-cost", "Cost of energy", "cents / kWh", 0, 1000},
        {econ::kCostOfDemand, "demand-cost", "Cost of demand", "$ / kW / month", 0, 1000},
        {econ::kEnergyEscalation, "energy-escalation", "Escalation rate (energy)", "% per year", kRateLowest, kRateHighest},
        {econ::kAnnualOM, "om-cost", "Annual O&M cost", "$ x 1000 / yr", 0, 1e6},
        {econ::kOMEscalation, "om-escalation", "Escalation rate (O&M)", "% per year", kRateLowest, kRateHighest},
        {econ::kTaxRate, "tax-rate", "Tax rate", "percent", 0, 100},
        {econ::kTaxCreditRate, "tax-credit-rate", "Tax credit rate", "percent", 0, 100},
    };
    // Indexed like the results array, with the total last.
    static const char* const kResultNames[econ::kLccResults] = {
        "Down payment", "Cost of loan", "Tax deduction for interest", "Tax credit", "Depreciation",
        "Salvage value", "Cost of energy", "Cost of demand", "O&M cost", "TOTAL"};

    // Value-initialized, so any slot that no entry in inputs fills stays 0.
    std::array<float, econ::kLccInputs> stored{};
    Table in;
    in.title = "Input values";
    in.AddColumn("Input");
    in.AddColumn("Value");
    in.AddColumn("Unit");
    for (const Input& i : inputs) {
        std::string text = econ::kLccDefaultTexts[i.box];
        if (args.Has(i.option)) {
            // Called only to reject a malformed or out-of-range value. Its returned number is not
            // used; the option's raw text is what gets stored.
            args.NumberIn(i.option, i.lo, i.hi, i.unit);
            text = args.Values(i.option).at(0);
        }
        // A percent input is shown by multiplying its stored value by 100 on the next line, so a
        // stored 0.08 shows as 8.
        stored[i.box] = econ::LccStoredValue(i.box, text);
        const double shown = econ::LccInputIsPercent(i.box) ? stored[i.box] * 100.0 : stored[i.box];
        // Store and then ShortNumber trim the float residue to six significant digits for display.
        in.AddRow({Text(i.label), Num(ShortNumber(Store(shown))), Text(i.unit)});
    }
    const econ::LccOutcome outcome = econ::ComputeLifeCycleCost(stored);
    const econ::LccResults& results = outcome.results;
    Table t;
    t.title = "Final results (present worth, thousands of dollars)";
    t.AddColumn("Result");
    t.AddColumn("Present worth", "$ x 1000");
    // The first result that is missing ends the run with exit status 3. Both tables are added only
    // after this loop, so no partial output is written.
    for (int k = 0; k < econ::kLccResults; ++k) {
        if (!results[k]) {
            std::string why;
            // Each problem's reason is appended with a leading space after the sentence naming the
            // result.
            for (const econ::LccProblem& p : outcome.problems) why += " " + p.reason;
            NoResult(std::string("the ") + kResultNames[k] + " cannot be computed for these inputs." + why);
        }
        t.AddRow({Text(kResultNames[k]), Num(core::Format(*results[k], "$#,##0.0"))});
    }
    // The inputs table is added first, so it is written before the results.
    out.Add(std::move(in));
    out.Add(std::move(t));
}

// Exactly one positional word picks the subject. Options that belong to another subject are
// rejected before anything is read.
void RunEcon(Context&, const Args& args, Output& out) {
    args.ExpectPositional(1, 1, "one of pwf, crf, lf, lcc");
    const std::string what = args.Positional()[0];
    // Checks every econ option in kEconOptions order against the allowed names. The names are
    // compared as strings, not as pointers, and the first stray option found is the one reported.
    const auto only = [&](std::initializer_list<const char*> allowed) {
        for (const char* o : kEconOptions)
            if (args.Has(o) && std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return std::string(a) == o; }) == allowed.end())
                UsageError("econ " + what + " does not take --" + o);
    };
    Table t;
    if (what == "pwf" || what == "crf") {
        only({"rate", "years"});
        // The rate is read before the years, so a missing --rate is the error reported when both
        // are missing.
        const float d = Rate(args, "rate");
        const int n = Years(args);
        const bool pwf = what == "pwf";
        // Both factor functions take the lifetime as a float.
        const float f = pwf ? econ::PresentWorthFactor(d, static_cast<float>(n)) : econ::CapitalRecoveryFactor(d, static_cast<float>(n));
        // A rate at which the function returns an infinite or NaN value ends with exit status 3
        // instead of printing it.
        if (!std::isfinite(f)) NoResult("the factor has no finite value at this rate");
        t.title = pwf ? "Single-payment present worth factor" : "Capital recovery factor";
        t.AddColumn("Discount rate", "percent");
        t.AddColumn("System lifetime", "years");
        t.AddColumn(pwf ? "PWF" : "CRF");
        // The CRF always has four decimals; the PWF's decimals depend on its size through
        // FactorText.
        t.AddRow({Num(ShortNumber(Store(d * 100.0))), Num(core::Format(n, "0")), Num(pwf ? FactorText(f) : core::Format(f, "0.0000"))});
    } else if (what == "lf") {
        only({"rate", "years", "escalation"});
        // The discount rate is read before the escalation, so its error comes first.
        const float d = Rate(args, "rate"), e = Rate(args, "escalation");
        const int n = Years(args);
        const float f = econ::LevelizingFactor(d, e, static_cast<float>(n));
        if (!std::isfinite(f)) NoResult("the levelizing factor has no finite value at these rates");
        t.title = "Levelizing factor";
        t.AddColumn("Discount rate", "percent");
        t.AddColumn("Escalation rate", "percent");
        t.AddColumn("System lifetime", "years");
        t.AddColumn("LF");
        t.AddRow({Num(ShortNumber(Store(d * 100.0))), Num(ShortNumber(Store(e * 100.0))), Num(core::Format(n, "0")),
                  Num(core::Format(f, "0.0000"))});
    } else if (what == "lcc") {
        only({"capital-cost", "loan-fraction", "loan-term", "loan-interest", "discount-rate", "inflation-rate",
              "system-life", "salvage-value", "energy-cost", "demand-cost", "energy-escalation", "om-cost",
              "om-escalation", "tax-rate", "tax-credit-rate"});
        // lcc adds its own two tables, and the return keeps the empty t from being added as well.
        LifeCycleCost(args, out);
        return;
    } else {
        // UsageError does not return, so an unknown subject never reaches the Add below.
        UsageError("econ takes one of pwf, crf, lf, lcc (got '" + what + "')");
    }
    out.Add(std::move(t));
}

constexpr const char* kEconHelp =
    "Usage: orvane-calc [--csv|--json] econ pwf --rate PCT --years N\n"
    "       orvane-calc [--csv|--json] econ crf --rate PCT --years N\n"
    "       orvane-calc [--csv|--json] econ lf --rate PCT --escalation PCT --years N\n"
    "       orvane-calc [--csv|--json] econ lcc [INPUTS]\n"
    "Engineering economics as the factor table and the life-cycle cost example compute it.\n\n"
    "  pwf   single-payment present worth factor (1 + d)^-n\n"
    "  crf   capital recovery factor d / (1 - (1 + d)^-n)\n"
    "  lf    levelizing factor of a cost escalating at e a year\n"
    "  lcc   the life-cycle cost of the 100-ton chiller example, in thousands of dollars\n\n"
    "  --rate PCT         discount rate, -50 to 100 percent\n"
    "  --escalation PCT   escalation rate, -50 to 100 percent\n"
    "  --years N          lifetime, 1 to 100 whole years\n\n"
    "lcc inputs (defaults are the example's): --capital-cost 40 ($ x 1000), --loan-fraction 70,\n"
    "--loan-term 10 (years, 0 = cash), --loan-interest 12, --discount-rate 8, --inflation-rate 4,\n"
    "--system-life 20 (years), --salvage-value 5 ($ x 1000), --energy-cost 8.5 (cents/kWh),\n"
    "--demand-cost 10 ($/kW/month), --energy-escalation 1, --om-cost 0.8 ($ x 1000/yr),\n"
    "--om-escalation 2, --tax-rate 33, --tax-credit-rate 10 (rates in percent).\n"
    "Example: orvane-calc econ pwf --rate 10 --years 10\n";

// ---- solar --------------------------------------------------------------------------------------

constexpr double kLatitudeLimit = 90;
// With the two constants below, the hour angle is (12 - hour) * 15: hour 9 gives 45 degrees, and
// hour 15 gives -45.
constexpr double kHoursPerDay = 24;
constexpr double kDegreesPerHour = 15;   // of hour angle
constexpr double kSolarNoon = 12;

// Solar altitude (radians) at latitude L, declination d and hour angle H (radians, + before noon).
double SolarAltitude(double L, double d, double H) {
    // Rounding can carry the sine just past ±1, where asin would return NaN; clamping keeps the
    // altitude defined, for example with the sun overhead.
    return std::asin(std::clamp(loads::SinSolarAltitude(L, d, H), -1.0, 1.0));
}

// The day of the year from --day N or --date "Mmm d".
int16_t Day(const Args& args) {
    // The two ways of giving the day exclude each other. --day covers 1 to 365 of a non-leap year.
    if (args.Has("day") && args.Has("date")) UsageError("give --day or --date, not both");
    if (args.Has("day")) return static_cast<int16_t>(ParseInteger(args.Values("day").at(0), "--day", 1, 365));
    if (args.Has("date")) {
        const std::string text = args.Values("date").at(0);
        for (int16_t m = 1; m <= 12; ++m) {
            const std::string name = solar::MonthAbbrev(m);
            // The text must begin with the month's abbreviation, compared case-sensitively,
            // followed by one space and at least one more character. The remainder is the day,
            // checked against that month's length.
            if (text.size() > name.size() + 1 && text.compare(0, name.size(), name) == 0 && text[name.size()] == ' ') {
                const int d = ParseInteger(text.substr(name.size() + 1), "--date day of " + name, 1, solar::DaysInMonth(m));
                return solar::DayOfYear(m, static_cast<int16_t>(d));
            }
        }
        // Reached when no month's abbreviation matched.
        UsageError("--date must be a month and day such as \"Jun 21\" (got '" + text + "')");
    }
    // Neither --day nor --date was given.
    UsageError(args.Command() + " needs --day (1 to 365) or --date (\"Mmm d\")");
}

// The subject word and any options that do not apply are checked before the day is read, so a
// stray --lat is reported even when the day is missing.
void RunSolar(Context&, const Args& args, Output& out) {
    args.ExpectPositional(1, 1, "one of declination, eot, daylength, position");
    const std::string what = args.Positional()[0];
    if (what != "declination" && what != "eot" && what != "daylength" && what != "position")
        UsageError("solar takes one of declination, eot, daylength, position (got '" + what + "')");
    const bool needsLatitude = what == "daylength" || what == "position";
    if (!needsLatitude && args.Has("lat")) UsageError("solar " + what + " does not take --lat");
    if (what != "position" && args.Has("hour")) UsageError("solar " + what + " does not take --hour");
    // Every subject reads the day, and its first two columns, the day number and the date, are
    // shared.
    const int16_t n = Day(args);
    Table t;
    t.AddColumn("Day of year");
    t.AddColumn("Date");
    std::vector<Cell> row{Num(core::Format(n, "0")), Text(solar::DayOfYearDate(n))};
    if (what == "declination") {
        t.title = "Solar declination";
        t.AddColumn("Declination", "degrees");
        row.push_back(Num(core::Format(solar::SolarDeclination(n), "0.00")));
    } else if (what == "eot") {
        t.title = "Equation of time";
        t.AddColumn("Equation of time", "minutes");
        row.push_back(Num(core::Format(solar::EquationOfTime(n), "0.00")));
    } else if (what == "position") {
        // Both options are checked for range when present, and both are required. Hour 24 is
        // accepted, and NumberIn snaps values within a thousandth of a bound.
        const auto lat = args.NumberIn("lat", -kLatitudeLimit, kLatitudeLimit, "degrees (north positive)");
        const auto hour = args.NumberIn("hour", 0, kHoursPerDay, "(solar time, hours)");
        if (!lat || !hour) UsageError("solar position needs --lat (degrees, north positive) and --hour (solar time)");
        t.title = "Position of the sun";
        t.AddColumn("Latitude", "degrees");
        t.AddColumn("Solar time", "hours");
        t.AddColumn("Hour angle", "degrees");
        t.AddColumn("Altitude", "degrees");
        t.AddColumn("Azimuth", "degrees from south, east positive");
        const double perRadian = solar::kDegreesPerRadian;
        // Hour 15 gives (12 - 15) * 15 = -45 degrees, an afternoon hour angle.
        const double H = (kSolarNoon - *hour) * kDegreesPerHour;   // degrees, + before noon
        // The latitude goes to radians by dividing by degrees per radian; the declination is
        // already in radians.
        const double L = *lat / perRadian, d = solar::DeclinationRadians(n);
        row.push_back(Num(ShortNumber(*lat)));
        row.push_back(Num(core::Format(*hour, "0.00")));
        row.push_back(Num(core::Format(H, "0.00")));
        // Altitude and azimuth are computed in radians and shown in degrees with two decimals.
        row.push_back(Num(core::Format(SolarAltitude(L, d, H / perRadian) * perRadian, "0.00")));
        row.push_back(Num(core::Format(loads::SolarAzimuth(L, d, H / perRadian) * perRadian, "0.00")));
    } else {
        const auto lat = args.NumberIn("lat", -kLatitudeLimit, kLatitudeLimit, "degrees (north positive)");
        if (!lat) UsageError("solar daylength needs --lat (degrees, north positive)");
        t.title = "Length of day";
        t.AddColumn("Latitude", "degrees");
        t.AddColumn("Sunrise hour angle", "degrees");
        t.AddColumn("Daylight", "hours");
        // The latitude is narrowed once, and both the shown value and the two calculations use
        // that float.
        const float phi = Store(*lat);
        row.push_back(Num(ShortNumber(phi)));
        row.push_back(Num(core::Format(solar::SunriseHourAngle(phi, n), "0.00")));
        row.push_back(Num(core::Format(solar::DayLength(phi, n), "0.00")));
    }
    // Each solar run writes a table of exactly one row.
    t.AddRow(std::move(row));
    out.Add(std::move(t));
}

constexpr const char* kSolarHelp =
    "Usage: orvane-calc [--csv|--json] solar declination (--day N | --date \"Mmm d\")\n"
    "       orvane-calc [--csv|--json] solar eot (--day N | --date \"Mmm d\")\n"
    "       orvane-calc [--csv|--json] solar daylength --lat DEG (--day N | --date \"Mmm d\")\n"
    "       orvane-calc [--csv|--json] solar position --lat DEG --hour H (--day N | --date \"Mmm d\")\n"
    "Solar geometry over the year, as the declination screen computes it.\n\n"
    "  declination   declination of the sun, degrees (north positive)\n"
    "  eot           equation of time, minutes (apparent minus mean solar time)\n"
    "  daylength     sunrise hour angle and hours of daylight at a latitude\n"
    "  position      altitude and azimuth of the sun at a latitude and solar time\n\n"
    "  --day N       day of a non-leap year, 1 to 365\n"
    "  --date D      month and day, e.g. \"Jun 21\"\n"
    "  --lat DEG     latitude, -90 to 90 degrees (north positive)\n"
    "  --hour H      apparent solar time, 0 to 24 hours (12 is solar noon)\n"
    "Example: orvane-calc solar daylength --lat 40 --date \"Jun 21\"\n";

} // namespace

// Every econ option is registered with the default of one value, whatever the subject; RunEcon
// then narrows them per subject.
Command EconCommand() {
    std::vector<OptionSpec> options;
    for (const char* o : kEconOptions) options.push_back({o});
    return {"econ", "present worth, capital recovery and levelizing factors; life-cycle cost", kEconHelp, options, RunEcon};
}

Command SolarCommand() {
    // Each of the four solar options takes one value.
    return {"solar", "declination, equation of time, length of day, position of the sun", kSolarHelp, {{"day"}, {"date"}, {"lat"}, {"hour"}}, RunSolar};
}

} // namespace calc
