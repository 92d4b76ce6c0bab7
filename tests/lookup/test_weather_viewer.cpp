// The weather-site viewer's tables, checked against the weather data files read independently.
#include "LookupTestSupport.h"
#include "lookup/WeatherViewer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace lookuptest;
using lookup::Sheet;

namespace {

class Weather : public ::testing::Test {
protected:
    testdb::ReferenceDatabase db;
};

// Hours of a monthly bin cell ("12   (39°F)" -> 12; empty -> 0).
int HoursOf(const std::string& cell) { return cell.empty() ? 0 : std::stoi(cell.substr(0, cell.find(' '))); }

} // namespace

TEST_F(Weather, SiteListHoldsTheSixtySitesInOrder) {
    const auto names = lookup::WeatherSiteNames();
    const auto sites = ReadCsv("WeatherSites.csv");
    ASSERT_EQ(names.size(), 60u);
    ASSERT_EQ(sites.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(names[i], sites[i][1]) << "site " << i + 1;
    EXPECT_EQ(names[5], "Denver, CO");
}

TEST_F(Weather, MonthlySummaryInEnglishAndSIUnits) {
    {
        Units u(false);
        const Sheet s = lookup::ReadWeatherTables(6).monthly;
        ASSERT_EQ(s.Rows(), 15);
        ASSERT_EQ(s.Cols(), 7);
        EXPECT_EQ(s.Text(0, 1), "Daily Temperatures (°F)");
        EXPECT_EQ(s.Text(0, 4), "Degree days at 65 (°F)");
        EXPECT_EQ(s.Text(1, 6), "Btu/ft²/day");
        EXPECT_EQ(s.Text(2, 0), "Jan");
        EXPECT_EQ(s.Text(2, 1), "47.4");
        EXPECT_EQ(s.Text(2, 4), "980");
        EXPECT_EQ(s.Text(14, 0), "ANNUAL");
        // Denver's annual values: 65.1 / 39.0 / 52.0 °F, 5656 / 924 degree days, 1451 Btu/ft²·day.
        EXPECT_EQ(s.Text(14, 1), "65.1");
        EXPECT_EQ(s.Text(14, 2), "39.0");
        EXPECT_EQ(s.Text(14, 4), "5656");
        EXPECT_EQ(s.Text(14, 6), "1451");
        EXPECT_TRUE(s.Bold(14, 3));
        EXPECT_FALSE(s.Bold(13, 3));
        EXPECT_EQ(s.Back(2, 1), lookup::kLightYellow);
        EXPECT_EQ(s.Back(2, 5), lookup::kLightGreen);
        EXPECT_EQ(s.Back(2, 6), lookup::kLightYellow);
    }
    Units u(true);
    const Sheet s = lookup::ReadWeatherTables(6).monthly;
    // The base 65 °F is 18.3 °C, shown rounded with the unit.
    EXPECT_EQ(s.Text(0, 4), "Degree days at 18 (°C)");
    EXPECT_EQ(s.Text(0, 1), "Daily Temperatures (°C)");
    EXPECT_EQ(s.Text(1, 6), "kJ/m²/day");
    EXPECT_EQ(s.Text(2, 1), "8.6");         // 47.4 °F
    EXPECT_EQ(s.Text(14, 1), "18.4");       // 65.1 °F
    EXPECT_EQ(s.Text(14, 4), "3142");       // 5656 / 1.8: degree days scale without offset
    EXPECT_EQ(s.Text(14, 5), "513");        // 924 / 1.8
    EXPECT_EQ(s.Text(14, 6), "16471");      // 1451 × 11.3518
}

TEST_F(Weather, BinCellsPlaceHoursAndWetBulbByBinAndPeriod) {
    {
        Units u(false);
        const Sheet s = lookup::ReadWeatherTables(6).monthlyBins;
        ASSERT_EQ(s.Rows(), 30);
        ASSERT_EQ(s.Cols(), 73);
        EXPECT_EQ(s.Text(0, 1), "January");
        EXPECT_EQ(s.Text(0, 72), "December");
        EXPECT_EQ(s.Text(1, 2), "4AM  to  8AM");
        EXPECT_EQ(s.Text(1, 6), "8PM to Mdnt");
        EXPECT_EQ(s.Text(2, 0), "115°F to 120°F");
        EXPECT_EQ(s.Text(29, 0), "-20°F to -15°F");
        // January, 60..65 °F, noon to 4 PM: 12 hours at a mean coincident wet bulb of 39 °F.
        EXPECT_EQ(s.Text(13, 4), "12   (39°F)");
        EXPECT_EQ(s.Text(13, 3), "");
        EXPECT_EQ(s.Back(13, 1), lookup::kLightGreen);
        EXPECT_EQ(s.Back(13, 7), lookup::kLightYellow);
        const Sheet a = lookup::ReadWeatherTables(6).annualBins;
        EXPECT_EQ(a.Text(1, 0), "115°F to 120°F");
        EXPECT_EQ(a.Text(0, 7), "Annual Total");
        EXPECT_EQ(a.Back(1, 6), lookup::kLightYellow);
        EXPECT_EQ(a.Back(1, 7), lookup::kLightGreen);
    }
    Units u(true);
    const Sheet s = lookup::ReadWeatherTables(6).monthlyBins;
    EXPECT_EQ(s.Text(13, 4), "12   (4°C)");   // 39 °F = 3.9 °C
    EXPECT_EQ(s.Text(2, 0), "46°C to 49°C");
    EXPECT_EQ(s.Text(29, 0), "-29°C to -26°C");
}

// For several sites: the annual cells are the sums of the twelve monthly cells of their bin and
// period, the total column the sum of the six periods, and both equal the data's own hours.
TEST_F(Weather, AnnualBinTotalsAreTheSumsOfTheMonthlyCells) {
    const auto bins = ReadCsv("BinData.csv");
    for (int site : {1, 6, 37, 60}) {
        SCOPED_TRACE("site " + std::to_string(site));
        const lookup::WeatherTables t = lookup::ReadWeatherTables(site);
        // Independent sums from the data file: hours by (lower edge, period).
        std::map<std::pair<int, int>, int> expected;
        for (const auto& r : bins)
            if (std::stoi(r[0]) == site)
                for (int p = 1; p <= 6; ++p) expected[{std::stoi(r[2]), p}] += std::stoi(r[2 + p]);
        int yearHours = 0;
        for (int row = 1; row <= 28; ++row) {
            const int lowerEdge = 120 - 5 * row;
            int rowTotal = 0;
            for (int p = 1; p <= 6; ++p) {
                int monthly = 0;
                for (int m = 1; m <= 12; ++m) monthly += HoursOf(t.monthlyBins.Text(row + 1, 6 * (m - 1) + p));
                const std::string annual = t.annualBins.Text(row, p);
                EXPECT_EQ(annual.empty() ? 0 : std::stoi(annual), monthly) << "bin " << lowerEdge << ", period " << p;
                EXPECT_EQ(monthly, (expected[{lowerEdge, p}])) << "bin " << lowerEdge << ", period " << p;
                if (monthly == 0) {
                    EXPECT_EQ(annual, "");
                }
                rowTotal += monthly;
            }
            const std::string total = t.annualBins.Text(row, 7);
            EXPECT_EQ(total.empty() ? 0 : std::stoi(total), rowTotal) << "bin " << lowerEdge;
            yearHours += rowTotal;
        }
        EXPECT_EQ(yearHours, 8760);
    }
}

TEST_F(Weather, APeriodWithoutHoursLeavesItsColumnEmpty) {
    // Take every hour of January's first period away from site 6.
    ModifiedTables m({"WeatherSites", "AnnualData", "BinData"},
                     "UPDATE BinData SET NumOcc1 = 0 WHERE SiteID = 6 AND Month = 1;");
    ASSERT_TRUE(m.Ok()) << m.Error();
    const lookup::WeatherTables t = lookup::ReadWeatherTables(6);
    for (int row = 2; row < 30; ++row) EXPECT_EQ(t.monthlyBins.Text(row, 1), "") << "row " << row;
    EXPECT_NE(t.monthlyBins.Text(13, 4), "");
}
