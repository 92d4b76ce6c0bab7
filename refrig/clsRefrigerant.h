// Thermodynamic properties of the one refrigerant currently selected, by table look-up and
// interpolation (no equation of state).  Everything is held in SI units: °C, Pa (tables
// keep kPa as read and return Pa), m³/kg, kJ/kg, kJ/(kg·K).  Stored enthalpies and entropies
// include the program's per-refrigerant offsets; screens subtract HoffsetSI/HoffsetUCSU and
// SoffsetSI/SoffsetUCSU after unit conversion to show them on the usual reference.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace core { class Database; }

// A refrigerant name outside the reference database's Refrigerants table.
class UnknownRefrigerant : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One row of the Refrigerants table: identity, critical point, the program's display offsets and
// the environmental and safety facts.
struct RefrigerantInfo {
    int16_t index = 0;            // RefrigIndex, 1..
    std::string name;             // as in the menu ("R1234ze(E)")
    std::string composition;      // chemical name, or the blend's mass composition
    float criticalTemperature = 0;  // °C
    float criticalPressure = 0;     // kPa
    float lowestTemperature = 0;    // first saturation table temperature, °C
    float hOffsetSI = 0, hOffsetUCSU = 0, sOffsetSI = 0, sOffsetUCSU = 0;
    std::string safetyGroup;      // ASHRAE 34 ("A1", "A2L", "B2L" ...)
    std::string gwp100;           // IPCC AR5 100-year GWP as listed: a number, "<1", or empty (not listed)
    bool hasOdp = false;          // ODP listed in the Montreal Protocol annexes
    float odp = 0;
};

// The refrigerants of the Refrigerants table in index order, from gDatabase (or `db`).
std::vector<RefrigerantInfo> RefrigerantCatalogue();
std::vector<RefrigerantInfo> RefrigerantCatalogue(const core::Database& db);
// "R32 · A2L · GWP 677 · ODP 0" ("GWP not listed" / "ODP not listed" where the sources have none).
std::string EnvironmentalSummary(const RefrigerantInfo& info);
// The GWP100 and ODP as listed ("677", "<1", "0.055"), or "not listed".
std::string GwpText(const RefrigerantInfo& info);
std::string OdpText(const RefrigerantInfo& info);

class clsRefrigerant {
public:
    static constexpr int kSatEntries = 60;     // saturation table rows, ascending pressure
    static constexpr int kGridPressures = 54;  // superheat grid pressures, ascending
    static constexpr int kGridTemperatures = 41;
    // The refrigerants the program has always carried (RefrigIndex 1..9); the later ones follow.
    static constexpr int kClassicCount = 9;

    clsRefrigerant();

    const std::string& Name() const { return name_; }
    int16_t Index() const { return index_; }  // RefrigIndex, 0 before the first load
    const RefrigerantInfo& Info() const { return info_; }

    // Enthalpy (kJ/kg, Btu/lb) and entropy (kJ/kg·K, Btu/lb·R) offsets of the current refrigerant:
    // shown value = converted stored value - offset.  Zero before the first load.
    float HoffsetSI() const;
    float HoffsetUCSU() const;
    float SoffsetSI() const;
    float SoffsetUCSU() const;

    // Critical temperature (°C) of the current refrigerant (for the blends, the mixture's critical
    // point); the saturation table ends 1 K below it.  Zero before the first load.
    float CriticalTemperature() const;
    float CriticalPressure() const;  // Pa

    // Saturation entry i = 1..60.
    float PSat(int i) const;  // Pa
    float TSat(int i) const;  // °C
    float Vf(int i) const;    // m³/kg
    float Vg(int i) const;
    float Hf(int i) const;    // kJ/kg
    float Hg(int i) const;
    float Sf(int i) const;    // kJ/(kg·K)
    float Sg(int i) const;

    // Superheat grid: pressure i = 1..54 (Pa), temperature j = 1..41 (°C), and the grid values.
    // A negative value marks a grid point that is not superheated vapour.
    float P(int i) const;
    float T(int j) const;
    float V(int i, int j) const;  // m³/kg
    float H(int i, int j) const;  // kJ/kg
    float s(int i, int j) const;  // kJ/(kg·K)

    // Selects and loads a refrigerant from gDatabase (or `db`).  A name outside the Refrigerants
    // table throws UnknownRefrigerant and leaves the instance as it was; so does any database failure.
    void GetRefrigerantData(const std::string& name);
    void GetRefrigerantData(const std::string& name, const core::Database& db);

    // Saturation properties by interpolation between the saturation table's rows: ln p straight
    // in 1/T, ln vg straight in ln p, vf, h and s straight in temperature.  Beyond either end the
    // outermost interval is extended linearly.
    float SaturatedPressure(float t) const;     // °C -> Pa
    float SaturatedTemperature(float p) const;  // Pa -> °C
    float FluidEnthalpy(float p) const;         // Pa -> kJ/kg, saturated liquid
    float VaporEnthalpy(float p) const;         // Pa -> kJ/kg, saturated vapour
    float FluidEntropy(float p) const;          // Pa -> kJ/(kg·K)
    float VaporEntropy(float p) const;
    float FluidVolume(float p) const;           // Pa -> m³/kg
    float VaporVolume(float p) const;

    // Superheated vapour by interpolation in the grid.  Inside the superheated region a cell is
    // interpolated bilinearly (pressure first, then temperature).  A cell that touches the
    // saturation line is interpolated along each of its two isobars between the saturated vapour
    // at that isobar's pressure (saturation temperature, hg/sg/vg) and the isobar's first
    // superheated grid point, then linearly in pressure: a state a little above saturation carries
    // that little superheat, and the surface is continuous across every cell edge.  Below an
    // isobar's saturation temperature the same line is continued (metastable vapour).
    float Gaseous_Enthalpy(float t, float p) const;  // °C, Pa -> kJ/kg
    float Gaseous_Entropy(float t, float p) const;   // °C, Pa -> kJ/(kg·K)
    float Gaseous_Volume(float t, float p) const;    // °C, Pa -> m³/kg

private:
    enum SatColumn { kP, kT, kVf, kVg, kHf, kHg, kSf, kSg, kSatColumns };
    struct Tables {
        // [column][entry 1..60], index 0 unused
        std::array<std::array<float, kSatEntries + 1>, kSatColumns> sat{};
        std::array<float, kGridPressures + 1> gridP{};     // kPa
        std::array<float, kGridTemperatures + 1> gridT{};  // °C
        using Grid = std::array<std::array<float, kGridTemperatures + 1>, kGridPressures + 1>;
        Grid v{}, s{}, h{};
        // Per grid isobar: the first grid temperature index holding superheated vapour (0: none)
        // and whether the saturation table reaches its pressure.
        std::array<int, kGridPressures + 1> firstVapour{};
        std::array<bool, kGridPressures + 1> saturated{};
    };

    float SatValue(SatColumn c, int i) const;
    float SatInterpolate(SatColumn argColumn, SatColumn resultColumn, float x) const;
    float SuperheatInterpolate(const Tables::Grid& z, float t, float p, SatColumn satColumn) const;
    float AlongIsobar(const Tables::Grid& z, int i, int j, float t, SatColumn satColumn) const;

    std::string name_;
    int16_t index_ = 0;
    RefrigerantInfo info_;
    Tables tab_;
};
