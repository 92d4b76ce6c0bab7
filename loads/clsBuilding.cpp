// clsBuilding: the default example building, the property groups, the result accessors, and the
// two steps both calculations begin with (weather refresh and zone classification).
#include "loads/clsBuilding.h"

#include "core/Globals.h"
#include "core/Val.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"

#include <cmath>
#include <stdexcept>
#include <string>

using core::CInt;
using loads::HourlyArray;
using loads::Variant;

namespace {
// Heat-pump defaults by outdoor bin 1..15 (5 °F wide from 5 °F): capacity Btu/hr, input kW.
constexpr float kDefaultHPCapacity[15] = {0,     0,     19000, 21750, 24500, 27000, 29500, 31750,
                                          34000, 36000, 38000, 39400, 40800, 41500, 42200};
// Entry j of both tables belongs to bin j + 1, and hpSlot does the shift; bins 1 and 2 start at
// zero capacity and zero power.
constexpr float kDefaultHPPower[15] = {0, 0, 3.17f, 3.31f, 3.45f, 3.59f, 3.73f, 3.86f,
                                       3.99f, 4.11f, 4.23f, 4.35f, 4.47f, 4.57f, 4.67f};

// Zone class ('b' class of the lights CLF, 1..4 = A..D) by construction row s and circulation rate.
constexpr int16_t kZoneClass[5][4] = {{2, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 2}, {4, 4, 3, 3}, {4, 4, 4, 4}};

// Turns a null global into loads::DataError naming the missing object, so callers work with a
// reference and never dereference the null pointer.
template <typename T>
T& need(T* p, const char* what) {
    if (!p) throw loads::DataError(std::string(what) + " has not been created");
    return *p;
}

// Maps bin 1..15 to array slot 0..14, e.g. bin 3 (15 to 20 °F) to slot 2; any other bin throws
// before either heat-pump array is touched.
int hpSlot(int16_t bin) {
    if (bin < 1 || bin > 15) throw std::out_of_range("heat-pump bin " + std::to_string(bin) + " outside 1..15");
    return bin - 1;
}
} // namespace

// The order matters: refreshWeather runs first because it needs Site_ and DesignMonth_ and fills
// OutdoorMeanTemp_ and DailyRange_, and the two calculations come last, after every input has its
// default.
clsBuilding::clsBuilding() {
    IndoorTemp_ = 78;
    DesignMonth_ = 7;
    Site_ = 6;
    refreshWeather();

    RoofType_ = 1;
    RoofArea_ = 1500;
    // Type 1 without a suspended ceiling, matching SuspendedCeiling_ = 0 set just below.
    RoofU_ = need(gRoofTypes, "The roof catalogue").U(1, 0);
    RoofColor_ = 1;
    SuspendedCeiling_ = 0;

    FloorType_ = 2;
    Carpet_ = 1;
    CirculationRate_ = 2;
    InfiltrationMethod_ = 1;
    BuildingVolume_ = 12000;
    AirChanges_ = 0.5f;
    LeakageArea_ = 85;
    ShieldingClass_ = 1;
    WindSpeed_ = 7.5f;

    // Looked up once; all four walls start as construction type 1 with this U-value.
    const float wallU = need(gWallTypes, "The wall catalogue").U(1);
    for (int w = 1; w <= 4; ++w) {
        WallRecord& r = Wall_[w - 1];
        // w = 1..4 gives codes 1, 3, 5, 7, the odd entries of the eight-point orientation list.
        r.Orientation = static_cast<int16_t>(2 * w - 1);   // N, E, S, W
        r.ConstructionType = 1;
        r.Area = 250;
        r.U = wallU;
        r.Color = 1;
        r.GlassArea = 65;
        r.GlassU = 0.528f;
        r.ShadingCoeff = 0.8f;
    }

    LightsOn_ = 7;
    LightsHours_ = 14;
    LightsPower_ = 1000;
    FixtureType_ = 1;
    OccupantsIn_ = 8;
    OccupantsHours_ = 10;
    Occupants_ = 5;
    Activity_ = 1;
    EquipmentOn_ = 8;
    EquipmentHours_ = 12;
    EquipmentPower_ = 400;
    // The building keeps its own copy, so SetHPData can change it without touching the shared
    // default tables.
    for (int j = 0; j < 15; ++j) {
        HPCapacity_[j] = kDefaultHPCapacity[j];
        HPPower_[j] = kDefaultHPPower[j];
    }

    // The flags already start raised; raising them again makes sure neither calculation skips its
    // run, so results exist before any screen reads them.
    raiseFlags();
    CalculateCLTD();
    CalculateTF();
}

// --- Property groups ---------------------------------------------------------------------------

