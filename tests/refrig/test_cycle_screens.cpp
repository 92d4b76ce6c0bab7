// The two cycle screens: the animated vapour-compression cycle (sliders, read-outs, animation,
// refrigerant and unit changes seen by the timer, the P-h tab) and the absorption cycle (LiBr
// grid, chart, copy).
#include "RefrigTestSupport.h"
#include "../common/ChartTableSupport.h"
#include "../ui/UiTestSupport.h"
#include "core/Format.h"
#include "refrig/ui/RefrigerantCommands.h"
#include "refrig/ui/frmAbsorpt.h"
#include "refrig/ui/frmVCCycle.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace refrigtest;
using ui::Q;

namespace {

class CycleScreens : public uitest::UiTest {};

void Release(QSlider* s) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), s->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s, &e);
}

// °C to the English read-out "0.0°F", worked out here.
QString Fahrenheit(double c) { return Q(core::Format(c * 1.8 + 32, "0.0")) + QStringLiteral("°F"); }

} // namespace

TEST_F(CycleScreens, InitialR22CycleAndItsReadouts) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    Units english(false);
    frmVCCycle f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Example of vapor compression cycle"));
    EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("Cycle schematic"));
    EXPECT_EQ(f.SSTab1->tabText(1), QStringLiteral("P-h diagram"));
    EXPECT_EQ(f.sliCond->value(), 125);
    EXPECT_EQ(f.sliEvap->value(), 56);
    EXPECT_EQ(f.sliWork->value(), 0);
    EXPECT_FLOAT_EQ(f.Tc(), 50.0f);
    EXPECT_FLOAT_EQ(f.Te(), 2.0f);
    EXPECT_NEAR(f.W(), 80.42, 1e-4);
    EXPECT_EQ(f.Timer1->interval(), 1);
    EXPECT_TRUE(f.Timer1->isActive());

    f.show();
    EXPECT_TRUE(f.Timer1->isActive());
    f.hide();  // closed: the animation rests until the window is shown again
    EXPECT_FALSE(f.Timer1->isActive());

    f.Timer1_Timer();  // the first tick names the refrigerant
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Example of vapor-compression cycle using R22"));

    EXPECT_EQ(f.StateText(1).value(0), QStringLiteral("T: ") + Fahrenheit(7));
    EXPECT_EQ(f.StateText(3).value(0), QStringLiteral("T: ") + Fahrenheit(50));
    EXPECT_EQ(f.StateText(4).value(0), QStringLiteral("T: ") + Fahrenheit(2));
    // Pressures in psia, enthalpies on the English reference (x 0.43 - 14.534 for R22).
    const auto& s = f.Cycle().state;
    EXPECT_EQ(f.StateText(1).value(1), QStringLiteral("P: ") + Q(core::Format(s.P[1] / 6894.757, "0")) + QStringLiteral(" psia"));
    EXPECT_EQ(f.StateText(3).value(2), QStringLiteral("H: ") + Q(core::Format(s.H[3] * 0.43 - 14.534, "0")) + QStringLiteral(" Btu/lb"));
    // State 2: the real outlet's temperature, hotter than the isentropic step.
    EXPECT_EQ(f.StateText(2).value(0), QStringLiteral("T: ") + Fahrenheit(s.T[2]));
    EXPECT_GT(s.T[2], f.Cycle().t2s);
    EXPECT_EQ(f.HPh(3), s.H[3]);
    EXPECT_EQ(f.HPp(1), s.P[1]);

    EXPECT_EQ(f.CharText(0).value(0), QStringLiteral("Condenser temperature: 122.0°F"));
    EXPECT_EQ(f.CharText(1).value(0), QStringLiteral("Compressor work input: 80 HP"));
    EXPECT_EQ(f.CharText(1).value(2),
              QStringLiteral("Overall chiller COP: ") + Q(core::Format((s.H[1] - s.H[4]) / (s.H[2] - s.H[1]), "0.00")));
    EXPECT_EQ(f.CharText(2).value(0), QStringLiteral("Evaporator temperature: 35.6°F"));
    EXPECT_TRUE(f.CharText(2).value(1).startsWith(QStringLiteral("Chiller cooling rate: ")));
    EXPECT_TRUE(f.CharText(2).value(1).endsWith(QStringLiteral(" kBtu/hr")));

    // Each state read-out is sized to its heading and three lines.
    for (int k = 1; k <= 4; ++k) {
        const ui::DrawingSurface& pic = *f.picState[k];
        const float lines = pic.TextHeight(f.StateText(k).join('\n'));
        EXPECT_GE(pic.Height(), lines + pic.TextHeight("A") - 1) << k;
        EXPECT_GE(pic.Width(), pic.TextWidth(f.StateText(k).join('\n'))) << k;
    }
}

