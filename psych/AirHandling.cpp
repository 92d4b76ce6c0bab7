#include "psych/AirHandling.h"

#include "core/MathUtil.h"
#include "psych/modPsych.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSeaLevelPressure = 101325.0;   // Pa
constexpr double kRatio = modPsych::kMolecularMassRatio;
constexpr double kCpWaterCoil = 4.2;             // kJ/(kg·K), water side of the coils
constexpr double kCoolingTolerance = 0.1;        // kJ/kg, sensible search
constexpr double kHeatingTolerance = 0.1;        // kJ/kg
constexpr double kCondensationTolerance = 0.0005;
constexpr double kWetBulbRelTolerance = 0.01;    // relative, on the humidity ratio
constexpr double kWetBulbGain = 100.0;           // K per kg/kg
constexpr double kCoilApproach = 0.2;            // K, air never leaves colder than Tc + 0.2
constexpr double kCondensateFactor = 0.002;      // extra load for the condensate, per kg/s of air

inline float Store(double x) { return static_cast<float>(x); }

// Enthalpy of moist air, kJ/kg dry air: the psychrometric library's one definition.
inline float Enthalpy(float t, float w) { return modPsych::MoistAirEnthalpy(t, w); }

// Saturation humidity ratio at sea level of a saturation pressure ps (Pa).
inline float SaturationRatio(float ps) { return Store(kRatio * ps / (kSeaLevelPressure - ps)); }

// Relative humidity at sea level of dry bulb t and humidity ratio w.
inline float RelativeHumidity(float t, float w) {
    const double x = static_cast<double>(w) / kRatio;
    const float pw = Store(kSeaLevelPressure * x / (x + 1.0));
    return Store(pw / static_cast<double>(modPsych::SaturationPressure(t)));
}

// Effectiveness-based heat exchanged by a coil, kW: (1 − Cmin/(2·Cmax))·ΔT·Cmin.
inline float CoilLoad(float waterFlow, float airFlow, float deltaT) {
    const double cw = kCpWaterCoil * waterFlow;
    const double cmin = std::min<double>(cw, airFlow);
    const double cmax = std::max<double>(cw, airFlow);
    return Store((1.0 - cmin / (2.0 * cmax)) * deltaT * cmin);
}

} // namespace

// Wet bulb (°C) of dry bulb t (°C) and humidity ratio w at sea level, from the estimate z:
// z <- z + 100·(w − W(z)) until the relation matches w within 1 %.
float AirHandlingSimulation::WetBulbLoop(float t, float w, float z) {
    int pass = 0;
    for (;;) {
        ++pass;
        const float ps = modPsych::SaturationPressure(z);
        const float ws = SaturationRatio(ps);
        const float w2 = modPsych::HRFromWetBulbRelation(z, t, ws);
        z = Store(z + kWetBulbGain * (static_cast<double>(w) - w2));
        const double miss = std::fabs(static_cast<double>(w) - modPsych::HRFromWetBulbRelation(z, t, ws)) / w;
        if (miss < kWetBulbRelTolerance || pass >= kWetBulbLoopPasses) break;
    }
    LastPasses.wetBulbMax = std::max(LastPasses.wetBulbMax, pass);
    return z;
}

void AirHandlingSimulation::Mix() {
    Wr = modPsych::HRFromTdbRH(InletT[0], InletRH[0], 0.0f);
    Wo = modPsych::HRFromTdbRH(InletT[1], InletRH[1], 0.0f);
    T[0] = Store((1.0 - fOA) * InletT[0] + static_cast<double>(fOA) * InletT[1]);
    RH[0] = modPsych::RHFromTdbHR(T[0], Store((1.0 - fOA) * Wr + static_cast<double>(fOA) * Wo), 0.0f);
    UpdateData();
}

