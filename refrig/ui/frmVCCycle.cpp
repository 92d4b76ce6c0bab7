/*
 * Runs the interactive vapour-compression example. Three sliders set the condensing temperature,
 * the evaporating temperature and the compressor power. update_data solves the cycle from those
 * values and prints four state read-outs and three summary read-outs onto the schematic, and the
 * second tab plots the same cycle on a pressure-enthalpy diagram. A slider move only refreshes
 * that slider's value and tooltip. The cycle is solved again on a mouse or key release, a tab
 * switch or a resize, or when the timer sees a new refrigerant or unit system. The timer also
 * animates dots around the loop at a period set by the power, and runs only while the window is
 * shown.
 */
#include "refrig/ui/frmVCCycle.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/ui/RefrigerantCharts.h"
#include "refrig/ui/SchematicColors.h"
#include "ui/Accessibility.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"

#include <QCursor>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

using modChartCode::ResizeStep;

using ui::Fmt;
using ui::Q;

using refrigui::kCondenserFill;
using refrigui::kEvaporatorFill;
using refrigui::kValveFill;

namespace {

constexpr int32_t kLoopYellow = 0x00FFFF;
constexpr int32_t kCompressorFill = 0x80C0FF;

// Initial slider positions: Tc 50 °C, Te 2 °C, full power (before the refrigerant's offset).
constexpr int kInitialCond = 125, kInitialEvap = 56, kInitialWork = 0;

const QString kCaption = QStringLiteral("Example of vapor compression cycle");
const QString kCaptionUsing = QStringLiteral("Example of vapor-compression cycle using ");
// Read-out of a state the tables cannot reach (the outlet search met its bound).
const QString kBeyondTables = QStringLiteral("beyond the tables");

bool SI() { return UseSIUnits != kFalse; }

// With no refrigerant selected, the sliders map through default-constructed ranges.
refrig::SliderRanges Ranges() {
    return gRefrigerant ? refrig::SliderRangesFor(gRefrigerant->Name(), gRefrigerant->CriticalTemperature())
                        : refrig::SliderRanges{};
}

QSlider* MakeSlider(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* s = new QSlider(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    // All three sliders share the scale 0..kSliderMax; the refrig mapping functions turn a
    // position into a temperature or a power.
    s->setRange(0, refrig::kSliderMax);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setTickInterval(20);
    s->setTickPosition(orientation == Qt::Vertical ? QSlider::TicksRight : QSlider::TicksBelow);
    // A vertical slider reads 0 at the top (full compressor power).
    if (orientation == Qt::Vertical) s->setInvertedAppearance(true);
    return s;
}

ui::DrawingSurface* MakeReadout(QWidget* parent, const QString& name) {
    auto* pic = new ui::DrawingSurface(parent);
    pic->setObjectName(name);
    pic->SetBorderStyle(0);
    return pic;
}

} // namespace

frmVCCycle::frmVCCycle(QWidget* parent) : ChildForm("frmVCCycle", parent) {
    // Larger than the classic 6000 x 5000 twips: at that size the component names overrun their
    // boxes and the read-outs crowd the loop.
    DesignWidthTwips = 9000;
    DesignHeightTwips = 7200;
    setWindowTitle(kCaption);
    setFont(ui::DefaultFont());

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* schematicTab = new QWidget;
    auto* chartTab = new QWidget;
    SSTab1->addTab(schematicTab, QStringLiteral("Cycle schematic"));
    SSTab1->addTab(chartTab, QStringLiteral("P-h diagram"));

    picSchematic = new ui::DrawingSurface(schematicTab);
    picSchematic->setObjectName(QStringLiteral("picSchematic"));
    picSchematic->SetBorderStyle(0);

    sliCond = MakeSlider(picSchematic, "sliCond", Qt::Horizontal);
    sliEvap = MakeSlider(picSchematic, "sliEvap", Qt::Horizontal);
    sliWork = MakeSlider(picSchematic, "sliWork", Qt::Vertical);
    // picState is indexed 1 to 4 to match the state numbers; element 0 is never created here.
    for (int k = 1; k <= 4; ++k) picState[k] = MakeReadout(picSchematic, QStringLiteral("picState_%1").arg(k));
    for (int c = 0; c < 3; ++c) picChar[c] = MakeReadout(picSchematic, QStringLiteral("picChar_%1").arg(c));

    const auto panes = modChartCode::MakeChartPanes(chartTab, palette().color(QPalette::Base));
    picBox = panes.box;
    picChart = panes.plot;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(sliCond, &QSlider::valueChanged, this, [this] { sliCond_Scroll(); ShowTip(sliCond); });
    connect(sliEvap, &QSlider::valueChanged, this, [this] { sliEvap_Scroll(); ShowTip(sliEvap); });
    connect(sliWork, &QSlider::valueChanged, this, [this] { sliWork_Scroll(); ShowTip(sliWork); });
    for (QSlider* s : {sliCond, sliEvap, sliWork}) s->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Load: the schematic tab, the initial sliders and their mappings, the window's size, the
    // read-outs on the window's background.
    SSTab1->setCurrentIndex(0);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    // Initial positions are set with signals blocked, so no handler or drag tip fires; the three
    // Scroll calls below then set tc_, te_, w_ and the timer period explicitly.
    for (auto [slider, value] : {std::pair{sliWork, kInitialWork}, {sliCond, kInitialCond}, {sliEvap, kInitialEvap}}) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    sliWork_Scroll();
    sliCond_Scroll();
    sliEvap_Scroll();
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));
    const int32_t background = ui::FromQColor(palette().color(QPalette::Window));
    picSchematic->SetBackColor(background);
    for (int k = 1; k <= 4; ++k) picState[k]->SetBackColor(background);
    for (ui::DrawingSurface* pic : picChar) pic->SetBackColor(background);
    // Lays out and draws the schematic and solves the first cycle; with no refrigerant selected,
    // update_data returns at once and the read-outs stay empty.
    Form_Resize();
    Timer1->start();
}

