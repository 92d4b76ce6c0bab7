/*
 * Edits a psychrometric case and shows its evaluation as a chart, two tables and a printable
 * report; the case is an altitude, an air flow, a list of states and a list of processes joining
 * them. Every edit changes case_ (or a trial copy that CheckCase must accept), then Recalculate
 * re-evaluates it into eval_, refills the lists and tables, and redraws the chart, storing the
 * fitted range_ that clicks and PlotPoint reuse. The flags valueEdited_, paramEdited_ and
 * airFlowEdited_ make Apply re-read only boxes typed in, so untouched values keep their exact
 * stored numbers. In the state and process lists entry 0 means "new", so a list index minus one is
 * the index into the case.
 */
#include "psych/ui/frmPsychProcess.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "psych/PsychChartModel.h"
#include "psych/ui/DrawPsychChart.h"
#include "psych/ui/PsychProcessFile.h"
#include "psych/ui/PsychUi.h"
#include "ui/Accessibility.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

using namespace psychprocess;
using ui::Fmt;
using ui::Q;

namespace {

// Geometry, twips.
constexpr int kDesignWidth = 13800;
// The design size the form scales from; the constructor also opens the window at its pixel
// equivalent.
constexpr int kDesignHeight = 9900;
constexpr int kPanelWidth = 4500;      // the editors right of the chart
constexpr int kGridsHeight = 3700;     // the two tables under the chart
constexpr int kCaptionRoom = 300;      // the vertical axis caption right of the chart
constexpr int kRow = 330;              // one row of the editors
// Height of every box, caption and list on a row; a row step of kRow leaves 30 twips between rows.
constexpr int kBoxHeight = 300;
// Width of the captions in the case and state groups; their boxes start this far right of kInner.
constexpr int kLabelWidth = 1300;
constexpr int kInner = 120;            // inside a group box
// Also half the side of the square each point reserves, so that labels are placed clear of it (see
// mark in DrawChartOn).
constexpr float kPointRadius = 60.0f;  // twips

constexpr int32_t kStateColor = ui::vbBlack;
constexpr int32_t kPlotBackground = 0xC0FFFF;
constexpr int32_t kPointFill = 0x00A5FF;   // orange
// Process lines take these by process index modulo the count: with six entries, process 7 takes
// process 1's colour again.
constexpr int32_t kProcessColors[] = {0x8B0000, 0x006400, 0x00008B, 0x8B008B, 0x008B8B, 0x4F4F2F};

// Used by both file dialogs; AskSaveFile adds .json when the chosen name has no suffix.
constexpr const char* kFileFilter = "Psychrometric cases (*.json);;All files (*)";
// Title of every data-error message box.
const QString kDataError = QStringLiteral("Data error");

// Captions of the mode list: row 0 for mixing, row 1 for steam. The column is the mode index the
// process stores, the same index ParamsOf reads.
const char* const kModeCaptions[2][2] = {{"By dry-air fraction", "By volume flows"},
                                        {"To a humidity ratio", "To a relative humidity"}};

// Only mixing and steam have a mode list; ReadProcess stores mode 0 for every other kind.
bool HasMode(ProcessKind k) { return k == ProcessKind::Mixing || k == ProcessKind::Steam; }
// Only mixing (its second stream) and coil-to-state (its leaving state) take a second state;
// ReadProcess stores -1 there for the others.
bool HasSecond(ProcessKind k) { return k == ProcessKind::Mixing || k == ProcessKind::CoilToState; }

// The editor's captions and units of a process's two values; an empty caption hides the row.
struct ParamInfo {
    // An empty string marks an unused parameter; ShowParameterCaptions tests its first character
    // to hide the row.
    const char* caption[2];
    // Decides how a value converts between stored and shown form and which unit caption it gets;
    // None also makes ReadProcess store 0 without reading the box.
    enum Unit { None, Temperature, TemperatureDifference, Fraction, Percent, HumidityRatio, VolumeFlow } unit[2];
};

// Maps a kind and mode to its two parameters. For example, steam given a relative humidity asks
// one value in percent, so a typed 50 is stored as 0.5 by StoredParam; coil-to-state asks nothing
// and both rows hide.
ParamInfo ParamsOf(ProcessKind k, int mode) {
    using U = ParamInfo;
    switch (k) {
    case ProcessKind::Mixing:
        if (mode == kMixByFlows) return {{"Flow of the inlet", "Flow of the second"}, {U::VolumeFlow, U::VolumeFlow}};
        return {{"Second stream's fraction", ""}, {U::Fraction, U::None}};
    case ProcessKind::Sensible: return {{"Leaving dry bulb", ""}, {U::Temperature, U::None}};
    case ProcessKind::CoilADP: return {{"Apparatus dew point", "Bypass factor"}, {U::Temperature, U::Fraction}};
    case ProcessKind::CoilToState: return {{"", ""}, {U::None, U::None}};
    case ProcessKind::Evaporative: return {{"Effectiveness", ""}, {U::Fraction, U::None}};
    case ProcessKind::Steam:
        if (mode == kSteamToRH) return {{"Leaving rel. humidity", ""}, {U::Percent, U::None}};
        return {{"Leaving humidity ratio", ""}, {U::HumidityRatio, U::None}};
    case ProcessKind::RoomSHR: return {{"Sensible heat ratio", "Room − supply temp."}, {U::Fraction, U::TemperatureDifference}};
    }
    // Reached with a kind value the switch does not list; both rows then hide.
    return {{"", ""}, {U::None, U::None}};
}

// Stored value to the figure shown in a box, in the current unit system; fractions, humidity
// ratios and unused rows pass unchanged.
double ShownParam(ParamInfo::Unit u, float v) {
    switch (u) {
    case ParamInfo::Temperature: return ShownValue(Property::DryBulb, v);
    case ParamInfo::TemperatureDifference: return ShownTemperatureChange(v);
    case ParamInfo::Percent: return 100.0 * v;
    case ParamInfo::VolumeFlow: return ShownVolumeFlow(v);
    default: return v;
    }
}

// Inverse of ShownParam: a typed figure back to its stored form. Percent divides by 100, so 85
// becomes 0.85.
float StoredParam(ParamInfo::Unit u, double shown) {
    switch (u) {
    case ParamInfo::Temperature: return StoredValue(Property::DryBulb, shown);
    case ParamInfo::TemperatureDifference: return StoredTemperatureChange(shown);
    case ParamInfo::Percent: return static_cast<float>(shown / 100.0);
    case ParamInfo::VolumeFlow: return StoredVolumeFlow(shown);
    default: return static_cast<float>(shown);
    }
}

// Unit caption beside a parameter box. A temperature difference shows K or °F by the unit switch
// rather than the absolute temperature unit; fractions and unused rows show nothing.
QString ParamUnits(ParamInfo::Unit u) {
    clsRefUnits r;
    switch (u) {
    case ParamInfo::Temperature: return Q(r.Tunits());
    case ParamInfo::TemperatureDifference: return UseSIUnits ? QStringLiteral("K") : QStringLiteral("°F");
    case ParamInfo::Percent: return QStringLiteral("%");
    case ParamInfo::HumidityRatio: return Q(PropertyUnits(Property::HumidityRatio));
    case ParamInfo::VolumeFlow: return Q(VolumeFlowUnits());
    default: return {};
    }
}

// The text a box shows of a stored value: enough figures that reading it back is within the
// value's own resolution (the box keeps the exact value until the user types in it).
QString ValueText(Property p, float v) {
    // Converted first, so the pattern applies to the figure in the current units; humidity ratio
    // gets a fixed five decimals, the other properties one to three.
    const double shown = ShownValue(p, v);
    switch (p) {
    case Property::RH: return Q(core::Format(shown, "0.0##"));
    case Property::HumidityRatio: return Q(core::Format(shown, "0.00000"));
    default: return Q(core::Format(shown, "0.0##"));
    }
}

// A typed number: the whole text must be a number, read as every typed number is (the decimal
// point or an unmistakable decimal comma; no grouping, nothing after it).  Dropping commas as
// thousands separators would take a German "75,5" as 755.
bool ReadNumber(const QLineEdit* box, double& value) {
    // The value is assigned even when parsing fails; callers show an error on false and leave the
    // stored value alone.
    const core::TypedNumber typed = core::ReadTypedNumber(box->text().toStdString());
    value = typed.value;
    // Infinite or NaN results are refused along with malformed text.
    return typed.ok() && std::isfinite(value);
}

QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
    // An unnamed label one row high at the given twip place; returned so callers that change its
    // text later can keep it.
    auto* l = new QLabel(text, parent);
    ui::TryMove(*l, left, top, width, kBoxHeight);
    return l;
}

// A named control of the editors, placed on one row.
template <typename Control>
Control* Place(Control* c, const char* name, int left, int top, int width) {
    // Every placed control gets its name and the one-row height; only left, top and width vary
    // between callers.
    c->setObjectName(QString::fromLatin1(name));
    ui::TryMove(*c, left, top, width, kBoxHeight);
    return c;
}

