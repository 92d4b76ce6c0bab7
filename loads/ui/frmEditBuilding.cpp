/*
 * Builds and runs the editing screen for the global building: four tabs of controls laid out in
 * code, filled from the building, with each edit written straight back to it. Loading runs in a
 * fixed order: FillLists fills every list and clears its selection, ConnectHandlers attaches
 * handlers, then PutDataIntoForm shows the stored values. Handlers made by OnPosition and OnText
 * convert a shown value to stored units, check it against the shared range table, store it and
 * emit BuildingEdited. While PutDataIntoForm runs, showing_ makes them ignore the changes it
 * causes. Wall constructions come from one floating list that all four walls share.
 */
#include "loads/ui/frmEditBuilding.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "loads/BuildingRanges.h"
#include "loads/LoadsTypes.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"
#include "loads/ui/LoadsScreenStyle.h"
#include "ui/Accessibility.h"
#include "ui/Color.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/KeyboardConventions.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using core::CInt;
using core::Format;
using loadsui::Bold;
using loadsui::Fmt;
using ui::Q;

namespace {

// Gap between the construction box and the list that opens under it, twips (the list overlaps
// the box's bottom edge slightly so the two read as one control).
constexpr int kListOverlapTwips = 10;

// Activity levels of the occupants, in the order of the building's Activity codes 1..10.
const char* const kActivities[10] = {
    "seated at rest",
    "seated, very light work (e.g. writing)",
    "seated, eating",
    "seated, light work (e.g. typing)",
    "standing, light work or walking slowly",
    "light bench work",
    "walking, 3 MPH, light machine work",
    "moderate dancing",
    "heavy machine work, lifting",
    "athletics",
};

// Wind shielding classes. List position p is stored as class p + 1.
const char* const kShielding[5] = {
    "no obstruction or local shielding",
    "light local (a few trees or small shed)",
    "moderate (hedge, fence, or nearby house)",
    "heavy (typical suburban)",
    "very heavy (typical downtown)",
};

// Month names. Position p is stored as design month p + 1.
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// The global is read at each call, so a unit switch applies to the next conversion.
clsUnits& units() { return *gUnits; }

// Shown heat-pump capacity per stored Btu/hr: Btu/hr in English, kW in SI.
double HeatPumpCapacityFactor() { return UseSIUnits ? units().Econv() / 1000.0 : 1.0; }

// Sets a list position / box text; unchanged values emit nothing, so no handler runs.
void SetPosition(QComboBox* list, int position) {
    // A stored code outside the list, such as 0 giving position −1, shows as no selection.
    if (position < 0 || position >= list->count()) position = -1;
    list->setCurrentIndex(position);
}
void SetText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

frmEditBuilding::frmEditBuilding(QWidget* parent) : ChildForm("frmEditBuilding", parent) {
    SetFixedFrame();
    DesignWidthTwips = kWidthTwips;
    DesignHeightTwips = kHeightTwips;
    setWindowTitle(kCaption);
    setFont(ui::DefaultFont());

    SSTab1 = new loadsui::CompactTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildLocationTab(), QStringLiteral("Location / Usage"));
    SSTab1->addTab(BuildRoofFloorTab(), QStringLiteral("Roof / Floor"));
    SSTab1->addTab(BuildWallsTab(), QStringLiteral("Walls"));
    SSTab1->addTab(BuildHeatPumpTab(), QStringLiteral("Heat pump"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1);

    // Loading: first tab, every list filled, then the building shown.
    SSTab1->setCurrentIndex(0);
    // Filling must come before connecting: adding the first item to an empty list selects it,
    // which with handlers attached would write code 1 into the building. FillLists then clears
    // every selection, so PutDataIntoForm really changes each list to its stored position.
    FillLists();
    ConnectHandlers();
    PutDataIntoForm();
}

void frmEditBuilding::ShowFileName(const QString& fileName, bool modified) {
    // With no file name and no change the title is the bare caption. Otherwise it adds the name,
    // or "Untitled" when there is none, plus a trailing * when modified, e.g. caption - Untitled*.
    if (fileName.isEmpty() && !modified) setWindowTitle(kCaption);
    else setWindowTitle(kCaption + QStringLiteral(" - ") + (fileName.isEmpty() ? QStringLiteral("Untitled") : fileName) +
                        (modified ? QStringLiteral("*") : QString()));
}

// Formats hour h (1..24) as the start-time lists show it; list position p means hour p + 1. Noon
// and midnight get words, and the other hours use the h AMPM date pattern.
QString frmEditBuilding::HourText(int hour) {
    if (hour == 12) return QStringLiteral("Noon");
    if (hour == 24) return QStringLiteral("Mdnt");
    core::DateTime t;
    t.hour = hour;
    return Q(core::FormatDate(t, "h AMPM"));
}

// These label tables are indexed from 1, matching the stored codes, so i must lie within the
// table.
QString frmEditBuilding::LMD(int i) {
    static const char* const names[3] = {"Light", "Medium", "Dark"};
    return QString::fromLatin1(names[i - 1]);
}
QString frmEditBuilding::Orientation(int i) {
    static const char* const names[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    return QString::fromLatin1(names[i - 1]);
}
QString frmEditBuilding::l_fix(int i) {
    static const char* const names[3] = {"recessed, not vented", "vented", "free-hanging in air stream"};
    return QString::fromLatin1(names[i - 1]);
}
QString frmEditBuilding::vent_rate(int i) {
    static const char* const names[4] = {"low", "medium", "high", "very high"};
    return QString::fromLatin1(names[i - 1]);
}
QString frmEditBuilding::fl_type(int i) {
    static const char* const names[6] = {"2 inch wooden floor",  "2 inch concrete slab", "4 inch concrete slab",
                                          "6 inch concrete slab", "8 inch concrete slab", "12 inch concrete slab"};
    return QString::fromLatin1(names[i - 1]);
}

// Column 0 holds the section headings, column 1 the captions, and columns 2 and 3 the controls.
QWidget* frmEditBuilding::BuildLocationTab() {
    auto* page = new QWidget;
    auto* g = loadsui::FormGrid(page);
    int row = 0;
    auto caption = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

    cboLocation = loadsui::List("cboLocation", 16);
    cboBuildingMonth = loadsui::List("cboBuildingMonth", 9);
    txtIndoorTemperature = loadsui::Box("txtIndoorTemperature", 5);
    lblTemperature[0] = loadsui::UnitLabel("lblTemperature(0)");
    txtNumOfOccupants = loadsui::Box("txtNumOfOccupants", 5);
    cboOccupantsOn = loadsui::List("cboOccupantsOn", 5);
    cboOccupantsDuration = loadsui::List("cboOccupantsDuration", 2);
    cboEnvironment = loadsui::List("cboEnvironment", 16);
    txtLightsPower = loadsui::Box("txtLightsPower", 5);
    cboLightsOn = loadsui::List("cboLightsOn", 5);
    cboLightsDuration = loadsui::List("cboLightsDuration", 2);
    cboLightsFixture = loadsui::List("cboLightsFixture", 16);
    txtEquipmentPower = loadsui::Box("txtEquipmentPower", 5);
    cboEquipmentOn = loadsui::List("cboEquipmentOn", 5);
    cboEquipmentDuration = loadsui::List("cboEquipmentDuration", 2);

    // A schedule row: "<start caption> [hour] <duration caption> [hours] hours", spanning the
    // caption and control columns.
    auto schedule = [&](const char* onCaption, QComboBox* on, const char* forCaption, QComboBox* hours) {
        auto* box = new QHBoxLayout;
        box->setSpacing(4);
        box->addWidget(caption(onCaption));
        box->addWidget(on);
        box->addWidget(caption(forCaption));
        box->addWidget(hours);
        box->addWidget(caption("hours"));
        box->addStretch(1);
        g->addLayout(box, row++, 1, 1, 3);
    };
    // Puts a box followed by its unit label, kept to the left by a stretch.
    auto withUnit = [](QLineEdit* box, QLabel* unit) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(box);
        h->addWidget(unit);
        h->addStretch(1);
        return h;
    };

    g->addWidget(loadsui::SectionHeading("Building"), row, 0);
    g->addWidget(caption("Building location"), row, 1);
    g->addWidget(cboLocation, row++, 2, 1, 2);
    g->addWidget(caption("Design month"), row, 1);
    g->addWidget(cboBuildingMonth, row++, 2, 1, 2, Qt::AlignLeft);
    g->addWidget(caption("Indoor temperature "), row, 1);
    g->addLayout(withUnit(txtIndoorTemperature, lblTemperature[0]), row++, 2, 1, 2);

    g->addWidget(loadsui::SectionHeading("Occupants"), row, 0);
    g->addWidget(caption("Total number"), row, 1);
    g->addWidget(txtNumOfOccupants, row++, 2, Qt::AlignLeft);
    schedule("Enter at", cboOccupantsOn, "and remain for", cboOccupantsDuration);
    g->addWidget(caption("Environment"), row, 1);
    g->addWidget(cboEnvironment, row++, 2, 1, 2);

    g->addWidget(loadsui::SectionHeading("Lighting"), row, 0);
    g->addWidget(caption("Total power use"), row, 1);
    // The lighting and equipment units are fixed as " watts" and don't change with a unit switch.
    g->addLayout(withUnit(txtLightsPower, loadsui::UnitLabel("lblLightsUnits", " watts")), row++, 2, 1, 2);
    schedule("Turned on at", cboLightsOn, "and remains on for ", cboLightsDuration);
    g->addWidget(caption("Fixture type"), row, 1);
    g->addWidget(cboLightsFixture, row++, 2, 1, 2);

    g->addWidget(loadsui::SectionHeading("Equipment"), row, 0);
    g->addWidget(caption("Total power use"), row, 1);
    g->addLayout(withUnit(txtEquipmentPower, loadsui::UnitLabel("lblEquipmentUnits", " watts")), row++, 2, 1, 2);
    schedule("Turned on at", cboEquipmentOn, "and remains on for ", cboEquipmentDuration);

    // Rows whose captions repeat from section to section carry the section in their names.
    ui::SetCaption(*cboOccupantsOn, QStringLiteral("Occupants enter at"));
    ui::SetCaption(*cboOccupantsDuration, QStringLiteral("Occupants remain for"), nullptr, QStringLiteral("hours"));
    ui::SetCaption(*txtLightsPower, QStringLiteral("Lighting total power use"), nullptr, QStringLiteral("watts"));
    ui::SetCaption(*cboLightsOn, QStringLiteral("Lights turned on at"));
    ui::SetCaption(*cboLightsDuration, QStringLiteral("Lights remain on for"), nullptr, QStringLiteral("hours"));
    ui::SetCaption(*txtEquipmentPower, QStringLiteral("Equipment total power use"), nullptr, QStringLiteral("watts"));
    ui::SetCaption(*cboEquipmentOn, QStringLiteral("Equipment turned on at"));
    ui::SetCaption(*cboEquipmentDuration, QStringLiteral("Equipment remains on for"), nullptr, QStringLiteral("hours"));

    // Column 3 takes the spare width and the row after the last takes the spare height, keeping
    // the controls packed at the top left.
    g->setColumnStretch(3, 1);
    g->setRowStretch(row, 1);
    return page;
}

QWidget* frmEditBuilding::BuildRoofFloorTab() {
    auto* page = new QWidget;
    auto* g = loadsui::FormGrid(page);
    int row = 0;
    auto caption = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

    // Its area-unit text is set by PutDataIntoForm, like the other unit labels on this tab.
    lblArea[0] = new QLabel;
    lblArea[0]->setObjectName(QStringLiteral("lblArea(0)"));
    txtRoofArea = loadsui::Box("txtRoofArea", 7);
    // Read-only, because the roof conductance follows from the construction and the
    // suspended-ceiling choice.
    txtRoofConductance = loadsui::ReadOnlyBox("txtRoofConductance", 7);
    lblConductance[0] = loadsui::UnitLabel("lblConductance(0)");
    cboRoofCodes = loadsui::List("cboRoofCodes", 24);
    cboSuspCeil = loadsui::List("cboSuspCeil", 4);
    cboRoofColor = loadsui::List("cboRoofColor", 7);
    cboFloorTypes = loadsui::List("cboFloorTypes", 17);
    cboCarpet = loadsui::List("cboCarpet", 4);
    cboForcedCirculation = loadsui::List("cboForcedCirculation", 9);
    cboInfiltrationMethod = loadsui::List("cboInfiltrationMethod", 19);
    lblACH[0] = new QLabel(QStringLiteral("Air changes per hour"));
    lblACH[0]->setObjectName(QStringLiteral("lblACH(0)"));
    lblACH[1] = new QLabel(QStringLiteral("Building volume"));
    lblACH[1]->setObjectName(QStringLiteral("lblACH(1)"));
    lblEffectiveLeak[0] = new QLabel(QStringLiteral("Wind shielding class"));
    lblEffectiveLeak[0]->setObjectName(QStringLiteral("lblEffectiveLeak(0)"));
    lblEffectiveLeak[1] = new QLabel(QStringLiteral("Effective leakage area"));
    lblEffectiveLeak[1]->setObjectName(QStringLiteral("lblEffectiveLeak(1)"));
    lblEffectiveLeak[2] = new QLabel(QStringLiteral("Average wind speed"));
    lblEffectiveLeak[2]->setObjectName(QStringLiteral("lblEffectiveLeak(2)"));
    txtBuildingVolume = loadsui::Box("txtBuildingVolume", 7);
    txtLeakageArea = loadsui::Box("txtLeakageArea", 7);
    txtACH = loadsui::Box("txtACH", 7);
    txtAveWindSpeed = loadsui::Box("txtAveWindSpeed", 7);
    lblInfilUnits[0] = loadsui::UnitLabel("lblInfilUnits(0)");
    lblInfilUnits[1] = loadsui::UnitLabel("lblInfilUnits(1)");
    cboShieldingClass = loadsui::List("cboShieldingClass", 24);

    // Works like the location tab's helper, but a row may carry two boxes, of which only one is
    // visible at a time.
    auto withUnit = [](QWidget* a, QWidget* b, QLabel* unit) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(a);
        if (b) h->addWidget(b);
        h->addWidget(unit);
        h->addStretch(1);
        return h;
    };

