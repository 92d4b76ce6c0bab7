/*
 * Builds a psychrometric worksheet of seven rows, each with an altitude list, four editable boxes
 * (dry bulb, wet bulb, relative humidity, humidity ratio) and four read-only result boxes, all
 * placed in twips. Typing in a box runs Editable_Change, which reads and range-checks that box and
 * the row's remembered column, the last non-empty box the user left. Calculate then solves the
 * moist-air state for that pair, and PutValuesIntoTable writes every value and recolours the row.
 * The box colours are also state: the green pair tells RecalculateRow what to recompute from the
 * stored lastRead_ values after an altitude or unit change. The updating_ flag keeps the sheet's
 * own writes from re-entering Editable_Change.
 */
#include "psych/ui/frmPsychSheet.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "psych/PsychChartModel.h"
#include "psych/ui/PsychUi.h"
#include "ui/Accessibility.h"
#include "ui/Color.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

using ui::Fmt;
using ui::Q;

namespace {

// Geometry, twips.
constexpr int kMargin = 120;
// Vertical layout in twips: the group frames start at kFrameTop, and header, unit and row tops are
// measured inside each frame.
constexpr int kFrameTop = 700;
constexpr int kFrameHeight = 4200;
constexpr int kAltitudeWidth = 1500;
constexpr int kEditWidth = 960;
constexpr int kLockedWidth = 1020;
constexpr int kGap = 60;
constexpr int kHeaderTop = 270;
constexpr int kUnitsTop = 700;
constexpr int kFirstRowTop = 960;
constexpr int kRowPitch = 375;
constexpr int kBoxHeight = 315;
constexpr int kFootnoteTop = 3630;

// Limits are in stored °C, and typed temperatures are converted to °C before the comparison, so
// one pair of bounds serves both unit systems.
constexpr float kTempLow = -60.0f, kTempHigh = 70.0f;  // °C
constexpr float kHRHigh = 0.1f;                        // kg/kg

// Reads the global unit flag on every call, so a unit switch takes effect without rebuilding the
// form.
bool SI() { return UseSIUnits != 0; }
// Narrows a double result to float, the precision the row state keeps.
float Store(double x) { return static_cast<float>(x); }
// The number in a box, read as typed numbers are (a decimal comma too); Editable_Change reads no
// row whose boxes hold refused text.
float ValOf(const QLineEdit* box) { return Store(core::ReadTypedNumber(box->text().toStdString()).value); }

// The editable columns as the refusal messages name them.
const char* const kColumnNames[5] = {"", "The dry bulb", "The wet bulb", "The relative humidity", "The humidity ratio"};

// Word-wrapped label placed in twips; the parent widget owns it.
QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(align);
    ui::TryMove(*l, left, top, width, height);
    return l;
}

} // namespace

