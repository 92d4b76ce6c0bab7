/*
 * Runs the bin-method heating analysis of the global building at the global weather site and shows
 * it on four tabbed pages: an explanation with three figures filled in, a grid with one row per
 * bin, a chart page and a drawn summary. Do_Bin_Calculations is the hub. It stores the analysis in
 * results_, fills the explanation and the grid rows, then calls DrawSummary, which reads only
 * results_. The two charts read the building's heat-pump table and the site's bin hours directly,
 * and each also hands its numbers to the chart box as a table. MakeTable has to run before rows
 * are written, because it lays out the two header rows the bin rows sit under.
 */
#include "loads/ui/frmBinResults.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/ScreenText.h"
#include "core/Units.h"
#include "core/Val.h"
#include "loads/clsBuilding.h"
#include "climate/clsWeatherSite.h"
#include "loads/ui/HourlyPlotAxis.h"
#include "loads/ui/LoadsScreenStyle.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <exception>

using loadsui::Fmt;
using ui::Q;

namespace {

// The plot inside its chart box, twips: room on the left for the capacity labels and on the
// right for the legend.
constexpr int kPlotLeft = 750;
constexpr int kPlotTop = 150;
constexpr int kPlotWidthLess = 1500;
constexpr int kPlotHeightLess = 510;

// These are only the starting grid sizes. Do_Bin_Calculations later sets the row count to the
// analysed bins plus the two header rows.
constexpr int kTableRows = 30;
constexpr int kTableCols = 14;
constexpr int kHeaderRow0Twips = 850;

constexpr int32_t kSummaryBack = 0xC0FFFF;
// Turns bin hours into a share of the year, so a bin of 876 hours reads as 10.0 %.
constexpr float kHoursPerYear = 8760;

// Capacity axis of the heat-pump chart: 10 000 Btu/hr per unit, five units high.
constexpr float kCapacityPerUnit = 10000;
// Covers bins 1..15 of the heat-pump table, one x unit each on the performance chart.
constexpr int kPerformanceBins = 15;
// Histogram: bins -5 .. 22 drawn from x = 0 (−25 °F) to 30 (125 °F).
constexpr int kFirstHistogramBin = -5;
constexpr int kLastHistogramBin = 22;
constexpr int kHistogramWidth = 30;
// Scale height of a histogram whose bins are all empty (so the axis still has a size).
constexpr int kEmptyHistogramHeight = 10;

// Each legend starts or ends with an arrow pointing at the axis its series is read on.
const QString kLeftArrow = QStringLiteral("\u2190");
const QString kRightArrow = QStringLiteral("\u2192");

// A unit label without its blanks (" Btu/hr" -> "Btu/hr").
QString Compact(const std::string& label) {
    QString s = Q(label);
    s.remove(QLatin1Char(' '));
    return s;
}

// Which of the six value labels (grid steps 0 to 5) a chart prints: all of them, or on a plot too
// short to hold them apart only the bottom and the top one.
bool ShowsValueLabel(const ui::DrawingSurface& plot, const ui::DrawingSurface& box, int step) {
    // Steps 0 and 5 always pass. A middle step passes only when a fifth of the plot is at least
    // one text line high. With a plot 900 high and text 200 high, 180 < 200, so only the bottom
    // and top labels remain.
    return step % 5 == 0 || plot.Height() / 5.0f >= box.TextHeight(QStringLiteral("0"));
}

// Labels of a temperature axis whose chart x runs in 5 °F bins from `firstF` (°F at x = 0) over
// `count` bins: every 25 °F at a bin edge in English; in SI every 10 °C wherever it falls, so
// the axis reads in round numbers in both systems.  Pairs of chart x and text.
std::vector<std::pair<float, QString>> TemperatureAxisLabels(const clsUnits& u, float firstF, int count) {
    std::vector<std::pair<float, QString>> labels;
    const float tc = u.Tconv(), to = u.Toff();
    // In English units there is one label every five bins, at x 0, 5, 10 and so on. With firstF =
    // −25 these read −25, 0, 25 … °F.
    if (UseSIUnits == 0) {
        for (int x = 0; x <= count; x += 5) labels.push_back({static_cast<float>(x), Fmt(firstF + 5.0f * x, "0") + Q(u.Tunits())});
        return labels;
    }
    constexpr float kStep = 10;   // °C
    // In SI the axis span is converted to °C, and labels start at the first multiple of 10 at or
    // above its low end.
    const float lo = firstF * tc + to, hi = (firstF + 5.0f * count) * tc + to;
    // Each °C label is turned back into °F and then into a bin offset. With the usual °F-to-°C
    // conversion the histogram's low end is about −31.7 °C, so the first label is −30 °C = −22 °F,
    // placed at x = (−22 + 25) / 5 = 0.6. The 1e-3 margin lets a label that falls exactly on the
    // high end survive float rounding.
    for (float t = std::ceil(lo / kStep) * kStep; t <= hi + 1e-3f; t += kStep)
        labels.push_back({((t - to) / tc - firstF) / 5.0f, Fmt(t, "0") + Q(u.Tunits())});
    return labels;
}

// Chart x runs linearly across the plot's width, with x = count at the right edge. Every bin edge
// gets a short tick below the plot. Each labelled point gets a longer tick with its text centred
// under it, all drawn on the surrounding box.
void DrawTemperatureAxis(ui::DrawingSurface& plot, ui::DrawingSurface& box, const clsUnits& u, float firstF, int count) {
    const float left = static_cast<float>(plot.Left()), top = static_cast<float>(plot.Top());
    const float width = static_cast<float>(plot.Width()), height = static_cast<float>(plot.Height());
    for (int x = 0; x <= count; ++x) {
        const float tx = left + width * x / count;
        box.Line(tx, top + height, tx, top + height + 50, ui::vbBlack);
    }
    for (const auto& [x, label] : TemperatureAxisLabels(u, firstF, count)) {
        const float tx = left + width * x / count;
        box.Line(tx, top + height, tx, top + height + 80, ui::vbBlack);
        box.SetCurrentX(tx - box.TextWidth(label) / 2);
        box.SetCurrentY(top + height + 100);
        box.Print(label);
    }
}

} // namespace

