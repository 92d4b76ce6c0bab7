/*
 * Builds and runs a three-tab example of an air handler that mixes return and outside air, then
 * cools it, heats it and moves it with a fan. The inlet lists and six sliders feed the simulation
 * object `sim_`. Each slider handler sets one input and refreshes its own read-out. Recomputing
 * happens only when an inlet is picked (`Mix`) or a slider is released (`update_data`), and both
 * end in `ShowValues`. The duct schematic is drawn on `picDuct`, with the dampers redrawn alone
 * while the vanes move. The chart tab is drawn only when it is selected or refreshed. The
 * constructor's order matters: lists are filled and selected before any handler, and `Mix` runs
 * before the final fan read-out.
 */
#include "psych/ui/frmPsychExample.h"

#include "core/Globals.h"
#include "core/MathUtil.h"
#include "core/Units.h"
#include "core/Val.h"
#include "psych/PsychChartModel.h"
#include "psych/modPsych.h"
#include "psych/ui/DrawPsychChart.h"
#include "psych/ui/PsychUi.h"
#include "ui/Accessibility.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FocusOrder.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

using ui::Fmt;
using ui::Q;

namespace {

// True when the global unit switch is nonzero; it chooses list ranges, unit texts and the inverse
// index mapping in PutDataIntoForm.
bool SI() { return UseSIUnits != 0; }
// Narrows a double result to float for storing in the simulation's fields and for formatting.
float Store(double x) { return static_cast<float>(x); }

// ---- duct drawing geometry, twips ----------------------------------------------------------
constexpr float kDamperX = 1500.0f;          // blades centred on this line
// Each blade is a 200-twip segment centred on its pivot on the damper line.
constexpr float kBladeHalf = 100.0f;         // half a blade (200-twip segments)
// Five return blades sit at 1530, 1650, 1770, 1890 and 2010, inside the return opening 1440–2100;
// the outside blades run 2250 to 2730 inside 2160–2820.
constexpr float kReturnBladeTop = 1530.0f;   // first return-air blade centre, then every 120
constexpr float kOutsideBladeTop = 2250.0f;  // first outside-air blade centre
constexpr float kBladePitch = 120.0f;
// Rotating a blade by this angle turns it from lying along the flow to standing across it.
constexpr float kQuarterTurn = 1.57f;        // radians

constexpr float kDuctTop = 1440.0f, kDuctBottom = 2820.0f;
constexpr float kReturnTop = 1440.0f, kReturnBottom = 2100.0f;   // return-air opening
constexpr float kOutsideTop = 2160.0f, kOutsideBottom = 2820.0f; // outside-air opening
constexpr float kInletLeft = 250.0f;
constexpr float kCoolingLeft = 3500.0f, kCoolingRight = 3900.0f;
constexpr float kHeatingLeft = 6100.0f, kHeatingRight = 6500.0f;
constexpr float kFanX = 9050.0f, kFanRadius = 560.0f;
// The duct ends 420 twips left of the fan centre, inside the 560-twip fan circle, so the fan
// appears to cover the duct end.
constexpr float kDuctRight = kFanX - 420.0f;
constexpr float kPipeBottom = 3650.0f;
// The valve sits on the supply pipe, between the coil's bottom edge (2900) and the pipe end
// (3650).
constexpr float kValveY = 3250.0f, kValveRadius = 130.0f;

// Colours are written blue-green-red, with red in the low byte, as the red `0x0000FF` shows.
constexpr int32_t kDuctFill = 0xF4F4F4;
constexpr int32_t kDuctEdge = 0x606060;
constexpr int32_t kCoolingCoil = 0xFFFF80;   // light cyan
constexpr int32_t kHeatingCoil = 0x0000FF;   // red
constexpr int32_t kFanFill = 0x80FF80;       // light green
constexpr int32_t kPipeColor = 0x404040;
constexpr int32_t kPlotBackground = 0xC0FFFF;

// Read-out columns of the three states.
constexpr int kStateLeft[3] = {1750, 4150, 6750};
// Each state's five read-out rows start at 400 and step 200 (400, 600 … 1200) inside a 1900-twip
// column.
constexpr int kStateWidth = 1900;
constexpr int kStateTop = 120;
constexpr int kReadoutTop = 400;
constexpr int kReadoutPitch = 200;

// Legend and point colours of the chart tab.
constexpr int32_t kOutsideColor = ui::vbGreen;
constexpr int32_t kReturnColor = 0x0080FF;   // orange
constexpr int32_t kState1Color = ui::vbMagenta;
constexpr int32_t kState2Color = ui::vbCyan;
constexpr int32_t kState3Color = ui::vbRed;
constexpr float kPointRadius = 50.0f;

// Creates a label placed in twips; the default height of 225 matches one read-out row.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height = 225,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align);
    ui::TryMove(*l, left, top, width, height);
    return l;
}