int16_t clsBuilding::GetLocationData(int16_t index) const {
    // Reals come back rounded by CInt, e.g. an indoor temperature of 77.6 reads as 78; an unknown
    // index gives 0, not an empty value.
    switch (index) {
    case 1: return Site_;
    case 2: return DesignMonth_;
    case 3: return CInt(IndoorTemp_);
    case 4: return CInt(OutdoorMeanTemp_);
    case 5: return CInt(DailyRange_);
    default: return 0;
    }
}

// A new site or month is only stored here; the position and design temperatures change when
// refreshWeather next reads the weather site.
void clsBuilding::SetLocationData(int16_t index, int16_t value) {
    switch (index) {
    case 1: Site_ = value; break;
    case 2: DesignMonth_ = value; break;
    case 3: IndoorTemp_ = value; break;
    case 4: OutdoorMeanTemp_ = value; break;
    case 5: DailyRange_ = value; break;
    default: break;
    }
    // Raised after the switch but whatever the index, so even an unknown index marks both result
    // sets stale.
    raiseFlags();
}

Variant clsBuilding::GetRoofData(int16_t index) const {
    switch (index) {
    case 1: return RoofArea_;
    case 2: return RoofU_;
    case 3: return RoofColor_;
    case 4: return RoofType_;
    case 5: return SuspendedCeiling_;
    default: return {};
    }
}

void clsBuilding::SetRoofData(int16_t index, const Variant& value) {
    // Raised before the switch, so the flags are up even if the roof catalogue lookup of case 4
    // throws.
    raiseFlags();
    switch (index) {
    case 1: RoofArea_ = value.AsFloat(); break;
    case 2: RoofU_ = value.AsFloat(); break;
    case 3: RoofColor_ = value.AsInt16(); break;
    case 4:
        // A new roof type brings its own U-value; the ceiling choice alone does not.
        RoofType_ = value.AsInt16();
        // Any ceiling value except 1 asks for the record without a ceiling, e.g. SuspendedCeiling_
        // = 2 passes 0.
        RoofU_ = need(gRoofTypes, "The roof catalogue").U(RoofType_, SuspendedCeiling_ == 1 ? 1 : 0);
        break;
    case 5: SuspendedCeiling_ = value.AsInt16(); break;
    default: break;
    }
}

Variant clsBuilding::GetFloorData(int16_t index) const {
    switch (index) {
    case 1: return FloorType_;
    case 2: return Carpet_;
    default: return {};
    }
}

void clsBuilding::SetFloorData(int16_t index, const Variant& value) {
    raiseFlags();
    switch (index) {
    case 1: FloorType_ = value.AsInt16(); break;
    case 2: Carpet_ = value.AsInt16(); break;
    default: break;
    }
}

Variant clsBuilding::GetCirculationData(int16_t index) const {
    switch (index) {
    case 1: return CirculationRate_;
    case 2: return InfiltrationMethod_;
    case 3: return BuildingVolume_;
    case 4: return AirChanges_;
    case 5: return LeakageArea_;
    case 6: return ShieldingClass_;
    case 7: return WindSpeed_;
    default: return {};
    }
}

void clsBuilding::SetCirculationData(int16_t index, const Variant& value) {
    raiseFlags();
    switch (index) {
    case 1: CirculationRate_ = value.AsInt16(); break;
    case 2: InfiltrationMethod_ = value.AsInt16(); break;
    case 3: BuildingVolume_ = value.AsFloat(); break;
    case 4: AirChanges_ = value.AsFloat(); break;
    case 5: LeakageArea_ = value.AsFloat(); break;
    case 6: ShieldingClass_ = value.AsInt16(); break;
    case 7: WindSpeed_ = value.AsFloat(); break;
    default: break;
    }
}

// Shared bounds check for every per-wall access: wall 1 is Wall_[0] and wall 4 is Wall_[3]; any
// other number throws std::out_of_range.
clsBuilding::WallRecord& clsBuilding::wall(int16_t w) {
    if (w < 1 || w > 4) throw std::out_of_range("wall " + std::to_string(w) + " outside 1..4");
    return Wall_[w - 1];
}
const clsBuilding::WallRecord& clsBuilding::wall(int16_t w) const {
    if (w < 1 || w > 4) throw std::out_of_range("wall " + std::to_string(w) + " outside 1..4");
    return Wall_[w - 1];
}

Variant clsBuilding::GetWallData(int16_t w, int16_t index) const {
    const WallRecord& r = wall(w);
    switch (index) {
    case 1: return r.Orientation;
    case 2: return r.Area;
    case 3: return r.U;
    case 4: return r.ConstructionType;
    case 5: return r.Color;
    case 6: return r.GlassArea;
    case 7: return r.GlassU;
    case 8: return r.ShadingCoeff;
    default: return {};
    }
}

