// The simple vapour-compression cycle of the refrigeration simulation, without any drawing
// toolkit: the slider mappings, the four cycle states, the flow and heat rates, and the geometry
// of the flowing-refrigerant animation.  All values are SI (°C, Pa, kJ/kg, kJ/(kg·K), kg/s, kW);
// enthalpies and entropies are as the refrigerant model stores them (offsets included).
//
//   1 compressor inlet    superheated vapour, Te + 5 K at the saturation pressure of Te
//   2 compressor outlet   at the saturation pressure of Tc, isentropic efficiency 0.85
//   3 condenser outlet    saturated liquid at Tc
//   4 evaporator inlet    throttled from 3 (h4 = h3) to the pressure of state 1
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "refrig/DiagramModel.h"

class clsRefrigerant;

namespace refrig {

inline constexpr int kSliderMax = 200;                // every slider runs 0 .. 200
inline constexpr float kSuperheatK = 5.0f;            // compressor-inlet superheat, K
inline constexpr float kIsentropicEfficiency = 0.85f;
inline constexpr float kKwPerHp = 0.746f;             // compressor power, kW per horsepower
inline constexpr float kOutletSearchStepK = 1.0f;     // step of the isentropic outlet search
// The outlet search runs past the last grid temperature, where the superheat grid is extended
// linearly, by at most this margin; a cycle that needs more has no outlet state in the tables.
inline constexpr float kOutletSearchMarginK = 100.0f;

// Temperature shift of both slider ranges for the low-temperature refrigerants: -50 K for R13,
// -130 K for R14, none otherwise.
float SliderTemperatureOffset(const std::string& refrigerantName);
// Slider position v (0 .. 200) to condensing temperature (25 .. 65 °C + offset), evaporating
// temperature (-5 .. 20 °C + offset) and compressor power (80.42 HP at v = 0 .. 1 HP at v = 200).
float CondensingTemperature(int v, float offset);
float EvaporatingTemperature(int v, float offset);
float CompressorPowerHp(int v);
// Animation timer interval for a compressor power W (HP): 100/W ms, halves to even.
int AnimationIntervalMs(float powerHp);

// The four states, index 1..4 (index 0 unused).
struct CycleStatePoints {
    std::array<float, 5> T{}, P{}, H{}, S{};
};

struct VCCycleResult {
    CycleStatePoints state;
    // False when the isentropic search, or the search for the real outlet's temperature, reached
    // its bound without meeting its target: state 2 and everything after it are then undefined.
    bool outletFound = false;
    float h2s = 0;               // isentropic outlet enthalpy (at the search's whole-kelvin step)
    float t2s = 0;               // that step's temperature
    float massFlow = 0;          // kg/s
    float compressorPower = 0;   // kW
    float rejectionRate = 0;     // condenser, kW
    float coolingRate = 0;       // evaporator, kW
    float cop = 0;               // (h1 - h4) / (h2 - h1)
};

// Solves the cycle for condensing temperature tc, evaporating temperature te (°C) and compressor
// power (HP) with the refrigerant's tables.
VCCycleResult SolveVCCycle(const clsRefrigerant& r, float tc, float te, float powerHp);

// The states' enthalpies and pressures as the P-h diagram's cycle mode reads them.
CycleStates ForDiagram(const VCCycleResult& c);

// The temperature (°C) of superheated vapour at pressure p (Pa) whose enthalpy, by the model's
// own interpolation, is h (kJ/kg), searched upward from `from`; false when it is not reached by
// `limit`.
bool SuperheatTemperatureForEnthalpy(const clsRefrigerant& r, float p, float h, float from, float limit, float& t);

// One animation tick on the piping loop of the schematic (the box (20, 25) .. (80, 75) in
// percent of the surface): for each of the eight runs of the loop and b = 0, 5, 10, 15 a yellow
// point at step k = b + phase and a black point at step k + 1, so four black dots per run move one
// step in the flow direction per tick.  cx, cy are the surface's width and height / 100.
struct AnimationPoint {
    float x, y;
    bool black;
};
inline constexpr int kAnimationPointsPerTick = 64;
inline constexpr int kAnimationPhases = 5;  // phase 0 .. 4
std::array<AnimationPoint, kAnimationPointsPerTick> AnimationTick(int phase, float cx, float cy);
int NextAnimationPhase(int phase);

} // namespace refrig