// All sliders run 0–100 and are read as percentages of travel by the simulation's mapping
// functions.
QSlider* MakeSlider(QWidget* parent, const char* name, Qt::Orientation orientation, int left, int top, int width,
                    int height) {
    auto* s = new QSlider(orientation, parent);
    s->setObjectName(name);
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setTickInterval(20);
    s->setTickPosition(orientation == Qt::Vertical ? QSlider::TicksRight : QSlider::TicksBelow);
    // Vertical sliders run from 0 at the top, as the scroll mappings expect (top = full flow).
    if (orientation == Qt::Vertical) s->setInvertedAppearance(true);
    ui::TryMove(*s, left, top, width, height);
    return s;
}

} // namespace

frmPsychExample::frmPsychExample(QWidget* parent) : ChildForm("frmPsychExample", parent) {
    SetFixedFrame();
    NoteUnitsShown();
    DesignWidthTwips = 11400;
    DesignHeightTwips = 7700;
    setWindowTitle(QStringLiteral("Air stream mixing / heating / cooling example"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto addPage = [this](const QString& caption) {
        auto* page = new QWidget;
        SSTab1->addTab(page, caption);
        return page;
    };
    QWidget* explanation = addPage(QStringLiteral("Explanation"));
    QWidget* simulation = addPage(QStringLiteral("Simulation"));
    QWidget* chart = addPage(QStringLiteral("Psychrometric chart"));

    rtbExplanation = ui::MakeTextPane(explanation, "rtbExplanation");

    // Both tabs must exist before `Form_Resize` below, which moves `picBox`, `picChart` and the
    // two caption images.
    BuildSimulationTab(simulation);
    BuildChartTab(chart);

    // Load.
    SSTab1->setCurrentIndex(0);
    // Only a later tab change reaches the handler; the chart is drawn when its tab is chosen.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    ui::ShowScreenText(*rtbExplanation, "DuctSim");
    Form_Resize();
    // The lists must be filled before they are selected. In °F the return list starts at 55, so
    // index 25 gives 80°F. The outside list starts at 25, so index 10 gives 35°F. In °C, index 20
    // gives 30°C and 15°C. Humidity index 80 gives 81% and index 40 gives 41%.
    PopulateCombos();
    {
        // Signals are blocked so that setting the selections starts no handler before every input
        // is in place.
        const QSignalBlocker b0(cboInletT[0]), b1(cboInletT[1]), b2(cboInletRH[0]), b3(cboInletRH[1]);
        cboInletT[0]->setCurrentIndex(SI() ? 20 : 25);
        cboInletT[1]->setCurrentIndex(SI() ? 20 : 10);
        cboInletRH[0]->setCurrentIndex(80);
        cboInletRH[1]->setCurrentIndex(40);
    }
    // The positions are set silently and the handlers are then called once each, in a fixed order,
    // so every `sim_` input and read-out is filled exactly once.
    for (auto [slider, value] : {std::pair{sliCHWT, 20}, {sliHWT, 40}, {sliVanes, 80}, {sliCHW, 50}, {sliHW, 100}, {sliFan, 50}}) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    sliVanes_Scroll();
    sliCHW_Scroll();
    sliHW_Scroll();
    sliFan_Scroll();
    sliCHWT_Scroll();
    sliHWT_Scroll();
    // Reads both inlet lists into `sim_`, mixes them and computes the downstream states, which the
    // fan read-out and the drawing then use.
    Mix();
    sliFan_Scroll();  // the fan read-out needs the density of the computed state 3
    DrawDuct();
}

// The simulation tab: the unit drawn on a surface, the controls over it.  The controls sit on
// the schematic where their parts are drawn; Tab takes them as the air flows: both inlets, the
// vanes, the coils, the fan, then the two water temperatures.
void frmPsychExample::BuildSimulationTab(QWidget* simulation) {
    // Every simulation control is a child of the drawing surface, so it sits over its part of the
    // schematic.
    picDuct = new ui::DrawingSurface(simulation);
    picDuct->setObjectName("picDuct");
    picDuct->SetBackColor(ui::vbWhite);
    picDuct->Move(60, 30, 11100, 6700);

    cboInletT = {new QComboBox(picDuct), new QComboBox(picDuct)};
    cboInletRH = {new QComboBox(picDuct), new QComboBox(picDuct)};
    // The return-air lists sit above the duct and the outside-air lists below it; each humidity
    // list sits 375 twips under its temperature list.
    const int listTop[2] = {560, 3130};
    for (int i = 0; i < 2; ++i) {
        cboInletT[i]->setObjectName(QStringLiteral("cboInletT_%1").arg(i));
        cboInletRH[i]->setObjectName(QStringLiteral("cboInletRH_%1").arg(i));
        ui::TryMove(*cboInletT[i], kInletLeft, listTop[i], 1000, 315);
        ui::TryMove(*cboInletRH[i], kInletLeft, listTop[i] + 375, 1000, 315);
        // The inlets' captions are drawn on the schematic.
        const QString inlet = i == 0 ? QStringLiteral("Return air") : QStringLiteral("Outside air");
        ui::SetCaption(*cboInletT[i], inlet + QStringLiteral(" temperature"));
        ui::SetCaption(*cboInletRH[i], inlet + QStringLiteral(" relative humidity"));
        for (QComboBox* c : {cboInletT[i], cboInletRH[i]}) {
            c->setMaxVisibleItems(16);
            // `activated` is emitted only for a user's choice, so selections made in code (as in
            // `PutDataIntoForm`) never re-mix.
            connect(c, &QComboBox::activated, this, [this] { cboInlet_Click(); });
        }
    }

    sliVanes = MakeSlider(picDuct, "sliVanes", Qt::Vertical, 1750, 3250, 420, 1500);
    lblVanes = MakeLabel(picDuct, "lblVanes", 1500, 2990, 1000, 225, Qt::AlignCenter);
    sliCHW = MakeSlider(picDuct, "sliCHW", Qt::Vertical, 4250, 2990, 420, 1500);
    lblCHW = MakeLabel(picDuct, "lblCHW", 4700, 3600, 1200);
    sliHW = MakeSlider(picDuct, "sliHW", Qt::Vertical, 6850, 2990, 420, 1500);
    lblHW = MakeLabel(picDuct, "lblHW", 7300, 3600, 1200);
    sliFan = MakeSlider(picDuct, "sliFan", Qt::Vertical, 9950, 3250, 420, 1500);
    lblFan = MakeLabel(picDuct, "lblFan", 9300, 2990, 1700, 225, Qt::AlignCenter);
    MakeLabel(picDuct, "lblCHWTCaption", 2900, 4700, 2000, 225, Qt::AlignCenter)->setText(QStringLiteral("CHW Temperature"));
    sliCHWT = MakeSlider(picDuct, "sliCHWT", Qt::Horizontal, 2900, 4950, 2000, 420);
    lblCHWT = MakeLabel(picDuct, "lblCHWT", 2900, 5400, 2000, 225, Qt::AlignCenter);
    MakeLabel(picDuct, "lblHWTCaption", 5500, 4700, 2000, 225, Qt::AlignCenter)->setText(QStringLiteral("HW Temperature"));
    sliHWT = MakeSlider(picDuct, "sliHWT", Qt::Horizontal, 5500, 4950, 2000, 420);
    lblHWT = MakeLabel(picDuct, "lblHWT", 5500, 5400, 2000, 225, Qt::AlignCenter);
    // The sliders stand on the duct drawing; their read-outs follow them as units do.
    ui::SetCaption(*sliVanes, QStringLiteral("Outdoor air damper slider"), lblVanes);
    ui::SetCaption(*sliCHW, QStringLiteral("Chilled water valve slider"), lblCHW);
    ui::SetCaption(*sliHW, QStringLiteral("Hot water valve slider"), lblHW);
    ui::SetCaption(*sliFan, QStringLiteral("Supply fan slider"), lblFan);
    ui::SetCaption(*sliCHWT, QStringLiteral("CHW temperature slider"), lblCHWT);
    ui::SetCaption(*sliHWT, QStringLiteral("HW temperature slider"), lblHWT);

    for (int k = 0; k < 3; ++k) {
        // Builds 15 labels, one per quantity per state, indexed `[state]` within each row array.
        std::array<QLabel*, 3>* rows[5] = {&lblT, &lblWB, &lblRH, &lblW, &lblH};
        const char* names[5] = {"lblT", "lblWB", "lblRH", "lblW", "lblH"};
        for (int i = 0; i < 5; ++i) {
            QLabel* l = MakeLabel(picDuct, names[i], kStateLeft[k], kReadoutTop + i * kReadoutPitch, kStateWidth, 210);
            // Renames the label to include its state, e.g. `lblT_0`, so the 15 names differ.
            l->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(names[i])).arg(k));
            (*rows[i])[k] = l;
        }
    }
    lblCoolingEnergy = MakeLabel(picDuct, "lblCoolingEnergy", 250, 5950, 5200);
    lblHeatingEnergy = MakeLabel(picDuct, "lblHeatingEnergy", 250, 6250, 5200);
    for (QLabel* l : {lblCoolingEnergy, lblHeatingEnergy}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // `valueChanged` fires on every step of a drag; these handlers only store the input and update
    // the read-out (the vanes also redraw the dampers). The full recompute waits for the release.
    connect(sliVanes, &QSlider::valueChanged, this, [this] { sliVanes_Scroll(); });
    connect(sliCHW, &QSlider::valueChanged, this, [this] { sliCHW_Scroll(); });
    connect(sliHW, &QSlider::valueChanged, this, [this] { sliHW_Scroll(); });
    connect(sliFan, &QSlider::valueChanged, this, [this] { sliFan_Scroll(); });
    connect(sliCHWT, &QSlider::valueChanged, this, [this] { sliCHWT_Scroll(); });
    connect(sliHWT, &QSlider::valueChanged, this, [this] { sliHWT_Scroll(); });
    // The filter catches each slider's mouse or key release and sends it to `Slider_MouseUp`.
    for (QSlider* s : {sliVanes, sliCHW, sliHW, sliFan, sliCHWT, sliHWT}) s->installEventFilter(this);
    // Tab order follows the air: return inlet, outside inlet, dampers, coils, fan, then the two
    // water temperatures.
    QWidget* const order[] = {cboInletT[0], cboInletRH[0], cboInletT[1], cboInletRH[1], sliVanes,
                              sliCHW,       sliHW,         sliFan,       sliCHWT,       sliHWT};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    ui::KeepFocusOrder(picDuct);
}

// The chart tab: the chart in its container and the two axis captions.
void frmPsychExample::BuildChartTab(QWidget* chart) {
    // `picChart` is the plot inside `picBox`; the axis captions are children of the tab page, and
    // `Form_Resize` places them outside `picBox`.
    picBox = new ui::DrawingSurface(chart);
    picBox->setObjectName("picBox");
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(kPlotBackground);
    captionT_ = new psychui::CaptionImage(QStringLiteral("Dry bulb temperature"), false, chart);
    captionW_ = new psychui::CaptionImage(QStringLiteral("Humidity ratio"), true, chart);
}

// ---- lists and mixing -------------------------------------------------------------------------

void frmPsychExample::PopulateCombos() {
    // Entries are whole degrees in the displayed unit followed by its symbol. Return air covers
    // 55–95°F or 10–35°C, and outside air 25–95°F or -5–35°C. Humidity is 1–100% in both lists.
    // `PutDataIntoForm` relies on these first entries.
    const QString unit = Q(clsRefUnits().Tunits());
    const int tFirst[2] = {SI() ? 10 : 55, SI() ? -5 : 25};
    const int tLast[2] = {SI() ? 35 : 95, 35 + (SI() ? 0 : 60)};
    for (int i = 0; i < 2; ++i) {
        // Clearing and refilling move the current index, so signals stay blocked.
        const QSignalBlocker bt(cboInletT[i]), br(cboInletRH[i]);
        cboInletT[i]->clear();
        for (int t = tFirst[i]; t <= tLast[i]; ++t) cboInletT[i]->addItem(QString::number(t) + unit);
        cboInletRH[i]->clear();
        for (int rh = 1; rh <= 100; ++rh) cboInletRH[i]->addItem(QString::number(rh) + QStringLiteral("%"));
    }
}

void frmPsychExample::Mix() {
    clsRefUnits u;
    for (int i = 0; i < 2; ++i) {
        // `Val` reads the number at the start of an entry such as "80°F", and the result is
        // converted back with `(value - Toff) / Tconv`. With `Tconv` 1.8 and `Toff` 32, 80 gives
        // 26.67.
        sim_.InletT[i] = Store((core::Val(cboInletT[i]->currentText().toStdString()) - u.Toff()) / u.Tconv());
        // "81%" is stored as the fraction 0.81.
        sim_.InletRH[i] = Store(core::Val(cboInletRH[i]->currentText().toStdString()) / 100.0);
    }
    sim_.Mix();
    ShowValues();
}

void frmPsychExample::cboInlet_Click() { Mix(); }

// ---- sliders ----------------------------------------------------------------------------------

void frmPsychExample::SetSliderLabel(QSlider* slider, QLabel* label, const QString& text) {
    label->setText(text);
    slider->setToolTip(text);
}

void frmPsychExample::sliVanes_Scroll() {
    // Maps the slider position to the outside-air fraction, shown as a whole percent.
    sim_.fOA = AirHandlingSimulation::OutsideAirFraction(sliVanes->value());
    SetSliderLabel(sliVanes, lblVanes, Fmt(sim_.fOA, "0% OA"));
    // The blades follow the drag at once, but the mix is recomputed only on release.
    DrawDampers();
}

void frmPsychExample::sliCHW_Scroll() {
    sim_.Fc = AirHandlingSimulation::ChilledWaterFlow(sliCHW->value());
    // The read-out shows flow × 60 per minute, and × 60 / 3.78541 (litres per US gallon) in GPM. A
    // flow of 0.5 shows as 30.0 l/min or 7.9 GPM.
    const QString text = SI() ? Fmt(Store(sim_.Fc * 60.0), "0.0") + QStringLiteral(" l/min")
                              : Fmt(Store(sim_.Fc * 60.0 / 3.78541), "0.0") + QStringLiteral(" GPM");
    SetSliderLabel(sliCHW, lblCHW, text);
}

void frmPsychExample::sliHW_Scroll() {
    sim_.Fh = AirHandlingSimulation::HotWaterFlow(sliHW->value());
    const QString text = SI() ? Fmt(Store(sim_.Fh * 60.0), "0.0") + QStringLiteral(" l/min")
                              : Fmt(Store(sim_.Fh * 60.0 / 3.78541), "0.0") + QStringLiteral(" GPM");
    SetSliderLabel(sliHW, lblHW, text);
}

void frmPsychExample::sliFan_Scroll() {
    sim_.m = AirHandlingSimulation::AirMassFlow(sliFan->value());
    // Volume flow is mass flow divided by the density of state 3. In IP units, ×2119.2 turns m³/s
    // into CFM, so 1.2 kg/s at 1.2 kg/m³ gives 1.00 m³/s, or 2119 CFM.
    const double volume = sim_.m / static_cast<double>(sim_.DensityState3());
    const QString text = SI() ? Fmt(Store(volume), "0.00") + QStringLiteral(" m³/s")
                              : Fmt(Store(volume * 2119.2), "0") + QStringLiteral(" CFM");
    SetSliderLabel(sliFan, lblFan, text);
}

void frmPsychExample::sliCHWT_Scroll() {
    clsRefUnits u;
    sim_.Tc = AirHandlingSimulation::ChilledWaterTemperature(sliCHWT->value());
    // Converts to the displayed unit with `Tconv · T + Toff`, the inverse of the parsing in `Mix`.
    SetSliderLabel(sliCHWT, lblCHWT, Fmt(Store(u.Tconv() * sim_.Tc + u.Toff()), "0.0") + Q(u.Tunits()));
}

void frmPsychExample::sliHWT_Scroll() {
    clsRefUnits u;
    sim_.Th = AirHandlingSimulation::HotWaterTemperature(sliHWT->value());
    SetSliderLabel(sliHWT, lblHWT, Fmt(Store(u.Tconv() * sim_.Th + u.Toff()), "0.0") + Q(u.Tunits()));
}

// Releasing the damper slider re-mixes the inlets (and updates); any other slider updates.
void frmPsychExample::Slider_MouseUp(QSlider* slider) {
    // Moving the dampers changes the mixed state, so the inlets are re-mixed before the downstream
    // update.
    if (slider == sliVanes) Mix();
    update_data();
}

// Every slider release, by mouse or by key, triggers a recompute after the base filter has seen
// the event, and its result is kept. The slider's new value is already in `sim_` from
// `valueChanged`. All other events pass straight through.
bool frmPsychExample::eventFilter(QObject* watched, QEvent* e) {
    if (auto* slider = qobject_cast<QSlider*>(watched)) {
        // Mouse release ends a drag or a click on the track; a key release ends a keyboard move.
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease) {
            const bool handled = ChildForm::eventFilter(watched, e);
            Slider_MouseUp(slider);
            return handled;
        }
    }
    return ChildForm::eventFilter(watched, e);
}

