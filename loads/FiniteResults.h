// Whether every result the building gives is a number: both load methods' hourly results and the
// bin analysis.  The building file reader guarantees it for every file it accepts; the tests and
// the fuzz target hold it to that.
#pragma once
#include <string>

class clsBuilding;
class clsWeatherSite;

namespace loads {

// Runs both load methods and the bin analysis (reading the building's site into `site`) and names
// the first result that is not finite, or returns an empty string when all are.
std::string FirstNonFiniteResult(clsBuilding& b, clsWeatherSite& site);

} // namespace loads
