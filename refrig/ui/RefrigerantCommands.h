// The refrigerant commands of the main window's menu: the refrigerant sub-menu's loader, the
// property tables, the two diagrams and the two cycle screens.  Each Open function takes the command's window slot
// (nullptr the first time) and returns the window set up for the refrigerant selected now.
#pragma once
#include <QString>

class ChildForm;

namespace refrig {

// Loads the named refrigerant into gRefrigerant (the refrigerant sub-menu and start-up).
void LoadRefrigerant(const QString& name);

// "Saturated properties of " / "Superheated properties of " + the refrigerant's name, filled.
ChildForm* OpenSaturatedTable(ChildForm* existing);
ChildForm* OpenSuperheatedTable(ChildForm* existing);
// "Refrigerant data": the environmental, safety and critical-point facts of every refrigerant.
ChildForm* OpenRefrigerantData(ChildForm* existing);
// "Pressure-enthalpy diagram for " / "Temperature-entropy diagram for " + name, drawn.
ChildForm* OpenPhDiagram(ChildForm* existing);
ChildForm* OpenTsDiagram(ChildForm* existing);
// The cycle simulation and the absorption cycle: one window each for the whole run.
ChildForm* OpenVCCycle(ChildForm* existing);
ChildForm* OpenAbsorptionCycle(ChildForm* existing);

// Unit-switch refills of an open table window, in the units now in force.
void RefillSaturatedTable(ChildForm* table);
void RefillSuperheatedTable(ChildForm* table);
void RefillRefrigerantData(ChildForm* table);

} // namespace refrig
