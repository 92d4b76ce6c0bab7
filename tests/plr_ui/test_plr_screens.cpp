// The five part-load screens off-screen: defaults and first rows against hand-worked numbers, the
// events that rerun the analysis, the unit switch, typed coefficients, a site without heating
// bins, the layout at the design size, and an independent recomputation of the default boiler's
// annual fuel from the site's bin hours.
#include "../common/ChartTableSupport.h"
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"
#include "PLRUiFixture.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "climate/clsWeatherSite.h"
#include "plr/ui/frmPLRScreens.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QString Cell(const PLRForm& f, int row, int col) { return f.griData->TextMatrix(row, col); }

// Every text of the grid and summary, for checks that no bad number reaches the screen.
bool ShowsBadNumber(const PLRForm& f) {
    QStringList all = f.SummaryLines();
    for (int r = 0; r < f.griData->Rows(); ++r)
        for (int c = 0; c < f.griData->Cols(); ++c) all << f.griData->TextMatrix(r, c);
    for (const QString& t : all)
        if (t.contains(QStringLiteral("nan"), Qt::CaseInsensitive) || t.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
            return true;
    return false;
}

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
}

} // namespace

TEST_F(PLRScreens, BoilerOpensWithItsDefaultsAndFirstRows) {
    frmPLRBoiler f;
    EXPECT_EQ(f.windowTitle(), "PLR calculations for a steam boiler");
    EXPECT_EQ(f.cboLocation->currentText(), "Denver, CO");
    EXPECT_EQ(f.cboLocation->count(), 60);
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.txtInput[0]->text(), "57.5°F");
    EXPECT_EQ(f.txtInput[1]->text(), "60 kBtu/hr·°F");   // 59.97 in format "0"
    EXPECT_EQ(f.txtInput[2]->text(), "9550 kBtu/hr");
    EXPECT_EQ(f.txtInput[3]->text(), "80 percent");
    EXPECT_EQ(f.sliInput[0]->toolTip(), "57.5°F");
    EXPECT_EQ(f.lblPLRSum->text(), "The sum of these values is 1.00");
    EXPECT_EQ(f.txtPLR[2]->text(), "-0.7");

    // Headers and units.
    EXPECT_EQ(Cell(f, 0, 0), "Bin range");
    EXPECT_EQ(Cell(f, 0, 4), "Fuel input");
    EXPECT_EQ(Cell(f, 1, 0), "°F");
    EXPECT_EQ(Cell(f, 1, 6), " MMBtu");
    // 55-60 °F: middle = Tbal: no load, PLR 0, efficiency 0, 955 kBtu/hr burnt for 712 h.
    const QStringList first = {"55 to 60", "712", "0", "0.00", "955", "0.000", "680", "0"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(f, 2, c), first[c]) << c;
    // 50-55 °F: PLR 299.85 / 7640 = 0.039, a very small load: every value shows, none is merged.
    // I = (0.1 + 1.6 x 0.039247 - 0.7 x 0.039247²) x 9550 = 1544.4; efficiency 299.85 / 1544.4.
    EXPECT_EQ(Cell(f, 3, 3), "0.04");
    EXPECT_EQ(Cell(f, 3, 4), "1544");
    EXPECT_EQ(Cell(f, 3, 5), "0.194");
    for (int c = 2; c < 8; ++c) EXPECT_EQ(f.griData->MergedRange(3, c), QRect(c, 3, 1, 1)) << c;
    // 35-40 °F (the explanation's worked bin): L 1199.4, PLR 0.157, I 3189, η 0.376.
    EXPECT_EQ(Cell(f, 6, 0), "35 to 40");
    EXPECT_EQ(Cell(f, 6, 2), "1199");
    EXPECT_EQ(Cell(f, 6, 4), "3189");
    EXPECT_EQ(Cell(f, 6, 5), "0.376");

    // Totals and summary: the listed 5509 h (4797 heating hours and the 712 of the balance bin),
    // fuel 16 234 MMBtu, heat 6041 MMBtu.
    const int totals = f.griData->Rows() - 1;
    EXPECT_EQ(Cell(f, totals, 0), "Totals");
    EXPECT_EQ(Cell(f, totals, 1), "5509");
    EXPECT_EQ(Cell(f, totals, 6), "16234");
    EXPECT_EQ(Cell(f, totals, 7), "6041");
    EXPECT_TRUE(f.griData->CellFontBold(totals, 6));
    const QStringList summary = {"Results of annual boiler analysis for Denver, CO",
                                 "Heating is required for 4797 hours during the year (6.6 months)",
                                 "The average boiler PLR is 0.16",
                                 "The average boiler efficiency is 0.37",
                                 "The annual energy consumption is 16234 MMBtu",
                                 "The amount of heating provided is 6041 MMBtu",
                                 "",
                                 "Boiler efficiency versus PLR"};
    EXPECT_EQ(f.SummaryLines(), summary);

    // The curve copied with the chart: efficiency = output / input = 0.8 x / (0.1 + 1.6 x - 0.7 x²)
    // at PLR x = 0, 0.05, ..., 1; 0.4 / 0.725 at one half, the rated 0.8 at full load.
    const QString text = ui::ChartText(ui::ChartRoot(*f.picResults));
    charttable::ExpectWellFormed(text, 21);
    const charttable::Table t = charttable::Parse(text);
    EXPECT_EQ(t.header, QStringList({"PLR", "Boiler efficiency"}));
    EXPECT_NEAR(t.At(0.5, 1), 0.551724, 1e-5);
    EXPECT_NEAR(t.At(1, 1), 0.8, 1e-5);
    EXPECT_NEAR(t.At(0.15, 1), 0.12 / (0.1 + 0.24 - 0.01575), 1e-5);
}