frmPsychSheet::frmPsychSheet(QWidget* parent) : ChildForm("frmPsychSheet", parent) {
    SetFixedFrame();
    NoteUnitsShown();
    // Example: frame widths are 120+1500+4·(60+960)+120 = 5820 and 120+4·1020+3·60+120 = 4500, so
    // the client width is 120+5820+120+4500+120 = 10680 twips.
    const int editFrameWidth = kMargin + kAltitudeWidth + 4 * (kGap + kEditWidth) + kMargin;
    const int lockedFrameWidth = kMargin + 4 * kLockedWidth + 3 * kGap + kMargin;
    const int clientWidth = kMargin + editFrameWidth + kGap * 2 + lockedFrameWidth + kMargin;
    // The design size adds the window frame; the resize below uses the client area only.
    DesignWidthTwips = clientWidth + ui::kFrameWidthTwips;
    DesignHeightTwips = kFrameTop + kFrameHeight + kMargin + ui::kFrameHeightTwips;
    setWindowTitle(QStringLiteral("Psychrometric values"));
    setFont(ui::DefaultFont());
    resize(ui::TwipsToPixels(clientWidth), ui::TwipsToPixels(DesignHeightTwips - ui::kFrameHeightTwips));

    // The default message box is modal. The focus it takes away is why eventFilter ignores
    // ActiveWindowFocusReason.
    ShowDataError = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Data error"), text, QMessageBox::Ok, this);
        box.exec();
    };

    Label(this,
          QStringLiteral("This worksheet allows you to calculate arbitrary psychrometric values.  You must enter two "
                         "editable values in a given row; the remaining values will then be calculated.  A green field "
                         "indicates where you have entered values."),
          kMargin, 120, clientWidth - 2 * kMargin, 480);

    auto* fraEditable = new QGroupBox(QStringLiteral("Editable values"), this);
    ui::TryMove(*fraEditable, kMargin, kFrameTop, editFrameWidth, kFrameHeight);
    auto* fraLocked = new QGroupBox(QStringLiteral("Non-editable values"), this);
    ui::TryMove(*fraLocked, kMargin + editFrameWidth + 2 * kGap, kFrameTop, lockedFrameWidth, kFrameHeight);

    // Column headers and unit labels.
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    Label(fraEditable, QStringLiteral("Altitude"), kMargin, kHeaderTop, kAltitudeWidth, 420, centred);
    const char* editHeaders[4] = {"Dry bulb", "Wet bulb", "Relative humidity", "Humidity ratio"};
    const char* lockedHeaders[4] = {"Moist air enthalpy", "H2O pressure*", "Air density", "Dew point"};
    // Left edge of editable column c, after the altitude column: c = 0 gives 120+1500+60 = 1680,
    // and c = 1 gives 2700.
    auto editLeft = [](int c) { return kMargin + kAltitudeWidth + kGap + c * (kEditWidth + kGap); };
    auto lockedLeft = [](int c) { return kMargin + c * (kLockedWidth + kGap); };
    for (int c = 0; c < 4; ++c) {
        Label(fraEditable, QString::fromUtf8(editHeaders[c]), editLeft(c), kHeaderTop, kEditWidth, 420, centred);
        lblUnits[c] = Label(fraEditable, QString(), editLeft(c), kUnitsTop, kEditWidth, 240, centred);
        Label(fraLocked, QString::fromUtf8(lockedHeaders[c]), lockedLeft(c), kHeaderTop, kLockedWidth, 420, centred);
        lblUnits[4 + c] = Label(fraLocked, QString(), lockedLeft(c), kUnitsTop, kLockedWidth, 240, centred);
    }
    // Names lblUnits_0 to lblUnits_7: the first four label editable columns, the rest the computed
    // ones.
    for (int i = 0; i < 8; ++i) lblUnits[i]->setObjectName(QStringLiteral("lblUnits_%1").arg(i));
    Label(fraEditable,
          QStringLiteral("*The humidity ratio is a unitless value.  It is the mass of water occurring within a given "
                         "mass of dry air."),
          kMargin, kFootnoteTop, editFrameWidth - 2 * kMargin, 480);
    Label(fraLocked, QStringLiteral("*The H2O pressure is the partial pressure of water vapor in the mixture. "), kMargin,
          kFootnoteTop, lockedFrameWidth - 2 * kMargin, 480);

    // The seven rows.
    std::array<QLineEdit*, kRows>* editable[4] = {&txtDB, &txtWB, &txtRH, &txtHR};
    // Pointers to the member arrays let one loop fill all four columns of each row.
    std::array<QLineEdit*, kRows>* locked[4] = {&txtH, &txtPP, &txtD, &txtDP};
    const char* editNames[4] = {"txtDB", "txtWB", "txtRH", "txtHR"};
    const char* lockedNames[4] = {"txtH", "txtPP", "txtD", "txtDP"};
    for (int r = 0; r < kRows; ++r) {
        // Row r starts at 960 + 375·r, so row 6 sits at 3210 and ends at 3525, above the footnotes
        // at 3630.
        const int top = kFirstRowTop + r * kRowPitch;
        auto* combo = new QComboBox(fraEditable);
        combo->setObjectName(QStringLiteral("cboAltitude_%1").arg(r));
        combo->setMaxVisibleItems(16);
        ui::TryMove(*combo, kMargin, top, kAltitudeWidth, kBoxHeight);
        // activated fires only on a user choice, so the constructor and PutDataIntoForm apply
        // programmatic selections themselves.
        connect(combo, &QComboBox::activated, this, [this, r] { cboAltitude_Click(r); });
        cboAltitude[r] = combo;
        ui::SetCaption(*combo, QStringLiteral("Altitude, row %1").arg(r + 1));
        for (int c = 0; c < 4; ++c) {
            auto* box = new QLineEdit(fraEditable);
            box->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(editNames[c])).arg(r));
            ui::TryMove(*box, editLeft(c), top, kEditWidth, kBoxHeight);
            // Focus-out of this box reaches eventFilter, which records the remembered column.
            box->installEventFilter(this);
            // Columns are numbered from 1 (kDryBulb), leaving 0 for kNone, hence c + 1.
            connect(box, &QLineEdit::textChanged, this, [this, r, c] { Editable_Change(r, c + 1); });
            (*editable[c])[r] = box;
            ui::SetCaption(*box, QStringLiteral("%1, row %2").arg(QString::fromUtf8(editHeaders[c])).arg(r + 1), lblUnits[c]);
            // Must follow storing the box, because SetBoxColor finds it through EditableBox.
            SetBoxColor(r, c + 1, kBlank);

            auto* value = new QLineEdit(fraLocked);
            value->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(lockedNames[c])).arg(r));
            value->setReadOnly(true);
            // Result boxes take no focus, so Tab moves only between editable boxes and altitude
            // lists.
            value->setFocusPolicy(Qt::NoFocus);
            ui::SetBoxBackground(*value, kComputed);
            ui::TryMove(*value, lockedLeft(c), top, kLockedWidth, kBoxHeight);
            ui::SetCaption(*value, QStringLiteral("%1, row %2").arg(QString::fromUtf8(lockedHeaders[c])).arg(r + 1),
                           lblUnits[4 + c]);
            (*locked[c])[r] = value;
        }
    }

    // Load: unit labels, altitude lists, every row at sea level with nothing remembered.
    SetUnitLabels();
    FillAltitudeLists();
    // Every colour is still blank here, so EnteredPair finds no pair and cboAltitude_Click only
    // records the sea-level altitude.
    for (int r = 0; r < kRows; ++r) {
        altitude_[r] = 0.0f;
        remembered_[r] = kNone;
        cboAltitude[r]->setCurrentIndex(psychchart::SeaLevelListIndex());
        cboAltitude_Click(r);
    }
}