TEST_F(CycleScreens, SlidersTooltipsAndRelease) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    {
        Units si(true);
        frmVCCycle f;
        EXPECT_EQ(f.sliWork->toolTip(), QStringLiteral("60.0 kW"));  // 80.42 x 0.746 = 59.99
        EXPECT_EQ(f.sliCond->toolTip(), QStringLiteral("50°C"));
        EXPECT_EQ(f.sliEvap->toolTip(), QStringLiteral("2°C"));
        f.Timer1_Timer();
        EXPECT_EQ(f.CharText(1).value(0), QStringLiteral("Compressor work input: 60.0 kW"));
    }
    Units english(false);
    frmVCCycle f;
    f.Timer1_Timer();
    const float flowFull = f.Cycle().massFlow;

    // Moving a slider changes the value and the tooltip; the cycle follows on release.
    f.sliWork->setValue(200);
    EXPECT_FLOAT_EQ(f.W(), 1.0f);
    EXPECT_EQ(f.Timer1->interval(), 100);
    EXPECT_EQ(f.sliWork->toolTip(), QStringLiteral("1 HP"));
    EXPECT_EQ(f.Cycle().massFlow, flowFull);  // not yet released
    Release(f.sliWork);
    EXPECT_NEAR(f.Cycle().massFlow, flowFull / 80.42, 1e-3 * flowFull / 80.42);
    EXPECT_EQ(f.CharText(1).value(0), QStringLiteral("Compressor work input: 1 HP"));

    f.sliCond->setValue(0);
    EXPECT_EQ(f.sliCond->toolTip(), QStringLiteral("77°F"));
    Release(f.sliCond);
    EXPECT_EQ(f.StateText(3).value(0), QStringLiteral("T: 77.0°F"));
    f.sliEvap->setValue(200);
    Release(f.sliEvap);
    EXPECT_EQ(f.StateText(1).value(0), QStringLiteral("T: ") + Fahrenheit(25));
    EXPECT_GT(f.Cycle().cop, 0.0f);
}

TEST_F(CycleScreens, RefrigerantAndUnitChangesAreSeenAtTheNextTick) {
    clsRefrigerant r22 = Loaded("R22"), r14 = Loaded("R14");
    clsRefrigerant* selected = &r22;
    testdb::ScopedGlobal<clsRefrigerant*> sel(gRefrigerant, selected);
    Units english(false);
    frmVCCycle f;
    f.Timer1_Timer();

    gRefrigerant = &r14;  // chosen from the menu while the window is open
    EXPECT_FLOAT_EQ(f.Tc(), 50.0f);
    f.Timer1_Timer();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Example of vapor-compression cycle using R14"));
    EXPECT_FLOAT_EQ(f.Tc(), -80.0f);
    EXPECT_FLOAT_EQ(f.Te(), -128.0f);
    EXPECT_EQ(f.sliCond->toolTip(), QStringLiteral("-112°F"));
    ASSERT_TRUE(f.Cycle().outletFound);
    EXPECT_GT(f.Cycle().cop, 0.0f);
    EXPECT_EQ(f.StateText(3).value(0), QStringLiteral("T: ") + Fahrenheit(-80));

    // A unit switch redisplays at the next tick, in the new units.
    UseSIUnits = kTrue;
    f.Timer1_Timer();
    EXPECT_EQ(f.StateText(3).value(0), QStringLiteral("T: -80.0°C"));
    EXPECT_EQ(f.CharText(0).value(0), QStringLiteral("Condenser temperature: -80.0°C"));
    EXPECT_EQ(f.sliWork->toolTip(), QStringLiteral("60.0 kW"));
    UseSIUnits = kFalse;
}

