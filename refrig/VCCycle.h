// The simple vapour-compression cycle of the refrigeration simulation, without any drawing
// toolkit: the slider mappings, the four cycle states, the flow and heat rates, and the geometry
// of the flowing-refrigerant animation.  All values are SI (°C, Pa, kJ/kg, kJ/(kg·K), kg/s, kW);
// enthalpies and entropies are as the refrigerant model stores them (offsets included).
//
//   1 compressor inlet    superheated vapour, Te + 5 K at the saturation pressure of Te
//   2 compressor outlet   at the saturation pressure of Tc, isentropic efficiency 0.85; the
//                         isentropic end solves s(T, p2) = s1 (or, for a fluid whose vapour line
//                         leans the other way, lies inside the dome at quality x2s)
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
inline constexpr float kOutletSearchStepK = 1.0f;     // bracketing step of the outlet searches
inline constexpr float kOutletToleranceK = 0.01f;     // width the isentropic outlet is bisected to
// The outlet search runs past the last grid temperature, where the superheat grid is extended
// linearly, by at most this margin; a cycle that needs more has no outlet state in the tables.
inline constexpr float kOutletSearchMarginK = 100.0f;

// Temperature shift of both slider ranges for the low-temperature refrigerants: -50 K for R13,
// -130 K for R14, none otherwise.
float SliderTemperatureOffset(const std::string& refrigerantName);

// The slider ranges of one refrigerant (°C): condensing 25 .. 65 and evaporating -5 .. 20, shifted
// by the offset above.  A fluid whose critical point lies within kCriticalMarginK of the top of
// that condensing range (R744, 31 °C) keeps the condenser subcritical instead: the condensing range
// ends at the critical temperature less the margin (rounded down to a whole kelvin) and spans
// 25 K, the evaporating range 25 K ending 5 K below it; `capped` says so.
inline constexpr float kCriticalMarginK = 5.0f;
struct SliderRanges {
    float condLow = 25, condHigh = 65, evapLow = -5, evapHigh = 20;
    bool capped = false;
};
SliderRanges SliderRangesFor(const std::string& refrigerantName, float criticalTemperature);

// Slider position v (0 .. 200) to condensing temperature, evaporating temperature (linear over
// the ranges) and compressor power (80.42 HP at v = 0 .. 1 HP at v = 200).
float CondensingTemperature(int v, const SliderRanges& r);
float EvaporatingTemperature(int v, const SliderRanges& r);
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
    float h2s = 0;               // isentropic outlet enthalpy
    float t2s = 0;               // its temperature (within kOutletToleranceK)
    // The isentropic end inside the dome (s1 below the saturated-vapour entropy at p2): its
    // quality, else 1 or more is not meaningful and x2s stays at -1.
    float x2s = -1;
    // The real outlet inside the dome (h2 at or below hg at p2): T2 is then the saturation
    // temperature and x2 the quality; otherwise x2 stays at -1.
    float x2 = -1;
    float massFlow = 0;          // kg/s
    float compressorPower = 0;   // kW
    float rejectionRate = 0;     // condenser, kW
    float coolingRate = 0;       // evaporator, kW
    float cop = 0;               // (h1 - h4) / (h2 - h1)
};

// The compressor's two settings: the superheat of the suction vapour above the evaporating
// temperature (K) and the isentropic efficiency.  The cycle screen uses the defaults; a parameter
// study may vary them within the ranges below (0 K superheat is saturated vapour at the inlet).
struct CompressorSettings {
    float superheatK = kSuperheatK;
    float isentropicEfficiency = kIsentropicEfficiency;
};
inline constexpr float kSuperheatMaxK = 20.0f;
inline constexpr float kIsentropicEfficiencyMin = 0.5f;

// Solves the cycle for condensing temperature tc, evaporating temperature te (°C) and compressor
// power (HP) with the refrigerant's tables.
VCCycleResult SolveVCCycle(const clsRefrigerant& r, float tc, float te, float powerHp,
                           const CompressorSettings& compressor = {});

// The states' enthalpies and pressures as the P-h diagram's cycle mode reads them.
CycleStates ForDiagram(const VCCycleResult& c);

// The temperature (°C) of superheated vapour at pressure p (Pa) whose enthalpy (entropy, volume), by
// the model's own interpolation, is `target`, searched upward from `from` in whole-kelvin steps
// and then bisected until the bracket is narrower than `toleranceK`; false when it is not reached
// by `limit`.
bool SuperheatTemperatureForEnthalpy(const clsRefrigerant& r, float p, float h, float from, float limit, float& t);
bool SuperheatTemperatureForEntropy(const clsRefrigerant& r, float p, float s, float from, float limit,
                                    float toleranceK, float& t);
bool SuperheatTemperatureForVolume(const clsRefrigerant& r, float p, float v, float from, float limit,
                                   float toleranceK, float& t);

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
