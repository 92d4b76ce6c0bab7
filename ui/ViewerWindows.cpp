#include "ui/ViewerWindows.h"

#include "core/MathUtil.h"
#include "core/ScreenText.h"
#include "ui/Color.h"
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

#include <map>

namespace ui {

namespace {
// Qt lays out a table whose cells have to wrap one pixel wider than the pane, which would put a
// horizontal scroll bar with nothing to show under the text.  The bar appears only for a real
// overflow.
void HideHairlineOverflow(QTextBrowser& pane) {
    static const char* const kGuarded = "orvaneHairlineGuard";
    if (pane.property(kGuarded).toBool()) return;
    pane.setProperty(kGuarded, true);
    QObject::connect(pane.horizontalScrollBar(), &QScrollBar::rangeChanged, &pane, [&pane](int, int maximum) {
        constexpr int kHairline = 2;
        pane.setHorizontalScrollBarPolicy(maximum <= kHairline ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    });
}
} // namespace

void ShowScreenText(QTextBrowser& pane, const std::string& textId) {
    HideHairlineOverflow(pane);
    try {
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
    auto* form = qobject_cast<frmText*>(existing);
    if (!form) form = new frmText;
    SetUpTextWindow(*form, caption, textId);
    return form;
}

namespace {
template <typename Form>
ChildForm* OpenKind(ChildForm* existing, int16_t kind) {
    auto* form = qobject_cast<Form*>(existing);
    if (!form) form = new Form;
    form->SetUpForm(kind);
    return form;
}
} // namespace

ChildForm* OpenTextChartWindow(ChildForm* existing, int16_t kind) { return OpenKind<frmTextChart>(existing, kind); }
ChildForm* OpenTextTableChartWindow(ChildForm* existing, int16_t kind) {
    return OpenKind<frmTextTableChart>(existing, kind);
}
ChildForm* OpenTextPictureWindow(ChildForm* existing, int16_t kind) { return OpenKind<frmTextPicture>(existing, kind); }

} // namespace ui

namespace {

// Inset of a pane inside its tab page, twips.
constexpr int kPaneLeft = 60;
constexpr int kPaneTop = 30;

QTextBrowser* MakeFontedTextPane(QWidget* parent, const char* name) {
    QTextBrowser* pane = ui::MakeTextPane(parent, name);
    pane->setFont(ui::DefaultFont());
    return pane;
}

QWidget* AddPage(QTabWidget* tabs, const QString& caption) {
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
    try {
        draw();
    } catch (...) {
    }
}

template <typename Routine>
std::map<int16_t, Routine>& Registry() {
    static std::map<int16_t, Routine> routines;
    return routines;
}

} // namespace

// =================================================================== frmText

frmText::frmText(QWidget* parent) : ChildForm("frmText", parent) {
    DesignWidthTwips = 6480;
    DesignHeightTwips = 4395;
    rtbText = MakeFontedTextPane(this, "rtbText");
    ui::TryMove(*rtbText, 0, 0, 6435, 3585);
}

void frmText::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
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

void frmTextChart::RegisterChart(int16_t kind, ChartRoutine routine) {
    Registry<ChartRoutine>()[kind] = std::move(routine);
}

frmTextChart::frmTextChart(QWidget* parent) : ChildForm("frmTextChart", parent) {
    // Opens large enough for the charts' titles and their right-hand axis labels.
    DesignWidthTwips = 6600;
    DesignHeightTwips = 5100;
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
    picChart->Move(720, 270, 3735, 2895);

    const char* captions[2] = {"\u25B2", "\u25BC"};  // up and down triangles
    const int heights[2] = {165, 195};
    const int tops[2] = {30, 180};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), picChart);
        b->setObjectName(QStringLiteral("cmdSysLife_%1").arg(i));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-size: 8px; }"));
        ui::TryMove(*b, 3420, tops[i], 255, heights[i]);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSysLife_Click(i); });
        cmdSysLife[i] = b;
    }
    SSTab1->setCurrentIndex(0);
}

void frmTextChart::SetUpForm(int16_t kind) {
    kind_ = kind;
    Form_Resize();
    struct Setup {
        const char* caption;
        const char* textId;
        const char* tabCaption;
        bool buttons;
    };
    static const std::map<int16_t, Setup> kinds = {
        {1, {"Solar hour angle and the equation of time", "Hourang", "Equation of time plot", false}},
        {2, {"Levelized costs", "LevFact", "Chart of levelizing factors", true}},
        {3, {"Sunrise angles and length of day", "Sunrise", "Length of day plot", true}},
    };
    if (auto it = kinds.find(kind); it != kinds.end()) {
        setWindowTitle(QString::fromUtf8(it->second.caption));
        ui::ShowScreenText(*rtbExplanation, it->second.textId);
        SSTab1->setTabText(1, QString::fromUtf8(it->second.tabCaption));
        for (QPushButton* b : cmdSysLife) b->setVisible(it->second.buttons);
    }
    Form_Resize();
}

void frmTextChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    SizePane(*rtbExplanation, tabW - 200, tabH - 450);
    SizeSurface(*picBox, tabW - 200, tabH - 450);
    SizeSurface(*picChart, picBox->Width() - 860, picBox->Height() - 700);

    if (kind_ < 1 || kind_ > 3) return;
    auto& routines = Registry<ChartRoutine>();
    // A chart routine puts its own series on the clipboard; the host leaves none behind.
    picBox->SetChartData({});
    picChart->SetChartData({});
    if (auto it = routines.find(kind_); it != routines.end() && it->second) {
        RunDrawing([&] { it->second(*picChart, *picBox, systemLife_, day_); });
    } else {
        picChart->Cls();
        picBox->Cls();
    }
    PlaceStepButtons();
}