void clsBuilding::SetWallData(int16_t w, int16_t index, const Variant& value) {
    // Resolved before raiseFlags, so an out-of-range wall number throws with both flags as they
    // were.
    WallRecord& r = wall(w);
    raiseFlags();
    switch (index) {
    case 1: r.Orientation = value.AsInt16(); break;
    case 2: r.Area = value.AsFloat(); break;
    case 3: r.U = value.AsFloat(); break;
    case 4:
        // The type is stored rounded; its U-value is taken for the whole part of the value given.
        r.ConstructionType = value.AsInt16();
        // For an input of 2.7 the stored type is 3, while the U-value comes from type 2.
        r.U = need(gWallTypes, "The wall catalogue").U(CInt(std::trunc(value.AsDouble())));
        break;
    case 5: r.Color = value.AsInt16(); break;
    case 6: r.GlassArea = value.AsFloat(); break;
    case 7: r.GlassU = value.AsFloat(); break;
    case 8: r.ShadingCoeff = value.AsFloat(); break;
    default: break;
    }
}

Variant clsBuilding::GetLoadData(int16_t index) const {
    switch (index) {
    case 1: return LightsOn_;
    case 2: return LightsHours_;
    case 3: return LightsPower_;
    case 4: return FixtureType_;
    case 5: return OccupantsIn_;
    case 6: return OccupantsHours_;
    case 7: return Occupants_;
    case 8: return Activity_;
    case 9: return EquipmentOn_;
    case 10: return EquipmentHours_;
    case 11: return EquipmentPower_;
    default: return {};
    }
}

void clsBuilding::SetLoadData(int16_t index, const Variant& value) {
    raiseFlags();
    switch (index) {
    case 1: LightsOn_ = value.AsInt16(); break;
    case 2: LightsHours_ = value.AsInt16(); break;
    case 3: LightsPower_ = value.AsFloat(); break;
    case 4: FixtureType_ = value.AsInt16(); break;
    case 5: OccupantsIn_ = value.AsInt16(); break;
    case 6: OccupantsHours_ = value.AsInt16(); break;
    case 7: Occupants_ = value.AsInt16(); break;
    case 8: Activity_ = value.AsInt16(); break;
    case 9: EquipmentOn_ = value.AsInt16(); break;
    case 10: EquipmentHours_ = value.AsInt16(); break;
    case 11: EquipmentPower_ = value.AsFloat(); break;
    default: break;
    }
}

// Kind 1 reads capacity; every other kind, including 0, reads power. The bin is checked in either
// case.
float clsBuilding::GetHPData(int16_t kind, int16_t bin) const {
    return kind == 1 ? HPCapacity_[hpSlot(bin)] : HPPower_[hpSlot(bin)];
}

// Does not raise the stale flags. A kind other than 1 or 2 stores nothing, and its bin is never
// checked.
void clsBuilding::SetHPData(int16_t kind, int16_t bin, float value) {
    if (kind == 1) HPCapacity_[hpSlot(bin)] = value;
    else if (kind == 2) HPPower_[hpSlot(bin)] = value;
}

// --- Results -----------------------------------------------------------------------------------

HourlyArray clsBuilding::HourlyValues(int16_t graph, int16_t series) const {
    // Picks one per-wall series by pointer to member; wall(series) throws for a series outside
    // 1..4.
    auto wallSeries = [&](loads::HourlySeries WallRecord::*member) {
        return HourlyArray(wall(series).*member);
    };
    switch (graph) {
    case 1:
        if (series == 1) return HourlyArray(RoofCLTDCorr_);
        // Only wall 1's window is shown for the glass series.
        if (series == 2) return HourlyArray(Wall_[0].GlassCLTDCorr);
        break;
    case 2: return wallSeries(&WallRecord::WallCLTDCorr);
    case 3: return wallSeries(&WallRecord::GlassCLF);
    case 4:
        if (series == 1) return HourlyArray(LightsCLF_);
        if (series == 2) return HourlyArray(PeopleCLF_);
        if (series == 3) return HourlyArray(EquipmentCLF_);
        break;
    case 5:
        if (series == 1) return HourlyArray(RoofLoad_);
        if (series == 2) return HourlyArray(WallLoad_);
        if (series == 3) return HourlyArray(GlassConductionLoad_);
        break;
    case 6:
        if (series == 1) return HourlyArray(GlassSolarLoad_);
        if (series == 2) return HourlyArray(InfiltrationLoad_);
        break;
    case 7:
        if (series == 1) return HourlyArray(LightsLoad_);
        if (series == 2) return HourlyArray(PeopleLoad_);
        if (series == 3) return HourlyArray(EquipmentLoad_);
        break;
    case 8: return HourlyArray(TotalLoad_);
    case 11:
    // Both graph numbers return the full five-surface array, and the series argument is ignored.
    case 12: return HourlyArray(SolAirTemp_, 5);
    case 13: return HourlyArray(TFRoofLoad_);
    case 14: return HourlyArray(TFWallLoad_, 4);
    case 15:
        // Any series below 5, including 0 or negative values, returns all four window solar
        // series.
        if (series < 5) return HourlyArray(TFGlassSolarLoad_, 4);
        if (series == 5) return HourlyArray(TFInfiltrationLoad_);
        if (series == 6) return HourlyArray(TFGlassConductionLoad_, 4);
        break;
    case 16:
        if (series == 1) return HourlyArray(TFLightsLoad_);
        if (series == 2) return HourlyArray(TFPeopleLoad_);
        if (series == 3) return HourlyArray(TFEquipmentLoad_);
        break;
    case 17: return HourlyArray(TFTotalLoad_);
    default: break;
    }
    // Reached by every break above and by unknown graphs: the result is an empty array, not an
    // exception.
    return {};
}

