// The record set behind a construction catalogue (clsWallType over WallData, clsRoofType over
// RoofData).  It is opened once on gDatabase and held for the life of its owner; every read first
// positions it on the record it needs, so calls may come in any order.
#pragma once
#include "core/Database.h"

#include <cstdint>
#include <string>

namespace loads {

class ConstructionCatalogue {
public:
    // Runs `sql` on gDatabase; loads::DataError when no database is open.
    explicit ConstructionCatalogue(const char* sql);

    int RecordCount() const { return rs_.RecordCount(); }

    // The record at `position` (from 0), which holds construction `type` of the `kind` named
    // ("Wall", "Roof").  A type below 1 or a position outside the table raises loads::DataError
    // naming the valid types 1..`lastType`.
    const core::Recordset& At(int position, const char* kind, int16_t type, int lastType) const;

    // The name of a transfer-function term field: letter and index ("B3", "D1").
    static std::string Term(char letter, int16_t n);

private:
    mutable core::Recordset rs_;
};

} // namespace loads
