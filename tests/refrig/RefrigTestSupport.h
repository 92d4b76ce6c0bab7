// Shared pieces of the refrigerant tests: the reference database, a loaded model, the unit flag
// for one scope and a modified copy of the refrigerant tables.
#pragma once
#include "core/Database.h"
#include "core/Globals.h"
#include "refrig/clsRefrigerant.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace refrigtest {

inline core::Database& db() {
    static core::Database d(ORVANE_DB);
    return d;
}

inline clsRefrigerant Loaded(const std::string& name, const core::Database& from = db()) {
    clsRefrigerant r;
    r.GetRefrigerantData(name, from);
    return r;
}

// Sets the unit flag for the life of the object.
struct Units {
    explicit Units(bool si) : saved(UseSIUnits) { UseSIUnits = si ? kTrue : kFalse; }
    ~Units() { UseSIUnits = saved; }
    int16_t saved;
};

// Points gRefrigerant at a model for the life of the object.
struct SelectedRefrigerant {
    explicit SelectedRefrigerant(clsRefrigerant& r) : saved(gRefrigerant) { gRefrigerant = &r; }
    ~SelectedRefrigerant() { gRefrigerant = saved; }
    clsRefrigerant* saved;
};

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
