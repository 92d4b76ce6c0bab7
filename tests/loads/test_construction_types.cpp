// clsWallType and clsRoofType over the reference data and odd-sized copies.
#include "LoadsTestSupport.h"
#include "loads/LoadsTypes.h"

namespace {
// Fixture for the tests that read the shared wall and roof catalogues (gWallTypes, gRoofTypes)
// against the rows of gDatabase.
class ConstructionTypes : public loadstest::ReferenceSuite {};

// Opens every row of the named table; the name is pasted into the SQL text, so callers pass only
// fixed table names.
core::Recordset table(const char* name) { return gDatabase->OpenRecordset(std::string("SELECT * FROM ") + name); }
} // namespace

// Wall type i, counted from 1, must match the i-th row in recordset order, checked across the U,
// C, B and D columns.
TEST_F(ConstructionTypes, WallTypesByDeliveredPosition) {
    auto rs = table("WallData");
    ASSERT_EQ(gWallTypes->Num_Of_Wall_Types(), 14);
    for (int16_t i = 1; i <= 14; ++i, rs.MoveNext()) {
        EXPECT_EQ(gWallTypes->ASH_Num(i), rs.Field("ASH_Num").AsInt16()) << i;
        EXPECT_EQ(gWallTypes->Description(i), rs.Field("Description").AsString()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->U(i), rs.Field("U").AsFloat()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->C(i), rs.Field("C").AsFloat()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->B(i, 0), rs.Field("B0").AsFloat()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->B(i, 6), rs.Field("B6").AsFloat()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->D(i, 1), rs.Field("D1").AsFloat()) << i;
        EXPECT_FLOAT_EQ(gWallTypes->D(i, 6), rs.Field("D6").AsFloat()) << i;
    }
    // 0, 15 and -1 fall outside types 1..14 and raise DataError; B index 7 names a column past B6,
    // so the lookup fails in the database layer instead.
    for (int16_t bad : {0, 15, -1}) EXPECT_THROW(gWallTypes->U(bad), loads::DataError) << bad;
    EXPECT_THROW(gWallTypes->B(1, 7), core::DatabaseError);
}

// Roof type t occupies two records: position 2t-2 without a suspended ceiling and 2t-1 with one.
// For type 13 with a ceiling that is 2·13-1 = 25.
TEST_F(ConstructionTypes, RoofPairsWithoutThenWithSuspendedCeiling) {
    auto rs = table("RoofData");
    ASSERT_EQ(gRoofTypes->Num_Of_Roof_Types(), 13);
    auto at = [&rs](int position, const char* field) {
        rs.SetAbsolutePosition(position);
        return rs.Field(field).AsFloat();
    };
    // The ceiling values -1 and 2 fall back to the first record of the pair, so only 1 selects the
    // one with a ceiling.
    const struct { int16_t type, ceiling; int record; } cases[] = {
        {1, 0, 0}, {1, 1, 1}, {1, -1, 0}, {2, 1, 3}, {2, 0, 2}, {2, 2, 2}, {13, 1, 25}, {13, 0, 24}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(gRoofTypes->U(c.type, c.ceiling), at(c.record, "U")) << c.type << "/" << c.ceiling;
        EXPECT_FLOAT_EQ(gRoofTypes->C(c.type, c.ceiling), at(c.record, "C")) << c.type << "/" << c.ceiling;
        EXPECT_FLOAT_EQ(gRoofTypes->B(c.type, c.ceiling, 0), at(c.record, "B0")) << c.type << "/" << c.ceiling;
        EXPECT_FLOAT_EQ(gRoofTypes->D(c.type, c.ceiling, 6), at(c.record, "D6")) << c.type << "/" << c.ceiling;
    }
    // Number and description come from the second record of the pair.
    for (int16_t i = 1; i <= 13; ++i) {
        // 2i-1 is the second record of pair i.
        rs.SetAbsolutePosition(2 * i - 1);
        EXPECT_EQ(gRoofTypes->ASH_Num(i), rs.Field("ASH_Num").AsInt16());
        EXPECT_EQ(gRoofTypes->Description(i), rs.Field("Description").AsString());
    }
    // The position is the only state: a call in between changes nothing.
    const float u = gRoofTypes->U(2, 1);
    (void)gRoofTypes->Description(3);
    (void)gWallTypes->Description(3);
    // Exact comparison: other lookups in between must not move what U(2, 1) reads.
    EXPECT_EQ(gRoofTypes->U(2, 1), u);
    // 14 is one past the 13 roof types.
    for (int16_t bad : {0, 14, -2}) {
        EXPECT_THROW(gRoofTypes->U(bad, 0), loads::DataError) << bad;
        EXPECT_THROW(gRoofTypes->ASH_Num(bad), loads::DataError) << bad;
    }
}

TEST(ConstructionTypesData, OddRoofCountsNeverReadOutsideTheTable) {
    // Num_Of_Roof_Types rounds halves to even: 5 records -> 2 types, 7 records -> 4 types.
    const struct { int records; int16_t types; } cases[] = {{4, 2}, {5, 2}, {7, 4}};
    for (const auto& c : cases) {
        auto s = loadstest::CopyLoadsTables();
        // Keeps only the rows with rowid at most `records`, giving catalogues with odd record
        // counts.
        s.push_back("DELETE FROM RoofData WHERE rowid > " + std::to_string(c.records));
        loadstest::ScratchDatabase scratch(s);
        // The gRoofTypes checks below expect the catalogue to reflect this truncated copy.
        loadstest::SharedObjects objects(scratch.path());
        EXPECT_EQ(gRoofTypes->Num_Of_Roof_Types(), c.types) << c.records;
        // With four records, type 2 is records 2 (without) and 3 (with).
        if (c.records == 4) {
            auto rs = objects.db().OpenRecordset("SELECT * FROM RoofData");
            rs.SetAbsolutePosition(3);
            EXPECT_FLOAT_EQ(gRoofTypes->U(2, 1), rs.Field("U").AsFloat());
            rs.SetAbsolutePosition(2);
            EXPECT_FLOAT_EQ(gRoofTypes->U(2, 0), rs.Field("U").AsFloat());
        }
        // The last counted type's record with ceiling may lie beyond the table: an error, not a read.
        const int16_t last = c.types;
        // With 7 records and 4 types, 2·4 = 8 > 7: the with-ceiling record at position 7 lies past
        // the last position, 6. The without-ceiling record at position 6 is still readable. With 4
        // or 5 records this branch does not run.
        if (2 * last > c.records) {
            EXPECT_THROW(gRoofTypes->ASH_Num(last), loads::DataError) << c.records;
            EXPECT_THROW(gRoofTypes->U(last, 1), loads::DataError) << c.records;
            EXPECT_NO_THROW(gRoofTypes->U(last, 0)) << c.records;
        }
    }
}
