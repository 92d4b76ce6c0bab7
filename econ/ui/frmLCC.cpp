/*
 * Builds the life-cycle cost window: an explanation tab whose pane shows the "LCC" screen text,
 * and an example tab with a frame of labelled input boxes and a frame of read-only result boxes.
 * Each edit of an input box calls txtLCC_Change, which reads the text, stores the value in values_
 * and calls DoExampleCalculations. That method passes values_ to econ::ComputeLifeCycleCost,
 * writes each result or a dash, and marks every input box with its own typing problem or a problem
 * the computation reports. Form_Load, run last in the constructor, fills the boxes with their
 * default texts one by one, each followed by a computation. Resizing refits the tabs and
 * recomputes.
 */
#include "econ/ui/frmLCC.h"

#include "ui/Accessibility.h"
#include "ui/FormHelpers.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Background of the read-only result boxes (0xBBGGRR, pale yellow).
constexpr int32_t kResultBackground = 0xC0FFFF;

// The inputs in the order they stand in their frame: box, name label, unit label.  The demand
// price is per kW of billing demand per month: the example charges it for six billing months a
// year.
struct InputRow {
    // Index of the box in txtLCC and values_, and the number in its object names.
    int box;
    // Shown as the row's label and also used by InputName as the box's name in messages.
    const char* name;
    const char* unit;
};
// Rows are listed in display order; the box field, not the position, decides where each row's box
// is stored.
constexpr InputRow kInputRows[econ::kLccInputs] = {
    {econ::kCapitalCost, "Capital cost", "$ x 1000"},
    {econ::kLoanFraction, "Loan fraction", "percent"},
    {econ::kLoanTerm, "Loan term", "years"},
    {econ::kLoanInterest, "Loan interest rate", "percent"},
    {econ::kDiscountRate, "Discount rate", "percent"},
    {econ::kInflationRate, "Inflation rate", "percent"},
    {econ::kSystemLife, "System life", "years"},
    {econ::kSalvageValue, "Salvage value", "$ x 1000"},
    {econ::kCostOfEnergy, "Cost of energy", "\u00A2 / kWh"},
    {econ::kCostOfDemand, "Cost of demand", "$ / kW / month"},
    {econ::kEnergyEscalation, "Escalation rate", "% per year"},
    {econ::kAnnualOM, "Annual O&M cost", "$ x 1000 / yr"},
    {econ::kOMEscalation, "Escalation rate", "% per year"},
    {econ::kTaxRate, "Tax rate", "percent"},
    {econ::kTaxCreditRate, "Tax credit rate", "percent"},
};

constexpr const char* kResultNames[econ::kLccResults] = {
    "Down payment", "Cost of loan", "Tax deduction for interest", "Tax credit", "Depreciation",
    "Salvage value", "Cost of energy", "Cost of demand", "O&M cost", "TOTAL:"};

// Layout of the example tab, twips.
constexpr int kRowPitch = 300;
// Every label and box in the example is this tall.
constexpr int kBoxHeight = 270;
// Both frames start at this top, so their rows line up side by side.
constexpr int kFrameTop = 1020;
// Offset of a frame's first row below the frame's own top.
constexpr int kFirstRow = 300;

// Places a label with the shared box height at a twips position and returns it, so the caller can
// name it.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    ui::TryMove(*l, left, top, width, kBoxHeight);
    return l;
}

} // namespace

