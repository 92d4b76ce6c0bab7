/*
 * Connects each reference table of the Lookup menu to the generic table window. Every modTableCode
 * fill builds a lookup::Sheet and copies it into the grid through ApplySheet, replacing whatever
 * the grid held. Fills that take an argument are bound by small templates, so each command and
 * refill rule holds a plain void(ui::Grid&) pointer. kCommands pairs each menu path with a caption
 * function and a fill, and kRefills names the fills the main window may run again after a unit
 * switch. OpenTable and RefillTable act only on frmTable windows, and OpenWeatherViewer reuses an
 * existing frmWeather.
 */
#include "lookup/ui/LookupTables.h"

#include "lookup/TableFills.h"
#include "lookup/ui/ApplySheet.h"
#include "lookup/ui/frmWeather.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

namespace modTableCode {

using lookupui::ApplySheet;

// Each fill builds its sheet anew on every call, so a refill after a unit switch picks up the
// units now in force.
void FillConversionTable(ui::Grid& grid, int category) { ApplySheet(lookup::ConversionTable(category), grid); }
void FillCLTDWallTable(ui::Grid& grid) { ApplySheet(lookup::CLTDWallTable(), grid); }
void FillCLTDRoofTable(ui::Grid& grid) { ApplySheet(lookup::CLTDRoofTable(), grid); }
void FillCLTDGlassTable(ui::Grid& grid) { ApplySheet(lookup::CLTDGlassTable(), grid); }
void FillCLTDCorrectionTable(ui::Grid& grid) { ApplySheet(lookup::CLTDCorrectionTable(), grid); }
void FillGlassCLFTable(ui::Grid& grid) { ApplySheet(lookup::GlassCLFTable(), grid); }
void FillLightsCLFTable(ui::Grid& grid) { ApplySheet(lookup::LightsCLFTable(), grid); }
void FillScheduleCLFTable(ui::Grid& grid, int kind) { ApplySheet(lookup::ScheduleCLFTable(kind), grid); }
void FillMaxSHGFTable(ui::Grid& grid) { ApplySheet(lookup::MaxSHGFTable(), grid); }
void FillOccupantHeatGainTable(ui::Grid& grid) { ApplySheet(lookup::OccupantHeatGainTable(), grid); }
void FillLayerCodeTable(ui::Grid& grid) { ApplySheet(lookup::LayerCodeTable(), grid); }
void FillDesignDataTable(ui::Grid& grid, int kind) { ApplySheet(lookup::DesignDataTable(kind), grid); }
void FillForeignDesignDataTable(ui::Grid& grid) { ApplySheet(lookup::ForeignDesignDataTable(), grid); }

} // namespace modTableCode

