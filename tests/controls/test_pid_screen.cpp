// The PID example screen off-screen: its opening read-outs and labels, the speed list, sliders moved
// while it runs, the unit switch and the menu command.
#include "../common/ChartTableSupport.h"
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"

#include "controls/ui/PIDDrawings.h"
#include "controls/ui/frmPIDExample.h"
#include "core/Globals.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "ui/DrawingSurface.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <array>
#include <cmath>
#include <memory>

namespace {

class PIDScreen : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        UseSIUnits = kFalse;
    }
    void TearDown() override { UseSIUnits = kFalse; }
    testdb::ReferenceDatabase db_;
};

TEST_F(PIDScreen, OpensWithTheTabulatedSlidersAndTheSteadyState) {
    frmPIDExample f;
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(f.RichTextBox1->toPlainText().contains("PID control example"));
    const char* labels[controls::kSliderCount] = {"50°F", "120 sec", "15 sec", "1.00", "0.000", "0", "45°F", "55°F", "10 sec"};
    for (int i = 0; i < controls::kSliderCount; ++i) EXPECT_EQ(f.lblValue[i]->text(), labels[i]) << i;
    EXPECT_EQ(f.lblUser[controls::kCoilRise]->text(), "Coil temperature rise at full flow");
    EXPECT_EQ(f.txtCtrl[0]->text(), "20%");   // 10/51
    EXPECT_EQ(f.txtCtrl[1]->text(), "54.8°F");
    EXPECT_EQ(f.txtCtrl[2]->text(), "0.0°F");
    EXPECT_EQ(f.Label4[2]->text(), "75°F");
    EXPECT_EQ(f.Label4[3]->text(), "25°F");
    ASSERT_EQ(f.lstSpeed->count(), 4);
    EXPECT_EQ(f.lstSpeed->item(0)->text(), "Real time");
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
}

TEST_F(PIDScreen, SpeedListSetsTheTimerInterval) {
    frmPIDExample f;
    const int expected[4] = {1000, 500, 200, 100};
    for (int row : {3, 1, 2, 0}) {
        f.lstSpeed->setCurrentRow(row);
        EXPECT_EQ(f.Timer1->interval(), expected[row]) << row;
    }
}

TEST_F(PIDScreen, StepsRewriteTheReadOutsAndSlidersActWithoutReset) {
    frmPIDExample f;
    f.ShowGraphValues();
    EXPECT_EQ(f.txtCtrl[0]->text(), "100%");
    EXPECT_EQ(f.txtCtrl[3]->text(), "55.0°F");
    EXPECT_EQ(f.txtCtrl[4]->text(), "55°F·s");
    EXPECT_EQ(f.txtCtrl[5]->text(), "2.50°F/s");
    for (int t = 0; t < 20; ++t) f.ShowGraphValues();
    const float T = f.Simulation().T, sum = f.Simulation().Sum;

    // Moving the gain takes effect at the next step; the state stays.
    f.sliUser[controls::kProportionalGain]->setValue(10);
    EXPECT_EQ(f.lblValue[controls::kProportionalGain]->text(), "0.05");
    EXPECT_EQ(f.sliUser[controls::kProportionalGain]->toolTip(), "0.05");
    EXPECT_FLOAT_EQ(f.Simulation().P.Kp, 0.05f);
    EXPECT_EQ(f.Simulation().T, T);
    EXPECT_EQ(f.Simulation().Sum, sum);
    f.ShowGraphValues();
    EXPECT_NE(f.Simulation().Sum, sum);
}

TEST_F(PIDScreen, StripChartsShowTheValveAndTheAir) {
    frmPIDExample f;
    for (int t = 0; t < 30; ++t) f.ShowGraphValues();
    // The valve has been fully open for the last 30 s: red along the top edge of the valve chart.
    const QImage valve = f.picValve->Image();
    int red = 0;
    for (int x = valve.width() * 3 / 4; x < valve.width(); ++x)
        for (int y = 0; y < 4; ++y) red += uitest::PixelAt(valve, x, y) == ui::vbRed;
    EXPECT_GT(red, 0);
    // The last 20 s of air, 57-64 degF: blue in the upper half of the chart only (the line that
    // climbs from the zero samples before the opening lies further left).
    const QImage air = f.picAir->Image();
    auto bluish = [&](int x, int y) {
        const QColor c(air.pixel(x, y));
        return c.blue() > 160 && c.red() < 120 && c.green() < 120;
    };
    int blueUpper = 0, blueLower = 0;
    for (int y = 0; y < air.height(); ++y)
        for (int x = air.width() * 7 / 8; x < air.width(); ++x) (y < air.height() / 2 ? blueUpper : blueLower) += bluish(x, y);
    EXPECT_GT(blueUpper, 0);
    EXPECT_EQ(blueLower, 0);

    // Copied, each strip chart carries its own 181 seconds of history; the last row is what the
    // read-outs show now.
    const QString valveText = ui::ChartText(ui::ChartRoot(*f.picValve));
    charttable::ExpectWellFormed(valveText, 181);
    const charttable::Table v = charttable::Parse(valveText);
    EXPECT_EQ(v.header, QStringList({"Time, s", "Valve position, %"}));
    EXPECT_EQ(v.rows.front().value(0), "-180");
    EXPECT_EQ(v.rows.back().value(0), "0");
    EXPECT_EQ(QString::number(std::lround(v.Last(1))) + "%", f.txtCtrl[0]->text());
    for (int k = -25; k <= 0; ++k) EXPECT_DOUBLE_EQ(v.At(k, 1), 100.0) << k;   // fully open
    const charttable::Table a = charttable::Copied(*f.picAir);
    EXPECT_EQ(a.header, QStringList({"Time, s", "Setpoint, °F", "Air temperature, °F"}));
    ASSERT_EQ(a.rows.size(), 181u);
    EXPECT_DOUBLE_EQ(a.Last(1), 55.0);
    EXPECT_EQ(QString::number(a.Last(2), 'f', 1) + "°F", f.txtCtrl[1]->text());
    EXPECT_GT(a.Last(2), 57.0);
    EXPECT_LT(a.Last(2), 64.0);
}

