// The main window's menu tree: every caption, its control array and index, and the help context
// id of every command that opens a screen.  The main window builds its menus from this table.
#pragma once
#include <QString>

#include <vector>

namespace shell {

struct MenuEntry {
    QString array;      // control array the item belongs to ("mnuLoads", "mnuRefrigerant", ...)
    int index = 0;      // index within that array
    QString caption;    // exactly as shown; "-" is a separator
    int helpId = 0;     // help context id of the screen it opens; 0 for items without a screen
    QString subArray;   // name of the sub-menu array it opens, empty for a plain item
    std::vector<MenuEntry> items;  // the sub-menu

    bool IsSeparator() const { return caption == QLatin1String("-"); }
    bool IsSubMenu() const { return !items.empty(); }
    // A command that opens a screen (its action comes from EnableCommand).
    bool OpensScreen() const { return helpId != 0; }
};

// The eleven top-level menus, mnuMain(0) to mnuMain(10), in order.
const std::vector<MenuEntry>& MainMenu();

// Keyboard mnemonics of the top-level menus (caption with '&' before the access key).
QString TopLevelMnemonic(const QString& caption);

// Help context id of the command at `menuPath`, 0 if it opens no screen or does not exist.
int HelpContextOf(const QString& menuPath);

// Menu paths of every command that opens a screen, in menu order.
std::vector<QString> ScreenCommandPaths();

// The refrigerant names of the Refrigerant sub-menu in item (RefrigIndex) order: the classic nine,
// then those of its "Current refrigerants" group.
const std::vector<QString>& RefrigerantNames();
// The menu path of a refrigerant's item ("Refrigerants/Refrigerant/R22",
// "Refrigerants/Refrigerant/Current refrigerants/R32"); empty for a name the menu lacks.
QString RefrigerantMenuPath(const QString& name);

} // namespace shell