namespace lookupui {

namespace {

using namespace modTableCode;

// Instantiating with a constant argument turns a two-argument fill into a function whose address
// fits TableCommand::fill and TableRefillRule::fill; for example, Design<2> fills the U.S.
// design-condition table.
template <int Category>
void Conversion(ui::Grid& g) { FillConversionTable(g, Category); }
template <int Kind>
void Schedule(ui::Grid& g) { FillScheduleCLFTable(g, Kind); }
template <int Kind>
void Design(ui::Grid& g) { FillDesignDataTable(g, Kind); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A captureless lambda converts to QString(*)(), the type of the caption member; fixed captions
// carry no unit label, while the CLTD and SHGF captions are fetched from lookup each time a table
// is opened.
#define FIXED(text) [] { return QStringLiteral(text); }

// TableCommands hands out the commands in this order, and the conversion categories 0..8, schedule
// kinds 7 and 8, and design kinds 2 and 3 follow the argument notes in the header.
const TableCommand kCommands[] = {
    {"Weather data/Design data for U.S. cities", FIXED("Design conditions for U.S. cities"), Design<2>},
    {"Weather data/Design data for Canadian cities", FIXED("Design conditions for Canadian cities"), Design<3>},
    {"Weather data/Design data for other cities", FIXED("Design conditions for other cities"), FillForeignDesignDataTable},

    {"ASHRAE data/CLTD values for sunlit walls", [] { return Q(lookup::CLTDWallCaption()); }, FillCLTDWallTable},
    {"ASHRAE data/CLTD values for flat roofs", [] { return Q(lookup::CLTDRoofCaption()); }, FillCLTDRoofTable},
    {"ASHRAE data/CLTD values for glass surfaces", [] { return Q(lookup::CLTDGlassCaption()); }, FillCLTDGlassTable},
    {"ASHRAE data/CLTD correction factors", [] { return Q(lookup::CLTDCorrectionCaption()); }, FillCLTDCorrectionTable},
    {"ASHRAE data/CLF values for glass surfaces", FIXED("Cooling load factors for glass surfaces"), FillGlassCLFTable},
    {"ASHRAE data/CLF values for lights", FIXED("Cooling load factors for lights"), FillLightsCLFTable},
    {"ASHRAE data/CLF values for occupant loads", FIXED("Cooling load factors for occupants"), Schedule<7>},
    {"ASHRAE data/CLF values for equipment", FIXED("Cooling load factors for equipment"), Schedule<8>},
    {"ASHRAE data/Maximum solar heat gain factors", [] { return Q(lookup::MaxSHGFCaption()); }, FillMaxSHGFTable},
    {"ASHRAE data/Occupant heat gain factors", FIXED("Occupant heat gain factors"), FillOccupantHeatGainTable},
    {"ASHRAE data/Construction layer codes and data", FIXED("Construction layer codes"), FillLayerCodeTable},

    {"Conversion factors/Temperature", FIXED("Temperature conversion factors"), Conversion<0>},
    {"Conversion factors/Length, area, and volume", FIXED("Length, area, and volume conversion factors"), Conversion<1>},
    {"Conversion factors/Force and pressure", FIXED("Force and pressure conversion factors"), Conversion<2>},
    {"Conversion factors/Flow and velocity", FIXED("Flow and velocity conversion factors"), Conversion<3>},
    {"Conversion factors/Energy and power", FIXED("Energy and power conversion factors"), Conversion<4>},
    {"Conversion factors/Weight and density", FIXED("Weight and density conversion factors"), Conversion<5>},
    {"Conversion factors/Time and frequency", FIXED("Time and frequency conversion factors"), Conversion<6>},
    {"Conversion factors/Electrical", FIXED("Electrical conversion factors"), Conversion<7>},
    {"Conversion factors/Other", FIXED("Other conversion factors"), Conversion<8>},
};

#undef FIXED

// Only these fills can be refilled after a unit switch, so the CLF and conversion tables are not
// among them; the strings are the names the main window looks up.
const TableRefillRule kRefills[] = {
    {"FillDesignDataTable(2)", Design<2>},
    {"FillDesignDataTable(3)", Design<3>},
    {"FillForeignDesignDataTable", FillForeignDesignDataTable},
    {"FillCLTDWallTable", FillCLTDWallTable},
    {"FillCLTDRoofTable", FillCLTDRoofTable},
    {"FillCLTDGlassTable", FillCLTDGlassTable},
    {"FillCLTDCorrectionTable", FillCLTDCorrectionTable},
    {"FillMaxSHGFTable", FillMaxSHGFTable},
    {"FillOccupantHeatGainTable", FillOccupantHeatGainTable},
    {"FillLayerCodeTable", FillLayerCodeTable},
};

} // namespace

// count is an out-parameter, and the returned pointer refers to a static array that lives for the
// whole program.
const TableCommand* TableCommands(int& count) {
    count = static_cast<int>(std::size(kCommands));
    return kCommands;
}

const TableRefillRule* TableRefillRules(int& count) {
    count = static_cast<int>(std::size(kRefills));
    return kRefills;
}

// A slot holding anything other than a frmTable is not reused; a new window is made, and the old
// pointer is left untouched here. The caption is set before the fill on every open.
ChildForm* OpenTable(ChildForm* existing, const TableCommand& command) {
    auto* form = qobject_cast<frmTable*>(existing);
    if (!form) form = new frmTable;
    form->setWindowTitle(command.caption());
    command.fill(*form->griData);
    return form;
}

// A null slot or a window that is not a frmTable is ignored without any error.
void RefillTable(ChildForm* table, void (*fill)(ui::Grid&)) {
    if (auto* t = qobject_cast<frmTable*>(table)) fill(*t->griData);
}

// An existing frmWeather is returned as it is, without a refill; a new one fills itself in its
// constructor.
ChildForm* OpenWeatherViewer(ChildForm* existing) {
    if (auto* f = qobject_cast<frmWeather*>(existing)) return f;
    return new frmWeather;
}

} // namespace lookupui
