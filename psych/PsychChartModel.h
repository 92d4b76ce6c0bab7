// Geometry and read-outs of the psychrometric chart, and the pieces the psychrometric screens
// share (altitude lists, display conversions).  Plain C++: the drawing itself is in
// psych/ui/DrawPsychChart.
//
// Units: dry bulb °C, humidity ratio kg/kg, enthalpy kJ/kg dry air, altitude m.  Displayed values
// go through clsRefUnits (UseSIUnits decides the system at each call).
#pragma once
#include <array>
#include <string>
#include <vector>

namespace psychchart {

// ---- altitude lists (scratch sheet and chart) -------------------------------------------
// SI: -300 … 3000 m in steps of 100 (34 entries); English: -1000 … 10000 ft in steps of 250
// (45 entries); "Sea level" at 0.
std::vector<std::string> AltitudeListEntries();
// Altitude in metres of a list position (0-based) in the units now in force.
float AltitudeOfListIndex(int index);
// List position nearest an altitude in metres (round half to even), in the units now in force.
int ListIndexOfAltitude(float altitudeMetres);
// Position of "Sea level".
int SeaLevelListIndex();

// ---- display of psychrometric quantities ------------------------------------------------
// Enthalpy as shown: kJ/kg in SI; in English Btu/lb counted from the English reference (dry air
// at 0 °F), i.e. Hconv·(h + 7.7/0.4299).
float DisplayEnthalpy(float h);
constexpr double kEnglishEnthalpyShift = 7.7 / 0.4299;  // kJ/kg

// ---- chart range ------------------------------------------------------------------------
struct ChartRange {
    float Tmin = 10.0f;       // °C
    float Tmax = 37.77777f;   // °C (100 °F)
    float Wmax = 0.025f;      // kg/kg

    static constexpr float kTLowest = -60.0f, kTHighest = 70.0f;
    static constexpr float kWStep = 0.005f, kWLowest = 0.005f, kWButtonHighest = 0.1f, kWTypedHighest = 0.25f;

    // Arrow and text steps: five displayed degrees (5 °C, or 5/1.8 °C in English units).
    static float TemperatureStep();
    // Arrow buttons: index 0 decreases, 1 increases.
    void TLow(int index);
    void TUp(int index);
    void WUp(int index);
    // Typed values in displayed units, kept inside the limits.
    void SetTmin(double shown);
    void SetTmax(double shown);
    void SetWmax(double shown);
    // The same from a box's own text (its leading number; the box's unit follows it).
    void SetTminText(const std::string& text);
    void SetTmaxText(const std::string& text);
    void SetWmaxText(const std::string& text);
    // The unit text the boxes show after their numbers ("°F", " kg H2O/kg dry air").
    static std::string TemperatureUnit();
    static std::string WmaxUnit();
    // Makes the dry-bulb limits what their boxes show (whole displayed degrees): the default
    // upper limit of 100 °F shows as 38 °C in SI, and the chart then spans 10 … 38 °C, whose
    // axis divides into whole degrees, not 10 … 37.8 °C, which would have no labelled interval.
    void SnapToShownTemperatures();
    // The texts the three boxes show.
    std::string TminText() const;
    std::string TmaxText() const;
    std::string WmaxText() const;
};

// ---- geometry ---------------------------------------------------------------------------
// Number of labelled intervals of the dry-bulb axis: the largest count up to 10 that divides the
// displayed span into nearly whole degrees (1 if none does).
int DryBulbLabelCount(float Tmin, float Tmax);

// Saturation humidity ratio at T, capped at Wmax.
float SaturationW(float T, float Wmax, float altitude);

// One constant-enthalpy line: from the saturation curve (Ta, wa) to the 1 % curve or the right
// edge (Tb, wb), with its enthalpy h (kJ/kg).
struct EnthalpyLine {
    float h, Ta, wa, Tb, wb;
};
constexpr int kEnthalpyLines = 9;
constexpr int kEnthalpySearchPasses = 501;
std::array<EnthalpyLine, kEnthalpyLines> EnthalpyLines(float Tmin, float Tmax, float Wmax, float altitude);

// ---- cursor read-out --------------------------------------------------------------------
// The seven values shown for the state (T, W): dry bulb, wet bulb, relative humidity, humidity
// ratio, enthalpy, density, dew point, formatted with their units; not visible above the
// saturation curve or above Wmax.
struct CursorReadout {
    bool visible = false;
    std::array<std::string, 7> text;
};
CursorReadout ReadCursor(float T, float W, float Wmax, float altitude);

} // namespace psychchart