TEST_F(CycleScreens, AnimationDotsCrawlOnTheLoop) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    frmVCCycle f;
    f.Timer1->stop();
    ui::DrawingSurface& p = *f.picSchematic;
    const float cx = p.ScaleWidth() / 100, cy = p.ScaleHeight() / 100;
    EXPECT_EQ(f.Phase(), 0);
    f.Timer1_Timer();
    EXPECT_EQ(f.Phase(), 1);
    // After phase 0: a black dot one step along the condenser run (k = 1), yellow behind it.
    const float x = 80 * cx - 0.88f * cx, y = 25 * cy;
    EXPECT_EQ(p.Point(x, y), 0x000000);
    EXPECT_EQ(p.Point(80 * cx, y), 0x00FFFF);
    f.Timer1_Timer();
    EXPECT_EQ(p.Point(x, y), 0x00FFFF);  // painted over; the dot moved on
    EXPECT_EQ(p.Point(80 * cx - 2 * 0.88f * cx, y), 0x000000);
    for (int k = 0; k < 3; ++k) f.Timer1_Timer();
    EXPECT_EQ(f.Phase(), 0);
}

TEST_F(CycleScreens, PhTabDrawsTheCycleInMagenta) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    frmVCCycle f;
    f.Timer1->stop();
    f.Timer1_Timer();
    f.SSTab1->setCurrentIndex(1);
    const QImage img = f.picChart->Image();
    int magenta = 0;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx) {
            const QColor c(img.pixel(xx, yy));
            magenta += c.red() > 200 && c.blue() > 200 && c.green() < 80;
        }
    EXPECT_GT(magenta, 200);
    f.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(f.StateText(1).isEmpty());

    // Copied, the diagram carries the four state points in the read-outs' units: condensing at
    // 50 °C = 122 °F (state 3), evaporating at 2 °C = 35.6 °F (state 4), 5 K of superheat at state 1.
    Units english(false);
    f.Timer1_Timer();
    const QString text = ui::ChartText(ui::ChartRoot(*f.picChart));
    charttable::ExpectWellFormed(text, 4);
    const charttable::Table t = charttable::Parse(text);
    EXPECT_EQ(t.header.value(0), "State");
    EXPECT_EQ(t.header.value(1), "Pressure, psia");
    EXPECT_EQ(t.header.value(2), "Enthalpy, Btu/lb");
    EXPECT_EQ(t.header.value(3), "Temperature, °F");
    const auto& s = f.Cycle().state;
    EXPECT_NEAR(t.At(3, 3), 122.0, 1e-3);
    EXPECT_NEAR(t.At(4, 3), 35.6, 1e-3);
    EXPECT_NEAR(t.At(1, 3), 7 * 1.8 + 32, 1e-3);
    EXPECT_NEAR(t.At(1, 1), s.P[1] / 6894.757, 1e-3 * t.At(1, 1));
    EXPECT_NEAR(t.At(3, 2), s.H[3] * 0.43 - 14.534, 0.05);
    EXPECT_NEAR(t.At(4, 2), t.At(3, 2), 1e-3);   // the throttle keeps the enthalpy
    EXPECT_NEAR(t.At(4, 1), t.At(1, 1), 1e-3);   // evaporator at one pressure
}

