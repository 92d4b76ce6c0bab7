// Catalogue of roof construction types (table RoofData).  Every roof type occupies two
// consecutive records: first without, then with a suspended ceiling.  Type i (from 1) uses record
// 2i − 1 for its ASHRAE roof number and description, and for U, C, B and D record 2i − 1 when
// the suspended-ceiling argument is 1 and record 2i − 2 for any other value (0, −1, ...).
// Transfer-function use as in clsWallType.
//
// The record set stays open for the life of the instance and every call repositions it.  A type
// number whose record lies outside the table raises loads::DataError.
#pragma once
#include "loads/ConstructionCatalogue.h"

#include <cstdint>
#include <string>

class clsRoofType {
public:
    clsRoofType();   // opens "SELECT * FROM RoofData" on gDatabase

    // Record count / 2, rounded halves to even.
    int16_t Num_Of_Roof_Types() const;
    int16_t ASH_Num(int16_t roofType) const;
    std::string Description(int16_t roofType) const;
    float U(int16_t roofType, int16_t suspendedCeiling) const;
    float C(int16_t roofType, int16_t suspendedCeiling) const;
    float B(int16_t roofType, int16_t suspendedCeiling, int16_t term) const;
    float D(int16_t roofType, int16_t suspendedCeiling, int16_t term) const;

private:
    // The record at `position` for `roofType`, and the record of the pair that the
    // suspended-ceiling argument selects.
    const core::Recordset& record(int position, int16_t roofType) const;
    const core::Recordset& pairRecord(int16_t roofType, int16_t suspendedCeiling) const;
    loads::ConstructionCatalogue catalogue_;
};