// The two buttons closing a group (Apply and Delete, Open and Save); returns the group's height.
int ButtonRow(QGroupBox* group, int top, std::array<QPushButton**, 2> buttons, std::array<const char*, 2> captions,
              std::array<const char*, 2> names) {
    // Each new button is written through the pointer to the caller's field (e.g. cmdOpen), so the
    // form's members are set here.
    for (int i = 0; i < 2; ++i) {
        *buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), group);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        // The buttons sit 1400 twips apart, 1300 wide and 30 twips taller than a box; the first
        // starts at kInner.
        ui::TryMove(**buttons[i], kInner + i * 1400, top, 1300, kBoxHeight + 30);
    }
    // The group's height: the button row plus 150 twips of bottom margin, passed by callers to
    // TryMove.
    return top + kRow + 150;
}

} // namespace

// Builds every control before the first load, since SetUnitCaptions, Form_Resize and
// cboExample_Click all use controls the Build steps create.
frmPsychProcess::frmPsychProcess(QWidget* parent) : ChildForm("frmPsychProcess", parent) {
    // Twip design size for the form's scaling; the window opens at its pixel equivalent.
    DesignWidthTwips = kDesignWidth;
    DesignHeightTwips = kDesignHeight;
    setWindowTitle(QStringLiteral("Psychrometric processes"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));

    // The handlers ask for messages and file names only through these three function members, set
    // here to the real dialogs; the message box has no icon and one OK button.
    ShowDataError = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, kDataError, text, QMessageBox::Ok, this);
        box.exec();
    };
    // An empty path means the dialog was cancelled; cmdOpen_Click returns on it.
    AskOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open case"), QString(), QString::fromLatin1(kFileFilter));
    };
    AskSaveFile = [this] {
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save case"), QString(), QString::fromLatin1(kFileFilter));
        // A name without a suffix gets .json, so "case" becomes "case.json"; a name with any
        // suffix, such as "case.txt", is kept as typed.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
        return path;
    };

    // The order matters: the chart, editors and tables are children of the page BuildPages makes,
    // and ConnectEditors needs every control to exist.
    BuildPages();
    BuildChart();
    BuildCaseEditor();
    BuildStateEditor();
    BuildProcessEditor();
    BuildTables();
    ConnectEditors();
    ui::ShowScreenText(*rtbExplanation, "PsychProc");
    // Load: the units' captions and lists, then the summer example.
    {
        // Blocked so that filling the list emits nothing to its handlers while the case is still
        // empty.
        const QSignalBlocker block(cboAltitude);
        for (const std::string& e : psychchart::AltitudeListEntries()) cboAltitude->addItem(Q(e));
    }
    // SetUnitCaptions clears and refills the altitude list again and selects the case's altitude.
    SetUnitCaptions();
    // Lays out before the example loads, so the first Recalculate draws on sized surfaces.
    Form_Resize();
    // Loads the summer example directly; cboExample's first entry is already current from
    // addItems, and its signal was connected only after, so nothing loads twice.
    cboExample_Click(0);
}

// The three tabs; the report is a page-shaped drawing of the chart over the two tables.
void frmPsychProcess::BuildPages() {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    // Kept as a member because the chart, editors and tables are built on this page by the later
    // Build steps.
    chartPage_ = new QWidget;
    auto* reportPage = new QWidget;
    auto* textPage = new QWidget;
    SSTab1->addTab(chartPage_, QStringLiteral("Chart and processes"));
    SSTab1->addTab(reportPage, QStringLiteral("Report"));
    SSTab1->addTab(textPage, QStringLiteral("Explanation"));
    // The report is drawn when its tab is opened, and again by DrawChart while it stays open; the
    // other tabs need no redraw here.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) DrawReport();
    });
    // Three nested surfaces: the page-shaped report, the chart frame on it, and the plot inside
    // the frame; the same frame/plot pairing as the chart tab lets DrawChartOn serve both.
    picReport = new ui::DrawingSurface(reportPage);
    picReport->setObjectName("picReport");
    picReport->SetBackColor(ui::vbWhite);
    picReportBox = new ui::DrawingSurface(picReport);
    picReportBox->setObjectName("picReportBox");
    picReportBox->SetBackColor(ui::vbWhite);
    picReportChart = new ui::DrawingSurface(picReportBox);
    picReportChart->setObjectName("picReportChart");
    picReportChart->SetBorderStyle(1);
    picReportChart->SetBackColor(kPlotBackground);
    rtbExplanation = ui::MakeTextPane(textPage, "rtbExplanation");
}

// The chart: the frame with its plot; a click on the plot adds a state.
void frmPsychProcess::BuildChart() {
    // The frame/plot pair DrawChartOn draws on; Form_Resize sets the plot's margin inside the
    // frame.
    picBox = new ui::DrawingSurface(chartPage_);
    picBox->setObjectName("picBox");
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(kPlotBackground);
    picChart->setCursor(Qt::CrossCursor);
    // The form filters the plot's mouse presses; eventFilter turns a left press into
    // picChart_Click.
    picChart->installEventFilter(this);
    // The axis captions are separate widgets beside the chart, placed by Form_Resize from their
    // size hints.
    captionW_ = new psychui::CaptionImage(QStringLiteral("Humidity ratio"), true, chartPage_);
    captionT_ = new psychui::CaptionImage(QStringLiteral("Dry bulb temperature"), false, chartPage_);
    // The lambda reads eval_ each time it runs, so the table matches the last evaluation. Failed
    // states are skipped, and the first column keeps the state's own number rather than its row.
    auto stateTable = [this] {
        ui::SeriesTable t({QStringLiteral("State"), QStringLiteral("Dry bulb"), QStringLiteral("Wet bulb"),
                           QStringLiteral("Dew point"), QStringLiteral("Relative humidity %"), QStringLiteral("Humidity ratio"),
                           QStringLiteral("Enthalpy"), QStringLiteral("Density")});
        // Density is scaled by the unit object's conversion factor, as the on-screen state table
        // does.
        clsRefUnits u;
        for (size_t i = 0; i < eval_.states.size(); ++i) {
            const StateResult& s = eval_.states[i];
            if (!s.ok) continue;
            t.Row({static_cast<double>(i + 1), ShownValue(Property::DryBulb, s.p.tdb), ShownValue(Property::WetBulb, s.p.twb),
                   ShownValue(Property::DewPoint, s.p.dewPoint), ShownValue(Property::RH, s.p.rh), s.p.w,
                   ShownValue(Property::Enthalpy, s.p.h), static_cast<double>(u.Dconv()) * s.p.density});
        }
        return t.Text();
    };
    picBox->SetChartDataSource(stateTable);
    picReport->SetChartDataSource(stateTable);
}

// The worked examples beside the chart, and the case: altitude, air flow, files.
void frmPsychProcess::BuildCaseEditor() {
    // The worked examples: a list beside the chart (the first loads at the start).
    lblExample_ = new QLabel(QStringLiteral("Example"), chartPage_);
    // Index 0 is summer and 1 winter; cboExample_Click and Recalculate use the same mapping.
    cboExample = new QComboBox(chartPage_);
    cboExample->setObjectName("cboExample");
    cboExample->addItems({QStringLiteral("Summer design"), QStringLiteral("Winter design")});

    // Case: altitude, air flow, files.
    fraCase_ = new QGroupBox(QStringLiteral("Case"), chartPage_);
    // Rows start 300 twips down to clear the group's title.
    int top = 300;
    Caption(fraCase_, QStringLiteral("Altitude"), kInner, top, kLabelWidth);
    cboAltitude = Place(new QComboBox(fraCase_), "cboAltitude", kInner + kLabelWidth, top, 1700);
    cboAltitude->setMaxVisibleItems(16);
    top += kRow;
    Caption(fraCase_, QStringLiteral("Air flow"), kInner, top, kLabelWidth);
    txtAirFlow = Place(new QLineEdit(fraCase_), "txtAirFlow", kInner + kLabelWidth, top, 900);
    // Filtered so that leaving the box commits the typed flow (see eventFilter).
    txtAirFlow->installEventFilter(this);
    // Text set by SetUnitCaptions, which runs again at each unit switch.
    lblAirFlowUnits = Caption(fraCase_, QString(), kInner + kLabelWidth + 960, top, 700);
    top += kRow;
    Caption(fraCase_, QStringLiteral("measured at"), kInner, top, kLabelWidth);
    // The state at which the air flow is given; its index is stored as case_.airFlowState.
    cboFlowState = Place(new QComboBox(fraCase_), "cboFlowState", kInner + kLabelWidth, top,
                         kPanelWidth - 2 * kInner - kLabelWidth);
    // The buttons start a row below the last editor plus 30 twips; the returned height sizes the
    // group.
    top = ButtonRow(fraCase_, top + kRow + 30, {&cmdOpen, &cmdSave}, {"Open…", "Save…"}, {"cmdOpen", "cmdSave"});
    // The position is provisional: Form_Resize moves the group, keeping this height.
    ui::TryMove(*fraCase_, 0, 0, kPanelWidth, top);
}

