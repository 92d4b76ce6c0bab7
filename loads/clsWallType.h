// Catalogue of wall construction types (table WallData).  Type i (from 1) is record i - 1 in the
// order the database delivers them.  Each type carries its ASHRAE CLTD wall group (1..7 = A..G),
// a description for the selection lists, its U-value (Btu/hr·ft²·°F) and its conduction transfer
// function: q(t)/A = Σ bₙ·Te(t−n) − Σ dₙ·q(t−n)/A − C·Tin (n = 0..6 for b, 1..6 for d).
//
// The record set stays open for the life of the instance and every call repositions it, so calls
// may come in any order.  A type number outside 1..Num_Of_Wall_Types raises loads::DataError; a
// term without its field (B7, D9 ...) raises core::DatabaseError.
#pragma once
#include "loads/ConstructionCatalogue.h"

#include <cstdint>
#include <string>

class clsWallType {
public:
    clsWallType();   // opens "SELECT * FROM WallData" on gDatabase

    int16_t Num_Of_Wall_Types() const;
    int16_t ASH_Num(int16_t wallType) const;
    std::string Description(int16_t wallType) const;
    float U(int16_t wallType) const;
    float C(int16_t wallType) const;
    float B(int16_t wallType, int16_t term) const;   // field "B" + term
    float D(int16_t wallType, int16_t term) const;   // field "D" + term

private:
    const core::Recordset& record(int16_t wallType) const;
    loads::ConstructionCatalogue catalogue_;
};
