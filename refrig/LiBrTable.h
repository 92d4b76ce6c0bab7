// The enthalpy of aqueous lithium bromide from the reference table LiBr: 18 records of 12
// fields.  Record 0 holds the solution concentrations (weight percent LiBr) in fields 1..11,
// records 1..17 the mixture temperature (°C) in field 0 and the solution enthalpy (kJ/kg) at
// that temperature and each concentration in fields 1..11.
#pragma once
#include <array>

namespace core { class Database; }

namespace refrig {

inline constexpr int kLiBrRecords = 18;
inline constexpr int kLiBrFields = 12;
using LiBrTable = std::array<std::array<float, kLiBrFields>, kLiBrRecords>;

// The chart covers the solution columns only (40 .. 70 % LiBr; the table has no solution data
// below 40 %), in divisions of 5 %.  Its enthalpy axis runs from 0 to 450 kJ/kg in nine
// divisions or to 200 Btu/lb in eight, above the hottest solution value (414 kJ/kg).
inline constexpr float kLiBrChartConcentrationLow = 40.0f;
inline constexpr float kLiBrChartConcentrationHigh = 70.0f;
inline constexpr int kLiBrChartConcentrationDivisions = 6;
inline constexpr int LiBrChartDivisions(bool si) { return si ? 9 : 8; }
inline constexpr float LiBrChartEnthalpyTop(bool si) { return si ? 450.0f : 200.0f; }

// Reads the table in stored order from gDatabase (or `db`).  A table with fewer records or
// fields throws (core's field access), leaving nothing half-read to the caller.
LiBrTable LoadLiBrTable();
LiBrTable LoadLiBrTable(const core::Database& db);

} // namespace refrig