    g->addWidget(loadsui::SectionHeading("Roof"), row, 0);
    g->addWidget(lblArea[0], row, 1);
    g->addWidget(txtRoofArea, row++, 2, Qt::AlignLeft);
    g->addWidget(caption("Conductance"), row, 1);
    g->addLayout(withUnit(txtRoofConductance, nullptr, lblConductance[0]), row++, 2);
    g->addWidget(caption("Construction"), row, 1);
    g->addWidget(cboRoofCodes, row++, 2);
    g->addWidget(caption("Suspended ceiling"), row, 1);
    g->addWidget(cboSuspCeil, row++, 2, Qt::AlignLeft);
    g->addWidget(caption("Color"), row, 1);
    g->addWidget(cboRoofColor, row++, 2, Qt::AlignLeft);

    g->addWidget(loadsui::SectionHeading("Floor"), row, 0);
    g->addWidget(caption("Construction"), row, 1);
    g->addWidget(cboFloorTypes, row++, 2, Qt::AlignLeft);
    g->addWidget(caption("Carpeted"), row, 1);
    g->addWidget(cboCarpet, row++, 2, Qt::AlignLeft);

    g->addWidget(loadsui::SectionHeading("Ventilation"), row, 0);
    g->addWidget(caption("Forced circulation rate"), row, 1);
    g->addWidget(cboForcedCirculation, row++, 2, Qt::AlignLeft);

