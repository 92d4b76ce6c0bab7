/*
 * Cooling-load results screen for either the CLTD or the transfer-function method, which reads
 * hourly results from the global building and converts them with the global unit settings.
 * Construction fills the chart list; selecting an entry sets kind_ and draws that chart.
 * Activation recalculates the building, then refills the data and assumption grids and redraws the
 * chart. ChartData maps each kind to its scaled series. FillDataGrid builds one column per series
 * for FillHourlyGrid. FillAssumptions writes a fixed table whose rows depend on the method.
 */
#include "loads/ui/LoadResultsForm.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "climate/clsWeatherSite.h"
#include "loads/LoadsTypes.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "loads/ui/LoadsScreenStyle.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTextBrowser>

#include <exception>
#include <vector>

using loadsui::HourlyChart;
using loadsui::HourlyCurve;
using loadsui::HourValues;
using ui::Q;

namespace {

// The plot inside its chart box, twips: room on the left for the value labels.
constexpr int kPlotLeft = 800;
// Top margin and the width and height taken off the chart box to size the plot, passed with
// kPlotLeft to the tabbed base form.
constexpr int kPlotTop = 200;
constexpr int kPlotWidthLess = 1000;
constexpr int kPlotHeightLess = 600;

// Hour h is written to row h + 2, so hour 24 lands on row 26, the last row.
constexpr int kDataRows = 27;   // three header rows and hours 1..24
// A tall first header row leaves room for the long group titles, which word-wrap.
constexpr int kHeaderRow0Twips = 500;

// One row of a result array, scaled for display: value × factor + offset.
HourValues Row(const loads::HourlyArray& a, int row, float factor, float offset = 0) {
    // An empty result array yields 24 zeros instead of failing.
    HourValues v{};
    if (a.IsEmpty()) return v;
    // Two-dimensional arrays are read at the given row; one-dimensional arrays ignore `row`. For
    // example, value 10 with factor 2 and offset 5 displays as 25.
    for (int h = 1; h <= 24; ++h) v[h - 1] = (a.Dimensions() == 2 ? a(row, h) : a(h)) * factor + offset;
    return v;
}
// The first row of a graph's series.
HourValues Series(int16_t graph, int16_t series, float factor, float offset = 0) {
    return Row(gBuilding->HourlyValues(graph, series), 1, factor, offset);
}
HourValues RowOf(int16_t graph, int16_t series, int row, float factor, float offset = 0) {
    return Row(gBuilding->HourlyValues(graph, series), row, factor, offset);
}
// Adds every row of the array hour by hour, then scales the sum. Rows holding 3 and 4 at hour 1
// with factor 2 give 14. There is no offset, and an empty array gives zeros.
HourValues SumOfRows(int16_t graph, int16_t series, float factor) {
    const loads::HourlyArray a = gBuilding->HourlyValues(graph, series);
    HourValues v{};
    if (a.IsEmpty()) return v;
    for (int r = 1; r <= a.Rows(); ++r)
        for (int h = 1; h <= 24; ++h) v[h - 1] += a(r, h);
    for (float& x : v) x *= factor;
    return v;
}

// One data column of the hourly grid.
struct DataColumn {
    // Equal group texts in neighbouring columns merge across row 0.
    QString group;   // header row 0
    QString item;    // header row 1
    QString unit;    // header row 2
    HourValues values;
    // Number pattern passed to Fmt for the 24 hour cells.
    const char* format;
    // Background of the hour cells only; the header rows keep their own colour.
    int32_t back;
};

// Fills a results grid: column 0 "Hour" with hours 1..24, then the data columns; header cells
// merge along row 0 and down the first and last columns; widths fit the widest text.
void FillHourlyGrid(ui::Grid& g, const std::vector<DataColumn>& cols) {
    // One column per data series plus the leading Hour column.
    const int n = static_cast<int>(cols.size()) + 1;
    g.SetRows(kDataRows);
    g.SetCols(n);
    g.SetFixedRows(3);
    g.SetFixedCols(1);
    // Cleared after resizing, so text from a previous fill with more columns cannot remain.
    g.Clear();
    g.SetWordWrap(true);
    g.SetMergeCells(ui::flexMergeFree);
    // Row 0 merges across equal neighbours. Column 0 and the last column merge downward, so "Hour"
    // in rows 0 and 1, and a last column titled the same in both rows, each show as one cell.
    g.SetMergeRow(0, true);
    g.SetMergeCol(0, true);
    g.SetMergeCol(n - 1, true);
    g.SetRowHeight(0, kHeaderRow0Twips);

    g.SetTextMatrix(0, 0, QStringLiteral("Hour"));
    // "Hour" is written twice so the downward merge joins rows 0 and 1.
    g.SetTextMatrix(1, 0, QStringLiteral("Hour"));
    for (int h = 1; h <= 24; ++h) g.SetTextMatrix(h + 2, 0, QString::number(h));
    for (int c = 1; c < n; ++c) {
        const DataColumn& d = cols[c - 1];
        g.SetTextMatrix(0, c, d.group);
        g.SetTextMatrix(1, c, d.item);
        g.SetTextMatrix(2, c, d.unit);
        for (int h = 1; h <= 24; ++h) {
            g.SetTextMatrix(h + 2, c, loadsui::Fmt(d.values[h - 1], d.format));
            g.SetCellBackColor(h + 2, c, d.back);
        }
    }
    for (int c = 0; c < n; ++c) {
        int widest = 0;
        // Row 0 is skipped, so a long group title that spans merged columns and wraps does not
        // widen its columns.
        for (int r = 1; r < kDataRows; ++r) widest = std::max(widest, g.TextWidthTwips(g.TextMatrix(r, c)));
        // A 40 % margin: a widest text of 500 twips gives a 700-twip column.
        g.SetColWidth(c, static_cast<int>(1.4 * widest));
        g.SetColAlignment(c, ui::flexAlignCenterCenter);
    }
}

} // namespace

