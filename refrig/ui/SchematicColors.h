// Fills of the components both refrigeration-cycle schematics draw (0xBBGGRR), so the condenser,
// evaporator and expansion valves look alike on the vapour-compression and absorption screens.
#pragma once
#include <cstdint>

namespace refrigui {

inline constexpr int32_t kValveFill = 0xFFFFC0;
inline constexpr int32_t kCondenserFill = 0xC0C0FF;
inline constexpr int32_t kEvaporatorFill = 0xFFC0C0;

} // namespace refrigui