TEST_F(PLRScreens, BoilerAnnualFuelRecomputedByHandFromTheBinHours) {
    frmPLRBoiler f;
    clsWeatherSite denver;
    denver.Read_Weather_Data_From_File(6, true);
    // Tbal 57.5 °F, UA 59.97 kBtu/hr·°F, Qmax 9550 kBtu/hr, E 80 %, f = 0.1 + 1.6x - 0.7x².
    double fuel = 0, heat = 0, hours = 0;
    for (int k = -5; k <= 22; ++k) {
        const double tbin = 5.0 * k + 2.5, h = denver.Bin_Hours(static_cast<int16_t>(k));
        if (h == 0 || tbin > 57.5) continue;
        const double load = 59.97 * (57.5 - tbin);
        const double x = std::min(load / (9550 * 0.80), 1.0);
        const double firing = (0.1 + 1.6 * x - 0.7 * x * x) * 9550;
        fuel += firing * h / 1000;
        heat += load * h / 1000;
        if (x > 0) hours += h;
    }
    EXPECT_NEAR(f.Results().energy, fuel, 1e-4 * fuel);
    EXPECT_NEAR(f.Results().output, heat, 1e-4 * heat);
    EXPECT_EQ(f.Results().hours, hours);
    // And the screen's total is that sum.
    EXPECT_EQ(f.griData->TextMatrix(f.griData->Rows() - 1, 6), QString::number(std::lround(fuel)));
}

TEST_F(PLRScreens, UnitSwitchRedisplaysWithoutChangingTheMachine) {
    frmPLRBoiler f;
    const float fuel = f.Results().energy;
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtInput[0]->text(), "14.2°C");
    EXPECT_EQ(f.txtInput[2]->text(), "2799 kW");
    EXPECT_EQ(Cell(f, 1, 0), "°C");
    EXPECT_EQ(Cell(f, 2, 0), "13 to 16");   // 55 to 60 °F, each end rounded
    EXPECT_EQ(Cell(f, 1, 2), " kW");
    EXPECT_EQ(Cell(f, 1, 6), " MWh");
    EXPECT_EQ(f.Results().energy, fuel);
    // 16 234 MMBtu = 4758 MWh.
    EXPECT_EQ(f.SummaryLines()[4], "The annual energy consumption is 4758 MWh");

    frmPLRACChiller ac;   // opened in SI
    EXPECT_EQ(ac.txtInput[2]->text(), "879 kW");   // 250 tons
    EXPECT_EQ(ac.InputValues()[2], 250);
    // The steam data in SI as well.
    EXPECT_TRUE(ac.SummaryLines().contains("of 126°C and a latent heat of 2186 kJ/kg given up by the steam."));
    EXPECT_FALSE(ac.SummaryLines().join(' ').contains("psig"));
    EXPECT_EQ(Cell(ac, 1, 2), "kW");
    EXPECT_EQ(Cell(ac, 1, 5), "kg/h·kW");
    UseSIUnits = kFalse;
    ac.PutDataIntoForm();
    EXPECT_EQ(ac.txtInput[2]->text(), "250 tons of cooling");
    EXPECT_EQ(Cell(ac, 1, 5), "lb/hr·ton");
}

