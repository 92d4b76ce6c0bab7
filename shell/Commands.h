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
// An empty action disables the command again.
void EnableCommand(const QString& menuPath, CommandAction action);

// Unit-switch refill of table windows (frmTable) that the main window recognises by caption.
// `rule` is the name of a table fill ("FillSaturatedTable", "FillCLTDWallTable", ...);
// `fill` refills the given table window in the units now in force (and may rebuild its caption).
// The rules the main window asks for, by the table window's caption:
//   "FillSaturatedTable", "FillSuperheatedTable"         caption names the selected refrigerant
//   "FillDesignDataTable(2)", "FillDesignDataTable(3)"   U.S. and Canadian design conditions
//   "FillForeignDesignDataTable"
//   "FillCLTDWallTable", "FillCLTDRoofTable", "FillCLTDGlassTable", "FillCLTDCorrectionTable",
//   "FillMaxSHGFTable"                                   the caption is rebuilt before the fill
//   "FillOccupantHeatGainTable", "FillLayerCodeTable"
using TableRefill = std::function<void(ChildForm* table)>;
void RegisterTableRefill(const QString& rule, TableRefill fill);

// Every subsystem adds its EnableCommand / RegisterTableRefill calls in shell/RegisterCommands.cpp.
void RegisterAllCommands();

// Loads the named refrigerant ("R11" ... "R502") into gRefrigerant.  The refrigerant sub-menu calls
// it before checking the chosen item; start-up selects "R22" through it.  Set once in
// RegisterAllCommands by the refrigerant model; until then the sub-menu only moves the check mark.
using RefrigerantLoader = std::function<void(const QString& name)>;
void SetRefrigerantLoader(RefrigerantLoader load);

// Name of the refrigerant checked in the refrigerant sub-menu ("R22" after start-up).
QString SelectedRefrigerant();

// Text of the main window's status-bar panel; an empty text brings the time of day back.  The
// panel is repainted at once, so a message shows during a long operation on this thread.
void SetStatusText(const QString& text);

} // namespace shell
