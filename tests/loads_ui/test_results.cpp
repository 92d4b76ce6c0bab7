// The CLTD and TF results windows: tables, chart data and axes, recalculation on activation,
// the unit switch and the clipboard copy.
#include "LoadsUiFixture.h"
#include "../common/ChartTableSupport.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "loads/clsBuilding.h"
#include "loads/clsWallType.h"
#include "loads/ui/HourlyPlot.h"
#include "loads/ui/LoadResultsForm.h"
#include "loads/ui/frmEditBuilding.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QApplication>

#include <algorithm>
#include <map>
#include <QClipboard>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <map>

namespace {

QString Fmt(float v, const char* pattern) { return QString::fromStdString(core::Format(v, pattern)); }

// The hourly value of a one-dimensional result array.
float Value(int16_t graph, int16_t series, int hour) { return gBuilding->HourlyValues(graph, series)(hour); }

} // namespace

TEST_F(LoadsScreens, CLTDWindowTablesFollowTheBuildingResults) {
    MdiHost host;
    auto* f = new frmCLTDResults;
    host.Show(f);
    EXPECT_EQ(f->FormName(), "frmCLTDResults");
    EXPECT_EQ(f->windowTitle(), "CLTD calculations");
    EXPECT_EQ(f->SSTab1->tabText(0), "Explanation");
    EXPECT_EQ(f->SSTab1->tabText(3), "Graphs");
    EXPECT_FALSE(f->rtbExplanation->toPlainText().isEmpty());
    EXPECT_EQ(f->cboDataShown->count(), 8);
    EXPECT_EQ(f->cboDataShown->itemText(0), "cooling load temperature differences for the roof and windows, °F");
    EXPECT_EQ(f->cboDataShown->itemText(7), "total cooling load, Btu/hr");
    EXPECT_EQ(f->ChartKind(), 1);

    ui::Grid& g = *f->griData;
    ASSERT_EQ(g.Rows(), 27);
    ASSERT_EQ(g.Cols(), 23);
    EXPECT_EQ(g.FixedRows(), 3);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), "Hour");
    EXPECT_EQ(g.TextMatrix(3, 0), "1");
    EXPECT_EQ(g.TextMatrix(26, 0), "24");
    EXPECT_EQ(g.TextMatrix(0, 3), "Cooling load temperature differences");
    EXPECT_EQ(g.TextMatrix(1, 7), "Wall 1");
    EXPECT_EQ(g.TextMatrix(2, 1), "(°F)");
    EXPECT_EQ(g.TextMatrix(2, 7), "-");
    EXPECT_EQ(g.TextMatrix(2, 14), "(Btu/hr)");
    EXPECT_EQ(g.TextMatrix(1, 18), "Infiltration");
    EXPECT_EQ(g.TextMatrix(0, 22), "Total Load");
    EXPECT_EQ(g.RowHeight(0), 500);
    // Header merges: the group heading across its columns, "Hour" and "Total Load" down two rows.
    EXPECT_EQ(g.MergedRange(0, 2), QRect(1, 0, 6, 1));
    EXPECT_EQ(g.MergedRange(0, 0), QRect(0, 0, 1, 2));
    EXPECT_EQ(g.MergedRange(1, 22), QRect(22, 0, 1, 2));
    EXPECT_EQ(g.CellBackColor(3, 1), 0xC0FFFF);
    EXPECT_EQ(g.CellBackColor(3, 7), 0xC0FFC0);
    EXPECT_EQ(g.CellBackColor(26, 22), 0xC0FFFF);

    // Values: hour h in row h + 2, in the column's format.
    for (int h : {1, 12, 17, 24}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(g.TextMatrix(h + 2, 1), Fmt(Value(1, 1, h), "0.0"));
        EXPECT_EQ(g.TextMatrix(h + 2, 4), Fmt(Value(2, 2, h), "0.0"));
        EXPECT_EQ(g.TextMatrix(h + 2, 8), Fmt(Value(3, 2, h), "0.00"));
        EXPECT_EQ(g.TextMatrix(h + 2, 13), Fmt(Value(4, 3, h), "0.00"));
        EXPECT_EQ(g.TextMatrix(h + 2, 17), Fmt(Value(6, 1, h), "0"));
        EXPECT_EQ(g.TextMatrix(h + 2, 22), Fmt(Value(8, 1, h), "0"));
    }
    // Every column is 1.4 times its widest text below the group heading.
    for (int c : {0, 5, 14, 22}) {
        int widest = 0;
        for (int r = 1; r < 27; ++r) widest = std::max(widest, g.TextWidthTwips(g.TextMatrix(r, c)));
        EXPECT_EQ(g.ColWidth(c), static_cast<int>(1.4 * widest)) << c;
    }

    ui::Grid& a = *f->griAssumptions;
    ASSERT_EQ(a.Rows(), 11);
    ASSERT_EQ(a.Cols(), 3);
    EXPECT_EQ(a.ColWidth(0), 2000);
    EXPECT_EQ(a.TextMatrix(1, 0), "Ceiling construction");
    EXPECT_EQ(a.TextMatrix(1, 1), "Type 1");
    EXPECT_EQ(a.TextMatrix(2, 0), "Wall 1 construction");
    EXPECT_EQ(a.TextMatrix(2, 1), "Group A");
    EXPECT_EQ(a.TextMatrix(7, 1), Fmt((gBuilding->OtherValues(2) - 1) * 0.1f + 0.45f, "0.00"));
    EXPECT_EQ(a.TextMatrix(8, 1), QString(QChar(static_cast<char16_t>(gBuilding->OtherValues(3) + 64))));
    EXPECT_EQ(a.TextMatrix(10, 1), "no interior shading");
}

