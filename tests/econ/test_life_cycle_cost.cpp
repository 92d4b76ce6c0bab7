// The life-cycle cost example: the defaults, the documented special cases and the inputs that
// leave a result without a finite value.
#include "econ/EconFactors.h"
#include "econ/LifeCycleCost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace econ;

namespace {

std::array<float, kLccInputs> Defaults() {
    std::array<float, kLccInputs> in{};
    for (int box = 0; box < kLccInputs; ++box) in[box] = LccStoredValue(box, kLccDefaultTexts[box]);
    return in;
}

TEST(LifeCycleCost, StoredValuesOfTheBoxes) {
    EXPECT_FLOAT_EQ(LccStoredValue(kCapitalCost, "40"), 40.0f);
    EXPECT_FLOAT_EQ(LccStoredValue(kLoanFraction, "70"), 0.7f);
    EXPECT_FLOAT_EQ(LccStoredValue(kCostOfEnergy, "8.5"), 8.5f);
    EXPECT_FLOAT_EQ(LccStoredValue(kDiscountRate, "8%"), 0.08f);
    for (const char* text : {"", "-", "abc", " ", "."}) EXPECT_EQ(LccStoredValue(kTaxRate, text), 0.0f) << text;
    EXPECT_FLOAT_EQ(LccStoredValue(kSystemLife, "12abc"), 12.0f);
}

LccResults Results(const std::array<float, kLccInputs>& in) { return ComputeLifeCycleCost(in).results; }

TEST(LifeCycleCost, DefaultResults) {
    const LccOutcome outcome = ComputeLifeCycleCost(Defaults());
    EXPECT_TRUE(outcome.problems.empty());
    const LccResults& r = outcome.results;
    const float expected[kLccResults] = {12.0f, 33.3f, -5.2f, -4.0f, -7.8f, -2.4f, 71.1f, 50.2f, 6.2f, 153.5f};
    for (int k = 0; k < kLccResults; ++k) {
        ASSERT_TRUE(r[k]) << k;
        EXPECT_NEAR(*r[k], expected[k], 0.05f) << k;
    }
    // Worked by hand: loan 28 x 0.176984 / 0.149029 = 33.253; depreciation 35 x 0.33 / 10 / 0.149029 = 7.750;
    // energy 8.5 x 1.17222 x 0.67 x 10.651 = 71.10 (d1 = 0.07 / 1.01).
    EXPECT_NEAR(*r[1], 33.253f, 0.01f);
    EXPECT_NEAR(*r[4], -7.750f, 0.01f);
    EXPECT_NEAR(*r[6], 71.10f, 0.02f);
    // Salvage: only C - S was depreciated, so the book value at the end is S and the sale is no
    // taxable gain: the credit is S x PWF = 5 x (1.04 / 1.08)^20 = 5 x 0.470100 = 2.3505, untaxed.
    EXPECT_NEAR(*r[5], -2.3505f, 0.0005f);
}

// Loan term 0 is a cash purchase, worked by hand: down payment 40, no loan and no interest,
// depreciation 0.33 x (40 - 5) = 11.55 at year 0; the rest as with the loan.
TEST(LifeCycleCost, LoanTermZeroIsACashPurchase) {
    auto in = Defaults();
    const LccResults loan = Results(in);
    in[kLoanTerm] = 0;
    const LccOutcome cash = ComputeLifeCycleCost(in);
    EXPECT_TRUE(cash.problems.empty());
    const LccResults& r = cash.results;
    for (int k = 0; k < kLccResults; ++k) ASSERT_TRUE(r[k]) << k;
    EXPECT_FLOAT_EQ(*r[0], 40.0f);
    EXPECT_EQ(*r[1], 0.0f);
    EXPECT_EQ(*r[2], 0.0f);
    EXPECT_FLOAT_EQ(*r[3], -4.0f);
    EXPECT_NEAR(*r[4], -11.55f, 1e-4f);
    for (int k : {5, 6, 7, 8}) EXPECT_EQ(*r[k], *loan[k]) << k;
    EXPECT_NEAR(*r[9], 40 - 4 - 11.55f - 2.3505f + 71.106f + 50.1925f + 6.207f, 0.002f);
}

TEST(LifeCycleCost, DocumentedSpecialCases) {
    {  // Cash purchase: the down payment is the capital cost; no loan, no interest.
        auto in = Defaults();
        in[kLoanFraction] = 0;
        const LccResults r = Results(in);
        EXPECT_FLOAT_EQ(*r[0], 40.0f);
        EXPECT_EQ(*r[1], 0.0f);
        EXPECT_EQ(*r[2], 0.0f);
    }
    {  // Energy escalating at the discount rate: no discounting, ce x 1.17222 x (1 - t) x N.
        auto in = Defaults();
        in[kEnergyEscalation] = in[kDiscountRate];
        const LccResults r = Results(in);
        EXPECT_NEAR(*r[6], 8.5f * 1.17222f * 0.67f * 20, 1e-3f);
        EXPECT_NEAR(*r[7], 10 * 117.222f * 6 / 1000 * 0.67f * 20, 1e-3f);
    }
    {  // Energy escalation one unit in the last place from the discount rate: the same, not ~0.
        auto in = Defaults();
        in[kEnergyEscalation] = std::nextafter(in[kDiscountRate], 1.0f);
        const LccResults r = Results(in);
        EXPECT_NEAR(*r[6], 8.5f * 1.17222f * 0.67f * 20, 1e-2f);
    }
    {  // A longer life changes salvage, energy, demand and O&M, not depreciation (loan term).
        const LccResults before = Results(Defaults());
        auto in = Defaults();
        in[kSystemLife] = 30;
        const LccResults after = Results(in);
        EXPECT_EQ(*after[4], *before[4]);
        for (int k : {5, 6, 7, 8}) EXPECT_NE(*after[k], *before[k]) << k;
        for (int k : {0, 1, 2, 3}) EXPECT_EQ(*after[k], *before[k]) << k;
    }
    {  // Tax: deductions scale with t, the after-tax costs with 1 - t; no tax leaves the bare costs.
        auto in = Defaults();
        in[kTaxRate] = 0;
        const LccResults r = Results(in);
        EXPECT_EQ(*r[2], 0.0f);
        EXPECT_EQ(*r[4], 0.0f);
        EXPECT_NEAR(*r[6], 71.10f / 0.67f, 0.03f);
    }
}

// TOTAL is always the sum of the results shown: when one cannot be computed it is empty, TOTAL
// is empty too, and the input that causes it is named; the others are still computed.
TEST(LifeCycleCost, TotalIsTheSumOfTheShownResults) {
    struct Case {
        std::vector<std::pair<int, const char*>> typed;
        std::vector<int> empty;   // results that cannot be computed (TOTAL then too)
        std::vector<int> blamed;  // boxes marked
    } cases[] = {
        {{{kLoanTerm, "0"}}, {}, {}},  // a cash purchase
        {{{kDiscountRate, "0"}}, {}, {}},  // no discounting
        {{{kDiscountRate, "abc"}}, {}, {}},  // counts as 0
        {{{kSystemLife, "-5"}}, {5, 6, 7, 8, 9}, {kSystemLife}},
        {{{kLoanTerm, "-3"}}, {1, 2, 4, 9}, {kLoanTerm}},
        {{{kDiscountRate, "-100"}}, {1, 2, 4, 5, 6, 7, 8, 9}, {kDiscountRate}},
        {{{kLoanTerm, "0"}, {kDiscountRate, "-100"}}, {5, 6, 7, 8, 9}, {kDiscountRate}},  // cash: no loan to discount
        {{{kLoanInterest, "-100"}}, {1, 2, 9}, {kLoanInterest}},
        {{{kInflationRate, "-150"}}, {5, 9}, {kInflationRate}},
        {{{kCapitalCost, "1e39"}}, {0, 1, 2, 3, 4, 9}, {kCapitalCost}},  // beyond a 32-bit float
        {{{kSystemLife, "1e30"}}, {}, {}},  // a very long life has finite limits
        {{{kEnergyEscalation, "-100"}}, {}, {}},  // prices falling to nothing after year 0
        // Inflation above the discount rate over 3000 years: the salvage overflows, the life is blamed.
        {{{kInflationRate, "50"}, {kSystemLife, "3000"}}, {5, 9}, {kSystemLife}},
    };
    for (const Case& c : cases) {
        auto in = Defaults();
        testing::Message trace;
        for (const auto& [box, text] : c.typed) {
            in[box] = LccStoredValue(box, text);
            trace << "box " << box << " = \"" << text << "\"  ";
        }
        SCOPED_TRACE(trace);
        const LccOutcome out = ComputeLifeCycleCost(in);
        float sum = 0;
        for (int k = 0; k < kLccResults; ++k) {
            const bool expectEmpty = std::find(c.empty.begin(), c.empty.end(), k) != c.empty.end();
            EXPECT_EQ(!out.results[k].has_value(), expectEmpty) << k;
            if (out.results[k]) {
                EXPECT_TRUE(std::isfinite(*out.results[k])) << k;
            }
            if (k < 9 && out.results[k]) sum += *out.results[k];
        }
        if (out.results[9]) {
            EXPECT_FLOAT_EQ(*out.results[9], sum);
        }
        std::vector<int> blamed;
        for (const LccProblem& p : out.problems) {
            blamed.push_back(p.box);
            EXPECT_FALSE(p.reason.empty());
        }
        EXPECT_EQ(blamed, c.blamed);
    }
    // Every input zero (a cash purchase of nothing): every result is a finite number.
    std::array<float, kLccInputs> zero{};
    for (const auto& v : Results(zero)) {
        ASSERT_TRUE(v);
        EXPECT_TRUE(std::isfinite(*v));
    }
}

} // namespace