namespace loadsui {
// Maps 2 × score + 1, rounded half to even, to a name. Score 0 gives 1 (light), 0.5 gives 2
// (medium), and 0.75 gives 2.5, which rounds to 2 (medium). Score 1 gives 3, and any result other
// than 1 or 2, including those from negative scores, gives heavy.
QString RoomMassName(float zoneScore) {
    switch (static_cast<int>(core::RoundHalfEven(2.0 * zoneScore + 1))) {
    case 1: return QStringLiteral("light");
    case 2: return QStringLiteral("medium");
    default: return QStringLiteral("heavy");
    }
}
} // namespace loadsui

// ---------------------------------------------------------------------------------------------
// Loading

LoadResultsForm::LoadResultsForm(const char* formName, Method method, QWidget* parent)
    : TabbedResultsForm(formName,
                        {{"Explanation", "Assumptions", "Data tables", "Graphs"},
                         /*dataTab*/ 2, /*chartTab*/ 3, kPlotLeft, kPlotTop, kPlotWidthLess, kPlotHeightLess},
                        parent),
      method_(method) {
    // The assumptions grid sits on the second tab page.
    griAssumptions = new ui::Grid(Page(1));
    griAssumptions->setObjectName(QStringLiteral("griAssumptions"));
    AddPane(griAssumptions);

    // Connected before the list is filled, so choosing an entry sets kind_ and draws its chart.
    connect(cboDataShown, &QComboBox::currentIndexChanged, this, &LoadResultsForm::cboDataShown_Click);

    // Load: caption, explanation, the chart list with its first item selected (which draws the
    // chart).
    const bool cltd = method_ == Method::CLTD;
    // The caption and the explanation text are both chosen by method.
    setWindowTitle(cltd ? QStringLiteral("CLTD calculations") : QStringLiteral("Transfer function calculations"));
    ui::ShowScreenText(*rtbExplanation, cltd ? "cltd" : "TF");
    FillChartList();
    cboDataShown->setCurrentIndex(0);
    // Fills both tables for the results present at construction.
    list_results();
}