HistogramAxis HistogramHoursAxis(int maxHours) {
    // With no hours at all the axis is a fixed 0..10 in steps of 2, so the scale never has zero
    // height.
    if (maxHours <= 0) return {kEmptyHistogramHeight, 2, 5};
    const double room = maxHours * 1.2;
    const int step = static_cast<int>(loadsui::HourlyTickStep(static_cast<float>(room)));
    // Counts the whole steps needed to reach the padded top. For 500 hours the room is 600, and
    // with a step of 100 this gives ceil(6 − 1e-9) = 6 divisions and a top of 600. The 1e-9 stops
    // an exact multiple from gaining an extra division through rounding.
    const int divisions = static_cast<int>(std::ceil(room / step - 1e-9));
    return {step * divisions, step, divisions};
}

// ---------------------------------------------------------------------------------------------
// Loading

frmBinResults::frmBinResults(QWidget* parent)
    : TabbedResultsForm("frmBinResults",
                        {{"Explanation", "Bin calculations", "Data Graphs", "Energy use summary"},
                         /*dataTab*/ 1, /*chartTab*/ 2, kPlotLeft, kPlotTop, kPlotWidthLess, kPlotHeightLess},
                        parent) {
    picResults = new ui::DrawingSurface(Page(3));
    picResults->setObjectName(QStringLiteral("picResults"));
    picResults->SetBorderStyle(1);
    picResults->SetBackColor(kSummaryBack);
    AddPane(picResults);

    // Form_Load.
    setWindowTitle(QStringLiteral("Bin calculations"));
    ui::ShowScreenText(*rtbExplanation, "Bin");
    // The grid's header rows must exist before Do_Bin_Calculations writes the bin rows beneath
    // them.
    MakeTable();
    Do_Bin_Calculations();
    cboDataShown->addItem(QStringLiteral("Heat pump performance curve"));
    cboDataShown->addItem(QStringLiteral("Bin distribution for chosen site"));
    loadsui::WidenPopup(cboDataShown);
    // Connected only after the items are added, so the automatic move to position 0 when the first
    // item arrives runs no handler. setCurrentIndex(0) is then no change either, which is why the
    // chart is drawn explicitly below.
    connect(cboDataShown, &QComboBox::currentIndexChanged, this, &frmBinResults::cboDataShown_Click);
    cboDataShown->setCurrentIndex(0);
    DrawChosenChart();
}

std::string frmBinResults::TextReplace(const std::string& text, const std::string& placeholder,
                                       const std::string& replacement) {
    const auto at = text.find(placeholder);
    if (at == std::string::npos) return text;
    // Only the first occurrence is replaced: "a$$$1b$$$1" with X gives "aXb$$$1".
    return text.substr(0, at) + replacement + text.substr(at + placeholder.size());
}