// ---- model and read-outs -------------------------------------------------------------------------

void frmPsychExample::update_data() {
    // Recomputes the coils and fan from the current inputs without re-reading the inlet lists.
    sim_.UpdateData();
    ShowValues();
}

void frmPsychExample::ShowValues() {
    clsRefUnits u;
    // Coil loads are converted with `Econv`; their sign chooses the verb in `CoilReadOut`.
    lblCoolingEnergy->setText(CoilReadOut(QStringLiteral("cooling"), Store(sim_.Qc * u.Econv()), false));
    lblHeatingEnergy->setText(CoilReadOut(QStringLiteral("heating"), Store(sim_.Qh * u.Econv()), true));
    auto temperature = [&](float t) { return Fmt(Store(u.Tconv() * t + u.Toff()), "0.0") + Q(u.Tunits()); };
    for (int k = 0; k < 3; ++k) {
        lblT[k]->setText(temperature(sim_.T[k]) + QStringLiteral(" DB"));
        lblWB[k]->setText(temperature(sim_.Twb[k]) + QStringLiteral(" WB"));
        // Relative humidity is held as a fraction and shown as a percent.
        lblRH[k]->setText(Fmt(sim_.RH[k], "0%") + QStringLiteral(" RH"));
        lblW[k]->setText(Fmt(sim_.W[k], "0.0000") + (SI() ? QStringLiteral(" kg/kg") : QStringLiteral(" lb/lb")));
        lblH[k]->setText(Fmt(psychchart::DisplayEnthalpy(sim_.h[k]), "0.0") + Q(u.Hunits()));
    }
}

