// The economics screens off-screen: the factor tables and charts in the viewer windows, the
// levelizing chart's lifetime buttons, and the life-cycle cost example typed into as a student
// would.
#include "../common/ChartTableSupport.h"
#include "../common/CommandScreens.h"

#include "econ/EconFactors.h"
#include "econ/ui/EconCharts.h"
#include "econ/ui/frmLCC.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

using EconScreens = testscreens::CommandScreens;

// The colour curve n (1..7) is drawn in.
int32_t Curve(int n) { return ui::chart::LineShade(ui::chart::kEconomicsCurves[n - 1].color); }

// True when a pixel within `radius` device pixels of the plot point (x, y) has about `color`.
bool ColorNear(ui::DrawingSurface& plot, float x, float y, int32_t color, int radius = 2) {
    const QImage img = plot.Image();
    // The image holds the interior only: measure from the interior's top-left corner.
    const QPointF p = (plot.ToPixels(x, y) - plot.ToPixels(plot.ScaleLeft(), plot.ScaleTop())) * img.devicePixelRatio();
    const QColor want = ui::ToQColor(color);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = static_cast<int>(p.x()) + dx, py = static_cast<int>(p.y()) + dy;
            if (!img.valid(px, py)) continue;
            // An antialiased stroke covers a pixel in part: accept the colour blended with the white
            // background down to 40 % coverage.
            const QColor c(img.pixel(px, py));
            for (double cover = 1.0; cover >= 0.39; cover -= 0.05) {
                auto mix = [cover](int v) { return cover * v + (1 - cover) * 255; };
                if (std::abs(c.red() - mix(want.red())) + std::abs(c.green() - mix(want.green())) +
                        std::abs(c.blue() - mix(want.blue())) < 60)
                    return true;
            }
        }
    return false;
}

// Plot x of a discount rate (-5 % at the left edge, 25 % at the right).
float RateX(ui::DrawingSurface& plot, float rate) { return (rate + 0.05f) / 0.3f * plot.ScaleWidth(); }

