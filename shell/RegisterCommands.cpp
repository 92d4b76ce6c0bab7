// The live menu commands.  Each subsystem adds its includes and its EnableCommand /
// RegisterTableRefill / SetRefrigerantLoader lines here when its screens exist.
#include "shell/Commands.h"

#include "refrig/RefrigerantCommands.h"

namespace shell {

void RegisterAllCommands() {
    // Refrigerants
    SetRefrigerantLoader(refrig::LoadRefrigerant);
    EnableCommand("Refrigerants/Saturated data tables", refrig::OpenSaturatedTable);
    EnableCommand("Refrigerants/Superheated data tables", refrig::OpenSuperheatedTable);
    EnableCommand("Refrigerants/P-h diagram", refrig::OpenPhDiagram);
    EnableCommand("Refrigerants/T-s diagram", refrig::OpenTsDiagram);
    RegisterTableRefill("FillSaturatedTable", refrig::RefillSaturatedTable);
    RegisterTableRefill("FillSuperheatedTable", refrig::RefillSuperheatedTable);
}

} // namespace shell