// What a coil does to the air stream, always with a positive number: a chilled-water coil fed
// warmer water than the air heats it, and a hot-water coil cooler than the air cools it.  A load
// that shows as 0 keeps the coil's usual verb.
QString frmPsychExample::CoilReadOut(const QString& coil, float addedToAir, bool heatingCoil) {
    clsRefUnits u;
    // The amount is formatted before the verb is chosen, so the verb matches the number shown. A
    // cooling load of −1500 reads "removes 1500", while −0.3 rounds to "0" and keeps the cooling
    // coil's "removes".
    const QString amount = Fmt(std::fabs(addedToAir), "0");
    const bool adds = amount == QStringLiteral("0") ? heatingCoil : addedToAir > 0.0f;
    return QStringLiteral("The ") + coil + QStringLiteral(" coil ") +
           (adds ? QStringLiteral("adds ") : QStringLiteral("removes ")) + amount + Q(u.Eunits()) +
           (adds ? QStringLiteral(" to the air stream ") : QStringLiteral(" from the air stream "));
}

// ---- drawing ------------------------------------------------------------------------------------

void frmPsychExample::DrawDuct() {
    ui::DrawingSurface& s = *picDuct;
    // `Cls` clears the whole surface, so everything is redrawn, with the dampers last on top.
    s.Cls();
    s.SetDrawWidth(1);
    s.SetFillStyle(ui::vbFSSolid);

    // Inlets, mixing box and duct: one channel open to the left, the two inlets parted by a wall.
    s.FilledBox(kInletLeft, kDuctTop, kDuctRight, kDuctBottom, kDuctFill);
    s.SetDrawWidth(2);
    s.Line(kInletLeft, kDuctTop, kDuctRight, kDuctTop, kDuctEdge);
    s.Line(kInletLeft, kDuctBottom, kDuctRight, kDuctBottom, kDuctEdge);
    s.Line(kDuctRight, kDuctTop, kDuctRight, kDuctBottom, kDuctEdge);
    s.SetDrawWidth(1);
    // The 60-twip wall between the inlets (2100–2160) runs from the inlet edge to the damper line.
    s.FilledBox(kInletLeft, kReturnBottom, kDamperX, kOutsideTop, kDuctEdge);

    // Flow arrows in the inlets and the duct.
    auto arrow = [&](float x, float y) {
        s.Line(x - 250, y, x + 250, y, 0x909090);
        s.Line(x + 250, y, x + 150, y - 70, 0x909090);
        s.Line(x + 250, y, x + 150, y + 70, 0x909090);
    };
    arrow(850, (kReturnTop + kReturnBottom) / 2);
    arrow(850, (kOutsideTop + kOutsideBottom) / 2);
    arrow(2750, (kDuctTop + kDuctBottom) / 2);
    arrow(5200, (kDuctTop + kDuctBottom) / 2);
    arrow(7800, (kDuctTop + kDuctBottom) / 2);

    // Coils across the duct, each with its water pipes and a control valve.
    auto coil = [&](float left, float right, int32_t fill) {
        s.SetFillColor(fill);
        s.SetForeColor(ui::vbBlack);
        s.Box(left, kDuctTop - 80, right, kDuctBottom + 80);
        // Diagonal hatching every 120 twips marks the coil fins.
        for (float y = kDuctTop; y < kDuctBottom; y += 120) s.Line(left, y, right, y + 60, ui::vbBlack);
        // The pipes drop 90 twips inside each coil edge; the valve goes on the supply side.
        const float supply = left + 90, ret = right - 90;
        s.SetDrawWidth(2);
        s.Line(supply, kDuctBottom + 80, supply, kPipeBottom, kPipeColor);
        s.Line(ret, kDuctBottom + 80, ret, kPipeBottom, kPipeColor);
        s.SetDrawWidth(1);
        modPictureCode::CrossedCircle(s, supply, kValveY, kValveRadius, ui::vbMagenta);
    };
    coil(kCoolingLeft, kCoolingRight, kCoolingCoil);
    coil(kHeatingLeft, kHeatingRight, kHeatingCoil);

    // The fan at the outlet: housing, wheel and discharge.
    s.SetFillColor(kFanFill);
    s.SetForeColor(ui::vbBlack);
    // The discharge box runs from the fan centre to 1260 twips right of it, above the duct.
    s.Box(kFanX, kDuctTop - 300, kFanX + kFanRadius + 700, kDuctTop + 200);
    s.Circle(kFanX, (kDuctTop + kDuctBottom) / 2, kFanRadius, ui::vbBlack);
    s.SetFillColor(ui::vbWhite);
    s.Circle(kFanX, (kDuctTop + kDuctBottom) / 2, kFanRadius * 0.45f, ui::vbBlack);
    // Eight spokes 0.785 rad apart, each swept by 0.3 rad from 45% to 85% of the radius.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785f;
        const float cx = kFanX, cy = (kDuctTop + kDuctBottom) / 2;
        s.Line(cx + 0.45f * kFanRadius * std::cos(a), cy + 0.45f * kFanRadius * std::sin(a),
               cx + 0.85f * kFanRadius * std::cos(a + 0.3f), cy + 0.85f * kFanRadius * std::sin(a + 0.3f), ui::vbBlack);
    }

    // Labels.
    s.SetFont(QStringLiteral("Arial"), 9, false);
    s.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(s, kInletLeft, 300, QStringLiteral("Return air "), 1);
    modPictureCode::PlaceText(s, kInletLeft, 2880, QStringLiteral("Outside  air "), 1);
    s.SetFont(QStringLiteral("Arial"), 9, true);
    const char* states[3] = {"STATE 1 ", "STATE 2 ", "STATE 3"};
    for (int k = 0; k < 3; ++k) modPictureCode::PlaceText(s, kStateLeft[k], kStateTop, QString::fromUtf8(states[k]), 1);
    s.SetFont(QStringLiteral("Arial"), 8, false);
    modPictureCode::PlaceText(s, (kCoolingLeft + kCoolingRight) / 2, kPipeBottom + 40, QStringLiteral("Cooling coil"), 4);
    modPictureCode::PlaceText(s, (kHeatingLeft + kHeatingRight) / 2, kPipeBottom + 40, QStringLiteral("Heating coil"), 4);
    modPictureCode::PlaceText(s, kFanX, kDuctBottom + 80, QStringLiteral("Fan"), 4);
    DrawDampers();
}

