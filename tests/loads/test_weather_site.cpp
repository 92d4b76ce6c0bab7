// clsWeatherSite over the reference data and over scratch copies that break its assumptions.
#include "LoadsTestSupport.h"
#include "loads/LoadFunctions.h"
#include "loads/LoadsTypes.h"

#include <cmath>

namespace {

class WeatherSite : public loadstest::ReferenceSuite {
protected:
    clsWeatherSite site;
};

int daysIn(int month) { return month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31; }

// BinData of site 6 with month 1 replaced by `rows` (each "bintemp, totalocc"); the other months stay real.
std::vector<std::string> site6WithJanuaryBins(const std::vector<std::pair<int, int>>& rows) {
    auto s = loadstest::CopyLoadsTables();
    s.push_back("DELETE FROM BinData WHERE SiteID = 6 AND Month = 1");
    for (const auto& [temp, hours] : rows)
        s.push_back("INSERT INTO BinData (SiteID, Month, bintemp, NumOcc1, NumOcc2, NumOcc3, NumOcc4, NumOcc5, NumOcc6, "
                    "MCWB1, MCWB2, MCWB3, MCWB4, MCWB5, MCWB6, totalocc) VALUES (6, 1, " + std::to_string(temp) +
                    ", " + std::to_string(hours) + ", 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, " + std::to_string(hours) + ")");
    return s;
}

// Reads site 6 into `site` from a scratch database built by `sql`; returns the data error the read
// reports (a failure when it reports none).
std::string readSite6Error(const std::vector<std::string>& sql, clsWeatherSite& site) {
    loadstest::ScratchDatabase scratch(sql);
    loadstest::SharedObjects objects(scratch.path());
    try {
        site.Read_Weather_Data_From_File(6, true);
    } catch (const loads::DataError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error reported";
    return {};
}

int annualSum(const clsWeatherSite& s) {
    int sum = 0;
    for (int16_t k = -5; k <= 23; ++k) sum += s.Bin_Hours(k);
    return sum;
}

} // namespace

TEST_F(WeatherSite, EmptyUntilRead) {
    EXPECT_EQ(site.Site_name(), "");
    EXPECT_EQ(site.Max_T(7), 0.0f);
    EXPECT_EQ(site.Bin_Hours(10), 0);
    EXPECT_EQ(site.Num_Of_DB_Bins(1), 0);
}

TEST_F(WeatherSite, SiteAndMonthlyValuesAsStored) {
    site.Read_Weather_Data_From_File(6, false);
    EXPECT_EQ(site.Site_name(), "Denver, CO");
    EXPECT_FLOAT_EQ(site.Latitude(), 39.83f);
    EXPECT_FLOAT_EQ(site.Longitude(), 104.65f);
    EXPECT_FLOAT_EQ(site.Altitude(), 5413.4f);
    auto rs = gDatabase->OpenRecordset("SELECT * FROM AnnualData WHERE SiteID = ?", {int64_t{6}});
    for (int r = 0; r < rs.RecordCount(); ++r, rs.MoveNext()) {
        const int16_t m = rs.Field("Month").AsInt16();
        EXPECT_FLOAT_EQ(site.Max_T(m), rs.Field("Tmax").AsFloat()) << m;
        EXPECT_FLOAT_EQ(site.max_out_temp(m), rs.Field("Tmax").AsFloat()) << m;
        EXPECT_FLOAT_EQ(site.Min_T(m), rs.Field("Tmin").AsFloat()) << m;
        EXPECT_FLOAT_EQ(site.Ave_T(m), rs.Field("Tavg").AsFloat()) << m;
        EXPECT_FLOAT_EQ(site.Out_Des_Temp(m), rs.Field("Tavg").AsFloat()) << m;
        EXPECT_FLOAT_EQ(site.Daily_Range(m), rs.Field("Tmax").AsFloat() - rs.Field("Tmin").AsFloat()) << m;
        EXPECT_EQ(site.HDD(m), rs.Field("HDD").AsInt16()) << m;
        EXPECT_EQ(site.CDD(m), rs.Field("CDD").AsInt16()) << m;
        EXPECT_EQ(site.Ih(m), rs.Field("Ih").AsInt16()) << m;
    }
    // Element 13: the annual values of WeatherSites.
    EXPECT_FLOAT_EQ(site.Max_T(13), 65.1f);
    EXPECT_FLOAT_EQ(site.Daily_Range(13), 65.1f - 39.0f);
    EXPECT_EQ(site.HDD(13), 5656);
    EXPECT_EQ(site.Ih(13), 1451);
    EXPECT_THROW(site.Max_T(14), std::out_of_range);
    EXPECT_THROW(site.HDD(0), std::out_of_range);
    EXPECT_THROW(site.Num_Of_DB_Bins(13), std::out_of_range);
}

// Solar noon (AST 12) on the clock, against the standard equation of time (Spencer's Fourier
// series, as in Duffie & Beckman) and the meridian of the site's time zone:
// clock = 12 − E/60 − 4·(Lstd − Lloc)/60.  The almanac puts Boston's July solar noon near
// 11:50 EST (12:50 daylight time) and Singapore's near 13:10.
TEST_F(WeatherSite, SolarNoonFromTheZoneMeridian) {
    const struct {
        int16_t site;
        const char* city;
        float meridian;
    } sites[] = {{4, "Boston, MA", 75}, {6, "Denver, CO", 105}, {2, "Atlanta, GA", 75}, {53, "Singapore, Singapore", -120}};
    const struct {
        int month, day;
    } dates[] = {{1, 21}, {4, 111}, {7, 202}, {10, 294}};   // the 21st, as day of the year
    const double pi = 3.14159265358979;
    for (const auto& s : sites) {
        site.Read_Weather_Data_From_File(s.site, false);
        ASSERT_EQ(site.Site_name(), s.city);
        EXPECT_FLOAT_EQ(site.StandardMeridian(), s.meridian) << s.city;
        for (const auto& d : dates) {
            const double B = (d.day - 1) * 2 * pi / 365;
            const double E = 229.2 * (0.000075 + 0.001868 * std::cos(B) - 0.032077 * std::sin(B) -
                                      0.014615 * std::cos(2 * B) - 0.04089 * std::sin(2 * B));
            const double expected = 12 - E / 60 - 4 * (s.meridian - site.Longitude()) / 60;
            // The program's solar time is linear in the clock hour: its noon is 12 − (AST(12) − 12).
            const double noon = 24 - loads::ApparentSolarTime(12, d.month, site.Longitude(), site.StandardMeridian());
            EXPECT_NEAR(noon, expected, 1.0 / 60) << s.city << " month " << d.month;
        }
    }
    site.Read_Weather_Data_From_File(4, false);
    EXPECT_NEAR(24 - loads::ApparentSolarTime(12, 7, site.Longitude(), site.StandardMeridian()), 11 + 50.0 / 60, 2.0 / 60);
    site.Read_Weather_Data_From_File(53, false);
    EXPECT_NEAR(24 - loads::ApparentSolarTime(12, 7, site.Longitude(), site.StandardMeridian()), 13 + 10.0 / 60, 2.0 / 60);
}

TEST_F(WeatherSite, BinsAccountForEveryHourOfTheYear) {
    for (int16_t s : {6, 10, 14, 53}) {   // Denver, Fairbanks (the -20 °F bin), Honolulu, Singapore
        site.Read_Weather_Data_From_File(s, true);
        int year = 0;
        for (int16_t m = 1; m <= 12; ++m) {
            int month = 0;
            ASSERT_LE(site.Num_Of_DB_Bins(m), 20);
            for (int16_t n = 1; n <= site.Num_Of_DB_Bins(m); ++n) {
                for (int16_t p = 1; p <= 6; ++p) month += site.DB_occ(m, n, p);
                EXPECT_EQ(site.DB_occ(m, n, 7), 0);   // period 7 exists and stays empty
                EXPECT_EQ(site.MCWB(m, n, 7), 0);
            }
            EXPECT_EQ(month, 24 * daysIn(m)) << "site " << s << " month " << m;
            year += month;
        }
        EXPECT_EQ(year, 8760);
        EXPECT_EQ(annualSum(site), 8760) << s;
    }
    // Bins in delivered order: Denver's January starts with its warmest bin.
    site.Read_Weather_Data_From_File(6, true);
    auto rs = gDatabase->OpenRecordset("SELECT * FROM BinData WHERE SiteID = ? AND Month = ?", {int64_t{6}, int64_t{1}});
    ASSERT_EQ(site.Num_Of_DB_Bins(1), rs.RecordCount());
    for (int16_t n = 1; n <= rs.RecordCount(); ++n, rs.MoveNext()) {
        EXPECT_EQ(site.DB_bin(1, n), rs.Field("bintemp").AsInt16());
        EXPECT_EQ(site.DB_occ(1, n, 4), rs.Field("NumOcc4").AsInt16());
        EXPECT_EQ(site.MCWB(1, n, 3), rs.Field("MCWB3").AsInt16());
    }
    // Indices of any numeric type round halves to even: month 1.4 -> 1, bin 2.5 -> 2.
    EXPECT_EQ(site.DB_bin(1.4, 2.5), site.DB_bin(1, 2));
    EXPECT_EQ(site.DB_occ(0.6, 1.5, 4.4), site.DB_occ(1, 2, 4));
    EXPECT_THROW(site.DB_bin(1, 21), std::out_of_range);
    EXPECT_THROW(site.DB_occ(1, 1, 8), std::out_of_range);
    EXPECT_THROW(site.Bin_Hours(24), std::out_of_range);
    EXPECT_THROW(site.Bin_Hours(-6), std::out_of_range);
}

TEST_F(WeatherSite, ReadWithoutBinsKeepsThePreviousBins) {
    site.Read_Weather_Data_From_File(10, true);   // Fairbanks
    std::vector<int> fairbanks;
    for (int16_t k = -5; k <= 23; ++k) fairbanks.push_back(site.Bin_Hours(k));
    const int16_t firstBin = site.DB_bin(1, 1);
    site.Read_Weather_Data_From_File(14, false);   // Honolulu
    EXPECT_EQ(site.Site_name(), "Honolulu, HI");
    EXPECT_GT(site.Min_T(1), 60.0f);
    for (int16_t k = -5; k <= 23; ++k) EXPECT_EQ(site.Bin_Hours(k), fairbanks[k + 5]) << k;
    EXPECT_EQ(site.DB_bin(1, 1), firstBin);
    EXPECT_GT(site.Bin_Hours(-4), 0);   // Fairbanks' -20 °F bin is still there
}

TEST(WeatherSiteData, MonthlyRecordsLandInTheirOwnMonthWhateverTheOrder) {
    auto s = loadstest::CopyLoadsTables();
    s.push_back("DELETE FROM AnnualData WHERE SiteID = 6");
    s.push_back("INSERT INTO AnnualData SELECT * FROM ref.AnnualData WHERE SiteID = 6 ORDER BY Month DESC");
    loadstest::ScratchDatabase scratch(s);
    loadstest::SharedObjects objects(scratch.path());
    auto first = objects.db().OpenRecordset("SELECT * FROM AnnualData WHERE SiteID = 6");
    ASSERT_EQ(first.Field("Month").AsInt16(), 12);   // really reversed
    clsWeatherSite site;
    site.Read_Weather_Data_From_File(6, false);
    auto ref = testdb::Reference().OpenRecordset("SELECT * FROM AnnualData WHERE SiteID = 6");
    for (int r = 0; r < 12; ++r, ref.MoveNext()) {
        const int16_t m = ref.Field("Month").AsInt16();
        EXPECT_FLOAT_EQ(site.Max_T(m), ref.Field("Tmax").AsFloat()) << m;
        EXPECT_EQ(site.HDD(m), ref.Field("HDD").AsInt16()) << m;
    }
}

TEST(WeatherSiteData, BinTemperaturesRoundIntoTheAnnualHistogram) {
    // Real Denver, with its January bins taken out of the annual histogram.
    clsWeatherSite reference;
    std::vector<int> withoutJanuary(29, 0);
    {
        loadstest::SharedObjects real;
        reference.Read_Weather_Data_From_File(6, true);
        for (int16_t k = -5; k <= 23; ++k) withoutJanuary[k + 5] = reference.Bin_Hours(k);
        for (int16_t n = 1; n <= reference.Num_Of_DB_Bins(1); ++n) {
            int hours = 0;
            for (int16_t p = 1; p <= 6; ++p) hours += reference.DB_occ(1, n, p);
            withoutJanuary[reference.DB_bin(1, n) / 5 + 5] -= hours;   // real bins are multiples of 5
        }
    }
    // January replaced by bins at 102 °F (102 / 5 = 20.4 -> 20), -3 (-0.6 -> -1), 2 (0.4 -> 0),
    // 7 (1.4 -> 1), 98 (19.6 -> 20, adding to the 102 °F bin) and 12 (2.4 -> 2).
    loadstest::ScratchDatabase scratch(site6WithJanuaryBins({{102, 11}, {-3, 13}, {2, 17}, {7, 19}, {98, 23}, {12, 29}}));
    loadstest::SharedObjects objects(scratch.path());
    clsWeatherSite site;
    site.Read_Weather_Data_From_File(6, true);
    const struct { int index; int added; } cases[] = {{20, 11 + 23}, {-1, 13}, {0, 17}, {1, 19}, {2, 29}, {10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(site.Bin_Hours(static_cast<int16_t>(c.index)), withoutJanuary[c.index + 5] + c.added) << c.index;
    EXPECT_EQ(site.Num_Of_DB_Bins(1), 6);
    EXPECT_EQ(site.DB_bin(1, 1), 102);   // delivered order, not sorted
    EXPECT_EQ(site.DB_bin(1, 2), -3);
    EXPECT_EQ(site.DB_occ(1, 1, 1), 11);
    EXPECT_EQ(site.MCWB(1, 1, 1), 30);
}

TEST(WeatherSiteData, BrokenRecordsAreSkippedAndReported) {
    // January with 22 bins (the 21st and 22nd cannot be stored) and one bin at 130 °F (index 26).
    std::vector<std::pair<int, int>> rows;
    for (int k = 0; k < 22; ++k) rows.push_back({-20 + 5 * k, 1});
    rows[3] = {130, 1000};
    auto s = site6WithJanuaryBins(rows);
    s.push_back("INSERT INTO BinData SELECT * FROM ref.BinData WHERE SiteID = 6 AND Month = 2 LIMIT 1");
    s.push_back("UPDATE BinData SET Month = 13 WHERE rowid = (SELECT max(rowid) FROM BinData)");
    clsWeatherSite site;
    const std::string msg = readSite6Error(s, site);
    EXPECT_NE(msg.find("more than 20"), std::string::npos) << msg;
    EXPECT_NE(msg.find("130"), std::string::npos) << msg;
    EXPECT_NE(msg.find("month 13"), std::string::npos) << msg;
    // Everything valid was read: 20 January bins, the 130 °F one left out, the rest of the year intact.
    EXPECT_EQ(site.Site_name(), "Denver, CO");
    EXPECT_EQ(site.Num_Of_DB_Bins(1), 20);
    EXPECT_EQ(site.DB_bin(1, 3), -10);
    EXPECT_EQ(site.DB_bin(1, 4), 0);   // the record after the skipped 130 °F one
    EXPECT_EQ(site.DB_bin(1, 20), 80);
    int february = 0;
    for (int16_t n = 1; n <= site.Num_Of_DB_Bins(2); ++n)
        for (int16_t p = 1; p <= 6; ++p) february += site.DB_occ(2, n, p);
    EXPECT_EQ(february, 24 * 28);
    EXPECT_EQ(annualSum(site), 8760 - 31 * 24 + 20);
}

TEST(WeatherSiteData, BinsWithNegativeOrMissingHoursAreReportedNotCounted) {
    // Three January bins of 100 h each; one gets -210 hours, one a missing hour count.
    auto s = site6WithJanuaryBins({{10, 100}, {15, 100}, {20, 100}});
    s.push_back("UPDATE BinData SET NumOcc1 = -210, totalocc = -210 WHERE SiteID = 6 AND Month = 1 AND bintemp = 15");
    s.push_back("UPDATE BinData SET NumOcc1 = NULL WHERE SiteID = 6 AND Month = 1 AND bintemp = 20");
    clsWeatherSite site;
    const std::string msg = readSite6Error(s, site);
    EXPECT_NE(msg.find("missing or negative hours"), std::string::npos) << msg;
    EXPECT_NE(msg.find("15"), std::string::npos) << msg;
    EXPECT_NE(msg.find("20"), std::string::npos) << msg;
    // Only the sound January bin counts; no count is negative anywhere.
    EXPECT_EQ(site.Num_Of_DB_Bins(1), 1);
    EXPECT_EQ(site.DB_occ(1, 1, 1), 100);
    for (int16_t k = -5; k <= 23; ++k) EXPECT_GE(site.Bin_Hours(k), 0) << k;
    EXPECT_EQ(annualSum(site), 8760 - 31 * 24 + 100);
}

TEST(WeatherSiteData, MissingSiteAndMissingMonths) {
    auto s = loadstest::CopyLoadsTables();
    s.push_back("DELETE FROM AnnualData WHERE SiteID = 7 AND Month = 4");
    loadstest::ScratchDatabase scratch(s);
    loadstest::SharedObjects objects(scratch.path());
    clsWeatherSite site;
    site.Read_Weather_Data_From_File(6, true);
    const int16_t denverBins = site.Bin_Hours(10);
    // A site that does not exist changes nothing.
    EXPECT_THROW(site.Read_Weather_Data_From_File(61, true), loads::DataError);
    EXPECT_THROW(site.Read_Weather_Data_From_File(0, false), loads::DataError);
    EXPECT_EQ(site.Site_name(), "Denver, CO");
    EXPECT_EQ(site.Bin_Hours(10), denverBins);
    // Eleven monthly records: read and reported; the missing month keeps the previous value.
    const float denverApril = site.Max_T(4);
    EXPECT_THROW(site.Read_Weather_Data_From_File(7, false), loads::DataError);
    EXPECT_EQ(site.Site_name(), "Detroit, MI");
    EXPECT_EQ(site.Max_T(4), denverApril);
    EXPECT_NE(site.Max_T(5), 0.0f);
}