float frmVCCycle::HPh(int k) const { return cycle_.state.H.at(k); }
float frmVCCycle::HPp(int k) const { return cycle_.state.P.at(k); }

const QStringList& frmVCCycle::StateText(int k) const { return stateText_.at(k); }
const QStringList& frmVCCycle::CharText(int c) const { return charText_.at(c); }

// ---- sliders --------------------------------------------------------------------------------

void frmVCCycle::sliCond_Scroll() {
    const clsRefUnits u;
    // tc_ holds the stored temperature unit; the tooltip converts it with Tconv and Toff and
    // rounds it to whole degrees.
    tc_ = refrig::CondensingTemperature(sliCond->value(), Ranges());
    sliCond->setToolTip(Fmt(u.Tconv() * tc_ + u.Toff(), "0") + Q(u.Tunits()));
    ui::SetCaption(*sliCond, QStringLiteral("Condensing temperature slider"), nullptr, sliCond->toolTip());
}

void frmVCCycle::sliEvap_Scroll() {
    const clsRefUnits u;
    te_ = refrig::EvaporatingTemperature(sliEvap->value(), Ranges());
    sliEvap->setToolTip(Fmt(u.Tconv() * te_ + u.Toff(), "0") + Q(u.Tunits()));
    ui::SetCaption(*sliEvap, QStringLiteral("Evaporating temperature slider"), nullptr, sliEvap->toolTip());
}

void frmVCCycle::sliWork_Scroll() {
    w_ = refrig::CompressorPowerHp(sliWork->value());
    // The power also sets the animation speed, through the timer period that AnimationIntervalMs
    // derives from horsepower.
    Timer1->setInterval(refrig::AnimationIntervalMs(w_));
    // In SI the tooltip shows horsepower × kKwPerHp to one decimal; otherwise it shows whole
    // horsepower.
    sliWork->setToolTip(SI() ? Fmt(w_ * refrig::kKwPerHp, "0.0 kW") : Fmt(w_, "0 HP"));
    ui::SetCaption(*sliWork, QStringLiteral("Compressor power slider"), nullptr, sliWork->toolTip());
}

// While a slider is dragged its value shows beside the pointer.
void frmVCCycle::ShowTip(QSlider* slider) {
    // valueChanged from a key press or from an unblocked setValue shows no floating tip, because
    // isSliderDown is false then.
    if (slider->isSliderDown()) QToolTip::showText(QCursor::pos(), slider->toolTip(), slider);
}

