// The ordered creation and release of the process-wide shared objects (core/Globals.h).
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace shell {

struct SharedObjectStep {
    const char* name;
    std::function<void()> create;   // creates the object (reading the database as it needs)
    std::function<void()> release;  // releases it and clears the global
};

// The steps after the database is open, in creation order.
const std::vector<SharedObjectStep>& SharedObjectSteps();

// Opens `databasePath` as gDatabase and creates every shared object in order.  On an error the
// objects already created are released (in reverse) and the database closed before it propagates.
void CreateSharedObjects(const QString& databasePath);

// Releases the created objects in reverse order and closes the database; nothing if none exist.
void ReleaseSharedObjects();

bool SharedObjectsCreated();

} // namespace shell