// Columns 1 to 3 map to their boxes; every other value yields the humidity-ratio box.
QLineEdit* frmPsychSheet::EditableBox(int row, int column) const {
    switch (column) {
    case kDryBulb: return txtDB[row];
    case kWetBulb: return txtWB[row];
    case kRH: return txtRH[row];
    default: return txtHR[row];
    }
}

// Units are re-read from clsRefUnits each time, so this also relabels after a unit switch. The
// humidity-ratio asterisk points to the footnote.
void frmPsychSheet::SetUnitLabels() {
    clsRefUnits u;
    auto caption = [](const std::string& text) { return ui::UnitHeading(text); };
    lblUnits[0]->setText(caption(u.Tunits()));
    lblUnits[1]->setText(caption(u.Tunits()));
    lblUnits[2]->setText(caption("percent"));
    lblUnits[3]->setText(caption(SI() ? "kg/kg*" : "lb/lb*"));
    lblUnits[4]->setText(caption(u.Hunits()));
    lblUnits[5]->setText(caption(u.Punits()));
    lblUnits[6]->setText(caption(u.Dunits()));
    lblUnits[7]->setText(caption(u.Tunits()));
}

// Signals are blocked while each list is emptied and refilled, so the selection must be set again
// afterwards.
void frmPsychSheet::FillAltitudeLists() {
    const auto entries = psychchart::AltitudeListEntries();
    for (QComboBox* combo : cboAltitude) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (const std::string& e : entries) combo->addItem(Q(e));
    }
}