TEST_F(EconScreens, FactorTablesAndCharts) {
    auto pw = Open<frmTextTableChart>("Economics/Present worth factor");
    ASSERT_TRUE(pw);
    EXPECT_EQ(pw->windowTitle(), "Present worth factor");
    EXPECT_TRUE(pw->rtbExplanation->toPlainText().contains("present worth", Qt::CaseInsensitive));
    ui::Grid& g = *pw->griData;
    EXPECT_EQ(g.Rows(), 27);
    EXPECT_EQ(g.Cols(), 31);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.MergedRange(1, 0), QRect(0, 0, 1, 2));     // "System lifetime" once, over both rows
    EXPECT_EQ(g.MergedRange(0, 15), QRect(1, 0, 30, 1));   // one "Discount rate" heading
    EXPECT_EQ(g.TextMatrix(26, 1), "13.93");
    EXPECT_GE(g.ColWidth(0), 700);
    EXPECT_GE(g.ColWidth(0), g.TextWidthTwips("25 years"));
    EXPECT_EQ(g.ColWidth(30), 650);

    // All seven curves meet at PWF = 1 at a zero rate (y = 1, the middle); the 3-year curve lies
    // on top there.  At 10 % the 3-year curve passes 1/1.1^3 = 0.7513 (y = 1.2487).
    pw->resize(700, 560);
    pw->Form_Resize();
    ui::DrawingSurface& plot = *pw->picChart;
    EXPECT_FLOAT_EQ(plot.ScaleHeight(), 2.0f);
    EXPECT_TRUE(ColorNear(plot, RateX(plot, 0), 1.0f, Curve(1)));
    EXPECT_TRUE(ColorNear(plot, RateX(plot, 0.10f), 2 - 0.7513f, Curve(1)));
    EXPECT_TRUE(ColorNear(plot, RateX(plot, 0.20f), 2 - 0.16151f, Curve(3)));  // 10 years: 1/1.2^10
    // Copied: a row per whole percent from -5 % to 25 %, a column per lifetime, 3 years first.
    {
        const QString text = ui::ChartText(ui::ChartRoot(plot));
        charttable::ExpectWellFormed(text, 31);
        const charttable::Table t = charttable::Parse(text);
        EXPECT_EQ(t.header.value(0), "Discount rate, %");
        EXPECT_EQ(t.header.value(1), "Present worth factor: 3 years");
        EXPECT_EQ(t.header.value(7), "Present worth factor: 50 years");
        EXPECT_EQ(t.rows.front().value(0), "-5");
        EXPECT_NEAR(t.At(10, 1), 0.751315, 1e-5);   // 1/1.1^3
        EXPECT_NEAR(t.At(20, 3), 0.161506, 1e-5);   // 1/1.2^10
        for (int c = 1; c <= 7; ++c) EXPECT_NEAR(t.At(0, c), 1.0, 1e-6) << c;
    }

    auto crf = Open<frmTextTableChart>("Economics/Capital recovery factor");
    ASSERT_TRUE(crf);
    EXPECT_EQ(crf->windowTitle(), "Capital recovery factor");
    EXPECT_EQ(crf->griData->TextMatrix(5, 6), "0.2500");
    crf->resize(700, 560);
    crf->Form_Resize();
    ui::DrawingSurface& cplot = *crf->picChart;
    EXPECT_FLOAT_EQ(cplot.ScaleHeight(), 0.35f);
    // 5 years at 5 %: CRF = 0.230975 (orange); 20 years at 10 %: 0.117460 (cyan); 10 years at 8 %:
    // 0.149029 (olive).
    EXPECT_TRUE(ColorNear(cplot, RateX(cplot, 0.05f), 0.35f - 0.230975f, Curve(2)));
    EXPECT_TRUE(ColorNear(cplot, RateX(cplot, 0.10f), 0.35f - 0.117460f, Curve(5)));
    EXPECT_TRUE(ColorNear(cplot, RateX(cplot, 0.08f), 0.35f - 0.149029f, Curve(3)));
    const charttable::Table t = charttable::Copied(cplot);
    ASSERT_EQ(t.rows.size(), 31u);
    EXPECT_EQ(t.header.value(2), "Capital recovery factor: 5 years");
    EXPECT_NEAR(t.At(5, 2), 0.230975, 1e-5);
    EXPECT_NEAR(t.At(10, 5), 0.117460, 1e-5);
    EXPECT_NEAR(t.At(0, 4), 1.0 / 15, 1e-6);   // no interest: 1/n
}

TEST_F(EconScreens, LevelizingChartFollowsTheLifetimeButtons) {
    auto f = Open<frmTextChart>("Economics/Levelized costs");
    ASSERT_TRUE(f);
    f->resize(620, 520);
    f->Form_Resize();
    EXPECT_EQ(f->windowTitle(), "Levelized costs");
    EXPECT_EQ(f->SSTab1->tabText(1), "Chart of levelizing factors");
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains("level", Qt::CaseInsensitive));
    EXPECT_FALSE(f->cmdSysLife[0]->isHidden());
    EXPECT_EQ(f->Value(), 20.0f);
    ui::DrawingSurface& plot = *f->picChart;
    const auto y = [](float factor) { return 1 - (factor - 0.7f); };
    // 20 years, 1 % escalation at a 1 % discount rate: d = e, LF = 20 CRF(0.01, 20) = 1.1083 (cyan).
    EXPECT_TRUE(ColorNear(plot, RateX(plot, 0.01f), y(1.1083f), Curve(5)));
    // 3 % escalation at 8 %: 1.285 (magenta).
    EXPECT_TRUE(ColorNear(plot, RateX(plot, 0.08f), y(1.285f), Curve(7)));
    {
        const QString text = ui::ChartText(ui::ChartRoot(plot));
        charttable::ExpectWellFormed(text, 31);
        const charttable::Table t = charttable::Parse(text);
        EXPECT_EQ(t.header.value(1), "Levelizing factor, 20 years: escalation -3%");
        EXPECT_EQ(t.header.value(5), "Levelizing factor, 20 years: escalation 1%");
        EXPECT_NEAR(t.At(1, 5), 1.1083, 1e-4);
        EXPECT_NEAR(t.At(8, 7), 1.285, 1e-3);
    }

    // Down to 1 year: every curve flat at 1 + e (0.97 red ... 1.03 magenta).
    for (int k = 0; k < 19; ++k) f->cmdSysLife[0]->click();
    EXPECT_EQ(f->Value(), 1.0f);
    f->cmdSysLife[0]->click();
    EXPECT_EQ(f->Value(), 1.0f);  // never below 1
    for (float rate : {-0.03f, 0.2f, 0.24f}) {
        EXPECT_TRUE(ColorNear(plot, RateX(plot, rate), y(0.97f), Curve(1), 1)) << rate;
        EXPECT_TRUE(ColorNear(plot, RateX(plot, rate), y(1.03f), Curve(7), 1)) << rate;
    }
    // The copied table follows the buttons: one year, every curve 1 + e.
    const charttable::Table one = charttable::Copied(plot);
    EXPECT_EQ(one.header.value(7), "Levelizing factor, 1 years: escalation 3%");
    EXPECT_NEAR(one.At(20, 1), 0.97, 1e-5);
    EXPECT_NEAR(one.At(-3, 7), 1.03, 1e-5);

    // Shift on the focused button: steps of 5, up to 100 at most.
    f->cmdSysLife[1]->setFocus();
    QTest::keyPress(f->cmdSysLife[1], Qt::Key_Shift, Qt::ShiftModifier);
    f->cmdSysLife[1]->click();
    EXPECT_EQ(f->Value(), 6.0f);
    for (int k = 0; k < 30; ++k) f->cmdSysLife[1]->click();
    EXPECT_EQ(f->Value(), 100.0f);
    QTest::keyRelease(f->cmdSysLife[1], Qt::Key_Shift, Qt::NoModifier);
    f->cmdSysLife[0]->click();
    EXPECT_EQ(f->Value(), 99.0f);
}