// ---------------------------------------------------------------------------------------------
// Events

void frmBinResults::Form_Activate() {
    // Every activation repeats the analysis, so building or site edits made elsewhere since the
    // last one appear here.
    Do_Bin_Calculations();
    DrawChosenChart();
}

void frmBinResults::PutDataIntoForm() {
    DrawChosenChart();
    MakeTable();
    Do_Bin_Calculations();
    DrawSummary();
}

void frmBinResults::cboDataShown_Click(int position) {
    // −1 arrives when the list is emptied or loses its selection, and nothing is drawn then.
    if (position >= 0) DrawChosenChart();
}

void frmBinResults::DrawChosenChart() {
    // The exported table is cleared first, so a position other than 0 or 1 leaves no stale chart
    // data behind.
    picBox->SetChartData({});
    if (cboDataShown->currentIndex() == 0) DrawHeatPumpChart();
    else if (cboDataShown->currentIndex() == 1) DrawBinChart();
}

void frmBinResults::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // Each assignment on its own: one that would turn negative is skipped.
    FitToWindow(180, ZeroSize::Apply);
    // The charts and summary are redrawn to the new size. The summary's font size also follows the
    // form's size.
    DrawChosenChart();
    DrawSummary();
}

// ---------------------------------------------------------------------------------------------
// Table and analysis

void frmBinResults::MakeTable() {
    ui::Grid& g = *griData;
    g.SetRows(kTableRows);
    g.SetCols(kTableCols);
    g.SetFixedRows(2);
    g.SetFixedCols(1);
    // Clearing wipes the text of earlier rows, and the header texts are written again below.
    g.Clear();
    g.SetWordWrap(true);
    g.SetRowHeight(0, kHeaderRow0Twips);
    for (int c = 0; c < kTableCols; ++c) {
        g.SetColAlignment(c, ui::flexAlignCenterCenter);
        g.SetColWidth(c, c <= 1 ? 1200 : 1000);
    }
    static const char* const headers[kTableCols] = {
        "Temperature bin", "Balance Temperature - Bin Temperature", "Number of hours in bin", "Heat loss rate",
        "heat pump capacity", "heat pump cycling adjustment factor", "adjusted heat pump capacity",
        "electrical input to heat pump", "heat pump operation time", "heat supplied by heat pump",
        "electricity consumed by heat pump", "total space load", "auxiliary heating required",
        "TOTAL ENERGY USED FOR THIS BIN"};
    for (int c = 0; c < kTableCols; ++c) g.SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    const QString t = Q(gUnits->Tunits());
    const QString rate = UseSIUnits ? QStringLiteral("kW") : QStringLiteral("kBtu/hr");
    const QString big = Q(gUnits->BigEUnits());
    const QString units[kTableCols] = {t,   t,     QStringLiteral("hours"), rate, rate, QStringLiteral("-"), rate,
                                       "kW", "% of total", big, "kWh", big, "kWh", "kWh"};
    for (int c = 0; c < kTableCols; ++c) g.SetTextMatrix(1, c, units[c]);
    g.SetUnitsRow(1);
}

