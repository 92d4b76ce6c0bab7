// The bin-method screen: table, explanation, summary, charts, recalculation and the open cases.
#include "LoadsUiFixture.h"
#include "../common/ChartTableSupport.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "loads/clsBuilding.h"
#include "climate/clsWeatherSite.h"
#include "loads/ui/frmBinResults.h"
#include "loads/ui/frmEditBuilding.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

QString Fmt(double v, const char* pattern) { return QString::fromStdString(core::Format(v, pattern)); }

// Every cell and summary line is a number or a caption: never "nan" or "inf".
void ExpectNoBadNumbers(frmBinResults& f) {
    const ui::Grid& g = *f.griData;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            const QString t = g.TextMatrix(r, c).toLower();
            EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << r << "," << c << ": " << t.toStdString();
        }
    for (const QString& line : f.SummaryLines())
        EXPECT_FALSE(line.toLower().contains("nan") || line.toLower().contains("inf")) << line.toStdString();
    EXPECT_FALSE(f.rtbExplanation->toPlainText().contains("$$$"));
}

} // namespace

TEST_F(LoadsScreens, BinScreenShowsTheAnalysisOfTheDefaultBuilding) {
    MdiHost host;
    auto* f = new frmBinResults;
    host.Show(f);
    EXPECT_EQ(f->FormName(), "frmBinResults");
    EXPECT_EQ(f->windowTitle(), "Bin calculations");
    EXPECT_EQ(f->SSTab1->tabText(1), "Bin calculations");
    EXPECT_EQ(f->SSTab1->tabText(2), "Data Graphs");
    EXPECT_EQ(f->SSTab1->tabText(3), "Energy use summary");
    EXPECT_EQ(f->cboDataShown->itemText(1), "Bin distribution for chosen site");

    const loads::BinResults& r = f->Results();
    ASSERT_GT(r.rowCount, 1);
    // The explanation carries the building's numbers in place of the placeholders.
    const QString text = f->rtbExplanation->toPlainText();
    EXPECT_TRUE(text.contains("UA = " + Fmt(r.UA, "0") + " Btu/hr·°F")) << text.toStdString();
    EXPECT_TRUE(text.contains(Fmt(r.Qint, "0") + " Btu/hr"));
    EXPECT_TRUE(text.contains(Fmt(r.Tbal, "0.0") + "°F"));

    ui::Grid& g = *f->griData;
    EXPECT_EQ(g.Rows(), r.rowCount + 2);
    EXPECT_EQ(g.Cols(), 14);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.RowHeight(0), 850);
    EXPECT_EQ(g.ColWidth(1), 1200);
    EXPECT_EQ(g.ColWidth(2), 1000);
    EXPECT_EQ(g.TextMatrix(0, 12), "auxiliary heating required");
    const QStringList englishUnits = {"°F", "°F", "hours", "kBtu/hr", "kBtu/hr", "-", "kBtu/hr",
                                      "kW", "% of total", " MMBtu", "kWh", " MMBtu", "kWh", "kWh"};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(g.TextMatrix(1, c), englishUnits[c]) << c;

    // The warmest bin is in row 2; each bin m in row g - m + 2.
    for (int i = 0; i < r.rowCount; ++i) {
        const loads::BinRow& b = r.rows[i];
        const int row = r.startIndex - b.index + 2;
        SCOPED_TRACE(row);
        EXPECT_EQ(g.TextMatrix(row, 0), Fmt(5 * b.index, "0") + " to " + Fmt(5 * b.index + 5, "0"));
        EXPECT_EQ(g.TextMatrix(row, 2), QString::number(b.hours));
        EXPECT_EQ(g.TextMatrix(row, 3), Fmt(b.load / 1000, "0.0"));
        EXPECT_EQ(g.TextMatrix(row, 5), Fmt(b.cyclingFactor, "0.000"));
        EXPECT_EQ(g.TextMatrix(row, 8), Fmt(b.runFraction * 100, "0"));
        EXPECT_EQ(g.TextMatrix(row, 13), Fmt(b.TotalElectricity(), "0"));
    }
    EXPECT_EQ(g.TextMatrix(2, 0), Fmt(5 * r.startIndex, "0") + " to " + Fmt(5 * r.startIndex + 5, "0"));

    const QStringList& s = f->SummaryLines();
    ASSERT_EQ(s.size(), 10);
    EXPECT_EQ(s[1], "Summary of bin calculations");
    EXPECT_EQ(s[3], "The total annual space heating load is " + Fmt(r.totalSpaceLoad, "0.0") + " MMBtu");
    EXPECT_EQ(s[5], "The total heat pump electrical consumption is " + Fmt(r.heatPumpElectricity, "0.0") + " MWh");
    EXPECT_EQ(s[9], "  (including supplemental heating) is " + Fmt(*r.AverageCOP(), "0.00"));
    // Every summary line fits the summary surface at the default size.
    for (const QString& line : s) EXPECT_LE(f->picResults->TextWidth(line), f->picResults->ScaleWidth()) << line.toStdString();
    ExpectNoBadNumbers(*f);
}

