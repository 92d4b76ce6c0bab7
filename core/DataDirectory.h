// Where the program's data (orvane.db, help/) lives: beside the executable in a build tree, or
// in ../share/orvane for an installed program (bin/orvane).
#pragma once
#include <string>

namespace core {

// `programDir` when it holds orvane.db; else `programDir`/../share/orvane when that does; else
// `programDir` (start-up then reports the missing database there).
std::string DataDirectory(const std::string& programDir);

} // namespace core