bool frmVCCycle::eventFilter(QObject* watched, QEvent* e) {
    // The solver runs once per release, not on every valueChanged during a drag; a key release
    // recomputes after each key move.
    if (qobject_cast<QSlider*>(watched) &&
        (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease)) {
        // Let the slider finish the drag (or key move) first, then recompute with its final value.
        const bool handled = ChildForm::eventFilter(watched, e);
        update_data();
        return handled;
    }
    return ChildForm::eventFilter(watched, e);
}

// ---- cycle and read-outs ----------------------------------------------------------------------

void frmVCCycle::PrintReadout(ui::DrawingSurface& pic, const QString& heading, const QStringList& lines) {
    const QString body = lines.join(QLatin1Char('\n'));
    // A couple of pixels beyond the text's own extent, so antialiased edges are not cut.
    const float slack = 2 * ui::kTwipsPerPixel;
    pic.ScaleToTwips();
    pic.SetFontBold(false);
    pic.SetFontUnderline(false);
    // The surface must fit the wider of the body and the bold heading, and the body's height plus
    // one line for the heading.
    float width = pic.TextWidth(body), height = pic.TextHeight(body);
    if (!heading.isEmpty()) {
        height += pic.TextHeight(QStringLiteral("A"));
        pic.SetFontBold(true);
        width = std::max(width, pic.TextWidth(heading));
        pic.SetFontBold(false);
    }
    // Resizing drops the surface's image: only when the text's extent changed by a pixel or more.
    const auto fit = [](int now, float want, const auto& set) {
        // If kTwipsPerPixel were 15, a width of 1500 wanting 1510 would be left alone, while
        // wanting 1520 would resize.
        if (std::abs(now - (want + 0.0f)) >= ui::kTwipsPerPixel) set(want);
    };
    fit(pic.Width(), width + slack, [&](float w) { pic.SetWidth(w); });
    fit(pic.Height(), height + slack, [&](float h) { pic.SetHeight(h); });
    // The surface is cleared and every line reprinted on each call, whether or not it was resized.
    pic.Cls();
    pic.SetForeColor(ui::vbBlack);
    if (!heading.isEmpty()) {
        pic.SetFontBold(true);
        pic.SetFontUnderline(true);
        pic.Print(heading);
        pic.SetFontBold(false);
        pic.SetFontUnderline(false);
    }
    for (const QString& line : lines) pic.Print(line);
}

