// Ctrl+S and Ctrl+O on the building screens (definition, CLTD, TF and bin results): save the
// shared building to a file or replace it by one.  A file that cannot be used is reported and the
// building stays as it was; after a successful open every building screen shows the new building
// and the results screens recalculate.
#pragma once
#include <QString>

class ChildForm;
class QWidget;

namespace loadsui {

// Adds the two keys to `form` (active while the focus is anywhere inside it).
void AddBuildingFileKeys(ChildForm* form);

// The work behind the keys, without the file dialogs: an empty string on success, otherwise the
// message to show.  OpenBuilding refreshes the building screens among the children of `window`.
QString SaveBuilding(const QString& path);
QString OpenBuilding(const QString& path, QWidget* window);

} // namespace loadsui
