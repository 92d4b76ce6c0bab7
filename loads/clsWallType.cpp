/*
 * Reads wall construction properties from the WallData catalogue, one record per type. Every
 * accessor goes through record(), then reads one named field. B and D build that field name from a
 * letter and the term number, while Num_Of_Wall_Types is the plain record count.
 */
#include "loads/clsWallType.h"

using loads::ConstructionCatalogue;

clsWallType::clsWallType() : catalogue_("SELECT * FROM WallData") {}

int16_t clsWallType::Num_Of_Wall_Types() const { return static_cast<int16_t>(catalogue_.RecordCount()); }

const core::Recordset& clsWallType::record(int16_t wallType) const {
    // Position wallType − 1 is checked against the full record count, e.g. type 1 is position 0.
    return catalogue_.At(wallType - 1, "Wall", wallType, catalogue_.RecordCount());
}

int16_t clsWallType::ASH_Num(int16_t wallType) const { return record(wallType).Field("ASH_Num").AsInt16(); }
std::string clsWallType::Description(int16_t wallType) const {
    return record(wallType).Field("Description").AsString();
}
float clsWallType::U(int16_t wallType) const { return record(wallType).Field("U").AsFloat(); }
float clsWallType::C(int16_t wallType) const { return record(wallType).Field("C").AsFloat(); }
float clsWallType::B(int16_t wallType, int16_t n) const {
    return record(wallType).Field(ConstructionCatalogue::Term('B', n)).AsFloat();
}
float clsWallType::D(int16_t wallType, int16_t n) const {
    return record(wallType).Field(ConstructionCatalogue::Term('D', n)).AsFloat();
}
