// clsBuilding::CalculateCLTD — design-day hourly cooling loads by the cooling load temperature
// difference / cooling load factor method (ASHRAE Handbook of Fundamentals, 1977–1993 editions,
// cooling-load chapter).  Conduction through roof, walls and glass from tabulated CLTDs corrected
// for latitude and month, colour, indoor and mean outdoor temperature; solar gain through glass
// from the maximum solar heat gain factor and the glass CLF; internal gains with their schedule
// CLFs; sensible infiltration.
//
// Every table row is fetched once per run before any load is worked out, and every field the
// components need is read from it there, so a missing row or field fails before any result is
// touched.  Then each load component is one relation over the 24 hours.
#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Val.h"
#include "loads/LoadFunctions.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using loads::DataError;

namespace {
const char* const kHourField[25] = {"",     "Hr1",  "Hr2",  "Hr3",  "Hr4",  "Hr5",  "Hr6",  "Hr7",  "Hr8",
                                    "Hr9",  "Hr10", "Hr11", "Hr12", "Hr13", "Hr14", "Hr15", "Hr16", "Hr17",
                                    "Hr18", "Hr19", "Hr20", "Hr21", "Hr22", "Hr23", "Hr24"};
// Column names of the six orientation columns (see loads::CorrectionColumn).
const char* const kCorrColumn[7] = {"", "N", "NE-NW", "E-W", "SE-SW", "S", "HOR"};
const char* const kSHGFColumn[7] = {"", "N", "NE/NW", "E/W", "SE/SW", "S", "HOR"};
const char* const kGroupLetter[8] = {"", "A", "B", "C", "D", "E", "F", "G"};
const char* const kRoomWeight[4] = {"", "L", "M", "H"};
const int16_t kLightsA[5] = {0, 45, 55, 65, 75};
const char* const kLightsClass[5] = {"", "A", "B", "C", "D"};

std::string hourField(int n) { return n >= 1 && n <= 24 ? kHourField[n] : "Hr" + std::to_string(n); }

const core::Database& database() {
    if (!gDatabase) throw DataError("The reference database is not open");
    return *gDatabase;
}

// One row by key; the first row is used, none is a fault of the reference data.
core::Recordset firstRow(const std::string& sql, const std::vector<core::Param>& params, const std::string& what) {
    core::Recordset rs = database().OpenRecordset(sql, params);
    if (rs.RecordCount() == 0) throw DataError("The reference data have no " + what);
    rs.MoveFirst();
    return rs;
}

// Positions `rs` on its first row that `matches`; none is a fault of the reference data.
template <typename Match>
void moveToFirst(core::Recordset& rs, Match matches, const std::string& what) {
    for (int p = 0; p < rs.RecordCount(); ++p) {
        rs.SetAbsolutePosition(p);
        if (matches(rs)) return;
    }
    throw DataError("The reference data have no " + what);
}

// The 24 hour fields Hr1..Hr24 of the current row.
void readHours(const core::Recordset& rs, float out[25]) {
    for (int h = 1; h <= 24; ++h) out[h] = rs.Field(kHourField[h]).AsFloat();
}

// A schedule CLF row read in the order of the day for a gain starting at hour `start`.
void readSchedule(const core::Recordset& rs, int start, float out[25]) {
    for (int h = 1; h <= 24; ++h) out[h] = rs.Field(hourField(loads::ScheduleColumn(h, start))).AsFloat();
}

std::string number(double v) { return core::ShortText(v, 6); }

// The rows of a latitude-interpolated table at the two latitudes that bracket the site's.
struct BracketRows {
    loads::LatitudeRows rows;
    core::Recordset lower, upper;

    // The column's value interpolated to the site's latitude.
    int At(const char* column) const {
        return loads::InterpolateRows(lower.Field(column).AsInt16(), upper.Field(column).AsInt16(), rows.weight);
    }
};

BracketRows bracket(const std::string& sql, const std::vector<core::Param>& params, const loads::LatitudeRows& rows,
                    int step, const std::string& what) {
    core::Recordset rs = database().OpenRecordset(sql, params);
    core::Recordset hi = rs;
    moveToFirst(rs, [&](const core::Recordset& r) { return r.Field("Latitude").AsInt32() == rows.lower; },
                what + " at latitude " + std::to_string(rows.lower));
    moveToFirst(hi, [&](const core::Recordset& r) { return r.Field("Latitude").AsInt32() == rows.lower + step; },
                what + " at latitude " + std::to_string(rows.lower + step));
    return {rows, std::move(rs), std::move(hi)};
}
} // namespace

