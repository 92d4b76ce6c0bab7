// The built reference database: every count and order the loaders rely on.
#include "../common/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

using core::Database;

namespace {
// All queries in this file go through the Database that testdb::Reference() returns by reference.
Database& db() { return testdb::Reference(); }
// Runs a query with optional bound parameters and returns its RecordCount, which the keyed-lookup
// checks require to be exactly 1.
int count(const std::string& sql, const std::vector<core::Param>& p = {}) { return db().OpenRecordset(sql, p).RecordCount(); }
} // namespace

// The counts are exact, so adding or dropping a row in any table's data fails here until its count
// is changed; ScreenText is checked only for existence.
TEST(ReferenceData, EveryTableWithItsRowCount) {
    struct Case { const char* table; int rows; };
    const Case cases[] = {
        {"WeatherSites", 60}, {"AnnualData", 720}, {"BinData", 7245}, {"Sat", 1320}, {"SupRange", 95}, {"Sup", 3564}, {"Refrigerants", 22},
        {"WallData", 14}, {"RoofData", 26}, {"Surfaces", 61}, {"CLTDWall", 56}, {"CLTDRoof", 26}, {"CLTDCorr", 63},
        {"Max_SHGF", 204}, {"GlassCLF", 54}, {"LightsCLF", 80}, {"PeopleCLF", 9}, {"EquipmentCLF", 9},
        {"usdesign", 239}, {"cadesign", 12}, {"foreigndata", 117}, {"Luminaires", 18}, {"LiBr", 18},
        {"TempConv", 19}, {"OtherConv", 181},
    };
    for (const auto& c : cases) EXPECT_EQ(count(std::string("SELECT * FROM ") + c.table), c.rows) << c.table;
    EXPECT_TRUE(db().HasTable("ScreenText"));
}

TEST(ReferenceData, SupRowsOfOneRefrigerantKeepTheirOrder) {
    // The same query is opened twice without ORDER BY, and the two must return the same first
    // column row for row, which means that order is stable from one opening to the next.
    auto a = db().OpenRecordset("SELECT * FROM Sup WHERE RefrigIndex = ?", {int64_t{5}});
    auto b = db().OpenRecordset("SELECT * FROM Sup WHERE RefrigIndex = ?", {int64_t{5}});
    // 162 rows for refrigerant 5 are three blocks of 54.
    ASSERT_EQ(a.RecordCount(), 162);
    for (int r = 0; r < 162; ++r) {
        a.SetAbsolutePosition(r);
        b.SetAbsolutePosition(r);
        ASSERT_EQ(a.Field(1).AsDouble(), b.Field(1).AsDouble()) << r;
    }
    // Block order: volume (rows 1-54), entropy (55-108), enthalpy (109-162).  At a vapour grid
    // point volume < entropy < enthalpy for R22.
    a.SetAbsolutePosition(53);
    // Positions are zero-based, so 53, 107 and 161 are rows 54, 108 and 162, the last row of each
    // block, and column 41 is read from each.
    double v = a.Field(41).AsDouble();
    a.SetAbsolutePosition(107);
    double s = a.Field(41).AsDouble();
    a.SetAbsolutePosition(161);
    double h = a.Field(41).AsDouble();
    // These thresholds only tell the three blocks apart; they do not check exact values.
    EXPECT_LT(v, 1.0);
    EXPECT_GT(s, 1.0);
    EXPECT_GT(h, 100.0);
}

// For refrigerants 1 to 9, the first 60 saturation rows, sorted by pressure, must rise strictly in
// temperature as well.
TEST(ReferenceData, SaturationRowsAscendByPressure) {
    for (int64_t k = 1; k <= 9; ++k) {
        auto rs = db().OpenRecordset("SELECT * FROM Sat WHERE RefrigIndex = ? ORDER BY PSat", {k});
        ASSERT_GE(rs.RecordCount(), 60);
        // Starting values lie below any real entry, and the temperature start is far below zero
        // because temperatures may be negative.
        double lastP = -1, lastT = -1e9;
        // Only the first 60 rows are walked, the number the ASSERT_GE guarantees; MoveNext in the
        // loop header advances after each check.
        for (int r = 0; r < 60; ++r, rs.MoveNext()) {
            EXPECT_GT(rs.Field(1).AsDouble(), lastP);
            EXPECT_GT(rs.Field(2).AsDouble(), lastT);
            lastP = rs.Field(1).AsDouble();
            lastT = rs.Field(2).AsDouble();
        }
    }
}

TEST(ReferenceData, RoofRowsPairWithoutThenWithCeiling) {
    auto rs = db().OpenRecordset("SELECT * FROM RoofData");
    rs.MoveLast();
    rs.MoveFirst();
    // Rows pair up: even position 2t is a roof without a suspended ceiling and 2t+1 is the same
    // type with one, so the count is even, and 26 rows give 13 types.
    ASSERT_EQ(rs.RecordCount() % 2, 0);
    for (int t = 0; t < rs.RecordCount() / 2; ++t) {
        rs.SetAbsolutePosition(2 * t);
        auto num = rs.Field("ASH_Num").AsInt16();
        auto desc = rs.Field("Description").AsString();
        float uWithout = rs.Field("U").AsFloat();
        rs.SetAbsolutePosition(2 * t + 1);
        EXPECT_EQ(rs.Field("ASH_Num").AsInt16(), num);
        EXPECT_EQ(rs.Field("Description").AsString(), desc);
        EXPECT_LT(rs.Field("U").AsFloat(), uWithout) << "a suspended ceiling adds resistance, type " << t + 1;
    }
}