// The state editor: a name and two properties with their values.
void frmPsychProcess::BuildStateEditor() {
    fraState_ = new QGroupBox(QStringLiteral("State"), chartPage_);
    int top = 300;
    // Entry 0 is "New state" and entry k is state k-1 (see FillStateLists).
    cboState = Place(new QComboBox(fraState_), "cboState", kInner, top, kPanelWidth - 2 * kInner);
    top += kRow;
    Caption(fraState_, QStringLiteral("Name"), kInner, top, kLabelWidth);
    txtStateName = Place(new QLineEdit(fraState_), "txtStateName", kInner + kLabelWidth, top,
                         kPanelWidth - 2 * kInner - kLabelWidth);
    txtStateName->setMaxLength(40);
    for (int i = 0; i < 2; ++i) {
        top += kRow;
        cboProperty[i] = new QComboBox(fraState_);
        cboProperty[i]->setObjectName(QStringLiteral("cboProperty_%1").arg(i));
        // Each list holds every property in enum order, so a list index casts straight to
        // Property.
        for (int p = 0; p < kProperties; ++p) cboProperty[i]->addItem(QString::fromUtf8(PropertyCaption(static_cast<Property>(p))));
        ui::TryMove(*cboProperty[i], kInner, top, 1900, kBoxHeight);
        txtValue[i] = new QLineEdit(fraState_);
        txtValue[i]->setObjectName(QStringLiteral("txtValue_%1").arg(i));
        ui::TryMove(*txtValue[i], kInner + 1960, top, 1100, kBoxHeight);
        lblValueUnits[i] = Caption(fraState_, QString(), kInner + 3120, top, kPanelWidth - 2 * kInner - 3120);
        // Typing marks the box so Apply re-reads it; an untouched box of an existing state keeps
        // its exact stored value instead of its rounded text.
        connect(txtValue[i], &QLineEdit::textEdited, this, [this, i] { valueEdited_[i] = true; });
        connect(cboProperty[i], &QComboBox::activated, this, [this, i] {
            valueEdited_[i] = true;   // a new property: the box's number is read as it stands
            lblValueUnits[i]->setText(Q(PropertyUnits(static_cast<Property>(cboProperty[i]->currentIndex()))));
        });
    }
    top = ButtonRow(fraState_, top + kRow + 30, {&cmdApplyState, &cmdDeleteState}, {"Apply", "Delete"},
                    {"cmdApplyState", "cmdDeleteState"});
    // The property lists are the captions of the value boxes beside them.
    ui::SetCaption(*cboState, QStringLiteral("State to edit"));
    ui::SetCaption(*txtStateName, QStringLiteral("State name"));
    for (int i = 0; i < 2; ++i) {
        ui::SetCaption(*cboProperty[i], QStringLiteral("Property %1").arg(i + 1));
        ui::SetCaption(*txtValue[i], QStringLiteral("Property %1 value").arg(i + 1), lblValueUnits[i]);
    }
    ui::SetCaption(*cmdApplyState, QStringLiteral("Apply state"));
    ui::SetCaption(*cmdDeleteState, QStringLiteral("Delete state"));
    // The position is provisional, as for the case group.
    ui::TryMove(*fraState_, 0, 0, kPanelWidth, top);
}

// The process editor: kind, inlet, second state or mode, two parameters.
void frmPsychProcess::BuildProcessEditor() {
    fraProcess_ = new QGroupBox(QStringLiteral("Process"), chartPage_);
    int top = 300;
    // Entry 0 is "New process" and entry k is process k-1.
    cboProcess = Place(new QComboBox(fraProcess_), "cboProcess", kInner, top, kPanelWidth - 2 * kInner);
    top += kRow;
    cboKind = Place(new QComboBox(fraProcess_), "cboKind", kInner, top, kPanelWidth - 2 * kInner);
    // The kinds in enum order, so the list index casts straight to ProcessKind.
    for (int k = 0; k < kProcessKinds; ++k) cboKind->addItem(QString::fromUtf8(ProcessCaption(static_cast<ProcessKind>(k))));
    // The boxes start 1800 twips in and end kInner short of the group's right edge.
    const int boxLeft = kInner + 1800, boxWidth = kPanelWidth - kInner - boxLeft;
    top += kRow;
    Caption(fraProcess_, QStringLiteral("Inlet state"), kInner, top, 1700);
    cboInlet = Place(new QComboBox(fraProcess_), "cboInlet", boxLeft, top, boxWidth);
    top += kRow;
    // Text set per kind by ShowParameterCaptions: "Second stream" for mixing, otherwise "Leaving
    // state".
    lblSecond = Caption(fraProcess_, QString(), kInner, top, 1700);
    cboSecond = Place(new QComboBox(fraProcess_), "cboSecond", boxLeft, top, boxWidth);
    top += kRow;
    lblMode = Caption(fraProcess_, QStringLiteral("Given"), kInner, top, 1700);
    cboMode = Place(new QComboBox(fraProcess_), "cboMode", boxLeft, top, boxWidth);
    for (int i = 0; i < 2; ++i) {
        top += kRow;
        lblParam[i] = Caption(fraProcess_, QString(), kInner, top, 1750);
        txtParam[i] = new QLineEdit(fraProcess_);
        txtParam[i]->setObjectName(QStringLiteral("txtParam_%1").arg(i));
        ui::TryMove(*txtParam[i], boxLeft, top, 1100, kBoxHeight);
        lblParamUnits[i] = Caption(fraProcess_, QString(), boxLeft + 1160, top, kPanelWidth - kInner - boxLeft - 1160);
        // As for the state values: with kind and mode unchanged, an untouched parameter keeps its
        // stored value on Apply.
        connect(txtParam[i], &QLineEdit::textEdited, this, [this, i] { paramEdited_[i] = true; });
    }
    top = ButtonRow(fraProcess_, top + kRow + 30, {&cmdApplyProcess, &cmdDeleteProcess}, {"Apply", "Delete"},
                    {"cmdApplyProcess", "cmdDeleteProcess"});
    ui::SetCaption(*cboProcess, QStringLiteral("Process to edit"));
    ui::SetCaption(*cboKind, QStringLiteral("Kind of process"));
    ui::SetCaption(*cmdApplyProcess, QStringLiteral("Apply process"));
    ui::SetCaption(*cmdDeleteProcess, QStringLiteral("Delete process"));
    ui::TryMove(*fraProcess_, 0, 0, kPanelWidth, top);
}

// The message line and the two tables under the chart.
void frmPsychProcess::BuildTables() {
    // Dark-red wrapping text under the editors for notices and process errors that need no dialog.
    lblMessage = new QLabel(chartPage_);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setStyleSheet(QStringLiteral("color: #8B0000;"));

    griStates = new ui::Grid(chartPage_);
    griStates->setObjectName("griStates");
    griProcesses = new ui::Grid(chartPage_);
    griProcesses->setObjectName("griProcesses");
    // One fixed heading row and one fixed number column in each table.
    for (ui::Grid* g : {griStates, griProcesses}) {
        g->SetWordWrap(true);
        g->SetFixedRows(1);
        g->SetFixedCols(1);
    }
}

// The editors' signals and the screen's own Open/Save keys.
void frmPsychProcess::ConnectEditors() {
    // Also fires when code changes the index; Recalculate blocks it when clearing the selection,
    // and cboExample_Click ignores -1.
    connect(cboExample, &QComboBox::currentIndexChanged, this, [this](int i) { cboExample_Click(i); });
    connect(cboAltitude, &QComboBox::activated, this, [this] { cboAltitude_Click(); });
    // Typing only marks the flow; it is committed on Enter or when the box loses focus.
    connect(txtAirFlow, &QLineEdit::textEdited, this, [this] { airFlowEdited_ = true; });
    connect(txtAirFlow, &QLineEdit::returnPressed, this, [this] { txtAirFlow_LostFocus(); });
    connect(cboFlowState, &QComboBox::activated, this, [this] { cboFlowState_Click(); });
    connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
    connect(cmdApplyState, &QPushButton::clicked, this, [this] { cmdApplyState_Click(); });
    connect(cmdDeleteState, &QPushButton::clicked, this, [this] { cmdDeleteState_Click(); });
    connect(cboProcess, &QComboBox::activated, this, [this] { cboProcess_Click(); });
    connect(cboKind, &QComboBox::activated, this, [this] { cboKind_Click(); });
    // A new mode changes what the parameters mean, so both boxes count as typed and are read again
    // on Apply.
    connect(cboMode, &QComboBox::activated, this, [this] {
        paramEdited_ = {true, true};
        ShowParameterCaptions();
    });
    connect(cmdApplyProcess, &QPushButton::clicked, this, [this] { cmdApplyProcess_Click(); });
    connect(cmdDeleteProcess, &QPushButton::clicked, this, [this] { cmdDeleteProcess_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // The Open and Save keys act only while the focus is within this form.
    auto* open = new QShortcut(QKeySequence::Open, this);
    open->setContext(Qt::WidgetWithChildrenShortcut);
    connect(open, &QShortcut::activated, this, [this] { cmdOpen_Click(); });
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] { cmdSave_Click(); });
}

// ---- the case ---------------------------------------------------------------------------------