// The escalation labels of the levelizing chart stand clear of every curve (the curves evaluated
// here from the factor, every 1/400 of the width), of each other and of the plot's edges, at the
// default size and at lifetimes that crowd the curves together or spread them.
TEST_F(EconScreens, LevelizingLabelsStandClearOfTheCurves) {
    auto f = Open<frmTextChart>("Economics/Levelized costs");
    ASSERT_TRUE(f);
    ui::DrawingSurface& plot = *f->picChart;
    for (float life : {20.0f, 1.0f, 5.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(life);
        while (f->Value() > life) f->cmdSysLife[0]->click();
        while (f->Value() < life) f->cmdSysLife[1]->click();
        const std::vector<econui::ChartLabel> labels = econui::LevelizingLabels(plot, life);
        ASSERT_EQ(labels.size(), 7u);
        EXPECT_EQ(labels[2].text, "-1%");
        EXPECT_EQ(labels[4].text, "1%");
        const float w = plot.ScaleWidth();
        for (size_t i = 0; i < labels.size(); ++i) {
            const QRectF& b = labels[i].box;
            EXPECT_GE(b.left(), 0);
            EXPECT_LE(b.right(), w);
            EXPECT_GE(b.top(), 0);
            EXPECT_LE(b.bottom(), plot.ScaleHeight());
            for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(b.intersects(labels[j].box)) << i << " " << j;
            for (int n = 1; n <= 7; ++n)
                for (int k = 0; k <= 400; ++k) {
                    const float x = w * k / 400;
                    if (x < b.left() || x > b.right()) continue;
                    const float rate = -0.05f + 0.30f * k / 400;
                    const float y = econui::LevelizingY(
                        econ::LevelizingFactor(rate, econui::CurveEscalationRate(n), life));
                    EXPECT_FALSE(y >= b.top() && y <= b.bottom()) << labels[i].text.toStdString() << " crossed by curve " << n;
                }
        }
    }
}

// ---- life-cycle cost ----------------------------------------------------------------------

QStringList Results(const frmLCC& f) {
    QStringList out;
    for (QLineEdit* box : f.txtResults) out << box->text();
    return out;
}

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

const QStringList kDefaultResults = {"$12.0", "$33.3", "-$5.2", "-$4.0", "-$7.8",
                                     "-$2.4", "$71.1", "$50.2", "$6.2",  "$153.5"};

// The money amount of a result box, by the box's own format.
double Amount(const QString& text) {
    QString t = text;
    t.remove('$').remove(',');
    return t.toDouble();
}

TEST_F(EconScreens, LifeCycleCostOpensWithTheDefaults) {
    auto f = Open<frmLCC>("Economics/Life cycle costs");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Life cycle cost");
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(f->SSTab1->tabText(0), "Explanation");
    EXPECT_EQ(f->SSTab1->tabText(1), "Example");
    EXPECT_EQ(f->Frame1->title(), "Input values");
    EXPECT_EQ(f->Frame3->title(), "Final results");
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains("life-cycle cost", Qt::CaseInsensitive));
    const char* defaults[] = {"20", "10", "70", "40", "0.8", "5", "8.5", "10", "8", "12", "1", "2", "4", "33", "10"};
    for (int box = 0; box < 15; ++box) EXPECT_EQ(f->txtLCC[box]->text(), defaults[box]) << box;
    EXPECT_EQ(Results(*f), kDefaultResults);
    for (QLineEdit* r : f->txtResults) EXPECT_TRUE(r->isReadOnly());
    // The demand price is per kW per billing month; the O&M label shows one ampersand.
    EXPECT_EQ(f->findChild<QLabel*>("lblUnit_7")->text(), QString::fromUtf8("$ / kW / month"));
    EXPECT_EQ(f->findChild<QLabel*>("lblName_4")->text(), "Annual O&M cost");
    EXPECT_TRUE(f->Label3->text().endsWith("peak capacity.  "));
}

