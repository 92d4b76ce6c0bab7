/*
 * Builds the viewer child forms: a text window, a table, and tabbed forms that pair an explanation
 * with a chart, with a table and chart, or with a schematic picture. Each form fixes its design
 * size and control rectangles in twips. On every resize it stretches its tab control to the client
 * area and its panes to the tab pages, then calls the viewer's drawing routine again. The Open
 * functions reuse a form of the right type when one is passed in, else create one, and always call
 * its set-up with the viewer.
 */
#include "ui/Accessibility.h"
#include "ui/ViewerWindows.h"

#include "core/MathUtil.h"
#include "core/ScreenText.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>


namespace ui {

namespace {
// Qt lays out a table whose cells have to wrap one pixel wider than the pane, which would put a
// horizontal scroll bar with nothing to show under the text.  The bar appears only for a real
// overflow.
void HideHairlineOverflow(QTextBrowser& pane) {
    static const char* const kGuarded = "orvaneHairlineGuard";
    // The property marks a pane that is already connected, so calling this for every text shown
    // adds only one connection per pane.
    if (pane.property(kGuarded).toBool()) return;
    pane.setProperty(kGuarded, true);
    // The pane is the connection's context, so the lambda's reference to it is never used after
    // the pane is gone.
    QObject::connect(pane.horizontalScrollBar(), &QScrollBar::rangeChanged, &pane, [&pane](int, int maximum) {
        constexpr int kHairline = 2;
        // A maximum of 1 or 2 pixels counts as the hairline, and the bar is switched off; any
        // larger range brings back the as-needed policy.
        pane.setHorizontalScrollBarPolicy(maximum <= kHairline ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    });
}
} // namespace

void ShowScreenText(QTextBrowser& pane, const std::string& textId) {
    HideHairlineOverflow(pane);
    try {
        // A failing text lookup shows the exception's message as plain text in the pane instead of
        // leaving it empty.
        pane.setHtml(QString::fromStdString(GetScreenText(textId)));
    } catch (const std::exception& e) {
        pane.setPlainText(QString::fromStdString(e.what()));
    }
}

void SetUpTextWindow(frmText& form, const QString& caption, const std::string& textId) {
    form.setWindowTitle(caption);
    ShowScreenText(*form.rtbText, textId);
}

ChildForm* OpenTextWindow(ChildForm* existing, const QString& caption, const std::string& textId) {
    // A null form, or a form of another type, makes qobject_cast return null, so a fresh frmText
    // is created; otherwise the same window is reused with the new caption and text.
    auto* form = qobject_cast<frmText*>(existing);
    if (!form) form = new frmText;
    SetUpTextWindow(*form, caption, textId);
    return form;
}

namespace {
// Form is named by the caller and Viewer is deduced; the form must offer SetUpForm taking that
// viewer type.
template <typename Form, typename Viewer>
ChildForm* OpenViewer(ChildForm* existing, const Viewer& viewer) {
    auto* form = qobject_cast<Form*>(existing);
    if (!form) form = new Form;
    form->SetUpForm(viewer);
    return form;
}
} // namespace

ChildForm* OpenTextChartWindow(ChildForm* existing, const ChartViewer& viewer) {
    return OpenViewer<frmTextChart>(existing, viewer);
}
ChildForm* OpenTextTableChartWindow(ChildForm* existing, const TableChartViewer& viewer) {
    return OpenViewer<frmTextTableChart>(existing, viewer);
}
ChildForm* OpenTextPictureWindow(ChildForm* existing, const PictureViewer& viewer) {
    return OpenViewer<frmTextPicture>(existing, viewer);
}

} // namespace ui

namespace {

// Inset of a pane inside its tab page, twips.
constexpr int kPaneLeft = 60;
constexpr int kPaneTop = 30;
using ui::chart::kPlotBelow;
using ui::chart::kPlotLeft;
using ui::chart::kPlotTop;

QTextBrowser* MakeFontedTextPane(QWidget* parent, const char* name) {
    // The default font is set after the pane is made, so it replaces whatever font MakeTextPane
    // gave it.
    QTextBrowser* pane = ui::MakeTextPane(parent, name);
    pane->setFont(ui::DefaultFont());
    return pane;
}

QWidget* AddPage(QTabWidget* tabs, const QString& caption) {
    // The page is created without a parent; addTab reparents it into the tab widget, which then
    // owns it.
    auto* page = new QWidget;
    tabs->addTab(page, caption);
    return page;
}

// Each assignment is tried on its own; one that fails (negative size) is skipped.
void SizePane(QWidget& w, double width, double height) {
    ui::TrySetWidth(w, width);
    ui::TrySetHeight(w, height);
}

void SizeSurface(ui::DrawingSurface& s, double width, double height) {
    s.SetWidth(width);
    s.SetHeight(height);
}

// Runs a registered drawing routine; an exception leaves the drawing as far as it got.
template <typename F>
void RunDrawing(F&& draw) {
    // Every exception is swallowed, so a failing chart routine never escapes from a resize
    // handler.
    try {
        draw();
    } catch (...) {
    }
}

} // namespace

// =================================================================== frmText

frmText::frmText(QWidget* parent) : ChildForm("frmText", parent) {
    DesignWidthTwips = 6480;
    DesignHeightTwips = 4395;
    rtbText = MakeFontedTextPane(this, "rtbText");
    // 6435 by 3585 twips is 429 by 239 pixels.
    ui::TryMove(*rtbText, 0, 0, 6435, 3585);
}

void frmText::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // FormWidth adds the 120-twip frame that is subtracted again, so the pane gets exactly the
    // form's own width and height, filling its client area.
    SizePane(*rtbText, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
}

void frmText::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

// =================================================================== frmTable

frmTable::frmTable(QWidget* parent) : ChildForm("frmTable", parent) {
    DesignWidthTwips = 6735;
    DesignHeightTwips = 5640;
    griData = new ui::Grid(this);
    griData->setObjectName("griData");
    ui::TryMove(*griData, 0, 0, 6705, 5325);
}

void frmTable::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*griData, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
}

