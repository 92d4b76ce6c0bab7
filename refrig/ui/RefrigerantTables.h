// The saturated and superheated property tables of the selected refrigerant (gRefrigerant), in
// the units now in force, with enthalpy and entropy on the displayed reference.
#pragma once

namespace ui { class Grid; }

namespace modTableCode {

// 60 saturation entries under two header rows: temperature, pressure, vf, vg, hf, hfg, hg, sf,
// sfg, sg.
void FillSaturatedTable(ui::Grid& grid);

// Three rows (volume, enthalpy, entropy) per grid pressure, one column per grid temperature; a
// grid point without superheated vapour shows "-".
void FillSuperheatedTable(ui::Grid& grid);

} // namespace modTableCode