// Everything one run reads from the reference data, by hour 1..24 where hourly.
struct clsBuilding::CLTDTables {
    float roofCLTD[25];
    int lmRoof = 0;
    float wallCLTD[4][25], glassCLF[4][25];
    int lmWall[4], shgfWall[4];
    float lightsCLF[25], peopleCLF[25], equipmentCLF[25];
    double sensiblePerPerson = 0;
    loads::InfiltrationInputs infiltration;
};

void clsBuilding::CalculateCLTD() {
    if (!needCLTD_) return;
    refreshWeather();
    classify(false);
    const CLTDTables t = readCLTDTables();

    // Nothing below can fail.
    cltdRoof(t);
    cltdWalls(t);
    cltdGlassConduction();
    cltdGlassSolar(t);
    cltdLights(t);
    cltdPeople(t);
    cltdEquipment(t);
    cltdInfiltration(t);
    for (int h = 1; h <= 24; ++h)
        TotalLoad_(h) = static_cast<float>(static_cast<double>(RoofLoad_(h)) + WallLoad_(h) + GlassConductionLoad_(h) +
                                           GlassSolarLoad_(h) + LightsLoad_(h) + PeopleLoad_(h) + EquipmentLoad_(h) +
                                           InfiltrationLoad_(h));
    needCLTD_ = 0;
}

clsBuilding::CLTDTables clsBuilding::readCLTDTables() const {
    CLTDTables t;
    // Latitude-month correction LM and maximum solar heat gain factor: the two bracketing rows
    // of each table, read once and interpolated per surface.
    const std::string monthKey = loads::MonthKey(DesignMonth_);
    const loads::LatitudeRows corrRows = loads::LatitudeRowsFor(latitude_, 8);
    const loads::LatitudeRows shgfRows = loads::LatitudeRowsFor(latitude_, 4);
    const BracketRows corr =
        bracket("SELECT * FROM CLTDCorr WHERE (Latitude = ? OR Latitude = ?) AND Month = ?",
                {int64_t{corrRows.lower}, int64_t{corrRows.lower + 8}, monthKey}, corrRows, 8,
                "CLTDCorr row for " + monthKey);
    const BracketRows shgf =
        bracket("SELECT * FROM Max_SHGF WHERE (Latitude = ? OR Latitude = ?) AND Month = ?",
                {int64_t{shgfRows.lower}, int64_t{shgfRows.lower + 4}, int64_t{DesignMonth_}}, shgfRows, 4,
                "Max_SHGF row for month " + std::to_string(DesignMonth_));

    // Roof.
    const int16_t roofNumber = gRoofTypes->ASH_Num(RoofType_);
    readHours(firstRow("SELECT * FROM CLTDRoof WHERE RoofType = ? AND SuspCeil = ?",
                       {int64_t{roofNumber}, int64_t{SuspendedCeiling_}},
                       "CLTDRoof row for roof " + std::to_string(roofNumber) + " with suspended ceiling " +
                           std::to_string(SuspendedCeiling_)),
              t.roofCLTD);
    t.lmRoof = corr.At(kCorrColumn[loads::CorrectionColumn(0)]);

    readWallTables(t);
    for (int w = 0; w < 4; ++w) {
        const int column = loads::CorrectionColumn(Wall_[w].Orientation);
        t.lmWall[w] = corr.At(kCorrColumn[column]);
        t.shgfWall[w] = shgf.At(kSHGFColumn[column]);
    }

    readScheduleTables(t);
    t.sensiblePerPerson = loads::SensibleGainOfActivity(Activity_);
    t.infiltration = infiltrationInputs();
    if (t.infiltration.method == 2) loads::WindCoefficient(t.infiltration.shieldingClass);   // fail before any load
    return t;
}