TEST_F(LoadsScreens, BinScreenInSIUnits) {
    MdiHost host;
    auto* f = new frmBinResults;
    host.Show(f);
    UseSIUnits = kTrue;
    f->PutDataIntoForm();
    ui::Grid& g = *f->griData;
    const QStringList siUnits = {"°C", "°C", "hours", "kW", "kW", "-", "kW", "kW", "% of total", " GJ", "kWh", " GJ", "kWh", "kWh"};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(g.TextMatrix(1, c), siUnits[c]) << c;
    const loads::BinResults& r = f->Results();
    const loads::BinRow& b = r.rows[0];
    // Loads in kW (Btu/hr / 1000 × Econv); electrical input stays kW.
    EXPECT_EQ(g.TextMatrix(2, 3), Fmt(b.load / 1000 * gUnits->Econv(), "0.0"));
    EXPECT_EQ(g.TextMatrix(2, 7), Fmt(b.power, "0.00"));
    EXPECT_EQ(g.TextMatrix(2, 9), Fmt(b.heatPumpHeat / 1e6f * gUnits->BigEConv(), "0.00"));
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains(" watts/°C"));
    EXPECT_TRUE(f->SummaryLines()[3].endsWith(" GJ"));
    // The axis labels of the heat-pump chart change with the units; the table is rebuilt each time.
    UseSIUnits = kFalse;
    f->PutDataIntoForm();
    EXPECT_EQ(g.TextMatrix(1, 3), "kBtu/hr");
}

TEST_F(LoadsScreens, BinScreenRerunsWhenActivatedAfterAnEdit) {
    MdiHost host;
    auto* bins = new frmBinResults;
    QMdiSubWindow* binSub = host.Show(bins);
    const float tbal = bins->Results().Tbal;
    auto* building = new frmEditBuilding;
    host.Show(building);
    building->txtIndoorTemperature->setText("70");
    EXPECT_FLOAT_EQ(bins->Results().Tbal, tbal);   // nothing until activation
    host.Area().setActiveSubWindow(binSub);
    QApplication::processEvents();
    EXPECT_NEAR(bins->Results().Tbal, tbal - 8, 1e-3);
    EXPECT_TRUE(bins->rtbExplanation->toPlainText().contains(Fmt(bins->Results().Tbal, "0.0") + "°F"));
}

TEST_F(LoadsScreens, BinScreenOpenCasesShowNoBadNumbers) {
    MdiHost host;
    auto* f = new frmBinResults;
    host.Show(f);
    // A balance point below every bin of the site: one row for the start bin, with no hours; no
    // electricity, so no COP.
    gBuilding->SetLocationData(3, -20);
    f->Form_Activate();
    EXPECT_EQ(f->Results().rowCount, 1);
    EXPECT_EQ(f->griData->Rows(), 3);
    EXPECT_EQ(f->griData->TextMatrix(2, 2), "0");
    EXPECT_EQ(f->SummaryLines().last(), "  (including supplemental heating) is n/a");
    ExpectNoBadNumbers(*f);

    // A building without any heat loss: no balance temperature can be formed.
    gBuilding->SetLocationData(3, 70);
    gBuilding->SetRoofData(1, 0);
    for (int16_t w = 1; w <= 4; ++w) {
        gBuilding->SetWallData(w, 2, 0);
        gBuilding->SetWallData(w, 6, 0);
    }
    gBuilding->SetCirculationData(4, 0);
    f->Form_Activate();
    EXPECT_FLOAT_EQ(f->Results().UA, 0);
    ExpectNoBadNumbers(*f);
    f->cboDataShown->setCurrentIndex(1);
    f->cboDataShown->setCurrentIndex(0);
}