frmCLTDResults::frmCLTDResults(QWidget* parent) : LoadResultsForm("frmCLTDResults", Method::CLTD, parent) {}

frmTFResults::frmTFResults(QWidget* parent) : LoadResultsForm("frmTFResults", Method::TF, parent) {}

// The chart list; each item's data value is its position's kind (CLTD 1..8, TF 1..7 = kind − 10).
void LoadResultsForm::FillChartList() {
    // Unit labels are read from the current unit setting each time the list is built, so a refill
    // picks up a unit change.
    const QString t = Q(gUnits->Tunits());
    const QString e = Q(gUnits->Eunits());
    QStringList items;
    if (method_ == Method::CLTD) {
        items = {"cooling load temperature differences for the roof and windows, " + t,
                 "cooling load temperature differences for the walls, " + t,
                 QStringLiteral("cooling load factors due to solar gains"),
                 QStringLiteral("cooling load factors due to internal heat gains"),
                 "cooling load due to roof and wall conduction," + e,
                 "cooling load due to solar gains and infiltration," + e,
                 "cooling load due to internal gains," + e,
                 "total cooling load," + e};
    } else {
        items = {"roof sol-air temperatures, " + t,
                 "wall sol-air temperatures, " + t,
                 "roof conductive heat flow," + e,
                 "wall conductive heat flows," + e,
                 "cooling load due to solar gains and infiltration," + e,
                 "cooling load due to internal gains," + e,
                 "total cooling load," + e};
    }
    cboDataShown->clear();
    // Each item's data is its position + 1; cboDataShown_Click turns that into kind_.
    for (int i = 0; i < items.size(); ++i) cboDataShown->addItem(items[i], i + 1);
    // Lets the popup show the long entries in full.
    loadsui::WidenPopup(cboDataShown);
}

// ---------------------------------------------------------------------------------------------
// Events

void LoadResultsForm::cboDataShown_Click(int position) {
    // -1 arrives while the list is empty, for example during clear(); kind_ is kept.
    if (position < 0) return;
    const int data = cboDataShown->itemData(position).toInt();
    // TF kinds are shifted by 10 so they never collide with CLTD kinds. TF position 2 has data 3,
    // which becomes kind 13, the roof conductive heat flow.
    kind_ = static_cast<int16_t>(method_ == Method::CLTD ? data : data + 10);
    MakeHourlyPlot();
}

void LoadResultsForm::Calculate() {
    // A calculation that fails (an impossible code, a missing table row) leaves its flag raised
    // and the previous results in place; the user is told once per distinct error, not on every
    // activation that retries it.
    try {
        // Which calculation runs depends only on the method this screen was built with.
        if (method_ == Method::CLTD) gBuilding->CalculateCLTD();
        else gBuilding->CalculateTF();
        // Cleared on success, so the same failure later is reported again.
        lastError_.clear();
    } catch (const std::exception& ex) {
        // A failure with the same message as the last unreported-then-shown one opens no box.
        if (ex.what() != lastError_) {
            lastError_ = ex.what();
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The loads could not be calculated:\n") + QString::fromUtf8(ex.what()));
        }
    }
}

// The calculation runs first, so the grids and the chart both show the new results.
void LoadResultsForm::Form_Activate() {
    Calculate();
    list_results();
    MakeHourlyPlot();
}

void LoadResultsForm::PutDataIntoForm() {
    // The position is saved before refilling, because clear() resets it.
    const int position = cboDataShown->currentIndex();
    {
        // Blocked so the refill does not reach cboDataShown_Click with passing indexes; kind_
        // keeps its value.
        const QSignalBlocker block(cboDataShown);
        FillChartList();
        cboDataShown->setCurrentIndex(position);
    }
    list_results();
    // The TF screen skips the chart while minimized; the CLTD screen draws it either way.
    if (method_ == Method::CLTD || !ui::IsMinimized(*this)) MakeHourlyPlot();
}

