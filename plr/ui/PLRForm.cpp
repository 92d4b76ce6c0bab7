#include "plr/ui/PLRForm.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "ui/Accessibility.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"
#include "ui/Drawing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using ui::Q;

namespace {

// Layout inside the tabs, twips.
constexpr int kPaneLeft = 60;
constexpr int kPaneTop = 30;
constexpr int kPaneWidthLess = 180;     // explanation and summary: tab width - 180
constexpr int kPaneHeightLess = 510;    // every pane: tab height - 510
constexpr int kInputsWidth = 3120;      // the input frames left of the table
constexpr int kGridLeft = 3240;
constexpr int kGridWidthLess = 3300;    // table: tab width - 3300

// The bin table's column widths, twips, and what the table needs besides its columns to show
// every one of them (the vertical scroll bar comes on top).
constexpr int kBinRangeColWidth = 1000;
constexpr int kBinColWidth = 800;
constexpr int kTableFrameTwips = 90;
int TableWidthTwips(int cols) { return kBinRangeColWidth + (cols - 1) * kBinColWidth; }

constexpr int kSliderMax = 1000;
constexpr int32_t kPlotWhite = 0xFFFFFF;

// The standard plot, twips, and the smallest the chart is shrunk to on a short surface.
constexpr float kPlotWidth = 4000;
constexpr float kPlotHeight = 3000;
constexpr float kMinPlotHeight = 600;

const clsPLRUnits& Units() {
    static const clsPLRUnits fallback;
    return gPLRUnits ? *gPLRUnits : fallback;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QGridLayout* TightGrid(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->setContentsMargins(4, 2, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    return g;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading

PLRForm::PLRForm(const plr::Equipment& equipment, QWidget* parent)
    : ChildForm(equipment.formName, parent), equipment_(equipment) {
    DesignWidthTwips = equipment.minWidth;
    DesignHeightTwips = equipment.minHeight;
    setWindowTitle(QString::fromUtf8(equipment.caption));
    setFont(ui::DefaultFont());
    BuildControls();

    // Form_Load: the site list, the default site with its bins, the explanation, the default
    // inputs and coefficients; the one analysis that counts runs last with everything in place.
    clsWeatherSite listed;
    for (int16_t n = 1; n <= kSites; ++n) {
        try {
            listed.Read_Weather_Data_From_File(n, false);
        } catch (const std::exception&) {
            break;   // the list ends at the last site the database holds
        }
        cboLocation->addItem(Q(listed.Site_name()));
    }
    SSTab1->setCurrentIndex(0);
    ui::ShowScreenText(*rtbExplanation, equipment.textId);
    values_.assign(equipment.inputs.size(), 0.0f);
    for (size_t k = 0; k < equipment.inputs.size(); ++k) sliInput[k]->setValue(equipment.inputs[k].defaultPosition);
    for (int j = 0; j < 4; ++j) txtPLR[j]->setText(Q(core::ShortText(static_cast<double>(equipment.coefficients[j]), 7)));
    // The window opens wide enough for every column of the bin table beside the inputs; it may be
    // made as small as the design size.
    const int cols = equipment.present(plr::Analysis{}, std::string(), Units()).cols;
    const int scrollBar = static_cast<int>(std::ceil(ui::PixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent))));
    DesignWidthTwips = std::max(equipment.minWidth, kGridWidthLess + ui::kFrameWidthTwips + TableWidthTwips(cols) +
                                                        scrollBar + kTableFrameTwips);
    setMinimumSize(ui::DesignClientSize(equipment.minWidth, equipment.minHeight));
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));
    for (size_t k = 0; k < equipment.inputs.size(); ++k) sliInput_Scroll(static_cast<int>(k));
    for (int j = 0; j < 4; ++j) txtPLR_Change(j);
    if (cboLocation->count() > kDefaultSite) cboLocation->setCurrentIndex(kDefaultSite);
    loading_ = false;
    cboLocation_Click(cboLocation->currentIndex());
}

