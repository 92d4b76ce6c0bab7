// The range of every input of the building, in its stored (English) units: one table that the
// building screen checks typed values against and the building file reader checks every value
// against, so a file can hold nothing the screen would refuse.  The bounds are physical or the
// limits of the lists the screen offers; every building inside them calculates to finite results.
#pragma once
#include <string_view>
#include <vector>

namespace loads {

struct BuildingRange {
    const char* group;    // the file's group: "location", "roof", "walls", "heatPump" ...
    const char* key;      // the field's key in its group
    const char* what;     // the field as a message names it ("The roof area")
    double lowest, highest;
    bool whole = false;   // a code or count: whole numbers only
    int step = 0;         // a whole value must be a multiple of this (0 for none)
    bool catalogue = false;   // the highest value is the size of a construction catalogue
};

// Every field, in file order within each group.
const std::vector<BuildingRange>& BuildingRanges();
// The field `key` of `group`; an unknown name throws std::out_of_range.
const BuildingRange& BuildingRangeOf(std::string_view group, std::string_view key);

} // namespace loads
