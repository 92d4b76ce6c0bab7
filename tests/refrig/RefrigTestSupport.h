// Shared pieces of the refrigerant tests: the reference database, a loaded model, the unit flag
// for one scope, the data files read without the model and a modified copy of the refrigerant
// tables.
#pragma once
#include "../common/TestDatabase.h"
#include "core/Val.h"
#include "refrig/clsRefrigerant.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace refrigtest {

inline core::Database& db() { return testdb::Reference(); }

// Every refrigerant of the reference database, in index order; the classic nine are the first.
inline std::vector<std::string> AllNames(const core::Database& from = db()) {
    std::vector<std::string> out;
    for (const auto& info : RefrigerantCatalogue(from)) out.push_back(info.name);
    return out;
}

inline clsRefrigerant Loaded(const std::string& name, const core::Database& from = db()) {
    clsRefrigerant r;
    r.GetRefrigerantData(name, from);
    return r;
}

// Sets the unit flag for the life of the object.
struct Units : testdb::ScopedGlobal<int16_t> {
    explicit Units(bool si) : ScopedGlobal(UseSIUnits, si ? kTrue : kFalse) {}
};

// Points gRefrigerant at a model for the life of the object.
struct SelectedRefrigerant : testdb::ScopedGlobal<clsRefrigerant*> {
    explicit SelectedRefrigerant(clsRefrigerant& r) : ScopedGlobal(gRefrigerant, &r) {}
};

// Rows of one data CSV (header dropped) as numbers, read independently of the database.
inline std::vector<std::vector<double>> ReadCsv(const std::string& file) {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/data/" + file);
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) row.push_back(core::ReadDecimal(cell));   // stod would follow the locale
        rows.push_back(row);
    }
    return rows;
}

