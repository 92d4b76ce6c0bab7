// Bin-method annual heating energy of the building with an air-source heat pump and electric
// resistance back-up (ASHRAE Handbook of Fundamentals, energy-estimating chapter, bin method).
//
// From the building: the overall heat loss coefficient UA (envelope plus infiltration), the mean
// internal gain Qint and the balance temperature Tbal = Tin − Qint / UA.  Then, for every annual
// dry-bulb bin of the site from the balance temperature down: heating load, heat-pump capacity
// and cycling loss, run fraction, heat supplied, electricity, supplemental heat.
//
// With the effective-leakage-area infiltration model the stack effect makes the infiltration
// conductance grow with the indoor-outdoor difference, so UA depends on the bin: the balance
// temperature is where UA(Tin − Tbal)·(Tin − Tbal) = Qint, and a bin's load is
// UA(Tin − Tbin)·(Tin − Tbin) − Qint.  With air changes UA is one constant and this is the
// textbook (Tbal − Tbin)·UA.
//
// Units: °F, Btu/hr, Btu/hr·°F; per-bin energies Btu and kWh; annual totals MMBtu and MWh.
// Annual bin index m is the bin from 5m °F to 5m + 5 °F; heat-pump row j of the building covers
// 5j °F to 5j + 5 °F.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "loads/LoadFunctions.h"

class clsBuilding;
class clsWeatherSite;

namespace loads {

struct BinRow {
    int16_t index = 0;          // m
    float binTemp = 0;          // Tbin = 5m + 2.5, °F
    int16_t hours = 0;          // h
    float UA = 0;               // UA at this bin's temperature difference, Btu/hr·°F
    float load = 0;             // L = UA·(Tin − Tbin) − Qint = (Tbal − Tbin)·UA at constant UA, Btu/hr
    float capacity = 0;         // C, Btu/hr (0 below 5 °F)
    float cyclingFactor = 0;    // F
    float power = 0;            // P, kW
    float runFraction = 0;      // R
    float heatPumpHeat = 0;     // Qhp = C·F·R·h, Btu
    float spaceLoad = 0;        // Qs = h·L, Btu

    float HeatPumpElectricity() const { return runFraction * power * hours; }       // kWh
    float SupplementalHeat() const { return static_cast<float>((spaceLoad - heatPumpHeat) / kBtuPerKWh); }   // kWh of electricity
    float TotalElectricity() const { return HeatPumpElectricity() + SupplementalHeat(); }
};

struct BinResults {
    float UA = 0;     // Btu/hr·°F, at the balance point
    float Qint = 0;   // Btu/hr
    float Tin = 0;    // °F
    // Tin − Qint / UA; a building without heat loss (UA = 0) has no balance point and gets
    // Tbal = Tin, so every analysed bin carries zero load.
    float Tbal = 0;
    bool balanceDefined = false;

    int16_t startIndex = 0;    // g: round(Tbal / 5 − 1), limited to −2..22
    int16_t lowestIndex = 0;   // k: the coldest bin from g down to −2 with hours (g when none)
    int rowCount = 0;          // g − k + 1 rows, warmest first
    std::array<BinRow, 25> rows{};

    float totalSpaceLoad = 0;         // MMBtu
    float heatPumpHeat = 0;           // MMBtu
    float heatPumpElectricity = 0;    // MWh
    float supplementalHeat = 0;       // MWh of electricity
    float totalElectricity = 0;       // MWh

    // Seasonal COP including supplemental heat; none when no electricity was used.
    std::optional<float> AverageCOP() const;
};

// UA of the building, Btu/hr·°F, at an indoor-outdoor temperature difference of ±dT °F: roof
// (catalogue U of its type and ceiling, gRoofTypes), walls, windows, and the conductance of the
// infiltration air (InfiltrationConductance; only the leakage-area model depends on dT).
float BuildingUA(const clsBuilding& building, double dT);
// The building's infiltration inputs.
InfiltrationInputs BuildingInfiltration(const clsBuilding& building);
// Indoor-outdoor difference at the balance point, °F: the dT ≥ 0 with BuildingUA(dT)·dT = Qint
// (dT = Qint / UA when UA is constant); 0 without gain, and without heat loss (UA(0) = 0).
double BalanceTemperatureDifference(const clsBuilding& building, double internalGain);
// Daily mean internal gain, Btu/hr: sensible occupants, lights and equipment over their hours.
float MeanInternalGain(const clsBuilding& building);
// First (warmest) bin index analysed for a balance temperature.
int16_t BinStartIndex(float balanceTemp);
// Part-load cycling factor F = 1 − 0.25·(1 − L / C), at most 1; 0 without capacity.
float CyclingFactor(float load, float capacity);
// Run fraction R = L / (C·F), at most 1; 0 without adjusted capacity.
float RunFraction(float load, float capacity, float cyclingFactor);

// The whole analysis.  Reads the building's site with bins into `site` (the screens pass the
// shared gWeatherSite), then analyses it.  Raises what clsWeatherSite and clsRoofType raise for
// impossible data.
BinResults CalculateBins(const clsBuilding& building, clsWeatherSite& site);
// The analysis over a site already read with its bins.
BinResults AnalyseBins(const clsBuilding& building, const clsWeatherSite& site);

} // namespace loads