// The ten damper blades: the return-air blades close and the outside-air blades open as the
// outside-air fraction grows.
void frmPsychExample::DrawDampers() {
    ui::DrawingSurface& s = *picDuct;
    // Clear the blades of the previous position, whose 3-pixel pen reaches past the blade ends
    // (and, with the blades upright, past the duct's edges), then restore the duct around them:
    // its interior, the wall between the inlets and the two edges.
    s.SetFillStyle(ui::vbFSSolid);
    // The cleared strip reaches 140 twips either side of the damper line and 50 past the duct
    // edges, enough to cover the longest blade stroke.
    constexpr float kClearHalf = kBladeHalf + 40, kClearOut = 50;
    const float left = kDamperX - kClearHalf, right = kDamperX + kClearHalf;
    s.FilledBox(left, kDuctTop - kClearOut, right, kDuctBottom + kClearOut, s.BackColor());
    s.FilledBox(left, kDuctTop, right, kDuctBottom, kDuctFill);
    s.FilledBox(left, kReturnBottom, kDamperX, kOutsideTop, kDuctEdge);
    s.SetDrawWidth(2);
    s.Line(left, kDuctTop, right, kDuctTop, kDuctEdge);
    s.Line(left, kDuctBottom, right, kDuctBottom, kDuctEdge);
    // At fOA 0, the return blades lie flat (open) and the outside blades stand upright (closed);
    // at fOA 1 this is reversed. At 0.5 both sit at about 45°, sloping in mirror image.
    const float a = Store(kQuarterTurn * static_cast<double>(sim_.fOA));
    const float b = kQuarterTurn - a;
    s.SetDrawWidth(3);
    for (int i = 0; i < 5; ++i) {
        const float yr = kReturnBladeTop + kBladePitch * i;
        s.Line(kDamperX - kBladeHalf * std::cos(a), yr + kBladeHalf * std::sin(a), kDamperX + kBladeHalf * std::cos(a),
               yr - kBladeHalf * std::sin(a), ui::vbBlack);
        const float yo = kOutsideBladeTop + kBladePitch * i;
        s.Line(kDamperX - kBladeHalf * std::cos(b), yo - kBladeHalf * std::sin(b), kDamperX + kBladeHalf * std::cos(b),
               yo + kBladeHalf * std::sin(b), ui::vbBlack);
    }
    s.SetDrawWidth(1);
}

