#include "shell/SharedObjects.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/ReferenceRanges.h"
#include "core/Units.h"
// Each subsystem adds the header of its shared class here, next to its line in the table below.
#include "loads/clsBuilding.h"       // gBuilding
#include "loads/clsRoofType.h"       // gRoofTypes
#include "loads/clsWallType.h"       // gWallTypes
#include "refrig/clsRefrigerant.h"  // gRefrigerant
#include "climate/clsWeatherSite.h"    // gWeatherSite

namespace shell {
namespace {

template <class T>
SharedObjectStep step(const char* name, T*& global) {
    return {name, [&global] { global = new T; }, [&global] {
                delete global;
                global = nullptr;
            }};
}

int createdCount = 0;  // steps created so far, for release in reverse

// The tables of the reference database.  A file without one of them is not the program's
// database; start-up refuses it at once rather than at the first screen that reads the table.
const char* const kReferenceTables[] = {
    "ScreenText", "WeatherSites", "AnnualData", "BinData",   "Sat",        "SupRange",    "Sup",
    "WallData",   "RoofData",     "CLTDWall",   "CLTDRoof",  "CLTDCorr",   "Max_SHGF",    "GlassCLF",
    "LightsCLF",  "PeopleCLF",    "EquipmentCLF", "Luminaires", "LiBr",    "Surfaces",    "TempConv",
    "OtherConv",  "usdesign",     "cadesign",   "foreigndata"};

void checkReferenceTables(const core::Database& db) {
    for (const char* table : kReferenceTables)
        if (!db.HasTable(table))
            throw core::DatabaseError("The reference database " + db.Path() + " has no table " + table + ".",
                                      core::DatabaseProblem::MissingTable);
}

} // namespace

const std::vector<SharedObjectStep>& SharedObjectSteps() {
    // Creation order after the database: the construction catalogues, the refrigerant, the weather
    // site and the building read the database while they are created; the unit objects last.
    static const std::vector<SharedObjectStep> steps = {
        step("gRoofTypes", gRoofTypes),
        step("gWallTypes", gWallTypes),
        step("gRefrigerant", gRefrigerant),
        step("gWeatherSite", gWeatherSite),
        step("gBuilding", gBuilding),
        step("gRefUnits", gRefUnits),
        step("gPLRUnits", gPLRUnits),
        step("gUnits", gUnits),
    };
    return steps;
}

void CreateSharedObjects(const QString& databasePath) {
    ReleaseSharedObjects();
    try {
        gDatabase = new core::Database(databasePath.toStdString());
        checkReferenceTables(*gDatabase);
        core::CheckReferenceRanges(*gDatabase);   // before any loader reads a value
        for (const auto& s : SharedObjectSteps()) {
            s.create();
            ++createdCount;
        }
    } catch (...) {
        ReleaseSharedObjects();
        throw;
    }
}

void ReleaseSharedObjects() {
    const auto& steps = SharedObjectSteps();
    while (createdCount > 0) steps[--createdCount].release();
    delete gDatabase;
    gDatabase = nullptr;
}

bool SharedObjectsCreated() {
    return gDatabase != nullptr;
}

} // namespace shell