TEST_F(LoadsScreens, BinChartsDrawTheHeatPumpCurvesAndTheColouredHistogram) {
    MdiHost host;
    auto* f = new frmBinResults;
    host.Show(f);
    f->SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    ui::DrawingSurface& plot = *f->picChart;

    // Heat pump performance: capacity in red (10 000 Btu/hr per unit), input in blue (kW).
    EXPECT_FLOAT_EQ(plot.ScaleWidth(), 15);
    EXPECT_FLOAT_EQ(plot.ScaleHeight(), 5);
    auto near = [](int32_t bgr, int32_t want) {
        const QColor a = ui::ToQColor(bgr), b = ui::ToQColor(want);
        return std::abs(a.red() - b.red()) < 90 && std::abs(a.green() - b.green()) < 90 && std::abs(a.blue() - b.blue()) < 90;
    };
    const float capacityMid = 5 - (gBuilding->GetHPData(1, 9) + gBuilding->GetHPData(1, 10)) / 2 / 10000;
    EXPECT_TRUE(near(plot.Point(9.5f, capacityMid), ui::vbRed)) << std::hex << plot.Point(9.5f, capacityMid);
    const float powerMid = 5 - (gBuilding->GetHPData(2, 9) + gBuilding->GetHPData(2, 10)) / 2;
    EXPECT_TRUE(near(plot.Point(9.5f, powerMid), ui::vbBlue)) << std::hex << plot.Point(9.5f, powerMid);
    // Copied: one row per heat-pump bin, 5-10 °F to 75-80 °F, capacity and input as drawn.
    {
        const QString text = ui::ChartText(ui::ChartRoot(plot));
        charttable::ExpectWellFormed(text, 15);
        const charttable::Table t = charttable::Parse(text);
        EXPECT_EQ(t.header.value(0), "Bin from, °F");
        EXPECT_EQ(t.header.value(3), "Heat pump electrical input, kW");
        EXPECT_EQ(t.rows.front().value(0), "5");
        EXPECT_EQ(t.rows.back().value(1), "80");
        EXPECT_NEAR(t.At(45, 1), 50, 1e-9);
        EXPECT_NEAR(t.At(45, 3), gBuilding->GetHPData(2, 9), 1e-4);
    }

    // The bin distribution: bars from blue (cold) to red (warm), 1.2 × the largest bin high.
    f->cboDataShown->setCurrentIndex(1);
    int hMax = 0, warmest = -5;
    for (int m = -5; m <= 22; ++m) {
        hMax = std::max<int>(hMax, gWeatherSite->Bin_Hours(static_cast<int16_t>(m)));
        if (gWeatherSite->Bin_Hours(static_cast<int16_t>(m)) > 50) warmest = m;
    }
    // 945 hours at most: 1134 rounded up to whole steps of 200 hours.
    ASSERT_EQ(hMax, 945);
    EXPECT_FLOAT_EQ(plot.ScaleHeight(), 1200);
    EXPECT_FLOAT_EQ(plot.ScaleWidth(), 30);
    const float bottom = plot.ScaleHeight();
    const int32_t warmBar = plot.Point(warmest + 5.5f, bottom - 10);
    EXPECT_EQ(warmBar, ui::RGB(core::CInt((warmest + 5) * 255.0 / 27), 0, core::CInt((1 - (warmest + 5) / 27.0) * 255)));
    EXPECT_GT(ui::ToQColor(warmBar).red(), ui::ToQColor(warmBar).blue());
    // Copied: the 28 bins from -25 °F to 115 °F, each with its hours and share of the 8760-hour year.
    {
        const QString text = ui::ChartText(ui::ChartRoot(plot));
        charttable::ExpectWellFormed(text, 28);
        const charttable::Table t = charttable::Parse(text);
        EXPECT_EQ(t.header, QStringList({"Bin from, °F", "Bin to, °F", "Hours in bin", "Percent of total time, %"}));
        EXPECT_EQ(t.rows.front().value(0), "-25");
        EXPECT_EQ(t.rows.back().value(1), "115");
        double most = 0, share = 0;
        for (const QStringList& r : t.rows) {
            if (r[2].toDouble() > most) share = r[3].toDouble();
            most = std::max(most, r[2].toDouble());
        }
        EXPECT_EQ(most, 945);
        EXPECT_NEAR(share, 10.7877, 1e-3);   // 945 / 8760
        EXPECT_EQ(t.At(5.0 * warmest, 2), gWeatherSite->Bin_Hours(static_cast<int16_t>(warmest)));
    }

    QApplication::clipboard()->clear();
    f->SSTab1->setCurrentIndex(1);
    f->griData->setFocus();
    QTest::keyClick(f->griData, Qt::Key_C, Qt::ControlModifier);
    // The units row goes into the headings, in parentheses; a dimensionless column's "-" is left out.
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    ASSERT_GT(copied.size(), 2);
    const QStringList heading = copied[0].split('\t');
    ASSERT_GT(heading.size(), 5);
    EXPECT_EQ(heading.mid(0, 6), QStringList({"Temperature bin (°F)", "Balance Temperature - Bin Temperature (°F)",
                                              "Number of hours in bin (hours)", "Heat loss rate (kBtu/hr)",
                                              "heat pump capacity (kBtu/hr)", "heat pump cycling adjustment factor"}));
}

