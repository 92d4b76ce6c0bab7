// Print, print preview and PDF export of the active screen, in the Orvane menu.
#pragma once

class mdiOrvane;

namespace shell {

// Adds "Print…" (Ctrl+P), "Print preview…" and "Export PDF…" to the Orvane menu, above Exit.
void AddPrintCommands(mdiOrvane& window);

} // namespace shell