void frmTable::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

// =================================================================== frmTextChart

frmTextChart::frmTextChart(QWidget* parent) : ChildForm("frmTextChart", parent) {
    // Opens large enough for the charts' titles and their right-hand axis labels.
    DesignWidthTwips = 6600;
    DesignHeightTwips = 5100;
    // The tab control is laid out at its design size here, and Form_Resize stretches it to the
    // form later.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    ui::TryMove(*SSTab1, 0, 0, 5085, 4245);
    QWidget* explanation = AddPage(SSTab1, QStringLiteral("Explanation"));
    QWidget* chart = AddPage(SSTab1, QStringLiteral("Equation of time graph"));

    rtbExplanation = MakeFontedTextPane(explanation, "rtbExplanation");
    ui::TryMove(*rtbExplanation, kPaneLeft, kPaneTop, 4725, 3555);

    picBox = new ui::DrawingSurface(chart);
    picBox->setObjectName("picBox");
    picBox->Move(kPaneLeft, kPaneTop, 4935, 3765);
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(ui::vbWhite);
    // Wider value labels here ("-20 min") than on the table viewer's charts.
    picChart->Move(kPlotLeft + 180, kPlotTop, 3735, 2895);

    const char* captions[2] = {"\u25B2", "\u25BC"};  // up and down triangles
    const int heights[2] = {165, 195};
    const int tops[2] = {30, 180};
    // Index 0 gets the upward triangle and index 1 the downward one; the filter lets the form see
    // their key presses and releases.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), picChart);
        b->setObjectName(QStringLiteral("cmdSysLife_%1").arg(i));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-size: 8px; }"));
        ui::TryMove(*b, 3420, tops[i], 255, heights[i]);
        b->installEventFilter(this);
        // The lambda captures the index, so one handler serves both buttons.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSysLife_Click(i); });
        cmdSysLife[i] = b;
    }
    SSTab1->setCurrentIndex(0);
}

void frmTextChart::SetUpForm(const ui::ChartViewer& viewer) {
    // The stepped value is reset to its initial value only when the viewer changes, so opening the
    // same viewer again keeps the value the user reached.
    if (viewer_ != &viewer && viewer.stepped) value_ = viewer.stepped->initial;
    viewer_ = &viewer;
    Form_Resize();
    setWindowTitle(viewer.caption);
    ui::ShowScreenText(*rtbExplanation, viewer.textId);
    SSTab1->setTabText(1, viewer.chartTab);
    // The buttons show only for a viewer with a stepped value.
    for (QPushButton* b : cmdSysLife) b->setVisible(viewer.stepped.has_value());
    if (viewer.stepped) {
        ui::SetCaption(*cmdSysLife[0], viewer.stepped->what + QStringLiteral(", up"));
        ui::SetCaption(*cmdSysLife[1], viewer.stepped->what + QStringLiteral(", down"));
    }
    // Layout and drawing run again once the buttons' visibility and captions are set.
    Form_Resize();
}

void frmTextChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    // The 200 and 450 twips leave the pane's inset and the tab strip inside the tab control; on a
    // very small form these go negative, and SizePane then keeps the old size.
    SizePane(*rtbExplanation, tabW - 200, tabH - 450);
    SizeSurface(*picBox, tabW - 200, tabH - 450);
    // Room on the right for half the last x label ("25%").
    SizeSurface(*picChart, picBox->Width() - kPlotLeft - 480, picBox->Height() - kPlotTop - kPlotBelow);

    // Without a viewer, the controls are sized but nothing is drawn.
    if (!viewer_) return;
    // A chart routine puts its own series on the clipboard; the host leaves none behind.
    picBox->SetChartData({});
    picChart->SetChartData({});
    if (viewer_->draw) {
        // The drawing gets the stepped value, so every step or resize redraws the chart for the
        // current value.
        RunDrawing([&] { viewer_->draw(*picChart, *picBox, value_); });
    } else {
        picChart->Cls();
        picBox->Cls();
    }
    PlaceStepButtons();
}

// The buttons sit in the plot's own units, which the chart routine has just set.
void frmTextChart::PlaceStepButtons() {
    // Viewers without a stepped value, or without a place for the buttons, leave the buttons where
    // they are.
    if (!viewer_->stepped || !viewer_->stepped->buttonsAt) return;
    // The button width in the chart's user units lets button 0 end exactly where button 1 begins,
    // at the point the viewer returns.
    const float bw = picChart->PixelsToUserWidth(cmdSysLife[0]->width());
    const ui::PlotPoint at = viewer_->stepped->buttonsAt(*picChart);
    picChart->PlaceChild(*cmdSysLife[0], at.x - bw, at.y);
    picChart->PlaceChild(*cmdSysLife[1], at.x, at.y);
}

void frmTextChart::cmdSysLife_Click(int index) {
    if (viewer_ && viewer_->stepped) {
        const ui::SteppedValue& v = *viewer_->stepped;
        // Index 0 subtracts the step and index 1 adds it; the step is 1 or the viewer's large step
        // while Shift is held.
        value_ = index == 0 ? value_ - step_ : value_ + step_;
        if (v.wraps) {
            // With wrapping, running past one end jumps to the other: for lowest 1 and highest 12,
            // stepping from 1 by 1 gives 0, which becomes 12.
            if (value_ < v.lowest) value_ = v.highest;
            if (value_ > v.highest) value_ = v.lowest;
        } else {
            // Without wrapping the value is clamped into lowest..highest.
            value_ = core::MaxOf(v.lowest, core::MinOf(v.highest, value_));
        }
    }
    // Also runs with no stepped viewer, where it only lays out and redraws.
    Form_Resize();
}

void frmTextChart::cmdSysLife_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // The modifier state of the Shift key's own press may not include Shift yet.
    Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Shift) m |= Qt::ShiftModifier;
    // The large step is taken only when Shift is the sole one of Shift, Ctrl and Alt held, so
    // Ctrl+Shift keeps the current step.
    if (m == Qt::ShiftModifier && viewer_ && viewer_->stepped) step_ = viewer_->stepped->largeStep;
}

// Any key release on a button, not only Shift's, brings the step back to 1.
void frmTextChart::cmdSysLife_KeyUp() { step_ = 1; }

bool frmTextChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdSysLife[0] || watched == cmdSysLife[1]) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            cmdSysLife_KeyDown(k->key(), k->modifiers());
        } else if (event->type() == QEvent::KeyRelease) {
            // Auto-repeated releases from a held key are ignored, so holding Shift keeps the large
            // step.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) cmdSysLife_KeyUp();
        }
    }
    // The key events are only observed and are always passed on to the base filter, so the buttons
    // still handle them.
    return ChildForm::eventFilter(watched, event);
}

void frmTextChart::resizeEvent(QResizeEvent* e) {
    // The base handler runs first, so the layout uses the form's new size.
    ChildForm::resizeEvent(e);
    Form_Resize();
}

// =================================================================== frmTextTableChart