TEST_F(EconScreens, LifeCycleCostAsAStudentTypesIt) {
    auto f = Open<frmLCC>("Economics/Life cycle costs");
    ASSERT_TRUE(f);
    f->show();
    f->SSTab1->setCurrentIndex(1);

    // Pay cash: down payment 40, no loan, no interest deduction (never "-$0.0").
    Type(f->txtLCC[econ::kLoanFraction], "0");
    EXPECT_EQ(f->txtResults[0]->text(), "$40.0");
    EXPECT_EQ(f->txtResults[1]->text(), "$0.0");
    EXPECT_EQ(f->txtResults[2]->text(), "$0.0");
    Type(f->txtLCC[econ::kLoanFraction], "70");
    EXPECT_EQ(Results(*f), kDefaultResults);

    // Energy escalating at the discount rate: 8.5 x 1.17222 x 0.67 x 20 = 133.5.
    Type(f->txtLCC[econ::kEnergyEscalation], "8");
    EXPECT_EQ(f->txtResults[6]->text(), "$133.5");
    EXPECT_EQ(f->txtResults[7]->text(), "$94.2");  // 10 x 117.222 x 6 / 1000 x 0.67 x 20 = 94.25
    Type(f->txtLCC[econ::kEnergyEscalation], "1");
    EXPECT_EQ(Results(*f), kDefaultResults);

    // Every box emptied, given a lone minus sign, letters or a grouped number: refused at the box,
    // which turns pink and says why; the example keeps the box's last number and its results.
    for (int box = 0; box < 15; ++box) {
        const float before = f->StoredValue(box);
        for (const char* text : {"", "-", "x", "-.", "1.234,5", "7 years"}) {
            SCOPED_TRACE(testing::Message() << "box " << box << " \"" << text << "\"");
            Type(f->txtLCC[box], text);
            EXPECT_FALSE(ui::BoxFlag(*f->txtLCC[box]).isEmpty());
            EXPECT_EQ(f->txtLCC[box]->palette().color(QPalette::Base), ui::ToQColor(ui::kRefusedBoxColor));
        }
        // "7 years" was read as 7 on its way ("7"), then refused with its leftover.
        EXPECT_EQ(f->StoredValue(box), econ::LccStoredValue(box, 7.0));
        EXPECT_NE(f->StoredValue(box), before);
        Type(f->txtLCC[box], econ::kLccDefaultTexts[box]);
        EXPECT_TRUE(ui::BoxFlag(*f->txtLCC[box]).isEmpty());
        EXPECT_NE(f->txtLCC[box]->palette().color(QPalette::Base), ui::ToQColor(ui::kRefusedBoxColor));
        EXPECT_EQ(Results(*f), kDefaultResults) << box;
    }
    EXPECT_EQ(ui::BoxFlag(*f->txtLCC[econ::kSystemLife]), "");
    Type(f->txtLCC[econ::kSystemLife], "30 years");
    EXPECT_EQ(ui::BoxFlag(*f->txtLCC[econ::kSystemLife]),
              "System life: \"30 years\" has text after the number; type the number alone. The value is not stored.");
    Type(f->txtLCC[econ::kSystemLife], "20");

    // A zero loan term is a cash purchase: the whole 40 at once, C - S written off at once.
    Type(f->txtLCC[econ::kLoanTerm], "0");
    EXPECT_EQ(f->txtResults[0]->text(), "$40.0");
    EXPECT_EQ(f->txtResults[1]->text(), "$0.0");
    EXPECT_EQ(f->txtResults[4]->text(), "-$11.6");  // 0.33 x 35 = 11.55
    EXPECT_EQ(f->txtResults[9]->text(), "$149.6");
    Type(f->txtLCC[econ::kLoanTerm], "10");
    EXPECT_EQ(Results(*f), kDefaultResults);

    // The decimal comma gives what the point gives: the default 8.5 cents and 0.8 thousand.
    Type(f->txtLCC[econ::kCostOfEnergy], "8,5");
    Type(f->txtLCC[econ::kAnnualOM], "0,8");
    EXPECT_EQ(f->StoredValue(econ::kCostOfEnergy), 8.5f);
    EXPECT_EQ(Results(*f), kDefaultResults);
    // A percentage may carry its sign.
    Type(f->txtLCC[econ::kDiscountRate], "8 %");
    EXPECT_EQ(f->StoredValue(econ::kDiscountRate), 0.08f);
    EXPECT_EQ(Results(*f), kDefaultResults);
}

