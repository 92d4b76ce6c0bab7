// Present worth, capital recovery and levelizing factors, and the factor table's cells.
#include "econ/EconFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace econ;

namespace {

TEST(EconFactors, DefinedValuesAndLimits) {
    for (float n : {1.0f, 3.0f, 25.0f, 50.0f}) EXPECT_FLOAT_EQ(PresentWorthFactor(0, n), 1.0f) << n;
    EXPECT_FLOAT_EQ(CapitalRecoveryFactor(0, 4), 0.25f);
    EXPECT_FLOAT_EQ(CapitalRecoveryFactor(0.1f, 1), 1.1f);
    for (float d : {-0.1f, 0.0f, 0.08f, 0.48f}) EXPECT_EQ(CapitalRecoveryFactor(d, 0), 1.0e9f) << d;
    for (float d : {-0.05f, 0.0f, 0.08f, 0.25f})
        for (float n : {1.0f, 10.0f, 50.0f}) EXPECT_FLOAT_EQ(LevelizingFactor(d, 0, n), 1.0f) << d << " " << n;
    for (float d : {-0.05f, 0.0f, 0.08f, 0.25f})
        for (float e : {-0.03f, 0.01f, 0.03f}) EXPECT_NEAR(LevelizingFactor(d, e, 1), 1 + e, 1e-6) << d << " " << e;
    // A zero lifetime: both factors are the zero-lifetime value and the ratio is 1.
    EXPECT_FLOAT_EQ(LevelizingFactor(0.08f, 0.02f, 0), 1.0f);
    // At -100 % a payment is worth nothing now: no finite payment, a zero recovery factor.
    EXPECT_FLOAT_EQ(CapitalRecoveryFactor(-1.0f, 10), 0.0f);
}

// The closed forms worked by hand (compound-interest tables give the same to five places):
//   1.10^5 = 1.61051        PWF = 1 / 1.61051 = 0.620921     CRF = 0.10 / (1 - 0.620921) = 0.263797
//   1.08^10 = 2.158925      PWF = 0.463193                   CRF = 0.08 / 0.536807 = 0.149029
//   1.12^10 = 3.105848      PWF = 0.321973                   CRF = 0.12 / 0.678027 = 0.176984
TEST(EconFactors, AgreeWithTheClosedFormsWorkedByHand) {
    struct Case {
        float d, n, pwf, crf;
    } cases[] = {{0.10f, 5, 0.620921f, 0.263797f}, {0.08f, 10, 0.463193f, 0.149029f}, {0.12f, 10, 0.321973f, 0.176984f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_NEAR(PresentWorthFactor(c.d, c.n), c.pwf, 2e-6);
        EXPECT_NEAR(CapitalRecoveryFactor(c.d, c.n), c.crf, 2e-6);
    }
}

// The recovery factor tends to 1/n as the rate goes to zero from either side; a rate so small that
// (1 + d)^-n rounds to 1 in 32 bits must not fall back to the zero-lifetime value.
TEST(EconFactors, RecoveryFactorIsContinuousThroughAZeroRate) {
    for (float n : {1.0f, 20.0f, 50.0f})
        for (float d : {1e-9f, -1e-9f, 1e-7f, -1e-7f, 1e-5f, -1e-5f}) {
            SCOPED_TRACE(testing::Message() << d << " " << n);
            // First-order expansion: CRF = 1/n + d (n + 1) / (2 n).
            EXPECT_NEAR(CapitalRecoveryFactor(d, n), 1 / n + d * (n + 1) / (2 * n), 1e-6 / n);
        }
}

// With e = d the levelizing factor is n CRF(d, n); it is continuous across d = e, so rates a few
// units in the last place apart give the same factor and never collapse towards zero.
TEST(EconFactors, LevelizingFactorIsContinuousAcrossEqualRates) {
    struct Case {
        float e, n, atEqual;
    } cases[] = {
        {0.05f, 20, 1.604852f},  // 20 x CRF(0.05, 20) = 20 x 0.0802426
        {0.08f, 20, 2.037045f},  // 20 x 0.1018522
        {0.01f, 1, 1.01f},       // one year: 1 + e
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelizingFactor(c.e, c.e, c.n), c.atEqual, 2e-5);
        float d = c.e;
        for (int k = 0; k < 40; ++k) d = std::nextafter(d, 1.0f);
        float below = c.e;
        for (int k = 0; k < 40; ++k) below = std::nextafter(below, 0.0f);
        for (float x : {std::nextafter(c.e, 1.0f), std::nextafter(c.e, 0.0f), d, below, c.e + 1e-6f, c.e - 1e-6f}) {
            SCOPED_TRACE(testing::Message() << "e " << c.e << " d " << x << " n " << c.n);
            EXPECT_NEAR(LevelizingFactor(x, c.e, c.n), c.atEqual, 1e-4);
        }
    }
}

// Values quoted in the levelizing text: d = 8 %, 20 years.
TEST(EconFactors, LevelizingFactorsOfTheWorkedExample) {
    EXPECT_NEAR(LevelizingFactor(0.08f, 0.01f, 20), 1.085f, 5e-4);
    EXPECT_NEAR(LevelizingFactor(0.08f, 0.02f, 20), 1.179f, 5e-4);
    EXPECT_NEAR(LevelizingFactor(0.08f, 0.03f, 20), 1.285f, 5e-4);
    EXPECT_NEAR(LevelizingFactor(0.08f, -0.03f, 20), 0.793f, 5e-4);
}

TEST(FactorTable, HeadingsAndFormats) {
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 0, 0), "System lifetime");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 1, 0), "System lifetime");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 2, 0), "1 years");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 26, 0), "25 years");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 0, 7), "Discount rate");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 1, 1), "-10%");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 1, 6), "0%");
    EXPECT_EQ(FactorTableText(kCapitalRecoveryTable, 1, 30), "48%");
    // Present worth: 0 % reads 1.000 in every row; 0.9^-25 = 13.93 with two decimals; below 1 four.
    for (int row = 2; row < kFactorTableRows; ++row) EXPECT_EQ(FactorTableText(kPresentWorthTable, row, 6), "1.000");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 26, 1), "13.93");
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 11, 10), "0.4632");  // 8 %, 10 years
    EXPECT_EQ(FactorTableText(kPresentWorthTable, 2, 1), "1.111");     // 1 / 0.9
    // Capital recovery, four decimals.
    EXPECT_EQ(FactorTableText(kCapitalRecoveryTable, 5, 6), "0.2500");   // 0 %, 4 years
    EXPECT_EQ(FactorTableText(kCapitalRecoveryTable, 2, 11), "1.1000");  // 10 %, 1 year
    EXPECT_EQ(FactorTableText(kCapitalRecoveryTable, 11, 10), "0.1490"); // 8 %, 10 years
}

} // namespace