// Walls and their windows: the rows of all four walls come with one statement per table, and each
// wall takes the first delivered row with its keys.
void clsBuilding::readWallTables(CLTDTables& t) const {
    const int weight = core::CInt(FloorType_ / 3.0 + 1);   // floor 1 light, 2-4 medium, 5-6 heavy
    if (weight < 1 || weight > 3) throw DataError("Floor type " + std::to_string(FloorType_) + " is outside 1..6");
    std::string group[4], direction[4];
    std::vector<core::Param> wallKeys, glassKeys;
    for (int w = 0; w < 4; ++w) {
        const WallRecord& r = Wall_[w];
        const int g = gWallTypes->ASH_Num(r.ConstructionType);
        if (g < 1 || g > 7)
            throw DataError("Wall group " + std::to_string(g) + " of wall type " + std::to_string(r.ConstructionType) +
                            " is outside A..G");
        if (r.Orientation < 1 || r.Orientation > 8)
            throw DataError("Orientation " + std::to_string(r.Orientation) + " of wall " + std::to_string(w + 1) +
                            " is outside 1..8");
        group[w] = kGroupLetter[g];
        direction[w] = loads::DirectionName(r.Orientation);
        wallKeys.insert(wallKeys.end(), {group[w], direction[w]});
        glassKeys.insert(glassKeys.end(), {direction[w], int64_t{Carpet_}, std::string(kRoomWeight[weight])});
    }
    core::Recordset wallRows = database().OpenRecordset(
        "SELECT * FROM CLTDWall WHERE (WallType = ? AND Orientation = ?) OR (WallType = ? AND Orientation = ?) "
        "OR (WallType = ? AND Orientation = ?) OR (WallType = ? AND Orientation = ?)",
        wallKeys);
    core::Recordset glassRows = database().OpenRecordset(
        "SELECT * FROM GlassCLF WHERE (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?)",
        glassKeys);
    for (int w = 0; w < 4; ++w) {
        moveToFirst(wallRows, [&](const core::Recordset& rs) {
            return rs.Field("WallType").AsString() == group[w] && rs.Field("Orientation").AsString() == direction[w];
        }, "CLTDWall row for group " + group[w] + " facing " + direction[w]);
        readHours(wallRows, t.wallCLTD[w]);
        moveToFirst(glassRows, [&](const core::Recordset& rs) {
            return rs.Field("Orientation").AsString() == direction[w] && rs.Field("Carpeting").AsInt16() == Carpet_ &&
                   rs.Field("RoomWeight").AsString() == kRoomWeight[weight];
        }, "GlassCLF row for " + direction[w] + ", carpeting " + std::to_string(Carpet_) + ", room weight " +
               kRoomWeight[weight]);
        readHours(glassRows, t.glassCLF[w]);
    }
}

// Internal gains: schedule CLFs read in the order of the day.
void clsBuilding::readScheduleTables(CLTDTables& t) const {
    if (AIndex_ < 1 || AIndex_ > 4)
        throw DataError("Lights 'a' index " + std::to_string(AIndex_) + " (fixture type, circulation rate) is outside 1..4");
    if (BClassIndex_ < 1 || BClassIndex_ > 4)
        throw DataError("Zone class " + std::to_string(BClassIndex_) + " (construction, circulation rate) is outside A..D");
    readSchedule(firstRow("SELECT * FROM LightsCLF WHERE HoursOn = ? AND Acoeff = ? AND Bclass = ?",
                          {int64_t{LightsHours_}, int64_t{kLightsA[AIndex_]}, std::string(kLightsClass[BClassIndex_])},
                          "LightsCLF row for " + std::to_string(LightsHours_) + " hours, a = " +
                              number(kLightsA[AIndex_] / 100.0) + ", class " + kLightsClass[BClassIndex_]),
                 LightsOn_, t.lightsCLF);
    readSchedule(firstRow("SELECT * FROM PeopleCLF WHERE HoursIn = ?", {int64_t{OccupantsHours_}},
                          "PeopleCLF row for " + std::to_string(OccupantsHours_) + " hours"),
                 OccupantsIn_, t.peopleCLF);
    readSchedule(firstRow("SELECT * FROM EquipmentCLF WHERE RunHours = ?", {int64_t{EquipmentHours_}},
                          "EquipmentCLF row for " + std::to_string(EquipmentHours_) + " hours"),
                 EquipmentOn_, t.equipmentCLF);
}

