// The one building the load screens study: a single zone with a flat roof, four walls each with
// one window, a floor, air circulation and infiltration, lights, occupants and equipment on daily
// schedules, and the heat-pump table of the bin analysis.  It also holds the hourly results of
// the two cooling-load methods (CLTD/CLF and transfer function).
//
// English units throughout: °F, ft², Btu/hr·ft²·°F, ft³, in² (leakage area), mph, W (lights and
// equipment), Btu/hr (loads), kW (heat-pump power).  Hours 1..24, hour 24 being midnight.
//
// Screens read and write the building through numbered property groups.  Values go in and come
// out as loads::Variant; storing converts to the field's type (integers round halves to even).
// Index numbers:
//
//   LocationData   1 Site (int, 1..60)           2 DesignMonth (int, 1..12)
//                  3 IndoorTemp (real, °F)       4 OutdoorMeanTemp (real, °F)   5 DailyRange (real, °F)
//                  Get returns a 16-bit integer (reals rounded), Set takes a 16-bit integer.
//   RoofData       1 RoofArea (real)   2 RoofU (real)   3 RoofColor (int: 1 light, 2 medium, 3 dark)
//                  4 RoofType (int, 1..Num_Of_Roof_Types)   5 SuspendedCeiling (int: 0 no, 1 yes)
//   FloorData      1 FloorType (int 1..6: 2-in. wood; 2-, 4-, 6-, 8-, 12-in. concrete)   2 Carpet (int 0/1)
//   CirculationData 1 CirculationRate (int 1..4: low .. very high)   2 InfiltrationMethod (int: 1 air
//                  changes, 2 effective leakage area)   3 BuildingVolume (real, ft³)   4 AirChanges (real, 1/hr)
//                  5 LeakageArea (real, in²)   6 ShieldingClass (int 1..5)   7 WindSpeed (real, mph)
//   WallData       (wall 1..4) 1 Orientation (int 1..8 = N, NE, E, SE, S, SW, W, NW)   2 Area (real)
//                  3 U (real)   4 ConstructionType (int, 1..Num_Of_Wall_Types)   5 Color (int 1..3)
//                  6 GlassArea (real)   7 GlassU (real)   8 ShadingCoeff (real)
//   LoadData       1 LightsOn (int, hour)   2 LightsHours (int)   3 LightsPower (real, W)
//                  4 FixtureType (int 1..3: recessed not vented, vented, free-hanging)
//                  5 OccupantsIn (int, hour)   6 OccupantsHours (int)   7 Occupants (int)
//                  8 Activity (int 1..10)   9 EquipmentOn (int, hour)   10 EquipmentHours (int)
//                  11 EquipmentPower (real, W)
//   HPData         kind 1 HPCapacity (Btu/hr), any other kind HPPower (kW); bin 1..15 covers
//                  5·bin °F to 5·bin + 5 °F
//
// Get… returns an empty Variant for an index outside its table; Set… stores nothing there.  Every
// Set… call (except SetHPData) raises both stale flags, whatever the index.  Codes are stored
// unchecked; a calculation that later looks up an impossible code raises loads::DataError.
// A wall number outside 1..4 or a heat-pump bin outside 1..15 raises std::out_of_range.
//
// Results: HourlyValues(graph, series) returns a copy of one result array (loads::HourlyArray):
//
//   graph 1   series 1 roof corrected CLTD, 2 glass corrected CLTD (°F)
//   graph 2   series = wall 1..4: corrected wall CLTD (°F)
//   graph 3   series = wall 1..4: glass cooling load factor
//   graph 4   series 1/2/3: lights / people / equipment cooling load factor
//   graph 5   series 1/2/3: CLTD load of roof / walls / window conduction (Btu/hr)
//   graph 6   series 1/2: CLTD load of window solar gain / infiltration
//   graph 7   series 1/2/3: CLTD load of lights / people / equipment
//   graph 8   any series: CLTD total load
//   graph 11, 12  any: sol-air temperatures, 2-D (surface 1 roof, 2..5 walls 1..4; hour)
//   graph 13  any: TF roof load            graph 14  any: TF wall loads, 2-D (wall, hour)
//   graph 15  series below 5: TF window solar loads, 2-D (wall, hour); 5: TF infiltration;
//             6: TF window conduction loads, 2-D (wall, hour)
//   graph 16  series 1/2/3: TF lights / people / equipment       graph 17  any: TF total load
//   Any other combination (graphs 9 and 10 included) returns an empty array; graphs 2 and 3
//   with a series outside 1..4 raise std::out_of_range.
//
// OtherValues(index): 1 ZoneScore, 2 AIndex (1..4), 3 BClassIndex (0..4), 4 W1; 0 otherwise.
//
// The calculations are lazy: CalculateCLTD / CalculateTF do nothing while their flag (NeedCLTD /
// NeedTF) is down.  A run that fails (loads::DataError for a missing table row or impossible
// code, core::DatabaseError from the engine) throws, leaves its flag raised and leaves the stored
// results of the previous run untouched.
#pragma once
#include "loads/LoadFunctions.h"
#include "loads/LoadsTypes.h"

