// Property look-up at any temperature or pressure within one refrigerant's tables, by the model's
// own interpolation (linear in the saturation table; the superheat interpolation above it), for
// the look-up line of the table windows.  Values in stored SI units (°C, Pa, m³/kg, kJ/kg,
// kJ/(kg·K)), enthalpy and entropy with the program's offsets.
#pragma once

class clsRefrigerant;

namespace refrig {

enum class LookupOutcome {
    Found,
    OutsideSaturation,  // the temperature or pressure lies beyond the saturation table
    OutsideGrid,        // beyond the superheat grid's pressures or temperatures
    NotSuperheated,     // at or below the saturation temperature of its pressure (liquid or wet)
};

struct SaturatedLookup {
    LookupOutcome outcome = LookupOutcome::OutsideSaturation;
    float t = 0, p = 0, vf = 0, vg = 0, hf = 0, hg = 0, sf = 0, sg = 0;
};

struct SuperheatedLookup {
    LookupOutcome outcome = LookupOutcome::OutsideGrid;
    float t = 0, p = 0;
    float tSat = 0;        // saturation temperature at p; the critical temperature above the dome
    float v = 0, h = 0, s = 0;
};

// The saturated liquid and vapour at temperature t or pressure p: the pressure first (from t), then
// every property at that pressure, so a table row reads back exactly.
SaturatedLookup SaturatedAtTemperature(const clsRefrigerant& r, float t);
SaturatedLookup SaturatedAtPressure(const clsRefrigerant& r, float p);

// Superheated vapour at t and p, inside the superheat grid and above the saturation temperature at
// p (above the critical temperature where p lies above the saturation table).
SuperheatedLookup SuperheatedAt(const clsRefrigerant& r, float t, float p);

} // namespace refrig
