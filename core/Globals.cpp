/*
 * Defines the shared object pointers, all null until they are set, and the unit flag, which starts
 * at English units.
 */
#include "core/Globals.h"

core::Database* gDatabase = nullptr;
clsRoofType* gRoofTypes = nullptr;
clsWallType* gWallTypes = nullptr;
clsRefrigerant* gRefrigerant = nullptr;
clsWeatherSite* gWeatherSite = nullptr;
clsBuilding* gBuilding = nullptr;
clsRefUnits* gRefUnits = nullptr;
clsPLRUnits* gPLRUnits = nullptr;
clsUnits* gUnits = nullptr;
int16_t UseSIUnits = kFalse;
