// Part-load analyses of five kinds of equipment over a site's annual dry-bulb temperature bins:
// a steam boiler, a vapour-compression chiller, a steam-fired absorption chiller, a VAV supply
// fan and a variable-speed chilled-water pump.
//
// Every bin is 5 °F wide; bin index k spans 5k to 5k + 5 °F and is represented by its middle,
// Tbin = 5k + 2.5 °F.  The bins are taken warmest first (k = 22 down to -5).  In each analysed bin
// the load fixes a part-load ratio (PLR); the cubic part-load curve
//     f(PLR) = A + B·PLR + C·PLR² + D·PLR³
// gives the equipment's input as a fraction of its full-load input, and the bin's energy is the
// input times the bin's hours.  All arithmetic is in 32-bit floats, as the values are stored.
//
// One rule for the bin whose middle is exactly the balance temperature (the balance temperature
// moves in 0.05 °F steps and meets a bin middle every 5 °F): it is listed with load 0 and PLR 0,
// its hours are not counted as heating or cooling hours, its efficiency or COP is 0 (nothing is
// delivered) and the machine still draws its stand-by input f(0) of full-load input, which enters
// the energy total.  The fan and the pump run on at their own rules (minimum flow, no flow).
//
// Sound handling of degenerate inputs (the analyses never produce NaN or infinity):
//   - a part-load curve below zero is taken as zero input (no equipment returns energy);
//   - a value that cannot be formed (an efficiency or COP with no input, a steam rate per ton of
//     a zero load) is stored as 0 and marked undefined, and is shown as a dash;
//   - a capacity of zero makes any positive load a PLR of 1 (and unmet), a zero load a PLR of 0;
//   - coefficients are limited to ±kMaxCoefficient so that no product can overflow a float.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace plr {

// Annual bin hours by bin index -5..23 (element 0 is index -5).
inline constexpr int kFirstBin = -5;
inline constexpr int kLastBin = 23;
using BinHours = std::array<int16_t, kLastBin - kFirstBin + 1>;

inline constexpr int kMaxRows = 30;
inline constexpr int kMaxCols = 8;
inline constexpr int kCurvePoints = 21;   // PLR = 0, 0.05, ..., 1

// The largest magnitude a typed coefficient is taken at.
inline constexpr double kMaxCoefficient = 1e6;

// Middle temperature of bin index k, °F.
inline float BinMiddle(int k) { return 5.0f * static_cast<float>(k) + 2.5f; }

// The cubic part-load curve.
struct PartLoadCurve {
    float A = 0, B = 0, C = 0, D = 0;
    float operator()(float plr) const;
    // f(PLR) taken as a fraction of full-load input: never below 0.
    float Input(float plr) const;
    float Sum() const;
};

// A coefficient as typed: the number at the start of the text (empty or non-numeric gives 0),
// limited to ±kMaxCoefficient.
float CoefficientFromText(std::string_view text);
// True when the number a coefficient text starts with lies beyond ±kMaxCoefficient.
bool CoefficientClamped(std::string_view text);

// The stored value of a slider input: offset + span·(v/1000), v/1000 taken as a float first.
float SliderValue(float offset, float span, int position);

// One analysis: the bin table, the annual sums and the 21 chart values.
struct Analysis {
    std::array<std::array<float, kMaxCols>, kMaxRows> table{};   // column 0 = 5k °F, 1 = hours
    std::array<std::bitset<kMaxCols>, kMaxRows> undefined{};     // cells that have no value
    int rows = 0;
    float energy = 0;        // annual input: fuel / work / steam energy (MMBtu), fan or pump (MWh)
    float output = 0;        // annual heat delivered or cooling achieved (MMBtu); unused for fan, pump
    float plrHours = 0;      // Σ PLR·h over bins with PLR > 0
    float hours = 0;         // Σ h over the same bins
    bool loadMet = true;     // false once a bin's load exceeded the capacity
    std::array<float, kCurvePoints> chart{};
    float yMax = 1;          // top of the chart's value axis

    float Col(int row, int col) const { return table[row][col]; }
    bool Undefined(int row, int col) const { return undefined[row][col]; }
    // Hours-weighted mean PLR; 0 when no bin counts.
    float AveragePLR() const { return hours > 0 ? plrHours / hours : 0.0f; }
    // Annual output ÷ annual input; 0 when there was no input.
    float AverageEfficiency() const { return energy > 0 ? output / energy : 0.0f; }
};

// Steam boiler: Tbal °F, UA kBtu/hr·°F, Qmax (maximum input) kBtu/hr, E efficiency at maximum
// input in percent.  Columns: 5k, h, load kBtu/hr, PLR, fuel input kBtu/hr, efficiency, fuel
// MMBtu, heat delivered MMBtu.  Only bins with Tbin <= Tbal are analysed.
struct BoilerInputs { float Tbal, UA, Qmax, E; };
Analysis Boiler_PLR(const BinHours& bins, const BoilerInputs& in, const PartLoadCurve& f);

// Vapour-compression chiller: Qmax kBtu/hr, COPr at rated capacity.  Columns: 5k, h, load
// kBtu/hr, PLR, work in kBtu/hr, COP, work MMBtu, cooling MMBtu.  Bins with Tbin >= Tbal; the
// COP of a bin without work input is undefined.
struct VCChillerInputs { float Tbal, UA, Qmax, COPr; };
Analysis VC_Chiller_PLR(const BinHours& bins, const VCChillerInputs& in, const PartLoadCurve& f);

// Absorption chiller: Qmax tons, SR steam rate at full load lb/hr per ton.  Columns: 5k, h,
// load tons, PLR, REN = f(PLR), SRPL lb/hr per ton, steam energy MMBtu, COP.  The steam drawn is
// REN·SR·Qmax (lb/hr); SRPL, the steam per ton of load, is undefined at PLR 0, the COP without
// steam.
struct ACChillerInputs { float Tbal, UA, Qmax, SR; };
Analysis AC_Chiller_PLR(const BinHours& bins, const ACChillerInputs& in, const PartLoadCurve& f);

// VAV fan: Vmax, Vmin CFM, Pmax HP.  Columns: 5k, h, load kBtu/hr, flow CFM, PLR, FFLP, power
// kW, energy MWh.  Every bin with hours; below Tbal the fan runs at Vmin.
struct FanInputs { float Tbal, UA, Vmax, Pmax, Vmin; };
Analysis Fan_PLR(const BinHours& bins, const FanInputs& in, const PartLoadCurve& f);

// Pump: dT °F of outdoor temperature over which the flow rises from 0 (at 55 °F) to Gmax GPM,
// Pmax HP.  Columns: 5k, h, flow GPM, PLR, FFLP, power kW, energy MWh.
struct PumpInputs { float dT, Gmax, Pmax; };
Analysis Pump_PLR(const BinHours& bins, const PumpInputs& in, const PartLoadCurve& f);

// Constants of the analyses.
inline constexpr float kWattsPerHP = 0.746f;             // kW per HP
inline constexpr float kBtuPerLbSteam = 940.0f;          // latent heat of steam at 20 psig, Btu/lb
inline constexpr float kSteamGaugePsi = 20.0f;           // the steam the absorption chiller is rated on
inline constexpr float kSteamSaturationF = 259.0f;       // its saturation temperature (34.7 psia)
inline constexpr float kBtuPerTonHour = 12000.0f;        // 1 ton of refrigeration, Btu/hr
inline constexpr float kCFMPerKBtuh = 37.0f;             // supply air per kBtu/hr of cooling load
inline constexpr float kPumpStartTemp = 55.0f;           // °F above which the coil needs water

} // namespace plr