// The two integer indices are returned as floats; an unknown index gives 0.
float clsBuilding::OtherValues(int16_t index) const {
    switch (index) {
    case 1: return ZoneScore_;
    case 2: return AIndex_;
    case 3: return BClassIndex_;
    case 4: return W1_;
    default: return 0.0f;
    }
}

// --- Steps shared by both calculations ---------------------------------------------------------

// Reload the building's site into the shared weather site (without bins) and copy the position
// and the design month's temperatures.  Values typed into OutdoorMeanTemp or DailyRange last only
// until here.
void clsBuilding::refreshWeather() {
    // Checked before the weather site is read, so a rejected month leaves the site and the copied
    // position unchanged.
    if (DesignMonth_ < 1 || DesignMonth_ > 13)
        throw loads::DataError("Design month " + std::to_string(DesignMonth_) + " is outside 1..12");
    clsWeatherSite& site = need(gWeatherSite, "The weather site");
    site.Read_Weather_Data_From_File(Site_, false);
    // Copied so the position accessors keep answering for this building after the shared weather
    // site is read again.
    altitude_ = site.Altitude();
    latitude_ = site.Latitude();
    longitude_ = site.Longitude();
    meridian_ = site.StandardMeridian();
    OutdoorMeanTemp_ = site.Out_Des_Temp(DesignMonth_);
    DailyRange_ = site.Daily_Range(DesignMonth_);
    outdoorMaxTemp_ = site.max_out_temp(DesignMonth_);
}

// Zone classification: a construction score from the floor and the four wall groups (0 light ..
// just under 1 heavy), the lights 'a' index from fixture and circulation, and the 'b' class from
// the score row and the circulation rate.  The CLTD method rounds the row, the transfer-function
// method truncates it.
void clsBuilding::classify(bool transferFunction) {
    // Worked example: FloorType 2 and four walls of ASHRAE group 4 give groups = 16 and score = (2
    // + 16 − 5) / 30 ≈ 0.433. The CLTD row is CInt(2.73) = 3 and the TF row is floor(1.73) + 1 =
    // 2, so at circulation 2 the b class is 3 or 2.
    const clsWallType& walls = need(gWallTypes, "The wall catalogue");
    int groups = 0;
    // A wall in group 1 adds 7 and one in group 7 adds 1, so four walls add 4..28.
    for (const WallRecord& r : Wall_) groups += 8 - walls.ASH_Num(r.ConstructionType);
    // With FloorType 1..6 this spans 0/30 to 29/30.
    ZoneScore_ = static_cast<float>((FloorType_ + groups - 5) / 30.0);
    // Fixture 1 at circulation 2 gives 1.6, stored as 2; fixture 3 at circulation 4 gives 4, the
    // top index.
    AIndex_ = CInt((FixtureType_ + CirculationRate_ - 2) * 0.6 + 1);
    const int s = transferFunction ? static_cast<int>(std::floor(ZoneScore_ * 4.0)) + 1 : CInt(ZoneScore_ * 4.0 + 1);
    // A row or circulation rate outside the table gives class 0 rather than reading past
    // kZoneClass.
    BClassIndex_ =
        (s >= 1 && s <= 5 && CirculationRate_ >= 1 && CirculationRate_ <= 4) ? kZoneClass[s - 1][CirculationRate_ - 1] : 0;
}

// Gives the hourly outdoor temperature from the design-month maximum and the daily range that
// refreshWeather copied.
float clsBuilding::outdoorTempAt(int hour) const { return loads::OutdoorTempAt(hour, outdoorMaxTemp_, DailyRange_); }

// Brace initialisation fills InfiltrationInputs in its declared member order, so this field order
// must follow that declaration.
loads::InfiltrationInputs clsBuilding::infiltrationInputs() const {
    return {InfiltrationMethod_, BuildingVolume_, AirChanges_, LeakageArea_, ShieldingClass_, WindSpeed_};
}
