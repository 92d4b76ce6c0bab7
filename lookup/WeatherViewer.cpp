/*
 * Builds the weather-site viewer's grids as lookup::Sheet values from a clsWeatherSite: a 15-row
 * monthly summary, a bin grid with 72 month-and-period columns, and an annual bin grid summed over
 * all months. Every absolute temperature passes through Temperature, which applies the clsUnits
 * scale and offset in force when the sheet is built, while degree days use the scale factor alone.
 * Bin rows come from BinRow, so a site bin above 115 °F or below -20 °F raises std::out_of_range
 * rather than landing off the grid. ReadWeatherTables reads the site once, with its bins, and
 * builds all three sheets from that single read.
 */
#include "lookup/WeatherViewer.h"

#include "core/Format.h"
#include "core/Units.h"
#include "core/Val.h"
#include "climate/clsWeatherSite.h"

#include <stdexcept>
#include <string>

namespace lookup {

namespace {

constexpr int kMonths = 12;
constexpr int kPeriods = 6;
constexpr int kAnnual = 13;   // the site's annual slot
constexpr int kBaseTemperature = 65;   // degree-day base, °F

// Index 0 is an empty placeholder so that month numbers index the arrays directly, and index 13
// carries the annual label for the summary's last row.
const char* const kMonthShort[kAnnual + 1] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "ANNUAL"};
const char* const kMonthLong[kMonths + 1] = {"",     "January", "February", "March",     "April",   "May",     "June",
                                             "July", "August",  "September", "October", "November", "December"};
const char* const kPeriodName[kPeriods + 1] = {"",           "Mdnt to 4AM", "4AM  to  8AM", "8AM to Noon",
                                               "Noon to 4PM", "4PM to 8PM",  "8PM to Mdnt"};

// Both the scale and the offset are applied, so this suits absolute temperatures only;
// MonthlySummarySheet scales degree days by Tconv alone.
std::string Temperature(const clsUnits& u, float fahrenheit, const char* pattern) {
    return core::Format(static_cast<float>(u.Tconv() * fahrenheit + u.Toff()), pattern);
}

// Grid row of a bin by its lower edge (°F, a multiple of 5); `offset` is the row of the bin
// 0..5 °F.  A bin outside the rows shown is an error in the data.
int BinRow(int lowerEdge, int offset) {
    // Worked rows: with offset 25 (two header rows), a lower edge of 115 gives row 2 and -20 gives
    // row 29, the last row; with offset 24 (one header row) the same edges give rows 1 and 28.
    const int row = core::CInt(offset - lowerEdge / 5.0);
    // The accepted edges are -20..115, the same 28 bins that the label column lists through
    // BinLabel(120 - 5k) for k = 1..28.
    if (lowerEdge > kTopBinLowerEdge || lowerEdge < kTopBinLowerEdge - 5 * (kShownBins - 1))
        throw std::out_of_range("A bin from " + std::to_string(lowerEdge) + " °F lies outside the bins shown");
    return row;
}

} // namespace

const char* PeriodName(int period) {
    // Slot 0 of kPeriodName is an empty placeholder, so the check keeps callers within 1..6.
    if (period < 1 || period > kPeriods) throw std::out_of_range("period " + std::to_string(period));
    return kPeriodName[period];
}

std::string BinLabel(int lowerEdge) {
    // A fresh clsUnits is made on each call, so a rebuilt label follows the units in force at that
    // moment.
    const clsUnits u;
    return Temperature(u, static_cast<float>(lowerEdge), "0") + u.Tunits() + " to " +
           Temperature(u, static_cast<float>(lowerEdge + 5), "0") + u.Tunits();
}

std::vector<std::string> WeatherSiteNames() {
    std::vector<std::string> names;
    // One site object is reused for every read, and false reads each site without its bins, since
    // only the name is needed.
    clsWeatherSite site;
    for (int s = 1; s <= kWeatherSites; ++s) {
        site.Read_Weather_Data_From_File(static_cast<int16_t>(s), false);
        names.push_back(site.Site_name());
    }
    return names;
}

Sheet MonthlySummarySheet(const clsWeatherSite& site) {
    const clsUnits u;
    // 15 rows: two heading rows, twelve months, and the annual row, which lands at row 14 (m = 13)
    // and is made bold below.
    Sheet s(15, 7, 2, 1);
    const std::string temperatures = "Daily Temperatures (" + u.Tunits() + ")";
    const std::string degreeDays =
        "Degree days at " + Temperature(u, kBaseTemperature, "0") + " (" + u.Tunits() + ")";
    // Repeating a heading across adjacent cells lets SetMergeRow join them into one spanning
    // header, and "Month" in both rows is joined by SetMergeCol(0).
    const std::string row0[7] = {"Month", temperatures, temperatures, temperatures, degreeDays, degreeDays, "Ih"};
    const std::string row1[7] = {"Month", "Maximum", "Minimum", "Average", "Heating", "Cooling",
                                 Heading(u.Iunits()) + "/day"};
    for (int c = 0; c < 7; ++c) {
        s.SetText(0, c, row0[c]);
        s.SetText(1, c, row1[c]);
        // Widths are 750 for the month column, 1000 for the three temperature columns and 1150 for
        // the rest; ApplySheet later widens any column its text does not fit.
        s.SetColWidth(c, c == 0 ? 750 : c <= 3 ? 1000 : 1150);
    }
    for (int m = 1; m <= kAnnual; ++m) {
        const int row = m + 1;
        const int16_t month = static_cast<int16_t>(m);
        s.SetText(row, 0, kMonthShort[m]);
        s.SetText(row, 1, Temperature(u, site.Max_T(month), "0.0"));
        s.SetText(row, 2, Temperature(u, site.Min_T(month), "0.0"));
        s.SetText(row, 3, Temperature(u, site.Ave_T(month), "0.0"));
        // Degree days are temperature differences, so only the scale factor applies here, never
        // Toff.
        s.SetText(row, 4, core::Format(static_cast<float>(site.HDD(month) * u.Tconv()), "0"));
        s.SetText(row, 5, core::Format(static_cast<float>(site.CDD(month) * u.Tconv()), "0"));
        s.SetText(row, 6, core::Format(static_cast<float>(site.Ih(month) * u.Iconv()), "0"));
        for (int c : {1, 2, 3, 6}) s.SetBack(row, c, kLightYellow);
        for (int c : {4, 5}) s.SetBack(row, c, kLightGreen);
    }
    for (int c = 0; c < 7; ++c) s.SetBold(14, c, true);
    s.SetMergeRow(0, true);
    s.SetMergeRow(1, true);
    s.SetMergeCol(0, true);
    return s;
}