TEST_F(PLRScreens, DraggingUpdatesTheBoxAndReleasingRunsTheAnalysis) {
    frmPLRBoiler f;
    QSlider* s = f.sliInput[2];
    const int before = f.AnalysisCount();
    s->setSliderDown(true);
    s->setValue(0);
    EXPECT_EQ(f.txtInput[2]->text(), "1000 kBtu/hr");
    EXPECT_EQ(s->toolTip(), "1000 kBtu/hr");
    EXPECT_EQ(f.AnalysisCount(), before);   // still dragging
    s->setSliderDown(false);               // release
    EXPECT_EQ(f.AnalysisCount(), before + 1);
    EXPECT_EQ(f.InputValues()[2], 1000);
    // A 1000 kBtu/hr boiler at 80 % cannot carry Denver: three red lines.
    EXPECT_FALSE(f.Results().loadMet);
    EXPECT_TRUE(f.SummaryLines().contains("boiler during one or more of the temperature bins.  This means"));

    // The keyboard changes the value and reruns at once.
    s->setFocus();
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(s->value(), 1);
    EXPECT_EQ(f.AnalysisCount(), before + 2);
    EXPECT_EQ(f.txtInput[2]->text(), "1019 kBtu/hr");
}

TEST_F(PLRScreens, TypedCoefficientsAreAcceptedSafely) {
    frmPLRBoiler f;
    Type(f.txtPLR[2], "-0.6");
    EXPECT_EQ(f.lblPLRSum->text(), "The sum of these values is 1.10");
    for (const QString& text : {QStringLiteral("-"), QStringLiteral(""), QStringLiteral("1e40"), QStringLiteral("abc")}) {
        Type(f.txtPLR[0], text);
        EXPECT_FALSE(ShowsBadNumber(f)) << text.toStdString();
    }
    // All four 0: no input at all, yet every number is finite.
    for (QLineEdit* box : f.txtPLR) Type(box, "0");
    EXPECT_EQ(f.lblPLRSum->text(), "The sum of these values is 0.00");
    EXPECT_EQ(f.Results().energy, 0);
    EXPECT_FALSE(ShowsBadNumber(f));
    EXPECT_TRUE(f.SummaryLines().contains("The average boiler efficiency is 0.00"));
}

TEST_F(PLRScreens, SiteWithoutHeatingBinsShowsOnlyTitleAndHours) {
    frmPLRBoiler f;
    f.cboLocation->setCurrentIndex(50);   // San Juan: no bin below 65 °F
    EXPECT_EQ(f.cboLocation->currentText(), "San Juan, PR");
    EXPECT_EQ(f.griData->Rows(), 3);
    EXPECT_EQ(Cell(f, 2, 0), "Totals");
    EXPECT_EQ(Cell(f, 2, 1), "0");
    EXPECT_EQ(f.SummaryLines(), (QStringList{"Results of annual boiler analysis for San Juan, PR",
                                             "Heating is required for 0 hours during the year (0.0 months)"}));
    EXPECT_TRUE(f.ChartRect().isEmpty());
    EXPECT_TRUE(ui::ChartText(ui::ChartRoot(*f.picResults)).isEmpty());   // Denver's curve is gone
}

