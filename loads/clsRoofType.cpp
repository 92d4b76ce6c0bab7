#include "loads/clsRoofType.h"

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

clsRoofType::clsRoofType() : rs_(openCatalogue("SELECT * FROM RoofData")) {}

int16_t clsRoofType::Num_Of_Roof_Types() const { return core::CInt(rs_.RecordCount() / 2.0); }

void clsRoofType::moveTo(int position, int16_t roofType) const {
    if (roofType < 1 || position < 0 || position >= rs_.RecordCount())
        throw loads::DataError("Roof type " + std::to_string(roofType) + " is outside the catalogue (1.." +
                               std::to_string(Num_Of_Roof_Types()) + ")");
    rs_.SetAbsolutePosition(position);
}

// Only the argument value 1 selects the suspended-ceiling record of the pair.
void clsRoofType::moveToPair(int16_t roofType, int16_t suspendedCeiling) const {
    const int s = suspendedCeiling == 1 ? 0 : 1;
    moveTo(2 * roofType - s - 1, roofType);
}

int16_t clsRoofType::ASH_Num(int16_t roofType) const {
    moveTo(2 * roofType - 1, roofType);
    return rs_.Field("ASH_Num").AsInt16();
}
std::string clsRoofType::Description(int16_t roofType) const {
    moveTo(2 * roofType - 1, roofType);
    return rs_.Field("Description").AsString();
}
float clsRoofType::U(int16_t roofType, int16_t suspendedCeiling) const {
    moveToPair(roofType, suspendedCeiling);
    return rs_.Field("U").AsFloat();
}
float clsRoofType::C(int16_t roofType, int16_t suspendedCeiling) const {
    moveToPair(roofType, suspendedCeiling);
    return rs_.Field("C").AsFloat();
}
float clsRoofType::B(int16_t roofType, int16_t suspendedCeiling, int16_t n) const {
    moveToPair(roofType, suspendedCeiling);
    return rs_.Field(term('B', n)).AsFloat();
}
float clsRoofType::D(int16_t roofType, int16_t suspendedCeiling, int16_t n) const {
    moveToPair(roofType, suspendedCeiling);
    return rs_.Field(term('D', n)).AsFloat();
}