void AirHandlingSimulation::UpdateData() {
    LastPasses = {};
    // State 1 completed from its dry bulb and relative humidity.
    Twb[0] = modPsych::TwbFromTdbRH(T[0], RH[0], 0.0f);
    W[0] = modPsych::HRFromTdbRH(T[0], RH[0], 0.0f);
    h[0] = modPsych::EnthalpyFromTdbRH(T[0], RH[0], 0.0f);
    T[1] = T[0]; RH[1] = RH[0]; Twb[1] = Twb[0]; W[1] = W[0]; h[1] = h[0];

    // Cooling coil: sensible cooling at constant humidity ratio until the load is met or the air
    // reaches saturation.
    if (Fc > 0.0f) {
        Qc = Store(-CoilLoad(Fc, m, T[0] - Tc));
        int pass = 0;
        for (;;) {
            ++pass;
            const float e = Store(Qc / static_cast<double>(m) - (static_cast<double>(h[1]) - h[0]));
            T[1] = Store(T[1] + e / 2.0);
            RH[1] = RelativeHumidity(T[1], W[1]);
            Twb[1] = WetBulbLoop(T[1], W[1], Twb[1]);
            h[1] = Enthalpy(T[1], W[1]);
            if (std::fabs(e) < kCoolingTolerance || RH[1] > 1.0f || pass >= kCoilLoopPasses) break;
        }
        LastPasses.coolingCoil = pass;
    } else {
        Qc = 0.0f;
    }

    // Condensation: the air follows the saturation line; the load grows by the condensate.
    if (RH[1] > 1.0f) {
        Qc = Store(Qc * (1.0 + kCondensateFactor / m));
        RH[1] = 1.0f;
        W[1] = W[0];
        int pass = 0;
        for (;;) {
            ++pass;
            const float c = Store(Qc / static_cast<double>(m) - (static_cast<double>(h[1]) - h[0]));
            T[1] = Store(T[1] + c / 100.0);
            // Saturated air at T(2): the wet bulb estimate z = Twb(2) settles at the dry bulb and
            // W(2) at the saturation humidity ratio of the estimate the pass started from.
            float ps = modPsych::SaturationPressure(T[1]);
            int inner = 0;
            for (;;) {
                ++inner;
                W[1] = SaturationRatio(ps);
                ps = modPsych::SaturationPressure(Twb[1]);
                const float ws = SaturationRatio(ps);
                const float w2 = modPsych::HRFromWetBulbRelation(Twb[1], T[1], ws);
                Twb[1] = Store(Twb[1] + kWetBulbGain * (static_cast<double>(W[1]) - w2));
                const double miss =
                    std::fabs(static_cast<double>(W[1]) - modPsych::HRFromWetBulbRelation(Twb[1], T[1], ws)) / W[1];
                if (miss < kWetBulbRelTolerance || inner >= kSaturatedAirLoopPasses) break;
            }
            LastPasses.saturatedAirMax = std::max(LastPasses.saturatedAirMax, inner);
            h[1] = Enthalpy(T[1], W[1]);
            if (std::fabs(c) < kCondensationTolerance || Tc + kCoilApproach >= T[1] ||
                pass >= kCondensationLoopPasses)
                break;
        }
        LastPasses.condensation = pass;
        Twb[1] = T[1];
    }

    T[2] = T[1]; RH[2] = RH[1]; Twb[2] = Twb[1]; W[2] = W[1]; h[2] = h[1];

    // Heating coil: sensible heating at constant humidity ratio.
    if (Fh > 0.0f) {
        Qh = CoilLoad(Fh, m, Th - T[1]);
        int pass = 0;
        for (;;) {
            ++pass;
            const float t = Store(Qh / static_cast<double>(m) - (static_cast<double>(h[2]) - h[1]));
            T[2] = Store(T[2] + t / 2.0);
            RH[2] = RelativeHumidity(T[2], W[2]);
            Twb[2] = WetBulbLoop(T[2], W[2], Twb[2]);
            h[2] = Enthalpy(T[2], W[2]);
            if (std::fabs(t) < kHeatingTolerance || pass >= kCoilLoopPasses) break;
        }
        LastPasses.heatingCoil = pass;
    } else {
        Qh = 0.0f;
    }
}

float AirHandlingSimulation::DensityState3() const { return modPsych::AirDensity(T[2], W[2], 0.0f); }

AirHandlingSimulation::ChartRange AirHandlingSimulation::ChartRangeOfStates() const {
    const float wr = modPsych::HRFromTdbRH(InletT[0], InletRH[0], 0.0f);
    const float wo = modPsych::HRFromTdbRH(InletT[1], InletRH[1], 0.0f);
    const float lo = std::min({InletT[0], InletT[1], T[0], T[1], T[2]});
    const float hi = std::max({InletT[0], InletT[1], T[0], T[1], T[2]});
    const float wmax = std::max({wo, wr, W[0], W[1], W[2]});
    return {Store(std::floor(lo - 2.0)), Store(std::floor(hi + 2.0)), Store(wmax + 0.0005)};
}
