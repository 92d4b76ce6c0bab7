// The reference tables of the Lookup menu in the generic table window (frmTable): the table fills
// on a grid, the menu commands that open their windows and the unit-switch refills the main window
// chooses by caption.
#pragma once
#include <QString>

class ChildForm;
namespace ui { class Grid; }

namespace modTableCode {

void FillConversionTable(ui::Grid& grid, int category);   // 0 = temperature, 1..8 the others
void FillCLTDWallTable(ui::Grid& grid);
void FillCLTDRoofTable(ui::Grid& grid);
void FillCLTDGlassTable(ui::Grid& grid);
void FillCLTDCorrectionTable(ui::Grid& grid);
void FillGlassCLFTable(ui::Grid& grid);
void FillLightsCLFTable(ui::Grid& grid);
void FillScheduleCLFTable(ui::Grid& grid, int kind);       // 7 = occupants, 8 = equipment
void FillMaxSHGFTable(ui::Grid& grid);
void FillOccupantHeatGainTable(ui::Grid& grid);
void FillLayerCodeTable(ui::Grid& grid);
void FillDesignDataTable(ui::Grid& grid, int kind);        // 2 = U.S., 3 = Canadian cities
void FillForeignDesignDataTable(ui::Grid& grid);

} // namespace modTableCode

namespace lookupui {

// One table command: its menu path below "Lookup/", the window caption it sets (unit labels
// appended where the table carries one) and the fill.  Every command takes its window slot
// (nullptr the first time) and returns it captioned and filled.
struct TableCommand {
    QString menuPath;
    QString (*caption)();
    void (*fill)(ui::Grid&);
};

// Every table of the "Weather data", "ASHRAE data" and "Conversion factors" sub-menus.
const TableCommand* TableCommands(int& count);

// Opens (or refills and returns) a table window for a command.
ChildForm* OpenTable(ChildForm* existing, const TableCommand& command);

// The unit-switch refills: rule name (as the main window asks for it) and fill.
struct TableRefillRule {
    const char* rule;
    void (*fill)(ui::Grid&);
};
const TableRefillRule* TableRefillRules(int& count);
// Refills a table window's grid with a fill, in the units now in force.
void RefillTable(ChildForm* table, void (*fill)(ui::Grid&));

// The weather-site viewer's command: the single frmWeather window.
ChildForm* OpenWeatherViewer(ChildForm* existing);

} // namespace lookupui
