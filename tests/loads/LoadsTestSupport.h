// Shared set-up of the loads tests: the reference database and the shared catalogues and weather
// site as the shell creates them, and throw-away databases built from reference rows for the
// cases the reference data never show (reordered, broken or odd-sized tables).
#pragma once
#include "../common/TestDatabase.h"
#include "loads/FiniteResults.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>
#include <vector>

namespace loadstest {

// Points the globals at fresh instances over `path` and restores the previous ones afterwards.
class SharedObjects {
public:
    explicit SharedObjects(const std::string& path = ORVANE_DB) : db_(path) {}
    core::Database& db() { return db_; }

private:
    // Each object is created once the ones it reads from are in their globals.
    core::Database db_;
    testdb::ScopedGlobal<core::Database*> setDb_{gDatabase, &db_};
    clsRoofType roofs_;
    testdb::ScopedGlobal<clsRoofType*> setRoofs_{gRoofTypes, &roofs_};
    clsWallType walls_;
    testdb::ScopedGlobal<clsWallType*> setWalls_{gWallTypes, &walls_};
    clsWeatherSite site_;
    testdb::ScopedGlobal<clsWeatherSite*> setSite_{gWeatherSite, &site_};
};

// A suite over the reference database and the shared objects, created once for the suite.
class ReferenceSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = new SharedObjects(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    static inline SharedObjects* shared_ = nullptr;
};

// A temporary database file: the reference database is attached as "ref", so statements copy
// real rows ("CREATE TABLE WeatherSites AS SELECT * FROM ref.WeatherSites") and then reorder,
// alter or add to them.  The file is removed when the object goes.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::vector<std::string>& statements) {
        char name[] = "/tmp/orvane_loads_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        close(fd);
        path_ = name;
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create scratch database");
        std::vector<std::string> all{"PRAGMA synchronous = OFF", "PRAGMA journal_mode = OFF", "ATTACH DATABASE '" + std::string(ORVANE_DB) + "' AS ref"};
        all.insert(all.end(), statements.begin(), statements.end());
        for (const auto& sql : all) {
            char* err = nullptr;
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                std::string msg = err ? err : "?";
                sqlite3_free(err);
                sqlite3_close(db);
                throw std::runtime_error(msg + " in: " + sql);
            }
        }
        sqlite3_close(db);
    }
    ~ScratchDatabase() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Copies of every table the loads classes read, taken from the reference database.
inline std::vector<std::string> CopyLoadsTables() {
    std::vector<std::string> s;
    for (const char* t : {"WeatherSites", "AnnualData", "BinData", "WallData", "RoofData", "CLTDWall", "CLTDRoof",
                          "CLTDCorr", "Max_SHGF", "GlassCLF", "LightsCLF", "PeopleCLF", "EquipmentCLF"})
        s.push_back(std::string("CREATE TABLE ") + t + " AS SELECT * FROM ref." + t + " ORDER BY rowid");
    return s;
}

// Every hourly result array the screens can ask for (both methods), flattened in a fixed order,
// to compare runs bit for bit.
inline std::vector<float> HourlyResultValues(const clsBuilding& b) {
    std::vector<float> v;
    const int graphs[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4},
                             {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {7, 1}, {7, 2},
                             {7, 3}, {8, 1}, {11, 1}, {13, 1}, {14, 1}, {15, 1}, {15, 5}, {15, 6}, {16, 1}, {16, 2},
                             {16, 3}, {17, 1}};
    for (const auto& g : graphs) {
        const loads::HourlyArray a = b.HourlyValues(static_cast<int16_t>(g[0]), static_cast<int16_t>(g[1]));
        for (int r = 1; r <= a.Rows(); ++r)
            for (int h = 1; h <= 24; ++h) v.push_back(a.Dimensions() == 1 ? a(h) : a(r, h));
    }
    return v;
}

// Every number the three load methods produce for `b` is finite; otherwise false, with `where`
// naming the first result that is not.
inline bool AllResultsFinite(clsBuilding& b, clsWeatherSite& site, std::string* where) {
    *where = loads::FirstNonFiniteResult(b, site);
    return where->empty();
}

} // namespace loadstest
