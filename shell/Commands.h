// How a subsystem makes its menu command live.  Each command of the main window's menu tree is
// named by its menu path: the top-level caption, the sub-menu captions and the item caption
// joined with '/', e.g. "Loads/Define building", "Refrigerants/Refrigerant/R22" (not a screen),
// "Lookup/ASHRAE data/CLTD values for sunlit walls", "Psychrometrics/Psychrometric \"scratch sheet\"".
// A command without an action stays visibly disabled.
//
// The action receives the command's own window slot: the instance this command opened before, or
// nullptr the first time and after the user closed it.  It returns the window to show, after the
// command's set-up (caption, text, table fill, SetUpForm ...).  The main window then sets the help
// context id of the command, shows the window in its multiple-document area and focuses it.
#pragma once
#include <QString>

#include <functional>

class ChildForm;

namespace shell {

using CommandAction = std::function<ChildForm*(ChildForm* existing)>;

// Called once at start-up (from RegisterAllCommands) for every command whose screen exists.
void EnableCommand(const QString& menuPath, CommandAction action);

// Unit-switch refill of table windows (frmTable) that the main window recognises by caption.
// `rule` is the name of a table fill ("FillSaturatedTable", "FillCLTDWallTable", ...);
// `fill` refills the given table window in the units now in force (and may rebuild its caption).
using TableRefill = std::function<void(ChildForm* table)>;
void RegisterTableRefill(const QString& rule, TableRefill fill);

// Every subsystem adds its EnableCommand / RegisterTableRefill calls in shell/RegisterCommands.cpp.
void RegisterAllCommands();

} // namespace shell