void LoadResultsForm::Form_Resize() {
    // Nothing is resized or drawn while minimized.
    if (ui::IsMinimized(*this)) return;
    // A size that would come out zero or negative is not applied; the TF window's chart box is
    // 20 twips narrower than the CLTD window's.
    FitToWindow(method_ == Method::CLTD ? 180 : 200, ZeroSize::Skip);
    MakeHourlyPlot();
}

// ---------------------------------------------------------------------------------------------
// Chart

HourlyChart LoadResultsForm::ChartData(int16_t kind) const {
    // Temperature differences, such as CLTDs, use the factor alone. Absolute temperatures (the
    // sol-air kinds 11 and 12) also add the offset `to`.
    const float tc = gUnits->Tconv();
    const float to = gUnits->Toff();
    const float ec = gUnits->Econv();
    HourlyChart c;
    // The curve's series number is its insertion order, which picks its colour and marker. A sixth
    // or later series would get black and no marker.
    auto add = [&c](const HourValues& v, const char* legend) {
        const int series = static_cast<int>(c.curves.size()) + 1;
        c.curves.push_back({v, QString::fromLatin1(legend), loadsui::SeriesColor(series), loadsui::SeriesMarker(series)});
    };
    static const char* const walls[4] = {" Wall 1", " Wall 2", " Wall 3", " Wall 4"};
    static const char* const internal[3] = {" Lights", " Occupants", " Equipment"};
    switch (kind) {
    case 1:
        add(Series(1, 1, tc), " Roof");
        add(Series(1, 2, tc), " Glass");
        break;
    case 2:
        for (int w = 1; w <= 4; ++w) add(Series(2, static_cast<int16_t>(w), tc), walls[w - 1]);
        break;
    case 3:
        for (int w = 1; w <= 4; ++w) add(Series(3, static_cast<int16_t>(w), 1), walls[w - 1]);
        // Factors get the fixed 0 .. 1 axis.
        c.unitInterval = true;
        break;
    case 4:
        for (int i = 1; i <= 3; ++i) add(Series(4, static_cast<int16_t>(i), 1), internal[i - 1]);
        c.unitInterval = true;
        break;
    case 5:
        add(Series(5, 1, ec), " Roof");
        add(Series(5, 2, ec), " Walls");
        add(Series(5, 3, ec), " Glass");
        break;
    case 6:
        add(Series(6, 1, ec), " Solar");
        add(Series(6, 2, ec), " Infiltration");
        break;
    case 7:
        for (int i = 1; i <= 3; ++i) add(Series(7, static_cast<int16_t>(i), ec), internal[i - 1]);
        break;
    case 8:
        // The unnamed curve is the total. In the copied table it is headed "Total", and the legend
        // lists the stacked parts instead.
        add(Series(8, 1, ec), "");
        // The parts are listed in StackedLegend's order: roof, walls, glass, solar, infiltration,
        // lights, occupants, equipment.
        c.stackedParts = {Series(5, 1, ec), Series(5, 2, ec), Series(5, 3, ec), Series(6, 1, ec),
                          Series(6, 2, ec), Series(7, 1, ec), Series(7, 2, ec), Series(7, 3, ec)};
        break;
    case 11:
        // Kinds 11 and 12 share graph 11: row 1 is the roof and rows 2 to 5 are walls 1 to 4.
        add(RowOf(11, 1, 1, tc, to), " Roof");
        break;
    case 12:
        for (int w = 1; w <= 4; ++w) add(RowOf(11, 1, w + 1, tc, to), walls[w - 1]);
        break;
    case 13:
        add(Series(13, 1, ec), " Roof");
        break;
    case 14:
        for (int w = 1; w <= 4; ++w) add(RowOf(14, 1, w, ec), walls[w - 1]);
        break;
    case 15:
        for (int w = 1; w <= 4; ++w) add(RowOf(15, 1, w, ec), walls[w - 1]);
        // Series 5 of graph 15 is infiltration, while series 1 holds one row per window.
        add(Series(15, 5, ec), " Infiltration");
        break;
    case 16:
        for (int i = 1; i <= 3; ++i) add(Series(16, static_cast<int16_t>(i), ec), internal[i - 1]);
        break;
    case 17:
        add(Series(17, 1, ec), "");
        // Ordered by StackedLegend's slots, so SumOfRows(15, 6) fills the glass-conduction slot
        // and the per-window rows of series 1 are summed for solar gains.
        c.stackedParts = {Series(13, 1, ec),       SumOfRows(14, 1, ec), SumOfRows(15, 6, ec),
                          SumOfRows(15, 1, ec),    Series(15, 5, ec),    Series(16, 1, ec),
                          Series(16, 2, ec),       Series(16, 3, ec)};
        break;
    // An unknown kind gives a chart without curves, which MakeHourlyPlot leaves empty.
    default:
        break;
    }
    return c;
}