// Tables whose superheat entropy never rises: the outlet cannot be found, and the read-outs say so
// instead of showing numbers.
TEST_F(CycleScreens, OutletBeyondTheTablesIsSaidPlainly) {
    std::string set;
    for (int j = 1; j <= 41; ++j) set += (j > 1 ? ", T" : "T") + std::to_string(j) + " = 0.5";
    ModifiedTables t("UPDATE Sup SET " + set +
                     " WHERE rowid IN (SELECT rowid FROM Sup WHERE RefrigIndex = 5 ORDER BY rowid LIMIT 54 OFFSET 54);");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database modified(t.Path());
    clsRefrigerant r = Loaded("R22", modified);
    SelectedRefrigerant sel(r);
    frmVCCycle f;
    f.Timer1->stop();
    f.Timer1_Timer();
    EXPECT_FALSE(f.Cycle().outletFound);
    EXPECT_EQ(f.StateText(2).value(0), QStringLiteral("T: beyond the tables"));
    EXPECT_EQ(f.StateText(2).value(2), QStringLiteral("H: beyond the tables"));
    EXPECT_EQ(f.CharText(1).value(2), QStringLiteral("Overall chiller COP: beyond the tables"));
    EXPECT_EQ(f.CharText(0).value(1), QStringLiteral("Energy rejection rate: beyond the tables"));
    EXPECT_EQ(f.StateText(3).value(0), QStringLiteral("T: 122.0°F"));  // the rest as usual
    EXPECT_TRUE(ui::ChartText(ui::ChartRoot(*f.picChart)).isEmpty());   // no cycle drawn, no table
}

// ---------------------------------------------------------------------------------------------
// Absorption cycle

TEST_F(CycleScreens, LiBrGridInBothUnitSystems) {
    testdb::ReferenceDatabase dbScope;
    Units english(false);
    const auto csv = ReadCsv("LiBr.csv");
    ASSERT_EQ(csv.size(), 18u);
    frmAbsorpt f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Absorption cooling cycle"));
    ui::Grid& g = *f.griData;
    ASSERT_EQ(g.Rows(), 19);
    ASSERT_EQ(g.Cols(), 12);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 1);

    const QString heading = QStringLiteral("Brine enthalpy (Btu/lb) as a function of LiBr concentration");
    for (int c = 1; c < 12; ++c) EXPECT_EQ(g.TextMatrix(0, c), heading) << c;
    EXPECT_EQ(g.MergedRange(0, 5), QRect(1, 0, 11, 1));
    EXPECT_EQ(g.MergedRange(1, 0), QRect(0, 0, 1, 2));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Mixture Temperature"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("0%"));
    EXPECT_EQ(g.TextMatrix(1, 11), QStringLiteral("70%"));
    // English: factor 0.43 and no offset; temperatures in °F.
    for (int r = 1; r < 18; ++r) {
        EXPECT_EQ(g.TextMatrix(r + 1, 0), Q(core::Format(csv[r][0] * 1.8 + 32, "0")) + QStringLiteral("°F")) << r;
        for (int c = 1; c < 12; ++c)
            ASSERT_EQ(g.TextMatrix(r + 1, c), Q(core::Format(static_cast<float>(csv[r][c] * 0.43f), "0.0"))) << r << "," << c;
    }
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("36.1"));  // 83.91 kJ/kg x 0.43
    for (int c = 0; c < 12; ++c) EXPECT_EQ(g.ColAlignment(c), ui::flexAlignCenterCenter);
    EXPECT_TRUE(g.WordWrap());

    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Brine enthalpy (kJ/kg) as a function of LiBr concentration"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("20°C"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("83.9"));
    UseSIUnits = kFalse;

    // Ctrl+C copies the table as data (the SI one on show): one heading row, the temperatures'
    // unit moved from the cells into it, then the 17 temperatures with their enthalpies as plain
    // numbers.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&g, &copy);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 19);   // 18 rows, each ended by a line feed
    EXPECT_EQ(lines.last(), "");
    const QStringList columns = lines[0].split('\t');
    ASSERT_EQ(columns.size(), 12);
    const QString siHeading = QStringLiteral("Brine enthalpy (kJ/kg) as a function of LiBr concentration");
    EXPECT_EQ(columns[0], QStringLiteral("Mixture Temperature (°C)"));
    EXPECT_EQ(columns[1], siHeading + QStringLiteral(" 0%"));
    EXPECT_EQ(columns[11], siHeading + QStringLiteral(" 70%"));
    const QStringList first = lines[1].split('\t');
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first[0], "20");
    EXPECT_EQ(first[1], QString::number(csv[1][1], 'f', 1));  // 83.91 kJ/kg as shown, 83.9
}

