// Saving and opening a building definition: a small JSON document holding every input of the
// building model in its stored (English) units, with a format name and version.
//
//   { "format": "Orvane building", "version": 1,
//     "location": { "site", "designMonth", "indoorTemp" },
//     "roof": { "area", "u", "color", "type", "suspendedCeiling" },
//     "floor": { "type", "carpet" },
//     "circulation": { "rate", "infiltrationMethod", "volume", "airChanges", "leakageArea",
//                      "shieldingClass", "windSpeed" },
//     "walls": [ 4 × { "orientation", "area", "u", "construction", "color", "glassArea", "glassU",
//                      "shadingCoeff" } ],
//     "loads": { "lightsOn", "lightsHours", "lightsPower", "fixture", "occupantsIn", "occupantsHours",
//                "occupants", "activity", "equipmentOn", "equipmentHours", "equipmentPower" },
//     "heatPump": { "capacity": [15 × Btu/hr], "power": [15 × kW] } }
//
// Reals are written in the shortest form that reads back to the same 32-bit value, so a saved
// building reopens bit for bit.  Opening checks the whole document - its syntax, the version,
// every field's presence and type (codes must be whole numbers), and every value against the
// range the building screen offers - before anything is written into the building: a file that
// fails raises BuildingFileError with a message naming the fault and leaves the building as it was.
// The results are not stored; a successful open raises both stale flags so they are recalculated.
#pragma once
#include <stdexcept>
#include <string>

class clsBuilding;

namespace loads {

class BuildingFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kBuildingFileVersion = 1;

// The JSON text of the building's inputs.
std::string BuildingToJson(const clsBuilding& b);
// Checks `text` completely, then stores its inputs in `b`.  Needs gRoofTypes and gWallTypes (the
// construction catalogues bound the type numbers and supply nothing else).
void BuildingFromJson(const std::string& text, clsBuilding& b);

// A building file is a few kB; anything larger is refused unread.
constexpr long kMaxBuildingFileBytes = 1024 * 1024;

// File forms of the two; I/O failures raise BuildingFileError too, naming the cause (disk full,
// permission denied, read-only file system).  Saving writes a new file beside the old one and
// renames it into place, so a failed save leaves the old file as it was; opening reads only a
// regular file of at most kMaxBuildingFileBytes and never waits on a pipe or device.
void SaveBuildingFile(const std::string& path, const clsBuilding& b);
void OpenBuildingFile(const std::string& path, clsBuilding& b);

} // namespace loads
