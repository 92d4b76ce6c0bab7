#include "loads/clsWallType.h"

#include "core/Globals.h"
#include "core/Val.h"
#include "loads/LoadsTypes.h"

#include <string>

namespace {
core::Recordset openCatalogue(const char* sql) {
    if (!gDatabase) throw loads::DataError("The reference database is not open");
    core::Recordset rs = gDatabase->OpenRecordset(sql);
    rs.MoveLast();
    rs.MoveFirst();
    return rs;
}

std::string term(char letter, int16_t n) { return std::string(1, letter) + std::to_string(n); }
} // namespace

clsWallType::clsWallType() : rs_(openCatalogue("SELECT * FROM WallData")) {}

int16_t clsWallType::Num_Of_Wall_Types() const { return static_cast<int16_t>(rs_.RecordCount()); }

void clsWallType::moveTo(int16_t wallType) const {
    const int position = wallType - 1;
    if (position < 0 || position >= rs_.RecordCount())
        throw loads::DataError("Wall type " + std::to_string(wallType) + " is outside the catalogue (1.." +
                               std::to_string(rs_.RecordCount()) + ")");
    rs_.SetAbsolutePosition(position);
}

int16_t clsWallType::ASH_Num(int16_t wallType) const {
    moveTo(wallType);
    return rs_.Field("ASH_Num").AsInt16();
}
std::string clsWallType::Description(int16_t wallType) const {
    moveTo(wallType);
    return rs_.Field("Description").AsString();
}
float clsWallType::U(int16_t wallType) const {
    moveTo(wallType);
    return rs_.Field("U").AsFloat();
}
float clsWallType::C(int16_t wallType) const {
    moveTo(wallType);
    return rs_.Field("C").AsFloat();
}
float clsWallType::B(int16_t wallType, int16_t n) const {
    moveTo(wallType);
    return rs_.Field(term('B', n)).AsFloat();
}
float clsWallType::D(int16_t wallType, int16_t n) const {
    moveTo(wallType);
    return rs_.Field(term('D', n)).AsFloat();
}

