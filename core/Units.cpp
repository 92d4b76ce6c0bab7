/*
 * Computes the display factor, offset and label of each quantity for the three unit classes from
 * UseSIUnits, which is read again on every call. clsUnits and clsPLRUnits store English values, so
 * their factors are 1 in English mode and the SI expression in SI mode; clsRefUnits stores SI
 * values and works the other way round. The labels are chosen the same way, so a factor and its
 * label agree as long as the flag does not change between the two calls.
 */
#include "core/Units.h"

#include "core/Globals.h"

using namespace core::units;

namespace {
// Any nonzero UseSIUnits means SI.
bool si() { return UseSIUnits != 0; }
// English-stored quantity: factor 1 in English mode, the SI expression in SI mode.
float toSI(double siFactor) { return si() ? static_cast<float>(siFactor) : 1.0f; }
// SI-stored quantity: factor 1 in SI mode, the English expression in English mode.
float toEnglish(double enFactor) { return si() ? 1.0f : static_cast<float>(enFactor); }
// Every label except the temperature ones begins with a space, so callers append the label
// directly after the number.
std::string pick(const char* siLabel, const char* enLabel) { return si() ? siLabel : enLabel; }
} // namespace

// ---- clsUnits ---------------------------------------------------------------------------
float clsUnits::Tconv() const { return toSI(1.0 / kFahrenheitPerKelvin); }
float clsUnits::Toff() const { return si() ? static_cast<float>(-kFahrenheitAtZeroCelsius / kFahrenheitPerKelvin) : 0.0f; }
std::string clsUnits::Tunits() const { return pick("°C", "°F"); }
float clsUnits::Aconv() const { return toSI(1.0 / (3.28 * 3.28)); }
std::string clsUnits::Aunits() const { return pick(" m²", " ft²"); }
float clsUnits::Uconv() const { return toSI(5.6786); }
std::string clsUnits::Uunits() const { return pick(" W/m²·°C", " Btu/Hr·ft²·°F"); }
// 5280/3.28/3600 ≈ 0.4472, so 10 mph shows as about 4.47 m/s.
float clsUnits::Vconv() const { return toSI(5280.0 / 3.28 / kSecondsPerHour); }
std::string clsUnits::Vunits() const { return pick(" m/s", " mph"); }
float clsUnits::Lconv() const { return toSI(1.0 / 3.281); }
std::string clsUnits::Lunits() const { return pick(" m", " ft"); }
// kJoulesPerBtu/3600 ≈ 0.2931, so 10,000 Btu/hr shows as about 2931 watts.
float clsUnits::Econv() const { return toSI(kJoulesPerBtu / kSecondsPerHour); }
std::string clsUnits::Eunits() const { return pick(" watts", " Btu/hr"); }
float clsUnits::Dconv() const { return toSI((1.0 / kPoundsPerKilogram) * 35.32); }
std::string clsUnits::Dunits() const { return pick(" kg/m³", " lb/ft³"); }
// 1.055 × 2.2046 × 1.8 ≈ 4.187, so 1 Btu/lb·°F shows as about 4.19 kJ/kg·°C.
float clsUnits::Sconv() const { return toSI(kJoulesPerBtu / 1000.0 * kPoundsPerKilogram * kFahrenheitPerKelvin); }
std::string clsUnits::Sunits() const { return pick(" kJ/kg·°C", " Btu/lb·°F"); }
float clsUnits::Iconv() const { return toSI(11.3518); }
std::string clsUnits::Iunits() const { return pick(" kJ/m²", " Btu/ft²"); }
float clsUnits::Rconv() const { return toSI(kJoulesPerBtu / kSecondsPerHour * 10.76); }
std::string clsUnits::Runits() const { return pick(" W/m²", " Btu/hr·ft²"); }
float clsUnits::BigEConv() const { return toSI(kJoulesPerBtu / 1000.0); }
std::string clsUnits::BigEUnits() const { return pick(" GJ", " MMBtu"); }
float clsUnits::Kconv() const { return toSI(kJoulesPerBtu / kSecondsPerHour * kFahrenheitPerKelvin); }
std::string clsUnits::Kunits() const { return pick(" watts/°C", " Btu/hr·°F"); }
// This is Uconv's expression times Lconv's, so CondConv = Uconv × Lconv holds up to float
// rounding.
float clsUnits::CondConv() const { return toSI(5.6786 / 3.281); }
std::string clsUnits::CondUnits() const { return pick(" W/m·°C", " Btu/hr·ft·°F"); }