    g->addWidget(loadsui::SectionHeading("Infiltration"), row, 0);
    g->addWidget(caption("Calculate loads using"), row, 1);
    g->addWidget(cboInfiltrationMethod, row++, 2, Qt::AlignLeft);
    // The two methods share these rows; only one method's controls are visible at a time.
    g->addWidget(lblACH[1], row, 1);
    g->addWidget(lblEffectiveLeak[1], row, 1);
    // Volume and leakage area share this row, and air changes and wind speed share the next. Their
    // unit labels are rewritten for whichever method is shown.
    g->addLayout(withUnit(txtBuildingVolume, txtLeakageArea, lblInfilUnits[0]), row++, 2);
    g->addWidget(lblACH[0], row, 1);
    g->addWidget(lblEffectiveLeak[2], row, 1);
    g->addLayout(withUnit(txtACH, txtAveWindSpeed, lblInfilUnits[1]), row++, 2);
    g->addWidget(lblEffectiveLeak[0], row, 1);
    g->addWidget(cboShieldingClass, row++, 2);

    ui::SetCaption(*txtRoofArea, QStringLiteral("Roof"), lblArea[0]);
    ui::SetCaption(*txtRoofConductance, QStringLiteral("Roof conductance"), lblConductance[0]);
    ui::SetCaption(*cboRoofCodes, QStringLiteral("Roof construction"));
    ui::SetCaption(*cboRoofColor, QStringLiteral("Roof color"));
    ui::SetCaption(*cboFloorTypes, QStringLiteral("Floor construction"));

    g->setColumnStretch(2, 1);
    g->setRowStretch(row, 1);
    return page;
}

QWidget* frmEditBuilding::BuildWallsTab() {
    auto* page = new QWidget;
    auto* g = loadsui::FormGrid(page);
    // This tab uses tighter margins and spacing than the other tabs.
    g->setContentsMargins(4, 4, 4, 2);
    g->setHorizontalSpacing(4);
    auto caption = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

    lblArea[1] = new QLabel;
    lblArea[1]->setObjectName(QStringLiteral("lblArea(1)"));
    lblArea[2] = new QLabel;
    lblArea[2]->setObjectName(QStringLiteral("lblArea(2)"));
    // Every per-wall array is indexed by wall number 1..4. Wall w takes grid column w + 1, after
    // the heading and caption columns.
    for (int w = 1; w <= 4; ++w) {
        auto* head = Bold(new QLabel(QStringLiteral("Wall %1").arg(w)));
        head->setAlignment(Qt::AlignCenter);
        g->addWidget(head, 0, w + 1);

        const QString n = QStringLiteral("(%1)").arg(w);
        cboOrientation[w] = loadsui::List(("cboOrientation" + n).toLatin1().constData(), 3);
        txtWallArea[w] = loadsui::Box(("txtWallArea" + n).toLatin1().constData(), 6);
        txtWallConduction[w] = loadsui::ReadOnlyBox(("txtWallConduction" + n).toLatin1().constData(), 6);
        txtWallConstruction[w] = loadsui::Box(("txtWallConstruction" + n).toLatin1().constData(), 4);
        // The construction box can't be typed in. A mouse press on it is caught by eventFilter and
        // opens the pop-up list instead.
        txtWallConstruction[w]->setReadOnly(true);
        txtWallConstruction[w]->installEventFilter(this);
        cmdWallConstruction[w] = new QToolButton;
        cmdWallConstruction[w]->setObjectName("cmdWallConstruction" + n);
        cmdWallConstruction[w]->setArrowType(Qt::DownArrow);
        cmdWallConstruction[w]->setFocusPolicy(Qt::TabFocus);   // Space opens the list
        cmdWallConstruction[w]->setFixedSize(13, txtWallConstruction[w]->sizeHint().height());
        // The arrow button opens the same list for this wall.
        connect(cmdWallConstruction[w], &QToolButton::clicked, this, [this, w] { txtWallConstruction_Click(w); });
        cboWallColor[w] = loadsui::List(("cboWallColor" + n).toLatin1().constData(), 3);
        txtGlassArea[w] = loadsui::Box(("txtGlassArea" + n).toLatin1().constData(), 6);
        txtGlassConduction[w] = loadsui::Box(("txtGlassConduction" + n).toLatin1().constData(), 6);
        txtShadingCoeff[w] = loadsui::Box(("txtShadingCoeff" + n).toLatin1().constData(), 6);

        // The wall columns share the page's width equally.
        for (QLineEdit* e : {txtWallArea[w], txtWallConduction[w], txtWallConstruction[w], txtGlassArea[w],
                             txtGlassConduction[w], txtShadingCoeff[w]}) {
            // Each box is at least wide enough for "Type W" plus 8 pixels and may grow, so with
            // equal column stretch the four walls share the width.
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("Type W")) + 8);
            e->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        auto* construction = new QHBoxLayout;
        construction->setSpacing(0);
        construction->addWidget(txtWallConstruction[w], 1);
        construction->addWidget(cmdWallConstruction[w]);

        // The captions of the rows repeat for the opaque and the glass part of each wall.
        ui::SetCaption(*txtWallArea[w], QStringLiteral("Wall %1 opaque surface").arg(w), lblArea[1]);
        ui::SetCaption(*txtWallConduction[w], QStringLiteral("Wall %1 opaque surface conductance").arg(w));
        ui::SetCaption(*txtWallConstruction[w], QStringLiteral("Wall %1 construction").arg(w));
        ui::SetCaption(*cboWallColor[w], QStringLiteral("Wall %1 color").arg(w));
        ui::SetCaption(*txtGlassArea[w], QStringLiteral("Wall %1 glass surface").arg(w), lblArea[2]);
        ui::SetCaption(*txtGlassConduction[w], QStringLiteral("Wall %1 glass surface conductance").arg(w));
        ui::SetCaption(*txtShadingCoeff[w], QStringLiteral("Wall %1 shading coefficient").arg(w));

        const int c = w + 1;
        g->addWidget(cboOrientation[w], 1, c);
        g->addWidget(txtWallArea[w], 2, c);
        g->addWidget(txtWallConduction[w], 3, c);
        g->addLayout(construction, 4, c);
        g->addWidget(cboWallColor[w], 5, c);
        g->addWidget(txtGlassArea[w], 6, c);
        g->addWidget(txtGlassConduction[w], 7, c);
        g->addWidget(txtShadingCoeff[w], 8, c);
        g->setColumnStretch(c, 1);
    }
    g->addWidget(loadsui::SectionHeading("Orientation"), 1, 0);
    g->addWidget(caption("Wall faces"), 1, 1);
    // The opaque and glass headings each span two rows, aligned to the top.
    g->addWidget(loadsui::SectionHeading("Opaque\nSurface"), 2, 0, 2, 1, Qt::AlignTop);
    g->addWidget(lblArea[1], 2, 1);
    g->addWidget(caption("Conductance"), 3, 1);
    g->addWidget(caption("Construction"), 4, 1);
    g->addWidget(caption("Color"), 5, 1);
    g->addWidget(loadsui::SectionHeading("Glass\nSurface"), 6, 0, 2, 1, Qt::AlignTop);
    g->addWidget(lblArea[2], 6, 1);
    g->addWidget(caption("Conductance"), 7, 1);
    g->addWidget(caption("Shading coeff."), 8, 1);
    lblConductance[1] = new QLabel;
    lblConductance[1]->setObjectName(QStringLiteral("lblConductance(1)"));
    // A single note, spanning the full width under the table, gives the unit of every wall
    // conductance.
    g->addWidget(lblConductance[1], 9, 0, 1, 6);
    g->setRowStretch(10, 1);

    // The pop-up list of wall constructions floats over the page, hidden until a construction
    // box is clicked.
    lstWallConstruction = new QListWidget(page);
    lstWallConstruction->setObjectName(QStringLiteral("lstWallConstruction"));
    lstWallConstruction->hide();
    // The list is a child of the page but sits in no layout, so move() can place it over other
    // controls. The filter hides it when it loses focus.
    lstWallConstruction->installEventFilter(this);
    // itemClicked passes the item, and its row is the chosen construction's position.
    connect(lstWallConstruction, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstWallConstruction_Click(lstWallConstruction->row(item)); });
    return page;
}

