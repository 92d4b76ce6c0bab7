// The reference database and the shared catalogues and weather site the load targets read, set
// up once per fuzzing process.
#pragma once
#include "climate/clsWeatherSite.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"

inline void SharedObjects() {
    static core::Database db(ORVANE_DB);
    static bool done = false;
    if (done) return;
    done = true;
    gDatabase = &db;
    gRoofTypes = new clsRoofType;
    gWallTypes = new clsWallType;
    gWeatherSite = new clsWeatherSite;
}