// Largest difference of one colour channel between two pictures of the same size (255 when the
// sizes differ).
int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The running charts scroll their pictures and draw only the new strip.  On charts 180 pixels wide
// a second is a whole pixel (two at ratio 2), so every scrolled picture must be the picture drawn
// afresh but for the antialiasing of a few edge pixels, through the grid's wrap at 120 s (a strip
// misplaced by one pixel or a grid line missing differs by far more); a resize or Invalidate
// draws afresh.
TEST_F(PIDScreen, ScrolledStripChartsMatchAFullRedraw) {
    for (qreal ratio : {1.0, 2.0}) {
        std::array<ui::DrawingSurface, 4> pics;  // scrolled valve, air; redrawn valve, air
        for (ui::DrawingSurface& p : pics) {
            p.SetRenderPixelRatio(ratio);
            p.SetBorderStyle(1);
            p.SetBackColor(ui::vbWhite);
            p.Move(0, 0, (180 + 4) * 15, (&p - pics.data()) % 2 ? 100 * 15 : 60 * 15);
        }
        controlsui::SetStripChartScales(pics[0], pics[1]);
        controlsui::SetStripChartScales(pics[2], pics[3]);
        controls::PIDSimulation sim;
        sim.P = controls::ParametersFromSliders(controls::InitialSliderValues());
        sim.SetInitialOperatingPoint();
        controlsui::StripChartPainter strips;
        strips.Draw(pics[0], pics[1], sim);
        EXPECT_FALSE(strips.LastDrawScrolled());
        int scrolled = 0;
        for (int t = 1; t <= 130; ++t) {
            sim.Step(55.0f);
            strips.Draw(pics[0], pics[1], sim);
            scrolled += strips.LastDrawScrolled();
            controlsui::DrawStripCharts(pics[2], pics[3], sim);
            ASSERT_LE(LargestDifference(pics[0].Image(), pics[2].Image()), 16) << "valve, ratio " << ratio << ", second " << t;
            ASSERT_LE(LargestDifference(pics[1].Image(), pics[3].Image()), 16) << "air, ratio " << ratio << ", second " << t;
        }
        EXPECT_EQ(scrolled, 129);  // all but the grid's wrap from 120 back to 0
        sim.Step(55.0f);
        strips.Invalidate();
        strips.Draw(pics[0], pics[1], sim);
        EXPECT_FALSE(strips.LastDrawScrolled());
        pics[1].SetWidth(200 * 15);
        sim.Step(55.0f);
        strips.Draw(pics[0], pics[1], sim);
        EXPECT_FALSE(strips.LastDrawScrolled());
    }
}

TEST_F(PIDScreen, SIUnitsRelabelAndTheControllerUsesTheDisplayedSetpoint) {
    frmPIDExample f;
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.Label4[2]->text(), "24°C");
    EXPECT_EQ(f.Label4[3]->text(), "-4°C");
    EXPECT_EQ(f.lblValue[controls::kSetpoint]->text(), "13°C");
    EXPECT_EQ(f.lblValue[controls::kCoilRise]->text(), "28°C");
    EXPECT_EQ(f.lblValue[controls::kInletTemperature]->text(), "7°C");
    EXPECT_EQ(f.txtCtrl[1]->text(), "12.7°C");
    // 13 degC is 55.4 degF: the magenta line sits off the slider's 55 degF.
    f.ShowGraphValues();
    EXPECT_NEAR(f.Simulation().Setpoint(), 55.4f, 0.001f);
    EXPECT_EQ(f.txtCtrl[5]->text(), "1.39°C/s");   // the 2.5 degF/s clip in degC
    // The copied air history is in °C too: the setpoint now 13 °C, a second before 55 degF = 12.78 °C.
    const charttable::Table a = charttable::Copied(*f.picAir);
    EXPECT_EQ(a.header.value(1), "Setpoint, °C");
    EXPECT_EQ(a.header.value(2), "Air temperature, °C");
    EXPECT_NEAR(a.Last(1), 13.0, 1e-3);
    EXPECT_NEAR(a.At(-1, 1), (55.0 - 32) / 1.8, 1e-3);
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.lblValue[controls::kSetpoint]->text(), "55°F");
}

TEST_F(PIDScreen, MenuCommandOpensOneInstance) {
    shell::RegisterAllCommands();
    auto action = shell::registry::FindCommand(QStringLiteral("Controls/PID control example"));
    ASSERT_TRUE(action);
    std::unique_ptr<ChildForm> form(action(nullptr));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FormName(), "frmPIDExample");
    EXPECT_EQ(action(form.get()), form.get());
}

} // namespace
