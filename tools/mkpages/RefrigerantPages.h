// The refrigerant property tables of the appendix pages at round values: saturated properties
// every 5 °C (SI) or 10 °F (English) over the refrigerant's saturation table, and superheated
// vapour at round pressures every 5 °C or 10 °F from saturation to the top of its grid.  Every
// value is the program's own interpolation in its tables (clsRefrigerant), shown in the unit
// system in force (UseSIUnits) on the displayed enthalpy and entropy reference.
#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class clsRefrigerant;

namespace mkpages {

// The round temperatures (°C) of the saturated table in the unit system in force: every 5 °C or
// 10 °F from the table's first row to its last, both included when round.
std::vector<float> RoundSaturationTemperatures(const clsRefrigerant& r);

// The round pressures (Pa) of the superheated tables in the unit system in force: those of a
// 1-2-5 style series within the saturation table's pressure range and the superheat grid's.
std::vector<float> RoundSuperheatPressures(const clsRefrigerant& r);

// HTML of the saturated table (one row per round temperature) and of the superheated tables (one
// block per round pressure: the saturated vapour, then every round temperature above saturation
// up to the grid's last temperature).  A value the interpolation cannot give (not finite) is
// added to `problems`.
QString SaturatedRoundTable(const clsRefrigerant& r, QStringList* problems);
QString SuperheatedRoundTables(const clsRefrigerant& r, QStringList* problems);

} // namespace mkpages