void frmVCCycle::update_data() {
    // With no refrigerant, nothing is solved and the read-outs keep their last text.
    if (!gRefrigerant) return;
    const clsRefrigerant& r = *gRefrigerant;
    cycle_ = refrig::SolveVCCycle(r, tc_, te_, w_);
    const auto& s = cycle_.state;
    const clsRefUnits u;
    // Enthalpies are shown relative to the refrigerant's reference offset for the unit system in
    // force.
    const float hOff = SI() ? r.HoffsetSI() : r.HoffsetUCSU();
    const bool ok = cycle_.outletFound;

    for (int k = 1; k <= 4; ++k) {
        // When the outlet search fails, only state 2's temperature and enthalpy give way to the
        // notice; all four pressures still print.
        const bool known = ok || k != 2;
        QStringList lines;
        lines << QStringLiteral("T: ") + (known ? Fmt(u.Tconv() * s.T[k] + u.Toff(), "0.0") + Q(u.Tunits()) : kBeyondTables);
        lines << QStringLiteral("P: ") + Fmt(static_cast<float>(u.Pconv() * s.P[k]), "0") + Q(u.Punits());
        lines << QStringLiteral("H: ") + (known ? Fmt(u.Hconv() * s.H[k] - hOff, "0") + Q(u.Hunits()) : kBeyondTables);
        // A compressor outlet inside the dome (a fluid whose vapour line leans over): its quality.
        if (k == 2 && ok && cycle_.x2 >= 0) lines << QStringLiteral("Quality: ") + Fmt(cycle_.x2, "0.00");
        stateText_[k] = lines;
        PrintReadout(*picState[k], QStringLiteral("State %1").arg(k), lines);
    }

    // The rejection and cooling rates, like the flow and COP below, print the notice instead of a
    // number when no outlet was found.
    const auto rate = [&](float kw) { return ok ? Fmt(u.Econv() * kw, "0.0") + Q(u.Eunits()) : kBeyondTables; };
    charText_[0] = {QStringLiteral("Condenser temperature: ") + Fmt(u.Tconv() * tc_ + u.Toff(), "0.0") + Q(u.Tunits()),
                    QStringLiteral("Energy rejection rate: ") + rate(cycle_.rejectionRate)};
    charText_[1] = {QStringLiteral("Compressor work input: ") +
                        (SI() ? Fmt(w_ * refrig::kKwPerHp, "0.0") + QStringLiteral(" kW") : Fmt(w_, "0") + QStringLiteral(" HP")),
                    QStringLiteral("Refrigerant flow rate: ") +
                        (ok ? Fmt(u.Fconv() * cycle_.massFlow, SI() ? "0.000" : "0") + Q(u.Funits()) : kBeyondTables),
                    QStringLiteral("Overall chiller COP: ") + (ok ? Fmt(cycle_.cop, "0.00") : kBeyondTables)};
    // The refrigerant's safety group and environmental figures under the COP.
    charText_[1] << Q(EnvironmentalSummary(r.Info()));
    // A condensing range held below the critical point: above it a gas cooler would take the
    // condenser's place, which this simple cycle does not model.
    if (Ranges().capped)
        charText_[0] << QStringLiteral("Above ") + Fmt(u.Tconv() * r.CriticalTemperature() + u.Toff(), "0") + Q(u.Tunits()) +
                            QStringLiteral(" a gas cooler replaces the condenser (not modelled).");
    charText_[2] = {QStringLiteral("Evaporator temperature: ") + Fmt(u.Tconv() * te_ + u.Toff(), "0.0") + Q(u.Tunits()),
                    QStringLiteral("Chiller cooling rate: ") + rate(cycle_.coolingRate)};
    // The summaries have no heading, so PrintReadout sizes them to their lines alone.
    for (int c = 0; c < 3; ++c) PrintReadout(*picChar[c], QString(), charText_[c]);

    // Layout follows printing because the placement uses each read-out's new width and height.
    LayOut();
}

// Read-outs and sliders placed by the schematic's proportions.
void frmVCCycle::LayOut() {
    // Positions are fractions of the schematic's twip size, matching DrawSchematic's loop from 20%
    // to 80% across and 25% to 75% down. States 1 and 2 sit right of the loop and states 3 and 4
    // end left of it. States 2 and 3 stand above the top line, and states 1 and 4 hang below the
    // bottom one.
    const double W = picSchematic->Width(), H = picSchematic->Height();
    const auto place = [](ui::DrawingSurface& pic, double left, double top) {
        // Left and top are separate steps, so a refused left does not skip the top.
        ResizeStep([&] { pic.SetLeft(left); });
        ResizeStep([&] { pic.SetTop(top); });
    };
    place(*picState[1], 0.81 * W, 0.75 * H);
    place(*picState[2], 0.81 * W, 0.25 * H - picState[2]->Height());
    place(*picState[3], 0.19 * W - picState[3]->Width(), 0.25 * H - picState[3]->Height());
    place(*picState[4], 0.19 * W - picState[4]->Width(), 0.75 * H);

    // A slider keeps at least the height (or width) its style needs to show its handle and ticks,
    // centred on its place.
    const auto sliderMove = [](QSlider& s, double left, double top, double width, double height) {
        const QSize need = s.sizeHint();
        if (s.orientation() == Qt::Horizontal) {
            // For example, a slot 300 twips high under a sizeHint needing 360 twips becomes 360
            // twips high and starts 30 twips higher, so its centre stays put.
            const double h = std::max(height, ui::PixelsToTwips(need.height()));
            ui::TryMove(s, left, top + (height - h) / 2, width, h);
        } else {
            const double w = std::max(width, ui::PixelsToTwips(need.width()));
            ui::TryMove(s, left + (width - w) / 2, top, w, height);
        }
    };
    sliderMove(*sliWork, 0.88 * W, 0.4 * H, 0.1 * W, 0.2 * H);
    sliderMove(*sliCond, 0.4 * W, 0.14 * H, 0.2 * W, 0.05 * H);
    sliderMove(*sliEvap, 0.4 * W, 0.82 * H, 0.2 * W, 0.05 * H);

    // The condenser summary is centred 50 twips above the condensing slider, and the evaporator
    // summary 50 twips below the evaporating slider, so these must follow the slider moves.
    place(*picChar[0], W / 2 - picChar[0]->Width() / 2.0, ui::TopTwips(*sliCond) - 50.0 - picChar[0]->Height());
    place(*picChar[1], 0.7 * W - picChar[1]->Width(), 0.5 * H - picChar[1]->Height() / 2.0);
    place(*picChar[2], W / 2 - picChar[2]->Width() / 2.0, ui::TopTwips(*sliEvap) + ui::HeightTwips(*sliEvap) + 50.0);
}

