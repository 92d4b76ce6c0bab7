// The weather sites of the reference database, as --site names them.
#pragma once
#include <cstdint>
#include <string>

class clsWeatherSite;

namespace calc {

class Context;

// The site a --site value names: its id (1..count), its full name, or the start of exactly one
// name ("Boston" for "Boston, MA"), in any letter case.  Anything else is a usage error listing
// where the names are.
int16_t ResolveSite(Context& ctx, const std::string& text);
// Reads a site, with its bins when `withBins`; a data fault of the database ends the run.
void ReadSite(Context& ctx, clsWeatherSite& site, int16_t id, bool withBins);

} // namespace calc
