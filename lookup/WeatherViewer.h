// The weather-site viewer's three tables for one site, in the units now in force: the monthly
// summary (temperatures, degree days, horizontal irradiation), the hours in each 5 °F dry-bulb
// bin by month and four-hour period with the mean coincident wet bulb, and the annual bin hours
// by period with their totals.
#pragma once
#include "lookup/TableSheet.h"

#include <string>
#include <vector>

class clsWeatherSite;

namespace lookup {

constexpr int kWeatherSites = 60;

// Bins shown: 28 rows from 115..120 °F down to -20..-15 °F.
constexpr int kShownBins = 28;
constexpr int kTopBinLowerEdge = 115;   // °F

// The names of sites 1..60 in order (read without their bins).
std::vector<std::string> WeatherSiteNames();

// Grids of a site read with its bins.
Sheet MonthlySummarySheet(const clsWeatherSite& site);
Sheet MonthlyBinSheet(const clsWeatherSite& site);
Sheet AnnualBinSheet(const clsWeatherSite& site);

// The three grids of site 1..60, read afresh with its bins.
struct WeatherTables {
    Sheet monthly, monthlyBins, annualBins;
};
WeatherTables ReadWeatherTables(int siteNumber);

// Label of a bin whose lower edge is `lowerEdge` °F: both edges in the units now in force,
// e.g. "115°F to 120°F" or "46°C to 49°C".
std::string BinLabel(int lowerEdge);

// The four-hour periods 1..6 as the bin grids head them.
const char* PeriodName(int period);

} // namespace lookup