TEST_F(LoadsScreens, RoomMassVariesWithTheConstruction) {
    // ZoneScore = (floor type + sum over walls of (8 - group) - 5) / 30; mass = round(2 Z + 1).
    EXPECT_EQ(loadsui::RoomMassName(0.0f), "light");
    EXPECT_EQ(loadsui::RoomMassName(0.24f), "light");
    EXPECT_EQ(loadsui::RoomMassName(0.26f), "medium");
    EXPECT_EQ(loadsui::RoomMassName(0.74f), "medium");
    EXPECT_EQ(loadsui::RoomMassName(0.76f), "heavy");

    MdiHost host;
    auto* f = new frmTFResults;
    host.Show(f);
    // The default building (2-in. slab, four group-A walls): Z = 25/30.
    EXPECT_EQ(f->griAssumptions->TextMatrix(1, 1), "heavy");
    // A wooden floor and the lightest walls (group G): Z = 0.
    int16_t lightest = 1;
    for (int16_t t = 1; t <= gWallTypes->Num_Of_Wall_Types(); ++t)
        if (gWallTypes->ASH_Num(t) == 7) lightest = t;
    gBuilding->SetFloorData(1, 1);
    for (int16_t w = 1; w <= 4; ++w) gBuilding->SetWallData(w, 4, lightest);
    f->Form_Activate();
    EXPECT_EQ(f->griAssumptions->TextMatrix(1, 1), "light");
    EXPECT_FLOAT_EQ(gBuilding->OtherValues(1), 0.0f);
}

