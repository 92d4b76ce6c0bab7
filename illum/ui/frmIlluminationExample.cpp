/*
 * Builds a four-tab form over one IlluminationModel whose catalogue is read from the database.
 * Each list's click handler writes one model input and sets RecalculationNeeded, and the candela
 * plot is the only thing redrawn at once. UpdateGeometry and Recalculate run only when the user
 * changes tab, after which FillResults refreshes the results tab and, on the plot tab,
 * DrawWorkPlane redraws the map while PlotNeeded is set. The constructor connects the handlers
 * before filling the lists and choosing the defaults, so the defaults reach the model through the
 * same handlers as user choices. PutDataIntoForm rebuilds the length lists in the current units.
 */
#include "illum/ui/frmIlluminationExample.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "illum/ui/IllumDrawings.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using ui::Fmt;
using ui::Q;

namespace {

// Wider and taller than the classic 5550 x 3990 so that the four tab captions and the longest
// captions fit in the program's font.
constexpr int kFormWidth = 6600, kFormHeight = 4400;
// The usable width of a tab page: the tab widget's width less the frame and a small inset.
constexpr int kPageWidth = kFormWidth - ui::kFrameWidthTwips - 60;
constexpr int kMargin = 60;
constexpr int kRowPitch = 350;
constexpr int kListHeight = 300;
constexpr int32_t kPlotBackground = 0xC0FFFF;   // light yellow
constexpr int kListCount = 10;
// Reflectance item j reads j/20 as a percentage, so the item index is five times smaller than the
// percentage.
constexpr int kReflectanceSteps = 20;           // 0 %, 5 %, ... 95 %
// These list indices match the model's built-in inputs: width item 5 is 6 x 5 = 30 ft, length item
// 7 is 40 ft, ceiling item 3 is 2 x 4 + 6 = 14 ft and work-plane item 4 is 0.5 x 5 = 2.5 ft.
constexpr int kDefaultWidthItem = 5, kDefaultLengthItem = 7, kDefaultCeilingItem = 3, kDefaultWorkPlaneItem = 4;
constexpr int kDefaultReflectance[3] = {9, 11, 4};   // 45 %, 55 %, 20 %
constexpr int kDefaultAcross = 4, kDefaultAlong = 6;  // 5 and 7 luminaires
constexpr int kDefaultLuminaire = 1;                  // the second of the catalogue
constexpr int kLightLossSteps = 11;                   // 0.50, 0.55, ... 1.00
// Item k reads 0.50 + 0.05k, so the last item, k = 10, is 1.00.
constexpr int kDefaultLightLoss = kLightLossSteps - 1;   // 1.00: the initial illuminance

// Reads the program-wide unit switch anew on each call, so lists and results follow a change of
// units.
bool SI() { return UseSIUnits != 0; }

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 240,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    ui::TryMove(*l, left, top, width, height);
    return l;
}

// The object name lets the list be found by name; the height is the common list row height.
QComboBox* MakeList(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMaxVisibleItems(20);
    ui::TryMove(*c, left, top, width, kListHeight);
    return c;
}

// Output boxes: read-only and left out of the tab order, with numbers right-aligned.
QLineEdit* MakeLockedBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(Qt::AlignRight);
    ui::TryMove(*b, left, top, width, 270);
    return b;
}

// Selects an item and runs the list's click handler, as setting the list index does.
void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

