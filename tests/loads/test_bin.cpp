// The bin-method heating analysis: UA, internal gain, balance temperature, the bin walk, totals.
#include "LoadsTestSupport.h"
#include "loads/BinCalculation.h"
#include "loads/clsBuilding.h"

#include <cmath>

using namespace loads;

namespace {
class BinMethod : public loadstest::ReferenceSuite {
protected:
    // Annual hours of bin m of a site, straight from BinData (bins are stored at multiples of 5 °F).
    static int hoursOf(int site, int m) {
        auto rs = shared_->db().OpenRecordset("SELECT sum(totalocc) AS h FROM BinData WHERE SiteID = ? AND bintemp = ?",
                                              {int64_t{site}, int64_t{5 * m}});
        return rs.Field("h").AsInt32();
    }
    clsBuilding b;
    clsWeatherSite site;
};

void expectFinite(const BinResults& r) {
    for (float v : {r.UA, r.Qint, r.Tbal, r.totalSpaceLoad, r.heatPumpHeat, r.heatPumpElectricity, r.supplementalHeat,
                    r.totalElectricity})
        EXPECT_TRUE(std::isfinite(v));
    for (int i = 0; i < r.rowCount; ++i) {
        const BinRow& row = r.rows[i];
        for (float v : {row.load, row.capacity, row.cyclingFactor, row.power, row.runFraction, row.heatPumpHeat,
                        row.spaceLoad, row.TotalElectricity()})
            EXPECT_TRUE(std::isfinite(v)) << row.index;
    }
}
} // namespace

TEST(BinMethodRules, StartIndexFromTheBalanceTemperature) {
    const struct { float tbal; int16_t g; } cases[] = {
        {60, 11},      // first bin 55 to 60 °F
        {57.5f, 10},   // 10.5 rounds to the even 10: first bin 50 to 55 °F
        {62.5f, 12},   // 11.5 -> 12
        {52.5f, 10},   // 9.5 -> 10
        {0, -1},      {200, 22}, {-40, -2},
    };
    for (const auto& c : cases) EXPECT_EQ(BinStartIndex(c.tbal), c.g) << c.tbal;
}

TEST(BinMethodRules, CyclingFactorAndRunFraction) {
    const struct { float load, capacity, F, R; } cases[] = {
        {0.8f * 30000, 30000, 0.95f, 0.8f / 0.95f},
        {1.2f * 30000, 30000, 1.0f, 1.0f},   // more load than capacity: F and R limited to 1
        {0, 30000, 0.75f, 0},
        {20000, 0, 0, 0},                     // no heat pump below 5 °F
        {-3 * 30000.0f, 30000, 0, 0},         // F = 0 with capacity: no division by zero
    };
    for (const auto& c : cases) {
        const float F = CyclingFactor(c.load, c.capacity);
        EXPECT_FLOAT_EQ(F, c.F) << c.load << "/" << c.capacity;
        EXPECT_FLOAT_EQ(RunFraction(c.load, c.capacity, F), c.R) << c.load << "/" << c.capacity;
    }
}

