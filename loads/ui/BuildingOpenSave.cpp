/*
 * Saves the shared building to a file, or replaces it with one, and returns an error message
 * instead of throwing. A failed save or open comes back as the BuildingFileError text. After a
 * successful open, the building screens among the window's children are redisplayed or
 * recalculated. BuildingSnapshot returns the building's inputs as JSON for comparison.
 */
#include "loads/ui/BuildingOpenSave.h"

#include "core/Globals.h"
#include "loads/BuildingFile.h"
#include "loads/clsBuilding.h"
#include "loads/ui/LoadResultsForm.h"
#include "loads/ui/frmBinResults.h"
#include "loads/ui/frmEditBuilding.h"
#include "ui/ChildForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace loadsui {
namespace {

// The building screen writes every edit straight into the building; redisplaying it must not
// write the displayed (rounded) texts back over the values just opened.
void redisplayQuietly(frmEditBuilding* form) {
    // The blockers live in this vector until the function returns, so every edit box and combo
    // stays silent for the whole redisplay; they unblock when the vector is destroyed.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) blockers.push_back(std::make_unique<QSignalBlocker>(e));
    for (QComboBox* c : form->findChildren<QComboBox*>()) blockers.push_back(std::make_unique<QSignalBlocker>(c));
    form->PutDataIntoForm();
}

// A null window refreshes nothing. The edit-screen branch comes before the visibility test, so
// hidden edit screens are redisplayed too.
void refreshScreens(QWidget* window) {
    if (!window) return;
    for (ChildForm* form : window->findChildren<ChildForm*>()) {
        if (auto* edit = qobject_cast<frmEditBuilding*>(form)) {
            redisplayQuietly(edit);
        } else if (!form->isVisible()) {
            continue;   // a hidden results screen recalculates when it is next activated
        } else if (auto* results = qobject_cast<LoadResultsForm*>(form)) {
            results->Form_Activate();
        } else if (auto* bins = qobject_cast<frmBinResults*>(form)) {
            bins->PutDataIntoForm();
        }
    }
}

} // namespace

QString SaveBuilding(const QString& path) {
    try {
        // Only BuildingFileError is turned into a message; any other exception propagates to the
        // caller.
        loads::SaveBuildingFile(path.toStdString(), *gBuilding);
    } catch (const loads::BuildingFileError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString OpenBuilding(const QString& path, QWidget* window) {
    try {
        loads::OpenBuildingFile(path.toStdString(), *gBuilding);
    } catch (const loads::BuildingFileError& e) {
        return QString::fromStdString(e.what());
    }
    // Reached only when the open did not throw, so a failed open leaves every screen as it was.
    refreshScreens(window);
    return {};
}

std::string BuildingSnapshot() {
    return loads::BuildingToJson(*gBuilding);
}

} // namespace loadsui
