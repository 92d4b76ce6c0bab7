/*
 * Reads the LiBr table into a fixed 18-by-12 float array, record by record in stored order, from
 * the global database or from a given one.
 */
#include "refrig/LiBrTable.h"

#include "core/Database.h"
#include "core/Globals.h"

#include <stdexcept>

namespace refrig {

LiBrTable LoadLiBrTable() {
    if (!gDatabase) throw std::logic_error("LiBr table: the reference database is not open");
    return LoadLiBrTable(*gDatabase);
}

LiBrTable LoadLiBrTable(const core::Database& db) {
    core::Recordset rs = db.OpenRecordset("SELECT * FROM LiBr");
    // A short recordset throws before any field is read, so the caller never receives a partly
    // filled array.
    if (rs.RecordCount() < kLiBrRecords) throw std::runtime_error("LiBr table: fewer than 18 records");
    LiBrTable a{};
    rs.MoveLast();
    rs.MoveFirst();
    for (int r = 0; r < kLiBrRecords; ++r) {
        for (int f = 0; f < kLiBrFields; ++f) a[r][f] = rs.Field(f).AsFloat();
        rs.MoveNext();
    }
    rs.Close();
    return a;
}

} // namespace refrig
