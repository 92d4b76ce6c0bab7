// The live menu commands: each line ties a menu path to the code it opens — a form class, a
// subject's opener, or a viewer description that the subject defines beside its drawing code.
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
#include "solar/ui/SolarPictures.h"
#include "solar/ui/frmDeclination.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

namespace shell {

namespace {
// A text-only command: its own text window with a caption and an explanation text.
void EnableTextCommand(const QString& menuPath, const QString& caption, const std::string& textId) {
    // caption and textId are copied into the closure, so temporaries passed by the caller may go
    // away. The window slot is handed on, and OpenTextWindow decides whether to reuse it.
    EnableCommand(menuPath, [caption, textId](ChildForm* existing) { return ui::OpenTextWindow(existing, caption, textId); });
}

// A command that opens its own window of form class Form.
template <typename Form>
void EnableFormCommand(const QString& menuPath) {
    // A window the user has not closed is returned as it is; only an empty slot creates a fresh
    // Form. So reopening the command brings back the same window rather than a second one.
    EnableCommand(menuPath, [](ChildForm* existing) { return existing ? existing : new Form; });
}

// Commands that open a tabbed viewer window showing `viewer`.
void EnableViewerCommand(const QString& menuPath, const ui::ChartViewer& viewer) {
    // The viewer is captured by reference, not copied, so each object passed to these overloads
    // must outlive its registration.
    EnableCommand(menuPath, [&viewer](ChildForm* existing) { return ui::OpenTextChartWindow(existing, viewer); });
}
void EnableViewerCommand(const QString& menuPath, const ui::TableChartViewer& viewer) {
    EnableCommand(menuPath, [&viewer](ChildForm* existing) { return ui::OpenTextTableChartWindow(existing, viewer); });
}
void EnableViewerCommand(const QString& menuPath, const ui::PictureViewer& viewer) {
    EnableCommand(menuPath, [&viewer](ChildForm* existing) { return ui::OpenTextPictureWindow(existing, viewer); });
}
} // namespace

// Each EnableCommand here calls the registry's change listener when one is set, once per command.
// A command of the menu tree that is not enabled here stays disabled.
void RegisterAllCommands() {
    // The grids' copy message goes to the main window's status panel.
    ui::SetStatusTextHandler(SetStatusText);

    // Explanation texts
    EnableTextCommand("PLR/Part load ratio overview", "Explanation of PLR calculations", "PLR0");
    // Each explanation window is defined only by its caption and the id of its text; the menu path
    // alone ties it to the menu tree.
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
    EnableFormCommand<frmEditBuilding>("Loads/Define building");
    // The form commands take nothing but a path; their set-up belongs to each form's own class.
    EnableFormCommand<frmCLTDResults>("Loads/CLTD calculations");
    EnableFormCommand<frmTFResults>("Loads/TF calculations");
    EnableFormCommand<frmBinResults>("Loads/Bin calculations");

    // Part-load equipment
    EnableFormCommand<frmPLRBoiler>("PLR/Steam boiler example");
    EnableFormCommand<frmPLRVCChiller>("PLR/Chiller example");
    EnableFormCommand<frmPLRACChiller>("PLR/Absorption chiller example");
    EnableFormCommand<frmPLRFan>("PLR/VAV fan example");
    EnableFormCommand<frmPLRPump>("PLR/Pump example");

    // Psychrometrics
    EnableFormCommand<frmPsychChart>("Psychrometrics/Psychrometric chart");
    EnableFormCommand<frmPsychSheet>("Psychrometrics/Psychrometric \"scratch sheet\"");
    EnableFormCommand<frmPsychExample>("Psychrometrics/Air mixing simulation");
    EnableFormCommand<frmPsychProcess>("Psychrometrics/Psychrometric processes");

    // Refrigerants
    SetRefrigerantLoader(refrig::LoadRefrigerant);
    // The subject's functions serve directly as actions, so each must take and return ChildForm*
    // as CommandAction requires.
    EnableCommand("Refrigerants/Saturated data tables", refrig::OpenSaturatedTable);
    EnableCommand("Refrigerants/Superheated data tables", refrig::OpenSuperheatedTable);
    EnableCommand("Refrigerants/P-h diagram", refrig::OpenPhDiagram);
    EnableCommand("Refrigerants/T-s diagram", refrig::OpenTsDiagram);
    EnableCommand("Refrigerants/Refrigeration simulation", refrig::OpenVCCycle);
    EnableCommand("Refrigerants/Absorption cycle", refrig::OpenAbsorptionCycle);
    EnableCommand("Refrigerants/Refrigerant data", refrig::OpenRefrigerantData);
    // The rule names are the keys the main window looks up by table caption. A different spelling
    // leaves FindTableRefill returning an empty function for that table.
    RegisterTableRefill("FillSaturatedTable", refrig::RefillSaturatedTable);
    RegisterTableRefill("FillSuperheatedTable", refrig::RefillSuperheatedTable);
    RegisterTableRefill("FillRefrigerantDataTable", refrig::RefillRefrigerantData);

    // Lookup: the weather-site viewer and the reference tables
    EnableCommand("Lookup/Weather data/Orvane weather sites", lookupui::OpenWeatherViewer);
    int tables = 0;
    // TableCommands returns the array and passes its length out through tables; a count of zero
    // enables no table.
    const lookupui::TableCommand* table = lookupui::TableCommands(tables);
    for (int i = 0; i < tables; ++i) {
        const lookupui::TableCommand& command = table[i];
        // Paths are relative to Lookup: a menuPath "Weather data/Design data for U.S. cities"
        // enables "Lookup/Weather data/Design data for U.S. cities". The closure holds a reference
        // into the returned array, so that array must stay in place.
        EnableCommand("Lookup/" + command.menuPath, [&command](ChildForm* existing) { return lookupui::OpenTable(existing, command); });
    }
    int rules = 0;
    const lookupui::TableRefillRule* rule = lookupui::TableRefillRules(rules);
    for (int i = 0; i < rules; ++i) {
        // Only fill is copied into the closure, so the rule array need not outlive this loop; the
        // rule name is read as Latin-1.
        auto fill = rule[i].fill;
        RegisterTableRefill(QString::fromLatin1(rule[i].rule), [fill](ChildForm* t) { lookupui::RefillTable(t, fill); });
    }

    // Economics: the factor tables and charts in the viewer windows, the life-cycle cost example
    EnableViewerCommand("Economics/Present worth factor", econui::kPresentWorthFactorViewer);
    EnableViewerCommand("Economics/Capital recovery factor", econui::kCapitalRecoveryFactorViewer);
    EnableViewerCommand("Economics/Levelized costs", econui::kLevelizedCostsViewer);
    EnableFormCommand<frmLCC>("Economics/Life cycle costs");

    // Solar geometry: charts and pictures in the viewer windows, the declination screen, the
    // day-of-year table
    EnableViewerCommand("Lookup/Solar calculations/Hour angle and equation of time",
                        solarui::kEquationOfTimeViewer);
    // Declination alone among the solar items opens its own form class.
    EnableFormCommand<frmDeclination>("Lookup/Solar calculations/Solar declination");
    EnableViewerCommand("Lookup/Solar calculations/Solar zenith, altitude, and azimuth",
                        solarui::kSunAnglesViewer);
    EnableViewerCommand("Lookup/Solar calculations/Collector tilt, azimuth, and incidence angles",
                        solarui::kCollectorAnglesViewer);
    EnableViewerCommand("Lookup/Solar calculations/Sunrise angle and total hours of sunlight",
                        solarui::kDaylightViewer);
    // Day of year uses the subject's own opener, a table rather than a viewer.
    EnableCommand("Lookup/Solar calculations/Day of year", solarui::OpenDayOfYearTable);

    // Controls and illumination examples
    EnableFormCommand<frmPIDExample>("Controls/PID control example");
    // These last two commands reuse their windows exactly as the other form commands do.
    EnableFormCommand<frmIlluminationExample>("Illumination/Illumination example");
}

} // namespace shell
