/*
 * Builds the look-up strip above the inherited property grid and runs it. The constructor places
 * the facts line, the two boxes, the button and the result label in twips, then pushes the grid
 * down by the strip's height. ShowRefrigerant records the refrigerant and the table kind, keeps or
 * drops the stored state, and refills the labels and boxes in the current units. cmdLookUp_Click
 * converts the typed values to stored units into t_ and p_, and ShowLookUp renders them. The
 * textEdited handlers keep pressureTypedLast_ up to date, so a saturated look-up knows which of
 * two filled boxes to read.
 */
#include "refrig/ui/frmRefrigerantTable.h"

#include "core/Units.h"
#include "refrig/PropertyLookup.h"
#include "refrig/ui/RefrigerantTables.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The strip above the grid (twips): the refrigerant's facts, the line of boxes, then up to three
// lines of result.  The window keeps its design size; the grid gives up the strip's height.
constexpr int kFactsTop = 45, kFactsHeight = 270;
constexpr int kBoxTop = 345, kBoxHeight = 300, kResultTop = 705, kResultHeight = 660;
// The grid starts 60 twips below the bottom of the result lines: 705 + 660 + 60 = 1425 twips.
constexpr int kStripHeight = kResultTop + kResultHeight + 60;

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    ui::TryMove(*l, left, top, width, height);
    return l;
}

// Every box shares the box row's top and height and is 900 twips wide; only its left edge differs.
QLineEdit* MakeBox(QWidget* parent, const char* name, int left) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setAlignment(Qt::AlignRight);
    ui::TryMove(*b, left, kBoxTop, 900, kBoxHeight);
    return b;
}

} // namespace

frmRefrigerantTable::frmRefrigerantTable(QWidget* parent) : frmTable(parent) {
    lblFacts = MakeLabel(this, "lblFacts", 60, kFactsTop, 6600, kFactsHeight);
    lblFacts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTemperature = MakeLabel(this, "lblTemperature", 60, kBoxTop, 1800, kBoxHeight);
    txtTemperature = MakeBox(this, "txtTemperature", 1860);
    lblPressure = MakeLabel(this, "lblPressure", 2880, kBoxTop, 1500, kBoxHeight);
    txtPressure = MakeBox(this, "txtPressure", 4380);
    // Access keys clear of the main menu's (O, L, P, R, S, C, I, E, K, W, H); Enter in either box
    // looks up as the button does.
    cmdLookUp = new QPushButton(QStringLiteral("Look up"), this);
    cmdLookUp->setObjectName(QStringLiteral("cmdLookUp"));
    ui::TryMove(*cmdLookUp, 5400, kBoxTop - 15, 1100, kBoxHeight + 30);
    lblResult = MakeLabel(this, "lblResult", 60, kResultTop, 6600, kResultHeight);
    lblResult->setWordWrap(true);
    lblResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTemperature->setBuddy(txtTemperature);
    lblPressure->setBuddy(txtPressure);
    setTabOrder(txtTemperature, txtPressure);
    setTabOrder(txtPressure, cmdLookUp);
    setTabOrder(cmdLookUp, griData);

    connect(cmdLookUp, &QPushButton::clicked, this, [this] { cmdLookUp_Click(); });
    for (QLineEdit* box : {txtTemperature, txtPressure})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdLookUp_Click(); });
    // textEdited fires only on typing, not on the setText calls in ShowRefrigerant, so restoring
    // an earlier state does not change which box counts as typed last.
    connect(txtTemperature, &QLineEdit::textEdited, this, [this] { pressureTypedLast_ = false; });
    connect(txtPressure, &QLineEdit::textEdited, this, [this] { pressureTypedLast_ = true; });
    // The grid keeps the design bottom of 5325 twips and gives up the strip: at design size it is
    // 5325 - 1425 = 3900 twips tall.
    ui::TryMove(*griData, 0, kStripHeight, 6705, 5325 - kStripHeight);
}