void PLRForm::BuildControls() {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);
    QWidget* pages[3];
    for (const char* caption : {"Explanation", "Bin calculations", "Summary of results"}) {
        pages[SSTab1->count()] = new QWidget;
        SSTab1->addTab(pages[SSTab1->count()], QString::fromLatin1(caption));
    }

    rtbExplanation = ui::MakeTextPane(pages[0], "rtbExplanation");

    // The inputs, in a pane that scrolls only if the window is made smaller than its design.
    inputsPane_ = new QScrollArea(pages[1]);
    inputsPane_->setObjectName(QStringLiteral("inputsPane"));
    inputsPane_->setFrameShape(QFrame::NoFrame);
    inputsPane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputsPane_->setWidgetResizable(true);
    auto* inputs = new QWidget;
    auto* column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    Frame1 = new QGroupBox(QStringLiteral("Building characteristics"), inputs);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    fraInputs = new QGroupBox(QStringLiteral("System characteristics"), inputs);
    fraInputs->setObjectName(QStringLiteral("fraInputs"));
    fraPLR = new QGroupBox(QStringLiteral("PLR coefficients"), inputs);
    fraPLR->setObjectName(QStringLiteral("fraPLR"));
    QGridLayout* building = TightGrid(Frame1);
    QGridLayout* system = TightGrid(fraInputs);

    auto* lblLocation = new QLabel(QStringLiteral("Location"), Frame1);
    cboLocation = new QComboBox(Frame1);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboLocation->setMinimumContentsLength(6);
    cboLocation->view()->setMinimumWidth(ui::TwipsToPixels(3600));
    // The list takes the frame's width beside its label, so that long site names show whole.
    auto* locationRow = new QHBoxLayout;
    locationRow->setSpacing(4);
    locationRow->addWidget(lblLocation);
    locationRow->addWidget(cboLocation, 1);
    building->addLayout(locationRow, 0, 0, 1, 2);
    building->setColumnStretch(1, 1);

    AddInputRows(building, system);

    system->setColumnStretch(1, 1);

    BuildCoefficients();

    column->addWidget(Frame1);
    column->addWidget(fraInputs);
    column->addWidget(fraPLR);
    column->addStretch(1);
    inputsPane_->setWidget(inputs);

    griData = new ui::Grid(pages[1]);
    griData->setObjectName(QStringLiteral("griData"));

    picResults = new ui::DrawingSurface(pages[2]);
    picResults->setObjectName(QStringLiteral("picResults"));
    picResults->SetBorderStyle(1);
    picResults->SetBackColor(kPaleYellow);

    connect(cboLocation, &QComboBox::currentIndexChanged, this, &PLRForm::cboLocation_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Form_Resize(); });
}

// One row per input of the equipment, in the building or the system frame: its caption, its value
// and its slider.  A slider runs the analysis when its change is final.
void PLRForm::AddInputRows(QGridLayout* building, QGridLayout* system) {
    for (size_t i = 0; i < equipment_.inputs.size(); ++i) {
        const plr::InputSpec& spec = equipment_.inputs[i];
        QGroupBox* box = spec.building ? Frame1 : fraInputs;
        QGridLayout* grid = spec.building ? building : system;
        const int k = static_cast<int>(i) + 1;
        auto* label = WrappedLabel(QString::fromUtf8(spec.label), box);
        label->setObjectName(QStringLiteral("lblInput_%1").arg(k));
        auto* text = new QLineEdit(box);
        text->setObjectName(QStringLiteral("txtInput_%1").arg(k));
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setAlignment(Qt::AlignCenter);
        text->setFixedWidth(ui::TwipsToPixels(1560));
        ui::SetBoxBackground(*text, kPaleYellow);
        auto* slider = new QSlider(Qt::Horizontal, box);
        slider->setObjectName(QStringLiteral("sliInput_%1").arg(k));
        slider->setRange(0, kSliderMax);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickInterval(100);
        slider->setTickPosition(QSlider::TicksBelow);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0, 1, 2);
        grid->addWidget(text, row + 1, 0);
        grid->addWidget(slider, row + 1, 1);
        lblInput.push_back(label);
        txtInput.push_back(text);
        sliInput.push_back(slider);

        const int index = static_cast<int>(i);
        connect(slider, &QSlider::valueChanged, this, [this, index, slider] {
            sliInput_Scroll(index);
            // A keyboard, wheel or page-click change is final at once; a drag waits for release.
            if (!slider->isSliderDown()) RunAnalysis();
        });
        connect(slider, &QSlider::sliderReleased, this, [this] { RunAnalysis(); });
    }
}

