// Two fixed tables of the cooling-load chapter (ASHRAE Fundamentals, CLTD/CLF method) that the
// building-loads model calculates with and the reference tables show: one definition for both.
// English units: °F, Btu/hr; hours of day 1..24, hour 24 being midnight.
#pragma once
#include <cstdint>

namespace core {

// Tabulated CLTD for conduction through glass at `hour`, °F.  Another hour raises std::out_of_range.
int16_t GlassCLTDAt(int hour);
// Occupant heat gain per person, Btu/hr: entry 2a − 1 sensible, 2a latent of activity a (1..10).
// Another entry raises core::DataError.
float OccupantGain(int entry);

} // namespace core
