// The saturated and superheated property tables of the selected refrigerant (gRefrigerant) or of
// a given one, in the units now in force, with enthalpy and entropy on the displayed reference.
// Unit labels in headings are shown without the leading blank they carry for appending to numbers.
#pragma once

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

} // namespace modTableCode
