/*
 * Builds the absorption-cooling window as four tabs: an explanation text, a drawn schematic of the
 * refrigerant and solution loops, a grid of LiBr solution enthalpies, and a chart of those
 * enthalpies. The constructor loads the LiBr table once into a_, and both PutDataIntoForm and
 * DrawLiBrChart read it from there. Units are taken from a fresh clsRefUnits on every draw, so
 * calling PutDataIntoForm again repaints in the units in force. Form_Resize lays out the tabs and
 * redraws the schematic and chart, wrapping each step in Step so that one failing move or draw
 * does not stop the rest. The chart's curves go into picChart, while its title, tick labels and
 * captions go into the surrounding picBox.
 */
#include "refrig/ui/frmAbsorpt.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "refrig/ui/SchematicColors.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QResizeEvent>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>
#include <exception>
#include <functional>

using ui::Fmt;
using ui::Q;

using refrigui::kCondenserFill;
using refrigui::kEvaporatorFill;
using refrigui::kValveFill;

namespace {

// Fills in the same 0xBBGGRR order as the shared schematic colours, for parts only this schematic
// draws.
constexpr int32_t kLoopGreen = 0x00FF00;
constexpr int32_t kPumpFill = 0xFFC0FF;
constexpr int32_t kGeneratorFill = 0x80C0FF;
constexpr int32_t kAbsorberFill = 0x80FFFF;

// Concentration axis: 0 .. 70 weight percent in seven divisions.
// Where the plot sits in its box (twips): room on the left for the enthalpy numbers and caption,
// above it for the bold title.
constexpr float kPlotLeft = 1020, kPlotTop = 330;

// Swallows any std::exception so the remaining layout and drawing steps still run; other exception
// types still propagate.
void Step(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A unit label as shown inside parentheses: without the leading blank the labels carry.
QString Trimmed(const std::string& units) { return Q(units).trimmed(); }

} // namespace

void DrawAbsorptionSchematic(ui::DrawingSurface& p) {
    p.ScaleToTwips();
    // Positions are in percent of the surface: ux and uy are one percent of its width and height,
    // and r is three percent of the smaller so the circles stay round.
    const float ux = p.ScaleWidth() / 100, uy = p.ScaleHeight() / 100;
    const float r = 3 * std::min(ux, uy);
    const float h = p.TextHeight(QStringLiteral("A"));
    p.Cls();
    p.SetFillStyle(ui::vbFSTransparent);
    // Refrigerant loop and solution loop: thin green lines inside thick black ones.
    for (auto [width, color] : {std::pair<int16_t, int32_t>{5, ui::vbBlack}, {1, kLoopGreen}}) {
        p.SetDrawWidth(width);
        p.Box(10 * ux, 20 * uy, 70 * ux, 80 * uy, color);
        p.Box(70 * ux, 20 * uy, 90 * ux, 80 * uy, color);
    }
    p.SetForeColor(ui::vbBlack);

    modPictureCode::CrossedCircle(p, 10 * ux, 50 * uy, r, kValveFill);
    modPictureCode::PlaceText(p, 10 * ux + r, 50 * uy, QStringLiteral(" Thermal expansion valve"), 2);
    modPictureCode::CrossedCircle(p, 70 * ux, 50 * uy, r, kValveFill);
    modPictureCode::PlaceText(p, 70 * ux - 50, 40 * uy, QStringLiteral("Return of LiBr  "), 8);
    modPictureCode::PlaceText(p, 70 * ux - 50, 40 * uy + h, QStringLiteral("to absorber  "), 8);

    // The text colour is set back to black after each box so every label is drawn in black.
    const auto component = [&](float x, float y, int32_t fill, const QString& name) {
        modPictureCode::ComponentBox(p, x, y, 25 * ux, 10 * uy, fill);
        p.SetForeColor(ui::vbBlack);
        modPictureCode::PlaceText(p, x, y, name, 5);
    };
    component(32.5f * ux, 20 * uy, kCondenserFill, QStringLiteral("Condenser"));
    component(70 * ux, 20 * uy, kGeneratorFill, QStringLiteral("Generator"));
    component(32.5f * ux, 80 * uy, kEvaporatorFill, QStringLiteral("Evaporator"));
    component(70 * ux, 80 * uy, kAbsorberFill, QStringLiteral("Absorber"));

    modPictureCode::PumpSymbol(p, 90 * ux, 50 * uy, 1.3f * r, kPumpFill);
    p.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(p, 90 * ux - 1.4f * r, 50 * uy, QStringLiteral("Pump "), 8);

    const auto note = [&](float x, float y, const char* text) { modPictureCode::PlaceText(p, x, y, QString::fromUtf8(text), 5); };
    note(51 * ux, 20 * uy - 2 * h, "Water");
    note(51 * ux, 20 * uy - h, "(as gas)");
    note(32.5f * ux, 85 * uy + h, "Cooling is achieved in the evaporator");
    note(70 * ux, 85 * uy + h, "Waste heat is dumped");
    note(70 * ux, 85 * uy + 2 * h, "from the absorber");
    note(70 * ux, 15 * uy - 2 * h, "The generator is");
    note(70 * ux, 15 * uy - h, "driven by heat input");
    // Leaves transparent fill and a draw width of 1 for whatever draws on the surface next.
    p.SetFillStyle(ui::vbFSTransparent);
    p.SetDrawWidth(1);
}

void DrawLiBrChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, const refrig::LiBrTable& a) {
    const clsRefUnits u;
    const bool si = UseSIUnits != kFalse;
    plot.ScaleToTwips();
    const float W = plot.ScaleWidth(), H = plot.ScaleHeight();
    plot.Cls();
    container.Cls();
    modChartCode::ChartTitle(plot, container, QStringLiteral("LiBr enthalpy as a function of concentration"));

    // Concentration axis over the solution columns: b twips per weight percent from 40 %, a grid
    // line and a number every 5 %.
    constexpr float xLow = refrig::kLiBrChartConcentrationLow, xHigh = refrig::kLiBrChartConcentrationHigh;
    constexpr int xDivisions = refrig::kLiBrChartConcentrationDivisions;
    // As an example, a 30-point concentration span over W = 6000 twips gives b = 200, so a
    // concentration 15 points above xLow sits at x = 3000.
    const float b = W / (xHigh - xLow);
    const auto x = [&](float percent) { return b * (percent - xLow); };
    for (int i = 0; i <= xDivisions; ++i) {
        // Tick i stands at xLow plus i/xDivisions of the span, and that same fraction places its
        // label.
        const float percent = xLow + (xHigh - xLow) * i / xDivisions;
        plot.Line(x(percent), 0, x(percent), H, ui::chart::kGridGrey);
        ui::chart::XTickLabel(plot, container, static_cast<float>(i) / xDivisions, Fmt(percent, "0"));
    }
    {
        const QString caption = QStringLiteral("LiBr concentration (weight percent)");
        const float outerH = static_cast<float>(plot.Height());
        container.SetCurrentX(plot.Left() + plot.Width() / 2.0f - container.TextWidth(caption) / 2);
        // The caption is centred under the plot, 100 twips plus one text height below the plot's
        // bottom edge in container coordinates.
        container.SetCurrentY(plot.Top() + outerH + 100 + container.TextHeight(caption));
        container.Print(caption);
    }

    // Enthalpy axis: c twips per displayed unit; 0 .. 450 kJ/kg or 0 .. 200 Btu/lb.
    const int divisions = refrig::LiBrChartDivisions(si);
    const float top = refrig::LiBrChartEnthalpyTop(si), step = top / divisions;
    // c is twips per displayed enthalpy unit, so y(h) = H - c·Hconv·h puts zero enthalpy at the
    // bottom and the displayed value top at y = 0.
    const float c = H / top;
    for (int i = 0; i <= divisions; ++i) {
        const float y = H - step * i * c;
        plot.Line(0, y, W, y, ui::chart::kGridGrey);
        ui::chart::YTickLabel(plot, container, 1.0f - static_cast<float>(i) / divisions, Fmt(step * i, "0"));
    }
    {
        // The caption between two tick labels (a third of the way down), where no number stands.
        const QString caption = QStringLiteral("Enthalpy");
        // This point lies 1.5/divisions of the plot height below its top, halfway between the
        // first and second tick labels.
        const float between = plot.Top() + plot.Height() * (1.5f / divisions);
        container.SetCurrentX(0);
        container.SetCurrentY(between - container.TextHeight(caption));
        container.Print(caption);
        container.SetCurrentX(0);
        container.Print(QStringLiteral("(") + Trimmed(u.Hunits()) + QStringLiteral(")"));
    }

    // One curve for every other temperature (records 1, 3, ..., 17) over the solution columns
    // (fields 2 .. 11, 40 .. 70 %).
    const float Hconv = u.Hconv();
    const auto y = [&](float h) { return H - c * Hconv * h; };
    for (int i = 1; i <= 9; ++i) {
        // r runs 1, 3, …, 17; row 0 of a holds the concentrations and field 0 of each row its
        // temperature.
        const int r = 2 * i - 1;
        plot.SetCurrentX(x(a[0][2]));
        plot.SetCurrentY(y(a[r][2]));
        // The pen starts at field 2, so the lines begin at field 3.
        for (int f = 3; f < refrig::kLiBrFields; ++f) plot.LineTo(x(a[0][f]), y(a[r][f]), ui::vbBlack);
    }
    // The curves for the clipboard: one column of enthalpies per curve, a row per concentration.
    {
        const QString hu = Trimmed(u.Hunits());
        QStringList header{QStringLiteral("LiBr concentration, %")};
        for (int i = 1; i <= 9; ++i)
            header << QStringLiteral("Enthalpy at ") + Fmt(u.Tconv() * a[2 * i - 1][0] + u.Toff(), "0") + Q(u.Tunits()) +
                          QStringLiteral(", ") + hu;
        // Each clipboard row holds a concentration followed by the nine converted enthalpies at
        // that concentration.
        ui::SeriesTable table(header);
        std::vector<double> row;
        for (int f = 2; f < refrig::kLiBrFields; ++f) {
            row.assign(1, a[0][f]);
            for (int i = 1; i <= 9; ++i) row.push_back(Hconv * a[2 * i - 1][f]);
            table.Row(row);
        }
        // The clipboard table is stored on the container, not the plot.
        container.SetChartData(table.Text());
    }
    // The temperature labels after every curve, so no later curve runs through one.
    for (int i = 1; i <= 9; ++i) {
        const int r = 2 * i - 1;
        const QString t = Fmt(u.Tconv() * a[r][0] + u.Toff(), "0") + Q(u.Tunits());
        // Each label sits on its curve at field 4, drawn after all curves so no curve crosses it.
        modChartCode::LabelOnWhiteBox(plot, x(a[0][4]), y(a[r][4]), t, ui::vbBlack);
    }
}