// A copy of the refrigerant tables (Sat, SupRange, Sup) with SQL statements applied, in a
// temporary database file removed afterwards.
class ModifiedTables {
public:
    explicit ModifiedTables(const std::string& sql) {
        static std::atomic<int> serial{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("orvane_refrig_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".db"))
                    .string();
        std::filesystem::remove(path_);
        sqlite3* h = nullptr;
        sqlite3_open(path_.c_str(), &h);
        const std::string script = "ATTACH DATABASE '" + std::string(ORVANE_DB) +
                                   "' AS ref; CREATE TABLE Sat AS SELECT * FROM ref.Sat ORDER BY rowid;"
                                   "CREATE TABLE SupRange AS SELECT * FROM ref.SupRange ORDER BY rowid;"
                                   "CREATE TABLE Sup AS SELECT * FROM ref.Sup ORDER BY rowid;"
                                   "CREATE TABLE Refrigerants AS SELECT * FROM ref.Refrigerants ORDER BY rowid; DETACH DATABASE ref;" +
                                   sql;
        char* err = nullptr;
        rc_ = sqlite3_exec(h, script.c_str(), nullptr, nullptr, &err);
        if (err) error_ = err;
        sqlite3_free(err);
        sqlite3_close(h);
    }
    ~ModifiedTables() { std::filesystem::remove(path_); }
    ModifiedTables(const ModifiedTables&) = delete;
    ModifiedTables& operator=(const ModifiedTables&) = delete;

    const std::string& Path() const { return path_; }
    bool Ok() const { return rc_ == SQLITE_OK; }
    const std::string& Error() const { return error_; }

private:
    std::string path_, error_;
    int rc_ = 0;
};

// The saturation entry of refrigerant `index` (1-based, ascending pressure) whose value is
// changed: "(SELECT rowid FROM Sat WHERE RefrigIndex = 5 ORDER BY PSat LIMIT 1 OFFSET k-1)".
inline std::string SatRow(int index, int entry) {
    return "(SELECT rowid FROM Sat WHERE RefrigIndex = " + std::to_string(index) + " ORDER BY PSat LIMIT 1 OFFSET " +
           std::to_string(entry - 1) + ")";
}
// Record `record` (1..162) of refrigerant `index` in table Sup.
inline std::string SupRow(int index, int record) {
    return "(SELECT rowid FROM Sup WHERE RefrigIndex = " + std::to_string(index) + " ORDER BY rowid LIMIT 1 OFFSET " +
           std::to_string(record - 1) + ")";
}

// One refrigerant's tables read straight from the data files (not through the model), with the
// property look-ups worked the way a student works them by hand: between the saturation table's
// rows as Sat() says, and in the superheat table by superheat above saturation -- on each bracketing grid isobar the
// value at the same superheat, between the saturated vapour and the grid points above it, then
// linearly in pressure.  Units as stored: kPa, °C, kJ/kg, kJ/(kg·K), m³/kg.
class HandTables {
public:
    enum Column { kP = 1, kT, kVf, kVg, kHf, kHg, kSf, kSg };
    enum Block { kV = 0, kS = 1, kH = 2 };

    // Refrigerants 1..9 come from the classic files, the later ones from the *_modern files.
    explicit HandTables(int index) {
        const bool modern = index > clsRefrigerant::kClassicCount;
        const std::string suffix = modern ? "_modern.csv" : ".csv";
        for (const auto& row : ReadCsv("Sat" + suffix))
            if (static_cast<int>(row[0]) == index) sat_.push_back(row);
        const auto range = ReadCsv("SupRange" + suffix);
        const int column = modern ? index - clsRefrigerant::kClassicCount - 1 : index - 1;
        for (size_t k = 0; k < range.size(); ++k) (k < 54 ? p_ : t_).push_back(range[k][column]);
        std::vector<std::vector<double>> rows;
        for (const auto& row : ReadCsv("Sup" + suffix))
            if (static_cast<int>(row[0]) == index) rows.push_back(std::vector<double>(row.begin() + 1, row.end()));
        for (int b = 0; b < 3; ++b) grid_[b].assign(rows.begin() + 54 * b, rows.begin() + 54 * (b + 1));
    }

    // Column `c` at argument x of column `by` (kT or kP) between the two saturation rows around
    // it, as a handbook user interpolates: ln p straight in the reciprocal absolute temperature,
    // ln vg straight in ln p, everything else straight in temperature.  Beyond the table's ends
    // every column is extended straight in x.
    double Sat(Column by, double x, Column c) const {
        size_t k = 1;
        while (k + 1 < sat_.size() && sat_[k][by] <= x) ++k;
        const std::vector<double>& a = sat_[k - 1];
        const std::vector<double>& b = sat_[k];
        if (x < a[by] || x > b[by]) return a[c] + (x - a[by]) / (b[by] - a[by]) * (b[c] - a[c]);
        const double ka = 1 / (a[kT] + 273.15), kb = 1 / (b[kT] + 273.15);
        const double lnPa = std::log(a[kP]), lnPb = std::log(b[kP]);
        // The fraction of the way from row a to row b in ln p, and the temperature there.
        const double f = by == kP ? (std::log(x) - lnPa) / (lnPb - lnPa) : (1 / (x + 273.15) - ka) / (kb - ka);
        const double t = by == kT ? x : 1 / (ka + f * (kb - ka)) - 273.15;
        switch (c) {
        case kP: return std::exp(lnPa + f * (lnPb - lnPa));
        case kT: return t;
        case kVg: return a[kVg] * std::pow(b[kVg] / a[kVg], f);
        default: return a[c] + (t - a[kT]) / (b[kT] - a[kT]) * (b[c] - a[c]);
        }
    }

    // Block b on grid isobar i (0-based) at temperature t: the saturated vapour at the isobar's
    // pressure and the superheated grid points above it, joined by straight lines.
    double OnIsobar(Block b, size_t i, double t) const {
        static constexpr Column kSatOf[3] = {kVg, kSg, kHg};
        std::vector<std::pair<double, double>> pts{{Sat(kP, p_[i], kT), Sat(kP, p_[i], kSatOf[b])}};
        for (size_t j = 0; j < t_.size(); ++j)
            if (grid_[b][i][j] > 0) pts.push_back({t_[j], grid_[b][i][j]});
        size_t k = 1;
        while (k + 1 < pts.size() && pts[k].first <= t) ++k;
        const double f = (t - pts[k - 1].first) / (pts[k].first - pts[k - 1].first);
        return pts[k - 1].second + f * (pts[k].second - pts[k - 1].second);
    }

    // Superheated vapour at t (°C) and p (kPa), by superheat above saturation.
    double Superheated(Block b, double t, double p) const {
        size_t i = 1;
        while (i + 1 < p_.size() && p_[i] <= p) ++i;
        const double superheat = t - Sat(kP, p, kT);
        const double lo = OnIsobar(b, i - 1, Sat(kP, p_[i - 1], kT) + superheat);
        const double hi = OnIsobar(b, i, Sat(kP, p_[i], kT) + superheat);
        return lo + (hi - lo) * (p - p_[i - 1]) / (p_[i] - p_[i - 1]);
    }

    // The temperature at which the superheated property reaches `target` at p, by bisection.
    double TemperatureFor(Block b, double target, double p) const {
        double lo = Sat(kP, p, kT), hi = lo + 200;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2;
            (Superheated(b, mid, p) < target ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }

    // The simple cycle of the simulation, worked by hand: 5 K superheat at the compressor inlet,
    // isentropic efficiency 0.85, saturated liquid from the condenser, isenthalpic throttling.
    struct Cycle {
        double h1, s1, t2s, h2s, h2, h3, cop;
    };
    Cycle Solve(double tc, double te) const {
        Cycle c{};
        const double p1 = Sat(kT, te, kP), p2 = Sat(kT, tc, kP);
        c.h1 = Superheated(kH, te + 5, p1);
        c.s1 = Superheated(kS, te + 5, p1);
        c.t2s = TemperatureFor(kS, c.s1, p2);
        c.h2s = Superheated(kH, c.t2s, p2);
        c.h2 = c.h1 + (c.h2s - c.h1) / 0.85;
        c.h3 = Sat(kT, tc, kHf);
        c.cop = (c.h1 - c.h3) / (c.h2 - c.h1);
        return c;
    }

    double GridP(size_t i) const { return p_.at(i); }
    double GridT(size_t j) const { return t_.at(j); }
    double Grid(Block b, size_t i, size_t j) const { return grid_[b].at(i).at(j); }

private:
    std::vector<std::vector<double>> sat_;
    std::vector<double> p_, t_;
    std::vector<std::vector<double>> grid_[3];
};

} // namespace refrigtest
