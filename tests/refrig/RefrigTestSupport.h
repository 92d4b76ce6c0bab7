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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace refrigtest {

inline core::Database& db() { return testdb::Reference(); }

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
                                   "CREATE TABLE Sup AS SELECT * FROM ref.Sup ORDER BY rowid; DETACH DATABASE ref;" +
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

} // namespace refrigtest