// GetAllLuminaireData throws core::DatabaseError for an unusable catalogue; the throw happens in
// the member initialiser, so the form is never built.
frmIlluminationExample::frmIlluminationExample(QWidget* parent)
    : ChildForm("frmIlluminationExample", parent),
      model_(std::make_unique<illum::IlluminationModel>(illum::GetAllLuminaireData(*gDatabase))) {
    SetFixedFrame();
    NoteUnitsShown();
    DesignWidthTwips = kFormWidth;
    DesignHeightTwips = kFormHeight;
    setWindowTitle(QStringLiteral("Example of illumination calculations"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(kFormWidth, kFormHeight));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    ui::TryMove(*SSTab1, 0, 0, kFormWidth - ui::kFrameWidthTwips, kFormHeight - ui::kFrameHeightTwips);
    // The pages have no parent until addTab hands each one to the tab widget.
    QWidget* pages[4];
    const char* captions[4] = {"Define room", "Select luminaire", "Calculate illuminance", "Work plane plot"};
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromUtf8(captions[i]));
    }

    BuildRoomTab(pages[0]);
    BuildLuminaireTab(pages[1]);
    BuildIlluminanceTab(pages[2]);
    BuildWorkPlaneTab(pages[3]);

    // Load: the first tab, the lists, the defaults (each selection runs its handler), the geometry.
    SSTab1->setCurrentIndex(0);
    // The sketch is drawn once at load; nothing in it depends on the inputs.
    illumui::DrawRoomSketch(*picRoom);
    connect(cboRoomWidth, &QComboBox::activated, this, [this] { cboRoomWidth_Click(); });
    connect(cboRoomLength, &QComboBox::activated, this, [this] { cboRoomLength_Click(); });
    connect(cboCeilingHeight, &QComboBox::activated, this, [this] { cboCeilingHeight_Click(); });
    connect(cboWorkPlaneHeight, &QComboBox::activated, this, [this] { cboWorkPlaneHeight_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cboReflectance[i], &QComboBox::activated, this, [this, i] { cboReflectance_Click(i); });
    connect(cboLuminaire, &QComboBox::activated, this, [this] { cboLuminaire_Click(); });
    connect(cboLightLossFactor, &QComboBox::activated, this, [this] { cboLightLossFactor_Click(); });
    connect(cboNumberAlongWidth, &QComboBox::activated, this, [this] { cboNumberAlongWidth_Click(); });
    connect(cboNumberAlongLength, &QComboBox::activated, this, [this] { cboNumberAlongLength_Click(); });

    // The lists are filled only after every handler is connected. Filling does not emit activated,
    // so the Choose calls below are what first pass values to the model.
    FillLengthLists();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < kReflectanceSteps; ++j) cboReflectance[i]->addItem(Fmt(j / 20.0, "0%"));
    for (int n = 1; n <= illum::IlluminationModel::kMaxPerSide; ++n) {
        cboNumberAlongWidth->addItem(QString::number(n));
        cboNumberAlongLength->addItem(QString::number(n));
    }
    for (const illum::Luminaire& l : model_->Catalogue()) cboLuminaire->addItem(Q(l.LuminaireName));
    for (int k = 0; k < kLightLossSteps; ++k)
        cboLightLossFactor->addItem(Fmt(illum::IlluminationModel::kLowestLightLossFactor + 0.05 * k, "0.00"));

    // The luminaire is chosen first, so its lamp data and candela plot are shown before any room
    // input.
    Choose(cboLuminaire, kDefaultLuminaire);
    Choose(cboLightLossFactor, kDefaultLightLoss);
    Choose(cboRoomWidth, kDefaultWidthItem);
    Choose(cboRoomLength, kDefaultLengthItem);
    Choose(cboCeilingHeight, kDefaultCeilingItem);
    Choose(cboWorkPlaneHeight, kDefaultWorkPlaneItem);
    for (int i = 0; i < 3; ++i) Choose(cboReflectance[i], kDefaultReflectance[i]);
    Choose(cboNumberAlongWidth, kDefaultAcross);
    Choose(cboNumberAlongLength, kDefaultAlong);
    // Geometry is computed once at load, but RecalculationNeeded stays set, so the first change of
    // tab still runs the full Recalculate.
    model_->UpdateGeometry();
    // Connected last, so that setCurrentIndex(0) and the default choices above run no calculation.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
}

// The room tab: the intro, the sketch and the seven lists on it.
void frmIlluminationExample::BuildRoomTab(QWidget* page) {
    auto* intro = MakeLabel(page,
                            QStringLiteral("The illumination example demonstrates how to calculate the average work plane "
                                           "illuminance for a given room geometry and luminaire selection."),
                            kMargin, 30, kPageWidth - 2 * kMargin, 420, Qt::AlignLeft | Qt::AlignTop);
    intro->setWordWrap(true);
    picRoom = new ui::DrawingSurface(page);
    picRoom->setObjectName("picRoom");
    picRoom->SetBackColor(ui::vbWhite);
    picRoom->Move(kMargin, 480, kPageWidth - 2 * kMargin, 3100);
    // The lists are right-aligned on the sketch surface with their captions to the left, and rows
    // are kRowPitch + 60 = 410 twips apart.
    constexpr int listWidth = 1100, listLeft = kPageWidth - 2 * kMargin - listWidth - 60, captionLeft = listLeft - 1800;
    auto lengthRow = [&](const char* name, const char* caption, int row) {
        MakeLabel(picRoom, QString::fromUtf8(caption), captionLeft, 120 + row * (kRowPitch + 60), listLeft - captionLeft - 60,
                  kListHeight, Qt::AlignRight | Qt::AlignVCenter);
        return MakeList(picRoom, name, listLeft, 120 + row * (kRowPitch + 60), listWidth);
    };
    cboRoomWidth = lengthRow("cboRoomWidth", "Room width:", 0);
    cboRoomLength = lengthRow("cboRoomLength", "Room length:", 1);
    cboCeilingHeight = lengthRow("cboCeilingHeight", "Ceiling height:", 2);
    cboWorkPlaneHeight = lengthRow("cboWorkPlaneHeight", "Work plane height:", 3);
    const char* reflectanceCaptions[3] = {"Ceiling reflectance:", "Wall reflectance:", "Base reflectance:"};
    for (int i = 0; i < 3; ++i) {
        // All three reflectance lists are created with one name and then renamed with their index,
        // so each one can be found by name on its own.
        cboReflectance[i] = lengthRow("cboReflectance", reflectanceCaptions[i], 4 + i);
        cboReflectance[i]->setObjectName(QStringLiteral("cboReflectance_%1").arg(i));
    }
}

