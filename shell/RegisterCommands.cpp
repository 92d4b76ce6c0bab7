// The live menu commands.  Each subsystem adds its includes and its EnableCommand /
// RegisterTableRefill / SetRefrigerantLoader lines here when its screens exist.
#include "shell/Commands.h"

#include "controls/ui/frmPIDExample.h"
#include "econ/ui/EconCharts.h"
#include "econ/ui/frmLCC.h"
#include "illum/ui/frmIlluminationExample.h"
#include "loads/ui/LoadResultsForm.h"
#include "loads/ui/frmBinResults.h"
#include "loads/ui/frmEditBuilding.h"
#include "lookup/ui/LookupTables.h"
#include "plr/ui/frmPLRScreens.h"
#include "psych/ui/frmPsychChart.h"
#include "psych/ui/frmPsychExample.h"
#include "psych/ui/frmPsychProcess.h"
#include "psych/ui/frmPsychSheet.h"
#include "refrig/ui/RefrigerantCommands.h"
#include "solar/ui/SolarCharts.h"
#include "solar/ui/frmDeclination.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

namespace shell {

namespace {
// A text-only command: its own text window with a caption and an explanation text.
void EnableTextCommand(const QString& menuPath, const QString& caption, const std::string& textId) {
    EnableCommand(menuPath, [caption, textId](ChildForm* existing) { return ui::OpenTextWindow(existing, caption, textId); });
}
} // namespace

void RegisterAllCommands() {
    // The grids' copy message goes to the main window's status panel.
    ui::SetStatusTextHandler(SetStatusText);

    // Explanation texts
    EnableTextCommand("PLR/Part load ratio overview", "Explanation of PLR calculations", "PLR0");
    EnableTextCommand("Controls/PID equation", "PID equation used in process control", "Controls");
    EnableTextCommand("Illumination/Illumination calculations", "Explanation of illumination calculations", "Illum");
    EnableTextCommand("Economics/Discount rate", "Discount rate", "Discrate");
    EnableTextCommand("Economics/Inflation rate", "Inflation rate", "InflRate");
    EnableTextCommand("Economics/Escalation rates", "Escalation rate", "EscRate");
    EnableTextCommand("Economics/Life cycle savings", "Life cycle savings", "LCS");
    EnableTextCommand("Economics/Payback period", "Payback period", "Payback");
    EnableTextCommand("Economics/Rate of return", "Internal rate of return", "IRR");
    EnableTextCommand("Lookup/Physical constants", "Useful constants and equations", "Constants");
    EnableTextCommand("Lookup/Solar calculations/Latitude and longitude", "Latitude and longitude angles", "LatLong");
    EnableTextCommand("Lookup/Solar calculations/Solar constant and clearness index", "Solar constant and clearness index",
                      "SolConst");

    // Building loads
    EnableCommand("Loads/Define building", [](ChildForm* existing) { return existing ? existing : new frmEditBuilding; });
    EnableCommand("Loads/CLTD calculations", [](ChildForm* existing) { return existing ? existing : new frmCLTDResults; });
    EnableCommand("Loads/TF calculations", [](ChildForm* existing) { return existing ? existing : new frmTFResults; });
    EnableCommand("Loads/Bin calculations", [](ChildForm* existing) { return existing ? existing : new frmBinResults; });

    // Part-load equipment
    EnableCommand("PLR/Steam boiler example", [](ChildForm* existing) { return existing ? existing : new frmPLRBoiler; });
    EnableCommand("PLR/Chiller example", [](ChildForm* existing) { return existing ? existing : new frmPLRVCChiller; });
    EnableCommand("PLR/Absorption chiller example",
                  [](ChildForm* existing) { return existing ? existing : new frmPLRACChiller; });
    EnableCommand("PLR/VAV fan example", [](ChildForm* existing) { return existing ? existing : new frmPLRFan; });
    EnableCommand("PLR/Pump example", [](ChildForm* existing) { return existing ? existing : new frmPLRPump; });

    // Psychrometrics
    EnableCommand("Psychrometrics/Psychrometric chart",
                  [](ChildForm* existing) { return existing ? existing : new frmPsychChart; });
    EnableCommand("Psychrometrics/Psychrometric \"scratch sheet\"",
                  [](ChildForm* existing) { return existing ? existing : new frmPsychSheet; });
    EnableCommand("Psychrometrics/Air mixing simulation",
                  [](ChildForm* existing) { return existing ? existing : new frmPsychExample; });
    EnableCommand("Psychrometrics/Psychrometric processes",
                  [](ChildForm* existing) { return existing ? existing : new frmPsychProcess; });

    // Refrigerants
    SetRefrigerantLoader(refrig::LoadRefrigerant);
    EnableCommand("Refrigerants/Saturated data tables", refrig::OpenSaturatedTable);
    EnableCommand("Refrigerants/Superheated data tables", refrig::OpenSuperheatedTable);
    EnableCommand("Refrigerants/P-h diagram", refrig::OpenPhDiagram);
    EnableCommand("Refrigerants/T-s diagram", refrig::OpenTsDiagram);
    EnableCommand("Refrigerants/Refrigeration simulation", refrig::OpenVCCycle);
    EnableCommand("Refrigerants/Absorption cycle", refrig::OpenAbsorptionCycle);
    RegisterTableRefill("FillSaturatedTable", refrig::RefillSaturatedTable);
    RegisterTableRefill("FillSuperheatedTable", refrig::RefillSuperheatedTable);

    // Lookup: the weather-site viewer and the reference tables
    EnableCommand("Lookup/Weather data/Orvane weather sites", lookupui::OpenWeatherViewer);
    int tables = 0;
    const lookupui::TableCommand* table = lookupui::TableCommands(tables);
    for (int i = 0; i < tables; ++i) {
        const lookupui::TableCommand& command = table[i];
        EnableCommand("Lookup/" + command.menuPath, [&command](ChildForm* existing) { return lookupui::OpenTable(existing, command); });
    }
    int rules = 0;
    const lookupui::TableRefillRule* rule = lookupui::TableRefillRules(rules);
    for (int i = 0; i < rules; ++i) {
        auto fill = rule[i].fill;
        RegisterTableRefill(QString::fromLatin1(rule[i].rule), [fill](ChildForm* t) { lookupui::RefillTable(t, fill); });
    }

    // Economics: the factor table and charts in the viewer windows, the life-cycle cost example
    modEconCharts::RegisterEconomicsViews();
    EnableCommand("Economics/Present worth factor", [](ChildForm* existing) { return ui::OpenTextTableChartWindow(existing, 4); });
    EnableCommand("Economics/Capital recovery factor",
                  [](ChildForm* existing) { return ui::OpenTextTableChartWindow(existing, 5); });
    EnableCommand("Economics/Levelized costs", [](ChildForm* existing) { return ui::OpenTextChartWindow(existing, 2); });
    EnableCommand("Economics/Life cycle costs", [](ChildForm* existing) { return existing ? existing : new frmLCC; });

    // Solar geometry: charts and pictures in the viewer windows, the declination screen, the
    // day-of-year table
    modSolarCharts::RegisterSolarViews();
    EnableCommand("Lookup/Solar calculations/Hour angle and equation of time",
                  [](ChildForm* existing) { return ui::OpenTextChartWindow(existing, 1); });
    EnableCommand("Lookup/Solar calculations/Solar declination",
                  [](ChildForm* existing) { return existing ? existing : new frmDeclination; });
    EnableCommand("Lookup/Solar calculations/Solar zenith, altitude, and azimuth",
                  [](ChildForm* existing) { return ui::OpenTextPictureWindow(existing, 1); });
    EnableCommand("Lookup/Solar calculations/Collector tilt, azimuth, and incidence angles",
                  [](ChildForm* existing) { return ui::OpenTextPictureWindow(existing, 0); });
    EnableCommand("Lookup/Solar calculations/Sunrise angle and total hours of sunlight",
                  [](ChildForm* existing) { return ui::OpenTextChartWindow(existing, 3); });
    EnableCommand("Lookup/Solar calculations/Day of year", [](ChildForm* existing) {
        auto* form = qobject_cast<frmTable*>(existing);
        if (!form) form = new frmTable;
        form->setWindowTitle(QStringLiteral("Day of year"));
        modSolarCharts::FillDayOfYearTable(*form->griData);
        return static_cast<ChildForm*>(form);
    });

    // Controls and illumination examples
    EnableCommand("Controls/PID control example", [](ChildForm* existing) { return existing ? existing : new frmPIDExample; });
    EnableCommand("Illumination/Illumination example",
                  [](ChildForm* existing) { return existing ? existing : new frmIlluminationExample; });
}

} // namespace shell