frmLCC::frmLCC(QWidget* parent) : ChildForm("frmLCC", parent) {
    DesignWidthTwips = 9420;
    DesignHeightTwips = 6900;
    setWindowTitle(QStringLiteral("Life cycle cost"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto* explanation = new QWidget;
    auto* example = new QWidget;
    SSTab1->addTab(explanation, QStringLiteral("Explanation"));
    SSTab1->addTab(example, QStringLiteral("Example"));

    rtbExplanation = ui::MakeTextPane(explanation, "rtbExplanation");
    ui::TryMove(*rtbExplanation, 60, 30, 9000, 6000);

    Label3 = new QLabel(example);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    Label3->setText(QStringLiteral(
        "This example considers a 100-ton electric chiller with COP of 3 is used for 8 months of the year (running "
        "at 100% capacity at least once during 4 months and at 50% capacity at least once during four months), and "
        "the total load is equivalent to 1000 hours at peak capacity.  "));
    ui::TryMove(*Label3, 120, 90, 8900, 840);

    Frame1 = new QGroupBox(QStringLiteral("Input values"), example);
    Frame1->setObjectName("Frame1");
    // The height fits all rows plus a margin: for fifteen inputs it is 300 + 15 × 300 + 120 = 4920
    // twips.
    ui::TryMove(*Frame1, 120, kFrameTop, 4800, kFirstRow + econ::kLccInputs * kRowPitch + 120);
    for (int row = 0; row < econ::kLccInputs; ++row) {
        const InputRow& in = kInputRows[row];
        const int top = kFirstRow + row * kRowPitch;
        MakeLabel(Frame1, QString::fromUtf8(in.name), 120, top, 1900)->setObjectName(QStringLiteral("lblName_%1").arg(in.box));
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("txtLCC_%1").arg(in.box));
        box->setAlignment(Qt::AlignRight);
        ui::TryMove(*box, 2040, top, 1000, kBoxHeight);
        // The lambda captures the box index by value, so each box reports its own index. No text
        // is set yet, so nothing fires until Form_Load.
        connect(box, &QLineEdit::textChanged, this, [this, b = in.box] { txtLCC_Change(b); });
        // Must be stored before Form_Load, because any recomputation reads every input box.
        txtLCC[in.box] = box;
        // Two rows read "Escalation rate": the energy one and the O&M one.
        if (in.box == econ::kEnergyEscalation) ui::SetCaption(*box, QStringLiteral("Energy escalation rate"), nullptr, QString::fromUtf8(in.unit));
        if (in.box == econ::kOMEscalation) ui::SetCaption(*box, QStringLiteral("O&M escalation rate"), nullptr, QString::fromUtf8(in.unit));
        MakeLabel(Frame1, QString::fromUtf8(in.unit), 3120, top, 1560)->setObjectName(QStringLiteral("lblUnit_%1").arg(in.box));
    }

    Frame3 = new QGroupBox(QStringLiteral("Final results"), example);
    Frame3->setObjectName("Frame3");
    // Given the same height as the input frame so the two frames end level.
    ui::TryMove(*Frame3, 5040, kFrameTop, 4020, kFirstRow + econ::kLccInputs * kRowPitch + 120);
    for (int k = 0; k < econ::kLccResults; ++k) {
        // TOTAL stands below a rule, one row further down.
        const int top = kFirstRow + (k == 9 ? 10 : k) * kRowPitch + (k == 9 ? 60 : 0);
        MakeLabel(Frame3, QString::fromUtf8(kResultNames[k]), 120, top, 2300,
                  Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(Frame3);
        box->setObjectName(QStringLiteral("txtResults_%1").arg(k));
        box->setReadOnly(true);
        // Click focus keeps these read-only boxes out of the Tab order, while they can still be
        // clicked.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setAlignment(Qt::AlignRight);
        ui::SetBoxBackground(*box, kResultBackground);
        ui::TryMove(*box, 2520, top, 1320, kBoxHeight);
        txtResults[k] = box;
    }
    auto* rule = new QFrame(Frame3);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The rule sits at 300 + 9 × 300 + 60 = 3060, between the last cost row (2700 to 2970) and the
    // total at 3360.
    ui::TryMove(*rule, 2520, kFirstRow + 9 * kRowPitch + 60, 1320, 60);
    auto* note = MakeLabel(Frame3, QStringLiteral("ALL COSTS SHOWN ARE IN THOUSANDS OF DOLLARS"), 60,
                           kFirstRow + 12 * kRowPitch, 3900, Qt::AlignCenter);
    note->setObjectName("lblThousands");
    note->setWordWrap(true);
    ui::TrySetHeight(*note, 2 * kBoxHeight);

    // Runs last because the first setText in Form_Load already triggers a computation that reads
    // all the boxes.
    Form_Load();
}

void frmLCC::Form_Load() {
    ui::ShowScreenText(*rtbExplanation, "LCC");
    SSTab1->setCurrentIndex(0);
    for (int box = 0; box < econ::kLccInputs; ++box) {
        // A box that already holds the default text raises no change; store and compute anyway.
        txtLCC[box]->setText(QString::fromLatin1(econ::kLccDefaultTexts[box]));
        txtLCC_Change(box);
    }
}

// Text that is not a number is flagged at its box; the example keeps the box's last number.
namespace {
// A box's name as its messages give it, and the unit text it may carry (a percentage its sign).
const char* InputName(int box) {
    // Linear search through the row table; a box not in the table gets an empty name.
    for (const InputRow& in : kInputRows)
        if (in.box == box) return in.name;
    return "";
}
// Percentage boxes accept a typed "%" sign, and other boxes accept no unit.
const char* TypedUnit(int box) { return econ::LccInputIsPercent(box) ? "%" : ""; }
} // namespace

void frmLCC::txtLCC_Change(int box) {
    const auto typed = ui::ReadBox(*txtLCC[box], InputName(box), TypedUnit(box));
    // Refused text leaves the previous value in values_ and skips the recomputation.
    if (!typed) return;
    // The stored form comes from econ::LccStoredValue rather than from the typed number directly.
    values_[box] = econ::LccStoredValue(box, *typed);
    DoExampleCalculations();
}

void frmLCC::DoExampleCalculations() {
    const econ::LccOutcome outcome = econ::ComputeLifeCycleCost(values_);
    for (int k = 0; k < econ::kLccResults; ++k) {
        const auto& r = outcome.results[k];
        // An empty result shows an em dash. Others use one decimal with thousands separators, in
        // thousands of dollars as the note says.
        txtResults[k]->setText(r ? ui::Fmt(*r, "$#,##0.0") : QStringLiteral("\u2014"));
        txtResults[k]->setToolTip(r ? QString() : QStringLiteral("Cannot be computed: see the input marked in red."));
    }
    // A box holding refused text keeps saying so; the others show why a result cannot be computed.
    for (int box = 0; box < econ::kLccInputs; ++box) {
        // A typing problem wins. Otherwise the last problem the computation lists for this box is
        // used, and an empty reason is passed when there is none.
        QString reason = ui::TypedProblem(*txtLCC[box], InputName(box), TypedUnit(box));
        if (reason.isEmpty())
            for (const econ::LccProblem& p : outcome.problems)
                if (p.box == box) reason = ui::Q(p.reason);
        ui::FlagBox(*txtLCC[box], reason);
    }
}

void frmLCC::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    const int tabWidth = ui::FormWidth(*this) - 120, tabHeight = ui::FormHeight(*this) - 400;
    // Skipped when the window is too small to give the tabs a non-negative size.
    if (tabWidth >= 0 && tabHeight >= 0) ui::TryMove(*SSTab1, 0, 0, tabWidth, tabHeight);
    if (tabWidth > 200) ui::TrySetWidth(*rtbExplanation, tabWidth - 200);
    if (tabHeight > 520) ui::TrySetHeight(*rtbExplanation, tabHeight - 520);
    DoExampleCalculations();
}

void frmLCC::resizeEvent(QResizeEvent* e) {
    // The base class handles the event first, then the form refits its widgets.
    ChildForm::resizeEvent(e);
    Form_Resize();
}