TEST_F(PLRScreens, OtherScreensFirstRows) {
    {
        frmPLRVCChiller f;
        // A 254-ton water-cooled chiller: it carries Denver's warmest bin (2699 kBtu/hr).
        EXPECT_EQ(f.txtInput[2]->text(), "3050.0 kBtu/hr");
        EXPECT_EQ(f.txtInput[3]->text(), "5.00");
        EXPECT_EQ(Cell(f, 2, 0), "100 to 105");
        EXPECT_EQ(Cell(f, 2, 3), "0.88");
        EXPECT_TRUE(f.Results().loadMet);
        // The 65-70 °F bin: PLR 599.7 / 3050 = 0.197, f = 0.16 + 0.316 x 0.197 + 0.519 x 0.197²
        // + 0.005 x 0.197³ = 0.2422, COP 5 x 0.1966 / 0.2422 = 4.059.
        int row = 2;
        while (Cell(f, row, 0) != "65 to 70") ++row;
        EXPECT_EQ(Cell(f, row, 3), "0.20");
        EXPECT_EQ(Cell(f, row, 5), "4.059");
        EXPECT_FALSE(f.SummaryLines().join(' ').contains("undersized"));
    }
    {
        frmPLRACChiller f;
        EXPECT_EQ(f.txtInput[2]->text(), "250 tons of cooling");
        EXPECT_EQ(f.txtInput[3]->text(), "18.0 lbs/hr per ton");
        EXPECT_TRUE(f.Results().loadMet);
        EXPECT_TRUE(f.SummaryLines().contains("steam pressure of 20 psig, with a corresponding saturation temperature"));
    }
    {
        frmPLRFan f;
        EXPECT_EQ(f.txtInput[2]->text(), "39960 CFM");
        EXPECT_EQ(f.txtInput[3]->text(), "42.0 HP");
        EXPECT_EQ(f.txtInput[4]->text(), "4001 CFM");
        EXPECT_EQ(f.lblPLRSum->text(), "The sum of these values is 0.99");
        const int last = f.griData->Rows() - 2;   // the coldest bin
        EXPECT_EQ(Cell(f, last, 4), "10%");
        EXPECT_EQ(Cell(f, last, 5), "0.38");
        EXPECT_EQ(f.Results().hours, 8760);
    }
    {
        frmPLRPump f;
        EXPECT_EQ(f.txtInput[0]->text(), "41°F");
        EXPECT_EQ(f.txtInput[1]->text(), "150.1 GPM");
        EXPECT_EQ(f.txtInput[2]->text(), "3.4 HP");
        EXPECT_TRUE(f.Frame1->findChildren<QSlider*>().isEmpty());
        int row = 2;
        while (Cell(f, row, 0) != "75 to 80") ++row;
        EXPECT_EQ(Cell(f, row, 2), "82");
        EXPECT_EQ(Cell(f, row, 3), "0.549");
        EXPECT_EQ(Cell(f, row, 5), "1.4");
        EXPECT_EQ(f.SummaryLines()[0], "Results of water pump annual energy analysis for Denver, CO");
        EXPECT_EQ(f.SummaryLines()[1], "The average pump PLR is 0.36");
        // The table's 3.61 MWh, not rounded to 4.
        EXPECT_EQ(f.SummaryLines()[2], "The annual energy consumption is " + ui::Fmt(f.Results().energy, "0.00") + " MWh");
        EXPECT_EQ(f.SummaryLines()[2], "The annual energy consumption is 3.61 MWh");
    }
}

TEST_F(PLRScreens, EveryScreenFitsItsDesignSize) {
    std::unique_ptr<PLRForm> forms[] = {std::make_unique<frmPLRBoiler>(), std::make_unique<frmPLRVCChiller>(),
                                        std::make_unique<frmPLRACChiller>(), std::make_unique<frmPLRFan>(),
                                        std::make_unique<frmPLRPump>()};
    for (auto& f : forms) {
        f->show();
        QApplication::processEvents();
        SCOPED_TRACE(f->FormName().toStdString());
        // The input frames need no scrolling.
        auto* pane = f->findChild<QScrollArea*>(QStringLiteral("inputsPane"));
        ASSERT_NE(pane, nullptr);
        f->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_LE(pane->widget()->sizeHint().height(), pane->viewport()->height());
        EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
        // The chart and its labels stay on the summary surface.
        const QRectF plot = f->ChartRect();
        ASSERT_FALSE(plot.isEmpty());
        EXPECT_LE(plot.bottom() + 100 + 2 * f->picResults->TextHeight("0"), f->picResults->ScaleHeight());
        EXPECT_GE(plot.left(), 0);
        EXPECT_LE(plot.right() + 600, f->picResults->ScaleWidth());
        f->hide();
    }
}

// A fan whose minimum flow is 0.5 % of its rated flow: the rows of very small PLR show their
// values (their energy is in the total), and nothing is merged.
TEST_F(PLRScreens, FanRowsOfVerySmallPLRShowTheirValues) {
    frmPLRFan f;
    f.sliInput[2]->setValue(1000);   // Vmax 100 000 CFM
    f.sliInput[4]->setValue(0);      // Vmin 500 CFM: 0.5 % flow below the balance temperature
    const int last = f.griData->Rows() - 2;
    EXPECT_EQ(Cell(f, last, 4), "1%");
    const float power = f.Results().Col(last - 2, 6);
    EXPECT_EQ(Cell(f, last, 6), ui::Fmt(power, "0.0"));
    for (int c = 2; c < 8; ++c) EXPECT_EQ(f.griData->MergedRange(last, c), QRect(c, last, 1, 1)) << c;
}