void frmBinResults::Do_Bin_Calculations() {
    const clsUnits& u = *gUnits;
    try {
        // Forgetting the last error on success means a later recurrence of the same failure is
        // reported again.
        results_ = loads::CalculateBins(*gBuilding, *gWeatherSite);
        lastError_.clear();
    } catch (const std::exception& ex) {
        // Impossible building codes (an activity or shielding class outside its table): the
        // previous analysis stays on screen; each distinct error is told once, not on every
        // activation that retries it.
        if (ex.what() != lastError_) {
            lastError_ = ex.what();
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The bins could not be analysed:\n") + QString::fromUtf8(ex.what()));
        }
        // Returns before the explanation, grid and summary are touched, so they keep showing the
        // previous results_.
        return;
    }
    const loads::BinResults& r = results_;

    // Explanation with the building's characteristic numbers.
    try {
        std::string text = GetScreenText("Bin");
        // UA, internal gain and balance temperature fill three placeholders. If the screen text is
        // missing, the throw falls back to showing the text unfilled.
        text = TextReplace(text, "$$$1", core::Format(r.UA * u.Kconv(), "0") + u.Kunits());
        text = TextReplace(text, "$$$2", core::Format(r.Qint * u.Econv(), "0") + u.Eunits());
        text = TextReplace(text, "$$$3", core::Format(r.Tbal * u.Tconv() + u.Toff(), "0.0") + u.Tunits());
        rtbExplanation->setHtml(Q(text));
    } catch (const std::exception&) {
        ui::ShowScreenText(*rtbExplanation, "Bin");   // names the missing text
    }

    // One grid row per bin, warmest first, from row 2.
    ui::Grid& g = *griData;
    // The grid is cut to the analysed bins; with no bins only the two header rows remain.
    g.SetRows(r.rowCount + 2);
    const float tc = u.Tconv(), to = u.Toff(), ec = u.Econv(), big = u.BigEConv();
    for (int i = 0; i < r.rowCount; ++i) {
        const loads::BinRow& b = r.rows[i];
        // A higher bin index sits higher in the grid. With startIndex 20, bin 20 lands in row 2
        // and bin 19 in row 3.
        const int row = r.startIndex - b.index + 2;
        const float adjusted = b.capacity * b.cyclingFactor;
        // The first column spans binTemp ± 2.5 °F, so binTemp is the bin's centre. The second
        // column is a temperature difference, so it takes the factor but not the offset, which
        // cancels. Rates are divided by 1000 and heats by 1e6 before unit conversion.
        const QString cells[kTableCols] = {
            Fmt((b.binTemp - 2.5f) * tc + to, "0") + " to " + Fmt((b.binTemp + 2.5f) * tc + to, "0"),
            Fmt((r.Tbal - b.binTemp) * tc, "0.0"),
            Fmt(static_cast<float>(b.hours), "0"),
            Fmt(b.load / 1000 * ec, "0.0"),
            Fmt(b.capacity / 1000 * ec, "0.0"),
            Fmt(b.cyclingFactor, "0.000"),
            Fmt(adjusted / 1000 * ec, "0.0"),
            Fmt(b.power, "0.00"),
            Fmt(b.runFraction * 100, "0"),
            Fmt(b.heatPumpHeat / 1e6f * big, "0.00"),
            Fmt(b.HeatPumpElectricity(), "0"),
            Fmt(b.spaceLoad / 1e6f * big, "0.00"),
            Fmt(b.SupplementalHeat(), "0"),
            Fmt(b.TotalElectricity(), "0"),
        };
        for (int c = 0; c < kTableCols; ++c) g.SetTextMatrix(row, c, cells[c]);
    }
    DrawSummary();
}

// ---------------------------------------------------------------------------------------------
// Summary

void frmBinResults::DrawSummary() {
    const clsUnits& u = *gUnits;
    const loads::BinResults& r = results_;
    ui::DrawingSurface& p = *picResults;
    p.Cls();
    // The font grows with the form's smaller side: a smaller side of 7000 gives 7000 / 700 + 3 =
    // 13 points.
    const double points = std::min(ui::FormHeight(*this), ui::FormWidth(*this)) / 700.0 + 3;
    p.SetFont(QStringLiteral("MS Sans Serif"), points, true);
    p.SetForeColor(ui::vbBlack);
    summary_.clear();
    // Each line is centred on the surface and also appended to summary_, which is cleared above,
    // so SummaryLines matches what is drawn.
    auto line = [&p, this](const QString& text) {
        p.SetCurrentX(p.ScaleLeft() + (p.ScaleWidth() - p.TextWidth(text)) / 2);
        p.Print(text);
        summary_ << text;
    };
    line(QString());
    line(QStringLiteral("Summary of bin calculations"));
    line(QString());
    // The blank lines and the title are bold; the figures below are not.
    p.SetFontBold(false);
    const QString big = Q(u.BigEUnits());
    line("The total annual space heating load is " + Fmt(r.totalSpaceLoad * u.BigEConv(), "0.0") + big);
    line("The total heat supplied by heat pump is " + Fmt(r.heatPumpHeat * u.BigEConv(), "0.0") + big);
    line("The total heat pump electrical consumption is " + Fmt(r.heatPumpElectricity, "0.0 MWh"));
    line("The total supplemental heat required is " + Fmt(r.supplementalHeat, "0.0 MWh"));
    line("The total annual electricity consumption is " + Fmt(r.totalElectricity, "0.0 MWh"));
    line(QStringLiteral("The annual average COP of heat pump "));
    // No electricity (no analysed bin has hours): no COP can be formed.
    const auto cop = r.AverageCOP();
    line("  (including supplemental heating) is " + (cop ? Fmt(*cop, "0.00") : QStringLiteral("n/a")));
}