QWidget* frmEditBuilding::BuildHeatPumpTab() {
    auto* page = new QWidget;
    auto* g = loadsui::FormGrid(page);
    auto* note = new QLabel(QStringLiteral("The heat pump values are used in the bin calculations."));
    g->addWidget(note, 0, 0, 1, 7);
    // Builds two identical heading groups, in columns 0..2 and 4..6.
    for (int group = 0; group < 2; ++group) {
        const int c0 = group * 4;  // column 3 is the gap between the two groups
        auto heading = [](const char* text) {
            auto* l = Bold(new QLabel(QString::fromUtf8(text)));
            l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            l->setWordWrap(true);
            return l;
        };
        // The temperature heading spans both heading rows; the second row holds the capacity unit
        // and kW.
        g->addWidget(heading("Outdoor temperature"), 1, c0, 2, 1);
        g->addWidget(heading("Heat pump capacity"), 1, c0 + 1);
        g->addWidget(heading("Heat pump power input"), 1, c0 + 2);
        lblHPCapacityUnits[group] = loadsui::UnitLabel(group == 0 ? "lblHPCapacityUnits(0)" : "lblHPCapacityUnits(1)");
        lblHPCapacityUnits[group]->setAlignment(Qt::AlignHCenter);
        g->addWidget(lblHPCapacityUnits[group], 2, c0 + 1);
        auto* kw = new QLabel(QStringLiteral("kW"));
        kw->setAlignment(Qt::AlignHCenter);
        g->addWidget(kw, 2, c0 + 2);
    }
    // Bins 1..8 fill the left group in rows 3..10, and bins 9..15 the right group from row 3. For
    // example bin 9 has i = 8, group 1, row 3 + 0 = 3 and columns 4..6. The control arrays are
    // indexed from 0 by i = k − 1.
    for (int k = 1; k <= 15; ++k) {
        const int i = k - 1;
        const int group = k <= 8 ? 0 : 1;
        const int r = 3 + (group == 0 ? i : i - 8);
        const int c0 = group * 4;
        Label15[i] = new QLabel;
        Label15[i]->setObjectName(QStringLiteral("Label15(%1)").arg(i));
        Label15[i]->setAlignment(Qt::AlignCenter);
        txtHP_Cap[i] = loadsui::Box(QStringLiteral("txtHP_Cap(%1)").arg(i).toLatin1().constData(), 6);
        txtHP_kW[i] = loadsui::Box(QStringLiteral("txtHP_kW(%1)").arg(i).toLatin1().constData(), 5);
        g->addWidget(Label15[i], r, c0);
        g->addWidget(txtHP_Cap[i], r, c0 + 1, Qt::AlignHCenter);
        g->addWidget(txtHP_kW[i], r, c0 + 2, Qt::AlignHCenter);
    }
    // Column 3 gets a small minimum width as the gap, and row 11, after the last bin row, takes
    // the spare height.
    g->setColumnMinimumWidth(3, 12);
    g->setRowStretch(11, 1);
    return page;
}