// Saves and restores updating_ instead of clearing it, so it can run inside a block that already
// has the flag set.
void frmPsychSheet::WriteBox(QLineEdit* box, const QString& text) {
    const bool was = updating_;
    updating_ = true;
    ui::FlagBox(*box, QString());   // the program's own number replaces refused text
    box->setText(text);
    updating_ = was;
}

// colour_ is indexed by column − 1. IsGreen and EnteredPair read it, so it records which boxes
// hold entries, not just their look.
void frmPsychSheet::SetBoxColor(int row, int column, int32_t bgr) {
    colour_[row][column - 1] = bgr;
    ui::SetBoxBackground(*EditableBox(row, column), bgr);
}

// ---- reading and validating -------------------------------------------------------------------

void frmPsychSheet::ReadDryBulb(int row) {
    clsRefUnits u;
    // Inverse of the display formula Tconv·t + Toff used when the box is rewritten, giving the
    // stored °C.
    float t = Store((ValOf(txtDB[row]) - u.Toff()) / static_cast<double>(u.Tconv()));
    if (t < kTempLow || t > kTempHigh) {
        ShowDataError(QStringLiteral("The dry bulb must be between ") +
                      (SI() ? QStringLiteral("-60°C and 70°C.") : QStringLiteral("-76°F and 158°F.")) +
                      QStringLiteral("\nThe value will be adjusted."));
        // Clamps to whichever bound was crossed, then rewrites the box in the shown units with one
        // decimal.
        t = t < kTempLow ? kTempLow : kTempHigh;
        WriteBox(txtDB[row], Fmt(Store(u.Tconv() * static_cast<double>(t) + u.Toff()), "0.0"));
    }
    // lastRead_ keeps the value so RecalculateRow does not depend on the box's rounded text.
    work_.tdb = t;
    lastRead_[row][0] = t;
}

void frmPsychSheet::ReadWetBulb(int row) {
    clsRefUnits u;
    float t = Store((ValOf(txtWB[row]) - u.Toff()) / static_cast<double>(u.Tconv()));
    if (t < kTempLow || t > kTempHigh) {
        ShowDataError(QStringLiteral("The wet bulb must be between ") +
                      (SI() ? QStringLiteral("-60°C and 70°C.") : QStringLiteral("-76°F and 158°F.")) +
                      QStringLiteral("\nThe value will be adjusted."));
        t = t < kTempLow ? kTempLow : kTempHigh;
        WriteBox(txtWB[row], Fmt(Store(u.Tconv() * static_cast<double>(t) + u.Toff()), "0.0"));
    }
    work_.twb = t;
    lastRead_[row][1] = t;
}

// An out-of-range relative humidity or humidity ratio is replaced in its box by the violated
// bound, and that text is read as the entry.
void frmPsychSheet::ReadRH(int row) {
    // Typed percent becomes a fraction, e.g. 55 becomes 0.55.
    float rh = Store(ValOf(txtRH[row]) / 100.0);
    if (rh < 0.0f || rh > 1.0f) {
        ShowDataError(QStringLiteral("The relative humidity must be between 0% and 100%.\nThe value will be adjusted."));
        WriteBox(txtRH[row], rh < 0.0f ? QStringLiteral("0") : QStringLiteral("100"));
        rh = Store(ValOf(txtRH[row]) / 100.0);
    }
    work_.rh = rh;
    lastRead_[row][2] = rh;
}