// Integers are bound as int64_t and text as std::string; each key combination must match one row,
// so a lookup by these keys has no choice to make.
TEST(ReferenceData, KeyedLookupsSelectExactlyOneRow) {
    EXPECT_EQ(count("SELECT * FROM CLTDCorr WHERE Latitude = ? AND Month = ?", {int64_t{40}, std::string("Jan/Nov")}), 1);
    EXPECT_EQ(count("SELECT * FROM CLTDWall WHERE WallType = ? AND Orientation = ?", {std::string("D"), std::string("SW")}), 1);
    EXPECT_EQ(count("SELECT * FROM CLTDRoof WHERE RoofType = ? AND SuspCeil = ?", {int64_t{3}, int64_t{1}}), 1);
    EXPECT_EQ(count("SELECT * FROM GlassCLF WHERE Orientation = ? AND Carpeting = ? AND RoomWeight = ?",
                    {std::string("HOR"), int64_t{1}, std::string("M")}), 1);
    EXPECT_EQ(count("SELECT * FROM Max_SHGF WHERE Latitude = ? AND Month = ?", {int64_t{40}, int64_t{7}}), 1);
    EXPECT_EQ(count("SELECT * FROM LightsCLF WHERE HoursOn = ? AND Acoeff = ? AND Bclass = ?",
                    {int64_t{10}, int64_t{55}, std::string("B")}), 1);
}

TEST(ReferenceData, WeatherSitesAndTheirMonths) {
    // Sites 1 to 60 each appear once and each has twelve AnnualData rows, which agrees with the 60
    // and 720 rows counted above.
    for (int64_t site = 1; site <= 60; ++site) {
        ASSERT_EQ(count("SELECT * FROM WeatherSites WHERE SiteID = ?", {site}), 1) << site;
        ASSERT_EQ(count("SELECT * FROM AnnualData WHERE SiteID = ?", {site}), 12) << site;
    }
    auto denver = db().OpenRecordset("SELECT * FROM WeatherSites WHERE SiteID = ?", {int64_t{6}});
    EXPECT_NE(denver.Field("CityName").AsString().find("Denver"), std::string::npos);
}

// The time zone gives the standard meridian of solar time: -15 * TimeZone degrees, west positive.
// It cannot be told from the longitude (Atlanta, 84.4 W, keeps Eastern time), so a few sites are
// checked against their known zones and every site's meridian must lie near the site.
TEST(ReferenceData, WeatherSiteTimeZones) {
    const struct {
        int64_t site;
        const char* city;
        double zone;
    } known[] = {{2, "Atlanta", -5}, {4, "Boston", -5}, {5, "Chicago", -6}, {6, "Denver", -7}, {10, "Fairbanks", -9},
                 {14, "Honolulu", -10}, {23, "London", 0}, {39, "Phoenix", -7}, {53, "Singapore", 8}};
    // Each known site must carry both the expected city name and exactly its zone.
    for (const auto& k : known) {
        auto rs = db().OpenRecordset("SELECT * FROM WeatherSites WHERE SiteID = ?", {k.site});
        ASSERT_EQ(rs.RecordCount(), 1) << k.city;
        EXPECT_NE(rs.Field("CityName").AsString().find(k.city), std::string::npos) << k.site;
        EXPECT_EQ(rs.Field("TimeZone").AsDouble(), k.zone) << k.city;
    }
    auto all = db().OpenRecordset("SELECT * FROM WeatherSites");
    for (int r = 0; r < all.RecordCount(); ++r, all.MoveNext()) {
        // Denver, zone -7, gives meridian -15 × -7 = 105, and its longitude must lie within 30 of
        // that. Singapore, zone 8, gives -120, so its east longitude must be stored as a negative
        // number.
        const double meridian = -15 * all.Field("TimeZone").AsDouble();
        EXPECT_LT(std::fabs(all.Field("Longitude").AsDouble() - meridian), 30) << all.Field("CityName").AsString();
    }
}

// Factors exact by definition agree with the definition to the table's seven significant figures:
// 1 lb = 7000 grains, so 1 g/kg = 7 grains/lb; 1 Hz = 1 rev/s = 60 rpm; 1 ft = 0.3048 m.
TEST(ReferenceData, ExactConversionFactorsAgreeWithTheirDefinitions) {
    const struct {
        const char* from;
        const char* to;
        double by;
    } exact[] = {{"g/kg", "grains/lb", 7}, {"Hz", "rpm", 60}, {"ft", "m", 0.3048}};
    // Each pair must appear once, keyed by the text of Multiply and ToGet.
    for (const auto& e : exact) {
        auto rs = db().OpenRecordset("SELECT * FROM OtherConv WHERE Multiply = ? AND ToGet = ?",
                                     {std::string(e.from), std::string(e.to)});
        ASSERT_EQ(rs.RecordCount(), 1) << e.from;
        // The tolerance is relative to the factor: 0.3048 ± 1.524e-7, 60 ± 3e-5, 7 ± 3.5e-6.
        EXPECT_NEAR(rs.Field("By").AsDouble(), e.by, e.by * 5e-7) << e.from << " -> " << e.to;
    }
}