Sheet MonthlyBinSheet(const clsWeatherSite& site) {
    const clsUnits u;
    // 30 rows (two headings plus 28 bins) and 73 columns: the label column plus 12 × 6
    // month-period columns.
    Sheet s(2 + kShownBins, 1 + kMonths * kPeriods, 2, 1);
    s.SetWordWrap(true);
    s.SetText(0, 0, "Temperature Bin");
    s.SetText(1, 0, "Temperature Bin");
    s.SetColWidth(0, 1500);
    for (int m = 1; m <= kMonths; ++m)
        for (int p = 1; p <= kPeriods; ++p) {
            // Month m and period p map to column 6(m-1)+p; for example, March, Noon to 4PM (m 3, p
            // 4) is column 16.
            const int c = kPeriods * (m - 1) + p;
            s.SetText(0, c, kMonthLong[m]);
            s.SetText(1, c, kPeriodName[p]);
            s.SetColWidth(c, 1100);
            // Odd months are shaded green and even months yellow, so neighbouring month blocks
            // alternate.
            s.FillBack(2, 1 + kShownBins, c, c, m % 2 == 1 ? kLightGreen : kLightYellow);
        }
    for (int k = 1; k <= kShownBins; ++k) s.SetText(k + 1, 0, BinLabel(120 - 5 * k));

    for (int m = 1; m <= kMonths; ++m)
        for (int n = 1; n <= site.Num_Of_DB_Bins(static_cast<int16_t>(m)); ++n) {
            const int lowerEdge = site.DB_bin(m, n);
            for (int p = 1; p <= kPeriods; ++p) {
                const int hours = site.DB_occ(m, n, p);
                if (hours <= 0) continue;
                // BinRow is reached only for a period that has hours, so here an out-of-range bin
                // raises only if it holds hours; AnnualBinSheet computes the row before checking
                // hours.
                s.SetText(BinRow(lowerEdge, 25), kPeriods * (m - 1) + p,
                          std::to_string(hours) + "   (" + Temperature(u, site.MCWB(m, n, p), "0") + u.Tunits() + ")");
            }
        }
    s.SetMergeRow(0, true);
    s.SetMergeRow(1, true);
    s.SetMergeCol(0, true);
    return s;
}

Sheet AnnualBinSheet(const clsWeatherSite& site) {
    // One heading row and 28 bin rows; the columns are the label, the six periods and the annual
    // total.
    Sheet s(1 + kShownBins, 2 + kPeriods, 1, 1);
    s.SetWordWrap(true);
    s.SetText(0, 0, "Temperature Bin");
    for (int p = 1; p <= kPeriods; ++p) s.SetText(0, p, kPeriodName[p]);
    s.SetText(0, kPeriods + 1, "Annual Total");
    s.SetColWidth(0, 1500);
    for (int c = 1; c <= kPeriods + 1; ++c) {
        s.SetColWidth(c, 1100);
        s.FillBack(1, kShownBins, c, c, c <= kPeriods ? kLightYellow : kLightGreen);
    }
    for (int k = 1; k <= kShownBins; ++k) s.SetText(k, 0, BinLabel(120 - 5 * k));

    // Sums kept as numbers; a cell that never receives hours stays empty.
    int hours[kShownBins + 1][kPeriods + 2] = {};
    for (int m = 1; m <= kMonths; ++m)
        for (int n = 1; n <= site.Num_Of_DB_Bins(static_cast<int16_t>(m)); ++n) {
            // Offset 24 puts 115 °F at row 1, and the row is computed for every listed bin before
            // any hours are looked at.
            const int row = BinRow(site.DB_bin(m, n), 24);
            for (int p = 1; p <= kPeriods; ++p) {
                const int h = site.DB_occ(m, n, p);
                if (h <= 0) continue;
                hours[row][p] += h;
                hours[row][kPeriods + 1] += h;
                // Both texts are rewritten after each addition, so the final write holds the full
                // sum across all months.
                s.SetText(row, p, std::to_string(hours[row][p]));
                s.SetText(row, kPeriods + 1, std::to_string(hours[row][kPeriods + 1]));
            }
        }
    s.SetMergeRow(0, true);
    s.SetMergeCol(0, true);
    return s;
}

WeatherTables ReadWeatherTables(int siteNumber) {
    clsWeatherSite site;
    // true reads the bins as well, which the two bin sheets need.
    site.Read_Weather_Data_From_File(static_cast<int16_t>(siteNumber), true);
    return {MonthlySummarySheet(site), MonthlyBinSheet(site), AnnualBinSheet(site)};
}

} // namespace lookup