// Worked by hand from the reference rows: roof 1 without ceiling U = 0.21380, wall type 1
// U = 0.101414, Denver's annual bin hours from BinData; the totals were summed independently over
// all 16 bins (−5 to 75 °F) from the same rows.
TEST_F(BinMethod, DefaultBuildingInDenver) {
    // UA = 0.21380·1500 + 4·(250·0.101414 + 65·0.528) + 12000·0.5·0.07·0.24
    //    = 320.700 + 4·59.6734 + 100.8 = 660.193 Btu/hr·°F
    // Qint = (5·225·10 + 3412·14 + 1364.8·12) / 24 = 75395.6 / 24 = 3141.48 Btu/hr
    // Tbal = 78 − 3141.48 / 660.193 = 73.2416 °F; first bin round(73.24/5 − 1) = 14 (70 to 75 °F)
    const BinResults r = CalculateBins(b, site);
    EXPECT_NEAR(r.UA, 660.193, 1e-3);
    EXPECT_NEAR(r.Qint, 3141.483, 1e-3);
    EXPECT_EQ(r.Tin, 78);
    EXPECT_TRUE(r.balanceDefined);
    EXPECT_NEAR(r.Tbal, 73.2416, 1e-4);
    EXPECT_EQ(site.Site_name(), "Denver, CO");   // the site was read with its bins
    EXPECT_EQ(r.startIndex, 14);
    EXPECT_EQ(r.lowestIndex, -1);   // −5 to 0 °F: 3 hours; −10 to −5 °F has none
    ASSERT_EQ(r.rowCount, 16);

    const struct {
        int m, hours;
        float load, capacity, F, R;
    } rows[] = {
        // 70-75 °F: L = 0.7416·660.193 = 489.6; F = 1 − (1 − 489.6/41500)·0.25 = 0.75295;
        // R = 489.6 / (41500·0.75295) = 0.015668
        {14, 390, 489.58f, 41500, 0.75295f, 0.015668f},
        // 30-35 °F: L = 40.7416·660.193 = 26897.3; F = 0.99905; R = 26897.3 / 26974.3 = 0.99714
        {6, 732, 26897.3f, 27000, 0.99905f, 0.99714f},
        // 10-15 °F: no heat pump capacity in rows 1 and 2: all supplemental
        {2, 85, 40101.2f, 0, 0, 0},
    };
    for (const auto& c : rows) {
        const BinRow& row = r.rows[14 - c.m];
        EXPECT_EQ(row.index, c.m);
        EXPECT_FLOAT_EQ(row.binTemp, 5 * c.m + 2.5f);
        EXPECT_EQ(row.hours, c.hours) << c.m;
        EXPECT_NEAR(row.load, c.load, 0.1) << c.m;
        EXPECT_EQ(row.capacity, c.capacity) << c.m;
        EXPECT_NEAR(row.cyclingFactor, c.F, 1e-5) << c.m;
        EXPECT_NEAR(row.runFraction, c.R, 1e-5) << c.m;
    }
    // 85 h · 40101.2 Btu/hr / 3412 Btu/kWh = 999.0 kWh of resistance heat.
    EXPECT_NEAR(r.rows[12].SupplementalHeat(), 999.0, 0.1);
    EXPECT_EQ(r.rows[12].heatPumpHeat, 0.0f);

    EXPECT_NEAR(r.totalSpaceLoad, 133.2765, 2e-3);        // MMBtu
    EXPECT_NEAR(r.heatPumpHeat, 115.4311, 2e-3);          // MMBtu
    EXPECT_NEAR(r.heatPumpElectricity, 15.9012, 5e-4);    // MWh
    EXPECT_NEAR(r.supplementalHeat, 5.2302, 5e-4);        // MWh
    EXPECT_NEAR(r.totalElectricity, 21.1314, 5e-4);       // MWh
    ASSERT_TRUE(r.AverageCOP().has_value());
    EXPECT_NEAR(*r.AverageCOP(), 1.8483, 2e-4);   // 133.2765·1055/3600 / 21.1314
    expectFinite(r);
}

TEST_F(BinMethod, LeakageAreaInfiltrationGrowsWithTheTemperatureDifference) {
    // 85 in² = 548.25 cm², class 1, 7.5 mph (Cw·u² = 0.00358532); 1 L/s = 2.28096 Btu/hr·°F.
    // Envelope 559.393 Btu/hr·°F.  Wind alone: √0.00358532 = 0.0598776 -> 32.8279 L/s -> 74.8791;
    // at ±20 °F: √(0.00358532 + 0.0016) = 0.0720092 -> 39.4790 L/s -> 90.0501.
    b.SetCirculationData(2, 2);
    EXPECT_NEAR(BuildingUA(b, 0), 559.393 + 74.8791, 2e-3);
    EXPECT_NEAR(BuildingUA(b, 20), 559.393 + 90.0501, 2e-3);
    EXPECT_EQ(BuildingUA(b, -20), BuildingUA(b, 20));
    // The roof term uses the catalogue U of the roof and ceiling, not the stored RoofU.
    b.SetRoofData(2, 5.0);
    EXPECT_NEAR(BuildingUA(b, 0), 559.393 + 74.8791, 2e-3);
    b.SetRoofData(5, 1);
    EXPECT_NEAR(BuildingUA(b, 0) - (559.393 + 74.8791), (gRoofTypes->U(1, 1) - gRoofTypes->U(1, 0)) * 1500, 1e-2);
    b.SetRoofData(5, 0);

    // Balance point: UA(ΔT)·ΔT = Qint at ΔT = 4.9218 °F, UA 638.277 -> Tbal 73.078 °F.
    const BinResults r = CalculateBins(b, site);
    EXPECT_NEAR(r.Tbal, 73.0782, 2e-4);
    EXPECT_NEAR(r.UA, 638.277, 2e-3);
    EXPECT_NEAR(BuildingUA(b, r.Tin - r.Tbal) * (r.Tin - r.Tbal), r.Qint, 0.05);
    // The coldest bin, −5 to 0 °F (ΔT 80.5): √(0.00358532 + 0.00644) = 0.100127 -> 54.8944 L/s
    // -> 125.212; UA 684.605, L = 684.605·80.5 − 3141.48 = 51969.2 Btu/hr (the wind term alone
    // would give 634.272·80.5 − 3141.48 = 47917.4).
    const BinRow& coldest = r.rows[r.rowCount - 1];
    ASSERT_EQ(coldest.index, -1);
    EXPECT_NEAR(coldest.UA, 684.605, 2e-3);
    EXPECT_NEAR(coldest.load, 51969.2, 0.5);
    EXPECT_NEAR(r.totalSpaceLoad, 133.6691, 2e-3);
    EXPECT_NEAR(r.totalElectricity, 21.3331, 5e-4);
    expectFinite(r);
}

