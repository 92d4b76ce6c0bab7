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

float LccStoredValue(int box, std::string_view text) { return LccStoredValue(box, core::Val(text)); }

float LccStoredValue(int box, double typed) {
    const float v = static_cast<float>(typed);
    return LccInputIsPercent(box) ? v / 100 : v;
}

namespace {

// The inputs each result is computed from.  A cash purchase (loan term 0) pays the capital cost at
// once and writes C - S off at once: no loan, no interest, no discounting over a loan term.
constexpr int kNone = -1;
using InputList = std::array<int, 6>;
constexpr std::array<InputList, 9> kResultInputs = {{
    {kLoanFraction, kCapitalCost, kNone, kNone, kNone, kNone},
    {kCapitalCost, kLoanFraction, kLoanInterest, kDiscountRate, kLoanTerm, kNone},
    {kCapitalCost, kTaxRate, kLoanFraction, kLoanInterest, kDiscountRate, kLoanTerm},
    {kCapitalCost, kTaxCreditRate, kNone, kNone, kNone, kNone},
    {kCapitalCost, kSalvageValue, kTaxRate, kDiscountRate, kLoanTerm, kNone},
    {kSalvageValue, kInflationRate, kDiscountRate, kSystemLife, kNone, kNone},
    {kCostOfEnergy, kEnergyEscalation, kDiscountRate, kSystemLife, kTaxRate, kNone},
    {kCostOfDemand, kEnergyEscalation, kDiscountRate, kSystemLife, kTaxRate, kNone},
    {kAnnualOM, kOMEscalation, kDiscountRate, kSystemLife, kTaxRate, kNone},
}};
constexpr std::array<InputList, 9> kCashResultInputs = {{
    {kCapitalCost, kNone, kNone, kNone, kNone, kNone},
    {kLoanTerm, kNone, kNone, kNone, kNone, kNone},
    {kLoanTerm, kNone, kNone, kNone, kNone, kNone},
    kResultInputs[3],
    {kCapitalCost, kSalvageValue, kTaxRate, kLoanTerm, kNone, kNone},
    kResultInputs[5],
    kResultInputs[6],
    kResultInputs[7],
    kResultInputs[8],
}};

// Why an input cannot be used, or empty when it can.
std::string DomainProblem(int box, float v) {
    if (!std::isfinite(v)) return "The number is too large to use.";
    switch (box) {
    case kSystemLife:
        if (v < 0) return "The system life cannot be negative.";
        break;
    case kLoanTerm:
        if (v < 0) return "The loan term cannot be negative (0 years is a cash purchase).";
        break;
    case kDiscountRate:
        if (v <= -1) return "The discount rate must be above -100 %: no present worth exists at or below it.";
        break;
    case kLoanInterest:
        if (v <= -1) return "The loan interest rate must be above -100 %.";
        break;
    case kInflationRate:
        if (v < -1) return "The inflation rate cannot be below -100 % (prices would turn negative).";
        break;
    default:
        break;
    }
    return {};
}

} // namespace

LccOutcome ComputeLifeCycleCost(const std::array<float, kLccInputs>& in) {
    const float N = in[kSystemLife], L = in[kLoanTerm], f = in[kLoanFraction], C = in[kCapitalCost];
    const float M = in[kAnnualOM], S = in[kSalvageValue], ce = in[kCostOfEnergy], cd = in[kCostOfDemand];
    const float d = in[kDiscountRate], i = in[kLoanInterest], e1 = in[kEnergyEscalation], e2 = in[kOMEscalation];
    const float g = in[kInflationRate], t = in[kTaxRate], c = in[kTaxCreditRate];
    const bool cash = L == 0;

    std::array<float, 9> v{};
    v[3] = -C * c;
    if (cash) {
        // Paid in full at year 0; C - S written off at once.
        v[0] = C;
        v[1] = 0;
        v[2] = 0;
        v[4] = -(C - S) * t;
    } else {
        const float crfLoan = CapitalRecoveryFactor(i, L);
        const float crfLoanTerm = CapitalRecoveryFactor(d, L);
        // The loan principal grows at i: its discount rate (d - i) / (1 + i).
        const float dLoan = (d - i) / (1 + i);
        v[0] = (1 - f) * C;
        // Present worth of the L equal loan payments.
        v[1] = C * f * crfLoan / crfLoanTerm;
        // Tax saved on the interest part of the payments: payments less principal, the principal
        // part growing at i from C f (CRF(i, L) - i) in the first year; deductions are multiplied by t.
        v[2] = -C * t * f * (crfLoan / crfLoanTerm - (crfLoan - i) / (1 + i) / CapitalRecoveryFactor(dLoan, L));
        // Straight-line depreciation of C - S over the loan term; its yearly tax saving t (C - S) / L.
        v[4] = -(C - S) * t / crfLoanTerm / L;
    }
    // Salvage: S at today's prices, inflated over the life and discounted.  Only C - S was
    // depreciated, so the book value at the end is S and the sale adds no taxable gain: no tax.
    v[5] = -S * static_cast<float>(std::pow(static_cast<double>((1 + g) / (1 + d)), static_cast<double>(N)));
    // Energy and demand escalate at e1, O&M at e2; all are deductible, so they cost (1 - t).
    const float crfEnergy = CapitalRecoveryFactor((d - e1) / (1 + e1), N);
    v[6] = ce * kYearlyEnergy * (1 - t) / crfEnergy;
    v[7] = cd * kDemandKW * kDemandBillingMonths / 1000 * (1 - t) / crfEnergy;
    v[8] = (1 - t) * M / CapitalRecoveryFactor((d - e2) / (1 + e2), N);

    LccOutcome out;
    const std::array<InputList, 9>& uses = cash ? kCashResultInputs : kResultInputs;
    std::array<bool, kLccInputs> blamed{};
    auto blame = [&](int box, std::string why) {
        if (blamed[box]) return;
        blamed[box] = true;
        out.problems.push_back({box, std::move(why)});
    };
    for (int k = 0; k < 9; ++k)
        for (int b : uses[k])
            if (b != kNone)
                if (std::string why = DomainProblem(b, in[b]); !why.empty()) blame(b, std::move(why));
    // Overflowing arithmetic: the input of largest magnitude is blamed.
    auto largestOf = [&](const InputList& list) {
        int largest = kNone;
        for (int b : list)
            if (b != kNone && (largest == kNone || std::fabs(in[b]) > std::fabs(in[largest]))) largest = b;
        return largest;
    };
    constexpr const char* kOverflow = "The number is too large for this calculation: a result overflows.";
    const std::array<bool, kLccInputs> unusable = blamed;
    for (int k = 0; k < 9; ++k) {
        bool blocked = false;
        for (int b : uses[k]) blocked = blocked || (b != kNone && unusable[b]);
        if (blocked) continue;
        if (std::isfinite(v[k]))
            out.results[k] = v[k];
        else
            blame(largestOf(uses[k]), kOverflow);
    }

    float total = 0;
    for (int k = 0; k < 9; ++k) {
        if (!out.results[k]) return out;
        total += *out.results[k];
    }
    if (std::isfinite(total))
        out.results[9] = total;
    else
        blame(largestOf({kCapitalCost, kCostOfEnergy, kCostOfDemand, kAnnualOM, kSalvageValue, kSystemLife}), kOverflow);
    return out;
}

} // namespace econ
