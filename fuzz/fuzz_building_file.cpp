// The building file reader over arbitrary documents: a document is either refused with
// BuildingFileError, leaving the building as it was, or accepted, and then every result of both
// load methods and of the bin analysis is finite.
#include "FuzzSharedObjects.h"
#include "loads/BuildingFile.h"
#include "loads/FiniteResults.h"
#include "loads/clsBuilding.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SharedObjects();
    clsBuilding b;
    const std::string before = loads::BuildingToJson(b);
    try {
        loads::BuildingFromJson(std::string(reinterpret_cast<const char*>(data), size), b);
    } catch (const loads::BuildingFileError&) {
        if (loads::BuildingToJson(b) != before) std::abort();   // a refused file changed the building
        return 0;
    }
    if (!loads::FirstNonFiniteResult(b, *gWeatherSite).empty()) std::abort();
    // An accepted building saves and reads back as itself.
    clsBuilding again;
    loads::BuildingFromJson(loads::BuildingToJson(b), again);
    if (loads::BuildingToJson(again) != loads::BuildingToJson(b)) std::abort();
    return 0;
}