// The luminaire tab: the luminaire, its candela distribution and the number of luminaires.
void frmIlluminationExample::BuildLuminaireTab(QWidget* page) {
    auto* fraType = new QGroupBox(QStringLiteral("Type of luminaire"), page);
    ui::TryMove(*fraType, kMargin, 30, kPageWidth - 2 * kMargin, 2520);
    MakeLabel(fraType, QStringLiteral("Select luminaire"), 100, 270, 2000);
    cboLuminaire = MakeList(fraType, "cboLuminaire", 100, 500, 4000);
    MakeLabel(fraType, QStringLiteral("Lamps per luminaire:"), 100, 850, 1700);
    txtLampsPerLuminaire = MakeLockedBox(fraType, "txtLampsPerLuminaire", 1900, 835, 800);
    MakeLabel(fraType, QStringLiteral("Lumens per lamp:"), 100, 1180, 1700);
    txtLumensPerLamp = MakeLockedBox(fraType, "txtLumensPerLamp", 1900, 1165, 800);
    MakeLabel(fraType, QStringLiteral("Light loss factor:"), 100, 1510, 1700);
    cboLightLossFactor = MakeList(fraType, "cboLightLossFactor", 1900, 1490, 800);
    cboLightLossFactor->setToolTip(QStringLiteral("Lamp lumen depreciation and dirt; 1.00 gives the initial illuminance"));
    auto* note = MakeLabel(fraType,
                           QStringLiteral("A candela distribution for the selected luminaire is plotted in the graph.  "
                                          "This distribution is used in the calculations."),
                           100, 1840, 4000, 640, Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    picCandelaDistribution = new ui::DrawingSurface(fraType);
    picCandelaDistribution->setObjectName("picCandelaDistribution");
    picCandelaDistribution->Move(kPageWidth - 2 * kMargin - 1935 - 100, 300, 1935, 1935);
    auto* fraNumber = new QGroupBox(QStringLiteral("Number of luminaires (assumes uniform spacing)"), page);
    ui::TryMove(*fraNumber, kMargin, 2600, kPageWidth - 2 * kMargin, 860);
    MakeLabel(fraNumber, QStringLiteral("Number of luminaires along room width:"), 100, 210, 3000, kListHeight);
    cboNumberAlongWidth = MakeList(fraNumber, "cboNumberAlongWidth", 3200, 210, 700);
    MakeLabel(fraNumber, QStringLiteral("Number of luminaires along room length:"), 100, 530, 3000, kListHeight);
    cboNumberAlongLength = MakeList(fraNumber, "cboNumberAlongLength", 3200, 530, 700);
}

// The illuminance tab: the cavity ratios and reflectances, and the lumen method as a fraction.
void frmIlluminationExample::BuildIlluminanceTab(QWidget* page) {
    auto* fraGeometry = new QGroupBox(QStringLiteral("Room geometry and characteristic reflectances"), page);
    ui::TryMove(*fraGeometry, kMargin, 30, kPageWidth - 2 * kMargin, 1400);
    const char* interCaptions[6] = {"Room cavity ratio", "Ceiling cavity ratio", "Floor cavity ratio",
                                    "Effective base cavity reflectance", "Effective ceiling cavity reflectance",
                                    "Total coefficient of utilization"};
    for (int i = 0; i < 6; ++i) {
        // Six boxes in two columns of three: i / 3 picks the column and i % 3 the row, and the
        // right column's longer captions get wider labels.
        const int column = i / 3, row = i % 3;
        const int left = 100 + column * 2500;
        const int top = 260 + row * 340;
        MakeLabel(fraGeometry, QString::fromUtf8(interCaptions[i]), left, top, column ? 2700 : 1700, 270);
        txtInter[i] = MakeLockedBox(fraGeometry, QStringLiteral("txtInter_%1").arg(i), left + (column ? 2750 : 1750), top, 600);
    }
    auto* fraAverage = new QGroupBox(QStringLiteral("Average work plane illuminance using the lumen method"), page);
    ui::TryMove(*fraAverage, kMargin, 1500, kPageWidth - 2 * kMargin, 1900);
    // The product over the area as a fraction: values on top, captions under them; the light
    // loss factor is the fifth factor.
    const char* ewCaptions[5] = {"coefficient of utilization", "number of luminaires", "lamps per luminaire",
                                 "lumens per lamp", "light loss factor"};
    constexpr int kFactors = 5, cellWidth = 880, gap = 100, cellLeft = 150, fractionTop = 330;
    // The fraction bar sits below the values and their wrapped captions: 330 + 230 + 640 + 20 =
    // 1220 twips.
    constexpr int captionHeight = 640, barTop = fractionTop + 230 + captionHeight + 20;
    for (int i = 0; i < kFactors; ++i) {
        const int left = cellLeft + i * (cellWidth + gap);
        auto* value = MakeLabel(fraAverage, QString(), left, fractionTop, cellWidth, 240, Qt::AlignCenter);
        // lblEw[0..3] take the first four factors. The fifth value label is kept apart as
        // lblEwLLF, and lblEw[4] and lblEw[5] are reused for the area and the result.
        if (i < 4) lblEw[i] = value;
        else lblEwLLF = value;
        auto* cap = MakeLabel(fraAverage, QString::fromUtf8(ewCaptions[i]), left, fractionTop + 230, cellWidth,
                              captionHeight, Qt::AlignHCenter | Qt::AlignTop);
        cap->setWordWrap(true);
        if (i < kFactors - 1) MakeLabel(fraAverage, QStringLiteral("×"), left + cellWidth, fractionTop, gap, 240, Qt::AlignCenter);
    }
    // Five 880-twip cells and four 100-twip gaps make a fraction 4800 twips wide, the width of the
    // bar and of the denominator.
    constexpr int fractionWidth = kFactors * cellWidth + (kFactors - 1) * gap;
    auto* bar = new QFrame(fraAverage);
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Plain);
    ui::TryMove(*bar, cellLeft, barTop, fractionWidth, 30);
    lblEw[4] = MakeLabel(fraAverage, QString(), cellLeft, barTop + 70, fractionWidth, 240, Qt::AlignCenter);
    lblAreaCaption = MakeLabel(fraAverage, QString(), cellLeft, barTop + 300, fractionWidth, 240,
                               Qt::AlignHCenter | Qt::AlignTop);
    MakeLabel(fraAverage, QStringLiteral("="), cellLeft + fractionWidth, barTop - 110, 150, 240, Qt::AlignCenter);
    lblEw[5] = MakeLabel(fraAverage, QString(), cellLeft + fractionWidth + 150, barTop - 230, 1000, 240,
                         Qt::AlignLeft | Qt::AlignVCenter);
    lblEwUnit = MakeLabel(fraAverage, QString(), cellLeft + fractionWidth + 150, barTop + 10, 1000, 240,
                          Qt::AlignLeft | Qt::AlignVCenter);
    lblEwLLF->setObjectName("lblEwLLF");
    {
        QFont f = lblEwLLF->font();
        f.setBold(true);
        lblEwLLF->setFont(f);
    }
    // Runs after lblEw[4] and lblEw[5] are created above; all six must exist before they are named
    // and made bold.
    for (int i = 0; i < 6; ++i) {
        lblEw[i]->setObjectName(QStringLiteral("lblEw_%1").arg(i));
        QFont f = lblEw[i]->font();
        f.setBold(true);
        lblEw[i]->setFont(f);
    }
    lblEwUnit->setObjectName("lblEwUnit");
}