TEST_F(LoadsScreens, NewWallOrientationShowsWhenTheCLTDWindowIsActivated) {
    MdiHost host;
    auto* cltd = new frmCLTDResults;
    QMdiSubWindow* cltdSub = host.Show(cltd);
    auto* building = new frmEditBuilding;
    host.Show(building);
    const QString northWallCLTD = cltd->griData->TextMatrix(17 + 2, 3);
    const QString solar = cltd->griData->TextMatrix(12 + 2, 17);

    building->cboOrientation[1]->setCurrentIndex(6);   // wall 1 now faces west
    EXPECT_TRUE(gBuilding->NeedCLTD());
    EXPECT_EQ(cltd->griData->TextMatrix(17 + 2, 3), northWallCLTD);   // nothing until activation

    host.Area().setActiveSubWindow(cltdSub);
    QApplication::processEvents();
    EXPECT_FALSE(gBuilding->NeedCLTD());
    EXPECT_EQ(gBuilding->GetWallData(1, 1).AsInt16(), 7);
    EXPECT_NE(cltd->griData->TextMatrix(17 + 2, 3), northWallCLTD);
    EXPECT_EQ(cltd->griData->TextMatrix(17 + 2, 3), Fmt(Value(2, 1, 17), "0.0"));
    EXPECT_NE(cltd->griData->TextMatrix(12 + 2, 17), solar);
    EXPECT_EQ(cltd->griData->TextMatrix(12 + 2, 17), Fmt(Value(6, 1, 12), "0"));
}

TEST_F(LoadsScreens, ChartAxesOfTheFactorAndLoadKinds) {
    MdiHost host;
    auto* f = new frmCLTDResults;
    host.Show(f);
    f->cboDataShown->setCurrentIndex(2);   // cooling load factors due to solar gains
    EXPECT_EQ(f->ChartKind(), 3);
    const auto& p = f->LastPlot();
    EXPECT_FLOAT_EQ(p.axis.Min, 0);
    EXPECT_FLOAT_EQ(p.axis.Max, 1);
    EXPECT_EQ(p.axis.Divisions, 10);
    ASSERT_EQ(p.valueLabels.size(), 11);
    EXPECT_EQ(p.valueLabels.first(), " 0.00");
    EXPECT_EQ(p.valueLabels[5], " 0.50");
    EXPECT_EQ(p.valueLabels.last(), " 1.00");

    // Loads: the axis covers every curve and starts at zero when all loads are positive.
    f->cboDataShown->setCurrentIndex(6);   // internal gains
    const auto chart = f->ChartData(7);
    float top = 0;
    for (const auto& c : chart.curves)
        for (float v : c.values) top = std::max(top, v);
    EXPECT_GE(f->LastPlot().axis.Max, top);
    EXPECT_FLOAT_EQ(f->LastPlot().axis.Min, 0);
    EXPECT_EQ(f->LastPlot().valueLabels.last().trimmed(), Fmt(f->LastPlot().axis.Max, "#,##0"));
}

// The stacked total is built from the eight components of the same method: they add up to the
// total curve at every hour.
TEST_F(LoadsScreens, StackedTotalsAddUpToTheTotalLoad) {
    MdiHost host;
    auto* cltd = new frmCLTDResults;
    auto* tf = new frmTFResults;
    host.Show(cltd);
    host.Show(tf);
    for (auto [form, kind] : {std::pair<LoadResultsForm*, int16_t>{cltd, 8}, {tf, 17}}) {
        SCOPED_TRACE(kind);
        const auto chart = form->ChartData(kind);
        ASSERT_EQ(chart.curves.size(), 1u);
        ASSERT_EQ(chart.stackedParts.size(), 8u);
        for (int h = 0; h < 24; ++h) {
            float sum = 0;
            for (const auto& part : chart.stackedParts) sum += part[h];
            EXPECT_NEAR(sum, chart.curves[0].values[h], 0.5f + 1e-4f * std::abs(chart.curves[0].values[h])) << h;
        }
    }
    // The TF curves of kind 15: four windows and infiltration, the last in a yellow dark enough
    // to see on white, with its own marker.
    const auto solar = tf->ChartData(15);
    ASSERT_EQ(solar.curves.size(), 5u);
    EXPECT_EQ(solar.curves[4].legend, " Infiltration");
    const int32_t yellow = solar.curves[4].color;
    EXPECT_EQ(yellow & 0xFF, (yellow >> 8) & 0xFF);   // red = green: still yellow
    EXPECT_EQ(yellow >> 16, 0);                        // no blue
    EXPECT_LT(yellow & 0xFF, 0xA0);                    // darker than the pure yellow
    EXPECT_EQ(solar.curves[4].marker, ui::chart::Marker::InvertedTriangle);
    EXPECT_NE(solar.curves[1].marker, solar.curves[3].marker);   // blue and magenta walls apart
}

