#include "core/ReferenceRanges.h"

#include "core/Database.h"

#include <sstream>
#include <string_view>

namespace core {

namespace {

std::vector<std::string> numbered(const char* prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Bounds in the stored (English) units.  Temperatures lie between the coldest and hottest air
// ever measured (-130 and 140 F) unless a table holds other temperatures; hour counts fit a
// month (744 h); cooling-load factors are fractions; altitudes lie between the Dead Sea shore and
// the highest summit.
constexpr double kAirLow = -130, kAirHigh = 140;
constexpr double kAltitudeLow = -1500, kAltitudeHigh = 30000;   // ft
constexpr double kDailyRadiationHigh = 4500;                    // Btu/ft2 per day, above any on earth
constexpr int kMonthHours = 744;
constexpr double kAbsoluteZeroC = -273.15;

} // namespace

const std::vector<ColumnRange>& ReferenceColumnRanges() {
    static const std::vector<ColumnRange> ranges = [] {
        std::vector<ColumnRange> r = {
            {"WeatherSites", {"SiteID"}, 1, 60},
            {"WeatherSites", {"Latitude"}, -90, 90},
            {"WeatherSites", {"Longitude"}, -180, 180},
            {"WeatherSites", {"Altitude"}, kAltitudeLow, kAltitudeHigh},
            {"WeatherSites", {"Tmax", "Tmin", "Tavg"}, kAirLow, kAirHigh},
            {"WeatherSites", {"HDD", "CDD"}, 0, 25000},   // annual degree days, base 65 F
            {"WeatherSites", {"Ih"}, 0, kDailyRadiationHigh},
            {"WeatherSites", {"TimeZone"}, -12, 14},
            {"AnnualData", {"SiteID"}, 1, 60},
            {"AnnualData", {"Month"}, 1, 12},
            {"AnnualData", {"Tmax", "Tmin", "Tavg"}, kAirLow, kAirHigh},
            {"AnnualData", {"HDD", "CDD"}, 0, 31 * (65 - kAirLow)},   // one month's degree days
            {"AnnualData", {"Ih"}, 0, kDailyRadiationHigh},
            {"BinData", {"SiteID"}, 1, 60},
            {"BinData", {"Month"}, 1, 12},
            {"BinData", {"bintemp"}, kAirLow, kAirHigh},
            {"BinData", numbered("NumOcc", 1, 6), 0, kMonthHours},
            {"BinData", numbered("MCWB", 1, 6), kAirLow, kAirHigh},
            {"BinData", {"totalocc"}, 0, kMonthHours},
            // The refrigerant tables are stored in SI: C, kPa, m3/kg, kJ/kg, kJ/kg K.
            {"Refrigerants", {"RefrigIndex"}, 1, 99},
            {"Refrigerants", {"TcritC", "TtripleOrLowC"}, kAbsoluteZeroC, 1000},
            {"Refrigerants", {"PcritKPa"}, 0, 100000},
            {"Refrigerants", {"HoffsetSI", "HoffsetUCSU"}, -2000, 2000},
            {"Refrigerants", {"SoffsetSI", "SoffsetUCSU"}, -20, 20},
            {"Refrigerants", {"ODP"}, 0, 1.5, true},            // ozone depletion potential, R11 = 1
            {"Sat", {"RefrigIndex"}, 1, 99},
            {"Sat", {"PSat"}, 0, 100000},
            {"Sat", {"TSat"}, kAbsoluteZeroC, 1000},
            {"Sat", {"Vf", "Vg"}, 0, 100000},
            {"Sat", {"Hf", "Hg"}, -2000, 5000},
            {"Sat", {"Sf", "Sg"}, -20, 20},
            {"SupRange", {"R11", "R12", "R13", "R14", "R22", "R114", "R134a", "R500", "R502", "R32", "R410A", "R404A",
                          "R507A", "R1234yf", "R1234zeE", "R290", "R600a", "R717", "R744", "R123", "R1233zdE", "R513A"},
             kAbsoluteZeroC, 100000},                           // grid temperatures, then grid pressures
            {"Sup", {"RefrigIndex"}, 1, 99},
            {"Sup", numbered("T", 1, 41), -1, 10000},           // -1 marks a point outside the table
            {"WallData", {"ASH_Num"}, 1, 100},
            {"WallData", {"U"}, 0, 2},                          // Btu/hr ft2 F
            {"RoofData", {"ASH_Num"}, 1, 100},
            {"RoofData", {"U"}, 0, 2},
            {"CLTDWall", numbered("Hr", 1, 24), -50, 200},      // F
            {"CLTDRoof", {"RoofType"}, 1, 100},
            {"CLTDRoof", {"SuspCeil"}, 0, 1},
            {"CLTDRoof", numbered("Hr", 1, 24), -50, 200},
            {"CLTDCorr", {"Latitude"}, -90, 90},
            {"CLTDCorr", {"N", "NE-NW", "E-W", "SE-SW", "S", "HOR"}, -100, 100},
            {"Max_SHGF", {"Latitude"}, -90, 90},
            {"Max_SHGF", {"Month"}, 1, 12},
            {"Max_SHGF", {"N", "NNE/NNW", "NE/NW", "ENE/WNW", "E/W", "ESE/WSW", "SE/SW", "SSE/SSW", "S", "HOR"}, 0, 450},
            {"GlassCLF", {"Carpeting"}, 0, 1},
            {"GlassCLF", numbered("Hr", 1, 24), 0, 1},
            {"LightsCLF", {"HoursOn"}, 0, 24},
            {"LightsCLF", {"Acoeff"}, 0, 100},
            {"LightsCLF", numbered("Hr", 1, 24), 0, 1},
            {"PeopleCLF", {"HoursIn"}, 0, 24},
            {"PeopleCLF", numbered("Hr", 1, 24), 0, 1},
            {"EquipmentCLF", {"RunHours"}, 0, 24},
            {"EquipmentCLF", numbered("Hr", 1, 24), 0, 1},
            {"Luminaires", {"LampsPerLuminaire"}, 0, 100},
            {"Luminaires", {"LumensPerLamp"}, 0, 1e6},
            {"Luminaires", numbered("ll", 1, 18), 0, 1e6},      // cd
            {"LiBr", numbered("C", 0, 11), -100, 1000},
            {"Surfaces", {"Thickness"}, 0, 100},
            {"Surfaces", {"Conductivity"}, 0, 10000},
            {"Surfaces", {"Density"}, 0, 20000},
            {"Surfaces", {"SpecificHeat"}, 0, 10},
            {"Surfaces", {"Resistance"}, 0, 1000},
            {"Surfaces", {"UnitMass"}, 0, 10000},
            {"OtherConv", {"CategoryIndex"}, 1, 8},
        };
        // Transfer-function coefficients of the constructions.
        for (const char* t : {"WallData", "RoofData"}) {
            std::vector<std::string> c = {"C"};
            for (const char* p : {"B", "D"})
                for (const std::string& n : numbered(p, 0, 6)) c.push_back(n);
            r.push_back({t, c, -100, 100});
        }
        // The design-condition tables.
        for (const char* t : {"usdesign", "cadesign", "foreigndata"}) {
            r.push_back({t, {"Latitude"}, -90, 90});
            r.push_back({t, {"Longitude"}, -180, 180});
            r.push_back({t, {"Altitude"}, kAltitudeLow, kAltitudeHigh});
            r.push_back({t, {"DailyRange"}, 0, 100});
            std::vector<std::string> temps = {"W99", "W975", "S1DB", "S25DB", "S5DB", "WB1", "WB25", "WB5"};
            if (std::string(t) == "foreigndata") temps.push_back("AnnualExtreme");
            else for (const char* wb : {"S1WB", "S25WB", "S5WB"}) temps.push_back(wb);
            r.push_back({t, temps, kAirLow, kAirHigh});
        }
        return r;
    }();
    return ranges;
}

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Throws for the first row of `range` outside it.
[[noreturn]] void refuseFirstRow(const Database& db, const ColumnRange& range, const std::string& column) {
    const std::string c = quoted(column);
    const std::string kinds = range.nullable ? "('integer', 'real', 'null')" : "('integer', 'real')";
    Recordset rs = db.OpenRecordset("SELECT rowid AS r, " + c + " AS v FROM " + quoted(range.table) + " WHERE typeof(" +
                                        c + ") NOT IN " + kinds + " OR " + c + " < ? OR " + c +
                                        " > ? ORDER BY rowid LIMIT 1",
                                    {range.lowest, range.highest});
    const FieldValue& v = rs.Field("v");
    std::ostringstream msg;
    msg << "The reference database " << db.Path() << " holds an impossible value: table " << range.table << ", row "
        << rs.Field("r").AsString() << ", column " << column << " is "
        << (v.IsNull() ? std::string("empty") : v.IsNumber() ? v.AsString() : "\"" + v.AsString().substr(0, 40) + "\"")
        << " (it must be a number from " << range.lowest << " to " << range.highest << ").";
    throw DatabaseError(msg.str(), DatabaseProblem::OutOfRange);
}

} // namespace

void CheckReferenceRanges(const Database& db) {
    // One pass over each table: the least and greatest value and the count of values of every
    // column.  Text sorts above every number, so a text shows as the greatest value; an empty
    // value (NULL) is left out of the count.  Only a table that fails is looked at again for the row.
    const auto& ranges = ReferenceColumnRanges();
    for (size_t first = 0; first < ranges.size();) {
        size_t last = first;
        std::string select = "count(*)";
        while (last < ranges.size() && std::string_view(ranges[last].table) == ranges[first].table) {
            for (const std::string& c : ranges[last].columns) {
                const std::string q = quoted(c);
                select += ", min(" + q + "), max(" + q + "), count(" + q + ")";
            }
            ++last;
        }
        Recordset rs = db.OpenRecordset("SELECT " + select + " FROM " + quoted(ranges[first].table) + " ORDER BY 1");
        const double rows = rs.Field(0).AsDouble();
        int k = 1;
        for (size_t g = first; g < last; ++g)
            for (const std::string& c : ranges[g].columns) {
                const FieldValue &lo = rs.Field(k), &hi = rs.Field(k + 1), &count = rs.Field(k + 2);
                k += 3;
                const bool none = count.AsDouble() == 0;   // no value in the column but NULLs
                if ((!ranges[g].nullable && count.AsDouble() != rows) ||
                    (!none && (!lo.IsNumber() || !hi.IsNumber() || lo.AsDouble() < ranges[g].lowest ||
                               hi.AsDouble() > ranges[g].highest)))
                    refuseFirstRow(db, ranges[g], c);
            }
        first = last;
    }
}

} // namespace core
