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

TEST(LifeCycleCost, DefaultResults) {
    const LccResults r = ComputeLifeCycleCost(Defaults());
    const float expected[kLccResults] = {12.0f, 33.3f, -5.2f, -4.0f, -7.8f, -1.6f, 71.1f, 50.2f, 6.2f, 154.2f};
    for (int k = 0; k < kLccResults; ++k) {
        ASSERT_TRUE(r[k]) << k;
        EXPECT_NEAR(*r[k], expected[k], 0.05f) << k;
    }
    // Worked by hand: loan 28 x 0.176984 / 0.149029 = 33.253; depreciation 35 x 0.33 / 10 / 0.149029 = 7.750;
    // energy 8.5 x 1.17222 x 0.67 x 10.651 = 71.10 (d1 = 0.07 / 1.01).
    EXPECT_NEAR(*r[1], 33.253f, 0.01f);
    EXPECT_NEAR(*r[4], -7.750f, 0.01f);
    EXPECT_NEAR(*r[6], 71.10f, 0.02f);
}

TEST(LifeCycleCost, DocumentedSpecialCases) {
    {  // Cash purchase: the down payment is the capital cost; no loan, no interest.
        auto in = Defaults();
        in[kLoanFraction] = 0;
        const LccResults r = ComputeLifeCycleCost(in);
        EXPECT_FLOAT_EQ(*r[0], 40.0f);
        EXPECT_EQ(*r[1], 0.0f);
        EXPECT_EQ(*r[2], 0.0f);
    }
    {  // Energy escalating at the discount rate: no discounting, ce x 1.17222 x (1 - t) x N.
        auto in = Defaults();
        in[kEnergyEscalation] = in[kDiscountRate];
        const LccResults r = ComputeLifeCycleCost(in);
        EXPECT_NEAR(*r[6], 8.5f * 1.17222f * 0.67f * 20, 1e-3f);
        EXPECT_NEAR(*r[7], 10 * 117.222f * 6 / 1000 * 0.67f * 20, 1e-3f);
    }
    {  // Energy escalation one unit in the last place from the discount rate: the same, not ~0.
        auto in = Defaults();
        in[kEnergyEscalation] = std::nextafter(in[kDiscountRate], 1.0f);
        const LccResults r = ComputeLifeCycleCost(in);
        EXPECT_NEAR(*r[6], 8.5f * 1.17222f * 0.67f * 20, 1e-2f);
    }
    {  // A longer life changes salvage, energy, demand and O&M, not depreciation (loan term).
        const LccResults before = ComputeLifeCycleCost(Defaults());
        auto in = Defaults();
        in[kSystemLife] = 30;
        const LccResults after = ComputeLifeCycleCost(in);
        EXPECT_EQ(*after[4], *before[4]);
        for (int k : {5, 6, 7, 8}) EXPECT_NE(*after[k], *before[k]) << k;
        for (int k : {0, 1, 2, 3}) EXPECT_EQ(*after[k], *before[k]) << k;
    }
    {  // Tax: deductions scale with t, the after-tax costs with 1 - t; no tax leaves the bare costs.
        auto in = Defaults();
        in[kTaxRate] = 0;
        const LccResults r = ComputeLifeCycleCost(in);
        EXPECT_EQ(*r[2], 0.0f);
        EXPECT_EQ(*r[4], 0.0f);
        EXPECT_NEAR(*r[6], 71.10f / 0.67f, 0.03f);
    }
}

// Inputs that leave a result without a finite value: that result (and the total) is empty; the
// others are still computed.
TEST(LifeCycleCost, FailingResultsAreEmptyAndNeverInfiniteOrNaN) {
    struct Case {
        int box;
        float value;
        std::vector<int> empty;
    } cases[] = {
        {kLoanTerm, 0, {4, 9}},                  // depreciation divides by the loan term
        // A -100 % discount rate: every discounted amount is infinite (d1 and d2 are -100 % too).
        {kDiscountRate, -1, {1, 2, 4, 5, 6, 7, 8, 9}},
        // Energy prices falling 100 % a year: nothing to pay after year 0, so energy and demand are 0.
        {kEnergyEscalation, -1, {}},
        {kSystemLife, 1e30f, {}},                // very long life: finite limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " = " << c.value);
        auto in = Defaults();
        in[c.box] = c.value;
        const LccResults r = ComputeLifeCycleCost(in);
        for (int k = 0; k < kLccResults; ++k) {
            const bool expectEmpty = std::find(c.empty.begin(), c.empty.end(), k) != c.empty.end();
            EXPECT_EQ(!r[k].has_value(), expectEmpty) << k;
            if (r[k]) {
                EXPECT_TRUE(std::isfinite(*r[k])) << k;
            }
        }
    }
    // Every input zero: nothing non-finite shows.
    std::array<float, kLccInputs> zero{};
    for (const auto& v : ComputeLifeCycleCost(zero))
        if (v) {
            EXPECT_TRUE(std::isfinite(*v));
        }
}

} // namespace