#include <cstdint>

class clsBuilding {
public:
    // Builds the default example building (site 6, July) and runs both calculations.  Needs
    // gDatabase, gRoofTypes, gWallTypes and gWeatherSite.
    clsBuilding();

    int16_t GetLocationData(int16_t index) const;
    void SetLocationData(int16_t index, int16_t value);
    loads::Variant GetRoofData(int16_t index) const;
    void SetRoofData(int16_t index, const loads::Variant& value);
    loads::Variant GetFloorData(int16_t index) const;
    void SetFloorData(int16_t index, const loads::Variant& value);
    loads::Variant GetCirculationData(int16_t index) const;
    void SetCirculationData(int16_t index, const loads::Variant& value);
    loads::Variant GetWallData(int16_t wall, int16_t index) const;
    void SetWallData(int16_t wall, int16_t index, const loads::Variant& value);
    loads::Variant GetLoadData(int16_t index) const;
    void SetLoadData(int16_t index, const loads::Variant& value);
    float GetHPData(int16_t kind, int16_t bin) const;
    void SetHPData(int16_t kind, int16_t bin, float value);

    loads::HourlyArray HourlyValues(int16_t graph, int16_t series) const;
    float OtherValues(int16_t index) const;

    void CalculateCLTD();
    void CalculateTF();

    // Stale flags as 16-bit Booleans (True = -1): the stored results of that method are out of date.
    int16_t NeedCLTD() const { return needCLTD_; }
    int16_t NeedTF() const { return needTF_; }

    // Position and design-month maximum copied from the weather site by the last calculation.
    float Latitude() const { return latitude_; }
    float Longitude() const { return longitude_; }
    float StandardMeridian() const { return meridian_; }   // degrees, west positive
    float Altitude() const { return altitude_; }
    float OutdoorMaxTemp() const { return outdoorMaxTemp_; }

private:
    struct WallRecord {
        int16_t Orientation = 1;
        float Area = 0;
        float U = 0;
        int16_t ConstructionType = 1;
        int16_t Color = 1;
        float GlassArea = 0;
        float GlassU = 0;
        float ShadingCoeff = 0;
        // CLTD results
        loads::HourlySeries MaxSHGF, GlassCLF, WallCLTD, WallCLTDCorr, GlassCLTD, GlassCLTDCorr;
    };

    WallRecord& wall(int16_t w);
    const WallRecord& wall(int16_t w) const;
    void raiseFlags() { needCLTD_ = needTF_ = -1; }
    void refreshWeather();
    void classify(bool transferFunction);
    float outdoorTempAt(int hour) const;
    loads::InfiltrationInputs infiltrationInputs() const;

