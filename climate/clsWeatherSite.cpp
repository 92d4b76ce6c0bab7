/*
 * Loads one weather site's climate data from the open reference database into the members of
 * clsWeatherSite, then serves it back through index-checked accessors. Read_Weather_Data_From_File
 * runs up to three queries keyed on the same site number: the site row, its monthly rows and, on
 * request, its bin rows. Valid records go straight into the arrays, and every skipped record is
 * collected into one message that is thrown at the end. The index-taking accessors check their
 * index first, through monthIndex, binSlot, periodIndex or Bin_Hours' own bounds, and raise
 * std::out_of_range before any array is read.
 */
#include "climate/clsWeatherSite.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Val.h"
#include "core/DataError.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

using core::CInt;
using core::CLng;

namespace {
// Column names indexed by period number; the loops run p = 1..6, so element 0 is never read.
const char* const kNumOcc[] = {"", "NumOcc1", "NumOcc2", "NumOcc3", "NumOcc4", "NumOcc5", "NumOcc6"};
const char* const kMCWB[] = {"", "MCWB1", "MCWB2", "MCWB3", "MCWB4", "MCWB5", "MCWB6"};

// Formats a bin temperature for the skip messages with %g, so 102 reads as "102" and 102.5 as
// "102.5", with no fixed trailing zeros.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Every read comes through here, so a closed database surfaces as a DataError before any query is
// attempted.
core::Database& database() {
    if (!gDatabase) throw core::DataError("The reference database is not open");
    return *gDatabase;
}
} // namespace

void clsWeatherSite::Read_Weather_Data_From_File(int16_t siteNumber, bool withBins) {
    const core::Database& db = database();
    // One key vector serves all three queries, so the site, monthly and bin records are all
    // selected by the same SiteID.
    const std::vector<core::Param> key{int64_t{siteNumber}};
    std::string problems;
    // Problems are joined with "; " and thrown only after all reads, so one bad record does not
    // stop the valid ones from being stored.
    auto note = [&problems](const std::string& what) {
        if (!problems.empty()) problems += "; ";
        problems += what;
    };

    auto site = db.OpenRecordset("SELECT * FROM WeatherSites WHERE SiteID = ?", key);
    // Thrown before any member is assigned, so a missing site leaves the object as it was.
    if (site.RecordCount() == 0)
        throw core::DataError("Weather site " + std::to_string(siteNumber) + " is not in the reference data");
    site.MoveFirst();
    name_ = site.Field("CityName").AsString();
    latitude_ = site.Field("Latitude").AsFloat();
    longitude_ = site.Field("Longitude").AsFloat();
    altitude_ = site.Field("Altitude").AsFloat();
    timeZone_ = site.Field("TimeZone").AsFloat();
    // Element 13 of each monthly array takes the annual figures from the WeatherSites row; the
    // monthly records fill 1..12.
    maxT_[13] = site.Field("Tmax").AsFloat();
    minT_[13] = site.Field("Tmin").AsFloat();
    aveT_[13] = site.Field("Tavg").AsFloat();
    hdd_[13] = site.Field("HDD").AsInt16();
    cdd_[13] = site.Field("CDD").AsInt16();
    ih_[13] = site.Field("Ih").AsInt16();

    // Twelve monthly records, each landing in the slot of its own Month whatever the order.
    auto months = db.OpenRecordset("SELECT * FROM AnnualData WHERE SiteID = ?", key);
    months.MoveLast();
    months.MoveFirst();
    const int monthRecords = months.RecordCount();
    if (monthRecords != 12)
        note(std::to_string(monthRecords) + " AnnualData records instead of 12");
    // At most twelve records are stored, and each goes to the slot of its own Month. A duplicate
    // month overwrites the earlier one, and a month absent from the records keeps whatever the
    // previous read left there.
    for (int r = 0; r < monthRecords && r < 12; ++r, months.MoveNext()) {
        const int m = months.Field("Month").AsInt16();
        if (m < 1 || m > 12) {
            note("AnnualData record with month " + std::to_string(m) + " skipped");
            continue;
        }
        maxT_[m] = months.Field("Tmax").AsFloat();
        minT_[m] = months.Field("Tmin").AsFloat();
        aveT_[m] = months.Field("Tavg").AsFloat();
        hdd_[m] = months.Field("HDD").AsInt16();
        cdd_[m] = months.Field("CDD").AsInt16();
        ih_[m] = months.Field("Ih").AsInt16();
    }

    if (withBins) {
        // Bin arrays are cleared only when bins are requested; without withBins they keep the
        // previous read's bins.
        std::memset(numBins_, 0, sizeof numBins_);
        std::memset(binTemp_, 0, sizeof binTemp_);
        std::memset(binHours_, 0, sizeof binHours_);
        std::memset(mcwb_, 0, sizeof mcwb_);
        std::memset(annualHours_, 0, sizeof annualHours_);

        auto bins = db.OpenRecordset("SELECT * FROM BinData WHERE SiteID = ?", key);
        bins.MoveLast();
        bins.MoveFirst();
        const int count = bins.RecordCount();
        for (int r = 0; r < count; ++r, bins.MoveNext()) {
            const int m = bins.Field("Month").AsInt16();
            const double binTemp = bins.Field("bintemp").AsDouble();
            if (m < 1 || m > 12) {
                note("BinData record with month " + std::to_string(m) + " skipped");
                continue;
            }
            // numBins_[m] counts the bins already stored for month m, so a 21st record for a month
            // is reported as bin 21 and dropped.
            if (numBins_[m] >= kMaxBins) {
                note("bin " + std::to_string(numBins_[m] + 1) + " of month " + std::to_string(m) +
                     " (more than 20) skipped");
                continue;
            }
            // The annual index uses the field's own value: 102 / 5 = 20.4 -> 20, -3 / 5 -> -1.
            const int k = CLng(binTemp / 5.0);
            // k later indexes annualHours_ as k - kFirstBinIndex (0..28); a bin at 120 °F gives k
            // = 24 and is skipped.
            if (k < kFirstBinIndex || k > kLastBinIndex) {
                note("bin of " + number(binTemp) + " °F in month " + std::to_string(m) +
                     " outside the annual range -27.5..117.5 °F skipped");
                continue;
            }
            // Hours are counts: a record with a missing or negative one would show as "-210
            // hours" and subtract from the year; it is reported and left out.
            bool hoursValid = !bins.Field("totalocc").IsNull() && bins.Field("totalocc").AsDouble() >= 0.0;
            for (int p = 1; p <= 6; ++p)
                hoursValid = hoursValid && !bins.Field(kNumOcc[p]).IsNull() && bins.Field(kNumOcc[p]).AsDouble() >= 0.0;
            if (!hoursValid) {
                note("bin of " + number(binTemp) + " °F in month " + std::to_string(m) +
                     " with missing or negative hours skipped");
                continue;
            }
            // The counter advances only after every check has passed, so stored bins stay
            // contiguous from slot 1 and a rejected record leaves no gap.
            const int n = ++numBins_[m];
            // The stored bin temperature is rounded to whole degrees, while k above used the
            // unrounded value.
            binTemp_[m][n] = CInt(binTemp);
            for (int p = 1; p <= 6; ++p) {
                binHours_[m][n][p] = bins.Field(kNumOcc[p]).AsInt16();
                mcwb_[m][n][p] = bins.Field(kMCWB[p]).AsInt16();
            }
            // Annual hours from every month accumulate in the bin's slot. For example, bins of 47
            // °F in January and in July both give k = 9 (47 / 5 = 9.4) and both add their totalocc
            // to slot 14.
            int16_t& annual = annualHours_[k - kFirstBinIndex];
            annual = CInt(static_cast<double>(annual) + bins.Field("totalocc").AsDouble());
        }
    }

    // Thrown only after all valid data are stored, so a caller that catches it still holds
    // everything that passed.
    if (!problems.empty())
        throw core::DataError("Weather site " + std::to_string(siteNumber) + ": " + problems);
}

