/*
 * Holds the one table of bounds for every building input and finds fields in it by group and key.
 * BuildingRanges builds the table once, on its first call, as a function-local static, and every
 * later call returns that same vector. BuildingRangeOf searches that vector, so the references it
 * returns stay valid for the rest of the run. Entries marked whole accept only whole numbers, a
 * nonzero step also requires a multiple of it, and catalogue entries take their upper bound from a
 * construction catalogue.
 */
#include "loads/BuildingRanges.h"

#include <stdexcept>
#include <string>

namespace loads {

namespace {
// Upper bound of the site code, so "location.site" accepts 1..60.
constexpr int kSites = 60;
}

// Each entry lists group, key, what, lowest, highest, then whole, step and catalogue in order, and
// members left off keep their defaults (fractional, no step, fixed bound). For example, {"loads",
// "lightsHours", ..., 8, 16, true, 2} allows 8, 10, 12, 14 or 16 hours.
const std::vector<BuildingRange>& BuildingRanges() {
    // Areas, powers and capacities beyond these belong to no single-zone building a student would
    // set up; the conductances are those of real envelopes (a single glazing is about 1.1
    // Btu/hr·ft²·°F); a shading coefficient is a fraction of the reference glass's solar gain.
    static const std::vector<BuildingRange> ranges = {
        {"location", "site", "The building location", 1, kSites, true},
        {"location", "designMonth", "The design month", 1, 12, true},
        {"location", "indoorTemp", "The indoor temperature", 40, 100, true},
        {"roof", "area", "The roof area", 0, 1e6},
        {"roof", "color", "The roof colour", 1, 3, true},
        {"roof", "type", "The roof construction", 1, 1, true, 0, true},
        {"roof", "suspendedCeiling", "The suspended ceiling", 0, 1, true},
        {"roof", "u", "The roof conductance", 0, 2},
        {"floor", "type", "The floor type", 1, 6, true},
        {"floor", "carpet", "The carpet", 0, 1, true},
        {"circulation", "rate", "The air circulation rate", 1, 4, true},
        {"circulation", "infiltrationMethod", "The infiltration method", 1, 2, true},
        {"circulation", "volume", "The building volume", 0, 1e8},
        {"circulation", "airChanges", "The air change rate", 0, 50},
        {"circulation", "leakageArea", "The effective leakage area", 0, 1e5},
        {"circulation", "shieldingClass", "The shielding class", 1, 5, true},
        {"circulation", "windSpeed", "The average wind speed", 0, 100},
        {"walls", "orientation", "The wall orientation", 1, 8, true},
        {"walls", "area", "The wall area", 0, 1e5},
        {"walls", "construction", "The wall construction", 1, 1, true, 0, true},
        {"walls", "u", "The wall conductance", 0, 2},
        {"walls", "color", "The wall colour", 1, 3, true},
        {"walls", "glassArea", "The glass area", 0, 1e5},
        {"walls", "glassU", "The glass conductance", 0, 2},
        {"walls", "shadingCoeff", "The shading coefficient", 0, 1},
        {"loads", "lightsOn", "The lights' starting hour", 1, 24, true},
        {"loads", "lightsHours", "The lights' hours on", 8, 16, true, 2},
        {"loads", "lightsPower", "The lighting power", 0, 1e6},
        {"loads", "fixture", "The fixture type", 1, 3, true},
        {"loads", "occupantsIn", "The occupants' arrival hour", 1, 24, true},
        {"loads", "occupantsHours", "The occupants' hours in", 2, 18, true, 2},
        {"loads", "occupants", "The number of occupants", 0, 10000, true},
        {"loads", "activity", "The occupants' activity", 1, 10, true},
        {"loads", "equipmentOn", "The equipment's starting hour", 1, 24, true},
        {"loads", "equipmentHours", "The equipment's hours on", 2, 18, true, 2},
        {"loads", "equipmentPower", "The equipment power", 0, 1e6},
        {"heatPump", "capacity", "The heat pump capacity", 0, 1e6},
        {"heatPump", "power", "The heat pump power input", 0, 300},
    };
    return ranges;
}

// Linear search in table order, where the first entry whose group and key both match wins. The
// match is by content, because each const char* is compared as a string_view.
const BuildingRange& BuildingRangeOf(std::string_view group, std::string_view key) {
    for (const BuildingRange& r : BuildingRanges())
        if (group == r.group && key == r.key) return r;
    // Reached only when no entry matches. For example, "roof", "colour" throws with "no building
    // field roof.colour".
    throw std::out_of_range("no building field " + std::string(group) + "." + std::string(key));
}

} // namespace loads