frmAbsorpt::frmAbsorpt(QWidget* parent) : ChildForm("frmAbsorpt", parent) {
    // The design size is 9600 by 7200 twips; it is passed to DesignClientSize below to size the
    // window.
    DesignWidthTwips = 9600;
    DesignHeightTwips = 7200;
    setWindowTitle(QStringLiteral("Absorption cooling cycle"));
    setFont(ui::DefaultFont());

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto page = [this](const QString& caption) {
        auto* w = new QWidget;
        SSTab1->addTab(w, caption);
        return w;
    };
    QWidget* explanation = page(QStringLiteral("Explanation of cycle"));
    QWidget* schematic = page(QStringLiteral("Schematic"));
    QWidget* table = page(QStringLiteral("LiBr properties"));
    QWidget* chart = page(QStringLiteral("LiBr enthalpy chart"));

    rtbExplanation = ui::MakeTextPane(explanation, "rtbExplanation");
    picSchematic = new ui::DrawingSurface(schematic);
    picSchematic->setObjectName(QStringLiteral("picSchematic"));
    picSchematic->SetBorderStyle(0);
    griData = new ui::Grid(table);
    griData->setObjectName(QStringLiteral("griData"));
    picBox = new ui::DrawingSurface(chart);
    picBox->setObjectName(QStringLiteral("picBox"));
    picBox->SetBorderStyle(0);
    // picChart is a child of picBox, offset by the plot margins so picBox has room around it for
    // the labels.
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName(QStringLiteral("picChart"));
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(ui::vbWhite);
    picChart->SetLeft(kPlotLeft);
    picChart->SetTop(kPlotTop);

    // Load.
    SSTab1->setCurrentIndex(0);
    ui::ShowScreenText(*rtbExplanation, "absorpt");
    // a_ must be loaded before Form_Resize and PutDataIntoForm, since both draw the chart from it.
    a_ = refrig::LoadLiBrTable();
    // The grid has two fixed heading rows; LiBr records 1 to kLiBrRecords-1 fill rows 2 to
    // kLiBrRecords, and record 0 supplies the concentrations in heading row 1.
    griData->SetRows(refrig::kLiBrRecords + 1);
    griData->SetCols(refrig::kLiBrFields);
    griData->SetFixedRows(2);
    griData->SetFixedCols(1);
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));
    // The surfaces are sized here before PutDataIntoForm fills the grid and draws the chart at
    // that size.
    Form_Resize();
    PutDataIntoForm();
    griData->SetMergeCells(ui::flexMergeFree);
    griData->SetMergeRow(0, true);
    // Merging column 0 joins the two "Mixture Temperature" heading cells into one.
    griData->SetMergeCol(0, true);
    griData->SetWordWrap(true);
    for (int f = 0; f < refrig::kLiBrFields; ++f) griData->SetColAlignment(f, ui::flexAlignCenterCenter);
    // The merged heading and the temperature heading need two lines; every column is as wide as
    // its widest text and a margin, so the whole table fits the window's width.
    griData->SetRowHeight(0, 2 * ui::Grid::kDefaultRowHeight);
    const int margin = 240;
    // The first column is sized to "Temperature" plus a margin, so "Mixture Temperature" wraps
    // onto the doubled heading row.
    griData->SetColWidth(0, griData->TextWidthTwips(QStringLiteral("Temperature")) + margin);
    for (int f = 1; f < refrig::kLiBrFields; ++f)
        griData->SetColWidth(f, griData->TextWidthTwips(QStringLiteral("000.0")) + margin);
}

