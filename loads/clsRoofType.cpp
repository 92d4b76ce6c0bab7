/*
 * Reads roof construction properties from the RoofData catalogue, where each roof type takes a
 * pair of neighbouring records. Every accessor works out a record position from the type number
 * and hands it to ConstructionCatalogue::At through record(), together with the type count as the
 * upper limit, then reads one named field. ASH_Num and Description always use the first position
 * of the pair; U, C, B and D go through pairRecord, which lets the ceiling argument choose between
 * the two.
 */
#include "loads/clsRoofType.h"

#include "core/Val.h"

using loads::ConstructionCatalogue;

clsRoofType::clsRoofType() : catalogue_("SELECT * FROM RoofData") {}

int16_t clsRoofType::Num_Of_Roof_Types() const { return core::CInt(catalogue_.RecordCount() / 2.0); }

const core::Recordset& clsRoofType::record(int position, int16_t roofType) const {
    return catalogue_.At(position, "Roof", roofType, Num_Of_Roof_Types());
}

// Only the argument value 1 selects the suspended-ceiling record of the pair.
const core::Recordset& clsRoofType::pairRecord(int16_t roofType, int16_t suspendedCeiling) const {
    // Type 3 with a ceiling value of 1 gives s = 0 and position 5; with 0 or any other value, s =
    // 1 and position 4.
    const int s = suspendedCeiling == 1 ? 0 : 1;
    return record(2 * roofType - s - 1, roofType);
}

int16_t clsRoofType::ASH_Num(int16_t roofType) const {
    return record(2 * roofType - 1, roofType).Field("ASH_Num").AsInt16();
}
std::string clsRoofType::Description(int16_t roofType) const {
    return record(2 * roofType - 1, roofType).Field("Description").AsString();
}
float clsRoofType::U(int16_t roofType, int16_t suspendedCeiling) const {
    return pairRecord(roofType, suspendedCeiling).Field("U").AsFloat();
}
float clsRoofType::C(int16_t roofType, int16_t suspendedCeiling) const {
    return pairRecord(roofType, suspendedCeiling).Field("C").AsFloat();
}
float clsRoofType::B(int16_t roofType, int16_t suspendedCeiling, int16_t n) const {
    return pairRecord(roofType, suspendedCeiling).Field(ConstructionCatalogue::Term('B', n)).AsFloat();
}
float clsRoofType::D(int16_t roofType, int16_t suspendedCeiling, int16_t n) const {
    return pairRecord(roofType, suspendedCeiling).Field(ConstructionCatalogue::Term('D', n)).AsFloat();
}