// The buttons sit in the plot's own units, which the chart routine has just set.
void frmTextChart::PlaceStepButtons() {
    const float bw = picChart->PixelsToUserWidth(cmdSysLife[0]->width());
    if (kind_ == 2) {
        const float left = 0.7f * picChart->ScaleWidth();
        const float top = 2 * picChart->TextHeight(QStringLiteral("A")) + 0.1f;
        picChart->PlaceChild(*cmdSysLife[0], left - bw, top);
        picChart->PlaceChild(*cmdSysLife[1], left, top);
    } else if (kind_ == 3) {
        const float top = picChart->TextHeight(QStringLiteral("A")) + 2;
        picChart->PlaceChild(*cmdSysLife[0], 90 - bw, top);
        picChart->PlaceChild(*cmdSysLife[1], 90, top);
    }
}

void frmTextChart::cmdSysLife_Click(int index) {
    if (kind_ == 2) {
        systemLife_ = index == 0 ? systemLife_ - lifeStep_ : systemLife_ + lifeStep_;
        systemLife_ = core::MaxOf(1, core::MinOf(100, systemLife_));
    } else if (kind_ == 3) {
        day_ = static_cast<int16_t>(index == 0 ? day_ - dayStep_ : day_ + dayStep_);
        if (day_ < 1) day_ = 365;
        if (day_ > 365) day_ = 1;
    }
    Form_Resize();
}

void frmTextChart::cmdSysLife_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // The modifier state of the Shift key's own press may not include Shift yet.
    Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Shift) m |= Qt::ShiftModifier;
    if (m == Qt::ShiftModifier) {
        lifeStep_ = 5;
        dayStep_ = 10;
    }
}

void frmTextChart::cmdSysLife_KeyUp() {
    lifeStep_ = 1;
    dayStep_ = 1;
}

bool frmTextChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdSysLife[0] || watched == cmdSysLife[1]) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            cmdSysLife_KeyDown(k->key(), k->modifiers());
        } else if (event->type() == QEvent::KeyRelease) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) cmdSysLife_KeyUp();
        }
    }
    return ChildForm::eventFilter(watched, event);
}

void frmTextChart::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

// =================================================================== frmTextTableChart

void frmTextTableChart::RegisterTable(TableRoutine routine) { Registry<TableRoutine>()[0] = std::move(routine); }
void frmTextTableChart::RegisterChart(ChartRoutine routine) { Registry<ChartRoutine>()[0] = std::move(routine); }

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
    picChart->Move(660, 270, 4545, 3735);
    SSTab1->setCurrentIndex(0);
}

void frmTextTableChart::SetUpForm(int16_t kind) {
    if (kind == 4 || kind == 5) {
        const int16_t selector = kind == 4 ? 0 : 1;
        setWindowTitle(kind == 4 ? QStringLiteral("Present worth factor") : QStringLiteral("Capital recovery factor"));
        ui::ShowScreenText(*rtbExplanation, kind == 4 ? "PWFactor" : "CapRecFac");
        auto& tables = Registry<TableRoutine>();
        if (auto it = tables.find(0); it != tables.end() && it->second) it->second(*griData, selector);
        selector_ = selector;
    }
    Form_Resize();
}

void frmTextTableChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    SizePane(*rtbExplanation, tabW - 200, tabH - 450);
    SizePane(*griData, tabW - 200, tabH - 450);
    SizeSurface(*picBox, tabW - 200, tabH - 450);
    SizeSurface(*picChart, picBox->Width() - 920, picBox->Height() - 700);

    auto& charts = Registry<ChartRoutine>();
    picBox->SetChartData({});
    picChart->SetChartData({});
    if (auto it = charts.find(0); it != charts.end() && it->second) {
        RunDrawing([&] { it->second(*picChart, *picBox, selector_); });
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

void frmTextPicture::RegisterPicture(PictureRoutine routine) { Registry<PictureRoutine>()[0] = std::move(routine); }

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

void frmTextPicture::SetUpForm(int16_t kind) {
    kind_ = kind;
    if (kind == 0) {
        ui::ShowScreenText(*rtbExplanation, "Tilt");
        setWindowTitle(QStringLiteral("Collector tilt, azimuth, and incidence angles"));
    } else if (kind == 1) {
        ui::ShowScreenText(*rtbExplanation, "Zenith");
        setWindowTitle(QStringLiteral("Solar zenith, altitude, and azimuth angles"));
    }
    Form_Resize();
}

void frmTextPicture::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    SizePane(*SSTab1, ui::FormWidth(*this) - 120, ui::FormHeight(*this) - 400);
    const int tabW = ui::WidthTwips(*SSTab1), tabH = ui::HeightTwips(*SSTab1);
    SizePane(*rtbExplanation, tabW - 200, tabH - 520);
    SizeSurface(*picSchematic, tabW - 200, tabH - 520);
    if (kind_ != 0 && kind_ != 1) return;
    auto& pictures = Registry<PictureRoutine>();
    if (auto it = pictures.find(0); it != pictures.end() && it->second)
        RunDrawing([&] { it->second(*picSchematic, kind_); });
    else
        picSchematic->Cls();
}

void frmTextPicture::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}