void frmAbsorpt::PutDataIntoForm() {
    const clsRefUnits u;
    const QString heading = QStringLiteral("Brine enthalpy (") + Trimmed(u.Hunits()) +
                            QStringLiteral(") as a function of LiBr concentration");
    for (int f = 1; f < refrig::kLiBrFields; ++f) {
        griData->SetTextMatrix(0, f, heading);
        // Heading row 1 shows each column's concentration from record 0.
        griData->SetTextMatrix(1, f, Fmt(a_[0][f], "0") + QStringLiteral("%"));
    }
    griData->SetTextMatrix(0, 0, QStringLiteral("Mixture Temperature"));
    griData->SetTextMatrix(1, 0, QStringLiteral("Mixture Temperature"));
    // Record r goes to grid row r + 1, below the two heading rows.
    for (int r = 1; r < refrig::kLiBrRecords; ++r) {
        griData->SetTextMatrix(r + 1, 0, Fmt(u.Tconv() * a_[r][0] + u.Toff(), "0") + Q(u.Tunits()));
        // Enthalpy by the factor alone: the table's own reference, no offset.
        for (int f = 1; f < refrig::kLiBrFields; ++f) griData->SetTextMatrix(r + 1, f, Fmt(u.Hconv() * a_[r][f], "0.0"));
    }
    DrawLiBrChart(*picChart, *picBox, a_);
}