// The chart covers the solution columns, 40 to 70 %: in English units the axis runs to
// 200 Btu/lb (factor only), in SI to 450 kJ/kg, so the hottest curve starts at its 40 % value,
// 0.43 x 433.58 / 200 of the height in English and 433.58 / 450 in SI, at the left edge.
TEST_F(CycleScreens, LiBrChartScalesWithTheUnits) {
    testdb::ReferenceDatabase dbScope;
    const auto csv = ReadCsv("LiBr.csv");
    EXPECT_EQ(refrig::LiBrChartEnthalpyTop(false), 200.0f);
    EXPECT_EQ(refrig::LiBrChartEnthalpyTop(true), 450.0f);
    for (bool si : {false, true}) {
        Units u(si);
        frmAbsorpt f;
        f.PutDataIntoForm();
        const QImage img = f.picChart->Image();
        const double ratio = img.devicePixelRatio();
        const double frac = si ? csv[17][2] / 450.0 : 0.43 * csv[17][2] / 200.0;
        const int yPx = static_cast<int>(std::lround((1.0 - frac) * f.picChart->ScaleHeight() / 15.0 * ratio));
        EXPECT_TRUE(uitest::DarkNear(img, static_cast<int>(2 * ratio), yPx)) << "si " << si << " y " << yPx;
        // Nine curves at the left edge, one per odd-numbered temperature row, none of them the
        // pure-water column (no line runs across the empty 0 .. 40 % range).
        const int x = static_cast<int>(2 * ratio);
        const auto isDark = [&](int y) {
            const QColor c(img.pixel(x, y));
            return std::max({c.red(), c.green(), c.blue()}) < 0x90;
        };
        int dark = 0;
        for (int y = 0; y < img.height(); ++y) dark += isDark(y) && (y == 0 || !isDark(y - 1));
        EXPECT_EQ(dark, 9) << "si " << si;

        // Copied: a row per solution concentration, a column per curve; the 20 °C curve first.
        const QString text = ui::ChartText(ui::ChartRoot(*f.picChart));
        charttable::ExpectWellFormed(text, 10);
        const charttable::Table t = charttable::Parse(text);
        ASSERT_EQ(t.header.size(), 10);
        EXPECT_EQ(t.header.value(1), si ? "Enthalpy at 20°C, kJ/kg" : "Enthalpy at 68°F, Btu/lb");
        EXPECT_EQ(t.rows.front().value(0), "40");
        EXPECT_EQ(t.rows.back().value(0), "70");
        EXPECT_NEAR(t.At(40, 1), si ? csv[1][2] : 0.43 * csv[1][2], 1e-3);
        EXPECT_NEAR(t.At(40, 9), si ? csv[17][2] : 0.43 * csv[17][2], 1e-2);
    }
}

TEST_F(CycleScreens, MenuCommandsKeepOneWindowEach) {
    testdb::ReferenceDatabase dbScope;
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    ChildForm* cycle = refrig::OpenVCCycle(nullptr);
    ChildForm* absorption = refrig::OpenAbsorptionCycle(nullptr);
    EXPECT_EQ(cycle->FormName(), QStringLiteral("frmVCCycle"));
    EXPECT_EQ(absorption->FormName(), QStringLiteral("frmAbsorpt"));
    EXPECT_EQ(refrig::OpenVCCycle(cycle), cycle);
    EXPECT_EQ(refrig::OpenAbsorptionCycle(absorption), absorption);
    delete cycle;
    delete absorption;
}
