// The process-wide shared objects.  The shell creates them in this order at start-up and
// releases them in reverse at shut-down; tests may point them at their own instances.
#pragma once
#include <cstdint>

namespace core { class Database; }
class clsRoofType;
class clsWallType;
class clsRefrigerant;
class clsWeatherSite;
class clsBuilding;
class clsRefUnits;
class clsPLRUnits;
class clsUnits;

extern core::Database* gDatabase;
extern clsRoofType* gRoofTypes;
extern clsWallType* gWallTypes;
extern clsRefrigerant* gRefrigerant;
extern clsWeatherSite* gWeatherSite;
extern clsBuilding* gBuilding;
extern clsRefUnits* gRefUnits;
extern clsPLRUnits* gPLRUnits;
extern clsUnits* gUnits;

// The unit flag as a 16-bit Boolean: 0 = English units shown, any other value (True = -1) = SI.
extern int16_t UseSIUnits;
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
