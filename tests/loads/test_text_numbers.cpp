// The worked examples of the cltd, TF and Bin explanation texts quote numbers of the default
// building; each quoted number must be what the calculation gives today.
#include "LoadsTestSupport.h"
#include "core/ScreenText.h"
#include "loads/BinCalculation.h"
#include "loads/LoadFunctions.h"
#include "loads/clsBuilding.h"

#include <cmath>
#include <cstdio>

namespace {

// Each test gets its own default building in b, so a calculation run in one test does not carry
// into the next.
class TextNumbers : public loadstest::ReferenceSuite {
protected:
    static std::string text(const char* id) { return core::GetScreenText(shared_->db(), id); }
    // `value` written with `decimals` decimals and a thin group separator as the texts write it.
    static std::string quoted(double value, int decimals) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        std::string s = buf;
        const size_t dot = s.find('.');
        // intEnd counts the integer digits plus any leading minus sign; the loop below inserts a
        // space every three digits from the right and stops before the sign, so -12345.6 becomes
        // "-12 345.6".
        const size_t intEnd = dot == std::string::npos ? s.size() : dot;
        if (intEnd > 4)   // 28655 -> "28 655"; four-digit numbers stay whole (8370)
            for (int p = static_cast<int>(intEnd) - 3; p > (s[0] == '-' ? 1 : 0); p -= 3) s.insert(p, " ");
        return s;
    }
    static void expectQuoted(const std::string& body, double value, int decimals, const std::string& after,
                             const char* what) {
        // The number must be followed directly by `after`, so the unit or the next words pin down
        // which occurrence in the text is meant.
        const std::string q = quoted(value, decimals) + after;
        EXPECT_NE(body.find(q), std::string::npos) << what << ": the text should say \"" << q << "\"";
    }
    clsBuilding b;
};

} // namespace

TEST_F(TextNumbers, TransferFunctionExample) {
    b.CalculateTF();
    const std::string tf = text("TF");
    const auto total = b.HourlyValues(17, 1);
    // The strict comparison keeps the earliest hour when two hours tie for the peak.
    int peakHour = 1;
    for (int t = 2; t <= 24; ++t)
        if (total(t) > total(peakHour)) peakHour = t;
    EXPECT_EQ(peakHour, 15);
    expectQuoted(tf, total(15), 0, " Btu/hr, 8.4 kW", "TF peak");
    EXPECT_NEAR(total(15) / 3412.14, 8.4, 0.05);
    // Rounding to hundreds first, e.g. 28655 -> 28700, matches the rounded figure the text quotes
    // beside the exact one.
    expectQuoted(tf, std::round(total(15) / 100) * 100, 0, " Btu/hr (", "TF peak, rounded");
    const double hor = loads::SolarIrradiance(13, 0, 7, b.Latitude(), b.Longitude(), b.StandardMeridian());
    expectQuoted(tf, hor, 1, " − 7", "horizontal irradiance at 13");
    expectQuoted(tf, b.HourlyValues(11, 1)(1, 13), 1, " °F", "roof sol-air at 13");
    // The roof load is quoted in whole thousands: 12345 / 1000 prints as "12", which must be
    // followed by " 000".
    expectQuoted(tf, b.HourlyValues(13, 1)(15) / 1000, 0, " 000 Btu/hr here", "TF roof at 15");
    double lights = 0;
    for (int t = 1; t <= 24; ++t) lights += b.HourlyValues(16, 1)(t);
    expectQuoted(tf, lights, 0, " Btu.</li>", "daily lights load");
    // Solar noon in Denver: AST(12) = 12 − 0.08 h, so noon at 12:05 MST.
    EXPECT_NEAR((12 - loads::ApparentSolarTime(12, 7, b.Longitude(), b.StandardMeridian())) * 60, 4.8, 0.05);
    EXPECT_NE(tf.find("solar noon comes at 12:05 MST"), std::string::npos);

    // The CLTD calculation runs only after the TF results are read, and the difference compares
    // both methods' totals at hour 15.
    b.CalculateCLTD();
    const double difference = total(15) - b.HourlyValues(8, 1)(15);
    expectQuoted(tf, std::round(difference / 100) * 100, 0, " Btu/hr more than the CLTD/CLF", "TF - CLTD");
    expectQuoted(text("cltd"), std::round(b.HourlyValues(8, 1)(15) / 100) * 100, 0, " Btu/hr (7.2 kW)", "CLTD peak");
}

TEST_F(TextNumbers, BinExampleWithLeakageArea) {
    clsWeatherSite site;
    const std::string bin = text("Bin");
    const loads::BinResults ach = loads::CalculateBins(b, site);
    expectQuoted(bin, ach.Tbal, 1, " °F (22.9 °C)", "balance temperature");
    expectQuoted(bin, ach.totalSpaceLoad, 0, " MMBtu (141 GJ)", "annual load");
    // Changing the circulation data makes the second bin run produce the leakage-area figures
    // quoted later in the same text.
    b.SetCirculationData(2, 2);
    const loads::BinResults ela = loads::CalculateBins(b, site);
    expectQuoted(bin, ela.UA, 1, " Btu/hr·°F and T", "UA at the balance point");
    expectQuoted(bin, ela.Tbal, 1, " °F, and to", "balance temperature with leakage");
    // The last filled row, index rowCount - 1, needs at least one row.
    const loads::BinRow& coldest = ela.rows[ela.rowCount - 1];
    expectQuoted(bin, coldest.UA, 1, " and L", "coldest-bin UA");
    expectQuoted(bin, coldest.load, 0, " Btu/hr. The year", "coldest-bin load");
    expectQuoted(bin, ela.totalSpaceLoad, 1, " MMBtu and ", "annual load with leakage");
    expectQuoted(bin, ela.totalElectricity, 1, " MWh.", "annual electricity with leakage");
}