// Every bin table's visible columns add up to its totals row: five screens, three sites, each
// shown figure rounded to its format (so the sum is within half a unit a row).
TEST_F(PLRScreens, VisibleColumnsAddUpToTheirTotals) {
    const char* sites[] = {"Denver, CO", "Miami, FL", "Minneapolis, MN"};
    for (const char* site : sites) {
        std::unique_ptr<PLRForm> forms[] = {std::make_unique<frmPLRBoiler>(), std::make_unique<frmPLRVCChiller>(),
                                            std::make_unique<frmPLRACChiller>(), std::make_unique<frmPLRFan>(),
                                            std::make_unique<frmPLRPump>()};
        for (auto& f : forms) {
            const int position = f->cboLocation->findText(QString::fromLatin1(site));
            ASSERT_GE(position, 0) << site;
            f->cboLocation->setCurrentIndex(position);
            const ui::Grid& g = *f->griData;
            const int totals = g.Rows() - 1;
            ASSERT_EQ(g.TextMatrix(totals, 0), "Totals");
            for (int c = 1; c < g.Cols(); ++c) {
                const QString total = g.TextMatrix(totals, c);
                if (total.isEmpty()) continue;
                double sum = 0, halfUnits = 0;
                for (int r = 2; r < totals; ++r) {
                    const QString cell = g.TextMatrix(r, c);
                    bool ok = false;
                    sum += cell.toDouble(&ok);
                    ASSERT_TRUE(ok) << f->FormName().toStdString() << " " << site << " row " << r << " col " << c
                                    << ": \"" << cell.toStdString() << "\"";
                    const qsizetype point = cell.indexOf('.');
                    halfUnits += 0.5 * std::pow(10.0, point < 0 ? 0 : -(cell.size() - point - 1));
                }
                const qsizetype point = total.indexOf('.');
                const double totalHalf = 0.5 * std::pow(10.0, point < 0 ? 0 : -(total.size() - point - 1));
                EXPECT_NEAR(total.toDouble(), sum, halfUnits + totalHalf)
                    << f->FormName().toStdString() << " " << site << " column " << c;
            }
        }
    }
}

// A coefficient typed beyond the limit is taken at the limit, and the box says so.
TEST_F(PLRScreens, ClampedCoefficientIsMarkedAtItsBox) {
    frmPLRBoiler f;
    Type(f.txtPLR[0], "1e30");
    EXPECT_EQ(f.Curve().A, 1e6f);
    EXPECT_TRUE(f.txtPLR[0]->toolTip().contains("1,000,000")) << f.txtPLR[0]->toolTip().toStdString();
    Type(f.txtPLR[0], "0.1");
    EXPECT_TRUE(f.txtPLR[0]->toolTip().isEmpty());
}

// At the default size the whole bin table shows beside the inputs: the last column is inside
// the table's view and no cell is cut.
TEST_F(PLRScreens, DefaultWindowShowsEveryColumnOfTheTable) {
    std::unique_ptr<PLRForm> forms[] = {std::make_unique<frmPLRBoiler>(), std::make_unique<frmPLRVCChiller>(),
                                        std::make_unique<frmPLRACChiller>(), std::make_unique<frmPLRFan>(),
                                        std::make_unique<frmPLRPump>()};
    for (auto& f : forms) {
        SCOPED_TRACE(f->FormName().toStdString());
        f->show();
        f->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        const ui::Grid& g = *f->griData;
        int width = 0;
        for (int c = 0; c < g.Cols(); ++c) width += ui::TwipsToPixels(g.ColWidth(c));
        EXPECT_GE(g.viewport()->width(), width);
        EXPECT_TRUE(g.ClippedCells().isEmpty());
        f->hide();
    }
}

TEST_F(PLRScreens, WideningTheWindowWidensTheTableOnEveryTab) {
    frmPLRBoiler f;
    f.show();
    f.SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    const int narrow = f.griData->width();
    f.resize(f.width() + 400, f.height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(f.griData->width(), narrow + 400);
    f.SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(f.picResults->width(), f.SSTab1->currentWidget()->width() - 2 * ui::TwipsToPixels(60));
}

