// Time value of money: the single-payment present worth factor, the capital recovery factor and
// the levelizing factor of an escalating cost, and the cells of the factor table.
//
// Rates are fractions (0.05 = 5 %), lifetimes in years.  Arguments and results are 32-bit floats;
// powers are evaluated in double precision and the result rounded to 32 bits.
// Source: any engineering-economics text, e.g. ASHRAE Handbook - HVAC Applications, chapter on
// owning and operating costs (single-payment present worth, capital recovery, levelized cost).
#pragma once
#include <cstdint>
#include <string>

namespace econ {

// Capital recovery factor returned for a zero lifetime (no finite payment repays a sum in no time).
inline constexpr float kZeroLifetimeCRF = 1.0e9f;

// Present worth of one unit paid n years from now at discount rate d: (1 + d)^-n.
float PresentWorthFactor(float d, float n);

// Equal end-of-year payment over n years that repays one unit today at rate d:
// d / (1 - (1 + d)^-n); 1/n at d = 0; kZeroLifetimeCRF for n = 0.
// The factor is continuous in d: near d = 0 the denominator is evaluated as -expm1(-n ln(1 + d)),
// which keeps its full relative precision, so a rate of 1e-9 gives 1/n and not the zero-lifetime
// value that a power rounded to 1 would give.
float CapitalRecoveryFactor(float d, float n);

// Levelizing factor: turns today's (year-0) cost A0, escalating at e a year and paid at the end of
// each of n years, into the level annual amount of the same present worth at discount rate d:
// CRF(d, n) / CRF(d', n) with d' = (d - e) / (1 + e) held in 32 bits.  1 for e = 0; 1 + e for
// n = 1; n CRF(d, n) for e = d.  e = -1 is outside its domain.
float LevelizingFactor(float d, float e, float n);

// The factor table: 27 rows (two headings, lifetimes 1 to 25 years) by 31 columns (the lifetime
// column, discount rates -10 % to 48 % in steps of 2 %).
inline constexpr int kFactorTableRows = 27;
inline constexpr int kFactorTableCols = 31;
// Kind 0 = present worth factors, 1 = capital recovery factors.
enum FactorTableKind : int16_t { kPresentWorthTable = 0, kCapitalRecoveryTable = 1 };
// The discount rate of table column j (1..30): (2j - 12) / 100.
float FactorTableRate(int col);
// Text of cell (row, col) of the table of a kind.
std::string FactorTableText(int16_t kind, int row, int col);

} // namespace econ
