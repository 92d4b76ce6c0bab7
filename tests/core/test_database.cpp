/*
 * Checks the database wrapper against a scratch SQLite file rebuilt for each test, and against
 * missing or non-database files. The checks cover recordset movement and field conversion, bound
 * parameters, read-only opening, and exact screen-text lookup by identifier.
 */
#include "core/Database.h"
#include "core/ScreenText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using core::Database;
using core::DatabaseError;

namespace {

// A scratch database with a few rows in a deliberate non-key order.
class ScratchDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test programs off the same file; removing any leftover
        // first keeps CREATE TABLE from failing on tables from an earlier run.
        path_ = (fs::temp_directory_path() / ("orvane_scratch_" + std::to_string(::getpid()) + ".db")).string();
        fs::remove(path_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE ScreenText (TextID TEXT, Text TEXT);"
            "INSERT INTO ScreenText VALUES ('Bin', '<p>upper</p>'), ('bin', '<p>lower</p>'), ('Empty', '');"
            "CREATE TABLE T (k INTEGER, name TEXT, x REAL);"
            "INSERT INTO T VALUES (3, 'c', 2.5), (1, 'a', 3.5), (2, 'b', -1.5);";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove(path_); }
    std::string path_;
};

} // namespace

TEST_F(ScratchDb, RowsComeBackInStoredOrderAndFieldsConvert) {
    Database db(path_);
    auto rs = db.OpenRecordset("SELECT * FROM T");
    // Walking to the end and back leaves the cursor on the first stored row, k = 3, not the lowest
    // key.
    rs.MoveLast();
    rs.MoveFirst();
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Field("k").AsInt32(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs.Field(1).AsString(), "a");
    // The integer conversions round halves to even, so 3.5 and 2.5 both end on even neighbours.
    EXPECT_EQ(rs.Field("x").AsInt16(), 4);  // 3.5 -> 4
    rs.SetAbsolutePosition(0);
    EXPECT_EQ(rs.Field("x").AsInt16(), 2);  // 2.5 -> 2
    EXPECT_FLOAT_EQ(rs.Field(2).AsFloat(), 2.5f);
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(rs.Field("x").AsInt32(), -2);  // -1.5 -> -2
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    // Stepping past the last row sets EOF, after which any field read throws.
    rs.MoveNext();
    EXPECT_TRUE(rs.EOFReached());
    EXPECT_THROW(rs.Field("k"), DatabaseError);
}

TEST_F(ScratchDb, BoundParametersAreNeverSqlText) {
    Database db(path_);
    // The quoted text is compared as one value, so it matches no row.
    auto rs = db.OpenRecordset("SELECT * FROM T WHERE name = ?", {std::string("a' OR '1'='1")});
    EXPECT_EQ(rs.RecordCount(), 0);
    auto two = db.OpenRecordset("SELECT * FROM T WHERE k = ? AND name = ?", {int64_t{2}, std::string("b")});
    EXPECT_EQ(two.RecordCount(), 1);
    auto ordered = db.OpenRecordset("SELECT * FROM T ORDER BY k");
    EXPECT_EQ(ordered.Field("name").AsString(), "a");
    EXPECT_THROW(ordered.Field("nosuch"), DatabaseError);
    EXPECT_THROW(ordered.Field(7), DatabaseError);
}

TEST_F(ScratchDb, OpenedReadOnly) {
    Database db(path_);
    // Writing must throw, and the unchanged count of 3 shows no row slipped in.
    EXPECT_THROW(db.OpenRecordset("INSERT INTO T VALUES (9, 'z', 0)"), DatabaseError);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM T").RecordCount(), 3);
}

TEST_F(ScratchDb, ScreenTextMatchesIdentifiersExactly) {
    Database db(path_);
    EXPECT_EQ(core::GetScreenText(db, "Bin"), "<p>upper</p>");
    EXPECT_EQ(core::GetScreenText(db, "bin"), "<p>lower</p>");
    EXPECT_THROW(core::GetScreenText(db, "BIN"), core::ScreenTextMissing);
    // Stored empty text counts as missing, just like an absent or differently cased identifier.
    EXPECT_THROW(core::GetScreenText(db, "Empty"), core::ScreenTextMissing);
    EXPECT_THROW(core::GetScreenText(db, "x' OR '1'='1"), core::ScreenTextMissing);
}

TEST(Database, MissingOrForeignFilesFailClearly) {
    EXPECT_THROW(Database("/nonexistent/orvane.db"), DatabaseError);
    auto junk = fs::temp_directory_path() / ("orvane_junk_" + std::to_string(::getpid()) + ".db");
    {
        std::ofstream out(junk);
        out << "this is not a database file, just some text that is long enough to fill a header page";
    }
    // The constructor itself must reject a file that exists but is not a database.
    EXPECT_THROW({ Database db(junk.string()); }, DatabaseError);
    fs::remove(junk);
}
