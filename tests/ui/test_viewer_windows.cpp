// The viewer windows: set-up kinds, texts, resize rules and the step buttons.
#include "UiTestSupport.h"
#include "../common/TestDatabase.h"

#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

using namespace ui;

namespace {

class Viewers : public uitest::UiTest {
protected:
    testdb::ReferenceDatabase db;
};

// A chart routine that records its calls and sets the plot's scale as the real ones do.
struct ChartProbe {
    int calls = 0;
    float life = 0;
    int16_t day = 0;
};
ChartProbe& Probe() {
    static ChartProbe p;
    return p;
}
void RegisterProbeCharts() {
    auto routine = [](DrawingSurface& plot, DrawingSurface& box, float life, int16_t day) {
        ChartProbe& p = Probe();
        ++p.calls;
        p.life = life;
        p.day = day;
        plot.Cls();
        box.Cls();
        plot.SetScaleWidth(180);
        plot.SetScaleHeight(24);
        plot.FilledBox(0, 0, 90, 12, vbRed);
    };
    frmTextChart::RegisterChart(2, routine);
    frmTextChart::RegisterChart(3, routine);
}

TEST_F(Viewers, TextWindowShowsTheExplanationOrAClearMessage) {
    frmText f;
    EXPECT_EQ(f.FormName(), "frmText");
    SetUpTextWindow(f, "Explanation of PLR calculations", "PLR0");
    EXPECT_EQ(f.windowTitle(), "Explanation of PLR calculations");
    EXPECT_TRUE(f.rtbText->toPlainText().contains("part-load ratio", Qt::CaseInsensitive));
    SetUpTextWindow(f, "Missing", "NoSuchTextId");
    EXPECT_TRUE(f.rtbText->toPlainText().contains("NoSuchTextId"));
    gDatabase = nullptr;
    SetUpTextWindow(f, "No database", "PLR0");
    EXPECT_FALSE(f.rtbText->toPlainText().isEmpty());
}

// A table that wraps its cells to the pane's width brings no horizontal scroll bar; content that
// really is wider than the pane still does.
TEST_F(Viewers, ExplanationShowsAHorizontalScrollBarOnlyForARealOverflow) {
    QTextBrowser pane;
    pane.resize(404, 300);
    pane.show();
    ShowScreenText(pane, "PLR0");   // holds a four-column table that must wrap
    QApplication::processEvents();
    EXPECT_FALSE(pane.horizontalScrollBar()->isVisible());
    pane.setHtml(QStringLiteral("<table width=\"900\"><tr><td>wide</td></tr></table>"));
    QApplication::processEvents();
    EXPECT_GT(pane.horizontalScrollBar()->maximum(), 100);
    EXPECT_TRUE(pane.horizontalScrollBar()->isVisible());
}

TEST_F(Viewers, TextAndTableFillTheClientArea) {
    frmText t;
    t.resize(400, 300);
    t.Form_Resize();
    EXPECT_EQ(t.rtbText->size(), QSize(400, 300));
    frmTable g;
    g.resize(500, 200);
    g.Form_Resize();
    EXPECT_EQ(g.griData->size(), QSize(500, 200));
    EXPECT_EQ(g.FormName(), "frmTable");
}

TEST_F(Viewers, TextChartKindsSetCaptionTextTabAndButtons) {
    RegisterProbeCharts();
    struct Case {
        int16_t kind;
        const char* caption;
        const char* tab;
        bool buttons;
        const char* textSnippet;
    } cases[] = {
        {1, "Solar hour angle and the equation of time", "Equation of time plot", false, "hour angle"},
        {2, "Levelized costs", "Chart of levelizing factors", true, "level"},
        {3, "Sunrise angles and length of day", "Length of day plot", true, "sunrise"},
    };
    for (const Case& c : cases) {
        frmTextChart f;
        f.resize(600, 450);
        f.SetUpForm(c.kind);
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(f.SSTab1->tabText(1), c.tab);
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(!f.cmdSysLife[0]->isHidden(), c.buttons);
        EXPECT_EQ(!f.cmdSysLife[1]->isHidden(), c.buttons);
        EXPECT_TRUE(f.rtbExplanation->toPlainText().contains(c.textSnippet, Qt::CaseInsensitive)) << c.kind;
    }
    // Another kind sets nothing.
    frmTextChart f;
    f.setWindowTitle("unchanged");
    f.SetUpForm(9);
    EXPECT_EQ(f.windowTitle(), "unchanged");
    EXPECT_EQ(f.Kind(), 9);
}

TEST_F(Viewers, TextChartLayoutFollowsTheWindowAndPlacesTheButtonsInPlotUnits) {
    RegisterProbeCharts();
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(3);
    const int tabW = WidthTwips(*f.SSTab1), tabH = HeightTwips(*f.SSTab1);
    EXPECT_EQ(tabW, 600 * 15);
    EXPECT_EQ(tabH, 450 * 15);
    EXPECT_EQ(f.picBox->Width(), TwipsToPixels(tabW - 200) * 15);
    EXPECT_EQ(f.picChart->Width(), TwipsToPixels(f.picBox->Width() - 860) * 15);
    EXPECT_EQ(f.picChart->Height(), TwipsToPixels(f.picBox->Height() - 700) * 15);
    // Day chart: buttons either side of x = 90, TextHeight("A") + 2 down.
    const float top = f.picChart->TextHeight("A") + 2;
    const QPointF right = f.picChart->ToPixels(90, top);
    EXPECT_EQ(f.cmdSysLife[1]->pos(), QPoint(qRound(right.x()), qRound(right.y())));
    EXPECT_NEAR(f.cmdSysLife[0]->x() + f.cmdSysLife[0]->width(), right.x(), 1);
    // Levelizing chart: at 0.7 of the plot's scale width.
    f.SetUpForm(2);
    const float top2 = 2 * f.picChart->TextHeight("A") + 0.1f;
    const QPointF at = f.picChart->ToPixels(0.7f * 180, top2);
    EXPECT_EQ(f.cmdSysLife[1]->pos(), QPoint(qRound(at.x()), qRound(at.y())));
}

TEST_F(Viewers, LifetimeStepsClampAndShiftMakesTheLargeStep) {
    RegisterProbeCharts();
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(2);
    EXPECT_FLOAT_EQ(f.SystemLife(), 20);
    f.cmdSysLife_Click(1);
    EXPECT_FLOAT_EQ(f.SystemLife(), 21);
    EXPECT_FLOAT_EQ(Probe().life, 21);  // the chart is redrawn with the new lifetime
    for (int i = 0; i < 30; ++i) f.cmdSysLife_Click(0);
    EXPECT_FLOAT_EQ(f.SystemLife(), 1);
    // Shift held on a focused button: steps of 5 until the key goes up.
    QTest::keyPress(f.cmdSysLife[1], Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(f.LifeStep(), 5);
    EXPECT_EQ(f.DayStep(), 10);
    for (int i = 0; i < 25; ++i) QTest::mouseClick(f.cmdSysLife[1], Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(f.SystemLife(), 100);
    QTest::keyRelease(f.cmdSysLife[1], Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(f.LifeStep(), 1);
    f.cmdSysLife_Click(0);
    EXPECT_FLOAT_EQ(f.SystemLife(), 99);
    // Shift with Ctrl is not a large step.
    f.cmdSysLife_KeyDown(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.LifeStep(), 1);
}

TEST_F(Viewers, DayStepsWrapAroundTheYear) {
    RegisterProbeCharts();
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(3);
    EXPECT_EQ(f.Day(), 1);
    f.cmdSysLife_Click(0);
    EXPECT_EQ(f.Day(), 365);
    f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Day(), 1);
    for (int i = 0; i < 4; ++i) f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Day(), 5);
    f.cmdSysLife_KeyDown(Qt::Key_Shift, Qt::NoModifier);
    f.cmdSysLife_Click(0);
    EXPECT_EQ(f.Day(), 365);  // 5 - 10 wraps to 365, not 360
    f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Day(), 1);    // 375 wraps to 1
    EXPECT_EQ(Probe().day, 1);
    // The lifetime does not move on the day chart.
    EXPECT_FLOAT_EQ(f.SystemLife(), 20);
}

TEST_F(Viewers, TinyWindowSkipsImpossibleSizesButStillDraws) {
    RegisterProbeCharts();
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(3);
    const QSize paneBefore = f.rtbExplanation->size();
    const int before = Probe().calls;
    f.resize(8, 8);  // tab 8 px wide: panes would be negative
    f.Form_Resize();
    EXPECT_EQ(f.rtbExplanation->size(), paneBefore);
    EXPECT_GT(Probe().calls, before);
}

TEST_F(Viewers, MinimiseAndRestoreKeepLayoutAndDrawing) {
    RegisterProbeCharts();
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(3);
    f.show();
    QCoreApplication::processEvents();
    const QRect chartGeom = f.picChart->geometry();
    const QImage image = f.picChart->Image();
    const int calls = Probe().calls;
    f.showMinimized();
    QCoreApplication::processEvents();
    f.Form_Resize();  // nothing while minimised
    EXPECT_EQ(Probe().calls, calls);
    f.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.picChart->geometry(), chartGeom);
    EXPECT_EQ(f.picChart->Image(), image);
}