// The work plane tab: the note and the illuminance plot.
void frmIlluminationExample::BuildWorkPlaneTab(QWidget* page) {
    auto* plotNote = MakeLabel(page,
                               QStringLiteral("This graphic is a visual representation of the illuminance across the work "
                                              "plane.  The resolution of this plot is one foot by one foot.  The purple "
                                              "squares show the location of each luminaire."),
                               kMargin, 40, kPageWidth - 2 * kMargin, 620, Qt::AlignLeft | Qt::AlignTop);
    plotNote->setWordWrap(true);
    picWorkPlane = new ui::DrawingSurface(page);
    picWorkPlane->setObjectName("picWorkPlane");
    picWorkPlane->SetBackColor(kPlotBackground);
    // The 5235 by 2625 twip surface is centred across the page.
    picWorkPlane->Move((kPageWidth - 5235) / 2, 700, 5235, 2625);
}

// Defaulted here, where IlluminationModel is a complete type, so the unique_ptr member can destroy
// it.
frmIlluminationExample::~frmIlluminationExample() = default;

// ---- lists -----------------------------------------------------------------------------------------

void frmIlluminationExample::FillLengthLists() {
    clsUnits u;
    const QString unit = Q(u.Lunits());
    // In SI, lengths get one more decimal place, since the converted values are not whole numbers.
    const char* pattern = SI() ? "0.0" : "0";
    const char* heightPattern = SI() ? "0.00" : "0.0";
    auto fill = [&](QComboBox* list, auto feet, const char* fmt) {
        // Blocks the list's signals while it is cleared and refilled, so the rebuild does not
        // reach any handler.
        const QSignalBlocker block(list);
        list->clear();
        // Item k is feet(k) converted to the display unit: widths and lengths 5 to 50 ft, ceilings
        // 8 to 26 ft and work planes 0.5 to 5 ft, each in ten steps.
        for (int k = 1; k <= kListCount; ++k) list->addItem(Fmt(static_cast<float>(feet(k) * u.Lconv()), fmt) + unit);
    };
    fill(cboRoomWidth, [](int k) { return 5.0f * k; }, pattern);
    fill(cboRoomLength, [](int k) { return 5.0f * k; }, pattern);
    fill(cboCeilingHeight, [](int k) { return 2.0f * k + 6.0f; }, pattern);
    fill(cboWorkPlaneHeight, [](int k) { return 0.5f * k; }, heightPattern);
}

