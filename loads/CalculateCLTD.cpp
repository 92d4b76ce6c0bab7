// clsBuilding::CalculateCLTD — design-day hourly cooling loads by the cooling load temperature
// difference / cooling load factor method (ASHRAE Handbook of Fundamentals, 1977–1993 editions,
// cooling-load chapter).  Conduction through roof, walls and glass from tabulated CLTDs corrected
// for latitude and month, colour, indoor and mean outdoor temperature; solar gain through glass
// from the maximum solar heat gain factor and the glass CLF; internal gains with their schedule
// CLFs; sensible infiltration.
//
// Every table row is fetched once per run before the hourly loop, and every field the loop needs
// is read from it there, so a missing row or field fails before any result is touched.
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

// One row by key; the first row is used, none is a fault of the reference data.
core::Recordset firstRow(const std::string& sql, const std::vector<core::Param>& params, const std::string& what) {
    if (!gDatabase) throw DataError("The reference database is not open");
    core::Recordset rs = gDatabase->OpenRecordset(sql, params);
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
} // namespace

void clsBuilding::CalculateCLTD() {
    if (!needCLTD_) return;
    refreshWeather();
    classify(false);

    const clsRoofType& roofs = *gRoofTypes;
    const clsWallType& walls = *gWallTypes;

    // Latitude-month correction LM and maximum solar heat gain factor: the two bracketing rows
    // of each table, read once and interpolated per surface.
    const std::string monthKey = loads::MonthKey(DesignMonth_);
    const loads::LatitudeRows corrRows = loads::LatitudeRowsFor(latitude_, 8);
    const loads::LatitudeRows shgfRows = loads::LatitudeRowsFor(latitude_, 4);
    auto bracket = [](const std::string& sql, const std::vector<core::Param>& params, int lower, int step,
                      const std::string& what) {
        if (!gDatabase) throw DataError("The reference database is not open");
        core::Recordset rs = gDatabase->OpenRecordset(sql, params);
        core::Recordset hi = rs;
        moveToFirst(rs, [&](const core::Recordset& r) { return r.Field("Latitude").AsInt32() == lower; },
                    what + " at latitude " + std::to_string(lower));
        moveToFirst(hi, [&](const core::Recordset& r) { return r.Field("Latitude").AsInt32() == lower + step; },
                    what + " at latitude " + std::to_string(lower + step));
        return std::pair<core::Recordset, core::Recordset>(std::move(rs), std::move(hi));
    };
    // Named pairs, not structured bindings: the lambdas below capture them, which some C++20
    // compilers (clang before 16) do not accept for bindings.
    const auto corr =
        bracket("SELECT * FROM CLTDCorr WHERE (Latitude = ? OR Latitude = ?) AND Month = ?",
                {int64_t{corrRows.lower}, int64_t{corrRows.lower + 8}, monthKey}, corrRows.lower, 8,
                "CLTDCorr row for " + monthKey);
    const auto shgf =
        bracket("SELECT * FROM Max_SHGF WHERE (Latitude = ? OR Latitude = ?) AND Month = ?",
                {int64_t{shgfRows.lower}, int64_t{shgfRows.lower + 4}, int64_t{DesignMonth_}}, shgfRows.lower, 4,
                "Max_SHGF row for month " + std::to_string(DesignMonth_));
    auto lmCorrection = [&](int column) {
        return loads::InterpolateRows(corr.first.Field(kCorrColumn[column]).AsInt16(),
                                      corr.second.Field(kCorrColumn[column]).AsInt16(), corrRows.weight);
    };
    auto maxSHGF = [&](int column) {
        return loads::InterpolateRows(shgf.first.Field(kSHGFColumn[column]).AsInt16(),
                                      shgf.second.Field(kSHGFColumn[column]).AsInt16(), shgfRows.weight);
    };

    // Roof.
    const int16_t roofNumber = roofs.ASH_Num(RoofType_);
    float roofCLTD[25];
    readHours(firstRow("SELECT * FROM CLTDRoof WHERE RoofType = ? AND SuspCeil = ?",
                       {int64_t{roofNumber}, int64_t{SuspendedCeiling_}},
                       "CLTDRoof row for roof " + std::to_string(roofNumber) + " with suspended ceiling " +
                           std::to_string(SuspendedCeiling_)),
              roofCLTD);
    const int lmRoof = lmCorrection(loads::CorrectionColumn(0));

    // Walls and their windows: the rows of all four walls come with one statement per table, and
    // each wall takes the first delivered row with its keys.
    const int weight = core::CInt(FloorType_ / 3.0 + 1);   // floor 1 light, 2-4 medium, 5-6 heavy
    if (weight < 1 || weight > 3) throw DataError("Floor type " + std::to_string(FloorType_) + " is outside 1..6");
    std::string group[4], direction[4];
    std::vector<core::Param> wallKeys, glassKeys;
    for (int w = 0; w < 4; ++w) {
        const WallRecord& r = Wall_[w];
        const int g = walls.ASH_Num(r.ConstructionType);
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
    if (!gDatabase) throw DataError("The reference database is not open");
    core::Recordset wallRows = gDatabase->OpenRecordset(
        "SELECT * FROM CLTDWall WHERE (WallType = ? AND Orientation = ?) OR (WallType = ? AND Orientation = ?) "
        "OR (WallType = ? AND Orientation = ?) OR (WallType = ? AND Orientation = ?)",
        wallKeys);
    core::Recordset glassRows = gDatabase->OpenRecordset(
        "SELECT * FROM GlassCLF WHERE (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?) "
        "OR (Orientation = ? AND Carpeting = ? AND RoomWeight = ?)",
        glassKeys);
    float wallCLTD[4][25], glassCLF[4][25];
    int lmWall[4], shgfWall[4];
    for (int w = 0; w < 4; ++w) {
        moveToFirst(wallRows, [&](const core::Recordset& rs) {
            return rs.Field("WallType").AsString() == group[w] && rs.Field("Orientation").AsString() == direction[w];
        }, "CLTDWall row for group " + group[w] + " facing " + direction[w]);
        readHours(wallRows, wallCLTD[w]);
        moveToFirst(glassRows, [&](const core::Recordset& rs) {
            return rs.Field("Orientation").AsString() == direction[w] && rs.Field("Carpeting").AsInt16() == Carpet_ &&
                   rs.Field("RoomWeight").AsString() == kRoomWeight[weight];
        }, "GlassCLF row for " + direction[w] + ", carpeting " + std::to_string(Carpet_) + ", room weight " +
               kRoomWeight[weight]);
        readHours(glassRows, glassCLF[w]);
        const int column = loads::CorrectionColumn(Wall_[w].Orientation);
        lmWall[w] = lmCorrection(column);
        shgfWall[w] = maxSHGF(column);
    }

    // Internal gains: schedule CLFs read in the order of the day.
    if (AIndex_ < 1 || AIndex_ > 4)
        throw DataError("Lights 'a' index " + std::to_string(AIndex_) + " (fixture type, circulation rate) is outside 1..4");
    if (BClassIndex_ < 1 || BClassIndex_ > 4)
        throw DataError("Zone class " + std::to_string(BClassIndex_) + " (construction, circulation rate) is outside A..D");
    float lightsCLF[25], peopleCLF[25], equipmentCLF[25];
    readSchedule(firstRow("SELECT * FROM LightsCLF WHERE HoursOn = ? AND Acoeff = ? AND Bclass = ?",
                          {int64_t{LightsHours_}, int64_t{kLightsA[AIndex_]}, std::string(kLightsClass[BClassIndex_])},
                          "LightsCLF row for " + std::to_string(LightsHours_) + " hours, a = " +
                              number(kLightsA[AIndex_] / 100.0) + ", class " + kLightsClass[BClassIndex_]),
                 LightsOn_, lightsCLF);
    readSchedule(firstRow("SELECT * FROM PeopleCLF WHERE HoursIn = ?", {int64_t{OccupantsHours_}},
                          "PeopleCLF row for " + std::to_string(OccupantsHours_) + " hours"),
                 OccupantsIn_, peopleCLF);
    readSchedule(firstRow("SELECT * FROM EquipmentCLF WHERE RunHours = ?", {int64_t{EquipmentHours_}},
                          "EquipmentCLF row for " + std::to_string(EquipmentHours_) + " hours"),
                 EquipmentOn_, equipmentCLF);
    const double sensiblePerPerson = loads::SensibleGainOfActivity(Activity_);
    const loads::InfiltrationInputs infiltration = infiltrationInputs();
    if (infiltration.method == 2) loads::WindCoefficient(infiltration.shieldingClass);   // fail before the loop

    // Hourly loads.  Nothing below can fail.
    const double Ti = IndoorTemp_;
    const double To = OutdoorMeanTemp_;
    const double kRoof = loads::RoofColorFactor(RoofColor_);
    for (int h = 1; h <= 24; ++h) {
        RoofCLTD_(h) = roofCLTD[h];
        RoofCLTDCorr_(h) = static_cast<float>(loads::CorrectedCLTD(RoofCLTD_(h), lmRoof, kRoof, Ti, To));
        RoofLoad_(h) = static_cast<float>(static_cast<double>(RoofU_) * RoofArea_ * RoofCLTDCorr_(h));

        double wallLoad = 0, glassConduction = 0, glassSolar = 0;
        for (int w = 0; w < 4; ++w) {
            WallRecord& r = Wall_[w];
            r.WallCLTD(h) = wallCLTD[w][h];
            r.WallCLTDCorr(h) = static_cast<float>(
                loads::CorrectedCLTD(r.WallCLTD(h), lmWall[w], loads::WallColorFactor(r.Color), Ti, To));
            wallLoad += static_cast<double>(r.U) * r.Area * r.WallCLTDCorr(h);
            r.GlassCLTD(h) = loads::GlassCLTDAt(h);
            r.GlassCLTDCorr(h) = static_cast<float>((78.0 - Ti) + r.GlassCLTD(h) + (To - 85.0));
            glassConduction += static_cast<double>(r.GlassU) * r.GlassArea * r.GlassCLTDCorr(h);
            r.MaxSHGF(h) = static_cast<float>(shgfWall[w]);
            r.GlassCLF(h) = glassCLF[w][h];
            glassSolar += static_cast<double>(r.ShadingCoeff) * r.GlassArea * r.MaxSHGF(h) * r.GlassCLF(h);
        }
        WallLoad_(h) = static_cast<float>(wallLoad);
        GlassConductionLoad_(h) = static_cast<float>(glassConduction);
        GlassSolarLoad_(h) = static_cast<float>(glassSolar);

        LightsCLF_(h) = lightsCLF[h];
        LightsLoad_(h) = static_cast<float>(loads::WattsToBtuPerHour(LightsPower_) * LightsCLF_(h));
        PeopleCLF_(h) = peopleCLF[h];
        PeopleLoad_(h) = static_cast<float>(Occupants_ * sensiblePerPerson * PeopleCLF_(h));
        EquipmentCLF_(h) = equipmentCLF[h];
        EquipmentLoad_(h) = static_cast<float>(loads::WattsToBtuPerHour(EquipmentPower_) * EquipmentCLF_(h));
        InfiltrationLoad_(h) = static_cast<float>(loads::InfiltrationLoad(infiltration, outdoorTempAt(h), Ti));

        TotalLoad_(h) = static_cast<float>(static_cast<double>(RoofLoad_(h)) + WallLoad_(h) + GlassConductionLoad_(h) +
                                           GlassSolarLoad_(h) + LightsLoad_(h) + PeopleLoad_(h) + EquipmentLoad_(h) +
                                           InfiltrationLoad_(h));
    }
    needCLTD_ = 0;
}