// Every chart of both windows copies its series as one table, each heading with the unit of the
// chart's title; the total load's unnamed curve is headed "Total" and carries the model's total,
// its parts after it.
TEST_F(LoadsScreens, CopiedChartsNameEverySeriesWithItsUnit) {
    MdiHost host;
    for (LoadResultsForm* f : {static_cast<LoadResultsForm*>(new frmCLTDResults), static_cast<LoadResultsForm*>(new frmTFResults)}) {
        host.Show(f);
        f->SSTab1->setCurrentIndex(3);
        for (int i = 0; i < f->cboDataShown->count(); ++i) {
            f->cboDataShown->setCurrentIndex(i);
            const QString title = f->cboDataShown->currentText();
            SCOPED_TRACE(title.toStdString());
            const QString text = ui::ChartText(ui::ChartRoot(*f->picChart));
            charttable::ExpectWellFormed(text, 24);
            const charttable::Table t = charttable::Parse(text);
            const QString unit = title.contains(',') ? " (" + title.section(',', -1).trimmed() + ")" : QString();
            for (int c = 1; c < t.header.size(); ++c) {
                EXPECT_TRUE(t.header[c].endsWith(unit)) << t.header[c].toStdString();
                if (unit.isEmpty()) EXPECT_FALSE(t.header[c].contains('(')) << t.header[c].toStdString();
            }
        }
        // The total: Btu/hr, the model's hourly total first, then the eight parts.
        f->cboDataShown->setCurrentIndex(f->cboDataShown->count() - 1);
        const charttable::Table total = charttable::Copied(*f->picChart);
        ASSERT_EQ(total.header.size(), 10);
        EXPECT_EQ(total.header[1], "Total (Btu/hr)");
        EXPECT_EQ(total.header[2], "Roof conduction (Btu/hr)");
        const int16_t graph = f->ChartKind() == 8 ? 8 : 17;
        for (int h : {1, 15, 24}) EXPECT_NEAR(total.At(h, 1), Value(graph, 1, h), 1e-5 * std::abs(Value(graph, 1, h)) + 1e-3) << h;
    }
}

TEST_F(LoadsScreens, UnitSwitchKeepsTheChosenChart) {
    MdiHost host;
    auto* f = new frmCLTDResults;
    host.Show(f);
    f->cboDataShown->setCurrentIndex(7);
    const float englishTop = f->LastPlot().axis.Max;
    const QString englishTotal = f->griData->TextMatrix(17 + 2, 22);

    UseSIUnits = kTrue;
    f->PutDataIntoForm();
    EXPECT_EQ(f->cboDataShown->currentIndex(), 7);
    EXPECT_EQ(f->cboDataShown->currentText(), "total cooling load, watts");
    EXPECT_EQ(f->ChartKind(), 8);
    EXPECT_LT(f->LastPlot().axis.Max, englishTop);
    EXPECT_EQ(f->griData->TextMatrix(2, 22), "(watts)");
    EXPECT_EQ(f->griData->TextMatrix(2, 1), "(°C)");
    EXPECT_EQ(f->griData->TextMatrix(17 + 2, 22), Fmt(Value(8, 1, 17) * gUnits->Econv(), "0"));
    // Temperature differences convert without the offset.
    EXPECT_EQ(f->griData->TextMatrix(17 + 2, 1), Fmt(Value(1, 1, 17) * gUnits->Tconv(), "0.0"));

    UseSIUnits = kFalse;
    f->PutDataIntoForm();
    EXPECT_EQ(f->griData->TextMatrix(17 + 2, 22), englishTotal);
}

