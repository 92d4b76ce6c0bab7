// The life-cycle cost and inflation texts quote the example's results: the table of the nine
// components and the total, the salvage, the cash purchase and the inflation page's salvage
// example.  Each quoted figure must be what the model gives.
#include "../common/TestDatabase.h"

#include "core/Format.h"
#include "core/ScreenText.h"
#include "econ/LifeCycleCost.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace econ;

namespace {

void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

std::string F(double v, const char* pattern) { return core::Format(v, pattern); }

std::array<float, kLccInputs> Defaults() {
    std::array<float, kLccInputs> in{};
    for (int box = 0; box < kLccInputs; ++box) in[box] = LccStoredValue(box, kLccDefaultTexts[box]);
    return in;
}

} // namespace

TEST(EconTextNumbers, LifeCycleCostAndInflation) {
    const std::string lcc = core::GetScreenText(testdb::Reference(), "LCC");
    const LccResults r = ComputeLifeCycleCost(Defaults()).results;
    ExpectQuoted(lcc, "<td>−" + F(-*r[5], "0.0") + "</td>");
    ExpectQuoted(lcc, "<td><b>" + F(*r[9], "0.0") + "</b></td>");
    const double inflated = 5 * std::pow(1.04, 20);
    ExpectQuoted(lcc, "5 × 1.04<sup>20</sup> = " + F(inflated, "0.00") + " in 20 years' time, worth " + F(inflated, "0.00") +
                          " ÷ 1.08<sup>20</sup> = " + F(-*r[5], "0.00") + " today");
    auto cash = Defaults();
    cash[kLoanTerm] = 0;
    const LccResults c = ComputeLifeCycleCost(cash).results;
    ExpectQuoted(lcc, "saving 0.33 × 35 = " + F(-*c[4], "0.00") + " at year 0. With the other defaults the total is then " +
                          F(*c[9], "0.0") + ".");

    const std::string infl = core::GetScreenText(testdb::Reference(), "InflRate");
    ExpectQuoted(infl, "= $" + F(-*r[5] * 1000, "0") + "</p>");
    ExpectQuoted(infl, "as a credit of −$" + F(-*r[5], "0.0") + " thousand");
    auto equal = Defaults();
    equal[kInflationRate] = equal[kDiscountRate];
    ExpectQuoted(infl, "equals its value today, $" + F(-*ComputeLifeCycleCost(equal).results[5], "0.0") + " thousand");
}