TEST_F(Viewers, TextTableChartFillsTheTableOfItsKind) {
    int16_t filledWith = -1;
    int16_t drawnWith = -1;
    frmTextTableChart::RegisterTable([&](Grid& g, int16_t selector) {
        filledWith = selector;
        g.SetRows(3);
        g.SetCols(2);
    });
    frmTextTableChart::RegisterChart([&](DrawingSurface&, DrawingSurface&, int16_t selector) { drawnWith = selector; });
    frmTextTableChart f;
    f.resize(500, 400);
    f.SetUpForm(5);
    EXPECT_EQ(f.windowTitle(), "Capital recovery factor");
    EXPECT_EQ(filledWith, 1);
    EXPECT_EQ(drawnWith, 1);
    EXPECT_EQ(f.griData->Rows(), 3);
    EXPECT_EQ(f.SSTab1->tabText(2), "Graph");
    EXPECT_EQ(f.picChart->Width(), TwipsToPixels(f.picBox->Width() - 920) * 15);
    f.SetUpForm(4);
    EXPECT_EQ(f.windowTitle(), "Present worth factor");
    EXPECT_EQ(f.Selector(), 0);
    filledWith = -1;
    f.SetUpForm(7);  // only redraws
    EXPECT_EQ(filledWith, -1);
    EXPECT_EQ(f.Selector(), 0);
    EXPECT_EQ(f.windowTitle(), "Present worth factor");
    frmTextTableChart::RegisterTable(nullptr);
    frmTextTableChart::RegisterChart(nullptr);
}