void frmPsychProcess::SetCase(const Case& c) {
    // Replaces the whole case; the altitude list follows under a signal blocker.
    case_ = c;
    {
        const QSignalBlocker block(cboAltitude);
        cboAltitude->setCurrentIndex(psychchart::ListIndexOfAltitude(case_.altitude));
    }
    // Recalculate first: ShowState reads eval_ and ShowProcess reads the lists Recalculate
    // refills.
    Recalculate();
    WriteAirFlow();
    // Index -1 puts both editors on "New".
    ShowState(-1);
    ShowProcess(-1);
    lblMessage->clear();
}

void frmPsychProcess::cboExample_Click(int index) {
    // -1 is the cleared selection Recalculate sets once the case differs from the example.
    if (index < 0) return;
    // Any index other than 1 loads the summer example.
    Case c = index == 1 ? WinterExample() : SummerExample();
    // The example keeps the altitude list's entry (sea level in both unit systems).
    c.altitude = psychchart::AltitudeOfListIndex(psychchart::SeaLevelListIndex());
    SetCase(c);
}

void frmPsychProcess::cboAltitude_Click() {
    // Only the altitude changes; Recalculate re-solves the states at the new pressure.
    case_.altitude = psychchart::AltitudeOfListIndex(cboAltitude->currentIndex());
    Recalculate();
    // An entered state may not exist at the new altitude (saturation moves with the pressure).
    for (size_t i = 0; i < eval_.states.size(); ++i)
        if (!case_.states[i].fromProcess && !eval_.states[i].ok) {
            lblMessage->setText(QStringLiteral("State %1 does not exist at this altitude: %2")
                                    .arg(i + 1)
                                    .arg(Q(eval_.states[i].error)));
            break;
        }
}

void frmPsychProcess::txtAirFlow_LostFocus() {
    // Nothing typed since the last write, so the box's rounded text is not read back.
    if (!airFlowEdited_) return;
    double v = 0;
    // An empty box means no flow, stored as 0; WriteAirFlow shows a zero flow as empty again.
    if (txtAirFlow->text().trimmed().isEmpty()) v = 0;
    else if (!ReadNumber(txtAirFlow, v) || v < 0 || StoredVolumeFlow(v) > 1000.0f) {
        // The limit is 1000 in stored units; the typed number is compared after conversion and the
        // message shows the limit converted, so the same limit holds in both unit systems.
        ShowDataError(QStringLiteral("The air flow must be a number from 0 to %1 %2.")
                          .arg(Fmt(ShownVolumeFlow(1000.0f), "0"))
                          .arg(Q(VolumeFlowUnits())));
        // The focus returns to the box and airFlowEdited_ stays set, so the next focus loss checks
        // it again.
        txtAirFlow->setFocus();
        txtAirFlow->selectAll();
        return;
    }
    airFlowEdited_ = false;
    case_.airFlow = StoredVolumeFlow(v);
    Recalculate();
}

void frmPsychProcess::cboFlowState_Click() {
    // An empty list gives -1, stored as 0.
    case_.airFlowState = std::max(0, cboFlowState->currentIndex());
    Recalculate();
}

void frmPsychProcess::WriteAirFlow() {
    writing_ = true;
    // A zero flow shows as an empty box, which txtAirFlow_LostFocus reads back as 0.
    txtAirFlow->setText(case_.airFlow > 0 ? Fmt(ShownVolumeFlow(case_.airFlow), "0.0##") : QString());
    // setText does not emit textEdited, so the box counts as untouched after this write.
    airFlowEdited_ = false;
    writing_ = false;
}

void frmPsychProcess::SetValueText(QLineEdit* box, const QString& text) {
    writing_ = true;
    box->setText(text);
    writing_ = false;
}

// The label in every state list and on the chart: the 1-based number, then the name if any, e.g.
// "3 Mixed air"; an index out of range gives an empty string.
QString frmPsychProcess::StateLabel(int i) const {
    if (i < 0 || i >= static_cast<int>(case_.states.size())) return {};
    const std::string& name = case_.states[i].name;
    return name.empty() ? QString::number(i + 1) : QStringLiteral("%1 %2").arg(i + 1).arg(Q(name));
}

// ---- states -----------------------------------------------------------------------------------

void frmPsychProcess::cboState_Click() { ShowState(cboState->currentIndex() - 1); }

// Loads the state editor from case_ and eval_; -1 or any index out of range means a new state,
// with blank dry bulb and RH boxes.
void frmPsychProcess::ShowState(int index) {
    const bool known = index >= 0 && index < static_cast<int>(case_.states.size());
    {
        const QSignalBlocker block(cboState);
        cboState->setCurrentIndex(known ? index + 1 : 0);
    }
    valueEdited_ = {false, false};
    // A new state counts as entered; for a process outlet only the name stays editable, its
    // property lists and values disabled.
    const bool entered = !known || !case_.states[index].fromProcess;
    for (int i = 0; i < 2; ++i) {
        cboProperty[i]->setEnabled(entered);
        txtValue[i]->setEnabled(entered);
    }
    cmdDeleteState->setEnabled(known);
    txtStateName->setText(known ? Q(case_.states[index].name) : QString());
    if (!known) {
        cboProperty[0]->setCurrentIndex(static_cast<int>(Property::DryBulb));
        cboProperty[1]->setCurrentIndex(static_cast<int>(Property::RH));
        for (int i = 0; i < 2; ++i) {
            SetValueText(txtValue[i], QString());
            // The blank boxes of a new state must be read on Apply, so they count as typed.
            valueEdited_[i] = true;
        }
    } else if (entered) {
        const StateDef& s = case_.states[index];
        cboProperty[0]->setCurrentIndex(static_cast<int>(s.a));
        cboProperty[1]->setCurrentIndex(static_cast<int>(s.b));
        // The values show in the state's own two properties from the stored numbers, not from the
        // solved ones.
        SetValueText(txtValue[0], ValueText(s.a, s.va));
        SetValueText(txtValue[1], ValueText(s.b, s.vb));
    } else {
        // The outlet of a process: its dry bulb and humidity ratio as solved, not editable here.
        cboProperty[0]->setCurrentIndex(static_cast<int>(Property::DryBulb));
        cboProperty[1]->setCurrentIndex(static_cast<int>(Property::HumidityRatio));
        const StateResult& r = eval_.states[index];
        SetValueText(txtValue[0], r.ok ? ValueText(Property::DryBulb, r.p.tdb) : QString());
        SetValueText(txtValue[1], r.ok ? ValueText(Property::HumidityRatio, r.p.w) : QString());
    }
    for (int i = 0; i < 2; ++i)
        lblValueUnits[i]->setText(Q(PropertyUnits(static_cast<Property>(cboProperty[i]->currentIndex()))));
}

void frmPsychProcess::cmdApplyState_Click() {
    const int index = cboState->currentIndex() - 1;
    const bool known = index >= 0 && index < static_cast<int>(case_.states.size());
    // Starting from the stored state carries fromProcess and untouched values over; a new state
    // starts from a default StateDef.
    StateDef s = known ? case_.states[index] : StateDef{};
    s.name = txtStateName->text().trimmed().toStdString();
    // Only entered states are re-read and solved; a process outlet changes only its name.
    if (!s.fromProcess) {
        const auto a = static_cast<Property>(cboProperty[0]->currentIndex());
        const auto b = static_cast<Property>(cboProperty[1]->currentIndex());
        float v[2] = {s.va, s.vb};
        for (int i = 0; i < 2; ++i) {
            // An existing state's untouched box keeps its exact stored number; a new state reads
            // both boxes.
            if (!valueEdited_[i] && known) continue;
            double shown = 0;
            if (!ReadNumber(txtValue[i], shown)) {
                ShowDataError(QStringLiteral("Enter a number for the %1.")
                                  .arg(QString::fromUtf8(PropertyCaption(i == 0 ? a : b)).toLower()));
                txtValue[i]->setFocus();
                txtValue[i]->selectAll();
                return;
            }
            v[i] = StoredValue(i == 0 ? a : b, shown);
        }
        // Solved at the case's altitude only to check the pair; the state stores the pair and its
        // two values, not the solution.
        const StateResult r = SolveState(a, v[0], b, v[1], case_.altitude);
        if (!r.ok) {
            ShowDataError(Q(r.error));
            // badValue names the value at fault: 1 selects the first box, anything else the
            // second.
            QLineEdit* box = txtValue[r.badValue == 1 ? 0 : 1];
            box->setFocus();
            box->selectAll();
            return;
        }
        s.a = a;
        s.b = b;
        s.va = v[0];
        s.vb = v[1];
    }
    int shown = index;
    if (known) {
        case_.states[index] = s;
    } else {
        // A new state goes at the end, so existing state indices, and the processes that use them,
        // do not shift.
        case_.states.push_back(s);
        shown = static_cast<int>(case_.states.size()) - 1;
    }
    lblMessage->clear();
    Recalculate();
    // Recalculate has refilled the lists first, so the entry for this state exists when it is
    // selected.
    ShowState(shown);
}

void frmPsychProcess::cmdDeleteState_Click() {
    const int index = cboState->currentIndex() - 1;
    if (index < 0 || index >= static_cast<int>(case_.states.size())) return;
    RemoveState(case_, index);
    Recalculate();
    // After removal both editors return to "New", since the indices may have shifted.
    ShowState(-1);
    ShowProcess(-1);
}