// ---------------------------------------------------------------------------------------------
// Charts

void frmBinResults::DrawHeatPumpChart() {
    const clsUnits& u = *gUnits;
    ui::DrawingSurface& plot = *picChart;
    ui::DrawingSurface& box = *picBox;
    plot.Cls();
    box.Cls();
    // x runs over the 15 bins and y over five units with 0 at the top, so a value of v units is
    // drawn at 5 − v.
    plot.Scale(0, 0, kPerformanceBins, 5);
    box.SetFont(QStringLiteral("Arial"), 9, false);
    box.SetForeColor(ui::vbBlack);
    plot.SetDrawWidth(1);
    for (int x = 0; x <= kPerformanceBins; ++x) plot.Line(static_cast<float>(x), 0, static_cast<float>(x), 5, ui::chart::kGridGrey);
    for (int y = 0; y <= 5; ++y) plot.Line(0, static_cast<float>(y), kPerformanceBins, static_cast<float>(y), ui::chart::kGridGrey);

    // The axis starts at 0 °F, so x = k reads 5k °F, the lower edge of bin k.
    DrawTemperatureAxis(plot, box, u, 0.0f, kPerformanceBins);
    for (int i = 0; i <= 5; ++i) {
        if (!ShowsValueLabel(plot, box, i)) continue;
        const float fraction = 1.0f - i / 5.0f;
        // Label i runs from 0 at the bottom to 5 at the top. It reads i × 10 000 Btu/hr converted
        // on the left and i kW on the right, so one grid unit is 10 000 Btu/hr of capacity or 1 kW
        // of input.
        ui::chart::YTickLabel(plot, box, fraction, Fmt(i * kCapacityPerUnit * u.Econv(), "0"));
        ui::chart::RightTickLabel(plot, box, fraction, Fmt(static_cast<float>(i), "0.0 kW"));
    }

    const clsBuilding& b = *gBuilding;
    plot.SetDrawWidth(2);
    for (int16_t j = 2; j <= kPerformanceBins; ++j) {
        const int16_t prev = static_cast<int16_t>(j - 1);
        // Bin k is plotted at x = k. A capacity of 30 000 Btu/hr sits at y = 5 − 3 = 2, three
        // units above the bottom.
        plot.Line(prev, 5 - b.GetHPData(1, prev) / kCapacityPerUnit, j, 5 - b.GetHPData(1, j) / kCapacityPerUnit, ui::vbRed);
        // The input is already in kW and is plotted at one unit per kW, with no division.
        plot.Line(prev, 5 - b.GetHPData(2, prev), j, 5 - b.GetHPData(2, j), ui::vbBlue);
    }
    plot.SetDrawWidth(1);
    {
        const QString t = Q(u.Tunits());
        ui::SeriesTable table({QStringLiteral("Bin from, ") + t, QStringLiteral("Bin to, ") + t,
                               QStringLiteral("Heat pump capacity, ") + Compact(u.Eunits()),
                               QStringLiteral("Heat pump electrical input, kW")});
        // The exported table gives each bin's edges in the current temperature unit, the capacity
        // converted and the input in kW.
        for (int16_t j = 1; j <= kPerformanceBins; ++j)
            table.Row({u.Tconv() * 5.0f * j + u.Toff(), u.Tconv() * (5.0f * j + 5) + u.Toff(),
                       b.GetHPData(1, j) * u.Econv(), b.GetHPData(2, j)});
        box.SetChartData(table.Text());
    }

    // Legends: capacity (red) read on the left axis, input (blue) on the right.
    plot.SetFont(QStringLiteral("Arial"), 9, false);
    plot.SetForeColor(ui::vbRed);
    // Legend positions are in plot units: capacity near the top left, and the input note ending at
    // x = 14.5, a height of 3.5.
    plot.SetCurrentX(0.25f);
    plot.SetCurrentY(0.5f);
    plot.Print(kLeftArrow + " Heat pump capacity (" + Compact(u.Eunits()) + ")");
    const QString input = QStringLiteral("Heat pump electrical input (kW)") + kRightArrow;
    plot.SetForeColor(ui::vbBlue);
    plot.SetCurrentX(14.5f - plot.TextWidth(input));
    plot.SetCurrentY(3.5f);
    plot.Print(input);
    plot.SetForeColor(ui::vbBlack);
}

