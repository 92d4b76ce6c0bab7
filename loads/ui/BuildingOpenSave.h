// Saving the shared building to a file and replacing it by one, for the main window's building
// file commands.  A file that cannot be used is reported and the building stays as it was; after a
// successful open every building screen shows the new building and the results screens
// recalculate.
#pragma once
#include <QString>

#include <string>

class QWidget;

namespace loadsui {

// The file dialogs' filters: building files (.orvb; .json as written by earlier versions).
inline const QString kBuildingFileSuffix = QStringLiteral("orvb");
inline const QString kBuildingOpenFilter = QStringLiteral("Orvane buildings (*.orvb *.json);;All files (*)");
inline const QString kBuildingSaveFilter = QStringLiteral("Orvane buildings (*.orvb);;JSON files (*.json)");

// An empty string on success, otherwise the message to show.  OpenBuilding refreshes the building
// screens among the children of `window`.
QString SaveBuilding(const QString& path);
QString OpenBuilding(const QString& path, QWidget* window);

// The building's inputs as a file holds them, to tell whether it changed since it was saved.
std::string BuildingSnapshot();

} // namespace loadsui