void frmPsychProcess::picChart_Click(float x, float y) {
    // x and y arrive in the plot's user scale; the mapping inverts PlotPoint with the range of the
    // last drawing, so at half the width t is midway between Tmin and Tmax.
    const float t = range_.Tmin + x / picChart->ScaleWidth() * (range_.Tmax - range_.Tmin);
    // y grows downward: the bottom edge is W = 0 and the top edge Wmax.
    const float w = (picChart->ScaleHeight() - y) / picChart->ScaleHeight() * range_.Wmax;
    const StateResult r = StateFromTdbHR(t, w, case_.altitude);
    // A point with no state leaves the case unchanged and only sets the message.
    if (!r.ok) {
        lblMessage->setText(QStringLiteral("No state there: ") + Q(r.error));
        return;
    }
    // Rounded as the boxes show them, so the new state reads as it was clicked.
    StateDef s;
    s.a = Property::DryBulb;
    s.b = Property::HumidityRatio;
    // Dry bulb is rounded to 0.1 in shown units and humidity ratio to five decimals, so a click at
    // 24.37 stores 24.4.
    s.va = StoredValue(Property::DryBulb, std::round(ShownValue(Property::DryBulb, t) * 10.0) / 10.0);
    s.vb = static_cast<float>(std::round(w * 1e5) / 1e5);
    // If the rounded pair no longer solves, the unrounded values are kept.
    if (!SolveState(s.a, s.va, s.b, s.vb, case_.altitude).ok) {
        s.va = t;
        s.vb = w;
    }
    // Added as an entered state given by dry bulb and humidity ratio.
    case_.states.push_back(s);
    lblMessage->clear();
    Recalculate();
    ShowState(static_cast<int>(case_.states.size()) - 1);
}

// ---- processes ----------------------------------------------------------------------------------

void frmPsychProcess::cboProcess_Click() { ShowProcess(cboProcess->currentIndex() - 1); }

void frmPsychProcess::cboKind_Click() {
    // A new kind blanks both parameter boxes and marks them typed, so Apply reads whatever is then
    // entered.
    paramEdited_ = {true, true};
    for (QLineEdit* box : txtParam) box->clear();
    ShowParameterCaptions();
}

// Shows only the rows the kind uses. The mode list is rebuilt with this kind's captions and keeps
// its index, clamped to 0 or 1.
void frmPsychProcess::ShowParameterCaptions() {
    const auto kind = static_cast<ProcessKind>(cboKind->currentIndex());
    const bool second = HasSecond(kind), mode = HasMode(kind);
    lblSecond->setText(kind == ProcessKind::Mixing ? QStringLiteral("Second stream") : QStringLiteral("Leaving state"));
    lblSecond->setVisible(second);
    cboSecond->setVisible(second);
    {
        const QSignalBlocker block(cboMode);
        // An empty list gives -1, read as mode 0.
        const int m = std::max(0, cboMode->currentIndex());
        cboMode->clear();
        if (mode) {
            const int row = kind == ProcessKind::Mixing ? 0 : 1;
            cboMode->addItems({QString::fromUtf8(kModeCaptions[row][0]), QString::fromUtf8(kModeCaptions[row][1])});
            cboMode->setCurrentIndex(std::min(m, 1));
        }
    }
    lblMode->setVisible(mode);
    cboMode->setVisible(mode);
    // The mode is read after the rebuild; a kind without modes leaves the list empty, and mode 0
    // is used.
    const ParamInfo info = ParamsOf(kind, std::max(0, cboMode->currentIndex()));
    for (int i = 0; i < 2; ++i) {
        const bool used = info.caption[i][0] != '\0';
        lblParam[i]->setText(QString::fromUtf8(info.caption[i]));
        lblParamUnits[i]->setText(ParamUnits(info.unit[i]));
        lblParam[i]->setVisible(used);
        txtParam[i]->setVisible(used);
        lblParamUnits[i]->setVisible(used);
    }
}

// Loads the process editor; a new process takes a default ProcessDef, the last state as inlet, and
// blank boxes that count as typed.
void frmPsychProcess::ShowProcess(int index) {
    const bool known = index >= 0 && index < static_cast<int>(case_.processes.size());
    {
        const QSignalBlocker block(cboProcess);
        cboProcess->setCurrentIndex(known ? index + 1 : 0);
    }
    cmdDeleteProcess->setEnabled(known);
    paramEdited_ = {!known, !known};
    const ProcessDef p = known ? case_.processes[index] : ProcessDef{};
    cboKind->setCurrentIndex(static_cast<int>(p.kind));
    // With no states the count is 0 and the index clamps to 0.
    cboInlet->setCurrentIndex(known ? p.in : std::max(0, cboInlet->count() - 1));
    cboSecond->setCurrentIndex(known && p.second >= 0 ? p.second : 0);
    cboMode->clear();
    // Two placeholder entries let setCurrentIndex hold the stored mode; ShowParameterCaptions then
    // replaces them with the real captions at that index.
    if (HasMode(p.kind)) cboMode->addItems({QString(), QString()});
    cboMode->setCurrentIndex(HasMode(p.kind) ? p.mode : -1);
    ShowParameterCaptions();
    const ParamInfo info = ParamsOf(p.kind, p.mode);
    const float values[2] = {p.a, p.b};
    // Parameters show with up to four decimals in shown units; unused rows and new processes get
    // empty boxes.
    for (int i = 0; i < 2; ++i)
        SetValueText(txtParam[i], known && info.unit[i] != ParamInfo::None ? Fmt(ShownParam(info.unit[i], values[i]), "0.0###")
                                                                           : QString());
}

// Builds p from the editor without touching case_; returns false, after showing an error, when a
// needed box is not a number.
bool frmPsychProcess::ReadProcess(ProcessDef& p) {
    const int index = cboProcess->currentIndex() - 1;
    const bool known = index >= 0 && index < static_cast<int>(case_.processes.size());
    const ProcessDef before = known ? case_.processes[index] : ProcessDef{};
    p.kind = static_cast<ProcessKind>(cboKind->currentIndex());
    p.in = cboInlet->currentIndex();
    p.second = HasSecond(p.kind) ? cboSecond->currentIndex() : -1;
    p.mode = HasMode(p.kind) ? std::max(0, cboMode->currentIndex()) : 0;
    const ParamInfo info = ParamsOf(p.kind, p.mode);
    // Untouched values are kept only when kind and mode match the stored process; otherwise the
    // old numbers meant something else and every used box is read.
    const bool sameShape = known && before.kind == p.kind && before.mode == p.mode;
    float values[2] = {sameShape ? before.a : 0.0f, sameShape ? before.b : 0.0f};
    for (int i = 0; i < 2; ++i) {
        // Unused parameters are stored as 0.
        if (info.unit[i] == ParamInfo::None) {
            values[i] = 0;
            continue;
        }
        if (sameShape && !paramEdited_[i]) continue;
        double shown = 0;
        if (!ReadNumber(txtParam[i], shown)) {
            ShowDataError(QStringLiteral("Enter a number for the %1.").arg(QString::fromUtf8(info.caption[i]).toLower()));
            txtParam[i]->setFocus();
            txtParam[i]->selectAll();
            return false;
        }
        values[i] = StoredParam(info.unit[i], shown);
    }
    p.a = values[0];
    p.b = values[1];
    return true;
}

void frmPsychProcess::cmdApplyProcess_Click() {
    // A process needs an inlet state, so nothing is read while the case has none.
    if (case_.states.empty()) {
        ShowDataError(QStringLiteral("Define a state first: a process starts from one."));
        return;
    }
    ProcessDef p;
    if (!ReadProcess(p)) return;
    const int index = cboProcess->currentIndex() - 1;
    const bool known = index >= 0 && index < static_cast<int>(case_.processes.size());
    // Works on a copy: case_ changes only after CheckCase accepts the result, so a refused process
    // leaves the case as it was.
    Case trial = case_;
    int shown = index;
    if (known) {
        const ProcessDef before = trial.processes[index];
        // Coil-to-state is the only kind given no outlet of its own here; every other kind has
        // one.
        const bool hadOutlet = before.out >= 0, hasOutlet = p.kind != ProcessKind::CoilToState;
        // Both with outlets: the process keeps its outlet index, so the states after it keep their
        // numbers.
        if (hadOutlet && hasOutlet) {
            p.out = before.out;
            trial.processes[index] = p;
        } else {
            // The process changes between defining a state and not: rebuild it at the end.
            RemoveProcess(trial, index);
            // Indices chosen in the lists before the removal may now point past the end of the
            // state list; the process is refused then.
            if (p.in >= static_cast<int>(trial.states.size()) || p.second >= static_cast<int>(trial.states.size())) {
                ShowDataError(QStringLiteral("That state goes with the old process; choose another."));
                return;
            }
            shown = AddProcess(trial, p);
        }
    } else {
        shown = AddProcess(trial, p);
    }
    // Checks the trial case as a whole, e.g. a process whose inlet is made only by a later
    // process.
    if (const std::string fault = CheckCase(trial); !fault.empty()) {
        ShowDataError(QStringLiteral("This process cannot be used: ") + Q(fault) +
                      QStringLiteral(".\nA process may start only from a state that is known before it."));
        return;
    }
    case_ = trial;
    Recalculate();
    ShowProcess(shown);
    const ProcessResult& r = eval_.processes[shown];
    // A process that evaluates with an error is still kept; only the message shows its error.
    lblMessage->setText(r.ok ? QString() : QStringLiteral("Process %1: ").arg(shown + 1) + Q(r.error));
}