// ---- clsRefUnits ------------------------------------------------------------------------
float clsRefUnits::Tconv() const { return toEnglish(kFahrenheitPerKelvin); }
// English mode shows a stored °C as 1.8·C + 32 (100 °C -> 212 °F), which is the rule
// FahrenheitFromCelsius uses; SI mode leaves it unchanged.
float clsRefUnits::Toff() const { return si() ? 0.0f : static_cast<float>(kFahrenheitAtZeroCelsius); }
std::string clsRefUnits::Tunits() const { return pick("°C", "°F"); }
// Unlike the other factors this one is a double and is not 1 in SI mode, because pressure is
// stored in pascals: 101325 Pa shows as 101.325 kPa.
double clsRefUnits::Pconv() const { return si() ? 0.001 : 0.00014504; }
std::string clsRefUnits::Punits() const { return pick(" kPa", " psia"); }
float clsRefUnits::Hconv() const { return toEnglish(0.43); }
std::string clsRefUnits::Hunits() const { return pick(" kJ/kg", " Btu/lb"); }
float clsRefUnits::Fconv() const { return toEnglish(7936.0); }
std::string clsRefUnits::Funits() const { return pick(" kg/sec", " lb/hr"); }
float clsRefUnits::Econv() const { return toEnglish(3.4123); }
std::string clsRefUnits::Eunits() const { return pick(" kJ/sec", " kBtu/hr"); }
// In English mode the factor is 2.2046/35.38 ≈ 0.0623, so 1000 kg/m³ shows as about 62.3 lb/ft³.
float clsRefUnits::Dconv() const { return toEnglish(kPoundsPerKilogram / 35.38); }
std::string clsRefUnits::Dunits() const { return pick(" kg/m³", " lb/ft³"); }
float clsRefUnits::Sconv() const { return toEnglish(0.23884); }
std::string clsRefUnits::Sunits() const { return pick(" kJ/kg·K", " Btu/lb·R"); }
// Vconv is taken from Dconv instead of a constant of its own, so a shown specific volume and
// density stay reciprocal up to float rounding; in SI mode both factors are 1.
float clsRefUnits::Vconv() const {
    float d = Dconv();
    return 1.0f / d;  // single-precision reciprocal of the density factor
}
std::string clsRefUnits::Vunits() const { return pick(" m³/kg", " ft³/lb"); }

// ---- clsPLRUnits ------------------------------------------------------------------------
float clsPLRUnits::Tconv() const { return toSI(1.0 / kFahrenheitPerKelvin); }
float clsPLRUnits::Toff() const { return si() ? static_cast<float>(-kFahrenheitAtZeroCelsius / kFahrenheitPerKelvin) : 0.0f; }
std::string clsPLRUnits::Tunits() const { return pick("°C", "°F"); }
float clsPLRUnits::Pconv() const { return toSI(0.746); }
std::string clsPLRUnits::Punits() const { return pick(" kW", " HP"); }
float clsPLRUnits::Econv() const { return toSI(kJoulesPerBtu / kSecondsPerHour); }
std::string clsPLRUnits::Eunits() const { return pick(" kW", " kBtu/hr"); }
float clsPLRUnits::Rconv() const { return toSI(kJoulesPerBtu / kSecondsPerHour * kFahrenheitPerKelvin); }
std::string clsPLRUnits::Runits() const { return pick(" kW/°C", " kBtu/hr·°F"); }
float clsPLRUnits::Cconv() const { return toSI(kJoulesPerBtu / kSecondsPerHour); }
// 10^6 Btu is MMBtu (one M is a thousand in Btu practice).
std::string clsPLRUnits::Cunits() const { return pick(" MWh", " MMBtu"); }
// 1/35.28/60 ≈ 0.000472, so 1000 CFM shows as about 0.472 m³/s.
float clsPLRUnits::Vconv() const { return toSI(1.0 / 35.28 / 60.0); }
std::string clsPLRUnits::Vunits() const { return pick(" m³/s", " CFM"); }
// 3.785/60 ≈ 0.0631, so 100 GPM shows as about 6.31 l/s.
float clsPLRUnits::Gconv() const { return toSI(3.785 / 60.0); }
std::string clsPLRUnits::Gunits() const { return pick(" l/s", " GPM"); }
// Steam per unit of cooling: lb/hr per ton -> kg/h per kW (0.45359237 kg/lb; 1 ton = 12 kBtu/hr,
// converted with the capacity factor).
float clsPLRUnits::Sconv() const { return toSI(kKilogramsPerPound / (12.0 * kJoulesPerBtu / kSecondsPerHour)); }
std::string clsPLRUnits::Sunits() const { return pick(" kg/h per kW", " lbs/hr per ton"); }