// The four part-load coefficients, two to a row, and their sum under them.
void PLRForm::BuildCoefficients() {
    QGridLayout* coefficients = TightGrid(fraPLR);
    const char* names[4] = {"A:", "B:", "C:", "D:"};
    for (int j = 0; j < 4; ++j) {
        auto* label = new QLabel(QString::fromLatin1(names[j]), fraPLR);
        auto* box = new QLineEdit(fraPLR);
        box->setObjectName(QStringLiteral("txtPLR_%1").arg(j));
        box->setMinimumWidth(ui::TwipsToPixels(900));
        coefficients->addWidget(label, j / 2, (j % 2) * 2);
        coefficients->addWidget(box, j / 2, (j % 2) * 2 + 1);
        txtPLR.push_back(box);
        ui::SetCaption(*box, QStringLiteral("Part-load coefficient ") + QLatin1Char('A' + j));
        connect(box, &QLineEdit::textChanged, this, [this, j] { txtPLR_Change(j); });
    }
    coefficients->setColumnStretch(1, 1);
    coefficients->setColumnStretch(3, 1);
    coefficients->addWidget(WrappedLabel(QStringLiteral("The coefficients should sum to 1."), fraPLR), 2, 0, 1, 4);
    lblPLRSum = WrappedLabel(QString(), fraPLR);
    lblPLRSum->setObjectName(QStringLiteral("lblPLRSum"));
    coefficients->addWidget(lblPLRSum, 3, 0, 1, 4);
}

// ---------------------------------------------------------------------------------------------
// Events

void PLRForm::cboLocation_Click(int position) {
    if (loading_ || position < 0) return;
    try {
        site_.Read_Weather_Data_From_File(static_cast<int16_t>(position + 1), true);
    } catch (const std::exception&) {
        // A site the reference data cannot supply: the previous site's bins stay.
    }
    for (int k = plr::kFirstBin; k <= plr::kLastBin; ++k)
        bins_[static_cast<size_t>(k - plr::kFirstBin)] = site_.Bin_Hours(static_cast<int16_t>(k));
    RunAnalysis();
}

void PLRForm::WriteInput(int k) {
    const QString text = Q(equipment_.inputs[k].show(values_[k], Units()));
    txtInput[k]->setText(text);
    sliInput[k]->setToolTip(text);
}

void PLRForm::sliInput_Scroll(int k) {
    const plr::InputSpec& spec = equipment_.inputs[k];
    values_[k] = plr::SliderValue(spec.offset, spec.span, sliInput[k]->value());
    WriteInput(k);
}

void PLRForm::txtPLR_Change(int j) {
    // Text that is not a number is flagged at its box and the curve keeps the box's last number;
    // a number beyond the limit is taken at the limit, and the box says so.
    static const char* const names[4] = {"Coefficient A", "Coefficient B", "Coefficient C", "Coefficient D"};
    const auto typed = ui::ReadBox(*txtPLR[j], names[j]);
    if (!typed) return;
    const float c = plr::CoefficientFromNumber(*typed);
    ui::FlagBox(*txtPLR[j], plr::CoefficientClamped(*typed)
                                ? QStringLiteral("Beyond the limit: the coefficient is taken as ") + ui::Fmt(c, "#,##0")
                                : QString());
    switch (j) {
    case 0: curve_.A = c; break;
    case 1: curve_.B = c; break;
    case 2: curve_.C = c; break;
    default: curve_.D = c; break;
    }
    lblPLRSum->setText(Q(plr::SumCaption(curve_)));
    RunAnalysis();
}