frmTextTableChart::frmTextTableChart(QWidget* parent) : ChildForm("frmTextTableChart", parent) {
    DesignWidthTwips = 6240;
    DesignHeightTwips = 5340;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    ui::TryMove(*SSTab1, 0, 0, 6285, 5295);
    QWidget* explanation = AddPage(SSTab1, QStringLiteral("Explanation"));
    QWidget* table = AddPage(SSTab1, QStringLiteral("Table"));
    QWidget* graph = AddPage(SSTab1, QStringLiteral("Graph"));

    rtbExplanation = MakeFontedTextPane(explanation, "rtbExplanation");
    ui::TryMove(*rtbExplanation, kPaneLeft, kPaneTop, 6105, 5055);
    griData = new ui::Grid(table);
    griData->setObjectName("griData");
    ui::TryMove(*griData, kPaneLeft, kPaneTop, 6135, 5115);
    picBox = new ui::DrawingSurface(graph);
    picBox->setObjectName("picBox");
    picBox->Move(kPaneLeft, kPaneTop, 6135, 4725);
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(ui::vbWhite);
    picChart->Move(kPlotLeft, kPlotTop, 4545, 3735);
    SSTab1->setCurrentIndex(0);
}

void frmTextTableChart::SetUpForm(const ui::TableChartViewer& viewer) {
    viewer_ = &viewer;
    setWindowTitle(viewer.caption);
    ui::ShowScreenText(*rtbExplanation, viewer.textId);
    // The table is filled only when the form is set up, while the chart is redrawn on every
    // resize.
    if (viewer.fillTable) viewer.fillTable(*griData);
    Form_Resize();
}

void frmTextTableChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    SizePane(*rtbExplanation, tabW - 200, tabH - 450);
    SizePane(*griData, tabW - 200, tabH - 450);
    SizeSurface(*picBox, tabW - 200, tabH - 450);
    // The chart leaves 260 twips on its right inside picBox, narrower than the text chart's 480.
    SizeSurface(*picChart, picBox->Width() - kPlotLeft - 260, picBox->Height() - kPlotTop - kPlotBelow);

    picBox->SetChartData({});
    picChart->SetChartData({});
    // Unlike the text chart, a missing viewer or drawing routine still clears both surfaces.
    if (viewer_ && viewer_->draw) {
        RunDrawing([&] { viewer_->draw(*picChart, *picBox); });
    } else {
        picChart->Cls();
        picBox->Cls();
    }
}

void frmTextTableChart::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

// =================================================================== frmTextPicture

frmTextPicture::frmTextPicture(QWidget* parent) : ChildForm("frmTextPicture", parent) {
    // Opens large enough for its tab control (6135 x 4395) and the pictures' texts.
    DesignWidthTwips = 7200;
    DesignHeightTwips = 5400;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    ui::TryMove(*SSTab1, 0, 0, 6135, 4395);
    QWidget* explanation = AddPage(SSTab1, QStringLiteral("Explanation"));
    QWidget* schematics = AddPage(SSTab1, QStringLiteral("Schematics"));
    rtbExplanation = MakeFontedTextPane(explanation, "rtbExplanation");
    ui::TryMove(*rtbExplanation, kPaneLeft, kPaneTop, 5925, 3915);
    picSchematic = new ui::DrawingSurface(schematics);
    picSchematic->setObjectName("picSchematic");
    picSchematic->Move(kPaneLeft, kPaneTop, 5985, 3495);
    SSTab1->setCurrentIndex(0);
}

void frmTextPicture::SetUpForm(const ui::PictureViewer& viewer) {
    viewer_ = &viewer;
    ui::ShowScreenText(*rtbExplanation, viewer.textId);
    setWindowTitle(viewer.caption);
    Form_Resize();
}

void frmTextPicture::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    // The explanation and schematic keep a 520-twip margin below, more than the 450 of the other
    // tabbed forms.
    SizePane(*rtbExplanation, tabW - 200, tabH - 520);
    SizeSurface(*picSchematic, tabW - 200, tabH - 520);
    // Without a viewer the surface is neither drawn nor cleared; with a viewer but no routine it
    // is cleared.
    if (!viewer_) return;
    if (viewer_->draw)
        RunDrawing([&] { viewer_->draw(*picSchematic); });
    else
        picSchematic->Cls();
}

void frmTextPicture::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}