// ---- drawings ---------------------------------------------------------------------------------

void frmVCCycle::DrawSchematic() {
    ui::DrawingSurface& p = *picSchematic;
    p.ScaleToTwips();
    // cx and cy are one hundredth of the surface's width and height, so every coordinate below is
    // a percentage.
    const float cx = p.ScaleWidth() / 100, cy = p.ScaleHeight() / 100;
    // The valve's radius is 3% of the shorter side, so the circle stays round on a narrow window.
    const float r = 3 * std::min(cx, cy);
    p.Cls();
    p.SetFillStyle(ui::vbFSTransparent);
    // The piping: a thin yellow line inside a thick black one.
    p.SetDrawWidth(5);
    p.Box(20 * cx, 25 * cy, 80 * cx, 75 * cy, ui::vbBlack);
    p.SetDrawWidth(1);
    p.Box(20 * cx, 25 * cy, 80 * cx, 75 * cy, kLoopYellow);

    p.SetForeColor(ui::vbBlack);
    modPictureCode::CrossedCircle(p, 20 * cx, 50 * cy, r, kValveFill);
    const float h = p.TextHeight(QStringLiteral("A"));
    // The valve's name takes three lines, one text height apart, around the valve's centre,
    // starting at its left edge.
    modPictureCode::PlaceText(p, 20 * cx - r, 50 * cy - h, QStringLiteral("Thermal "), 8);
    modPictureCode::PlaceText(p, 20 * cx - r, 50 * cy, QStringLiteral("expansion "), 8);
    modPictureCode::PlaceText(p, 20 * cx - r, 50 * cy + h, QStringLiteral("valve "), 8);

    const auto component = [&](float x, float y, float w, float hh, int32_t fill, const QString& name) {
        modPictureCode::ComponentBox(p, x, y, w, hh, fill);
        p.SetForeColor(ui::vbBlack);
        modPictureCode::PlaceText(p, x, y, name, 5);
    };
    component(50 * cx, 25 * cy, 25 * cx, 10 * cy, kCondenserFill, QStringLiteral("Condenser"));
    component(50 * cx, 75 * cy, 25 * cx, 10 * cy, kEvaporatorFill, QStringLiteral("Evaporator"));
    component(80 * cx, 50 * cy, 15 * cx, 20 * cy, kCompressorFill, QStringLiteral("Compressor"));
    // Fill style and pen width are reset, so later drawing on the surface starts from a thin,
    // unfilled pen.
    p.SetFillStyle(ui::vbFSTransparent);
    p.SetDrawWidth(1);
}

namespace {
// The cycle's four state points as the clipboard carries them, in the units of the read-outs.
QString StateTable(const clsRefrigerant& r, const refrig::CycleStatePoints& s) {
    const clsRefUnits u;
    const bool si = SI();
    // Enthalpy and entropy are shifted by the same reference offsets as the read-outs, so the
    // table matches the screen.
    const float hOff = si ? r.HoffsetSI() : r.HoffsetUCSU(), sOff = si ? r.SoffsetSI() : r.SoffsetUCSU();
    const auto unit = [](const std::string& text) { return Q(text).trimmed(); };
    ui::SeriesTable table({QStringLiteral("State"), QStringLiteral("Pressure, ") + unit(u.Punits()),
                           QStringLiteral("Enthalpy, ") + unit(u.Hunits()), QStringLiteral("Temperature, ") + unit(u.Tunits()),
                           QStringLiteral("Entropy, ") + unit(u.Sunits())});
    for (int k = 1; k <= 4; ++k)
        table.Row({static_cast<double>(k), static_cast<float>(u.Pconv() * s.P[k]), u.Hconv() * s.H[k] - hOff,
                   u.Tconv() * s.T[k] + u.Toff(), u.Sconv() * s.S[k] - sOff});
    return table.Text();
}
} // namespace

