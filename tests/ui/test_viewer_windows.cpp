// The viewer windows: what a viewer description sets up, resize rules and the step buttons.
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
    float value = 0;
};
ChartProbe& Probe() {
    static ChartProbe p;
    return p;
}
void ProbeChart(DrawingSurface& plot, DrawingSurface& box, float value) {
    ChartProbe& p = Probe();
    ++p.calls;
    p.value = value;
    plot.Cls();
    box.Cls();
    plot.SetScaleWidth(180);
    plot.SetScaleHeight(24);
    plot.FilledBox(0, 0, 90, 12, vbRed);
}

// Three chart viewers: without buttons, with a value that stops at its ends (20 in 1..100, large
// step 5, buttons at 0.7 of the plot's width two lines down) and with one that wraps (1 in 1..365,
// large step 10, buttons at x = 90 one line and 2 units down).
const ChartViewer kPlainViewer{"Plain chart", "Hourang", "Plain tab", ProbeChart, std::nullopt};
const ChartViewer kStoppingViewer{
    "Stopping chart", "LevFact", "Stopping tab", ProbeChart,
    SteppedValue{20, 1, 100, 5, false, [](const DrawingSurface& plot) {
                     return PlotPoint{0.7f * plot.ScaleWidth(), 2 * plot.TextHeight("A") + 0.1f};
                 }}};
const ChartViewer kWrappingViewer{
    "Wrapping chart", "Sunrise", "Wrapping tab", ProbeChart,
    SteppedValue{1, 1, 365, 10, true, [](const DrawingSurface& plot) {
                     return PlotPoint{90, plot.TextHeight("A") + 2};
                 }}};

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

TEST_F(Viewers, TextChartShowsItsViewersCaptionTextTabAndButtons) {
    struct Case {
        const ChartViewer* viewer;
        const char* caption;
        const char* tab;
        bool buttons;
        const char* textSnippet;
    } cases[] = {
        {&kPlainViewer, "Plain chart", "Plain tab", false, "hour angle"},
        {&kStoppingViewer, "Stopping chart", "Stopping tab", true, "level"},
        {&kWrappingViewer, "Wrapping chart", "Wrapping tab", true, "sunrise"},
    };
    for (const Case& c : cases) {
        frmTextChart f;
        f.resize(600, 450);
        const int before = Probe().calls;
        f.SetUpForm(*c.viewer);
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(f.SSTab1->tabText(1), c.tab);
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(!f.cmdSysLife[0]->isHidden(), c.buttons);
        EXPECT_EQ(!f.cmdSysLife[1]->isHidden(), c.buttons);
        EXPECT_TRUE(f.rtbExplanation->toPlainText().contains(c.textSnippet, Qt::CaseInsensitive)) << c.caption;
        EXPECT_GT(Probe().calls, before);
    }
    // Before a viewer is set up there is nothing to draw.
    frmTextChart f;
    const int before = Probe().calls;
    f.resize(600, 450);
    f.Form_Resize();
    EXPECT_EQ(Probe().calls, before);
}

TEST_F(Viewers, TextChartLayoutFollowsTheWindowAndPlacesTheButtonsInPlotUnits) {
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(kWrappingViewer);
    const int tabW = WidthTwips(*f.SSTab1), tabH = HeightTwips(*f.SSTab1);
    EXPECT_EQ(tabW, 600 * 15);
    EXPECT_EQ(tabH, 450 * 15);
    EXPECT_EQ(f.picBox->Width(), TwipsToPixels(tabW - 200) * 15);
    EXPECT_EQ(f.picChart->Width(), TwipsToPixels(f.picBox->Width() - 1320) * 15);
    EXPECT_EQ(f.picChart->Height(), TwipsToPixels(f.picBox->Height() - 870) * 15);
    // Wrapping chart: buttons either side of x = 90, TextHeight("A") + 2 down.
    const float top = f.picChart->TextHeight("A") + 2;
    const QPointF right = f.picChart->ToPixels(90, top);
    EXPECT_EQ(f.cmdSysLife[1]->pos(), QPoint(qRound(right.x()), qRound(right.y())));
    EXPECT_NEAR(f.cmdSysLife[0]->x() + f.cmdSysLife[0]->width(), right.x(), 1);
    // Stopping chart: at 0.7 of the plot's scale width.
    f.SetUpForm(kStoppingViewer);
    const float top2 = 2 * f.picChart->TextHeight("A") + 0.1f;
    const QPointF at = f.picChart->ToPixels(0.7f * 180, top2);
    EXPECT_EQ(f.cmdSysLife[1]->pos(), QPoint(qRound(at.x()), qRound(at.y())));
}

