/*
 * Computes economic factors as floats, using double-precision steps: the present worth (1+d)^-n,
 * the capital recovery d/(1-(1+d)^-n), and a levelizing ratio of two capital recovery factors.
 * FactorTableText lays these out as a grid in which column 0 and rows 0-1 are headings.
 */
#include "econ/EconFactors.h"

#include "core/Format.h"

#include <cmath>

namespace econ {

float PresentWorthFactor(float d, float n) {
    return static_cast<float>(std::pow(1.0 + static_cast<double>(d), -static_cast<double>(n)));
}

float CapitalRecoveryFactor(float d, float n) {
    const double rate = d, years = n;
    // At d = 0 this returns the limit 1/n; n = 0 gives kZeroLifetimeCRF, and so does a denominator
    // of exactly 0.
    if (d == 0) return n != 0 ? static_cast<float>(1.0 / years) : kZeroLifetimeCRF;
    // 1 - (1 + d)^-n.  For 1 + d > 0 the form with expm1 and log1p is exact to rounding however
    // small d is; below -100 % only the integer powers mean anything and pow gives them.
    const double denominator =
        rate > -1.0 ? -std::expm1(-years * std::log1p(rate)) : 1.0 - std::pow(1.0 + rate, -years);
    if (denominator == 0) return kZeroLifetimeCRF;
    return static_cast<float>(rate / denominator);
}

float LevelizingFactor(float d, float e, float n) {
    // dPrime is the discount rate net of the escalation e: d = 0.08 and e = 0.03 give 0.05/1.03 ≈
    // 0.0485.
    const float dPrime = (d - e) / (1 + e);
    return CapitalRecoveryFactor(d, n) / CapitalRecoveryFactor(dPrime, n);
}

// Column 1 is -10 %, and each further column adds 2 %, so column 6 is 0 %.
float FactorTableRate(int col) { return static_cast<float>(2 * col - 12) / 100.0f; }

std::string FactorTableText(int16_t kind, int row, int col) {
    if (col == 0) {
        if (row <= 1) return "System lifetime";
        return core::Format(row - 1, "0 years");
    }
    if (row == 0) return "Discount rate";
    if (row == 1) return core::Format(2 * col - 12, "0") + "%";
    const float years = static_cast<float>(row - 1);
    const float d = FactorTableRate(col);
    if (kind == kPresentWorthTable) {
        const float v = PresentWorthFactor(d, years);
        std::string pattern = "0.00";
        // Values below 1 get four decimals, values below 10 get three, and all others get two.
        if (v < 10) pattern += '0';
        if (v < 1) pattern += '0';
        return core::Format(v, pattern);
    }
    return core::Format(CapitalRecoveryFactor(d, years), "0.0000");
}

} // namespace econ