// Step 2 and 3 of loading: every list of the screen.  Lists start with nothing selected so the
// first PutDataIntoForm shows each stored value.
void frmEditBuilding::FillLists() {
    {
        // A separate site object reads sites 1..60 only for their names, leaving the global
        // weather site unchanged. It is freed at the end of the block.
        auto sites = std::make_unique<clsWeatherSite>();
        for (int16_t site = 1; site <= 60; ++site) {
            sites->Read_Weather_Data_From_File(site, false);
            cboLocation->addItem(Q(sites->Site_name()));
        }
    }
    for (const char* m : kMonths) cboBuildingMonth->addItem(QString::fromLatin1(m));

    // Descriptions are cut to 44 characters; list position p is roof type p + 1.
    for (int16_t t = 1; t <= gRoofTypes->Num_Of_Roof_Types(); ++t)
        cboRoofCodes->addItem(Q(gRoofTypes->Description(t)).left(44));
    // No and Yes are stored as 0 and 1 directly, not as position + 1.
    cboSuspCeil->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    for (int i = 1; i <= 3; ++i) cboRoofColor->addItem(LMD(i));
    for (int i = 1; i <= 6; ++i) cboFloorTypes->addItem(fl_type(i));
    cboCarpet->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    for (int i = 1; i <= 4; ++i) cboForcedCirculation->addItem(vent_rate(i));
    cboInfiltrationMethod->addItems({QStringLiteral("air changes per hour"), QStringLiteral("effective leakage area")});
    cboShieldingClass->clear();
    for (const char* s : kShielding) cboShieldingClass->addItem(QString::fromLatin1(s));

    for (int w = 1; w <= 4; ++w) {
        for (int i = 1; i <= 8; ++i) cboOrientation[w]->addItem(Orientation(i));
        for (int i = 1; i <= 3; ++i) cboWallColor[w]->addItem(LMD(i));
    }
    // Wall constructions fill the pop-up list in type order, cut to 40 characters.
    for (int16_t t = 1; t <= gWallTypes->Num_Of_Wall_Types(); ++t)
        lstWallConstruction->addItem(Q(gWallTypes->Description(t)).left(40));

    // The start-time lists hold hours 1..24 by position.
    for (int h = 1; h <= 24; ++h) {
        cboLightsOn->addItem(HourText(h));
        cboOccupantsOn->addItem(HourText(h));
        cboEquipmentOn->addItem(HourText(h));
    }
    // The duration lists hold hours as text: 2..18 for occupants and equipment, 8..16 for
    // lighting. Their handlers store the number read from the text, not the position.
    for (int d = 2; d <= 18; d += 2) {
        cboOccupantsDuration->addItem(QString::number(d));
        cboEquipmentDuration->addItem(QString::number(d));
    }
    for (int d = 8; d <= 16; d += 2) cboLightsDuration->addItem(QString::number(d));
    for (int i = 1; i <= 3; ++i) cboLightsFixture->addItem(l_fix(i));
    for (const char* a : kActivities) cboEnvironment->addItem(QString::fromLatin1(a));

    for (QComboBox* c : {cboOccupantsOn, cboOccupantsDuration, cboLightsOn, cboLightsDuration, cboEquipmentOn,
                         cboEquipmentDuration, cboSuspCeil, cboCarpet})
        loadsui::FitListToItems(c);
    // Orientation lists are sized for two characters, the longest direction code.
    for (int w = 1; w <= 4; ++w) cboOrientation[w]->setMinimumContentsLength(2);
    for (QComboBox* c : findChildren<QComboBox*>()) {
        // Every list starts with nothing selected; otherwise it would keep the first item that
        // selected itself when added.
        c->setCurrentIndex(-1);
        loadsui::WidenPopup(c);
    }
    // The wall-construction list is as wide as its longest description, a few rows high.
    const int rows = std::min(lstWallConstruction->count(), 8);
    // At most eight rows show, so a list of twenty constructions is eight rows high. The width is
    // the longest description plus the frame on both sides plus 20.
    lstWallConstruction->resize(lstWallConstruction->sizeHintForColumn(0) + 2 * lstWallConstruction->frameWidth() + 20,
                                rows * lstWallConstruction->sizeHintForRow(0) + 2 * lstWallConstruction->frameWidth());
}

// ---------------------------------------------------------------------------------------------
// Edit handlers

void frmEditBuilding::OnPosition(QComboBox* list, std::function<void(int)> handler) {
    // Position −1 (a cleared list) and changes made while showing_ is set run nothing. Otherwise
    // the handler stores the value first, and the edit is signalled afterwards.
    connect(list, &QComboBox::currentIndexChanged, this, [this, handler = std::move(handler)](int p) {
        if (p < 0 || showing_) return;
        handler(p);
        emit BuildingEdited();
    });
}

// ToStored is the inverse of ToShown for each quantity. If the shown unit is °C and the stored one
// °F, a shown 20 °C becomes (20 + 17.78) / (5/9) ≈ 68.
double frmEditBuilding::ToStored(Quantity q, double shown) {
    const clsUnits& u = units();
    switch (q) {
    case Quantity::Temperature: return (shown - u.Toff()) / u.Tconv();
    case Quantity::Area: return shown / u.Aconv();
    case Quantity::Volume: {
        const double l = u.Lconv();
        // Volume scales by the length factor cubed. With a factor of 0.3048, one shown m³ is
        // stored as about 35.3.
        return shown / (l * l * l);
    }
    // Leakage area has no factor in the units object, so SI shows it in cm² through the fixed
    // cm²-per-in² constant.
    case Quantity::LeakageArea: return UseSIUnits ? shown / core::units::kSquareCmPerSquareInch : shown;
    case Quantity::Speed: return shown / u.Vconv();
    case Quantity::UValue: return shown / u.Uconv();
    case Quantity::HeatPumpCapacity: return shown / HeatPumpCapacityFactor();
    case Quantity::Plain: break;
    }
    return shown;
}

double frmEditBuilding::ToShown(Quantity q, double stored) {
    const clsUnits& u = units();
    switch (q) {
    case Quantity::Temperature: return stored * u.Tconv() + u.Toff();
    case Quantity::Area: return stored * u.Aconv();
    case Quantity::Volume: {
        const double l = u.Lconv();
        return stored * l * l * l;
    }
    case Quantity::LeakageArea: return UseSIUnits ? stored * core::units::kSquareCmPerSquareInch : stored;
    case Quantity::Speed: return stored * u.Vconv();
    case Quantity::UValue: return stored * u.Uconv();
    case Quantity::HeatPumpCapacity: return stored * HeatPumpCapacityFactor();
    case Quantity::Plain: break;
    }
    return stored;
}

namespace {

// A range bound as the message shows it.
QString BoundText(double v) {
    // Formats bounds as follows: 1500 gives "1,500", 12 gives "12", and 0.25 gives "0.25", with at
    // most two decimals.
    if (std::fabs(v) >= 1000) return Fmt(static_cast<float>(v), "#,##0");
    if (v == std::round(v)) return Fmt(static_cast<float>(v), "0");
    return Fmt(static_cast<float>(v), "0.##");
}

// Returns the unit written after a range bound. Plain quantities carry the field's own unit text,
// such as " watts".
QString UnitText(frmEditBuilding::Quantity q, const char* plainUnit) {
    const clsUnits& u = *gUnits;
    using Q = frmEditBuilding::Quantity;
    switch (q) {
    case Q::Temperature: return ui::Q(u.Tunits());
    case Q::Area: return ui::Q(u.Aunits());
    case Q::Volume: return UseSIUnits ? QStringLiteral(" m³") : QStringLiteral(" ft³");
    case Q::LeakageArea: return UseSIUnits ? QStringLiteral(" cm²") : QStringLiteral(" in²");
    case Q::Speed: return ui::Q(u.Vunits());
    case Q::UValue: return ui::Q(u.Uunits());
    case Q::HeatPumpCapacity: return UseSIUnits ? QStringLiteral(" kW") : ui::Q(u.Eunits());
    case Q::Plain: break;
    }
    return QString::fromUtf8(plainUnit);
}

} // namespace