TEST_F(Viewers, KindOpenersReuseTheCommandsWindow) {
    std::unique_ptr<ChildForm> chart(OpenTextChartWindow(nullptr, 1));
    auto* c = qobject_cast<frmTextChart*>(chart.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Kind(), 1);
    EXPECT_EQ(OpenTextChartWindow(c, 1), c);
    std::unique_ptr<ChildForm> table(OpenTextTableChartWindow(nullptr, 5));
    EXPECT_EQ(table->windowTitle(), "Capital recovery factor");
    std::unique_ptr<ChildForm> picture(OpenTextPictureWindow(nullptr, 1));
    EXPECT_EQ(qobject_cast<frmTextPicture*>(picture.get())->Kind(), 1);
}

TEST_F(Viewers, TextPictureKinds) {
    frmTextPicture f;
    f.resize(500, 400);
    f.SetUpForm(0);
    EXPECT_EQ(f.windowTitle(), "Collector tilt, azimuth, and incidence angles");
    EXPECT_EQ(f.SSTab1->tabText(1), "Schematics");
    f.SetUpForm(1);
    EXPECT_EQ(f.windowTitle(), "Solar zenith, altitude, and azimuth angles");
    f.SetUpForm(4);
    EXPECT_EQ(f.Kind(), 4);
    EXPECT_EQ(f.windowTitle(), "Solar zenith, altitude, and azimuth angles");
    EXPECT_EQ(f.picSchematic->Width(), TwipsToPixels(WidthTwips(*f.SSTab1) - 200) * 15);
    EXPECT_EQ(f.picSchematic->Height(), TwipsToPixels(HeightTwips(*f.SSTab1) - 520) * 15);
}

} // namespace