// The states' range widened to whole multiples of five displayed degrees, so the dry-bulb axis
// divides into labelled whole-degree intervals in either unit system.
AirHandlingSimulation::ChartRange frmPsychExample::ChartRangeShown() const {
    AirHandlingSimulation::ChartRange r = sim_.ChartRangeOfStates();
    clsRefUnits u;
    const double tc = u.Tconv(), to = u.Toff();
    // For example, at 12.3–31.2°C the range becomes 10–35°C. In °F, 12.3°C is 54.1°F, which floors
    // to 50°F and converts back to 10°C.
    const double lo = std::floor((r.Tmin * tc + to) / 5.0) * 5.0, hi = std::ceil((r.Tmax * tc + to) / 5.0) * 5.0;
    r.Tmin = Store((lo - to) / tc);
    r.Tmax = Store((hi - to) / tc);
    return r;
}

// The chart tab: the chart over the range of the five states, the states and the legend.
void frmPsychExample::DrawChartTab() {
    const AirHandlingSimulation::ChartRange r = ChartRangeShown();
    // Draws the background chart first, so the points and legend land on top.
    psychui::DrawPsychChart(*picChart, *picBox, r.Tmin, r.Tmax, r.Wmax, 0.0f);
    ui::DrawingSurface& p = *picChart;
    const float width = p.ScaleWidth(), height = p.ScaleHeight();
    struct Point {
        float T, W;
        int32_t color;
        float row;
        const char* legend;
    };
    // The legend rows sit at 5% to 25% of the plot height, one per point, in the order listed.
    const Point points[5] = {
        {sim_.InletT[1], sim_.Wo, kOutsideColor, 0.05f, "Outside air inlet"},
        {sim_.InletT[0], sim_.Wr, kReturnColor, 0.1f, "Return air inlet"},
        {sim_.T[0], sim_.W[0], kState1Color, 0.15f, "Mixed air (State 1)"},
        {sim_.T[1], sim_.W[1], kState2Color, 0.2f, "Cooled air (State 2)"},
        {sim_.T[2], sim_.W[2], kState3Color, 0.25f, "Heated air (State 3)"},
    };
    p.SetFont(QStringLiteral("Arial"), 9, false);
    p.SetDrawWidth(1);
    p.SetFillStyle(ui::vbFSSolid);
    for (const Point& pt : points) {
        p.SetFillColor(pt.color);
        // Maps linearly: `Tmin` gives the left edge and the range's midpoint gives width/2. A W of
        // 0 gives the bottom and `Wmax` gives the top.
        const float x = (pt.T - r.Tmin) * width / (r.Tmax - r.Tmin);
        const float y = height - pt.W * height / r.Wmax;
        p.Circle(x, y, kPointRadius, ui::vbBlack);
        const float lx = 0.05f * width, ly = pt.row * height;
        p.Circle(lx, ly, kPointRadius, ui::vbBlack);
        p.SetForeColor(ui::vbBlack);
        p.SetCurrentX(lx + 100);
        // The text starts 100 twips right of the legend marker and is centred on it vertically by
        // half a text height.
        p.SetCurrentY(ly - p.TextHeight(QStringLiteral("A")) / 2);
        p.Print(QString::fromUtf8(pt.legend));
    }
}