void frmPsychProcess::cmdDeleteProcess_Click() {
    const int index = cboProcess->currentIndex() - 1;
    if (index < 0 || index >= static_cast<int>(case_.processes.size())) return;
    // Both editors return to "New" afterwards, since the indices may have shifted.
    RemoveProcess(case_, index);
    Recalculate();
    ShowState(-1);
    ShowProcess(-1);
}

// ---- files ------------------------------------------------------------------------------------------

void frmPsychProcess::cmdOpen_Click() {
    const QString path = AskOpenFile();
    if (path.isEmpty()) return;
    try {
        // OpenCaseFile throws before SetCase runs, so a file that fails to read leaves the case
        // unchanged.
        SetCase(OpenCaseFile(path.toStdString()));
    } catch (const ProcessFileError& e) {
        ShowDataError(QString::fromStdString(e.what()));
    }
}

void frmPsychProcess::cmdSave_Click() {
    const QString path = AskSaveFile();
    if (path.isEmpty()) return;
    try {
        SaveCaseFile(path.toStdString(), case_);
        // The confirmation names only the file, not its folder.
        lblMessage->setText(QStringLiteral("Saved to ") + QFileInfo(path).fileName() + QStringLiteral("."));
    } catch (const ProcessFileError& e) {
        ShowDataError(QString::fromStdString(e.what()));
    }
}

// ---- results ---------------------------------------------------------------------------------------

void frmPsychProcess::Recalculate() {
    // The example list names the case only while it is the example as loaded.
    if (cboExample->currentIndex() >= 0) {
        // Compared as JSON text so that every field counts; once cleared, the selection stays
        // cleared even if the case is edited back, since only a non-negative index is checked.
        const Case example = cboExample->currentIndex() == 1 ? WinterExample() : SummerExample();
        if (CaseToJson(example) != CaseToJson(case_)) {
            const QSignalBlocker block(cboExample);
            cboExample->setCurrentIndex(-1);
        }
    }
    // The order matters: the lists and tables read eval_, and DrawChart fits range_ to it.
    eval_ = Evaluate(case_);
    FillStateLists();
    FillTables();
    DrawChart();
}

// Rebuilds the four state lists and the process list from case_, keeping each selection where it
// still fits. With three states cboState holds "New state", "1", "2", "3", and an old selection 5
// clamps to 3.
void frmPsychProcess::FillStateLists() {
    const int n = static_cast<int>(case_.states.size());
    auto fill = [&](QComboBox* list, const QString& first, int current) {
        const QSignalBlocker block(list);
        list->clear();
        if (!first.isEmpty()) list->addItem(first);
        for (int i = 0; i < n; ++i) list->addItem(StateLabel(i));
        // std::max keeps the upper bound at 0 for an empty list, so clamp always gets a valid
        // range.
        list->setCurrentIndex(std::clamp(current, 0, std::max(0, list->count() - 1)));
    };
    fill(cboState, QStringLiteral("New state"), cboState->currentIndex());
    fill(cboInlet, QString(), cboInlet->currentIndex());
    fill(cboSecond, QString(), cboSecond->currentIndex());
    // The flow list selects from the case, not from its own previous index.
    fill(cboFlowState, QString(), case_.airFlowState);
    const QSignalBlocker block(cboProcess);
    const int current = cboProcess->currentIndex();
    cboProcess->clear();
    cboProcess->addItem(QStringLiteral("New process"));
    for (size_t k = 0; k < case_.processes.size(); ++k)
        cboProcess->addItem(QStringLiteral("%1 %2").arg(k + 1).arg(QString::fromUtf8(ProcessCaption(case_.processes[k].kind))));
    // The "New process" entry makes the count at least 1, so no guard is needed here.
    cboProcess->setCurrentIndex(std::clamp(current, 0, cboProcess->count() - 1));
}

// Writes both tables from eval_ with case_ beside it; row 0 holds the headings and row i+1 state
// or process i.
void frmPsychProcess::FillTables() {
    clsRefUnits u;
    const QString T = Q(u.Tunits());
    // States.
    ui::Grid& s = *griStates;
    const int n = static_cast<int>(eval_.states.size());
    s.SetRows(n + 1);
    s.SetCols(10);
    const QString stateHeads[10] = {QStringLiteral("State"),
                                    QStringLiteral("Name"),
                                    QStringLiteral("Dry bulb ") + T,
                                    QStringLiteral("Wet bulb ") + T,
                                    QStringLiteral("Dew point ") + T,
                                    QStringLiteral("RH %"),
                                    QStringLiteral("Hum. ratio ") + Q(PropertyUnits(Property::HumidityRatio)),
                                    QStringLiteral("Enthalpy ") + Q(PropertyUnits(Property::Enthalpy)),
                                    QStringLiteral("Density ") + Q(u.Dunits()).trimmed(),
                                    QStringLiteral("Defined by")};
    for (int c = 0; c < 10; ++c) s.SetTextMatrix(0, c, stateHeads[c]);
    for (int i = 0; i < n; ++i) {
        const StateResult& r = eval_.states[i];
        const StateDef& d = case_.states[i];
        s.SetTextMatrix(i + 1, 0, QString::number(i + 1));
        s.SetTextMatrix(i + 1, 1, Q(d.name));
        QString how;
        // A process outlet names the process whose outlet it is; an entered state names its two
        // properties.
        if (d.fromProcess) {
            for (size_t k = 0; k < case_.processes.size(); ++k)
                if (case_.processes[k].out == i) how = QStringLiteral("Process %1").arg(k + 1);
        } else {
            how = QString::fromUtf8(PropertyCaption(d.a)) + QStringLiteral(", ") + QString::fromUtf8(PropertyCaption(d.b)).toLower();
        }
        s.SetTextMatrix(i + 1, 9, how);
        const QString values[7] = {
            Fmt(ShownValue(Property::DryBulb, r.p.tdb), "0.0"),  Fmt(ShownValue(Property::WetBulb, r.p.twb), "0.0"),
            Fmt(ShownValue(Property::DewPoint, r.p.dewPoint), "0.0"), Fmt(ShownValue(Property::RH, r.p.rh), "0.0"),
            Fmt(r.p.w, "0.00000"), Fmt(ShownValue(Property::Enthalpy, r.p.h), "0.00"),
            Fmt(static_cast<double>(u.Dconv()) * r.p.density, "0.0000")};
        // A failed state shows a dash under dry bulb and blanks in the other value columns.
        for (int c = 0; c < 7; ++c) s.SetTextMatrix(i + 1, c + 2, r.ok ? values[c] : (c == 0 ? QStringLiteral("—") : QString()));
    }
    s.SetRowHeight(0, 480);
    // Column widths in twips; the last column takes the longest text.
    const int stateWidths[10] = {500, 900, 800, 800, 800, 600, 950, 900, 900, 2600};
    for (int c = 0; c < 10; ++c) s.SetColWidth(c, stateWidths[c]);

    // Processes.
    ui::Grid& g = *griProcesses;
    const int m = static_cast<int>(eval_.processes.size());
    g.SetRows(m + 1);
    g.SetCols(13);
    const QString H = Q(PropertyUnits(Property::Enthalpy)), E = Q(HeatRateUnits());
    const QString procHeads[13] = {QStringLiteral("Process"),
                                   QStringLiteral("Kind"),
                                   QStringLiteral("Air path"),
                                   QStringLiteral("Δh ") + H,
                                   QStringLiteral("ΔW ") + Q(PropertyUnits(Property::HumidityRatio)),
                                   QStringLiteral("SHR"),
                                   QStringLiteral("Sensible ") + H,
                                   QStringLiteral("Latent ") + H,
                                   QStringLiteral("Total load ") + E,
                                   QStringLiteral("Sensible load ") + E,
                                   QStringLiteral("Latent load ") + E,
                                   QStringLiteral("Moisture ") + Q(MoistureRateUnits()),
                                   QStringLiteral("Coil / note")};
    for (int c = 0; c < 13; ++c) g.SetTextMatrix(0, c, procHeads[c]);
    for (int k = 0; k < m; ++k) {
        const ProcessResult& r = eval_.processes[k];
        const ProcessDef& p = case_.processes[k];
        QString cells[13];
        cells[0] = QString::number(k + 1);
        cells[1] = QString::fromUtf8(ProcessCaption(p.kind));
        // A failed process shows only its number, kind and error.
        if (!r.ok) {
            cells[12] = Q(r.error);
        } else if (r.adiabatic) {
            cells[2] = QStringLiteral("%1 + %2 → %3").arg(p.in + 1).arg(p.second + 1).arg(p.out + 1);
            cells[12] = QStringLiteral("Adiabatic: no heat or moisture added");
        } else {
            // Otherwise the path comes from the result's from and to, not from the definition.
            cells[2] = QStringLiteral("%1 → %2").arg(r.from + 1).arg(r.to + 1);
            cells[3] = Fmt(ShownEnthalpyChange(r.dh), "0.00");
            cells[4] = Fmt(r.dw, "0.00000");
            cells[5] = r.hasSHR ? Fmt(r.shr, "0.00") : QStringLiteral("—");
            cells[6] = Fmt(ShownEnthalpyChange(r.qs), "0.00");
            cells[7] = Fmt(ShownEnthalpyChange(r.ql), "0.00");
            // The rates show only when the result has loads; the per-mass columns show either way.
            if (r.hasLoads) {
                // IP rates show as whole numbers with grouping, SI rates with two decimals.
                const char* pattern = UseSIUnits ? "0.00" : "#,##0";
                cells[8] = Fmt(ShownHeatRate(r.qTotal), pattern);
                cells[9] = Fmt(ShownHeatRate(r.qSensible), pattern);
                cells[10] = Fmt(ShownHeatRate(r.qLatent), pattern);
                cells[11] = Fmt(ShownMoistureRate(r.moisture), "0.00");
            }
            if (r.hasADP)
                cells[12] = QStringLiteral("ADP %1 %2, bypass factor %3")
                                .arg(Fmt(ShownValue(Property::DryBulb, r.adp), "0.0"), T, Fmt(r.bypass, "0.000"));
        }
        for (int c = 0; c < 13; ++c) g.SetTextMatrix(k + 1, c, cells[c]);
    }
    g.SetRowHeight(0, 480);
    const int procWidths[13] = {700, 3200, 900, 800, 800, 550, 850, 850, 950, 950, 950, 950, 3000};
    for (int c = 0; c < 13; ++c) g.SetColWidth(c, procWidths[c]);
}