void frmBinResults::DrawBinChart() {
    const clsUnits& u = *gUnits;
    ui::DrawingSurface& plot = *picChart;
    ui::DrawingSurface& box = *picBox;
    plot.Cls();
    box.Cls();
    // The fullest of the 28 bins −5..22 sets the axis.
    int hMax = 0;
    for (int m = kFirstHistogramBin; m <= kLastHistogramBin; ++m)
        hMax = std::max<int>(hMax, gWeatherSite->Bin_Hours(static_cast<int16_t>(m)));
    // The hours axis: 20 % above the fullest bin, rounded up to a whole number of round steps
    // (1, 2 or 5 times a power of ten).
    const HistogramAxis axis = HistogramHoursAxis(hMax);
    const int c = axis.top;
    // y runs from 0 at the top to the axis top at the bottom, so a bar of h hours spans c − h to
    // c.
    plot.Scale(0, 0, kHistogramWidth, static_cast<float>(c));
    box.SetFont(QStringLiteral("Arial"), 9, false);
    box.SetForeColor(ui::vbBlack);
    plot.SetDrawWidth(1);

    const float height = static_cast<float>(plot.Height());
    for (int x = 0; x <= kHistogramWidth; ++x)
        plot.Line(static_cast<float>(x), 0, static_cast<float>(x), static_cast<float>(c), ui::chart::kGridGrey);
    DrawTemperatureAxis(plot, box, u, -25.0f, kHistogramWidth);
    // On a short plot every second (third, ...) step is labelled, counted from zero.
    int every = 1;
    while (every < axis.divisions && every * height / axis.divisions < box.TextHeight(QStringLiteral("0"))) ++every;
    // every is the smallest label spacing whose gap is at least a text line. With a plot 1000
    // high, 10 divisions and text 180 high, 100 < 180 but 200 ≥ 180, so steps 0, 2, 4 … are
    // labelled. Gridlines are still drawn at every step.
    for (int i = 0; i <= axis.divisions; ++i) {
        const float value = static_cast<float>(axis.step) * i;
        plot.Line(0, c - value, kHistogramWidth, c - value, ui::chart::kGridGrey);
        if (i % every != 0) continue;
        const float fraction = 1.0f - value / c;
        ui::chart::YTickLabel(plot, box, fraction, Fmt(value, "0 hrs"));
        // The right axis gives the same height as a share of the year.
        ui::chart::RightTickLabel(plot, box, fraction, Fmt(value / kHoursPerYear * 100, "0.0") + "%");
    }
    // One bar per bin on its own 5 °F interval, blue for the cold bins shading to red for the warm.
    const QString t = Q(u.Tunits());
    ui::SeriesTable table({QStringLiteral("Bin from, ") + t, QStringLiteral("Bin to, ") + t, QStringLiteral("Hours in bin"),
                           QStringLiteral("Percent of total time, %")});
    for (int m = kFirstHistogramBin; m <= kLastHistogramBin; ++m) {
        const int hours = gWeatherSite->Bin_Hours(static_cast<int16_t>(m));
        table.Row({u.Tconv() * 5.0f * m + u.Toff(), u.Tconv() * (5.0f * m + 5) + u.Toff(), static_cast<double>(hours),
                   hours / kHoursPerYear * 100});
        // Empty bins stay in the exported table but draw no bar.
        if (hours <= 0) continue;
        // Bin colours run from pure blue at m = −5, RGB(0, 0, 255), to pure red at m = 22,
        // RGB(255, 0, 0).
        const double f = (m + 5) / 27.0;
        const int32_t color = ui::RGB(core::CInt((m + 5) * 255.0 / 27), 0, core::CInt((1 - f) * 255));
        // Bar m fills x from m + 5 to m + 6. On this axis, which starts at −25 °F, that is 5m to
        // 5m + 5 °F, the same edges as the bar's table row.
        plot.FilledBox(static_cast<float>(m + 5), static_cast<float>(c), static_cast<float>(m + 6),
                       static_cast<float>(c - hours), color);
    }

    box.SetChartData(table.Text());

    plot.SetFont(QStringLiteral("Arial"), 9, false);
    plot.SetForeColor(ui::vbBlack);
    // Both legends sit one tenth of the axis down from the top.
    const float y = 0.1f * c;
    plot.SetCurrentX(0.25f);
    plot.SetCurrentY(y);
    plot.Print(kLeftArrow + " Total hours in bin");
    const QString right = QStringLiteral("Percent of total time ") + kRightArrow;
    plot.SetCurrentX(29 - plot.TextWidth(right));
    plot.SetCurrentY(y);
    plot.Print(right);
}
