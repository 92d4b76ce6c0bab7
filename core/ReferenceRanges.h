// The physical range of every numeric column of the reference database: temperatures, hours,
// pressures, fractions, coefficients.  The database builder refuses data outside them and the
// program refuses such a database when it opens it, before any loader reads a value, so a
// damaged number (1e308 for a temperature, text in a count) never reaches a screen as "Inf" or a
// saturated 32767.
#pragma once
#include <string>
#include <vector>

namespace core {

class Database;

struct ColumnRange {
    const char* table;
    std::vector<std::string> columns;
    double lowest, highest;
    bool nullable = false;   // an empty value (NULL) means "none" here, not damage
};

// Every numeric column of every table, grouped by table.
const std::vector<ColumnRange>& ReferenceColumnRanges();

// Checks every numeric column of `db` against its range: a value outside it, or one that is not a
// number, throws DatabaseError (DatabaseProblem::OutOfRange) naming the table, the row (counted
// from 1 in stored order) and the column.
void CheckReferenceRanges(const Database& db);

} // namespace core
