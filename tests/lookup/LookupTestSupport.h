// Shared pieces of the lookup tests: the unit flag for one scope, the data CSVs read as text
// independently of the database, and a copy of one reference table with SQL applied.
#pragma once
#include "../common/TestDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lookuptest {

struct Units : testdb::ScopedGlobal<int16_t> {
    explicit Units(bool si) : ScopedGlobal(UseSIUnits, si ? kTrue : kFalse) {}
};

// Rows of data/<file> (header dropped), fields as text; double quotes group a field.
inline std::vector<std::vector<std::string>> ReadCsv(const std::string& file) {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/data/" + file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"') quoted = !quoted;
            else if (ch == ',' && !quoted) row.emplace_back();
            else row.back() += ch;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A database holding a copy of the named reference tables with `sql` applied afterwards; gDatabase
// points at it for the life of the object.
class ModifiedTables {
public:
    ModifiedTables(const std::vector<std::string>& tables, const std::string& sql) {
        static std::atomic<int> serial{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("orvane_lookup_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".db"))
                    .string();
        std::filesystem::remove(path_);
        sqlite3* h = nullptr;
        sqlite3_open(path_.c_str(), &h);
        std::string script = "ATTACH DATABASE '" + std::string(ORVANE_DB) + "' AS ref;";
        for (const auto& t : tables) script += "CREATE TABLE " + t + " AS SELECT * FROM ref." + t + " ORDER BY rowid;";
        script += "DETACH DATABASE ref;" + sql;
        char* err = nullptr;
        rc_ = sqlite3_exec(h, script.c_str(), nullptr, nullptr, &err);
        if (err) error_ = err;
        sqlite3_free(err);
        sqlite3_close(h);
        if (rc_ == SQLITE_OK) {
            db_ = std::make_unique<core::Database>(path_);
            saved_ = gDatabase;
            gDatabase = db_.get();
        }
    }
    ~ModifiedTables() {
        if (db_) gDatabase = saved_;
        db_.reset();
        std::filesystem::remove(path_);
    }
    ModifiedTables(const ModifiedTables&) = delete;
    ModifiedTables& operator=(const ModifiedTables&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    const std::string& Error() const { return error_; }

private:
    std::string path_, error_;
    int rc_ = 0;
    std::unique_ptr<core::Database> db_;
    core::Database* saved_ = nullptr;
};

} // namespace lookuptest
