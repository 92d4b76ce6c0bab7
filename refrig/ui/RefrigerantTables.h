// The saturated and superheated property tables of the selected refrigerant (gRefrigerant) or of
// a given one, in the units now in force, with enthalpy and entropy on the displayed reference.
// Unit labels in headings are shown without the leading blank they carry for appending to numbers.
#pragma once
#include <optional>
#include <string>
#include <utility>

class clsRefrigerant;
namespace ui { class Grid; }

namespace modTableCode {

// 60 saturation entries under two header rows: temperature, pressure, vf, vg, hf, hfg, hg, sf,
// sfg, sg.
void FillSaturatedTable(ui::Grid& grid);
void FillSaturatedTable(ui::Grid& grid, const clsRefrigerant& r);

// Three rows (volume, enthalpy, entropy) per grid pressure, one column per grid temperature; a
// grid point without superheated vapour shows "-".
void FillSuperheatedTable(ui::Grid& grid);
void FillSuperheatedTable(ui::Grid& grid, const clsRefrigerant& r);

// "Refrigerant data": one row per refrigerant of the reference database (composition, critical
// point, normal boiling point from its saturation table, ASHRAE 34 safety group, GWP100, ODP), the
// sources in the last row.
void FillRefrigerantDataTable(ui::Grid& grid);

// The look-up line of the table windows, in the units now in force: the saturated liquid and
// vapour at temperature t (or, without t, pressure p), or the superheated vapour at t and p (°C,
// Pa), every property in the table's own patterns, or why the tables hold none there.
std::string SaturatedLookupText(const clsRefrigerant& r, std::optional<float> t, std::optional<float> p);
std::string SuperheatedLookupText(const clsRefrigerant& r, float t, float p);
// A temperature and a pressure (°C, Pa) as the look-up boxes show them in the units now in force.
std::pair<std::string, std::string> LookupBoxTexts(const clsRefrigerant& r, std::optional<float> t, std::optional<float> p);

} // namespace modTableCode
