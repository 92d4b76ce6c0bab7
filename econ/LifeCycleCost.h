// The life-cycle cost example: the present worth of owning and running a 100-ton electric chiller
// with COP 3 (117.222 kW electric) over its life, with a loan, income tax, a tax credit,
// straight-line depreciation, salvage and escalating energy, demand and maintenance costs.
// Money in thousands of dollars; rates as fractions; all arithmetic in 32-bit floats.
// Source: ASHRAE Handbook - HVAC Applications, chapter on owning and operating costs; Kreider,
// Curtiss and Rabl, Heating and Cooling of Buildings, chapter on economic analysis.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace econ {

// The fifteen inputs, indexed as the screen's boxes txtLCC(0) .. txtLCC(14).
enum LccInput : int {
    kSystemLife = 0,       // N, years
    kLoanTerm = 1,         // L, years
    kLoanFraction = 2,     // f, percent
    kCapitalCost = 3,      // C, $1000
    kAnnualOM = 4,         // M, $1000 a year
    kSalvageValue = 5,     // S, $1000
    kCostOfEnergy = 6,     // ce, cents per kWh
    kCostOfDemand = 7,     // cd, $ per kW per billing month
    kDiscountRate = 8,     // d, percent
    kLoanInterest = 9,     // i, percent
    kEnergyEscalation = 10,  // e1 (energy and demand), percent a year
    kOMEscalation = 11,    // e2 (operation and maintenance), percent a year
    kInflationRate = 12,   // g, percent
    kTaxRate = 13,         // t, percent
    kTaxCreditRate = 14,   // c, percent
};
inline constexpr int kLccInputs = 15;

// The default texts of the boxes 0 .. 14.
extern const std::array<const char*, kLccInputs> kLccDefaultTexts;

// True for the inputs entered in percent (stored divided by 100).
bool LccInputIsPercent(int box);
// The stored value of a box's text: its leading number (0 when there is none), divided by 100 for
// the percentages.
float LccStoredValue(int box, std::string_view text);
// The stored value of a number typed into a box: divided by 100 for the percentages.
float LccStoredValue(int box, double typed);

// Results 0 .. 9: down payment, cost of loan, tax deduction for interest, tax credit,
// depreciation, salvage value, cost of energy, cost of demand, O&M cost, total.
inline constexpr int kLccResults = 10;
using LccResults = std::array<std::optional<float>, kLccResults>;

// Yearly energy of the example chiller in units of 100 000 kWh (117.222 kW for 1000 full-load
// hours), so that a price in cents per kWh gives thousands of dollars.
inline constexpr float kYearlyEnergy = 1.17222f;
// Electric demand of the chiller, kW, and the billing months charged at that demand each year
// (4 months at full and 4 at half demand).
inline constexpr float kDemandKW = 117.222f;
inline constexpr float kDemandBillingMonths = 6;

// An input that keeps results from being computed: its box and why, in words for the box's tooltip.
struct LccProblem {
    int box;
    std::string reason;
};

// The ten results and the inputs that keep any of them from being computed.
struct LccOutcome {
    LccResults results;
    std::vector<LccProblem> problems;
};

// Computes every result on its own from the stored inputs.  A result that cannot be computed is
// empty and the input that causes it is listed once: a number too large to store, a negative
// system life or loan term, a discount or loan rate of -100 % or below, an inflation rate below
// -100 %, or arithmetic that overflows (the largest input of that result is blamed).  The total is
// the sum of the nine and empty when any of them is.
// A loan term of 0 is a cash purchase: the whole capital cost is paid at year 0, there is no loan
// and no interest, and C - S is written off at once (the limit of straight-line depreciation over
// a term that shrinks to zero).
LccOutcome ComputeLifeCycleCost(const std::array<float, kLccInputs>& in);

} // namespace econ
