/*
 * Opens a catalogue query on the global database once, then serves each read by moving the one
 * held record set to an absolute position. Each At call moves that shared cursor, so a returned
 * reference shows whichever record the latest call chose.
 */
#include "loads/ConstructionCatalogue.h"

#include "core/Globals.h"
#include "loads/LoadsTypes.h"

namespace loads {

namespace {
core::Recordset openCatalogue(const char* sql) {
    if (!gDatabase) throw DataError("The reference database is not open");
    core::Recordset rs = gDatabase->OpenRecordset(sql);
    rs.MoveLast();
    rs.MoveFirst();
    return rs;
}
} // namespace

ConstructionCatalogue::ConstructionCatalogue(const char* sql) : rs_(openCatalogue(sql)) {}

const core::Recordset& ConstructionCatalogue::At(int position, const char* kind, int16_t type, int lastType) const {
    // Position 0 is the first record. Type is checked on its own, so a type below 1 fails even
    // when its position is valid.
    if (type < 1 || position < 0 || position >= rs_.RecordCount())
        throw DataError(std::string(kind) + " type " + std::to_string(type) + " is outside the catalogue (1.." +
                        std::to_string(lastType) + ")");
    rs_.SetAbsolutePosition(position);
    return rs_;
}

std::string ConstructionCatalogue::Term(char letter, int16_t n) { return std::string(1, letter) + std::to_string(n); }

} // namespace loads