void frmPsychExample::SSTab1_Click(int tab) {
    // Index 2 is the chart tab; it is drawn only when shown.
    if (tab == 2) DrawChartTab();
}

// ---- window ---------------------------------------------------------------------------------------

void frmPsychExample::Form_Resize() {
    // A minimized window's size would give empty or negative layout sizes.
    if (ui::IsMinimized(*this)) return;
    const int tabWidth = ui::FormWidth(*this) - 120, tabHeight = ui::FormHeight(*this) - 400;
    ui::TryMove(*SSTab1, 0, 0, tabWidth, tabHeight);
    ui::TryMove(*rtbExplanation, 60, 30, tabWidth - 200, tabHeight - 520);
    // Room right of the frame and under it for the axis captions.
    const int captionRoom = 300;
    // `picBox` leaves 300 twips right of and below itself for the captions; `picChart` sits inset
    // within it, with wider margins left and below.
    picBox->Move(60, 30, tabWidth - 200 - captionRoom, tabHeight - 600 - captionRoom);
    picChart->Move(200, 100, picBox->Width() - 800, picBox->Height() - 400);
    const QSize v = captionW_->sizeHint(), h = captionT_->sizeHint();
    // Caption sizes come in pixels and are converted to twips. The W caption is centred vertically
    // beside `picBox`, and the T caption is centred under `picChart` (offset 60 + 200).
    ui::TryMove(*captionW_, 60 + picBox->Width() + 20, 30 + (picBox->Height() - v.height() * ui::kTwipsPerPixel) / 2.0,
                v.width() * ui::kTwipsPerPixel, v.height() * ui::kTwipsPerPixel);
    ui::TryMove(*captionT_, 60 + 200 + (picChart->Width() - h.width() * ui::kTwipsPerPixel) / 2.0, 30 + picBox->Height() + 20,
                h.width() * ui::kTwipsPerPixel, h.height() * ui::kTwipsPerPixel);
}

