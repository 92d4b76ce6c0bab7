// The worked example of the absorption-cycle explanation: every number it quotes follows from the
// LiBr enthalpy table, its balances close, and its states can coexist (the weak solution still
// absorbs vapour from the evaporator, the generator can reach the strong concentration).
#include "RefrigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace refrigtest;

namespace {

std::string ExplanationText() {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/data/texts/absorpt.html");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Solution enthalpy at a table temperature (°C) and concentration (%), read from LiBr.csv.
double LiBrEnthalpy(double t, double x) {
    const auto rows = ReadCsv("LiBr.csv");
    for (size_t f = 1; f < rows[0].size(); ++f)
        if (rows[0][f] == x)
            for (size_t k = 1; k < rows.size(); ++k)
                if (rows[k][0] == t) return rows[k][f];
    return NAN;
}

// Temperature of a LiBr solution of x % in equilibrium with pure water at tWater (°C), by the
// equilibrium (Duhring) correlation of the handbook's water/LiBr chart:
// t = (sum a_n x^n) tWater + sum b_n x^n.
double SolutionTemperature(double x, double tWater) {
    static constexpr double a[] = {-2.00755, 0.16976, -3.133362e-3, 1.97668e-5};
    static constexpr double b[] = {124.937, -7.71649, 0.152286, -7.95090e-4};
    double A = 0, B = 0;
    for (int n = 3; n >= 0; --n) {
        A = A * x + a[n];
        B = B * x + b[n];
    }
    return A * tWater + B;
}

std::string Fixed(double v, int decimals) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os.precision(decimals);
    os << v;
    return os.str();
}

} // namespace

TEST(AbsorptionExample, NumbersFollowFromTheLiBrTable) {
    const std::string text = ExplanationText();
    ASSERT_FALSE(text.empty());
    // The states of the example: weak 60 % at 40 °C, strong 64 % at 100 °C, condenser 40 °C,
    // evaporator 5 °C.
    const double xWeak = 60, tAbsorber = 40, xStrong = 64, tGenerator = 100, tCond = 40, tEvap = 5;
    const double hWeak = LiBrEnthalpy(tAbsorber, xWeak), hStrong = LiBrEnthalpy(tGenerator, xStrong);
    const double hLiquid = LiBrEnthalpy(tCond, 0);
    const double hVapGen = 2501 + 1.805 * tGenerator, hVapEvap = 2501 + 1.805 * tEvap;
    const double mWeak = xStrong / (xStrong - xWeak), mStrong = mWeak - 1;
    const double qGen = hVapGen + mStrong * hStrong - mWeak * hWeak;
    const double qEvap = hVapEvap - hLiquid;
    const double qCond = hVapGen - hLiquid;
    const double qAbs = hVapEvap + mStrong * hStrong - mWeak * hWeak;
    EXPECT_NEAR(qCond + qAbs, qGen + qEvap, 1e-9);

    // Every number the text quotes, as it quotes it.
    for (const std::string& quoted :
         {"h = " + Fixed(hWeak, 2) + " kJ/kg", "h = " + Fixed(hStrong, 2) + " kJ/kg", "h = " + Fixed(hLiquid, 2) + " kJ/kg",
          "= " + Fixed(mWeak, 0) + " kg", "m<sub>strong</sub> = " + Fixed(mWeak, 0) + " − 1 = " + Fixed(mStrong, 0) + " kg",
          Fixed(hVapGen, 1) + " kJ/kg at 100 °C", Fixed(hVapEvap, 1) + " kJ/kg at 5 °C",
          "= " + Fixed(qGen, 0) + " kJ</li>", "= " + Fixed(qEvap, 0) + " kJ</li>",
          "COP = " + Fixed(qEvap, 0) + " ÷ " + Fixed(qGen, 0) + " = " + Fixed(qEvap / qGen, 2),
          "Condenser: " + Fixed(hVapGen, 1) + " − " + Fixed(hLiquid, 2) + " = " + Fixed(qCond, 0) + " kJ",
          "= " + Fixed(qAbs, 0) + " kJ.", "(" + Fixed(qCond + qAbs, 0) + " kJ)"})
        EXPECT_NE(text.find(quoted), std::string::npos) << quoted;

    // Feasible: the weak solution leaving the absorber is in equilibrium with water colder than
    // the evaporator (so it still absorbs), the generator is hot enough to reach the strong
    // concentration at the condensing pressure.  The discarded 55 % state was not.
    EXPECT_GT(SolutionTemperature(xWeak, tEvap), tAbsorber);
    EXPECT_LT(SolutionTemperature(xStrong, tCond), tGenerator);
    EXPECT_LT(SolutionTemperature(55, tEvap), tAbsorber);
    EXPECT_NE(text.find("about 1.3 °C"), std::string::npos);
    EXPECT_NEAR((tAbsorber - SolutionTemperature(xWeak, 0)) / (SolutionTemperature(xWeak, 1) - SolutionTemperature(xWeak, 0)),
                1.3, 0.05);

    // The suggested variation: 66 % at 100 °C, 11 kg of solution, COP about 0.59.
    const double h66 = LiBrEnthalpy(tGenerator, 66);
    EXPECT_NE(text.find("h = " + Fixed(h66, 2) + " kJ/kg"), std::string::npos);
    const double m66 = 66 / (66 - xWeak);
    EXPECT_NEAR(m66, 11, 1e-9);
    const double cop66 = qEvap / (hVapGen + (m66 - 1) * h66 - m66 * hWeak);
    EXPECT_NE(text.find("about " + Fixed(cop66, 2)), std::string::npos);
    EXPECT_LT(SolutionTemperature(66, tCond), tGenerator);
}