void frmEditBuilding::ShowProblem(QLineEdit* box, const QString& message) {
    // problems_ maps each flagged box to its message. An empty message unflags the box, and does
    // nothing to a box that isn't flagged.
    const bool had = problems_.contains(box);
    if (message.isEmpty()) {
        if (!had) return;
        problems_.remove(box);
        ui::FlagBox(*box, QString());
        return;
    }
    problems_[box] = message;
    ui::FlagBox(*box, message);
}

void frmEditBuilding::OnText(QLineEdit* box, const Field& field, std::function<void(double)> handler) {
    // Each text change is checked at once. Text that isn't a number, or a number outside the
    // field's range, flags the box and leaves the building unchanged.
    connect(box, &QLineEdit::textChanged, this,
            [this, box, field, handler = std::move(handler)](const QString& text) {
        if (showing_) return;
        const std::string typedText = text.toStdString();
        // The problem text names the field through field.what.
        const core::TypedNumber typed = core::ReadTypedNumber(typedText);
        if (!typed.ok()) {
            ShowProblem(box, ui::Q(core::TypedNumberProblem(typed, typedText, field.what)) +
                                 QStringLiteral(" The value is not stored."));
            return;
        }
        const double n = typed.value;
        // The range is checked in stored units, after conversion, so the bounds need no unit
        // switch.
        const double stored = ToStored(field.quantity, n);
        // Infinite and NaN values are refused before the bounds. A value equal to a bound passes.
        if (!std::isfinite(n) || !std::isfinite(stored) || stored < field.lowest || stored > field.highest) {
            const QString unit = UnitText(field.quantity, field.plainUnit);
            // Temperatures put the unit after both bounds; other quantities put it only after the
            // upper bound.
            const bool temperature = field.quantity == Quantity::Temperature;
            ShowProblem(box, QString::fromUtf8(field.what) + QStringLiteral(" must be between ") +
                                 BoundText(ToShown(field.quantity, field.lowest)) + (temperature ? unit : QString()) +
                                 QStringLiteral(" and ") + BoundText(ToShown(field.quantity, field.highest)) + unit +
                                 QStringLiteral("; the value is not stored."));
            return;
        }
        // A valid value clears any earlier flag before the handler stores it.
        ShowProblem(box, QString());
        handler(stored);
        emit BuildingEdited();
    });
}

namespace {

// A typed field of the building with its message name and range from the one table of building
// ranges, which the building file reader checks against as well.
frmEditBuilding::Field Typed(const char* group, const char* key, frmEditBuilding::Quantity quantity,
                             const char* plainUnit = "") {
    const loads::BuildingRange& r = loads::BuildingRangeOf(group, key);
    // The bounds are in stored units; OnText converts them only to write the message.
    return {r.what, quantity, r.lowest, r.highest, plainUnit};
}

} // namespace

void frmEditBuilding::ConnectHandlers() {
    clsBuilding& b = *gBuilding;

    // Here and in most lists below, position p stores code p + 1. Changing the location, month,
    // roof construction or infiltration method shows the whole building again.
    OnPosition(cboLocation, [this, &b](int p) {
        b.SetLocationData(1, static_cast<int16_t>(p + 1));
        // PutDataIntoForm sets showing_, so the list changes it makes from inside this handler
        // don't re-enter the handlers.
        PutDataIntoForm();
    });
    OnPosition(cboBuildingMonth, [this, &b](int p) {
        b.SetLocationData(2, static_cast<int16_t>(p + 1));
        PutDataIntoForm();
    });
    // The indoor temperature is stored rounded to a whole number.
    OnText(txtIndoorTemperature, Typed("location", "indoorTemp", Quantity::Temperature), [&b](double t) { b.SetLocationData(3, CInt(t)); });

    OnText(txtRoofArea, Typed("roof", "area", Quantity::Area), [&b](double a) { b.SetRoofData(1, a); });
    OnPosition(cboRoofCodes, [this, &b](int p) {
        b.SetRoofData(4, p + 1);
        PutDataIntoForm();
    });
    // Suspended ceiling and carpet store the position itself, 0 or 1.
    OnPosition(cboSuspCeil, [&b](int p) { b.SetRoofData(5, p); });
    OnPosition(cboRoofColor, [&b](int p) { b.SetRoofData(3, p + 1); });
    OnPosition(cboFloorTypes, [&b](int p) { b.SetFloorData(1, p + 1); });
    OnPosition(cboCarpet, [&b](int p) { b.SetFloorData(2, p); });
    OnPosition(cboForcedCirculation, [&b](int p) { b.SetCirculationData(1, p + 1); });
    // Switching method shows the other method's controls and unit labels.
    OnPosition(cboInfiltrationMethod, [this, &b](int p) {
        b.SetCirculationData(2, p + 1);
        PutDataIntoForm();
    });
    OnText(txtBuildingVolume, Typed("circulation", "volume", Quantity::Volume), [&b](double v) { b.SetCirculationData(3, v); });
    OnText(txtACH, Typed("circulation", "airChanges", Quantity::Plain, " ACH"), [&b](double n) { b.SetCirculationData(4, n); });
    OnText(txtLeakageArea, Typed("circulation", "leakageArea", Quantity::LeakageArea), [&b](double a) { b.SetCirculationData(5, a); });
    OnPosition(cboShieldingClass, [&b](int p) { b.SetCirculationData(6, p + 1); });
    OnText(txtAveWindSpeed, Typed("circulation", "windSpeed", Quantity::Speed), [&b](double v) { b.SetCirculationData(7, v); });

    // Wall items 1, 2 and 5 to 8 are edited here. Item 3, the conductance, is only shown, and item
    // 4, the construction, is set from the pop-up list.
    for (int w = 1; w <= 4; ++w) {
        const auto wall = static_cast<int16_t>(w);
        OnPosition(cboOrientation[w], [&b, wall](int p) { b.SetWallData(wall, 1, p + 1); });
        OnText(txtWallArea[w], Typed("walls", "area", Quantity::Area), [&b, wall](double a) { b.SetWallData(wall, 2, a); });
        OnPosition(cboWallColor[w], [&b, wall](int p) { b.SetWallData(wall, 5, p + 1); });
        OnText(txtGlassArea[w], Typed("walls", "glassArea", Quantity::Area), [&b, wall](double a) { b.SetWallData(wall, 6, a); });
        OnText(txtGlassConduction[w], Typed("walls", "glassU", Quantity::UValue), [&b, wall](double U) { b.SetWallData(wall, 7, U); });
        OnText(txtShadingCoeff[w], Typed("walls", "shadingCoeff", Quantity::Plain), [&b, wall](double n) { b.SetWallData(wall, 8, n); });
    }

    // Reads the number in the list's current text, so "10" gives 10.
    auto duration = [](QComboBox* list) { return core::Val(list->currentText().toStdString()); };
    OnPosition(cboLightsOn, [&b](int p) { b.SetLoadData(1, p + 1); });
    OnPosition(cboOccupantsOn, [&b](int p) { b.SetLoadData(5, p + 1); });
    OnPosition(cboEquipmentOn, [&b](int p) { b.SetLoadData(9, p + 1); });
    // The position passed in is ignored; the stored value is the hours read from the list's text.
    OnPosition(cboLightsDuration, [this, &b, duration](int) { b.SetLoadData(2, duration(cboLightsDuration)); });
    OnPosition(cboOccupantsDuration, [this, &b, duration](int) { b.SetLoadData(6, duration(cboOccupantsDuration)); });
    OnPosition(cboEquipmentDuration, [this, &b, duration](int) { b.SetLoadData(10, duration(cboEquipmentDuration)); });
    OnText(txtLightsPower, Typed("loads", "lightsPower", Quantity::Plain, " watts"), [&b](double n) { b.SetLoadData(3, n); });
    OnText(txtNumOfOccupants, Typed("loads", "occupants", Quantity::Plain), [&b](double n) { b.SetLoadData(7, n); });
    OnText(txtEquipmentPower, Typed("loads", "equipmentPower", Quantity::Plain, " watts"), [&b](double n) { b.SetLoadData(11, n); });
    OnPosition(cboLightsFixture, [&b](int p) { b.SetLoadData(4, p + 1); });
    OnPosition(cboEnvironment, [&b](int p) { b.SetLoadData(8, p + 1); });

    // Boxes k − 1 edit bin k: item 1 is the capacity, converted from the shown unit, and item 2
    // the input in kW.
    for (int k = 1; k <= 15; ++k) {
        const auto bin = static_cast<int16_t>(k);
        OnText(txtHP_Cap[k - 1], Typed("heatPump", "capacity", Quantity::HeatPumpCapacity), [&b, bin](double c) { b.SetHPData(1, bin, static_cast<float>(c)); });
        OnText(txtHP_kW[k - 1], Typed("heatPump", "power", Quantity::Plain, " kW"), [&b, bin](double n) { b.SetHPData(2, bin, static_cast<float>(n)); });
    }
}