void frmAbsorpt::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

void frmAbsorpt::Form_Resize() {
    // Nothing is laid out or redrawn while the window is minimised.
    if (ui::IsMinimized(*this)) return;
    const int formWidth = ui::FormWidth(*this), formHeight = ui::FormHeight(*this);
    Step([&] { ui::TryMove(*SSTab1, 0, 0, formWidth - 120.0, formHeight - 400.0); });
    // The tab size is read after SSTab1 has been moved, so every later step depends on that move
    // coming first.
    const double tabWidth = ui::WidthTwips(*SSTab1), tabHeight = ui::HeightTwips(*SSTab1);
    Step([&] { ui::TryMove(*rtbExplanation, 60, 60, tabWidth - 200.0, tabHeight - 520.0); });
    Step([&] { ui::TryMove(*griData, 0, 0, tabWidth - 120.0, tabHeight - 400.0); });
    Step([&] { picSchematic->Move(0, 0, tabWidth - 120.0, tabHeight - 400.0); });
    Step([&] { picBox->Move(0, 0, tabWidth - 120.0, tabHeight - 400.0); });
    // The schematic is redrawn after its surface is moved, so it scales to the new size.
    Step([&] { DrawAbsorptionSchematic(*picSchematic); });
    // picChart is sized from picBox after picBox has moved: 1200 twips narrower, and 650 plus
    // kPlotTop twips shorter, leaving the label margins.
    Step([&] { picChart->Move(kPlotLeft, kPlotTop, picBox->Width() - 1200.0, picBox->Height() - 650.0 - kPlotTop); });
    // The chart is redrawn last, once picChart has its new size.
    Step([&] { DrawLiBrChart(*picChart, *picBox, a_); });
}