void frmRefrigerantTable::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // The width inside the frame; both label lines leave 120 twips of it unused.
    const int width = ui::FormWidth(*this) - ui::kFrameWidthTwips;
    ui::TrySetWidth(*lblResult, width - 120);
    ui::TrySetWidth(*lblFacts, width - 120);
    ui::TrySetTop(*griData, kStripHeight);
    ui::TrySetWidth(*griData, width);
    ui::TrySetHeight(*griData, ui::FormHeight(*this) - ui::kFrameHeightTwips - kStripHeight);
}

void frmRefrigerantTable::ShowRefrigerant(const clsRefrigerant& r, Kind kind) {
    // A unit switch calls this again with the same name and kind, so the stored state survives and
    // is shown again. A different refrigerant or kind drops it.
    const bool sameTable = kind == kind_ && r.Name() == refrigerant_.Name();
    refrigerant_ = r;
    kind_ = kind;
    if (!sameTable) {
        t_.reset();
        p_.reset();
    }
    lblFacts->setText(ui::Q(EnvironmentalSummary(r.Info())));
    const clsRefUnits u;
    lblTemperature->setText(QStringLiteral("&Temperature, ") + ui::Q(u.Tunits()).trimmed());
    lblPressure->setText(QStringLiteral("Press&ure, ") + ui::Q(u.Punits()).trimmed());
    txtPressure->setToolTip(kind == Kind::Saturated ? QStringLiteral("Type a temperature or a pressure")
                                                    : QStringLiteral("Type a temperature and a pressure"));
    txtTemperature->setToolTip(txtPressure->toolTip());
    // The boxes show the last state in the units now in force, so a unit switch keeps it.
    const auto shown = modTableCode::LookupBoxTexts(refrigerant_, t_, p_);
    // Only a set value is written back; an unset box keeps whatever text it already holds.
    if (t_) txtTemperature->setText(ui::Q(shown.first));
    if (p_) txtPressure->setText(ui::Q(shown.second));
    ShowLookUp();
}

void frmRefrigerantTable::cmdLookUp_Click() {
    const bool hasT = !txtTemperature->text().trimmed().isEmpty(), hasP = !txtPressure->text().trimmed().isEmpty();
    const bool saturated = kind_ == Kind::Saturated;
    const clsRefUnits u;
    std::optional<float> t, p;
    // Saturated: the box typed into last (or the only one with text); superheated: both.
    const bool readT = saturated ? hasT && (!hasP || !pressureTypedLast_) : true;
    const bool readP = saturated ? hasP && !readT : true;
    // A saturated look-up needs either value, a superheated one needs both; otherwise the stored
    // state is left as it was.
    if (saturated ? !hasT && !hasP : !hasT || !hasP) {
        lblResult->setText(saturated ? QStringLiteral("Type a temperature or a pressure.")
                                     : QStringLiteral("Type a temperature and a pressure."));
        return;
    }
    if (readT) {
        const auto typed = ui::ReadBox(*txtTemperature, "The temperature");
        // A box that does not parse leaves t_ and p_ unchanged and shows that box's flag text
        // instead.
        if (!typed) return lblResult->setText(ui::BoxFlag(*txtTemperature));
        // Typed units to stored units: the inverse of shown = stored × Tconv + Toff.
        t = static_cast<float>((*typed - u.Toff()) / u.Tconv());
    }
    if (readP) {
        const auto typed = ui::ReadBox(*txtPressure, "The pressure");
        if (!typed) return lblResult->setText(ui::BoxFlag(*txtPressure));
        p = static_cast<float>(*typed / u.Pconv());
    }
    if (saturated) ui::FlagBox(readT ? *txtPressure : *txtTemperature, {});
    // In the saturated case the unread value is assigned empty, so the look-up works from the
    // typed one alone.
    t_ = t;
    p_ = p;
    ShowLookUp();
}

void frmRefrigerantTable::ShowLookUp() {
    if (!t_ && !p_) {
        lblResult->clear();
        return;
    }
    // The superheated branch dereferences both values: cmdLookUp_Click sets both for that kind,
    // and ShowRefrigerant clears them when the kind changes.
    lblResult->setText(ui::Q(kind_ == Kind::Saturated ? modTableCode::SaturatedLookupText(refrigerant_, t_, p_)
                                                      : modTableCode::SuperheatedLookupText(refrigerant_, *t_, *p_)));
}
