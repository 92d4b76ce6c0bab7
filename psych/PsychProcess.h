// Air-conditioning processes on the psychrometric chart: moist-air states fixed by any two
// independent properties, the processes that join them (mixing, sensible heating or cooling, the
// cooling and dehumidifying coil, evaporative cooling, steam humidification, the room's sensible
// heat ratio line) and the loads they put on an air stream.  Plain C++ on psych/modPsych.
//
// Units everywhere in this model: temperatures °C, temperature differences K, relative humidity
// as a fraction, humidity ratio kg water / kg dry air, enthalpy kJ / kg dry air, volume flow
// m³/s, dry-air mass flow kg/s, heat rates kW, altitude m.  The screen converts for display only,
// so a unit switch never changes a stored value.
#pragma once
#include "core/Units.h"
#include "psych/PsychSheetModel.h"

#include <string>
#include <utility>
#include <vector>

namespace psychprocess {

// ---- states ----------------------------------------------------------------------------------
enum class Property { DryBulb, WetBulb, DewPoint, RH, HumidityRatio, Enthalpy };
inline constexpr int kProperties = 6;
// Caption as the lists show it ("Dry bulb", ...) and key as a case file stores it ("dryBulb", ...).
const char* PropertyCaption(Property p);
const char* PropertyKey(Property p);
// The property of a key, false when the key names none.
bool PropertyOfKey(const std::string& key, Property& p);

// Entry ranges, as the scratch sheet's.
inline constexpr float kTempLow = -60.0f, kTempHigh = 70.0f;   // °C
inline constexpr float kRHLow = 0.001f;                        // fraction (0.1 %)
inline constexpr float kHRHigh = 0.1f;                         // kg/kg

// A state solved from its definition: all its properties, or why it does not exist.
struct StateResult {
    bool ok = false;
    PsychWorkingState p;   // tdb, twb, rh, w, h, pw, density, dewPoint
    std::string error;     // the reason, when not ok
    int badValue = 0;      // which entered value the reason is about: 1, 2, or 0 for the pair
};

// The state of the pair (a, va), (b, vb) at `altitude`; refused with a reason when the two are
// the same or dependent properties, a value is outside its range, or no moist-air state has both
// (a relative humidity over 100 %, a wet bulb or dew point above the dry bulb, a humidity ratio
// above saturation).
StateResult SolveState(Property a, float va, Property b, float vb, float altitude);
// The state of dry bulb t and humidity ratio w (a click on the chart), refused above saturation.
StateResult StateFromTdbHR(float t, float w, float altitude);

// ---- processes -------------------------------------------------------------------------------
enum class ProcessKind { Mixing, Sensible, CoilADP, CoilToState, Evaporative, Steam, RoomSHR };
inline constexpr int kProcessKinds = 7;
const char* ProcessCaption(ProcessKind k);
const char* ProcessKey(ProcessKind k);
bool ProcessOfKey(const std::string& key, ProcessKind& k);

// Modes of the processes that have two ways of being given.
enum MixingMode { kMixByFraction = 0, kMixByFlows = 1 };
enum SteamMode { kSteamToHR = 0, kSteamToRH = 1 };

// Steam is taken as saturated at atmospheric pressure, its enthalpy by the vapour term of eq. 30
// (2501 + 1.805 t kJ/kg), so a humidifier's energy balance uses the same relation as the states.
inline constexpr double kSteamTemperature = 100.0;   // °C

// One process.  `in` is its inlet state; `second` the other stream of a mixing or the leaving
// state of a coil given by its leaving state; `out` the state the process defines (its outlet;
// for the room line, the supply state), -1 for the coil to a leaving state, which defines none.
// Parameters by kind (SI):
//   Mixing       mode kMixByFraction: a = dry-air mass fraction of `second` (0…1)
//                mode kMixByFlows:    a, b = volume flows of `in` and `second` (m³/s), each at its state
//   Sensible     a = leaving dry bulb (°C)
//   CoilADP      a = apparatus dew point (°C), b = bypass factor (0…1)
//   CoilToState  none: the apparatus dew point and bypass factor are found
//   Evaporative  a = effectiveness (0…1)
//   Steam        mode kSteamToHR: a = leaving humidity ratio; kSteamToRH: a = leaving RH (fraction)
//   RoomSHR      `in` the room state; a = sensible heat ratio (0…1), b = room minus supply dry bulb (K)
struct ProcessDef {
    ProcessKind kind = ProcessKind::Sensible;
    int in = -1, second = -1, out = -1;
    int mode = 0;
    float a = 0.0f, b = 0.0f;
};

// A state of a case: a pair of properties the user gave, or the outlet of a process.
struct StateDef {
    std::string name;          // empty: shown by its number
    bool fromProcess = false;
    Property a = Property::DryBulb, b = Property::RH;
    float va = 0.0f, vb = 0.0f;
};

// A state the user gives by the pair (a, va), (b, vb), stored values.
StateDef GivenState(const std::string& name, Property a, float va, Property b, float vb);

struct Case {
    float altitude = 0.0f;          // m
    std::vector<StateDef> states;
    std::vector<ProcessDef> processes;
    float airFlow = 0.0f;           // m³/s; 0 for none
    int airFlowState = 0;           // the state the air flow is measured at
};

// Whether the case is well formed: every index in range, every process-defined state the outlet
// of exactly one process that comes after the processes defining its inlets, a mixing's streams
// distinct, the coil's leaving state given by the user.  Empty when it is; else the fault.
std::string CheckCase(const Case& c);

// The heat and moisture of one process per kg of dry air along the air's path from `from` to
// `to` (for the room line from the supply state to the room), and the loads with the case's air
// flow.  The sensible part is the enthalpy change at the entering humidity ratio, the latent
// part the rest: qs = h(t2, W1) − h(t1, W1), ql = h2 − h(t2, W1).
struct ProcessResult {
    bool ok = false;
    std::string error;
    int from = -1, to = -1;
    bool adiabatic = false;      // mixing: no heat or moisture crosses the boundary
    float dh = 0, dw = 0;        // kJ/kg, kg/kg
    float qs = 0, ql = 0;        // kJ/kg
    bool hasSHR = false;
    float shr = 0;
    float adp = 0, bypass = 0;   // the coils
    bool hasADP = false;
    bool hasLoads = false;
    float qTotal = 0, qSensible = 0, qLatent = 0;   // kW (positive: heat added to the air)
    float moisture = 0;                             // kg/s (positive: added to the air)
    // The process line in (dry bulb, humidity ratio) points, drawn in order; a second, dashed
    // part (the coil line on to its apparatus dew point) after `solidPoints` points.
    std::vector<std::pair<float, float>> line;
    int solidPoints = 0;
};

struct Evaluation {
    std::vector<StateResult> states;
    std::vector<ProcessResult> processes;
    float massFlow = 0;     // kg dry air / s, 0 without an air flow
    std::string flowError;  // why the air flow gives no loads, when one is set
};

// Solves every state and process of a (well-formed) case in order.
Evaluation Evaluate(const Case& c);

// ---- editing ---------------------------------------------------------------------------------
// Adds a process and, unless it is a coil to a leaving state, the state it defines; returns the
// process's index.
int AddProcess(Case& c, ProcessDef p, const std::string& outletName = {});
// Removes a state with every process that uses or defines it (and the states those define).
void RemoveState(Case& c, int state);
// Removes a process with the state it defines and everything that depends on that state.
void RemoveProcess(Case& c, int process);

// ---- chart range -----------------------------------------------------------------------------
struct Range {
    float Tmin, Tmax, Wmax;
};
// The range of the chart that shows every point with a margin: dry-bulb limits on whole
// multiples of `step` (°C; five displayed degrees), at least 10 … 38 °C; the humidity ratio
// up to a multiple of 0.005 kg/kg, at least 0.01.
Range FitRange(const std::vector<std::pair<float, float>>& points, float step);

// ---- worked examples ------------------------------------------------------------------------
// Summer: room 24 °C / 50 %, outdoor 34 °C db / 24 °C wb mixed 4 : 1 by volume, the supply state
// on the room's SHR 0.75 line 11 K below the room, the coil from the mixed air to that supply.
Case SummerExample();
// Winter: room 21 °C / 35 %, outdoor −5 °C / 70 % at a quarter of the dry air, heated to 30 °C
// and steam-humidified to 0.0060 kg/kg.
Case WinterExample();

// ---- display units --------------------------------------------------------------------------
// Flows and loads of the process screen convert exactly (the reference tables give no factor).
inline constexpr double kCfmPerCubicMetrePerSecond =
    60.0 / (core::units::kMetresPerFoot * core::units::kMetresPerFoot * core::units::kMetresPerFoot);
inline constexpr double kBtuPerHourPerKilowatt = 1000.0 * core::units::kSecondsPerHour / core::units::kJoulesPerBtuIT;

// A property as shown in the units now in force (°C/°F, %, kg/kg = lb/lb, kJ/kg or Btu/lb counted
// from dry air at 0 °F as the chart counts it), and an entry in those units as stored.
double ShownValue(Property p, float stored);
float StoredValue(Property p, double shown);
std::string PropertyUnits(Property p);
// Display factors of the processes' quantities in the units now in force.
double ShownVolumeFlow(float m3s);        // m³/s or cfm
float StoredVolumeFlow(double shown);
std::string VolumeFlowUnits();
double ShownHeatRate(float kW);           // kW or Btu/hr
std::string HeatRateUnits();
double ShownMoistureRate(float kgs);      // kg/h or lb/hr
std::string MoistureRateUnits();
double ShownEnthalpyChange(float dh);     // kJ/kg or Btu/lb
double ShownTemperatureChange(float dt);  // K or °F difference
float StoredTemperatureChange(double shown);

} // namespace psychprocess