// ---------------------------------------------------------------------------------------------
// PutDataIntoForm

void frmEditBuilding::ShowInfiltrationControls(bool leakageMethod) {
    // leakageMethod shows leakage area, shielding class and wind speed with their labels;
    // otherwise volume and air changes are shown.
    for (QLabel* l : lblACH) l->setVisible(!leakageMethod);
    txtBuildingVolume->setVisible(!leakageMethod);
    txtACH->setVisible(!leakageMethod);
    for (QLabel* l : lblEffectiveLeak) l->setVisible(leakageMethod);
    txtLeakageArea->setVisible(leakageMethod);
    cboShieldingClass->setVisible(leakageMethod);
    txtAveWindSpeed->setVisible(leakageMethod);
}

void frmEditBuilding::PutDataIntoForm() {
    // showing_ is set for the whole call and restored on every way out, so the changes made here
    // run no edit handler.
    const QScopedValueRollback<bool> showing(showing_, true);
    // Every box shows its stored value again: a refused text goes, and its message with it.
    for (const QLineEdit* box : problems_.keys()) ShowProblem(const_cast<QLineEdit*>(box), QString());
    const clsBuilding& b = *gBuilding;
    const clsUnits& u = units();
    const bool si = UseSIUnits != 0;

    // 1. Labels.
    lblTemperature[0]->setText(Q(u.Tunits()));
    for (QLabel* l : lblArea) l->setText("Area in" + Q(u.Aunits()));
    lblConductance[0]->setText(Q(u.Uunits()));
    // The unit is trimmed here because it follows words, not a number.
    lblConductance[1]->setText("Conductance values are in " + Q(u.Uunits()).trimmed());

    // 2. Location.
    SetPosition(cboLocation, b.GetLocationData(1) - 1);
    SetPosition(cboBuildingMonth, b.GetLocationData(2) - 1);
    // The indoor temperature shows whole degrees.
    SetText(txtIndoorTemperature, Fmt(b.GetLocationData(3) * u.Tconv() + u.Toff(), "0"));

    // 3. Roof.
    const int16_t roofType = b.GetRoofData(4).AsInt16();
    const int16_t ceiling = b.GetRoofData(5).AsInt16();
    SetText(txtRoofArea, Fmt(b.GetRoofData(1).AsFloat() * u.Aconv(), "0"));
    SetPosition(cboRoofCodes, roofType - 1);
    // The roof conductance is looked up from the construction and the ceiling; any ceiling code
    // other than 1 counts as none.
    SetText(txtRoofConductance,
            Fmt(gRoofTypes->U(roofType, static_cast<int16_t>(ceiling == 1 ? 1 : 0)) * u.Uconv(), "0.0000"));
    SetPosition(cboSuspCeil, ceiling);
    SetPosition(cboRoofColor, b.GetRoofData(3).AsInt16() - 1);

    // 4. Floor.
    SetPosition(cboFloorTypes, b.GetFloorData(1).AsInt16() - 1);
    SetPosition(cboCarpet, b.GetFloorData(2).AsInt16());

    // 5. Circulation and the infiltration method's controls.
    SetPosition(cboForcedCirculation, b.GetCirculationData(1).AsInt16() - 1);
    const int16_t method = b.GetCirculationData(2).AsInt16();
    SetPosition(cboInfiltrationMethod, method - 1);
    // Method 1 is air changes; any other code shows the leakage-area controls.
    ShowInfiltrationControls(method != 1);
    if (method == 1) {
        lblInfilUnits[0]->setText(si ? QStringLiteral(" m³") : QStringLiteral(" ft³"));
        lblInfilUnits[1]->setText(QStringLiteral("ACH"));
    } else {
        lblInfilUnits[0]->setText(si ? QStringLiteral(" cm²") : QStringLiteral(" in²"));
        lblInfilUnits[1]->setText(Q(u.Vunits()));
    }

    // 6. Infiltration values.
    const float l = u.Lconv();
    // The stored volume is scaled by the length factor cubed, as in ToShown.
    SetText(txtBuildingVolume, Fmt(b.GetCirculationData(3).AsFloat() * l * l * l, "0"));
    SetText(txtACH, loadsui::PlainNumber(b.GetCirculationData(4).AsFloat()));
    SetText(txtLeakageArea, Fmt(b.GetCirculationData(5).AsFloat() * (si ? static_cast<float>(core::units::kSquareCmPerSquareInch) : 1.0f), "0"));
    SetPosition(cboShieldingClass, b.GetCirculationData(6).AsInt16() - 1);
    SetText(txtAveWindSpeed, Fmt(b.GetCirculationData(7).AsFloat() * u.Vconv(), "0.0"));

    // 7. Walls.
    for (int w = 1; w <= 4; ++w) {
        const auto wall = static_cast<int16_t>(w);
        SetPosition(cboOrientation[w], b.GetWallData(wall, 1).AsInt16() - 1);
        SetText(txtWallArea[w], Fmt(b.GetWallData(wall, 2).AsFloat() * u.Aconv(), "0.0"));
        SetText(txtWallConduction[w], Fmt(b.GetWallData(wall, 3).AsFloat() * u.Uconv(), "0.0000"));
        const double type = b.GetWallData(wall, 4).AsDouble();
        // Construction type t shows as the letter whose code is (t + 0.5) / 2 + 64, rounded. Types
        // 1 and 2 both give 65, "A"; types 3 and 4 give 66, "B".
        SetText(txtWallConstruction[w], QStringLiteral("Type ") + QChar(static_cast<char16_t>(CInt((type + 0.5) / 2 + 64))));
        SetPosition(cboWallColor[w], b.GetWallData(wall, 5).AsInt16() - 1);
        SetText(txtGlassArea[w], Fmt(b.GetWallData(wall, 6).AsFloat() * u.Aconv(), "0.0"));
        SetText(txtGlassConduction[w], Fmt(b.GetWallData(wall, 7).AsFloat() * u.Uconv(), "0.0000"));
        SetText(txtShadingCoeff[w], loadsui::PlainNumber(b.GetWallData(wall, 8).AsFloat()));
    }

    // 8. Internal loads.
    SetPosition(cboLightsOn, b.GetLoadData(1).AsInt16() - 1);
    SetPosition(cboOccupantsOn, b.GetLoadData(5).AsInt16() - 1);
    SetPosition(cboEquipmentOn, b.GetLoadData(9).AsInt16() - 1);
    auto setDuration = [](QComboBox* list, int16_t hours) {
        // A duration not found in the list leaves its selection unchanged.
        const int i = list->findText(QString::number(hours));
        if (i >= 0) list->setCurrentIndex(i);
    };
    setDuration(cboLightsDuration, b.GetLoadData(2).AsInt16());
    setDuration(cboOccupantsDuration, b.GetLoadData(6).AsInt16());
    setDuration(cboEquipmentDuration, b.GetLoadData(10).AsInt16());
    SetText(txtLightsPower, loadsui::PlainNumber(b.GetLoadData(3).AsFloat()));
    SetText(txtNumOfOccupants, loadsui::PlainNumber(b.GetLoadData(7).AsFloat()));
    SetText(txtEquipmentPower, loadsui::PlainNumber(b.GetLoadData(11).AsFloat()));
    SetPosition(cboLightsFixture, b.GetLoadData(4).AsInt16() - 1);
    SetPosition(cboEnvironment, b.GetLoadData(8).AsInt16() - 1);

    // 9. Heat pump.
    const QString t = Q(u.Tunits());
    // A heading on its own line: the unit label's leading blank (there to follow a number) goes.
    // In SI the capacity is shown in kW, the power input's unit, so both columns read in one
    // unit family.
    for (QLabel* l : lblHPCapacityUnits) l->setText(si ? QStringLiteral("kW") : Q(u.Eunits()).trimmed());
    // Bin k spans 5k to 5k + 5 °F, converted, so bin 1 is 5 to 10 °F. SI capacities get two
    // decimals because they are in kW.
    for (int k = 1; k <= 15; ++k) {
        const int i = k - 1;
        Label15[i]->setText(Fmt(5.0f * k * u.Tconv() + u.Toff(), "0") + t + " to " +
                            Fmt((5.0f * k + 5) * u.Tconv() + u.Toff(), "0") + t);
        SetText(txtHP_Cap[i], Fmt(b.GetHPData(1, static_cast<int16_t>(k)) * HeatPumpCapacityFactor(), si ? "0.00" : "0"));
        SetText(txtHP_kW[i], Fmt(b.GetHPData(2, static_cast<int16_t>(k)), "0.00"));
    }
}

