// The live menu commands.  Each subsystem adds its includes and its EnableCommand /
// RegisterTableRefill / SetRefrigerantLoader lines here when its screens exist.
#include "shell/Commands.h"

namespace shell {

void RegisterAllCommands() {
}

} // namespace shell