QStringList LoadResultsForm::InputSummary() const {
    // Without a building the summary is empty.
    if (!gBuilding) return {};
    const clsBuilding& b = *gBuilding;
    QStringList out;
    try {
        // Reading the weather file may throw; the summary then shows the site number instead of
        // its name.
        clsWeatherSite site;
        site.Read_Weather_Data_From_File(b.GetLocationData(1), false);
        out << QStringLiteral("Site: ") + Q(site.Site_name());
    } catch (const std::exception&) {
        out << QStringLiteral("Site: number %1").arg(b.GetLocationData(1));
    }
    // A month outside 1 to 12 is left out of the summary.
    const int16_t month = b.GetLocationData(2);
    if (month >= 1 && month <= 12)
        out << QStringLiteral("Design month: ") + Q(core::FormatDate({2001, month, 1}, "mmmm"));
    const QString t = Q(gUnits->Tunits());
    // Indoor and outdoor temperatures are absolute, so they get the offset. The daily range below
    // is a difference and takes the factor only.
    auto temperature = [&](int16_t index) {
        return loadsui::Fmt(gUnits->Tconv() * b.GetLocationData(index) + gUnits->Toff(), "0") + QStringLiteral(" ") + t;
    };
    out << QStringLiteral("Indoor temperature: ") + temperature(3)
        << QStringLiteral("Outdoor design temperature: ") + temperature(4)
        << QStringLiteral("Daily range: ") + loadsui::Fmt(gUnits->Tconv() * b.GetLocationData(5), "0") + QStringLiteral(" ") + t;
    return out;
}

void LoadResultsForm::MakeHourlyPlot() {
    // Before any entry is chosen, kind_ is 0 and nothing is drawn.
    if (kind_ == 0) return;
    // For an exported picture: the chart list's entry as the title ("…, °F"), its quantity and
    // unit on the value axis; the unit also heads the copied series.
    static const char* const kQuantity[] = {"CLTD", "CLTD", "CLF", "CLF", "Cooling load", "Cooling load",
                                           "Cooling load", "Cooling load", "", "", "", "Sol-air temperature",
                                           "Sol-air temperature", "Heat flow", "Heat flow", "Cooling load",
                                           "Cooling load", "Cooling load"};
    // The title is the list entry with collapsed spaces and a capital first letter.
    QString title = cboDataShown->currentText().simplified();
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    const int comma = title.lastIndexOf(QLatin1Char(','));
    // The unit is the text after the last comma, so "Roof sol-air temperatures, °F" gives "°F".
    // The factor entries have no comma and get no unit.
    const QString unit = comma < 0 ? QString() : title.mid(comma + 1).trimmed();
    // Kinds outside 1 to 17 get no quantity name.
    QString value = kind_ >= 1 && kind_ <= 17 ? QString::fromLatin1(kQuantity[kind_ - 1]) : QString();
    if (!unit.isEmpty()) value += QStringLiteral(" (%1)").arg(unit);
    HourlyChart chart = ChartData(kind_);
    // The unit also heads the copied series columns.
    chart.unit = unit;
    // The layout is kept for later inspection of what was drawn.
    lastPlot_ = loadsui::MakeHourlyPlot(*picChart, *picBox, chart);
    picBox->SetChartTitles({title, false, QStringLiteral("Hour of the day"), value});
}