void frmPsychSheet::ReadHR(int row) {
    // Read as typed, since the ratio has no units to convert.
    float w = ValOf(txtHR[row]);
    if (w < 0.0f || w > kHRHigh) {
        ShowDataError(QStringLiteral("The humidity ratio must be between 0 and 0.1 \nThe value will be adjusted."));
        WriteBox(txtHR[row], w < 0.0f ? QStringLiteral("0") : QStringLiteral("0.1"));
        w = ValOf(txtHR[row]);
    }
    work_.w = w;
    lastRead_[row][3] = w;
}

// kNone and any other column read nothing.
void frmPsychSheet::ReadColumn(int row, int column) {
    switch (column) {
    case kDryBulb: ReadDryBulb(row); break;
    case kWetBulb: ReadWetBulb(row); break;
    case kRH: ReadRH(row); break;
    case kHR: ReadHR(row); break;
    default: break;
    }
}

void frmPsychSheet::LimitHumidityRatio(int row, float t, const char* message) {
    const float wsat = SaturationHumidityRatio(t, altitude_[row]);
    // The cut value is written with four decimals and may round up past saturation; a ratio that
    // shows as the saturation value is accepted, so the sheet's own entry never raises the
    // message again (on a later recalculation or unit switch).
    if (work_.w <= wsat || Fmt(work_.w, "0.0000") == Fmt(wsat, "0.0000")) return;
    ShowDataError(QString::fromUtf8(message));
    // Example: with wsat 0.014762 the box gets "0.0148", read back just above saturation. On later
    // passes both format as 0.0148, so the ratio is accepted.
    WriteBox(txtHR[row], Fmt(wsat, "0.0000"));
    // Re-read from the box, so the stored ratio matches what is shown.
    work_.w = ValOf(txtHR[row]);
    lastRead_[row][3] = work_.w;
}

// ---- events -------------------------------------------------------------------------------------

void frmPsychSheet::cboAltitude_Click(int row) {
    // The row keeps the altitude of the chosen list entry, and a row with an entered pair is
    // recomputed at it.
    altitude_[row] = psychchart::AltitudeOfListIndex(cboAltitude[row]->currentIndex());
    RecalculateRow(row);
}