TEST_F(LoadsScreens, BinScreenFitsItsDesignSize) {
    MdiHost host;
    auto* f = new frmBinResults;
    QMdiSubWindow* sub = host.Show(f);
    EXPECT_TRUE(TabsFit(f->SSTab1));
    for (int chart : {0, 1})
        for (int tab = 0; tab < 4; ++tab) {
            f->cboDataShown->setCurrentIndex(chart);
            f->SSTab1->setCurrentIndex(tab);
            QApplication::processEvents();
            QWidget* page = f->SSTab1->currentWidget();
            const QStringList problems = LayoutProblems(page);
            EXPECT_TRUE(problems.isEmpty()) << "tab " << tab << ": " << problems.join("; ").toStdString();
            for (QWidget* pane : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(page->rect().contains(pane->geometry())) << pane->objectName().toStdString();
            if (tab >= 2) SavePreview(sub, QStringLiteral("bins-%1-%2").arg(tab).arg(chart));
        }
    sub->resize(50, 40);
    QApplication::processEvents();
    sub->resize(600, 480);
    QApplication::processEvents();
    EXPECT_GT(f->picChart->Width(), 0);
}

// The hours axis of the histogram reads in round steps: 20 % above the fullest bin, rounded up to
// whole steps of 1, 2 or 5 times a power of ten.
TEST(BinHistogramAxis, RoundsUpToWholeRoundSteps) {
    struct Case { int hours, top, step, divisions; } cases[] = {
        {1067, 1400, 200, 7},   // 1280.4 -> steps of 200
        {834, 1200, 200, 6},    // 1000.8: ten steps of 100 fall just short
        {400, 500, 50, 10},     // 480
        {3, 4, 1, 4},           // never below one hour a step
        {0, 10, 2, 5},          // no hours at all
    };
    for (const Case& c : cases) {
        const HistogramAxis a = HistogramHoursAxis(c.hours);
        EXPECT_EQ(a.top, c.top) << c.hours;
        EXPECT_EQ(a.step, c.step) << c.hours;
        EXPECT_EQ(a.divisions, c.divisions) << c.hours;
    }
}