TEST_F(LoadsScreens, TFWindowTablesAndAssumptions) {
    MdiHost host;
    auto* f = new frmTFResults;
    host.Show(f);
    EXPECT_EQ(f->windowTitle(), "Transfer function calculations");
    EXPECT_EQ(f->cboDataShown->count(), 7);
    EXPECT_EQ(f->cboDataShown->itemData(0).toInt(), 1);
    EXPECT_EQ(f->ChartKind(), 11);
    ui::Grid& g = *f->griData;
    ASSERT_EQ(g.Rows(), 27);
    ASSERT_EQ(g.Cols(), 20);
    EXPECT_EQ(g.TextMatrix(0, 1), "Sol-air temperatures");
    EXPECT_EQ(g.TextMatrix(1, 11), "Window 1");
    EXPECT_EQ(g.TextMatrix(1, 15), "Infiltration");
    EXPECT_EQ(g.MergedRange(0, 19), QRect(19, 0, 1, 2));
    const auto solAir = gBuilding->HourlyValues(11, 1);
    EXPECT_EQ(g.TextMatrix(14 + 2, 3), Fmt(solAir(3, 14), "0.0"));   // wall 2 is surface 3
    EXPECT_EQ(g.TextMatrix(14 + 2, 19), Fmt(Value(17, 1, 14), "0"));
    EXPECT_EQ(g.CellBackColor(5, 6), 0xC0FFC0);

    UseSIUnits = kTrue;
    f->PutDataIntoForm();
    // Sol-air temperatures are temperatures, converted with the offset.
    EXPECT_EQ(g.TextMatrix(14 + 2, 3), Fmt(solAir(3, 14) * gUnits->Tconv() + gUnits->Toff(), "0.0"));

    ui::Grid& a = *f->griAssumptions;
    EXPECT_EQ(a.TextMatrix(3, 0), "window solar heat");
    EXPECT_EQ(a.TextMatrix(8, 1), "100% convective");
    EXPECT_EQ(a.TextMatrix(10, 0), "W0 coefficient");
    EXPECT_EQ(a.TextMatrix(10, 1), Fmt(gBuilding->OtherValues(4), "0.00"));
}

TEST_F(LoadsScreens, CtrlCCopiesTheWholeGrid) {
    MdiHost host;
    auto* f = new frmCLTDResults;
    host.Show(f);
    f->SSTab1->setCurrentIndex(2);
    QApplication::clipboard()->clear();
    f->griData->setFocus();
    QTest::keyClick(f->griData, Qt::Key_C, Qt::ControlModifier);
    const QString text = QApplication::clipboard()->text();
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 26);   // one heading row and 24 hours, each ended by a line feed
    EXPECT_TRUE(lines.last().isEmpty());
    // The three header rows make one heading a column, the units row in it; a dimensionless
    // column's "-" is left out.
    const QStringList heading = lines[0].split('\t');
    ASSERT_EQ(heading.size(), 23);
    EXPECT_EQ(heading[0], "Hour");
    EXPECT_EQ(heading[1], "Cooling load temperature differences Roof (°F)");
    EXPECT_EQ(heading[7], "Cooling load factors for solar gains Wall 1");
    EXPECT_EQ(heading[22], "Total Load (Btu/hr)");
    for (int h : {1, 17, 24}) {
        const QStringList row = lines[h].split('\t');
        ASSERT_EQ(row.size(), 23) << h;
        EXPECT_EQ(row[0], QString::number(h));
        EXPECT_EQ(row[1], Fmt(Value(1, 1, h), "0.0")) << h;
        EXPECT_EQ(row[8], Fmt(Value(3, 2, h), "0.00")) << h;
        EXPECT_EQ(row[22], Fmt(Value(8, 1, h), "0")) << h;
    }

    f->SSTab1->setCurrentIndex(1);
    QApplication::clipboard()->clear();
    f->griAssumptions->setFocus();
    QTest::keyClick(f->griAssumptions, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Component\tAssumption\tAssumptions based on\n"));
}