TEST_F(Viewers, StoppingStepsClampAndShiftMakesTheLargeStep) {
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(kStoppingViewer);
    EXPECT_FLOAT_EQ(f.Value(), 20);
    f.cmdSysLife_Click(1);
    EXPECT_FLOAT_EQ(f.Value(), 21);
    EXPECT_FLOAT_EQ(Probe().value, 21);  // the chart is redrawn with the new value
    for (int i = 0; i < 30; ++i) f.cmdSysLife_Click(0);
    EXPECT_FLOAT_EQ(f.Value(), 1);
    // Shift held on a focused button: steps of 5 until the key goes up.
    QTest::keyPress(f.cmdSysLife[1], Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(f.Step(), 5);
    for (int i = 0; i < 25; ++i) QTest::mouseClick(f.cmdSysLife[1], Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(f.Value(), 100);
    QTest::keyRelease(f.cmdSysLife[1], Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(f.Step(), 1);
    f.cmdSysLife_Click(0);
    EXPECT_FLOAT_EQ(f.Value(), 99);
    // Shift with Ctrl is not a large step.
    f.cmdSysLife_KeyDown(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.Step(), 1);
    // Opening the same viewer again keeps the value; another viewer starts at its own.
    f.SetUpForm(kStoppingViewer);
    EXPECT_FLOAT_EQ(f.Value(), 99);
    f.SetUpForm(kWrappingViewer);
    EXPECT_FLOAT_EQ(f.Value(), 1);
}

TEST_F(Viewers, WrappingStepsGoRoundToTheOtherEnd) {
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(kWrappingViewer);
    EXPECT_EQ(f.Value(), 1);
    f.cmdSysLife_Click(0);
    EXPECT_EQ(f.Value(), 365);
    f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Value(), 1);
    for (int i = 0; i < 4; ++i) f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Value(), 5);
    f.cmdSysLife_KeyDown(Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(f.Step(), 10);
    f.cmdSysLife_Click(0);
    EXPECT_EQ(f.Value(), 365);  // 5 - 10 wraps to 365, not 360
    f.cmdSysLife_Click(1);
    EXPECT_EQ(f.Value(), 1);    // 375 wraps to 1
    EXPECT_EQ(Probe().value, 1);
}

TEST_F(Viewers, TinyWindowSkipsImpossibleSizesButStillDraws) {
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(kWrappingViewer);
    const QSize paneBefore = f.rtbExplanation->size();
    const int before = Probe().calls;
    f.resize(8, 8);  // tab 8 px wide: panes would be negative
    f.Form_Resize();
    EXPECT_EQ(f.rtbExplanation->size(), paneBefore);
    EXPECT_GT(Probe().calls, before);
}

TEST_F(Viewers, MinimiseAndRestoreKeepLayoutAndDrawing) {
    frmTextChart f;
    f.resize(600, 450);
    f.SetUpForm(kWrappingViewer);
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

TEST_F(Viewers, TextTableChartFillsItsViewersTableAndDrawsItsGraph) {
    int filled = 0, drawn = 0;
    const TableChartViewer probe{"Probe table", "PWFactor",
                                 [&](Grid& g) {
                                     ++filled;
                                     g.SetRows(3);
                                     g.SetCols(2);
                                 },
                                 [&](DrawingSurface&, DrawingSurface&) { ++drawn; }};
    frmTextTableChart f;
    f.resize(500, 400);
    f.SetUpForm(probe);
    EXPECT_EQ(f.windowTitle(), "Probe table");
    EXPECT_TRUE(f.rtbExplanation->toPlainText().contains("present worth", Qt::CaseInsensitive));
    EXPECT_EQ(filled, 1);
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(f.griData->Rows(), 3);
    EXPECT_EQ(f.SSTab1->tabText(2), "Graph");
    EXPECT_EQ(f.picChart->Width(), TwipsToPixels(f.picBox->Width() - 1100) * 15);
    drawn = 0;
    f.Form_Resize();  // a resize redraws without filling the table again
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(drawn, 1);
}

TEST_F(Viewers, OpenersReuseTheCommandsWindow) {
    std::unique_ptr<ChildForm> chart(OpenTextChartWindow(nullptr, kPlainViewer));
    auto* c = qobject_cast<frmTextChart*>(chart.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Viewer(), &kPlainViewer);
    EXPECT_EQ(OpenTextChartWindow(c, kPlainViewer), c);
    const TableChartViewer table{"Probe table", "PWFactor", nullptr, nullptr};
    std::unique_ptr<ChildForm> tableForm(OpenTextTableChartWindow(nullptr, table));
    EXPECT_EQ(tableForm->windowTitle(), "Probe table");
    const PictureViewer picture{"Probe picture", "Zenith", nullptr};
    std::unique_ptr<ChildForm> pictureForm(OpenTextPictureWindow(nullptr, picture));
    EXPECT_EQ(qobject_cast<frmTextPicture*>(pictureForm.get())->Viewer(), &picture);
}

TEST_F(Viewers, TextPictureShowsItsViewer) {
    int drawn = 0;
    const PictureViewer probe{"Probe picture", "Tilt", [&](DrawingSurface&) { ++drawn; }};
    frmTextPicture f;
    f.resize(500, 400);
    f.Form_Resize();
    EXPECT_EQ(drawn, 0);  // nothing to draw before a viewer is set up
    f.SetUpForm(probe);
    EXPECT_EQ(f.windowTitle(), "Probe picture");
    EXPECT_TRUE(f.rtbExplanation->toPlainText().contains("tilt", Qt::CaseInsensitive));
    EXPECT_EQ(f.SSTab1->tabText(1), "Schematics");
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(f.picSchematic->Width(), TwipsToPixels(WidthTwips(*f.SSTab1) - 200) * 15);
    EXPECT_EQ(f.picSchematic->Height(), TwipsToPixels(HeightTwips(*f.SSTab1) - 520) * 15);
}

} // namespace