// PlotPoint on the chart tab's plot.
QPointF frmPsychProcess::PlotPoint(float t, float w) const { return PlotPoint(*picChart, t, w); }

// Maps dry bulb and humidity ratio to the plot's user coordinates with range_: Tmin at the left
// edge, W = 0 at the bottom. With 10 to 40 on a width of 3000, t = 25 lands at x = 1500.
QPointF frmPsychProcess::PlotPoint(const ui::DrawingSurface& plot, float t, float w) const {
    return {(t - range_.Tmin) / (range_.Tmax - range_.Tmin) * plot.ScaleWidth(),
            plot.ScaleHeight() - w / range_.Wmax * plot.ScaleHeight()};
}

// Fits range_ to every solved state and every process line point before drawing; the range is
// stored so clicks map back on the same scale.
void frmPsychProcess::DrawChart() {
    std::vector<std::pair<float, float>> points;
    for (const StateResult& s : eval_.states)
        if (s.ok) points.emplace_back(s.p.tdb, s.p.w);
    for (const ProcessResult& r : eval_.processes)
        for (const auto& pt : r.line) points.push_back(pt);
    range_ = FitRange(points, psychchart::ChartRange::TemperatureStep());
    DrawChartOn(*picChart, *picBox);
    // The report copies the chart, so it is redrawn only while its tab is shown.
    if (SSTab1->currentIndex() == 1) DrawReport();
}

// The report: the chart over the tables of states and processes, one drawing that prints, exports
// as PDF or SVG and copies as a whole.
void frmPsychProcess::DrawReport() {
    ui::DrawingSurface& r = *picReport;
    r.Cls();
    // The report's chart uses the same range_ as the tab's chart.
    DrawChartOn(*picReportChart, *picReportBox);
    clsRefUnits u;
    r.SetForeColor(ui::vbBlack);
    // The tables start 60 twips below the chart frame.
    float y = picReportBox->Top() + picReportBox->Height() + 60;
    // Rows that would start at or below bottom are not printed.
    const float left = 100, bottom = r.ScaleHeight() - 60, spacing = 240;
    // One table: a bold heading row and the rows under it, each column as wide as its widest text.
    auto table = [&](const std::vector<QString>& heading, const ui::Grid& grid, const std::vector<int>& columns) {
        std::vector<std::vector<QString>> rows{heading};
        // Grid row 0 holds the on-screen headings; the report uses its own shorter heading
        // instead.
        for (int i = 1; i < grid.Rows(); ++i) {
            std::vector<QString> cells;
            for (int c : columns) cells.push_back(grid.TextMatrix(i, c));
            rows.push_back(cells);
        }
        // at[c] is column c's left edge; each next edge is the column's widest text, heading in
        // bold, plus 240 twips.
        std::vector<float> at(heading.size(), left);
        // The last column's width is not needed, since nothing follows it.
        for (size_t c = 0; c + 1 < heading.size(); ++c) {
            float widest = 0;
            for (size_t k = 0; k < rows.size(); ++k) {
                // Measured in bold for the heading row, since bold text is wider.
                r.SetFont(QStringLiteral("Arial"), 8, k == 0);
                widest = std::max(widest, r.TextWidth(rows[k][c]));
            }
            at[c + 1] = at[c] + widest + spacing;
        }
        for (size_t k = 0; k < rows.size() && y < bottom; ++k) {
            r.SetFont(QStringLiteral("Arial"), 8, k == 0);
            for (size_t c = 0; c < heading.size(); ++c) {
                r.SetCurrentX(at[c]);
                r.SetCurrentY(y);
                r.Print(rows[k][c]);
            }
            // The row step is one text height of the current font.
            y += r.TextHeight(QStringLiteral("A"));
        }
    };
    const QString T = Q(u.Tunits());
    // The states keep the first eight grid columns, dropping density and "Defined by".
    table({QStringLiteral("State"), QStringLiteral("Name"), QStringLiteral("Dry bulb ") + T, QStringLiteral("Wet bulb ") + T,
           QStringLiteral("Dew point ") + T, QStringLiteral("RH %"),
           QStringLiteral("W ") + Q(PropertyUnits(Property::HumidityRatio)),
           QStringLiteral("h ") + Q(PropertyUnits(Property::Enthalpy))},
          *griStates, {0, 1, 2, 3, 4, 5, 6, 7});
    y += 60;
    // Process columns taken from the grid: number, kind, path, Δh, SHR, total load, moisture and
    // note.
    table({QStringLiteral("Process"), QStringLiteral("Kind"), QStringLiteral("Path"),
           QStringLiteral("Δh ") + Q(PropertyUnits(Property::Enthalpy)), QStringLiteral("SHR"),
           QStringLiteral("Load ") + Q(HeatRateUnits()), QStringLiteral("Moisture ") + Q(MoistureRateUnits()),
           QStringLiteral("Coil / note")},
          *griProcesses, {0, 1, 2, 3, 5, 8, 11, 12});
}