void PLRForm::PutDataIntoForm() {
    for (size_t k = 0; k < values_.size(); ++k) WriteInput(static_cast<int>(k));
    RunAnalysis();
}

void PLRForm::resizeEvent(QResizeEvent* event) {
    ChildForm::resizeEvent(event);
    Form_Resize();
}

void PLRForm::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // Each sizing on its own: one that cannot be applied is skipped.
    ui::TrySetWidth(*SSTab1, ui::FormWidth(*this) - ui::kFrameWidthTwips);
    ui::TrySetHeight(*SSTab1, ui::FormHeight(*this) - equipment_.tabHeightLess);
    // The pages are what the tabs leave below their bar (only the page shown follows a resize
    // at once; the others take its size when they are chosen).
    const double pageW = ui::PixelsToTwips(SSTab1->currentWidget()->width());
    const double pageH = ui::PixelsToTwips(SSTab1->currentWidget()->height());
    const double tabW = ui::WidthTwips(*SSTab1);
    const double paneH = std::min(pageH - 2 * kPaneTop, ui::HeightTwips(*SSTab1) - static_cast<double>(kPaneHeightLess));
    const double paneW = std::min(pageW - 2 * kPaneLeft, tabW - kPaneWidthLess);
    ui::TryMove(*rtbExplanation, kPaneLeft, kPaneTop, paneW, paneH);
    picResults->Move(kPaneLeft, kPaneTop, std::max(0.0, paneW), std::max(0.0, paneH));
    ui::TryMove(*inputsPane_, kPaneLeft, kPaneTop, kInputsWidth, paneH);
    ui::TryMove(*griData, kGridLeft, kPaneTop, std::min(tabW - kGridWidthLess, pageW - kGridLeft - kPaneLeft), paneH);
    if (!loading_) ShowPLRSummary();
}

// ---------------------------------------------------------------------------------------------
// Analysis, table and summary

void PLRForm::RunAnalysis() {
    if (loading_) return;
    ++analysisCount_;
    results_ = equipment_.analyse(bins_, values_, curve_);
    shown_ = equipment_.present(results_, site_.Site_name(), Units());
    FillGrid();
    ShowPLRSummary();
}

void PLRForm::FillGrid() {
    ui::Grid& g = *griData;
    plrui::FillBinTable(g, shown_);
    for (int c = 2; c < shown_.cols; ++c) {
        g.SetTextMatrix(0, c, Q(shown_.headers[c]));
        g.SetTextMatrix(1, c, Q(shown_.units[c]));
    }
    for (size_t i = 0; i < shown_.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        const plr::Shown::Row& r = shown_.rows[i];
        for (int c = 2; c < shown_.cols; ++c) g.SetTextMatrix(row, c, Q(r.cells[c]));
    }
    const int totals = static_cast<int>(shown_.rows.size()) + 2;
    for (int c = 1; c < shown_.cols; ++c) {
        if (shown_.totals[c].empty()) continue;
        g.SetTextMatrix(totals, c, Q(shown_.totals[c]));
        g.SetCellFontBold(totals, c, true);
    }
}