// ---------------------------------------------------------------------------------------------
// Tables

void LoadResultsForm::list_results() {
    FillDataGrid();
    FillAssumptions();
}

// Temperatures use the factor, plus the offset for the sol-air values. Loads use the energy
// factor.
void LoadResultsForm::FillDataGrid() {
    const float tc = gUnits->Tconv();
    const float to = gUnits->Toff();
    const float ec = gUnits->Econv();
    const QString t = ui::UnitHeading(gUnits->Tunits());
    const QString e = ui::UnitHeading(gUnits->Eunits());
    const QString none = QStringLiteral("-");
    // The two background colours alternate by group, so neighbouring groups stand apart.
    constexpr int32_t yellow = loadsui::kPaleYellow;
    constexpr int32_t green = loadsui::kPaleGreen;
    std::vector<DataColumn> cols;
    auto add = [&cols](const char* group, const QString& item, const QString& unit, const HourValues& v,
                       const char* format, int32_t back) {
        cols.push_back({QString::fromLatin1(group), item, unit, v, format, back});
    };
    const QString wall[4] = {"Wall 1", "Wall 2", "Wall 3", "Wall 4"};
    const QString internal[3] = {"Lights", "Occupants", "Equipment"};

    if (method_ == Method::CLTD) {
        const char* cltd = "Cooling load temperature differences";
        add(cltd, "Roof", t, Series(1, 1, tc), "0.0", yellow);
        add(cltd, "Glass", t, Series(1, 2, tc), "0.0", yellow);
        for (int w = 1; w <= 4; ++w) add(cltd, wall[w - 1], t, Series(2, static_cast<int16_t>(w), tc), "0.0", yellow);
        // Factors have no unit and show two decimals.
        for (int w = 1; w <= 4; ++w)
            add("Cooling load factors for solar gains", wall[w - 1], none, Series(3, static_cast<int16_t>(w), 1), "0.00", green);
        for (int i = 1; i <= 3; ++i)
            add("Cooling load factors for internal heat gains", internal[i - 1], none,
                Series(4, static_cast<int16_t>(i), 1), "0.00", yellow);
        const char* conduction = "Cooling load due to roof and wall conduction";
        add(conduction, "Roof", e, Series(5, 1, ec), "0", green);
        add(conduction, "Walls", e, Series(5, 2, ec), "0", green);
        add(conduction, "Glass", e, Series(5, 3, ec), "0", green);
        const char* solar = "Cooling load due to solar gains and infiltration";
        add(solar, "Solar gains", e, Series(6, 1, ec), "0", yellow);
        add(solar, "Infiltration", e, Series(6, 2, ec), "0", yellow);
        for (int i = 1; i <= 3; ++i)
            add("Cooling load due to internal gains", internal[i - 1], e, Series(7, static_cast<int16_t>(i), ec), "0", green);
        // The group and item texts are equal, so the last column's downward merge shows one "Total
        // Load" header.
        add("Total Load", "Total Load", e, Series(8, 1, ec), "0", yellow);
    } else {
        const char* solAir = "Sol-air temperatures";
        // The sol-air rows are read the same way as chart kinds 11 and 12: row 1 is the roof, rows
        // 2 to 5 are the walls.
        add(solAir, "Roof", t, RowOf(11, 1, 1, tc, to), "0.0", yellow);
        for (int w = 1; w <= 4; ++w) add(solAir, wall[w - 1], t, RowOf(11, 1, w + 1, tc, to), "0.0", yellow);
        const char* flows = "Conductive heat flows";
        add(flows, "Roof", e, Series(13, 1, ec), "0", green);
        for (int w = 1; w <= 4; ++w) add(flows, wall[w - 1], e, RowOf(14, 1, w, ec), "0", green);
        const char* solar = "Cooling load due to solar gains and infiltration";
        // Each window's solar load is its own row of graph 15, series 1.
        for (int w = 1; w <= 4; ++w) add(solar, QStringLiteral("Window %1").arg(w), e, RowOf(15, 1, w, ec), "0", yellow);
        add(solar, "Infiltration", e, Series(15, 5, ec), "0", yellow);
        for (int i = 1; i <= 3; ++i)
            add("Cooling load due to internal gains", internal[i - 1], e, Series(16, static_cast<int16_t>(i), ec), "0", green);
        add("Total Load", "Total Load", e, Series(17, 1, ec), "0", yellow);
    }
    FillHourlyGrid(*griData, cols);
}

