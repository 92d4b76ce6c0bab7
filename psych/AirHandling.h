// Air-handling unit at sea level: return and outside air mix through linked dampers (state 1),
// pass a chilled-water cooling coil (state 2) and a hot-water heating coil (state 3).
//
// Internal units: °C, relative humidity as a fraction, kg/kg, kJ/kg dry air, air mass flow kg/s,
// water flow l/s (= kg/s), coil loads kW (the cooling load negative when heat is removed).  All
// state is held in 32-bit floats.
//
// Each coil is a counter-flow exchanger of effectiveness 1 − Cmin/(2·Cmax) between the entering
// air (specific heat taken as 1 kJ/(kg·K)) and the entering water (4.2 kJ/(kg·K)).  The leaving
// state is found by fixed-gain searches on enthalpy; each is bounded by a generous pass limit
// (far above what any state the controls can produce needs) so that no input can hang the screen.
#pragma once
#include <array>

class AirHandlingSimulation {
public:
    // Inlet streams: index 0 return air, 1 outside air.
    std::array<float, 2> InletT{30.0f, 15.0f};    // dry bulb, °C
    std::array<float, 2> InletRH{0.81f, 0.41f};   // fraction

    float fOA = 0.2f;   // outside-air fraction
    float Fc = 5.0f;    // chilled-water flow, l/s
    float Fh = 0.0f;    // hot-water flow, l/s
    float m = 6.0f;     // air mass flow, kg/s
    float Tc = 5.0f;    // chilled-water temperature, °C
    float Th = 41.0f;   // hot-water temperature, °C

    // States 1..3 at index 0..2.
    std::array<float, 3> T{}, RH{}, Twb{}, W{}, h{};
    float Qc = 0.0f;    // cooling-coil load, kW (negative: heat removed)
    float Qh = 0.0f;    // heating-coil load, kW
    float Wr = 0.0f;    // return-air humidity ratio, kg/kg
    float Wo = 0.0f;    // outside-air humidity ratio, kg/kg

    // Mix the two inlet streams into state 1, then UpdateData.
    void Mix();
    // States 2 and 3 and the coil loads from state 1's dry bulb and relative humidity.
    void UpdateData();

    // Air density at state 3, kg dry air per m³ (for the fan read-out).
    float DensityState3() const;

    // Chart range for the five states (inlets and states 1..3): lowest and highest dry bulb
    // (whole °C, 2 K beyond the extremes) and highest humidity ratio (+0.0005).
    struct ChartRange {
        float Tmin, Tmax, Wmax;
    };
    ChartRange ChartRangeOfStates() const;

    // Slider mappings (slider value 0..100).
    static float OutsideAirFraction(int v) { return 1.0f - v / 100.0f; }
    static float ChilledWaterFlow(int v) { return (1.0f - v / 100.0f) * 10.0f; }
    static float HotWaterFlow(int v) { return (1.0f - v / 100.0f) * 5.0f; }
    static float AirMassFlow(int v) { return (1.0f - v / 100.0f) * 10.0f + 1.0f; }
    static float ChilledWaterTemperature(int v) { return 2.0f + v * 15.0f / 100.0f; }
    static float HotWaterTemperature(int v) { return 35.0f + v * 15.0f / 100.0f; }

    // Pass limits of the searches (not reached by any state the controls produce).
    static constexpr int kWetBulbLoopPasses = 10000;
    static constexpr int kCoilLoopPasses = 10000;
    static constexpr int kCondensationLoopPasses = 5000;
    static constexpr int kSaturatedAirLoopPasses = 1000;

    // Passes used by the last UpdateData, for tests and benchmarks.
    struct PassCounts {
        int coolingCoil = 0, condensation = 0, heatingCoil = 0, wetBulbMax = 0, saturatedAirMax = 0;
    };
    PassCounts LastPasses;

private:
    float WetBulbLoop(float t, float w, float z);
};
