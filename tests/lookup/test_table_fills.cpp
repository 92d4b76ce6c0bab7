// The reference tables of the Lookup menu, checked against the data files read independently and
// against values worked out by hand.
#include "LookupTestSupport.h"
#include "lookup/TableFills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

using namespace lookuptest;
using lookup::Sheet;

namespace {

class Tables : public ::testing::Test {
protected:
    testdb::ReferenceDatabase db;
};

// Decimal places of a number as written ("0.5555556" -> 7).
int Decimals(const std::string& s) {
    const auto dot = s.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
}
// Half a unit in the last written place, relative to the number.  A whole number is read as
// carrying seven significant digits, as the tabulated factors do ("7" = 7.000000).
double RelativeHalfUlp(const std::string& s) {
    const double v = std::fabs(std::stod(s));
    int places = Decimals(s);
    if (s.find('.') == std::string::npos) places = std::max(places, 7 - static_cast<int>(std::floor(std::log10(v))) - 1);
    return 0.5 * std::pow(10.0, -places) / v;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Row counts: every table has one data row per record of its data, in stored order.

TEST_F(Tables, EveryTableHasOneRowPerRecord) {
    struct Case {
        const char* name;
        std::function<Sheet()> fill;
        std::string csv;
        int headerRows;
    };
    const Case cases[] = {
        {"walls", lookup::CLTDWallTable, "CLTDWall.csv", 2},
        {"roofs", lookup::CLTDRoofTable, "CLTDRoof.csv", 2},
        {"corrections", lookup::CLTDCorrectionTable, "CLTDCorr.csv", 2},
        {"glass CLF", lookup::GlassCLFTable, "GlassCLF.csv", 2},
        {"lights CLF", lookup::LightsCLFTable, "LightsCLF.csv", 2},
        {"occupant CLF", [] { return lookup::ScheduleCLFTable(7); }, "PeopleCLF.csv", 2},
        {"equipment CLF", [] { return lookup::ScheduleCLFTable(8); }, "EquipmentCLF.csv", 2},
        {"SHGF", lookup::MaxSHGFTable, "Max_SHGF.csv", 2},
        {"layer codes", lookup::LayerCodeTable, "Surfaces.csv", 2},
        {"U.S. design", [] { return lookup::DesignDataTable(2); }, "usdesign.csv", 2},
        {"Canadian design", [] { return lookup::DesignDataTable(3); }, "cadesign.csv", 2},
        {"foreign design", lookup::ForeignDesignDataTable, "foreigndata.csv", 2},
        {"temperature conversions", [] { return lookup::ConversionTable(0); }, "TempConv.csv", 1},
    };
    for (bool si : {false, true}) {
        Units u(si);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Sheet s = c.fill();
            const auto rows = ReadCsv(c.csv);
            EXPECT_EQ(s.Rows() - c.headerRows, static_cast<int>(rows.size()));
            EXPECT_EQ(s.FixedRows(), c.headerRows);
            // The last record lands in the last row; its first text field is there as stored.
            if (std::string(c.csv) != "CLTDRoof.csv" && std::string(c.csv) != "PeopleCLF.csv" &&
                std::string(c.csv) != "EquipmentCLF.csv" && std::string(c.csv) != "Max_SHGF.csv" &&
                std::string(c.csv) != "CLTDCorr.csv") {
                EXPECT_EQ(s.Text(s.Rows() - 1, 0), rows.back()[0]);
            }
        }
    }
    // Conversion categories 1..8: one row per record of the category.
    const auto other = ReadCsv("OtherConv.csv");
    for (int category = 1; category <= 8; ++category) {
        int n = 0;
        for (const auto& r : other) n += std::stoi(r[0]) == category;
        const Sheet s = lookup::ConversionTable(category);
        EXPECT_EQ(s.Rows() - 1, n) << "category " << category;
        EXPECT_EQ(s.Cols(), 3);
    }
    EXPECT_EQ(lookup::OccupantHeatGainTable().Rows(), 12);
    EXPECT_EQ(lookup::CLTDGlassTable().Rows(), 4);
}

TEST_F(Tables, RecordsLandInTheirGroupRows) {
    Units u(false);
    // Walls: record n of wall type g (A = 1) at row 8g + n - 7; type G facing NW is the last row.
    const Sheet walls = lookup::CLTDWallTable();
    const auto wallRows = ReadCsv("CLTDWall.csv");
    for (int i = 0; i < 56; ++i) {
        const int g = i / 8 + 1, n = i % 8 + 1, row = 8 * g + n - 7;
        ASSERT_EQ(walls.Text(row, 0), wallRows[i][0]);
        ASSERT_EQ(walls.Text(row, 1), wallRows[i][1]);
        ASSERT_EQ(walls.Text(row, 25), wallRows[i][25]) << "hour 24 of record " << i + 1;
        EXPECT_EQ(walls.Back(row, 2), g % 2 == 0 ? lookup::kLightYellow : lookup::kLightGreen);
    }
    // Roofs: the second group (with a suspended ceiling) from row 15, "Yes".
    const Sheet roofs = lookup::CLTDRoofTable();
    EXPECT_EQ(roofs.Text(2, 1), "No");
    EXPECT_EQ(roofs.Text(15, 1), "Yes");
    EXPECT_EQ(roofs.Text(2, 2), "0");    // roof 1 without ceiling, hour 1
    EXPECT_EQ(roofs.Text(2, 3), "-2");
    EXPECT_EQ(roofs.Back(15, 2), lookup::kLightYellow);
    EXPECT_EQ(roofs.Back(2, 2), lookup::kLightGreen);
    // Glass CLF: carpeted HOR heavy room is the last row.
    const Sheet glass = lookup::GlassCLFTable();
    EXPECT_EQ(glass.Text(2, 0), "N");
    EXPECT_EQ(glass.Text(2, 1), "No");
    EXPECT_EQ(glass.Text(2, 2), "L");
    EXPECT_EQ(glass.Text(2, 3), "0.18");
    EXPECT_EQ(glass.Text(55, 1), "Yes");
    EXPECT_EQ(glass.Back(29, 3), lookup::kLightGreen);
    // Correction: latitude written with a degree sign, month keys as stored.
    const Sheet corr = lookup::CLTDCorrectionTable();
    EXPECT_EQ(corr.Text(2, 0), "0°");
    EXPECT_EQ(corr.Text(2, 1), "Dec");
    EXPECT_EQ(corr.Text(2, 2), "-3");
    EXPECT_EQ(corr.Text(1, 7), "Horiz.");
}

// ---------------------------------------------------------------------------------------------
// Units

TEST_F(Tables, GlassCLTDRowInEnglishAndSIUnits) {
    const char* const english[24] = {"1", "0", "-1", "-2", "-2", "-2", "-2", "0", "2", "4", "7", "9",
                                     "12", "13", "14", "14", "13", "12", "10", "8", "6", "4", "3", "2"};
    {
        Units u(false);
        const Sheet s = lookup::CLTDGlassTable();
        for (int h = 0; h < 24; ++h) EXPECT_EQ(s.Text(3, h), english[h]) << "hour " << h + 1;
        EXPECT_EQ(s.Text(2, 0), "1");
        EXPECT_EQ(s.Text(2, 23), "24");
        EXPECT_EQ(s.FixedRows(), 3);
        EXPECT_EQ(s.FixedCols(), 0);
        EXPECT_EQ(lookup::CLTDGlassCaption(), "Cooling load temperature differences for glass surfaces,°F");
    }
    Units u(true);
    const Sheet s = lookup::CLTDGlassTable();
    // A temperature difference: × 5/9 without offset.  14 → 7.8, -2 → -1.1, 1 → 0.56, 4 → 2.2.
    EXPECT_EQ(s.Text(3, 14), "8");
    EXPECT_EQ(s.Text(3, 3), "-1");
    EXPECT_EQ(s.Text(3, 0), "1");
    EXPECT_EQ(s.Text(3, 9), "2");
    EXPECT_EQ(lookup::CLTDGlassCaption(), "Cooling load temperature differences for glass surfaces,°C");
}

TEST_F(Tables, CLTDAndSHGFTablesConvertAsDifferencesAndFluxes) {
    {
        Units u(false);
        EXPECT_EQ(lookup::CLTDWallTable().Text(2, 2), "14");            // wall A facing N, hour 1
        EXPECT_EQ(lookup::MaxSHGFTable().Text(2, 11), "296");           // 0°, January, horizontal
        EXPECT_EQ(lookup::MaxSHGFCaption(), "Maximum solar heat gain factors, Btu/hr·ft²");
        EXPECT_EQ(lookup::CLTDWallCaption(), "Cooling load temperature differences for sun-lit walls,°F");
    }
    Units u(true);
    EXPECT_EQ(lookup::CLTDWallTable().Text(2, 2), "8");                 // 14 / 1.8 = 7.8
    EXPECT_EQ(lookup::CLTDRoofTable().Text(2, 10), "22");               // roof 1, hour 9: 40 / 1.8 = 22.2
    // 296 Btu/hr·ft² × (1055 / 3600 × 10.76) = 933.4 W/m²
    EXPECT_EQ(lookup::MaxSHGFTable().Text(2, 11), "933");
    EXPECT_EQ(lookup::MaxSHGFCaption(), "Maximum solar heat gain factors, W/m²");
    EXPECT_EQ(lookup::CLTDCorrectionCaption(), "Cooling load temperature differences correction factors,°C");
    EXPECT_EQ(lookup::CLTDRoofCaption(), "Cooling load temperature differences for flat roofs,°C");
}

TEST_F(Tables, OccupantHeatGainsAndTheirEnvironment) {
    {
        Units u(false);
        const Sheet s = lookup::OccupantHeatGainTable();
        EXPECT_EQ(s.Text(0, 0), "Description of activity (a 75°F environment is assumed)");
        EXPECT_EQ(s.Text(0, 1), "Approximate heat gain in Btu/hr per person");
        EXPECT_EQ(s.Text(2, 0), "seated at rest");
        EXPECT_EQ(s.Text(2, 1), "225");
        EXPECT_EQ(s.Text(2, 2), "105");
        EXPECT_EQ(s.Text(11, 0), "athletics");
        EXPECT_EQ(s.Text(11, 2), "1090");
    }
    Units u(true);
    const Sheet s = lookup::OccupantHeatGainTable();
    EXPECT_EQ(s.Text(0, 0), "Description of activity (a 24°C environment is assumed)");
    EXPECT_EQ(s.Text(0, 1), "Approximate heat gain in watts per person");
    // × 1055/3600 W per Btu/hr: 225 → 65.9, 105 → 30.8, 1090 → 319.4.
    EXPECT_EQ(s.Text(2, 1), "66");
    EXPECT_EQ(s.Text(2, 2), "31");
    EXPECT_EQ(s.Text(11, 2), "319");
}

TEST_F(Tables, LayerCodesConvertConductivityAsConductivity) {
    // A1, 1 in. stucco: 0.0833 ft, k = 0.4 Btu/hr·ft·°F, 116 lb/ft³, 0.2 Btu/lb·°F, R = 0.21, 9.7 lb/ft².
    {
        Units u(false);
        const Sheet s = lookup::LayerCodeTable();
        EXPECT_EQ(s.Text(1, 2), "ft");
        EXPECT_EQ(s.Text(1, 3), "Btu/hr·ft·°F");
        EXPECT_EQ(s.Text(1, 6), "°F·ft²·hr/Btu");
        EXPECT_EQ(s.Text(3, 0), "A1");
        EXPECT_EQ(s.Text(3, 2), "0.083");
        EXPECT_EQ(s.Text(3, 3), "0.400");
        EXPECT_EQ(s.Text(3, 6), "0.21");
        EXPECT_EQ(s.Text(3, 7), "9.7");
    }
    Units u(true);
    const Sheet s = lookup::LayerCodeTable();
    EXPECT_EQ(s.Text(1, 2), "m");
    EXPECT_EQ(s.Text(1, 3), "W/m·°C");
    EXPECT_EQ(s.Text(1, 4), "kg/m³");
    EXPECT_EQ(s.Text(1, 6), "°C·m²/W");
    EXPECT_EQ(s.Text(1, 7), "kg/m²");
    // k: 0.4 × 1.7307 W/(m·K) per Btu/(hr·ft·°F) = 0.692 (the U-factor factor would give 2.271).
    EXPECT_EQ(s.Text(3, 3), "0.692");
    // The table stays self-consistent: thickness / conductivity = resistance (0.0254 m / 0.692 = 0.037).
    EXPECT_EQ(s.Text(3, 2), "0.025");
    EXPECT_EQ(s.Text(3, 6), "0.04");
    EXPECT_EQ(s.Text(3, 7), "47.4");   // 9.7 × 4.883
}

TEST_F(Tables, LightsHeaderCountsTheHoursTheLoadMethodReads) {
    const Sheet s = lookup::LightsCLFTable();
    EXPECT_EQ(s.Text(0, 3), "Elapsed time after lights are turned on (hours)");
    // Hr n is the factor n hours after switching on: column 3 is hour 1, column 26 hour 24.
    EXPECT_EQ(s.Text(1, 3), "1");
    EXPECT_EQ(s.Text(1, 26), "24");
    EXPECT_EQ(s.Text(2, 0), "8");
    EXPECT_EQ(s.Text(2, 1), "45");
    EXPECT_EQ(s.Text(2, 2), "A");
    EXPECT_EQ(s.Text(2, 3), "0.47");
    EXPECT_EQ(s.Text(2, 10), "0.87");   // the eighth hour, the last one with the lights on
    EXPECT_EQ(s.Text(2, 11), "0.44");
    EXPECT_EQ(s.Back(2, 3), lookup::kLightYellow);
    EXPECT_EQ(s.Back(18, 3), lookup::kLightGreen);
    const Sheet people = lookup::ScheduleCLFTable(7);
    EXPECT_EQ(people.Text(0, 0), "Total time that people are in space");
    EXPECT_EQ(people.Text(0, 1), "Elapsed time (hours) after people enter the space");
    EXPECT_EQ(people.Text(2, 0), "2 hours");
    EXPECT_EQ(people.Text(2, 1), "0.74");
    EXPECT_EQ(lookup::ScheduleCLFTable(8).Text(0, 1), "Elapsed time (hours) after equipment is turned on");
}

// ---------------------------------------------------------------------------------------------
// Design data

TEST_F(Tables, DesignDataInBothUnitSystems) {
    {
        Units u(false);
        const Sheet s = lookup::DesignDataTable(2);
        // AK, Anchorage: 61.17, -150.02, 115 ft, 99 % -10, daily range 13.
        EXPECT_EQ(s.Text(2, 0), "AK");
        EXPECT_EQ(s.Text(2, 1), "Anchorage");
        EXPECT_EQ(s.Text(2, 2), "61.17°N");
        EXPECT_EQ(s.Text(2, 3), "150.02°W");
        EXPECT_EQ(s.Text(2, 4), "115 ft");
        EXPECT_EQ(s.Text(2, 5), "-10°F");
        EXPECT_EQ(s.Text(2, 13), "13°F");
        EXPECT_EQ(lookup::DesignDataTable(3).Text(0, 0), "Province");
    }
    Units u(true);
    const Sheet s = lookup::DesignDataTable(2);
    EXPECT_EQ(s.Text(2, 4), "35 m");       // 115 / 3.281
    EXPECT_EQ(s.Text(2, 5), "-23°C");      // (-10 - 32) / 1.8 = -23.3
    EXPECT_EQ(s.Text(2, 7), "23°C");       // 73 °F
    EXPECT_EQ(s.Text(2, 13), "7°C");       // a range: 13 / 1.8 = 7.2, no offset
}

TEST_F(Tables, ForeignCitiesShowTheirHemispheres) {
    {
        Units u(false);
        const Sheet s = lookup::ForeignDesignDataTable();
        EXPECT_EQ(s.Text(2, 1), "Algiers");
        EXPECT_EQ(s.Text(2, 2), "36.72°N");
        EXPECT_EQ(s.Text(2, 3), "3.25°E");
        EXPECT_EQ(s.Text(3, 2), "34.93°S");   // Adelaide
        EXPECT_EQ(s.Text(3, 3), "138.52°E");
        EXPECT_EQ(s.Text(2, 11), "25°F");     // daily range
    }
    // A city south of the equator and west of Greenwich.
    ModifiedTables t({"foreigndata"}, "UPDATE foreigndata SET Latitude = -22.9, Longitude = -43.17, DailyRange = 18 "
                                      "WHERE rowid = 1;");
    ASSERT_TRUE(t.Ok()) << t.Error();
    Units u(true);
    const Sheet s = lookup::ForeignDesignDataTable();
    EXPECT_EQ(s.Text(2, 2), "22.90°S");
    EXPECT_EQ(s.Text(2, 3), "43.17°W");
    EXPECT_EQ(s.Text(2, 11), "10°C");   // 18 / 1.8, no offset
    EXPECT_EQ(s.Text(2, 5), "0°C");     // annual extreme 32 °F
}

TEST_F(Tables, ARecordCountTheLayoutCannotHoldIsReported) {
    ModifiedTables t({"CLTDWall", "Surfaces"},
                     "DELETE FROM CLTDWall WHERE rowid = 3; INSERT INTO Surfaces SELECT * FROM Surfaces LIMIT 1;");
    ASSERT_TRUE(t.Ok()) << t.Error();
    EXPECT_THROW(lookup::CLTDWallTable(), std::runtime_error);
    EXPECT_THROW(lookup::LayerCodeTable(), std::runtime_error);
}

// ---------------------------------------------------------------------------------------------
// Conversion factors

// Every pair of opposite conversions shown multiplies to 1 within the places written; temperature
// conversions also undo each other's offset.
TEST_F(Tables, EveryConversionPairIsReciprocal) {
    int pairs = 0;
    for (int category = 1; category <= 8; ++category) {
        const Sheet s = lookup::ConversionTable(category);
        ASSERT_EQ(s.Text(0, 0), "Multiply");
        ASSERT_EQ(s.Text(0, 2), "To get");
        for (int a = 1; a < s.Rows(); ++a)
            for (int b = 1; b < s.Rows(); ++b) {
                if (s.Text(a, 0) != s.Text(b, 2) || s.Text(a, 2) != s.Text(b, 0)) continue;
                ++pairs;
                const double product = std::stod(s.Text(a, 1)) * std::stod(s.Text(b, 1));
                EXPECT_NEAR(product, 1.0, RelativeHalfUlp(s.Text(a, 1)) + RelativeHalfUlp(s.Text(b, 1)))
                    << s.Text(a, 0) << " -> " << s.Text(a, 2);
            }
    }
    EXPECT_GT(pairs, 100);

    const Sheet t = lookup::ConversionTable(0);
    ASSERT_EQ(t.Text(0, 2), "Then add");
    auto unit = [](std::string s) {
        const auto p = s.find(" (difference)");
        return p == std::string::npos ? s : s.substr(0, p);
    };
    int temperaturePairs = 0;
    for (int a = 1; a < t.Rows(); ++a)
        for (int b = 1; b < t.Rows(); ++b) {
            if (unit(t.Text(a, 0)) != unit(t.Text(b, 3)) || unit(t.Text(a, 3)) != unit(t.Text(b, 0))) continue;
            ++temperaturePairs;
            const double ka = std::stod(t.Text(a, 1)), kb = std::stod(t.Text(b, 1));
            const double oa = std::stod(t.Text(a, 2)), ob = std::stod(t.Text(b, 2));
            EXPECT_NEAR(ka * kb, 1.0, RelativeHalfUlp(t.Text(a, 1)) + RelativeHalfUlp(t.Text(b, 1)));
            // x -> ka x + oa -> kb (ka x + oa) + ob = x: kb oa + ob = 0 within the written places.
            const double tolerance = 0.5 * std::pow(10.0, -Decimals(t.Text(b, 2))) +
                                     kb * 0.5 * std::pow(10.0, -Decimals(t.Text(a, 2))) +
                                     std::fabs(oa) * kb * RelativeHalfUlp(t.Text(b, 1));
            EXPECT_NEAR(kb * oa + ob, 0.0, tolerance) << t.Text(a, 0) << " -> " << t.Text(a, 3);
        }
    EXPECT_EQ(temperaturePairs, 18);
}