TEST_F(LoadsScreens, ResultsWindowsFitTheirDesignSizeAndSurviveShrinking) {
    MdiHost host;
    for (LoadResultsForm* f : {static_cast<LoadResultsForm*>(new frmCLTDResults), static_cast<LoadResultsForm*>(new frmTFResults)}) {
        QMdiSubWindow* sub = host.Show(f);
        EXPECT_EQ(sub->width(), 400);
        EXPECT_EQ(sub->height(), 333);
        EXPECT_TRUE(TabsFit(f->SSTab1));
        // The plot sits inside its container with room for the labels.
        EXPECT_GT(f->picChart->Width(), 0);
        EXPECT_LE(f->picChart->Left() + f->picChart->Width(), f->picBox->Width());
        EXPECT_LE(f->picChart->Top() + f->picChart->Height(), f->picBox->Height());
        for (int tab = 0; tab < 4; ++tab) {
            f->SSTab1->setCurrentIndex(tab);
            QApplication::processEvents();
            QWidget* page = f->SSTab1->currentWidget();
            const QStringList problems = LayoutProblems(page);
            EXPECT_TRUE(problems.isEmpty()) << f->FormName().toStdString() << " tab " << tab << ": "
                                            << problems.join("; ").toStdString();
            for (QWidget* pane : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(page->rect().contains(pane->geometry())) << pane->objectName().toStdString();
            SavePreview(sub, f->FormName() + QString::number(tab));
        }
        f->cboDataShown->setCurrentIndex(f->cboDataShown->count() - 1);
        SavePreview(sub, f->FormName() + "-total");
        // The longest chart name is shortened in the closed list at this size and told in full
        // by its tool tip.
        f->cboDataShown->setCurrentIndex(0);
        EXPECT_EQ(f->cboDataShown->toolTip(), f->cboDataShown->itemText(0));
        // Far too small for the layout: the sizes that would turn negative are skipped.
        sub->resize(60, 50);
        QApplication::processEvents();
        sub->resize(700, 500);
        QApplication::processEvents();
        EXPECT_GT(f->picChart->Width(), f->picBox->Width() - 1100);
    }
}

// A calculation that fails (here an activity level outside the occupant table) is reported once
// in a message box; the window keeps the previous results and retries on the next activation.
TEST_F(LoadsScreens, FailedCalculationIsReportedOnceAndRetried) {
    int boxes = 0;
    QString boxText;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            boxText = box->text();
            box->accept();
        }
    });
    closer.start();

    const float total15 = Value(8, 1, 15);
    gBuilding->SetLoadData(8, 11);
    MdiHost host;
    auto* f = new frmCLTDResults;
    host.Show(f);
    QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(boxText.startsWith("The loads could not be calculated")) << boxText.toStdString();
    EXPECT_TRUE(gBuilding->NeedCLTD());
    EXPECT_EQ(f->griData->TextMatrix(15 + 2, 22), Fmt(total15, "0"));

    f->Form_Activate();   // the same failure again: no second box
    EXPECT_EQ(boxes, 1);

    gBuilding->SetLoadData(8, 9);   // heavy machine work
    f->Form_Activate();
    EXPECT_FALSE(gBuilding->NeedCLTD());
    EXPECT_NE(f->griData->TextMatrix(15 + 2, 20), QString());
    EXPECT_GT(Value(7, 2, 15), 0);
    EXPECT_EQ(f->griData->TextMatrix(15 + 2, 20), Fmt(Value(7, 2, 15), "0"));
    EXPECT_EQ(boxes, 1);
}