    // The CLTD/CLF method (CalculateCLTD.cpp): the reference rows of one run, read before any
    // result changes, then one relation per load component.
    struct CLTDTables;
    CLTDTables readCLTDTables() const;
    void readWallTables(CLTDTables& t) const;
    void readScheduleTables(CLTDTables& t) const;
    void cltdRoof(const CLTDTables& t);
    void cltdWalls(const CLTDTables& t);
    void cltdGlassConduction();
    void cltdGlassSolar(const CLTDTables& t);
    void cltdLights(const CLTDTables& t);
    void cltdPeople(const CLTDTables& t);
    void cltdEquipment(const CLTDTables& t);
    void cltdInfiltration(const CLTDTables& t);
    // The transfer function method (CalculateTF.cpp), in the order of a run.
    struct TFRun;
    void tfCoefficients(TFRun& run) const;
    void tfSolAir(TFRun& run) const;
    void tfHeatGains(TFRun& run) const;
    void tfRoomResponse(TFRun& run) const;
    void tfStore(const TFRun& run);

    // LocationData
    int16_t Site_ = 6;
    int16_t DesignMonth_ = 7;
    float IndoorTemp_ = 78;
    float OutdoorMeanTemp_ = 0;
    float DailyRange_ = 0;
    float latitude_ = 0, longitude_ = 0, meridian_ = 0, altitude_ = 0, outdoorMaxTemp_ = 0;
    // RoofData
    float RoofArea_ = 0;
    float RoofU_ = 0;
    int16_t RoofColor_ = 1;
    int16_t RoofType_ = 1;
    int16_t SuspendedCeiling_ = 0;
    // FloorData
    int16_t FloorType_ = 2;
    int16_t Carpet_ = 1;
    // CirculationData
    int16_t CirculationRate_ = 2;
    int16_t InfiltrationMethod_ = 1;
    float BuildingVolume_ = 0;
    float AirChanges_ = 0;
    float LeakageArea_ = 0;
    int16_t ShieldingClass_ = 1;
    float WindSpeed_ = 0;
    // WallData
    WallRecord Wall_[4];
    // LoadData
    int16_t LightsOn_ = 7, LightsHours_ = 14;
    float LightsPower_ = 0;
    int16_t FixtureType_ = 1;
    int16_t OccupantsIn_ = 8, OccupantsHours_ = 10, Occupants_ = 5, Activity_ = 1;
    int16_t EquipmentOn_ = 8, EquipmentHours_ = 12;
    float EquipmentPower_ = 0;
    // HPData, bins 1..15
    float HPCapacity_[15]{};
    float HPPower_[15]{};
    // OtherValues
    float ZoneScore_ = 0;
    int16_t AIndex_ = 0;
    int16_t BClassIndex_ = 0;
    float W1_ = 0;
    float V0_ = 0, V1_ = 0;   // transfer-function working values (conduction set)

    int16_t needCLTD_ = -1;
    int16_t needTF_ = -1;

    // CLTD results
    loads::HourlySeries RoofCLTD_, RoofCLTDCorr_;
    loads::HourlySeries LightsCLF_, PeopleCLF_, EquipmentCLF_;
    loads::HourlySeries RoofLoad_, WallLoad_, GlassConductionLoad_, GlassSolarLoad_, LightsLoad_, PeopleLoad_,
        EquipmentLoad_, InfiltrationLoad_, TotalLoad_;
    // TF results
    loads::HourlySeries SolAirTemp_[5];
    loads::HourlySeries TFRoofLoad_;
    loads::HourlySeries TFWallLoad_[4], TFGlassConductionLoad_[4], TFGlassSolarLoad_[4];
    loads::HourlySeries TFLightsLoad_, TFPeopleLoad_, TFEquipmentLoad_, TFInfiltrationLoad_, TFConvectiveLoad_,
        TFTotalLoad_;
};
