/*
 * Builds the PID example window and drives its simulation. The explanation tab holds a text pane
 * and two static diagrams. The run tab holds nine sliders in two frames, two strip charts, six
 * read-outs and a speed list. Each slider change rebuilds the simulation's parameters from all
 * nine sliders and relabels them. Each timer tick steps the simulation once, using the setpoint
 * read back from its label, then refreshes the read-outs and lets the StripChartPainter scroll or
 * redraw the charts. The speed list sets the tick interval, and a unit change relabels everything;
 * both force the next chart drawing to be a full one.
 */
#include "controls/ui/frmPIDExample.h"

#include "controls/ui/PIDDrawings.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "ui/Accessibility.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

using controls::PIDSimulation;
using ui::Fmt;
using ui::Q;

namespace {

// Window and layout, twips.
constexpr int kFormWidth = 7785, kFormHeight = 6105;
constexpr int kMargin = 60;
constexpr int kLeftColumnWidth = 3060;
// 60 + 3060 + 60 = 3180 twips from the left edge.
constexpr int kRightColumnLeft = kMargin + kLeftColumnWidth + kMargin;
// The right column ends at 7590 twips, so its width is 7590 − 3180 = 4410.
constexpr int kRightColumnWidth = 7590 - kRightColumnLeft;
constexpr int kFrameTitle = 240;
constexpr int kSliderRow = 480;
constexpr int kSliderHeight = 240;
constexpr int kReadoutRow = 250;

// Slider captions, in the order of the slider indexes.  The first is the air temperature rise
// across the coil with the valve fully open (the process gain), not the controller's throttling
// range, which is its proportional band.
const char* const kCaptions[controls::kSliderCount] = {
    "Coil temperature rise at full flow", "Coil time constant", "Sensor time constant",
    "Proportional gain", "Integral gain", "Derivative gain", "Inlet temperature", "Setpoint", "Sensor time lag"};
// Rows of the two frames: process characteristics, then controller values.
constexpr int kProcessOrder[5] = {controls::kCoilRise, controls::kCoilTimeConstant, controls::kSensorTimeConstant,
                                  controls::kSensorLag, controls::kInletTemperature};
// Frame rows follow these two arrays, not the slider indexes: in the controller frame the setpoint
// comes first, although its slider index is last but one.
constexpr int kControllerOrder[4] = {controls::kSetpoint, controls::kProportionalGain, controls::kIntegralGain,
                                     controls::kDerivativeGain};
const char* const kReadoutCaptions[6] = {"Valve position", "Actual air temperature", "Measured air temperature",
                                         "Process error", "Controller error sum", "Controller error derivative"};
const char* const kSpeeds[4] = {"Real time", "2 x real time", "5 x real time", "10 x real time"};
// Paired with kSpeeds by row. Each tick simulates one second, so 1000 ms is real time and 100 ms
// runs ten times faster.
constexpr int kIntervals[4] = {1000, 500, 200, 100};

// Positions and sizes are twips, like every layout constant here; labels default to one 210-twip
// line.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 210,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    ui::TryMove(*l, left, top, width, height);
    return l;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& title, int left, int top, int width, int height) {
    auto* f = new QGroupBox(title, parent);
    ui::TryMove(*f, left, top, width, height);
    return f;
}

} // namespace