std::array<int, 2> frmPsychSheet::EnteredPair(int row) const {
    // Searched in this order, so the first green pair found wins; the result is always (lower
    // column, higher column).
    static constexpr int kPairs[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    for (const auto& pair : kPairs)
        if (IsGreen(row, pair[0]) && IsGreen(row, pair[1])) return {pair[0], pair[1]};
    return {kNone, kNone};
}

void frmPsychSheet::RecalculateRow(int row) {
    const auto [first, second] = EnteredPair(row);
    if (first == kNone) return;
    // Restored from lastRead_, where clamped or adjusted values were saved, rather than from the
    // rounded box texts.
    work_.tdb = lastRead_[row][0];
    work_.twb = lastRead_[row][1];
    work_.rh = lastRead_[row][2];
    work_.w = lastRead_[row][3];
    // The higher column is passed as edited. For dry and wet bulb this gives case 21, so a wet
    // bulb above the dry bulb raises the dry bulb.
    Calculate(row, second, first);
    // With edited as kNone, PutValuesIntoTable greens only `first`, so the next step restores
    // `second`.
    PutValuesIntoTable(row, kNone, first);
    SetBoxColor(row, second, kEntered);
}

void frmPsychSheet::Editable_LostFocus(int row, int column) {
    // Leaving an empty box keeps the earlier remembered column.
    if (!EditableBox(row, column)->text().isEmpty()) remembered_[row] = column;
}

void frmPsychSheet::Editable_Change(int row, int column) {
    // Set while the sheet writes its own results, so those writes start no new calculation.
    if (updating_) return;
    // Taken before reading: a range message may move the focus and with it the remembered column.
    const int remembered = remembered_[row];
    // An emptied box is no entry yet; text that is not a number is flagged at its box and the
    // row is left as it was.
    QLineEdit* box = EditableBox(row, column);
    if (box->text().trimmed().isEmpty()) {
        ui::FlagBox(*box, QString());
        return;
    }
    // When ui::ReadBox refuses the text, it gets the column name for its message, and the row is
    // left unchanged.
    if (!ui::ReadBox(*box, kColumnNames[column])) return;
    // A remembered partner that holds refused text cannot form a pair, so nothing is read or
    // computed.
    if (remembered != kNone && remembered != column && !ui::BoxFlag(*EditableBox(row, remembered)).isEmpty()) return;
    // The edited column is read first; a range message here can move focus, which is why
    // remembered was copied earlier.
    ReadColumn(row, column);
    // With nothing remembered there is no pair yet; with the edited box remembered there is one
    // value only: the row's other boxes are left as they are.
    if (remembered == kNone || remembered == column) return;
    // The remembered box is re-read each time, so the pair uses its current text.
    ReadColumn(row, remembered);
    Calculate(row, column, remembered);
    PutValuesIntoTable(row, column, remembered);
}

void frmPsychSheet::Calculate(int row, int edited, int remembered) {
    const float alt = altitude_[row];
    // Two-digit code: edited 1 (dry bulb) with remembered 4 (humidity ratio) gives 14. Only 12 and
    // 21 behave differently by direction.
    const int pair = edited * 10 + remembered;
    switch (pair) {
    case 12:  // dry bulb edited, wet bulb remembered
        if (work_.tdb < work_.twb) {
            ShowDataError(QStringLiteral("You have entered a dry bulb that is less than the wet bulb.\n"
                                         "The wet bulb will be adjusted downward."));
            work_.twb = work_.tdb;
            // The adjusted wet bulb is saved so a later recalculation starts from it;
            // PutValuesIntoTable shows it.
            lastRead_[row][1] = work_.twb;
        }
        work_.TdbTwb(alt);
        break;
    case 21:  // wet bulb edited, dry bulb remembered
        if (work_.tdb < work_.twb) {
            ShowDataError(QStringLiteral("You have entered a wet bulb that is greater than the dry bulb.\n"
                                         "The dry bulb will be adjusted upward."));
            work_.tdb = work_.twb;
            lastRead_[row][0] = work_.tdb;
        }
        work_.TdbTwb(alt);
        break;
    case 13:
    case 31:
        work_.TdbRH(alt);
        break;
    case 14:
    case 41:
        // Checks the ratio against saturation at the dry bulb before solving.
        LimitHumidityRatio(row, work_.tdb,
                           "You have entered a humidity ratio greater than that at saturation for the given dry bulb "
                           "temperature.\nThe humidity ratio will be adjusted downward.");
        work_.TdbHR(alt);
        break;
    case 23:
    case 32:
        work_.TwbRH(alt);
        break;
    case 24:
    case 42:
        // Here the ratio is checked against saturation at the wet bulb instead.
        LimitHumidityRatio(row, work_.twb,
                           "That humidity ratio is too high for the given wet bulb temperature.\n"
                           "The humidity ratio will be adjusted downward.");
        work_.TwbHR(alt);
        break;
    case 34:
    case 43:
        work_.RHHR(alt);
        break;
    // Any other code leaves work_ as it was read.
    default:
        break;
    }
}

// `edited` is the box being typed in (kNone on a recalculation), which is left as typed; an
// entered relative humidity or humidity ratio keeps the user's text too (it has no units).
void frmPsychSheet::PutValuesIntoTable(int row, int edited, int remembered) {
    clsRefUnits u;
    // Set directly rather than saved, and cleared before the colours are applied.
    updating_ = true;
    auto temperature = [&](float t) { return Fmt(Store(u.Tconv() * static_cast<double>(t) + u.Toff()), "0.0"); };
    // An entered box is the one being typed, or on a recalculation any box already green.
    auto entered = [&](int c) { return c == edited || (edited == kNone && IsGreen(row, c)); };
    for (int c = kDryBulb; c <= kHR; ++c)
        if (c != edited) ui::FlagBox(*EditableBox(row, c), QString());   // computed values replace refused text
    // Temperatures are rewritten from stored °C in the shown units, so a clamp or a unit switch
    // shows up here.
    if (edited != kDryBulb) txtDB[row]->setText(temperature(work_.tdb));
    if (edited != kWetBulb) txtWB[row]->setText(temperature(work_.twb));
    // The fraction is shown as whole percent: 0.554 becomes "55".
    if (!entered(kRH)) txtRH[row]->setText(Fmt(Store(work_.rh * 100.0), "0"));
    if (!entered(kHR)) txtHR[row]->setText(Fmt(work_.w, "0.0000"));
    txtH[row]->setText(Fmt(psychchart::DisplayEnthalpy(work_.h), "0.00"));
    txtPP[row]->setText(Fmt(u.Pconv() * work_.pw, "0.000"));
    txtD[row]->setText(Fmt(Store(u.Dconv() * static_cast<double>(work_.density)), "0.000"));
    txtDP[row]->setText(temperature(work_.dewPoint));
    updating_ = false;
    // The pair's two columns turn green and the rest yellow. On a recalculation only `remembered`
    // turns green here.
    for (int c = kDryBulb; c <= kHR; ++c) SetBoxColor(row, c, (c == remembered || c == edited) ? kEntered : kComputed);
}

// A unit switch relabels, moves every altitude onto the new list's grid and recalculates every
// filled row from its entered values.
void frmPsychSheet::PutDataIntoForm() {
    // Records the units now shown before the labels and lists are rebuilt.
    NoteUnitsShown();
    clsRefUnits u;
    SetUnitLabels();
    FillAltitudeLists();
    auto temperature = [&](float t) { return Fmt(Store(u.Tconv() * static_cast<double>(t) + u.Toff()), "0.0"); };
    for (int r = 0; r < kRows; ++r) {
        updating_ = true;
        // Snaps each altitude onto the new list: it takes the matching index, then the altitude of
        // that entry, so altitude_ matches what is shown.
        cboAltitude[r]->setCurrentIndex(psychchart::ListIndexOfAltitude(altitude_[r]));
        altitude_[r] = psychchart::AltitudeOfListIndex(cboAltitude[r]->currentIndex());
        updating_ = false;
        // Rows with an entered pair are fully recomputed; rows with one value only get their
        // temperatures converted, because percent and ratio read the same in both systems.
        if (EnteredPair(r)[0] != kNone) {
            RecalculateRow(r);
            continue;
        }
        // A row with one value so far: that value in the new units.
        if (!txtDB[r]->text().isEmpty()) WriteBox(txtDB[r], temperature(lastRead_[r][0]));
        if (!txtWB[r]->text().isEmpty()) WriteBox(txtWB[r], temperature(lastRead_[r][1]));
    }
}

bool frmPsychSheet::eventFilter(QObject* watched, QEvent* e) {
    // Focus taken by a message box or a pop-up is not the user leaving the box.
    const auto leaves = [e] {
        // The cast is reached only after the FocusOut check, because && short-circuits.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    // Finds the row and column of the watched box by scanning all 28 editable boxes.
    if (e->type() == QEvent::FocusOut && leaves())
        for (int r = 0; r < kRows; ++r)
            for (int c = kDryBulb; c <= kHR; ++c)
                if (watched == EditableBox(r, c)) Editable_LostFocus(r, c);
    // The event is passed on and never consumed, so the box still handles its own focus change.
    return ChildForm::eventFilter(watched, e);
}
