#include "psych/PsychSheetModel.h"

#include "psych/modPsych.h"

using namespace modPsych;

void PsychWorkingState::TdbTwb(float altitude) {
    rh = RHFromTdbTwb(tdb, twb, altitude);
    w = HRFromTdbTwb(tdb, twb, altitude);
    GetOtherValues(altitude);
}

void PsychWorkingState::TdbRH(float altitude) {
    twb = TwbFromTdbRH(tdb, rh, altitude);
    w = HRFromTdbRH(tdb, rh, altitude);
    GetOtherValues(altitude);
}

void PsychWorkingState::TdbHR(float altitude) {
    rh = RHFromTdbHR(tdb, w, altitude);
    twb = TwbFromTdbHR(tdb, w, altitude);
    GetOtherValues(altitude);
}

void PsychWorkingState::TwbRH(float altitude) {
    tdb = TdbFromTwbRH(twb, rh, altitude);
    w = HRFromTdbRH(tdb, rh, altitude);
    GetOtherValues(altitude);
}

void PsychWorkingState::TwbHR(float altitude) {
    tdb = TdbFromTwbHR(twb, w, altitude);
    rh = RHFromTdbHR(tdb, w, altitude);
    GetOtherValues(altitude);
}

void PsychWorkingState::RHHR(float altitude) {
    tdb = TdbFromRHHR(rh, w, altitude);
    twb = TwbFromRHHR(rh, w, altitude);
    GetOtherValues(altitude);
}

// Enthalpy (eq. 30, unclamped dry bulb), vapour pressure, density and dew point; a state whose
// wet bulb equals its dry bulb is saturated, so its dew point is the dry bulb.
void PsychWorkingState::GetOtherValues(float altitude) {
    h = MoistAirEnthalpy(tdb, w);
    pw = VaporPressureFromHR(w, altitude);
    density = AirDensity(tdb, w, altitude);
    dewPoint = DewPointFromTdbHR(tdb, w, altitude);
    if (tdb == twb) dewPoint = tdb;
}

float SaturationHumidityRatio(float t, float altitude) { return HRFromTdbTwb(t, t, altitude); }
