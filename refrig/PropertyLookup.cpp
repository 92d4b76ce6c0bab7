/*
 * Answers saturated and superheated look-ups on one refrigerant by checking the input against the
 * refrigerant's table bounds and then calling its own interpolators. An out-of-range input returns
 * the default-constructed result, whose outcome names the failure.
 */
#include "refrig/PropertyLookup.h"

#include "refrig/clsRefrigerant.h"

namespace refrig {

namespace {

SaturatedLookup AtPressure(const clsRefrigerant& r, float t, float p) {
    SaturatedLookup s;
    s.outcome = LookupOutcome::Found;
    s.t = t;
    s.p = p;
    s.vf = r.FluidVolume(p);
    s.vg = r.VaporVolume(p);
    s.hf = r.FluidEnthalpy(p);
    s.hg = r.VaporEnthalpy(p);
    s.sf = r.FluidEntropy(p);
    s.sg = r.VaporEntropy(p);
    return s;
}

// Index of the last saturation entry, since entries are numbered from 1.
constexpr int kLast = clsRefrigerant::kSatEntries;

} // namespace

SaturatedLookup SaturatedAtTemperature(const clsRefrigerant& r, float t) {
    // The negated test also rejects a NaN temperature, which yields the default OutsideSaturation
    // result.
    if (!(t >= r.TSat(1) && t <= r.TSat(kLast))) return {};
    return AtPressure(r, t, r.SaturatedPressure(t));
}

SaturatedLookup SaturatedAtPressure(const clsRefrigerant& r, float p) {
    if (!(p >= r.PSat(1) && p <= r.PSat(kLast))) return {};
    return AtPressure(r, r.SaturatedTemperature(p), p);
}

SuperheatedLookup SuperheatedAt(const clsRefrigerant& r, float t, float p) {
    SuperheatedLookup s;
    s.t = t;
    s.p = p;
    // Outside the grid, the result keeps OutsideGrid but still carries t and p back.
    if (!(p >= r.P(1) && p <= r.P(clsRefrigerant::kGridPressures)) || !(t >= r.T(1) && t <= r.T(clsRefrigerant::kGridTemperatures)))
        return s;
    // Below the saturation table's first pressure (carbon dioxide under its triple point) the
    // saturation line is extended as the table's first interval.
    s.tSat = p <= r.PSat(kLast) ? r.SaturatedTemperature(p) : r.CriticalTemperature();
    // A temperature equal to tSat counts as not superheated. tSat stays filled in so the caller
    // can report it.
    if (!(t > s.tSat)) {
        s.outcome = LookupOutcome::NotSuperheated;
        return s;
    }
    s.outcome = LookupOutcome::Found;
    s.v = r.Gaseous_Volume(t, p);
    s.h = r.Gaseous_Enthalpy(t, p);
    s.s = r.Gaseous_Entropy(t, p);
    return s;
}

} // namespace refrig
