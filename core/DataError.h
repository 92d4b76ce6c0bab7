// The error raised when the reference data or a stored code cannot be used: a weather site or a
// table row that does not exist, more than 20 bins in a month, a construction type outside its
// catalogue, an activity level or shielding class outside its table.  Database engine errors
// (core::DatabaseError) pass through unchanged.
#pragma once
#include <stdexcept>

namespace core {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace core
