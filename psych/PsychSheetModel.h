// The working state of the psychrometric scratch sheet: one moist-air state fixed by a pair of
// dry bulb, wet bulb, relative humidity and humidity ratio, completed with the other two and the
// derived values.  Units: °C, fraction, kg/kg, kJ/kg, Pa, kg/m³; altitude in m.
#pragma once

struct PsychWorkingState {
    float tdb = 0.0f;       // dry bulb, °C
    float twb = 0.0f;       // wet bulb, °C
    float rh = 0.0f;        // relative humidity, fraction
    float w = 0.0f;         // humidity ratio, kg/kg
    float h = 0.0f;         // enthalpy, kJ/kg dry air (zero for dry air at 0 °C)
    float pw = 0.0f;        // vapour pressure, Pa
    float density = 0.0f;   // kg dry air per m³
    float dewPoint = 0.0f;  // °C

    // Each completes the state from the pair it is named after, then GetOtherValues.
    void TdbTwb(float altitude);
    void TdbRH(float altitude);
    void TdbHR(float altitude);
    void TwbRH(float altitude);
    void TwbHR(float altitude);
    void RHHR(float altitude);
    void GetOtherValues(float altitude);
};

// Saturation humidity ratio (kg/kg) at temperature t (°C), as the sheet checks entries against.
float SaturationHumidityRatio(float t, float altitude);