// The widgets must exist before anything is loaded, because every handler indexes the widget
// arrays. The sliders set the parameters before the operating point is set and the first chart is
// drawn, and the timer starts last.
frmPIDExample::frmPIDExample(QWidget* parent) : ChildForm("frmPIDExample", parent) {
    SetFixedFrame();
    NoteUnitsShown();
    DesignWidthTwips = kFormWidth;
    DesignHeightTwips = kFormHeight;
    setWindowTitle(QStringLiteral("PID Control Example"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(kFormWidth, kFormHeight));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    // The tab widget fills the form's client area: the design size minus the window frame.
    ui::TryMove(*SSTab1, 0, 0, kFormWidth - ui::kFrameWidthTwips, kFormHeight - ui::kFrameHeightTwips);
    auto* explanation = new QWidget;
    auto* run = new QWidget;
    SSTab1->addTab(explanation, QStringLiteral("Explanation"));
    SSTab1->addTab(run, QStringLiteral("Run example"));

    BuildExplanationTab(explanation);
    BuildSliders(run);
    BuildChartsAndReadouts(run);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");

    // Load.
    SSTab1->setCurrentIndex(0);
    ui::ShowScreenText(*RichTextBox1, "PIDEx");
    controlsui::DrawSchematic(*picSchematic);
    controlsui::DrawInformationFlow(*picFlow);
    for (const char* speed : kSpeeds) lstSpeed->addItem(QString::fromUtf8(speed));
    // The row is selected before the signal is connected, so the explicit call below sets the
    // interval exactly once.
    lstSpeed->setCurrentRow(0);
    lstSpeed_Click();
    connect(lstSpeed, &QListWidget::currentRowChanged, this, [this] { lstSpeed_Click(); });
    // The scales must be set before the first Draw, which uses them.
    controlsui::SetStripChartScales(*picValve, *picAir);
    // The charts redraw every simulated second; their tables are built only when copied.
    picValve->SetChartDataSource([this] { return controlsui::ValveTable(sim_); });
    picAir->SetChartDataSource([this] { return controlsui::AirTable(sim_); });
    // Besides the air chart labels, this invalidates the strips. Because BuildSliders has already
    // run, it also labels the sliders and read-outs from the parameters as they stand.
    PutDataIntoForm();   // the air chart's scale labels

    const auto initial = controls::InitialSliderValues();
    for (int i = 0; i < controls::kSliderCount; ++i) {
        // Each initial value is set with the slider's signals blocked; the handlers then run once
        // each below.
        const QSignalBlocker block(sliUser[i]);
        sliUser[i]->setValue(initial[i]);
    }
    // Each call rebuilds all parameters from all nine sliders but sets only its own slider's
    // tooltip. Calling it for every index therefore gives every slider its tooltip.
    for (int i = 0; i < controls::kSliderCount; ++i) sliUser_Change(i);
    for (int i = 0; i < controls::kSliderCount; ++i)
        connect(sliUser[i], &QSlider::valueChanged, this, [this, i] { sliUser_Change(i); });

    // Called once the sliders have filled in the parameters.
    sim_.SetInitialOperatingPoint();
    ShowReadouts();
    // valid_ starts false, so this first drawing is a full one.
    strips_.Draw(*picValve, *picAir, sim_);
    connect(Timer1, &QTimer::timeout, this, [this] { ShowGraphValues(); });
    Timer1->start();
}

// The explanation tab: the text beside the two diagrams.
void frmPIDExample::BuildExplanationTab(QWidget* explanation) {
    RichTextBox1 = ui::MakeTextPane(explanation, "RichTextBox1");
    ui::TryMove(*RichTextBox1, kMargin, kMargin, 3450, 5180);
    picSchematic = new ui::DrawingSurface(explanation);
    picSchematic->setObjectName("picSchematic");
    picSchematic->SetBackColor(ui::vbWhite);
    picSchematic->SetBorderStyle(1);
    picSchematic->Move(3570, kMargin, 4000, 2560);
    picFlow = new ui::DrawingSurface(explanation);
    picFlow->setObjectName("picFlow");
    picFlow->SetBackColor(ui::vbWhite);
    picFlow->SetBorderStyle(1);
    picFlow->Move(3570, 2680, 4000, 2560);
}

// The run tab, left: the nine sliders in their two frames.
void frmPIDExample::BuildSliders(QWidget* run) {
    auto* fraProcess = MakeFrame(run, QStringLiteral("Process characteristics"), kMargin, 30, kLeftColumnWidth,
                                 kFrameTitle + 5 * kSliderRow + 40);
    auto* fraController = MakeFrame(run, QStringLiteral("Controller values"), kMargin,
                                    30 + kFrameTitle + 5 * kSliderRow + 100, kLeftColumnWidth,
                                    kFrameTitle + 4 * kSliderRow + 40);
    // Each row is 480 twips: a caption and a right-aligned value (from 2260 twips, 680 wide) on
    // one line, with the slider 210 twips below. `index` picks the slider and `row` its place in
    // the frame.
    auto placeSlider = [this](QWidget* frame, int index, int row) {
        const int top = kFrameTitle + row * kSliderRow;
        lblUser[index] = MakeLabel(frame, QString::fromUtf8(kCaptions[index]), 100, top, 2300);
        lblUser[index]->setObjectName(QStringLiteral("lblUser_%1").arg(index));
        lblValue[index] = MakeLabel(frame, QString(), kLeftColumnWidth - 800, top, 680, 210,
                                    Qt::AlignRight | Qt::AlignVCenter);
        lblValue[index]->setObjectName(QStringLiteral("lblValue_%1").arg(index));
        auto* s = new QSlider(Qt::Horizontal, frame);
        s->setObjectName(QStringLiteral("sliUser_%1").arg(index));
        s->setRange(0, controls::kSliderMax);
        s->setSingleStep(5);
        s->setPageStep(50);
        ui::TryMove(*s, 60, top + 210, kLeftColumnWidth - 120, kSliderHeight);
        sliUser[index] = s;
    };
    for (int r = 0; r < 5; ++r) placeSlider(fraProcess, kProcessOrder[r], r);
    for (int r = 0; r < 4; ++r) placeSlider(fraController, kControllerOrder[r], r);
}

// The run tab, right: the two strip charts, the read-outs and the speed list.
void frmPIDExample::BuildChartsAndReadouts(QWidget* run) {
    // chartWidth = 4410 − 620 − 100 = 3690 twips, which leaves room on the left for the scale
    // labels.
    constexpr int chartLeft = 620, chartWidth = kRightColumnWidth - chartLeft - 100;
    auto* fraValve = MakeFrame(run, QStringLiteral("Valve position"), kRightColumnLeft, 30, kRightColumnWidth, 1250);
    picValve = new ui::DrawingSurface(fraValve);
    picValve->setObjectName("picValve");
    picValve->SetBackColor(ui::vbWhite);
    picValve->SetBorderStyle(1);
    picValve->Move(chartLeft, kFrameTitle, chartWidth, 900);
    // Each scale label is offset from the chart's top or bottom edge so that its text sits beside
    // that edge.
    Label4[0] = MakeLabel(fraValve, QStringLiteral("100%"), 60, kFrameTitle - 60, chartLeft - 100, 210, Qt::AlignRight | Qt::AlignVCenter);
    Label4[1] = MakeLabel(fraValve, QStringLiteral("0%"), 60, kFrameTitle + 900 - 150, chartLeft - 100, 210, Qt::AlignRight | Qt::AlignVCenter);

    auto* fraAir = MakeFrame(run, QStringLiteral("Air temperatures"), kRightColumnLeft, 1340, kRightColumnWidth, 1900);
    picAir = new ui::DrawingSurface(fraAir);
    picAir->setObjectName("picAir");
    picAir->SetBackColor(ui::vbWhite);
    picAir->SetBorderStyle(1);
    picAir->Move(chartLeft, kFrameTitle, chartWidth, 1550);
    // These stay empty until PutDataIntoForm writes the temperatures in the current units.
    Label4[2] = MakeLabel(fraAir, QString(), 60, kFrameTitle - 60, chartLeft - 100, 210, Qt::AlignRight | Qt::AlignVCenter);
    Label4[3] = MakeLabel(fraAir, QString(), 60, kFrameTitle + 1550 - 150, chartLeft - 100, 210, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 4; ++i) Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));

    constexpr int readoutsWidth = 2980;
    auto* fraCtrl = MakeFrame(run, QStringLiteral("Control values"), kRightColumnLeft, 3300, readoutsWidth,
                              kFrameTitle + 6 * kReadoutRow + 60);
    for (int i = 0; i < 6; ++i) {
        const int top = kFrameTitle + i * kReadoutRow;
        MakeLabel(fraCtrl, QString::fromUtf8(kReadoutCaptions[i]), 80, top, 1900, 230);
        auto* box = new ui::ReadoutBox(fraCtrl);
        box->setObjectName(QStringLiteral("txtCtrl_%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        ui::TryMove(*box, 1990, top, readoutsWidth - 2070, 230);
        txtCtrl[i] = box;
    }
    // The speed frame fills the rest of the column: left at 3180 + 2980 + 60 = 6220, width 4410 −
    // 2980 − 60 = 1370.
    auto* fraSpeed = MakeFrame(run, QStringLiteral("Simulation speed"), kRightColumnLeft + readoutsWidth + kMargin, 3300,
                               kRightColumnWidth - readoutsWidth - kMargin, kFrameTitle + 6 * kReadoutRow + 60);
    lstSpeed = new QListWidget(fraSpeed);
    lstSpeed->setObjectName("lstSpeed");
    ui::SetCaption(*lstSpeed, QStringLiteral("Speed"));
    ui::TryMove(*lstSpeed, 60, kFrameTitle, kRightColumnWidth - readoutsWidth - kMargin - 120, 6 * kReadoutRow - 60);
}

// ---- sliders, speed, one step ----------------------------------------------------------------------

void frmPIDExample::sliUser_Change(int index) {
    // All positions are read, not only the moved one, because the parameters are built as a whole.
    std::array<int, controls::kSliderCount> values{};
    for (int i = 0; i < controls::kSliderCount; ++i) values[i] = sliUser[i]->value();
    sim_.P = controls::ParametersFromSliders(values);
    LabelSliders();
    QSlider* moved = sliUser[index];
    // The tooltip repeats the value label, so it is in the current units.
    moved->setToolTip(lblValue[index]->text());
    // While the knob is dragged its value shows beside the pointer.
    if (moved->isSliderDown()) QToolTip::showText(QCursor::pos(), moved->toolTip(), moved);
}

void frmPIDExample::LabelSliders() {
    clsUnits u;
    const QString t = Q(u.Tunits());
    const controls::PIDParameters& p = sim_.P;
    // The coil rise is a temperature difference, so only the scale factor applies. The absolute
    // temperatures below also add the offset.
    lblValue[controls::kCoilRise]->setText(Fmt(static_cast<float>(u.Tconv() * p.TR), "0") + t);
    lblValue[controls::kCoilTimeConstant]->setText(Fmt(p.tauC, "0 sec"));
    lblValue[controls::kSensorTimeConstant]->setText(Fmt(p.tauS, "0 sec"));
    lblValue[controls::kProportionalGain]->setText(Fmt(p.Kp, "0.00"));
    lblValue[controls::kIntegralGain]->setText(Fmt(p.Ki, "0.000"));
    lblValue[controls::kDerivativeGain]->setText(Fmt(p.Kd, "0"));
    lblValue[controls::kInletTemperature]->setText(Fmt(static_cast<float>(u.Tconv() * p.Tin + u.Toff()), "0") + t);
    lblValue[controls::kSetpoint]->setText(Fmt(static_cast<float>(u.Tconv() * p.SP + u.Toff()), "0") + t);
    lblValue[controls::kSensorLag]->setText(Fmt(p.L, "0 sec"));
}

void frmPIDExample::lstSpeed_Click() {
    const int row = lstSpeed->currentRow();
    // With no row selected (−1) the interval stays as it was, but the charts are still
    // invalidated.
    if (row >= 0 && row < 4) Timer1->setInterval(kIntervals[row]);
    strips_.Invalidate();
}

// The label is formatted to whole units, so the controller works with the rounded value shown. Val
// takes the label's leading number; the offset is subtracted and the result divided by the factor,
// inverting the factor × x + offset used to write it.
float frmPIDExample::SetpointAsDisplayed() const {
    clsUnits u;
    return static_cast<float>((core::Val(lblValue[controls::kSetpoint]->text().toStdString()) - u.Toff()) / u.Tconv());
}

void frmPIDExample::ShowGraphValues() {
    // Step first, then read-outs and charts, so both show the second just simulated.
    sim_.Step(SetpointAsDisplayed());
    ShowReadouts();
    strips_.Draw(*picValve, *picAir, sim_);
}

void frmPIDExample::RedrawDrawings() {
    controlsui::DrawSchematic(*picSchematic);
    controlsui::DrawInformationFlow(*picFlow);
    // Invalidating first makes this Draw a full redraw rather than a scroll.
    strips_.Invalidate();
    strips_.Draw(*picValve, *picAir, sim_);
}

void frmPIDExample::ShowReadouts() {
    clsUnits u;
    const QString t = Q(u.Tunits());
    // Absolute temperatures take factor and offset. The error, sum and derivative below are
    // differences, so they take the factor only.
    auto temperature = [&](float f) { return Fmt(static_cast<float>(u.Tconv() * f + u.Toff()), "0.0") + t; };
    txtCtrl[0]->SetValue(Fmt(sim_.Valve(), "0%"));
    txtCtrl[1]->SetValue(temperature(sim_.T));
    txtCtrl[2]->SetValue(temperature(sim_.Tm));
    txtCtrl[3]->SetValue(Fmt(static_cast<float>(u.Tconv() * sim_.e), "0.0") + t);
    // The error sum is error integrated over seconds, hence degree-seconds.
    txtCtrl[4]->SetValue(Fmt(static_cast<float>(u.Tconv() * sim_.Sum), "0") + t + QStringLiteral("·s"));
    txtCtrl[5]->SetValue(Fmt(static_cast<float>(u.Tconv() * sim_.de), "0.00") + t + QStringLiteral("/s"));
}

// ---- units and window ----------------------------------------------------------------------------------

void frmPIDExample::PutDataIntoForm() {
    NoteUnitsShown();
    // Values in the old units stay on the charts until a full redraw replaces them.
    strips_.Invalidate();
    clsUnits u;
    const QString t = Q(u.Tunits());
    Label4[2]->setText(Fmt(static_cast<float>(u.Tconv() * controlsui::kTopTemperatureF + u.Toff()), "0") + t);
    Label4[3]->setText(Fmt(static_cast<float>(u.Tconv() * controlsui::kBottomTemperatureF + u.Toff()), "0") + t);
    // sliUser holds null pointers until BuildSliders runs. If this is called earlier, the guard
    // skips the slider labels and read-outs.
    if (sliUser[0]) {
        LabelSliders();
        ShowReadouts();
    }
}