// A stacked total keeps its net readable: positive parts stack up from zero, negative parts down
// from it, and the total is a black mark at the net.
TEST_F(LoadsScreens, StackedBarsPutNegativePartsBelowZero) {
    std::vector<loadsui::HourValues> parts(loadsui::kStackedParts);
    for (auto& p : parts) p.fill(0);
    parts[0].fill(100);    // roof
    parts[1].fill(-300);   // walls
    parts[2].fill(50);     // glass
    parts[4].fill(-20);    // infiltration
    const std::vector<loadsui::BarSegment> bar = loadsui::StackedBar(parts, 6);
    struct Seg { int part; float from, to; } expected[] = {{1, 0, 100}, {2, 0, -300}, {3, 100, 150}, {4, 150, 150},
                                                          {5, -300, -320}, {6, 150, 150}, {7, 150, 150}, {8, 150, 150}};
    ASSERT_EQ(bar.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bar[i].part, expected[i].part);
        EXPECT_FLOAT_EQ(bar[i].from, expected[i].from) << i;
        EXPECT_FLOAT_EQ(bar[i].to, expected[i].to) << i;
    }

    ui::DrawingSurface box;
    auto* plot = new ui::DrawingSurface(&box);
    box.Move(0, 0, 9000, 6000);
    plot->Move(900, 300, 7800, 5000);
    loadsui::HourlyChart chart;
    loadsui::HourValues total;
    total.fill(-170);
    chart.curves.push_back({total, QString(), loadsui::SeriesColor(1)});
    chart.stackedParts = parts;
    const loadsui::HourlyPlotLayout layout = loadsui::MakeHourlyPlot(*plot, box, chart);
    // The axis covers both stacks (-320 .. 150), not just the net.
    EXPECT_LE(layout.axis.Min, -320);
    EXPECT_GE(layout.axis.Max, 150);
    const float top = layout.axis.Max;
    // The colour most of a 5 × 5 pixel patch shows: a part's hatching crosses some of its pixels.
    auto colourAt = [&](int hour, float value) {
        std::map<int32_t, int> seen;
        const QPointF at = plot->ToPixels(hour - 0.5f, top - value);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) ++seen[plot->Point(plot->ToUserX(at.x() + dx), plot->ToUserY(at.y() + dy))];
        return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    };
    EXPECT_EQ(colourAt(12, 50), loadsui::StackedColor(1));
    EXPECT_EQ(colourAt(12, 125), loadsui::StackedColor(3));
    EXPECT_EQ(colourAt(12, -100), loadsui::StackedColor(2));
    EXPECT_EQ(colourAt(12, -250), loadsui::StackedColor(2));
    EXPECT_EQ(colourAt(12, -310), loadsui::StackedColor(5));
    EXPECT_EQ(colourAt(12, -170), ui::vbBlack);
    // Nothing of the bar above the positive stack.
    const int32_t above = colourAt(12, 150 + 0.03f * (top - layout.axis.Min));
    for (int part = 1; part <= loadsui::kStackedParts; ++part) EXPECT_NE(above, loadsui::StackedColor(part));
}

// A legend goes to the corner where no curve passes (a curve rising through the top left).
TEST_F(LoadsScreens, LegendTakesAFreeCorner) {
    ui::DrawingSurface box;
    auto* plot = new ui::DrawingSurface(&box);
    box.Move(0, 0, 9000, 6000);
    plot->Move(900, 300, 7800, 5000);
    loadsui::HourlyChart chart;
    // Four walls' curves high in the morning (under the legend's rows at the top left), low after.
    loadsui::HourValues morning;
    for (int h = 0; h < 24; ++h) morning[h] = h < 12 ? 100.0f : 0.0f;
    for (int w = 1; w <= 4; ++w) chart.curves.push_back({morning, QStringLiteral(" Wall %1").arg(w), loadsui::SeriesColor(w)});
    EXPECT_EQ(loadsui::MakeHourlyPlot(*plot, box, chart).legendCorner, loadsui::LegendCorner::TopRight);
    // Curves low in the morning and high after noon leave the top left free.
    loadsui::HourValues afternoon;
    for (int h = 0; h < 24; ++h) afternoon[h] = h < 12 ? 0.0f : 100.0f;
    for (auto& c : chart.curves) c.values = afternoon;
    EXPECT_EQ(loadsui::MakeHourlyPlot(*plot, box, chart).legendCorner, loadsui::LegendCorner::TopLeft);
}
