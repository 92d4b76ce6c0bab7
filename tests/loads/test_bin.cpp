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

TEST_F(BinMethod, DefaultBuildingInDenver) {
    auto roof = shared_->db().OpenRecordset("SELECT * FROM RoofData");
    auto wall = shared_->db().OpenRecordset("SELECT * FROM WallData");
    const double ua = roof.Field("U").AsFloat() * 1500.0 + 4 * (250 * wall.Field("U").AsFloat() + 65 * 0.528) +
                      12000 * 0.5 * 0.07 * 0.24;
    const double qint = (5 * 225 * 10 + 3.412 * 1000 * 14 + 3.412 * 400 * 12) / 24;
    const double tbal = 78 - qint / ua;

    const BinResults r = CalculateBins(b, site);
    EXPECT_NEAR(r.UA, ua, ua * 1e-6);
    EXPECT_NEAR(r.Qint, qint, qint * 1e-6);
    EXPECT_EQ(r.Tin, 78);
    EXPECT_TRUE(r.balanceDefined);
    EXPECT_NEAR(r.Tbal, tbal, 1e-4);
    EXPECT_EQ(site.Site_name(), "Denver, CO");   // the site was read with its bins

    const int g = static_cast<int>(std::nearbyint(tbal / 5 - 1));
    EXPECT_EQ(r.startIndex, g);
    int k = g;
    for (int i = g; i >= -2; --i)
        if (hoursOf(6, i) > 0) k = i;
    EXPECT_EQ(r.lowestIndex, k);
    ASSERT_EQ(r.rowCount, g - k + 1);

    double space = 0, hpHeat = 0, hpElec = 0, supplemental = 0, total = 0;
    for (int i = 0; i < r.rowCount; ++i) {
        const BinRow& row = r.rows[i];
        const int m = g - i;
        const std::string at = "bin " + std::to_string(m);
        EXPECT_EQ(row.index, m);
        EXPECT_FLOAT_EQ(row.binTemp, 5 * m + 2.5f);
        EXPECT_EQ(row.hours, hoursOf(6, m)) << at;
        const double L = (tbal - (5 * m + 2.5)) * ua;
        const double C = m >= 1 ? b.GetHPData(1, static_cast<int16_t>(std::min(m, 15))) : 0.0;
        const double P = m >= 1 ? b.GetHPData(2, static_cast<int16_t>(std::min(m, 15))) : 0.0;
        const double F = C != 0 ? std::min(1.0, 1 - (1 - L / C) * 0.25) : 0.0;
        const double R = C != 0 ? std::min(1.0, L / (C * F)) : 0.0;
        const double qhp = C * F * R * row.hours, qs = row.hours * L;
        EXPECT_NEAR(row.load, L, std::fabs(L) * 1e-4 + 0.01) << at;
        EXPECT_EQ(row.capacity, C) << at;
        EXPECT_NEAR(row.cyclingFactor, F, 1e-5) << at;
        EXPECT_NEAR(row.runFraction, R, 1e-5) << at;
        EXPECT_NEAR(row.heatPumpHeat, qhp, qhp * 1e-4 + 1) << at;
        EXPECT_NEAR(row.spaceLoad, qs, std::fabs(qs) * 1e-4 + 1) << at;
        if (m <= 0) {
            EXPECT_EQ(row.heatPumpHeat, 0.0f) << "no heat pump below 5 °F";
        }
        space += qs / 1e6;
        hpHeat += qhp / 1e6;
        hpElec += R * P * row.hours / 1000;
        supplemental += (qs - qhp) / 3412 / 1000;
        total += (R * P * row.hours + (qs - qhp) / 3412) / 1000;
    }
    EXPECT_NEAR(r.totalSpaceLoad, space, space * 1e-4);
    EXPECT_NEAR(r.heatPumpHeat, hpHeat, hpHeat * 1e-4);
    EXPECT_NEAR(r.heatPumpElectricity, hpElec, hpElec * 1e-4);
    EXPECT_NEAR(r.supplementalHeat, supplemental, supplemental * 1e-4);
    EXPECT_NEAR(r.totalElectricity, total, total * 1e-4);
    ASSERT_TRUE(r.AverageCOP().has_value());
    EXPECT_NEAR(*r.AverageCOP(), space * 1055 / 3600 / total, 1e-3);
    // Denver's winter has hours below 5 °F, where all heat is supplemental.
    EXPECT_LE(r.lowestIndex, 0);
    EXPECT_GT(r.supplementalHeat, 0.0f);
    expectFinite(r);
}

TEST_F(BinMethod, LeakageAreaInfiltrationCountsTheWindTermOnly) {
    const float byAirChanges = BuildingUA(b);
    b.SetCirculationData(2, 2);
    const double u = 0.447 * 7.5;
    const double leakage = 85 * 6.45 * std::sqrt(0.000319 * u * u) * 3.6 * 1.2 * 2.2 * 0.24;
    EXPECT_NEAR(BuildingUA(b), byAirChanges - 12000 * 0.5 * 0.07 * 0.24 + leakage, 1e-3);
    // The roof term uses the catalogue U of the roof and ceiling, not the stored RoofU.
    b.SetRoofData(2, 5.0);
    EXPECT_NEAR(BuildingUA(b), byAirChanges - 12000 * 0.5 * 0.07 * 0.24 + leakage, 1e-3);
    b.SetRoofData(5, 1);
    EXPECT_NEAR(BuildingUA(b) - (byAirChanges - 12000 * 0.5 * 0.07 * 0.24 + leakage),
                (gRoofTypes->U(1, 1) - gRoofTypes->U(1, 0)) * 1500, 1e-2);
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
