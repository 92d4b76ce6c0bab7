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

// Top of the chart's enthalpy axis in displayed units: 800 kJ/kg or 400 Btu/lb, in eight
// divisions, so the grid lines lie at the same heights in both unit systems.
inline constexpr int kLiBrChartDivisions = 8;
inline constexpr float LiBrChartEnthalpyTop(bool si) { return si ? 800.0f : 400.0f; }

// Reads the table in stored order from gDatabase (or `db`).  A table with fewer records or
// fields throws (core's field access), leaving nothing half-read to the caller.
LiBrTable LoadLiBrTable();
LiBrTable LoadLiBrTable(const core::Database& db);

} // namespace refrig