void frmPsychExample::RedrawDrawings() {
    // The layout comes first so that both drawings use the new sizes; the chart is drawn even if
    // its tab is hidden.
    Form_Resize();
    DrawDuct();
    DrawChartTab();
}

void frmPsychExample::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    // A resize only re-lays out; `RedrawDrawings` does the redrawing.
    Form_Resize();
}

// The inlet lists show the entry nearest each inlet in the new units; that selection is a display,
// not an entry, so the inlets and every state keep their exact values (only the user's own pick
// of a list entry re-mixes).
void frmPsychExample::PutDataIntoForm() {
    NoteUnitsShown();
    PopulateCombos();
    auto select = [](QComboBox* list, double position) {
        // An index is the value minus the list's first entry, rounded half-even and clamped. A
        // return temperature of 26.67°C in °F is 80.0 − 55 = 25, giving "80°F". An outside
        // temperature of 40°C in SI gives 45, clamped to 40, which is "35°C".
        const int index = static_cast<int>(core::RoundHalfEven(position));
        list->setCurrentIndex(std::clamp(index, 0, list->count() - 1));
    };
    {
        const QSignalBlocker b0(cboInletT[0]), b1(cboInletT[1]), b2(cboInletRH[0]), b3(cboInletRH[1]);
        const double tr = sim_.InletT[0], to = sim_.InletT[1];
        select(cboInletT[0], SI() ? tr - 10.0 : core::units::FahrenheitFromCelsius(tr) - 55.0);
        select(cboInletT[1], SI() ? to + 5.0 : core::units::FahrenheitFromCelsius(to) - 25.0);
        // 0.81 gives index 80, which is "81%".
        select(cboInletRH[0], 100.0 * sim_.InletRH[0] - 1.0);
        select(cboInletRH[1], 100.0 * sim_.InletRH[1] - 1.0);
    }
    // The read-outs are rewritten in the new units from the stored inputs; neither `Mix` nor
    // `update_data` runs, so the states stay unchanged.
    sliCHWT_Scroll();
    sliHWT_Scroll();
    sliCHW_Scroll();
    sliHW_Scroll();
    sliFan_Scroll();
    ShowValues();
    // The chart is redrawn only if its tab is showing; otherwise choosing the tab draws it.
    if (SSTab1->currentIndex() == 2) DrawChartTab();
}