// Roof conduction: q = U·A·CLTDcorr, CLTDcorr = (CLTD + LM)·K + (78 − Ti) + (To,mean − 85), Btu/hr.
void clsBuilding::cltdRoof(const CLTDTables& t) {
    const double kRoof = loads::RoofColorFactor(RoofColor_);
    for (int h = 1; h <= 24; ++h) {
        RoofCLTD_(h) = t.roofCLTD[h];
        RoofCLTDCorr_(h) = static_cast<float>(loads::CorrectedCLTD(RoofCLTD_(h), t.lmRoof, kRoof, IndoorTemp_, OutdoorMeanTemp_));
        RoofLoad_(h) = static_cast<float>(static_cast<double>(RoofU_) * RoofArea_ * RoofCLTDCorr_(h));
    }
}

// Wall conduction: q = Σ U·A·CLTDcorr over the four walls, CLTDcorr as for the roof with the wall
// colour factor, Btu/hr.
void clsBuilding::cltdWalls(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h) {
        double load = 0;
        for (int w = 0; w < 4; ++w) {
            WallRecord& r = Wall_[w];
            r.WallCLTD(h) = t.wallCLTD[w][h];
            r.WallCLTDCorr(h) = static_cast<float>(loads::CorrectedCLTD(r.WallCLTD(h), t.lmWall[w],
                                                                        loads::WallColorFactor(r.Color), IndoorTemp_,
                                                                        OutdoorMeanTemp_));
            load += static_cast<double>(r.U) * r.Area * r.WallCLTDCorr(h);
        }
        WallLoad_(h) = static_cast<float>(load);
    }
}

// Glass conduction: q = Σ U·A·CLTDcorr over the windows, CLTDcorr = (78 − Ti) + CLTD + (To,mean − 85)
// (no latitude or colour correction for glass), Btu/hr.
void clsBuilding::cltdGlassConduction() {
    const double Ti = IndoorTemp_;
    const double To = OutdoorMeanTemp_;
    for (int h = 1; h <= 24; ++h) {
        double load = 0;
        for (int w = 0; w < 4; ++w) {
            WallRecord& r = Wall_[w];
            r.GlassCLTD(h) = loads::GlassCLTDAt(h);
            r.GlassCLTDCorr(h) = static_cast<float>((78.0 - Ti) + r.GlassCLTD(h) + (To - 85.0));
            load += static_cast<double>(r.GlassU) * r.GlassArea * r.GlassCLTDCorr(h);
        }
        GlassConductionLoad_(h) = static_cast<float>(load);
    }
}

// Glass solar gain: q = Σ SC·A·SHGFmax·CLF over the windows, Btu/hr.
void clsBuilding::cltdGlassSolar(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h) {
        double load = 0;
        for (int w = 0; w < 4; ++w) {
            WallRecord& r = Wall_[w];
            r.MaxSHGF(h) = static_cast<float>(t.shgfWall[w]);
            r.GlassCLF(h) = t.glassCLF[w][h];
            load += static_cast<double>(r.ShadingCoeff) * r.GlassArea * r.MaxSHGF(h) * r.GlassCLF(h);
        }
        GlassSolarLoad_(h) = static_cast<float>(load);
    }
}

// Lights: q = 3.412·W·CLF, Btu/hr.
void clsBuilding::cltdLights(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h) {
        LightsCLF_(h) = t.lightsCLF[h];
        LightsLoad_(h) = static_cast<float>(loads::WattsToBtuPerHour(LightsPower_) * LightsCLF_(h));
    }
}

// People (sensible): q = N·qs·CLF, qs the sensible gain per person of the activity, Btu/hr.
void clsBuilding::cltdPeople(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h) {
        PeopleCLF_(h) = t.peopleCLF[h];
        PeopleLoad_(h) = static_cast<float>(Occupants_ * t.sensiblePerPerson * PeopleCLF_(h));
    }
}

// Equipment: q = 3.412·W·CLF, Btu/hr.
void clsBuilding::cltdEquipment(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h) {
        EquipmentCLF_(h) = t.equipmentCLF[h];
        EquipmentLoad_(h) = static_cast<float>(loads::WattsToBtuPerHour(EquipmentPower_) * EquipmentCLF_(h));
    }
}

// Infiltration (sensible) at the hour's outdoor temperature, Btu/hr (loads::InfiltrationLoad).
void clsBuilding::cltdInfiltration(const CLTDTables& t) {
    for (int h = 1; h <= 24; ++h)
        InfiltrationLoad_(h) = static_cast<float>(loads::InfiltrationLoad(t.infiltration, outdoorTempAt(h), IndoorTemp_));
}