// TOTAL is the sum of the results shown, whatever is typed; a result that cannot be computed
// shows a dash, TOTAL then too, and the box that causes it is marked with the reason.
TEST_F(EconScreens, LifeCycleCostTotalFollowsTheShownResults) {
    auto f = Open<frmLCC>("Economics/Life cycle costs");
    ASSERT_TRUE(f);
    f->show();
    f->SSTab1->setCurrentIndex(1);
    const QString dash = QString::fromUtf8("\u2014");
    struct Case {
        int box;
        const char* text;
        bool totalShown;
    } cases[] = {
        {econ::kLoanTerm, "0", true},  {econ::kDiscountRate, "0", true},
        {econ::kSystemLife, "-5", false}, {econ::kLoanTerm, "-1", false}, {econ::kDiscountRate, "-100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " \"" << c.text << "\"");
        Type(f->txtLCC[c.box], c.text);
        const QStringList shown = Results(*f);
        if (c.totalShown) {
            double sum = 0;
            for (int k = 0; k < 9; ++k) {
                ASSERT_NE(shown[k], dash) << k;
                sum += Amount(shown[k]);
            }
            // The parts are rounded to 0.1 each: the total is within their rounding.
            EXPECT_NEAR(Amount(shown[9]), sum, 0.5);
            EXPECT_TRUE(f->txtLCC[c.box]->toolTip().isEmpty());
        } else {
            EXPECT_EQ(shown[9], dash);
            EXPECT_TRUE(shown.mid(0, 9).contains(dash));
            EXPECT_FALSE(f->txtLCC[c.box]->toolTip().isEmpty());
            EXPECT_NE(f->txtLCC[c.box]->palette().color(QPalette::Base), f->txtLCC[econ::kCapitalCost]->palette().color(QPalette::Base));
        }
        Type(f->txtLCC[c.box], econ::kLccDefaultTexts[c.box]);
        EXPECT_EQ(Results(*f), kDefaultResults);
        EXPECT_TRUE(f->txtLCC[c.box]->toolTip().isEmpty());
    }
}

TEST_F(EconScreens, LifeCycleCostSurvivesResizingAndMinimising) {
    auto f = Open<frmLCC>("Economics/Life cycle costs");
    ASSERT_TRUE(f);
    f->show();
    f->resize(20, 10);  // too small for the tab: sizes that would be negative are skipped
    f->resize(900, 700);
    EXPECT_GT(f->rtbExplanation->width(), 500);
    EXPECT_EQ(Results(*f), kDefaultResults);
}

} // namespace