// Returns m unchanged when it is valid; last is 13 for the statistics that carry an annual element
// and 12 for the bin data.
int clsWeatherSite::monthIndex(int m, int last) {
    if (m < 1 || m > last)
        throw std::out_of_range("month " + std::to_string(m) + " outside 1.." + std::to_string(last));
    return m;
}

float clsWeatherSite::Daily_Range(int16_t month) const {
    const int m = monthIndex(month, 13);
    return maxT_[m] - minT_[m];
}
float clsWeatherSite::Max_T(int16_t month) const { return maxT_[monthIndex(month, 13)]; }
float clsWeatherSite::Min_T(int16_t month) const { return minT_[monthIndex(month, 13)]; }
float clsWeatherSite::Ave_T(int16_t month) const { return aveT_[monthIndex(month, 13)]; }
int16_t clsWeatherSite::HDD(int16_t month) const { return hdd_[monthIndex(month, 13)]; }
int16_t clsWeatherSite::CDD(int16_t month) const { return cdd_[monthIndex(month, 13)]; }
int16_t clsWeatherSite::Ih(int16_t month) const { return ih_[monthIndex(month, 13)]; }
int16_t clsWeatherSite::Num_Of_DB_Bins(int16_t month) const { return numBins_[monthIndex(month, 12)]; }

int clsWeatherSite::binSlot(double month, double bin, int& m) {
    m = monthIndex(CLng(month), 12);
    const int n = CLng(bin);
    if (n < 1 || n > kMaxBins) throw std::out_of_range("bin " + std::to_string(n) + " outside 1..20");
    return n;
}

// Period 7 passes this check and reads the zero that loading never overwrites, since the loops
// write only periods 1..6.
int clsWeatherSite::periodIndex(double period) {
    const int p = CLng(period);
    if (p < 1 || p > kPeriods) throw std::out_of_range("period " + std::to_string(p) + " outside 1..7");
    return p;
}

int16_t clsWeatherSite::DB_bin(double month, double bin) const {
    int m;
    const int n = binSlot(month, bin, m);
    return binTemp_[m][n];
}

int16_t clsWeatherSite::DB_occ(double month, double bin, double period) const {
    int m;
    const int n = binSlot(month, bin, m);
    return binHours_[m][n][periodIndex(period)];
}

int16_t clsWeatherSite::MCWB(double month, double bin, double period) const {
    int m;
    const int n = binSlot(month, bin, m);
    return mcwb_[m][n][periodIndex(period)];
}

// Takes the bin index k, not a temperature: index -5 maps to slot 0 and index 23 to slot 28.
int16_t clsWeatherSite::Bin_Hours(int16_t index) const {
    if (index < kFirstBinIndex || index > kLastBinIndex)
        throw std::out_of_range("annual bin index " + std::to_string(index) + " outside -5..23");
    return annualHours_[index - kFirstBinIndex];
}