// Draws the chart lines, then the process paths and state points, and the labels last, each placed
// clear of the points and earlier labels; works on any frame/plot pair with range_.
void frmPsychProcess::DrawChartOn(ui::DrawingSurface& plot, ui::DrawingSurface& frame) {
    psychui::DrawPsychChart(plot, frame, range_.Tmin, range_.Tmax, range_.Wmax, case_.altitude);
    ui::DrawingSurface& p = plot;
    // Shadows the member so every point below maps onto this plot rather than picChart.
    auto PlotPoint = [&](float t, float w) { return this->PlotPoint(plot, t, w); };
    // Labels are placed last, each clear of every point and of the labels placed before it.
    struct Label {
        QPointF at;
        QString text;
        int32_t color;
        bool bold;
    };
    std::vector<Label> labels;
    std::vector<QRectF> taken;
    // Reserves a point's square so that labels are placed clear of it.
    auto mark = [&](const QPointF& c) { taken.emplace_back(c.x() - kPointRadius, c.y() - kPointRadius, 2 * kPointRadius, 2 * kPointRadius); };
    // Process lines: solid along the air's path, dashed on to the coil's apparatus dew point.
    for (size_t k = 0; k < eval_.processes.size(); ++k) {
        const ProcessResult& r = eval_.processes[k];
        // A failed process, or one with fewer than two points, draws nothing.
        if (!r.ok || r.line.size() < 2) continue;
        const int32_t color = kProcessColors[k % std::size(kProcessColors)];
        for (size_t i = 1; i < r.line.size(); ++i) {
            // Segment i ends at point i and is solid while i is below solidPoints: with three
            // points and solidPoints 2, segment 1 is solid and segment 2 dashed.
            const bool solid = static_cast<int>(i) < r.solidPoints;
            p.SetDrawStyle(solid ? 0 : 2);
            p.SetDrawWidth(solid ? 2 : 1);
            const QPointF a = PlotPoint(r.line[i - 1].first, r.line[i - 1].second);
            const QPointF b = PlotPoint(r.line[i].first, r.line[i].second);
            p.Line(a.x(), a.y(), b.x(), b.y(), color);
        }
        // Reset so the circles that follow use a plain thin pen.
        p.SetDrawStyle(0);
        p.SetDrawWidth(1);
        // The line's last point is the apparatus dew point, drawn as an open circle.
        if (r.hasADP) {
            const QPointF a = PlotPoint(r.line.back().first, r.line.back().second);
            p.SetFillStyle(ui::vbFSTransparent);
            p.Circle(a.x(), a.y(), kPointRadius, color);
            mark(a);
            labels.push_back({a, QStringLiteral("ADP %1").arg(k + 1), color, false});
        }
    }
    // The states: a filled point and the state's number (and name).
    p.SetFillStyle(ui::vbFSSolid);
    p.SetFillColor(kPointFill);
    for (size_t i = 0; i < eval_.states.size(); ++i) {
        const StateResult& s = eval_.states[i];
        if (!s.ok) continue;
        const QPointF c = PlotPoint(s.p.tdb, s.p.w);
        p.Circle(c.x(), c.y(), kPointRadius, kStateColor);
        mark(c);
        // State labels are bold and ADP labels plain, which also picks the font size below.
        labels.push_back({c, StateLabel(static_cast<int>(i)), kStateColor, true});
    }
    // Fill reset so later drawing on this surface is not filled.
    p.SetFillStyle(ui::vbFSTransparent);
    // Each label on a box of the plot's background beside its point, at the first of eight places
    // clear of the points and the labels before it (else the first place inside the plot).
    const QRectF inside(0, 0, p.ScaleWidth(), p.ScaleHeight());
    for (const Label& l : labels) {
        p.SetFont(QStringLiteral("Arial"), l.bold ? 9 : 8, l.bold);
        p.SetForeColor(l.color);
        const QPointF c = l.at;
        // 40 twips of padding on the text width; the text prints 20 twips in.
        const float w = p.TextWidth(l.text) + 40, h = p.TextHeight(l.text);
        const float gap = kPointRadius * 1.3f;
        // Candidates in order: upper right, lower right, upper left, lower left, above, below,
        // right and left at mid-height.
        const QPointF corners[8] = {{c.x() + gap, c.y() - h - gap / 2}, {c.x() + gap, c.y() + gap / 2},
                                    {c.x() - gap - w, c.y() - h - gap / 2}, {c.x() - gap - w, c.y() + gap / 2},
                                    {c.x() - w / 2, c.y() - h - gap},    {c.x() - w / 2, c.y() + gap},
                                    {c.x() + gap, c.y() - h / 2},        {c.x() - gap - w, c.y() - h / 2}};
        QRectF chosen;
        for (const QPointF& corner : corners) {
            const QRectF box(corner, QSizeF(w, h));
            // Places outside the plot are skipped; the first inside one is kept as the fallback.
            if (!inside.contains(box)) continue;
            if (chosen.isNull()) chosen = box;
            if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); })) {
                chosen = box;
                break;
            }
        }
        // No place fits inside the plot, so the upper right is used even though it overflows.
        if (chosen.isNull()) chosen = QRectF(corners[0], QSizeF(w, h));
        // The background box hides the lines under the text.
        p.FilledBox(chosen.left(), chosen.top(), chosen.right(), chosen.bottom(), kPlotBackground);
        p.SetCurrentX(chosen.left() + 20);
        p.SetCurrentY(chosen.top());
        p.Print(l.text);
        // Each placed label becomes an obstacle for the next.
        taken.push_back(chosen);
    }
}

// ---- units and window ----------------------------------------------------------------------------

void frmPsychProcess::SetUnitCaptions() {
    lblAirFlowUnits->setText(Q(VolumeFlowUnits()));
    {
        const QSignalBlocker block(cboAltitude);
        // Rebuilt from AltitudeListEntries at each call, and the case's stored altitude is
        // selected again.
        cboAltitude->clear();
        for (const std::string& e : psychchart::AltitudeListEntries()) cboAltitude->addItem(Q(e));
        cboAltitude->setCurrentIndex(psychchart::ListIndexOfAltitude(case_.altitude));
    }
}

// A unit switch rewrites every box from the stored values; the case itself is not touched.
void frmPsychProcess::PutDataIntoForm() {
    SetUnitCaptions();
    WriteAirFlow();
    // Recalculate first: the editors below write values from eval_ in the new units.
    Recalculate();
    // The editors keep their selections; typed but unapplied text is replaced.
    ShowState(cboState->currentIndex() - 1);
    ShowProcess(cboProcess->currentIndex() - 1);
}

void frmPsychProcess::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // All sizes in twips from the form's inner size; the tab widget is 120 narrower and 400
    // shorter.
    const int pageW = ui::FormWidth(*this) - 120, pageH = ui::FormHeight(*this) - 400;
    ui::TryMove(*SSTab1, 0, 0, pageW, pageH);
    const int innerW = pageW - 120, innerH = pageH - 450;
    ui::TryMove(*rtbExplanation, 60, 60, innerW - 120, innerH - 120);
    // The panel sits at the right edge but never left of 3000 twips; the chart gets the rest. With
    // innerW 13000 the panel starts at 8440 and the chart frame is 8020 wide.
    const int panelLeft = std::max(3000, innerW - kPanelWidth - 60);
    const int chartW = panelLeft - 60 - kCaptionRoom - 60;
    // At least 1500 twips tall; the tables get the room under it.
    const int chartH = std::max(1500, innerH - kGridsHeight - 120 - kCaptionRoom);
    // The layout stops when Move reports false, leaving the rest in place.
    if (!picBox->Move(60, 60, chartW, chartH)) return;
    if (!picChart->Move(200, 100, picBox->Width() - 800, picBox->Height() - 400)) return;
    // Size hints are in pixels and are scaled to twips by kTwipsPerPixel.
    const QSize v = captionW_->sizeHint(), h = captionT_->sizeHint();
    // The humidity-ratio caption is centred on the frame's height, 20 twips right of it.
    ui::TryMove(*captionW_, 60 + chartW + 20, 60 + (chartH - v.height() * ui::kTwipsPerPixel) / 2.0,
                v.width() * ui::kTwipsPerPixel, v.height() * ui::kTwipsPerPixel);
    // The dry-bulb caption is centred under the plot, which starts 200 twips into the frame, and
    // sits 10 twips below the frame.
    ui::TryMove(*captionT_, 60 + 200 + (picChart->Width() - h.width() * ui::kTwipsPerPixel) / 2.0, 60 + chartH + 10,
                h.width() * ui::kTwipsPerPixel, h.height() * ui::kTwipsPerPixel);
    // The panel, top to bottom.
    int top = 60;
    ui::TryMove(*lblExample_, panelLeft, top, 900, kBoxHeight);
    ui::TryMove(*cboExample, panelLeft + 900, top, kPanelWidth - 900, kBoxHeight);
    top += kRow + 30;
    // The groups stack with 60 twips between them, each keeping the height its Build step gave it.
    for (QGroupBox* g : {fraCase_, fraState_, fraProcess_}) {
        ui::TryMove(*g, panelLeft, top, kPanelWidth, ui::HeightTwips(*g));
        top += ui::HeightTwips(*g) + 60;
    }
    // The message line fills what is left, at least 300 twips.
    ui::TryMove(*lblMessage, panelLeft, top, kPanelWidth, std::max(300, innerH - top - 60));
    // The report: its chart on the upper part, the tables' room under it.
    if (picReport->Move(60, 60, innerW - 120, innerH - 120)) {
        // The report's chart frame takes the upper 60% of the page, leaving the rest to
        // DrawReport's tables.
        picReportBox->Move(0, 0, picReport->ScaleWidth(), picReport->ScaleHeight() * 0.6f);
        picReportChart->Move(200, 100, picReportBox->Width() - 800, picReportBox->Height() - 400);
    }
    // The tables under the chart.
    const int gridsTop = 60 + chartH + kCaptionRoom + 60;
    // The states' table a little taller: a case has a state more than it has processes.
    const int gridH = (innerH - gridsTop - 60) / 2;
    // With 3000 twips of room each table's share is 1470, so states get 1620 and processes the
    // remaining 1260.
    const int statesH = gridH + 150;
    ui::TryMove(*griStates, 60, gridsTop, panelLeft - 120, statesH);
    ui::TryMove(*griProcesses, 60, gridsTop + statesH + 60, panelLeft - 120, innerH - gridsTop - statesH - 120);
    // Redrawn because the plot's size changed, and the drawing is made to it.
    DrawChart();
}

// A redraw request runs the whole layout, which ends in DrawChart.
void frmPsychProcess::RedrawDrawings() { Form_Resize(); }

void frmPsychProcess::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    // The base class handles the event first; the layout then follows the new size.
    Form_Resize();
}

bool frmPsychProcess::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picChart && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            // The press position is converted to the plot's user scale by ToUserX and ToUserY
            // before picChart_Click maps it to a state.
            picChart_Click(picChart->ToUserX(m->position().x()), picChart->ToUserY(m->position().y()));
            return false;   // the surface still takes the focus (Ctrl+C copies the chart)
        }
    }
    if (watched == txtAirFlow && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A focus loss to another window or a popup does not commit the flow; any other focus loss
        // does.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtAirFlow_LostFocus();
    }
    return ChildForm::eventFilter(watched, e);
}