// ---------------------------------------------------------------------------------------------
// The wall-construction pop-up list

void frmEditBuilding::txtWallConstruction_Click(int wall) {
    if (wall < 1 || wall > 4) return;
    QLineEdit* box = txtWallConstruction[wall];
    // The list lives on the walls page, so the box's position is mapped into that page.
    QWidget* page = lstWallConstruction->parentWidget();
    // The box's corners in the page's coordinates (the box sits in a nested layout).
    const QPoint topLeft = box->mapTo(page, QPoint(0, 0));
    const int overlap = ui::TwipsToPixels(kListOverlapTwips);
    const int top = topLeft.y() + box->height() - overlap;
    // Walls 1 and 2 open the list rightward from the box's left edge, walls 3 and 4 leftward from
    // its right edge, so the list stays inside the window.
    const int left = wall <= 2 ? topLeft.x() : topLeft.x() + box->width() - lstWallConstruction->width();
    lstWallConstruction->move(left, top);
    // Remembered for lstWallConstruction_Click, because one list serves all four walls.
    constructionWall_ = wall;
    ui::MarkAsPopupList(*lstWallConstruction, box);   // Escape closes it without a change
    // The list is raised above the page's other controls and given focus, so a later focus loss
    // closes it.
    lstWallConstruction->show();
    lstWallConstruction->raise();
    lstWallConstruction->setFocus(Qt::MouseFocusReason);
}

void frmEditBuilding::lstWallConstruction_Click(int position) {
    const int wall = constructionWall_;
    // The click is ignored if no wall was set by an earlier opening, or if no item was hit.
    if (wall < 1 || wall > 4 || position < 0) return;
    // Position p is construction type p + 1.
    gBuilding->SetWallData(static_cast<int16_t>(wall), 4, position + 1);
    emit BuildingEdited();
    // The list is hidden before PutDataIntoForm shows the new letter, and focus returns to the box
    // that opened it.
    lstWallConstruction->hide();
    PutDataIntoForm();
    txtWallConstruction[wall]->setFocus(Qt::OtherFocusReason);
}

bool frmEditBuilding::eventFilter(QObject* watched, QEvent* event) {
    // A mouse press on any construction box opens the list and is consumed, so the read-only box
    // doesn't handle the press itself.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int w = 1; w <= 4; ++w)
            if (watched == txtWallConstruction[w]) {
                txtWallConstruction_Click(w);
                return true;
            }
    }
    // Losing focus closes the list, so clicking elsewhere dismisses it with no change. The event
    // still passes on to ChildForm.
    if (watched == lstWallConstruction && event->type() == QEvent::FocusOut) lstWallConstruction->hide();
    return ChildForm::eventFilter(watched, event);
}