void PLRForm::ShowPLRSummary() {
    ui::DrawingSurface& p = *picResults;
    summaryLines_.clear();
    chartRect_ = QRectF();
    p.SetForeColor(ui::vbBlack);
    for (const plr::SummaryLine& line : shown_.summary) {
        const QString text = Q(line.text);
        switch (line.kind) {
        case plr::SummaryLine::Title: plrui::PrintSummaryTitle(p, text); break;
        case plr::SummaryLine::Text: plrui::PrintSummaryLine(p, text); break;
        case plr::SummaryLine::Warning: plrui::PrintSummaryWarning(p, text); break;
        }
        summaryLines_ << text;
    }
    if (shown_.summary.empty()) p.Cls();
    p.SetChartData({});
    if (shown_.chart) {
        chartRect_ = plrui::DrawPLRChart(p, Q(shown_.chartTitle), shown_.yMax, shown_.values);
        summaryLines_ << Q(shown_.chartTitle);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared procedures

namespace plrui {

void FillBinTable(ui::Grid& grid, const plr::Shown& shown) {
    const clsPLRUnits& u = Units();
    const int n = static_cast<int>(shown.rows.size());
    grid.SetRows(1);
    grid.Clear();
    grid.SetRows(n + 3);
    grid.SetCols(shown.cols);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.SetTextMatrix(0, 0, QStringLiteral("Bin range"));
    grid.SetTextMatrix(0, 1, QStringLiteral("Hours in bin"));
    grid.SetTextMatrix(1, 0, Q(u.Tunits()).trimmed());
    grid.SetTextMatrix(1, 1, QStringLiteral("Hrs"));
    grid.SetUnitsRow(1);
    const float tc = u.Tconv(), to = u.Toff();
    for (int i = 0; i < n; ++i) {
        const plr::Shown::Row& r = shown.rows[i];
        grid.SetTextMatrix(i + 2, 0, ui::Fmt(r.lowerT * tc + to, "0") + " to " + ui::Fmt((r.lowerT + 5) * tc + to, "0"));
        grid.SetTextMatrix(i + 2, 1, ui::Fmt(r.hours, "0"));
    }
    grid.SetMergeCells(ui::flexMergeFree);
    for (int r = 0; r < n + 3; ++r) grid.SetMergeRow(r, false);
    grid.SetWordWrap(true);
    grid.SetRowHeight(0, 500);
    for (int c = 0; c < shown.cols; ++c) {
        grid.SetColAlignment(c, ui::flexAlignCenterCenter);
        grid.SetColWidth(c, kBinColWidth);
    }
    grid.SetColWidth(0, kBinRangeColWidth);
    grid.SetTextMatrix(n + 2, 0, QStringLiteral("Totals"));
    grid.SetCellFontBold(n + 2, 0, true);
}

namespace {
void PrintCentred(ui::DrawingSurface& s, const QString& text) {
    s.SetCurrentX(s.ScaleLeft() + s.ScaleWidth() / 2 - s.TextWidth(text) / 2);
    s.Print(text);
}
} // namespace

void PrintSummaryTitle(ui::DrawingSurface& surface, const QString& text) {
    surface.Cls();
    surface.Print();
    surface.SetFontBold(true);
    PrintCentred(surface, text);
    surface.Print();
    surface.SetFontBold(false);
}

void PrintSummaryLine(ui::DrawingSurface& surface, const QString& text) { PrintCentred(surface, text); }

void PrintSummaryWarning(ui::DrawingSurface& surface, const QString& text) {
    surface.SetForeColor(ui::vbRed);
    PrintCentred(surface, text);
    surface.SetForeColor(ui::vbBlack);
}

QRectF DrawPLRChart(ui::DrawingSurface& s, const QString& title, float yMax,
                    const std::array<float, plr::kCurvePoints>& values) {
    if (!(yMax > 0) || !std::isfinite(yMax)) yMax = 1;
    const float W = s.ScaleWidth(), H = s.ScaleHeight();
    const float th = s.TextHeight(QStringLiteral("0"));
    s.Print();
    const float titleY = s.CurrentY();
    // Half a line between the title and the plot keeps the top value number clear of the title.
    const float y0 = std::round(titleY + th * 1.5f);
    // Room below the plot: ticks and their numbers, then the axis name; room on each side for
    // the value numbers.  A surface too short for the standard plot gets a shorter one of the
    // full width, which reads better than a smaller copy.
    const float below = 300 + th + th / 2;
    const float side = 50 + s.TextWidth(ui::Fmt(yMax, "0.00")) + 100;
    const float ph = std::max(std::min(kPlotHeight, H - y0 - below), kMinPlotHeight);
    const float pw = std::max(std::min(kPlotWidth, W - 2 * side), kMinPlotHeight);
    const float x0 = W / 2 - pw / 2 - 50;

    s.SetFontBold(true);
    s.SetCurrentX(x0 + pw / 2 - s.TextWidth(title) / 2);
    s.SetCurrentY(titleY);
    s.Print(title);
    s.SetFontBold(false);

    s.SetDrawWidth(1);
    s.FilledBox(x0, y0, x0 + pw, y0 + ph, kPlotWhite);
    for (int i = 0; i <= 10; ++i) {
        const float x = x0 + pw * i / 10, y = y0 + ph * i / 10;
        s.Line(x, y0, x, y0 + ph, ui::chart::kGridGrey);
        s.Line(x0, y, x0 + pw, y, ui::chart::kGridGrey);
    }
    // On a plot made smaller the numbers of every second grid line are left out where they
    // would run into each other.
    const int xStep = s.TextWidth(QStringLiteral("0.0")) * 1.3f > pw / 10 ? 2 : 1;
    const int yStep = th * 1.1f > ph / 10 ? 2 : 1;
    for (int i = 0; i <= 10; ++i) {
        const float x = x0 + pw * i / 10;
        s.Line(x, y0 + ph, x, y0 + ph + 100, ui::vbBlack);
        if (i % xStep == 0) {
            const QString xl = ui::Fmt(i / 10.0f, "0.0");
            s.SetCurrentX(x - s.TextWidth(xl) / 2);
            s.SetCurrentY(y0 + ph + 100);
            s.Print(xl);
        }
        if (i % yStep == 0) {
            const QString yl = ui::Fmt(i * yMax / 10, "0.00");
            s.SetCurrentX(x0 + pw + 50);
            s.SetCurrentY(y0 + ph - ph * i / 10 - s.TextHeight(yl) / 2);
            s.Print(yl);
        }
    }
    const QString axis = QStringLiteral("PLR");
    s.SetCurrentX(x0 + pw / 2 - s.TextWidth(axis) / 2);
    s.SetCurrentY(y0 + ph + 100 + th);
    s.Print(axis);

    s.SetDrawWidth(2);
    s.Box(x0, y0, x0 + pw, y0 + ph, ui::vbBlack);
    // The curve, each segment clipped to the plot (a typed curve may leave 0..yMax).
    auto yOf = [&](float v) { return y0 + ph - v / yMax * ph; };
    for (int j = 1; j < plr::kCurvePoints; ++j) {
        float xa = x0 + pw * (j - 1) / 20, xb = x0 + pw * j / 20;
        float va = values[j - 1], vb = values[j];
        if (!std::isfinite(va) || !std::isfinite(vb)) continue;
        if ((va < 0 && vb < 0) || (va > yMax && vb > yMax)) continue;
        auto clip = [&](float& xs, float& vs, float xo, float vo) {
            const float limit = vs < 0 ? 0.0f : vs > yMax ? yMax : vs;
            if (limit != vs) {
                xs = xs + (xo - xs) * (limit - vs) / (vo - vs);
                vs = limit;
            }
        };
        clip(xa, va, xb, vb);
        clip(xb, vb, xa, va);
        if (va < 0 || va > yMax || vb < 0 || vb > yMax) continue;
        s.Line(xa, yOf(va), xb, yOf(vb), ui::vbBlack);
    }
    // The curve's points for the clipboard, the measure named as the title names it.
    const qsizetype versus = title.indexOf(QStringLiteral(" versus "));
    ui::SeriesTable table({QStringLiteral("PLR"), versus > 0 ? title.left(versus) : title});
    for (int j = 0; j < plr::kCurvePoints; ++j)
        if (std::isfinite(values[j])) table.Row({j / 20.0, values[j]});
    s.SetChartData(table.Text());
    return QRectF(x0, y0, pw, ph);
}

} // namespace plrui
