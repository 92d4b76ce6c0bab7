/*
 * Looks up two fixed cooling-load tables by 1-based index and throws when the index falls outside
 * them.
 */
#include "core/CoolingLoadTables.h"

#include "core/DataError.h"

#include <stdexcept>
#include <string>

namespace core {

namespace {
constexpr int16_t kGlassCLTD[24] = {1, 0, -1, -2, -2, -2, -2, 0, 2, 4, 7, 9, 12, 13, 14, 14, 13, 12, 10, 8, 6, 4, 3, 2};
// (sensible, latent) per person, Btu/hr, activity levels 1..10.
constexpr float kOccupantGain[20] = {225, 105, 245, 155, 275, 275, 250, 200, 250, 250,
                                     275, 475, 375, 625, 305, 545, 635, 965, 710, 1090};
} // namespace

int16_t GlassCLTDAt(int hour) {
    // Hour 1 reads the first element, and hour 24 the last.
    if (hour < 1 || hour > 24) throw std::out_of_range("hour " + std::to_string(hour) + " outside 1..24");
    return kGlassCLTD[hour - 1];
}

float OccupantGain(int entry) {
    // Entry 5 reads element 4 (275), activity (5 + 1) / 2 = 3. The message converts the entry back
    // to its activity level in the same way.
    if (entry < 1 || entry > 20)
        throw DataError("Activity level " + std::to_string((entry + 1) / 2) + " is outside 1..10");
    return kOccupantGain[entry - 1];
}

} // namespace core
