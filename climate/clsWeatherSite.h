// The climate data of one weather site, read from the reference database: name and position,
// monthly and annual temperature statistics, degree days, horizontal irradiation and, on request,
// the dry-bulb temperature bins by month and four-hour period plus the annual bin histogram.
//
// Temperatures are °F, altitude ft, irradiation Btu/ft² per day.  Months run 1..12; the monthly
// arrays carry the annual value as element 13.  Periods 1..6 are the four-hour periods of the day
// from midnight; period 7 exists and always reads 0.  Annual bin index k (-5..23) is the bin from
// 5k °F to 5k + 5 °F.
#pragma once
#include <cstdint>
#include <string>

class clsWeatherSite {
public:
    static constexpr int kMaxBins = 20;     // bins per month
    static constexpr int kPeriods = 7;      // 6 used, the 7th always 0
    static constexpr int kFirstBinIndex = -5;
    static constexpr int kLastBinIndex = 23;

    clsWeatherSite() = default;   // empty until the first read

    // Reads site `siteNumber` from gDatabase; with `withBins` also rebuilds all bin data, without
    // it the bin data of the previous read stay in place.
    // A missing WeatherSites row raises core::DataError before anything changes.  Monthly or bin
    // records that break the data requirements (a month outside 1..12, fewer or more than 12
    // monthly records, a 21st bin in a month, a bin whose temperature / 5 rounds outside -5..23)
    // are skipped - nothing is written outside the arrays - and, once everything valid has been
    // read, one core::DataError lists what was skipped.
    void Read_Weather_Data_From_File(int16_t siteNumber, bool withBins);

    const std::string& Site_name() const { return name_; }
    float Altitude() const { return altitude_; }
    float Latitude() const { return latitude_; }
    float Longitude() const { return longitude_; }   // west positive
    // Standard time of the site, hours from UTC, east positive (Denver -7, Singapore 8).
    float TimeZone() const { return timeZone_; }
    // Meridian of the site's standard time, degrees west positive like the longitude: -15·TimeZone
    // (Denver and Boston's clocks keep the time of 105 °W and 75 °W).
    float StandardMeridian() const { return -15.0f * timeZone_; }

    // Month 1..13 (13 = annual); another month raises std::out_of_range.
    float Out_Des_Temp(int16_t month) const { return Ave_T(month); }
    float max_out_temp(int16_t month) const { return Max_T(month); }
    float Daily_Range(int16_t month) const;
    float Max_T(int16_t month) const;
    float Min_T(int16_t month) const;
    float Ave_T(int16_t month) const;
    int16_t HDD(int16_t month) const;
    int16_t CDD(int16_t month) const;
    int16_t Ih(int16_t month) const;

    // Month 1..12.
    int16_t Num_Of_DB_Bins(int16_t month) const;
    // Indices of any numeric type, each rounded to an integer (halves to even) before use:
    // month 1..12, bin 1..20, period 1..7.
    int16_t DB_bin(double month, double bin) const;
    int16_t DB_occ(double month, double bin, double period) const;
    int16_t MCWB(double month, double bin, double period) const;
    // Annual hours of bin index -5..23.
    int16_t Bin_Hours(int16_t index) const;

private:
    static int monthIndex(int m, int last);
    static int binSlot(double month, double bin, int& m);
    static int periodIndex(double period);

    std::string name_;
    float latitude_ = 0, longitude_ = 0, altitude_ = 0, timeZone_ = 0;
    float maxT_[14]{}, minT_[14]{}, aveT_[14]{};
    int16_t hdd_[14]{}, cdd_[14]{}, ih_[14]{};
    int16_t numBins_[13]{};
    int16_t binTemp_[13][kMaxBins + 1]{};
    int16_t binHours_[13][kMaxBins + 1][kPeriods + 1]{};
    int16_t mcwb_[13][kMaxBins + 1][kPeriods + 1]{};
    int16_t annualHours_[kLastBinIndex - kFirstBinIndex + 1]{};
};