QString LoadResultsForm::RoomMass() const { return loadsui::RoomMassName(gBuilding->OtherValues(1)); }

void LoadResultsForm::FillAssumptions() {
    ui::Grid& g = *griAssumptions;
    // A header row plus ten assumption rows for either method.
    g.SetRows(11);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.Clear();
    g.SetColWidth(0, 2000);
    g.SetColWidth(1, 1500);
    g.SetColWidth(2, 2500);
    g.SetColAlignment(1, ui::flexAlignCenterCenter);
    g.SetColAlignment(2, ui::flexAlignCenterCenter);
    auto row = [&g](int r, const QString& a, const QString& b, const QString& c) {
        g.SetTextMatrix(r, 0, a);
        g.SetTextMatrix(r, 1, b);
        g.SetTextMatrix(r, 2, c);
    };
    row(0, "Component", "Assumption", "Assumptions based on");
    // Class 1 gives 0.45 and each class adds 0.10, so class 3 gives 0.65.
    const QString aCoefficient = loadsui::Fmt((gBuilding->OtherValues(2) - 1) * 0.1f + 0.45f, "0.00");
    if (method_ == Method::CLTD) {
        const clsBuilding& b = *gBuilding;
        // The roof's type code is turned into its ASHRAE type number before display.
        row(1, "Ceiling construction", QStringLiteral("Type ") + QString::number(gRoofTypes->ASH_Num(b.GetRoofData(4).AsInt16())),
            "ASHRAE construction groups");
        for (int w = 1; w <= 4; ++w) {
            const int16_t group = gWallTypes->ASH_Num(b.GetWallData(static_cast<int16_t>(w), 4).AsInt16());
            // The group number becomes a letter by adding 64, so 1 shows as "A" and 3 as "C".
            row(w + 1, QStringLiteral("Wall %1 construction").arg(w), QStringLiteral("Group ") + QChar(static_cast<char16_t>(group + 64)),
                QString());
        }
        row(6, "Overall room mass", RoomMass(), "walls and floor construction");
        row(7, "'a' coefficient (lights)", aCoefficient, "fixtures type, ventilation rate");
        const int bClass = static_cast<int>(gBuilding->OtherValues(3));
        // The lights 'b' class is lettered the same way, so 2 shows as "B".
        row(8, "'b' coefficient (lights)", QString(QChar(static_cast<char16_t>(bClass + 64))),
            "ventilation rate, room mass");
        row(9, "Equipment", "Unhooded", QString());
        row(10, "Windows", "no interior shading", QString());
    } else {
        row(1, "Overall room mass", RoomMass(), "walls and floor construction");
        row(2, "'a' coefficient (lights)", aCoefficient, "fixtures type, ventilation rate");
        row(3, "window solar heat", "100% radiant", QString());
        row(4, "lights heat", "65% radiant", QString());
        row(5, "occupant heat", "33% radiant", QString());
        row(6, "Transmission from roof", "60% radiant", QString());
        row(7, "Transmission from walls", "60% radiant", QString());
        row(8, "infiltration", "100% convective", QString());
        row(9, "appliances", "50% radiant", QString());
        row(10, "W0 coefficient", loadsui::Fmt(gBuilding->OtherValues(4), "0.00"), "room mass, ventilation rate");
    }
    // Every assumption shows whole, however long its text in today's fonts.
    for (int c = 0; c < 3; ++c) g.FitColWidth(c);
}