void frmVCCycle::DrawCycleChart() {
    const refrig::CycleStates states = refrig::ForDiagram(cycle_);
    // Without an outlet state there is no cycle to draw: the diagram alone.
    modChartCode::DrawPhDiagram(*picChart, *picBox, cycle_.outletFound ? 3 : 0, &states);
    // With no refrigerant or no outlet, the exported data is empty, so no table of unsolved states
    // goes with the chart.
    picBox->SetChartData(gRefrigerant && cycle_.outletFound ? StateTable(*gRefrigerant, cycle_.state) : QString());
}

void frmVCCycle::Timer1_Timer() {
    if (!gRefrigerant) return;
    // A refrigerant chosen from the menu (or a unit switch) since the last tick: new slider
    // ranges, a new cycle, read-outs and diagram in the units now in force.
    if (gRefrigerant->Name() != lastName_ || UseSIUnits != lastUnits_) {
        lastName_ = gRefrigerant->Name();
        lastUnits_ = UseSIUnits;
        // The Scroll calls come first because the slider ranges depend on the refrigerant, and
        // update_data needs the new tc_, te_ and w_.
        sliCond_Scroll();
        sliEvap_Scroll();
        sliWork_Scroll();
        update_data();
        setWindowTitle(kCaptionUsing + Q(lastName_));
        DrawCycleChart();
    }

    ui::DrawingSurface& p = *picSchematic;
    const float cx = p.ScaleWidth() / 100, cy = p.ScaleHeight() / 100;
    // Each tick draws one frame of dots, in percentage coordinates, over the schematic, then
    // advances the phase for the next tick.
    for (const refrig::AnimationPoint& pt : refrig::AnimationTick(phase_, cx, cy))
        p.PSet(pt.x, pt.y, pt.black ? ui::vbBlack : kLoopYellow);
    phase_ = refrig::NextAnimationPhase(phase_);
}

// ---- tabs and size ----------------------------------------------------------------------------

void frmVCCycle::SSTab1_Click(int tab) {
    // Tab 1, the P-h diagram, is redrawn from the cycle already solved; tab 0 redraws the
    // schematic and solves again, which also places the read-outs.
    if (tab == 1) {
        DrawCycleChart();
    } else {
        DrawSchematic();
        update_data();
    }
}

void frmVCCycle::showEvent(QShowEvent* e) {
    ChildForm::showEvent(e);
    // Restarted on every show because hideEvent stops it, so the animation and the refrigerant
    // check run only while visible.
    Timer1->start();
}

void frmVCCycle::hideEvent(QHideEvent* e) {
    ChildForm::hideEvent(e);
    Timer1->stop();
}

void frmVCCycle::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

void frmVCCycle::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    const int formWidth = ui::FormWidth(*this), formHeight = ui::FormHeight(*this);
    // Each move is its own step, so a size refused on a very small window skips only that widget.
    ResizeStep([&] { ui::TryMove(*SSTab1, 0, 0, formWidth - 130.0, formHeight - 410.0); });
    // The tab's size is read back after the move, so the surfaces fit what the widget actually
    // took.
    const double tabWidth = ui::WidthTwips(*SSTab1), tabHeight = ui::HeightTwips(*SSTab1);
    ResizeStep([&] { picSchematic->Move(60, 30, tabWidth - 200.0, tabHeight - 450.0); });
    ResizeStep([&] { picBox->Move(0, 30, tabWidth - 120.0, tabHeight - 450.0); });
    ResizeStep([&] { picChart->Move(1200, 180, picBox->Width() - 1500.0, picBox->Height() - 700.0); });
    // Only the visible tab is drawn; the other is drawn by SSTab1_Click when it is selected.
    if (SSTab1->currentIndex() == 0) {
        ResizeStep([&] { DrawSchematic(); });
        ResizeStep([&] { update_data(); });
    } else {
        ResizeStep([&] { DrawCycleChart(); });
    }
}