TEST_F(BinMethod, IndoorTemperatureShiftsTheBalancePoint) {
    const BinResults at78 = CalculateBins(b, site);
    b.SetLocationData(3, 70);
    const BinResults at70 = CalculateBins(b, site);
    EXPECT_NEAR(at78.Tbal - at70.Tbal, 8, 1e-4);
    EXPECT_LT(at70.startIndex, at78.startIndex);
    EXPECT_LT(at70.totalSpaceLoad, at78.totalSpaceLoad);
}

TEST_F(BinMethod, BuildingWithoutHeatLossHasNoBalancePointAndNoLoad) {
    b.SetRoofData(1, 0);
    for (int16_t w = 1; w <= 4; ++w) {
        b.SetWallData(w, 2, 0);
        b.SetWallData(w, 6, 0);
    }
    b.SetCirculationData(3, 0);
    const BinResults r = CalculateBins(b, site);
    EXPECT_EQ(r.UA, 0.0f);
    EXPECT_FALSE(r.balanceDefined);
    EXPECT_EQ(r.Tbal, r.Tin);
    EXPECT_GT(r.rowCount, 0);
    for (int i = 0; i < r.rowCount; ++i) EXPECT_EQ(r.rows[i].load, 0.0f);
    EXPECT_EQ(r.totalSpaceLoad, 0.0f);
    EXPECT_EQ(r.totalElectricity, 0.0f);
    EXPECT_FALSE(r.AverageCOP().has_value());
    expectFinite(r);
}

TEST_F(BinMethod, SiteWhoseBinsAllLieAboveTheBalancePoint) {
    // Honolulu with a large equipment gain: balance near 40 °F, no hour that cold.
    b.SetLocationData(1, 14);
    b.SetLoadData(11, 14000);
    const BinResults r = CalculateBins(b, site);
    EXPECT_EQ(site.Site_name(), "Honolulu, HI");
    ASSERT_LT(r.Tbal, 50.0f);
    for (int i = r.startIndex; i >= -2; --i) ASSERT_EQ(hoursOf(14, i), 0) << i;
    EXPECT_EQ(r.rowCount, 1);
    EXPECT_EQ(r.lowestIndex, r.startIndex);
    EXPECT_EQ(r.rows[0].hours, 0);
    EXPECT_EQ(r.rows[0].spaceLoad, 0.0f);
    EXPECT_EQ(r.rows[0].heatPumpHeat, 0.0f);
    EXPECT_EQ(r.totalElectricity, 0.0f);
    EXPECT_FALSE(r.AverageCOP().has_value());
    expectFinite(r);
}

TEST_F(BinMethod, HeatPumpRowsBeyondTheTableAndUnderpoweredBins) {
    // A very warm balance point reaches bins above the table (row 15 applies) ...
    b.SetLocationData(3, 120);
    BinResults r = CalculateBins(b, site);
    EXPECT_EQ(r.startIndex, 22);
    EXPECT_EQ(r.rows[0].capacity, b.GetHPData(1, 15));
    EXPECT_EQ(r.rows[0].power, b.GetHPData(2, 15));
    // ... and a weak heat pump runs all the time, the rest is supplemental heat.
    b.SetLocationData(3, 78);
    for (int16_t j = 1; j <= 15; ++j) b.SetHPData(1, j, 1000);
    r = CalculateBins(b, site);
    for (int i = 0; i < r.rowCount; ++i) {
        const BinRow& row = r.rows[i];
        if (row.index >= 1 && row.load > 1000) {
            EXPECT_EQ(row.runFraction, 1.0f) << row.index;
            EXPECT_EQ(row.cyclingFactor, 1.0f) << row.index;
            EXPECT_NEAR(row.SupplementalHeat(), (row.load - 1000.0) * row.hours / 3412, 0.01 * row.hours + 0.01);
        }
    }
    expectFinite(r);
}
