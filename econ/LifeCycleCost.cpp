#include "econ/LifeCycleCost.h"

#include "core/Val.h"
#include "econ/EconFactors.h"

#include <cmath>

namespace econ {

const std::array<const char*, kLccInputs> kLccDefaultTexts = {"20", "10", "70", "40", "0.8", "5", "8.5", "10",
                                                              "8",  "12", "1",  "2",  "4",   "33", "10"};

bool LccInputIsPercent(int box) {
    switch (box) {
    case kLoanFraction:
    case kDiscountRate:
    case kLoanInterest:
    case kEnergyEscalation:
    case kOMEscalation:
    case kInflationRate:
    case kTaxRate:
    case kTaxCreditRate:
        return true;
    default:
        return false;
    }
}

float LccStoredValue(int box, std::string_view text) {
    const float v = static_cast<float>(core::Val(text));
    return LccInputIsPercent(box) ? v / 100 : v;
}

namespace {
std::optional<float> Finite(float v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

LccResults ComputeLifeCycleCost(const std::array<float, kLccInputs>& in) {
    const float N = in[kSystemLife], L = in[kLoanTerm], f = in[kLoanFraction], C = in[kCapitalCost];
    const float M = in[kAnnualOM], S = in[kSalvageValue], ce = in[kCostOfEnergy], cd = in[kCostOfDemand];
    const float d = in[kDiscountRate], i = in[kLoanInterest], e1 = in[kEnergyEscalation], e2 = in[kOMEscalation];
    const float g = in[kInflationRate], t = in[kTaxRate], c = in[kTaxCreditRate];

    const float crfLoan = CapitalRecoveryFactor(i, L);
    const float crfLoanTerm = CapitalRecoveryFactor(d, L);
    // Escalation-adjusted discount rates: loan principal (grows at i), energy and demand, O&M.
    const float dLoan = (d - i) / (1 + i);
    const float d1 = (d - e1) / (1 + e1);
    const float d2 = (d - e2) / (1 + e2);

    LccResults r;
    r[0] = Finite((1 - f) * C);
    // Present worth of the L equal loan payments.
    r[1] = Finite(C * f * crfLoan / crfLoanTerm);
    // Tax saved on the interest part of the payments: payments less principal, the principal part
    // growing at i from C f (CRF(i, L) - i) in the first year; deductions are multiplied by t.
    r[2] = Finite(-C * t * f * (crfLoan / crfLoanTerm - (crfLoan - i) / (1 + i) / CapitalRecoveryFactor(dLoan, L)));
    r[3] = Finite(-C * c);
    // Straight-line depreciation of C - S over the loan term; its yearly tax saving t (C - S) / L.
    r[4] = Finite(-(C - S) * t / crfLoanTerm / L);
    // Salvage inflated over the life, discounted, after tax.
    const float growth = static_cast<float>(std::pow(static_cast<double>((1 + g) / (1 + d)), static_cast<double>(N)));
    r[5] = Finite(-S * growth * (1 - t));
    const float crfEnergy = CapitalRecoveryFactor(d1, N);
    r[6] = Finite(ce * kYearlyEnergy * (1 - t) / crfEnergy);
    r[7] = Finite(cd * kDemandKW * kDemandBillingMonths / 1000 * (1 - t) / crfEnergy);
    r[8] = Finite((1 - t) * M / CapitalRecoveryFactor(d2, N));

    float total = 0;
    for (int k = 0; k < 9; ++k) {
        if (!r[k]) return r;
        total += *r[k];
    }
    r[9] = Finite(total);
    return r;
}

} // namespace econ