// The leading number of the chosen item, back in feet (in SI the rounded metric value converted).
float frmIlluminationExample::LengthOf(const QComboBox* list) const {
    // Parses the leading number of the item text, dropping the unit suffix, and divides by the
    // length conversion to get feet back. In SI the value comes from the rounded text, so it can
    // differ a little from the foot value the item was made from.
    return static_cast<float>(core::Val(list->currentText().toStdString()) / clsUnits().Lconv());
}

void frmIlluminationExample::cboRoomWidth_Click() {
    model_->W = LengthOf(cboRoomWidth);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboRoomLength_Click() {
    model_->L = LengthOf(cboRoomLength);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboCeilingHeight_Click() {
    model_->H = LengthOf(cboCeilingHeight);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboWorkPlaneHeight_Click() {
    model_->WorkPlane = LengthOf(cboWorkPlaneHeight);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboReflectance_Click(int index) {
    // The item text is a percentage such as 45%; its leading number divided by 100 gives the
    // fraction, 0.45.
    model_->Reflectance[index] = static_cast<float>(core::Val(cboReflectance[index]->currentText().toStdString()) / 100.0);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboLuminaire_Click() {
    // std::max keeps the index at 0 when the list reports -1 (no current item).
    model_->LuminaireIndex = static_cast<int16_t>(std::max(0, cboLuminaire->currentIndex()));
    const illum::Luminaire& l = model_->Selected();
    txtLampsPerLuminaire->setText(QString::number(l.LampsPerLuminaire));
    txtLumensPerLamp->setText(QString::number(l.LumensPerLamp));
    // The candela plot is redrawn at once, since it depends only on the luminaire and not on the
    // deferred recalculation.
    illumui::DrawCandelaDistribution(*picCandelaDistribution, l);
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboLightLossFactor_Click() {
    // The item text is the factor itself, for example 0.85.
    model_->LightLossFactor = static_cast<float>(core::Val(cboLightLossFactor->currentText().toStdString()));
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboNumberAlongWidth_Click() {
    // The item text is the count itself, 1 to 9.
    model_->AlongWidth = static_cast<int16_t>(core::Val(cboNumberAlongWidth->currentText().toStdString()));
    model_->RecalculationNeeded = true;
}
void frmIlluminationExample::cboNumberAlongLength_Click() {
    model_->AlongLength = static_cast<int16_t>(core::Val(cboNumberAlongLength->currentText().toStdString()));
    model_->RecalculationNeeded = true;
}

// ---- lazy calculation on a change of tab ---------------------------------------------------------------

void frmIlluminationExample::SSTab1_Click(int tab) {
    if (model_->RecalculationNeeded) {
        // UpdateGeometry must come first, because Recalculate uses the cavity height, the areas
        // and the luminaire count and positions it sets.
        model_->UpdateGeometry();
        model_->Recalculate();
        model_->RecalculationNeeded = false;
        ++recalculations_;
    }
    // Runs on every change of tab, so the results tab always shows the current model even when
    // nothing was recalculated.
    FillResults();
    // Tab 3 is the work-plane plot, which is redrawn only when it is visible and out of date;
    // PlotNeeded is cleared once it has been drawn.
    if (tab == 3 && model_->PlotNeeded) {
        DrawWorkPlane();
        model_->PlotNeeded = false;
        ++plots_;
    }
}

void frmIlluminationExample::DrawWorkPlane() {
    // The average and the map in footcandles, or in lux (lm/m2 = fc / (m2 per ft2)).
    const float factor = SI() ? 1.0f / clsUnits().Aconv() : 1.0f;
    illumui::draw_dot_matrix(*picWorkPlane, *model_, factor, SI() ? "0" : "0.0",
                                      SI() ? QStringLiteral(" lx") : QStringLiteral(" fc"));
}

void frmIlluminationExample::RedrawDrawings() {
    illumui::DrawRoomSketch(*picRoom);
    illumui::DrawCandelaDistribution(*picCandelaDistribution, model_->Selected());
    // The map as last plotted: only while it still shows the room as calculated.
    if (!model_->PlotNeeded && !model_->RecalculationNeeded) DrawWorkPlane();
}

void frmIlluminationExample::FillResults() {
    const illum::IlluminationModel& m = *model_;
    const illum::Luminaire& l = m.Selected();
    txtInter[0]->setText(Fmt(m.RCR, "0.00"));
    txtInter[1]->setText(Fmt(m.CCR, "0.00"));
    txtInter[2]->setText(Fmt(m.FCR, "0.00"));
    txtInter[3]->setText(Fmt(m.RhoFC, "0%"));
    txtInter[4]->setText(Fmt(m.RhoCC, "0%"));
    txtInter[5]->setText(Fmt(m.CUTotal, "0.00"));
    lblEw[0]->setText(Fmt(m.CUTotal, "0.00"));
    lblEw[1]->setText(QString::number(m.N));
    lblEw[2]->setText(QString::number(l.LampsPerLuminaire));
    lblEw[3]->setText(QString::number(l.LumensPerLamp));
    lblEwLLF->setText(Fmt(m.LightLossFactor, "0.00"));
    // Lumens over the area in the units shown: footcandles over ft2, lux over m2.
    clsUnits u;
    const float area = static_cast<float>(m.W * m.L);
    lblEw[4]->setText(Fmt(static_cast<float>(area * u.Aconv()), "0") + Q(u.Aunits()));
    lblAreaCaption->setText(QStringLiteral("work plane area"));
    const float average = static_cast<float>(m.AverageIlluminance() / u.Aconv());
    lblEw[5]->setText(Fmt(average, SI() ? "0" : "0.0"));
    lblEwUnit->setText(SI() ? QStringLiteral("lux") : QStringLiteral("footcandles"));
}

// ---- units and window ----------------------------------------------------------------------------------

void frmIlluminationExample::PutDataIntoForm() {
    NoteUnitsShown();
    // The indices are saved before the lists are rebuilt, because FillLengthLists clears them.
    const int chosen[4] = {cboRoomWidth->currentIndex(), cboRoomLength->currentIndex(), cboCeilingHeight->currentIndex(),
                           cboWorkPlaneHeight->currentIndex()};
    FillLengthLists();
    // Restoring each index through Choose re-parses the new text, so the model gets the length as
    // now displayed and RecalculationNeeded is set again.
    Choose(cboRoomWidth, chosen[0]);
    Choose(cboRoomLength, chosen[1]);
    Choose(cboCeilingHeight, chosen[2]);
    Choose(cboWorkPlaneHeight, chosen[3]);
    // The results tab and the plot show their numbers in the new units at once.
    if (SSTab1->currentIndex() >= 2) {
        model_->PlotNeeded = true;
        SSTab1_Click(SSTab1->currentIndex());
    }
}
