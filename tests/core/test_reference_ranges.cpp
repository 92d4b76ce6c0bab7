// The physical range of every numeric column: the reference data lie inside them, a damaged value
// is refused with its table, row and column, both by the program opening the database and by the
// database builder.
#include "core/Database.h"
#include "core/ReferenceRanges.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Temporary folder with a unique name from mkdtemp, removed with all its contents when the object
// goes out of scope.
struct Scratch {
    fs::path dir;
    Scratch() {
        char name[] = "/tmp/orvane-ranges-XXXXXX";
        dir = ::mkdtemp(name);
    }
    ~Scratch() { fs::remove_all(dir); }
};

// A copy of the reference database with `sql` applied.
std::string damagedCopy(const Scratch& s, const std::string& sql) {
    // Overwrites any earlier copy at the same path, then applies the SQL through sqlite3 directly
    // rather than through core::Database; failed EXPECTs are reported, but the path is returned
    // anyway.
    const std::string path = (s.dir / "orvane.db").string();
    fs::copy_file(ORVANE_DB, path, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // sqlite3_exec sets err only on failure; sqlite3_free accepts a null pointer.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return path;
}

// Returns the refusal message, which must carry problem OutOfRange, or "accepted" when the damage
// went unnoticed, a text the callers' searches will not find.
std::string refusal(const std::string& path) {
    try {
        core::CheckReferenceRanges(core::Database(path));
    } catch (const core::DatabaseError& e) {
        EXPECT_EQ(e.Problem(), core::DatabaseProblem::OutOfRange);
        return e.what();
    }
    return "accepted";
}

} // namespace

// Builds the set of every ranged "table.column" name, then requires each INTEGER or REAL column of
// every table in the database to be in it.
TEST(ReferenceRanges, EveryNumericColumnHasARangeAndTheReferenceDataLieInside) {
    core::Database db(ORVANE_DB);
    std::set<std::string> ranged;
    for (const auto& r : core::ReferenceColumnRanges())
        for (const auto& c : r.columns) ranged.insert(std::string(r.table) + "." + c);
    auto tables = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table'");
    int numeric = 0;
    for (; !tables.EOFReached(); tables.MoveNext()) {
        const std::string t = tables.Field("name").AsString();
        auto cols = db.OpenRecordset("SELECT name, type FROM pragma_table_info(?)", {t});
        for (; !cols.EOFReached(); cols.MoveNext()) {
            const std::string type = cols.Field("type").AsString();
            if (type != "INTEGER" && type != "REAL") continue;
            ++numeric;
            EXPECT_TRUE(ranged.count(t + "." + cols.Field("name").AsString())) << t << "." << cols.Field("name").AsString();
        }
    }
    // Every numeric column found was required to be in the set, so a set larger than their count
    // holds at least one extra name.
    EXPECT_EQ(static_cast<int>(ranged.size()), numeric);   // and no range names a column that does not exist
    EXPECT_NO_THROW(core::CheckReferenceRanges(db));
}

// The damage covers a value far too large, a value above a column's limit, text in a numeric
// column, NULL and negative infinity. The message quotes text, shows NULL as "empty", 1e308 as
// "1e+308" and -9e999 as "-inf".
TEST(ReferenceRanges, ADamagedValueIsRefusedWithItsTableRowAndColumn) {
    const struct {
        const char* sql;
        const char* says;
    } cases[] = {
        {"UPDATE AnnualData SET Tmax = 1e308 WHERE rowid = 5", "table AnnualData, row 5, column Tmax is 1e+308"},
        {"UPDATE WeatherSites SET HDD = 40000 WHERE rowid = 60", "table WeatherSites, row 60, column HDD is 40000"},
        {"UPDATE BinData SET totalocc = 'many' WHERE rowid = 3", "table BinData, row 3, column totalocc is \"many\""},
        {"UPDATE Sat SET PSat = NULL WHERE rowid = 7", "table Sat, row 7, column PSat is empty"},
        {"UPDATE GlassCLF SET Hr13 = 1.5 WHERE rowid = 2", "table GlassCLF, row 2, column Hr13 is 1.5"},
        {"UPDATE usdesign SET S1DB = -9e999 WHERE rowid = 1", "table usdesign, row 1, column S1DB is -inf"},
    };
    for (const auto& c : cases) {
        // A new Scratch for each case, so each damage is applied to a fresh copy.
        Scratch s;
        const std::string msg = refusal(damagedCopy(s, c.sql));
        EXPECT_NE(msg.find(c.says), std::string::npos) << c.sql << "\n" << msg;
        // Every refusal must also state the allowed range.
        EXPECT_NE(msg.find("it must be a number from"), std::string::npos) << msg;
    }
}

// The builder refuses the same value in a table's CSV and writes no database.
TEST(ReferenceRanges, TheDatabaseBuilderRefusesAWeatherValueOf1e308) {
    // The data folder links to every real CSV except AnnualData.csv, which is written below as an
    // edited copy.
    Scratch s;
    const fs::path data = s.dir / "data";
    fs::create_directory(data);
    for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "data"))
        if (e.path().filename() != "AnnualData.csv") fs::create_symlink(e.path(), data / e.path().filename());
    std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "data/AnnualData.csv");
    std::ofstream out(data / "AnnualData.csv");
    std::string line;
    // n counts lines from 0 with the header line first, so n == 3 is the third data row, the row
    // the builder's message must call row 3.
    for (int n = 0; std::getline(in, line); ++n) {
        if (n == 3) line = "1,3,1e308,32.0,45.0,600,0,1500";   // row 3: site 1, March
        out << line << "\n";
    }
    out.close();
    const fs::path db = s.dir / "orvane.db";
    // stderr goes to err.txt so its message can be searched; std::system returns a wait status,
    // which WIFEXITED and WEXITSTATUS decode.
    const std::string command = std::string(ORVANE_MKDB) + " " + data.string() + " " + db.string() + " 2>" +
                                (s.dir / "err.txt").string();
    const int status = std::system(command.c_str());
    // The builder must exit on its own with a non-zero code, not be killed by a signal, and must
    // leave no database file.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream err(s.dir / "err.txt");
    std::stringstream text;
    text << err.rdbuf();
    EXPECT_NE(text.str().find("table AnnualData, row 3, column Tmax is 1e+308"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists(db));
}
