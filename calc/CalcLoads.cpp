// loads: the hourly CLTD/CLF and transfer-function results of a saved building file, or its
// bin-method heating energy.
#include "calc/CalcCommon.h"
#include "calc/CalcSites.h"

#include "climate/clsWeatherSite.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "loads/BinCalculation.h"
#include "loads/BuildingFile.h"
#include "loads/LoadsTypes.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"

#include <filesystem>
#include <memory>

namespace calc {

namespace {

// The shared objects the building model reads while it lives: created for the run, released in
// reverse order.
class BuildingModel {
public:
    // The reference database is opened first. Each object is then created and its global set
    // before the next one is made.
    explicit BuildingModel(Context& ctx) {
        ctx.Database();
        roofs_ = std::make_unique<clsRoofType>();
        gRoofTypes = roofs_.get();
        walls_ = std::make_unique<clsWallType>();
        gWallTypes = walls_.get();
        site_ = std::make_unique<clsWeatherSite>();
        gWeatherSite = site_.get();
        building_ = std::make_unique<clsBuilding>();
        gBuilding = building_.get();
    }
    // Tears down in the reverse order of construction, clearing each global before its object is
    // destroyed so that no global is left pointing at a freed object.
    ~BuildingModel() {
        gBuilding = nullptr;
        building_.reset();
        gWeatherSite = nullptr;
        site_.reset();
        gWallTypes = nullptr;
        walls_.reset();
        gRoofTypes = nullptr;
        roofs_.reset();
    }
    // Valid only while the model lives.
    clsBuilding& Building() { return *building_; }
    clsWeatherSite& Site() { return *site_; }

private:
    std::unique_ptr<clsRoofType> roofs_;
    std::unique_ptr<clsWallType> walls_;
    std::unique_ptr<clsWeatherSite> site_;
    std::unique_ptr<clsBuilding> building_;
};

// One result column of the hourly tables: which result array (graph, series, row of a 2-D
// array, or the sum of its rows), the display factor and offset, and the pattern.
struct Column {
    std::string name;
    std::string unit;
    int16_t graph, series;
    int row;   // 0: a one-dimensional array; -1: the sum of every row
    // The shown value is v * factor + offset. Temperature-difference columns such as CLTD take
    // offset 0, because a difference scales with a unit change but does not shift.
    float factor, offset;
    const char* pattern;
};

// Each column's array is fetched once, then 24 rows for hours 1 to 24 are built; the arrays are
// indexed from 1. An empty array shows 0 at every hour.
void AddHourly(const clsBuilding& b, const std::string& title, const std::vector<Column>& columns, Output& out) {
    Table t;
    t.title = title;
    t.AddColumn("Hour");
    for (const Column& c : columns) t.AddColumn(c.name, c.unit);
    std::vector<loads::HourlyArray> arrays;
    for (const Column& c : columns) arrays.push_back(b.HourlyValues(c.graph, c.series));
    for (int h = 1; h <= 24; ++h) {
        std::vector<Cell> row{Num(std::to_string(h))};
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            const loads::HourlyArray& a = arrays[i];
            float v = 0;
            // A two-dimensional array is read at the column's row, and a row below 1 reads row 1.
            // For example, Sol-air Wall 2 reads graph 11, series 1, row 3 at each hour.
            if (!a.IsEmpty()) v = a.Dimensions() == 2 ? a(c.row < 1 ? 1 : c.row, h) : a(h);
            row.push_back(Num(core::Format(v * c.factor + c.offset, c.pattern)));
        }
        t.AddRow(std::move(row));
    }
    out.Add(std::move(t));
}

// Each method is calculated only when requested, right before its columns are read. The CLTD/CLF
// results sit in graphs 1 to 8 and the transfer-function results in graphs 11 to 17.
void HourlyResults(clsBuilding& b, bool cltd, bool tf, Output& out) {
    const clsUnits u;
    // The temperature factor and offset and the energy factor of the current unit system; all
    // shown values are converted with them.
    const float tc = u.Tconv(), to = u.Toff(), ec = u.Econv();
    const std::string t = u.Tunits(), e = u.Eunits();
    const char* walls[4] = {"Wall 1", "Wall 2", "Wall 3", "Wall 4"};
    const char* internal[3] = {"Lights", "Occupants", "Equipment"};
    if (cltd) {
        b.CalculateCLTD();
        std::vector<Column> c{{"CLTD Roof", t, 1, 1, 0, tc, 0, "0.0"}, {"CLTD Glass", t, 1, 2, 0, tc, 0, "0.0"}};
        // Wall series 1 to 4 map to the labels Wall 1 to Wall 4.
        for (int16_t w = 1; w <= 4; ++w) c.push_back({std::string("CLTD ") + walls[w - 1], t, 2, w, 0, tc, 0, "0.0"});
        for (int16_t w = 1; w <= 4; ++w) c.push_back({std::string("Solar CLF ") + walls[w - 1], "", 3, w, 0, 1, 0, "0.00"});
        for (int16_t i = 1; i <= 3; ++i) c.push_back({std::string("Internal CLF ") + internal[i - 1], "", 4, i, 0, 1, 0, "0.00"});
        c.push_back({"Roof conduction", e, 5, 1, 0, ec, 0, "0"});
        c.push_back({"Walls conduction", e, 5, 2, 0, ec, 0, "0"});
        c.push_back({"Glass conduction", e, 5, 3, 0, ec, 0, "0"});
        c.push_back({"Solar gains", e, 6, 1, 0, ec, 0, "0"});
        c.push_back({"Infiltration", e, 6, 2, 0, ec, 0, "0"});
        for (int16_t i = 1; i <= 3; ++i) c.push_back({internal[i - 1], e, 7, i, 0, ec, 0, "0"});
        c.push_back({"Total Load", e, 8, 1, 0, ec, 0, "0"});
        AddHourly(b, "CLTD/CLF method: hourly results", c, out);
    }
    if (tf) {
        b.CalculateTF();
        // Graph 11, series 1, is two-dimensional: row 1 is the roof and rows 2 to 5 are the four
        // walls.
        std::vector<Column> c{{"Sol-air Roof", t, 11, 1, 1, tc, to, "0.0"}};
        for (int w = 1; w <= 4; ++w) c.push_back({std::string("Sol-air ") + walls[w - 1], t, 11, 1, w + 1, tc, to, "0.0"});
        c.push_back({"Conduction Roof", e, 13, 1, 0, ec, 0, "0"});
        for (int w = 1; w <= 4; ++w) c.push_back({std::string("Conduction ") + walls[w - 1], e, 14, 1, w, ec, 0, "0"});
        // Window solar gains are rows 1 to 4 of graph 15, series 1, and infiltration is row 5 of
        // the same array.
        for (int w = 1; w <= 4; ++w) c.push_back({"Solar Window " + std::to_string(w), e, 15, 1, w, ec, 0, "0"});
        c.push_back({"Infiltration", e, 15, 5, 0, ec, 0, "0"});
        for (int16_t i = 1; i <= 3; ++i) c.push_back({internal[i - 1], e, 16, i, 0, ec, 0, "0"});
        c.push_back({"Total Load", e, 17, 1, 0, ec, 0, "0"});
        AddHourly(b, "Transfer function method: hourly results", c, out);
    }
}

// The bin-method table and summary as the bin results screen shows them.
void BinResults(clsBuilding& b, clsWeatherSite& site, Output& out) {
    // All the bin figures are computed here; the rest of the function only scales and formats
    // them.
    const loads::BinResults r = loads::CalculateBins(b, site);
    const clsUnits u;
    const float tc = u.Tconv(), to = u.Toff(), ec = u.Econv(), big = u.BigEConv();
    // The load-rate unit follows the UseSIUnits global. The big-energy unit text is used without
    // its first character.
    const std::string t = u.Tunits(), rate = UseSIUnits ? "kW" : "kBtu/hr", bigUnit = u.BigEUnits().substr(1);
    const auto F = [](float v, const char* pattern) { return Num(core::Format(v, pattern)); };

    Table s;
    s.title = "Summary of bin calculations";
    s.AddColumn("Quantity");
    s.AddColumn("Value");
    s.AddColumn("Unit");
    // Values are scaled by the unit factors, except the electricity rows, which stay in MWh.
    s.AddRow({Text("Overall heat loss coefficient"), F(r.UA * u.Kconv(), "0"), Text(u.Kunits().substr(1))});
    s.AddRow({Text("Internal heat gain"), F(r.Qint * u.Econv(), "0"), Text(u.Eunits().substr(1))});
    s.AddRow({Text("Balance temperature"), F(r.Tbal * u.Tconv() + u.Toff(), "0.0"), Text(t)});
    s.AddRow({Text("Total annual space heating load"), F(r.totalSpaceLoad * big, "0.0"), Text(bigUnit)});
    s.AddRow({Text("Heat supplied by heat pump"), F(r.heatPumpHeat * big, "0.0"), Text(bigUnit)});
    s.AddRow({Text("Heat pump electrical consumption"), F(r.heatPumpElectricity, "0.0"), Text("MWh")});
    s.AddRow({Text("Supplemental heat required"), F(r.supplementalHeat, "0.0"), Text("MWh")});
    s.AddRow({Text("Annual electricity consumption"), F(r.totalElectricity, "0.0"), Text("MWh")});
    const auto cop = r.AverageCOP();
    // Shows n/a when AverageCOP yields no value.
    s.AddRow({Text("Annual average COP of heat pump (including supplemental heating)"), cop ? F(*cop, "0.00") : Text("n/a"), Text("")});
    out.Add(std::move(s));

    Table g;
    g.title = "Bin calculations";
    // Fourteen columns; each row's cells below must follow this same order.
    for (auto [name, unit] : std::initializer_list<std::pair<const char*, std::string>>{
             {"Temperature bin", t}, {"Balance Temperature - Bin Temperature", t}, {"Number of hours in bin", "hours"},
             {"Heat loss rate", rate}, {"heat pump capacity", rate}, {"heat pump cycling adjustment factor", ""},
             {"adjusted heat pump capacity", rate}, {"electrical input to heat pump", "kW"},
             {"heat pump operation time", "% of total"}, {"heat supplied by heat pump", bigUnit},
             {"electricity consumed by heat pump", "kWh"}, {"total space load", bigUnit}, {"auxiliary heating required", "kWh"},
             {"TOTAL ENERGY USED FOR THIS BIN", "kWh"}})
        g.AddColumn(name, unit);
    // Only the first rowCount entries of rows are bins.
    for (int i = 0; i < r.rowCount; ++i) {
        const loads::BinRow& x = r.rows[i];
        // The capacity after cycling, for example 30000 * 0.9 = 27000, shown as 27000 / 1000 * ec.
        const float adjusted = x.capacity * x.cyclingFactor;
        // The label spans 2.5 degrees either side of the bin temperature before conversion, so
        // 47.5 gives 45 to 50. The temperature difference takes tc with no offset. Rates are
        // divided by 1000 and heats by 1e6 before their unit factors are applied.
        g.AddRow({Text(core::Format((x.binTemp - 2.5f) * tc + to, "0") + " to " + core::Format((x.binTemp + 2.5f) * tc + to, "0")),
                  F((r.Tbal - x.binTemp) * tc, "0.0"), F(static_cast<float>(x.hours), "0"), F(x.load / 1000 * ec, "0.0"),
                  F(x.capacity / 1000 * ec, "0.0"), F(x.cyclingFactor, "0.000"), F(adjusted / 1000 * ec, "0.0"),
                  F(x.power, "0.00"), F(x.runFraction * 100, "0"), F(x.heatPumpHeat / 1e6f * big, "0.00"),
                  F(x.HeatPumpElectricity(), "0"), F(x.spaceLoad / 1e6f * big, "0.00"), F(x.SupplementalHeat(), "0"),
                  F(x.TotalElectricity(), "0")});
    }
    out.Add(std::move(g));
}

// Arguments are checked before the file is touched. A missing file is exit status 1, an unreadable
// building file is a usage error, and a calculation failure is exit status 3.
void Run(Context& ctx, const Args& args, Output& out) {
    args.ExpectPositional(1, 1, "one building file (as the building screen saves it)");
    const std::string path = args.Positional()[0];
    bool cltd = true, tf = true;
    if (args.Has("method")) {
        const std::string m = args.Values("method").at(0);
        if (m != "cltd" && m != "tf" && m != "both") UsageError("--method must be cltd, tf or both (got '" + m + "')");
        // "cltd" turns tf off, "tf" turns cltd off, and "both" leaves both on.
        cltd = m != "tf";
        tf = m != "cltd";
    }
    if (args.Has("bin") && args.Has("method")) UsageError("--bin gives the bin-method energy; --method is not used with it");
    // The error_code overload reports a failed check as false rather than throwing, so any such
    // failure becomes the environment error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw CalcError(kExitEnvironment, "no building file at " + path);

    // The globals are set before the file is read into the building. If a failure leaves Run by
    // exception, the destructor still clears them.
    BuildingModel model(ctx);
    try {
        loads::OpenBuildingFile(path, model.Building());
    } catch (const loads::BuildingFileError& e) {
        UsageError(path + ": " + e.what());
    }
    try {
        // --bin replaces the hourly tables entirely.
        if (args.Has("bin")) BinResults(model.Building(), model.Site(), out);
        else HourlyResults(model.Building(), cltd, tf, out);
    } catch (const core::DataError& e) {
        NoResult(std::string("the building's loads cannot be calculated: ") + e.what());
    }
}

constexpr const char* kHelp =
    "Usage: orvane-calc [--si] [--csv|--json] loads FILE [--method cltd|tf|both]\n"
    "       orvane-calc [--si] [--csv|--json] loads FILE --bin\n"
    "The cooling loads of a building saved by the building screen: the hourly results of the\n"
    "CLTD/CLF method (temperature differences, cooling load factors, loads by component) and of\n"
    "the transfer-function method (sol-air temperatures, heat flows, loads), or with --bin the\n"
    "bin-method annual heating energy with its heat pump.\n\n"
    "  FILE          a building file saved by Orvane (.orvb; the .json of earlier versions too)\n"
    "  --method M    cltd, tf or both (default both)\n"
    "  --bin         the bin-method table and summary instead\n"
    "Example: orvane-calc --si loads office.orvb --method cltd\n";

} // namespace

Command LoadsCommand() {
    // --method takes one value, and --bin is a flag with no value.
    return {"loads", "hourly CLTD/CLF and transfer-function loads of a building file; --bin energy", kHelp,
            {{"method"}, {"bin", 0}}, Run};
}

} // namespace calc
