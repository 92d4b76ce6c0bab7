// Unit factors, offsets and labels.  Shown value = stored value x factor + offset; entered values
// go back as (entered - offset) / factor.  Each call reads UseSIUnits afresh.  The storage-system
// factor is exactly 1 and the offset exactly 0; the other system's factor is the double-precision
// expression rounded to a 32-bit float.
#pragma once
#include <string>

namespace core::units {
// The conversion constants the unit factors and the models share, as the reference tables give
// them.
inline constexpr double kJoulesPerBtu = 1055.0;            // 1 Btu = 1055 J (1055.06)
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kFahrenheitPerKelvin = 1.8;        // size of a degree: 1 K = 1.8 °F
inline constexpr double kFahrenheitAtZeroCelsius = 32.0;
inline constexpr double kPoundsPerKilogram = 2.2046;
inline constexpr double kSquareCmPerSquareInch = 6.45;     // 1 in² = 6.4516 cm²
// Exact by definition (international foot and pound, International Table Btu), for quantities the
// reference tables do not convert.
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKilogramsPerPound = 0.45359237;
inline constexpr double kJoulesPerBtuIT = 1055.05585;

// °C → °F and back: F = 1.8·C + 32.
inline double FahrenheitFromCelsius(double c) { return kFahrenheitPerKelvin * c + kFahrenheitAtZeroCelsius; }
} // namespace core::units

// Building loads, weather, bins, PID, illumination, reference tables: stored in English units.
class clsUnits {
public:
    float Tconv() const;   // temperature, stored in degF
    float Toff() const;
    std::string Tunits() const;
    float Aconv() const;   // area, ft2
    std::string Aunits() const;
    float Uconv() const;   // U-factor, Btu/hr.ft2.F
    std::string Uunits() const;
    float Vconv() const;   // wind speed, mph
    std::string Vunits() const;
    float Lconv() const;   // length, ft
    std::string Lunits() const;
    float Econv() const;   // energy rate, Btu/hr
    std::string Eunits() const;
    float Dconv() const;   // density, lb/ft3
    std::string Dunits() const;
    float Sconv() const;   // specific heat, Btu/lb.F
    std::string Sunits() const;
    float Iconv() const;   // daily irradiation, Btu/ft2
    std::string Iunits() const;
    float Rconv() const;   // heat flux, Btu/hr.ft2
    std::string Runits() const;
    float BigEConv() const;  // annual energy, MMBtu
    std::string BigEUnits() const;
    float Kconv() const;   // conductance, Btu/hr.F
    std::string Kunits() const;
    // Thermal conductivity, Btu/hr.ft.F: the U-factor per unit thickness, so factor = Uconv × Lconv
    // and a layer's thickness / conductivity gives its resistance in either system.
    float CondConv() const;
    std::string CondUnits() const;
};

// Refrigerant and psychrometric screens: stored in SI units (pressure in Pa).
class clsRefUnits {
public:
    float Tconv() const;   // temperature, stored in degC
    float Toff() const;
    std::string Tunits() const;
    double Pconv() const;  // pressure, Pa -> kPa or psia
    std::string Punits() const;
    float Hconv() const;   // enthalpy, kJ/kg
    std::string Hunits() const;
    float Fconv() const;   // mass flow, kg/s
    std::string Funits() const;
    float Econv() const;   // energy rate, kW
    std::string Eunits() const;
    float Dconv() const;   // density, kg/m3
    std::string Dunits() const;
    float Sconv() const;   // entropy, kJ/kg.K
    std::string Sunits() const;
    float Vconv() const;   // specific volume, m3/kg (reciprocal of the density factor)
    std::string Vunits() const;
};

// Part-load equipment screens: stored in English units.
class clsPLRUnits {
public:
    float Tconv() const;   // temperature, degF
    float Toff() const;
    std::string Tunits() const;
    float Pconv() const;   // fan and pump power, HP
    std::string Punits() const;
    float Econv() const;   // capacity, kBtu/hr
    std::string Eunits() const;
    float Rconv() const;   // heat-loss rate per degree, kBtu/hr.F
    std::string Runits() const;
    float Cconv() const;   // annual consumption, MMBtu (10^6 Btu)
    std::string Cunits() const;
    float Vconv() const;   // air flow, CFM
    std::string Vunits() const;
    float Gconv() const;   // water flow, GPM
    std::string Gunits() const;
    float Sconv() const;   // steam rate per unit of cooling, lb/hr per ton
    std::string Sunits() const;
};
