// The solar screens off-screen: the charts of the text-and-chart window and the day buttons, the
// angle pictures, the day-of-year table and the declination screen's pages.
#include "../common/ChartTableSupport.h"
#include "../common/CommandScreens.h"

#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "solar/SolarGeometry.h"
#include "solar/ui/SolarPictures.h"
#include "solar/ui/frmDeclination.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using SolarScreens = testscreens::CommandScreens;

// True when a dark pixel lies within `radius` device pixels of the plot point (x, y).
bool DarkNear(ui::DrawingSurface& plot, float x, float y, int radius = 2) {
    const QImage img = plot.Image();
    // The image holds the interior only: measure from the interior's top-left corner.
    const QPointF p = (plot.ToPixels(x, y) - plot.ToPixels(plot.ScaleLeft(), plot.ScaleTop())) * img.devicePixelRatio();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (uitest::DarkNear(img, static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy)) return true;
    return false;
}

// Exact-radian day length for the checks of the chart (independent of the program's 57.3 factor).
double HoursOfDaylight(double latitude, int day) {
    const double rad = std::numbers::pi / 180;
    const double delta = std::asin(std::sin(-23.45 * rad) * std::cos((day + 10) * 360.0 / 365.25 * rad));
    const double x = -std::tan(delta) * std::tan(latitude * rad);
    if (x >= 1) return 0;
    if (x <= -1) return 24;
    return 2 * std::acos(x) / rad / 15;
}

TEST_F(SolarScreens, DaylightChartAndTheDayButtons) {
    auto f = Open<frmTextChart>("Lookup/Solar calculations/Sunrise angle and total hours of sunlight");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Sunrise angles and length of day");
    EXPECT_EQ(f->SSTab1->tabText(1), "Length of day plot");
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains("sunrise", Qt::CaseInsensitive));
    EXPECT_FALSE(f->cmdSysLife[0]->isHidden());
    f->resize(620, 520);
    f->Form_Resize();
    ui::DrawingSurface& plot = *f->picChart;
    EXPECT_EQ(f->Value(), 1);
    EXPECT_FLOAT_EQ(plot.ScaleWidth(), 180.0f);
    // Day 1: about 9.3 h at 40 N, 14.7 h at 40 S; the polar cap dark, the south pole in daylight.
    for (float lat : {-60.0f, -40.0f, 0.0f, 40.0f, 60.0f})
        EXPECT_TRUE(DarkNear(plot, lat + 90, 24 - static_cast<float>(HoursOfDaylight(lat, 1)))) << lat;

    // Back one day from day 1 wraps to 365; Shift steps 10 days; forward from 365 wraps to 1.
    f->cmdSysLife[0]->click();
    EXPECT_EQ(f->Value(), 365);
    f->cmdSysLife[1]->click();
    EXPECT_EQ(f->Value(), 1);
    f->cmdSysLife[1]->setFocus();
    QTest::keyPress(f->cmdSysLife[1], Qt::Key_Shift, Qt::ShiftModifier);
    for (int k = 0; k < 17; ++k) f->cmdSysLife[1]->click();
    QTest::keyRelease(f->cmdSysLife[1], Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(f->Value(), 171);
    f->cmdSysLife[1]->click();
    EXPECT_EQ(f->Value(), 172);
    for (float lat : {-60.0f, 0.0f, 40.0f, 60.0f})
        EXPECT_TRUE(DarkNear(plot, lat + 90, 24 - static_cast<float>(HoursOfDaylight(lat, 172)))) << lat;
    EXPECT_TRUE(DarkNear(plot, 80 + 90, 0));   // midnight sun
    EXPECT_TRUE(DarkNear(plot, -80 + 90, 24)); // polar night
    // Copied: hours by latitude for day 172, 89 S to 89 N.
    const QString text = ui::ChartText(ui::ChartRoot(plot));
    charttable::ExpectWellFormed(text, 179);
    const charttable::Table t = charttable::Parse(text);
    EXPECT_EQ(t.header.value(1), "Hours of sunlight");
    EXPECT_NEAR(t.At(40, 1), HoursOfDaylight(40, 172), 0.02);
    EXPECT_NEAR(t.At(-40, 1), HoursOfDaylight(-40, 172), 0.02);
    EXPECT_EQ(t.At(80, 1), 24);
    EXPECT_EQ(t.At(-80, 1), 0);
}

TEST_F(SolarScreens, EquationOfTimeChart) {
    auto f = Open<frmTextChart>("Lookup/Solar calculations/Hour angle and equation of time");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Solar hour angle and the equation of time");
    EXPECT_EQ(f->SSTab1->tabText(1), "Equation of time plot");
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains("hour angle", Qt::CaseInsensitive));
    EXPECT_TRUE(f->cmdSysLife[0]->isHidden());
    f->resize(620, 520);
    f->Form_Resize();
    ui::DrawingSurface& plot = *f->picChart;
    EXPECT_FLOAT_EQ(plot.ScaleHeight(), 40.0f);
    for (int day : {44, 81, 140, 200, 303})
        EXPECT_TRUE(DarkNear(plot, static_cast<float>(day), 20 - solar::EquationOfTime(static_cast<int16_t>(day))))
            << day;
    // Copied: minutes by day.  Day 81: B = 0, E = -7.53 min.
    const charttable::Table t = charttable::Copied(plot);
    EXPECT_EQ(t.header, QStringList({"Day", "Equation of time, min"}));
    ASSERT_EQ(t.rows.size(), 365u);
    EXPECT_NEAR(t.At(81, 1), -7.53, 1e-3);
}

TEST_F(SolarScreens, DayOfYearTable) {
    auto f = Open<frmTable>("Lookup/Solar calculations/Day of year");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Day of year");
    ui::Grid& g = *f->griData;
    EXPECT_EQ(g.Rows(), 32);
    EXPECT_EQ(g.Cols(), 13);
    EXPECT_EQ(g.TextMatrix(0, 0), "Day");
    EXPECT_EQ(g.TextMatrix(0, 1), "Jan");
    EXPECT_EQ(g.TextMatrix(0, 12), "Dec");
    EXPECT_EQ(g.TextMatrix(31, 0), "31");
    EXPECT_EQ(g.TextMatrix(1, 1), "1");
    EXPECT_EQ(g.TextMatrix(31, 12), "365");
    EXPECT_EQ(g.TextMatrix(28, 2), "59");
    EXPECT_EQ(g.TextMatrix(1, 3), "60");
    for (int d = 29; d <= 31; ++d) EXPECT_EQ(g.TextMatrix(d, 2), "") << d;
    EXPECT_EQ(g.TextMatrix(31, 4), "");   // 31 April
    EXPECT_EQ(g.TextMatrix(21, 6), "172");
    EXPECT_EQ(g.ColWidth(5), 500);
    // Chosen again, the same window is filled again.
    auto action = shell::registry::FindCommand("Lookup/Solar calculations/Day of year");
    EXPECT_EQ(action(f.get()), f.get());
}

TEST_F(SolarScreens, AnglePictures) {
    struct Case {
        const char* path;
        const char* caption;
        const char* phrase;
    } cases[] = {
        {"Lookup/Solar calculations/Solar zenith, altitude, and azimuth", "Solar zenith, altitude, and azimuth angles",
         "zenith"},
        {"Lookup/Solar calculations/Collector tilt, azimuth, and incidence angles",
         "Collector tilt, azimuth, and incidence angles", "tilt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto f = Open<frmTextPicture>(c.path);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_TRUE(f->rtbExplanation->toPlainText().contains(c.phrase, Qt::CaseInsensitive));
        f->resize(640, 480);
        f->Form_Resize();
        const QImage img = f->picSchematic->Image();
        // The sun's yellow, the ray and the blue compass are on the picture.
        int yellow = 0, blue = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QColor p(img.pixel(x, y));
                if (p.red() > 200 && p.green() > 200 && p.blue() < 80) ++yellow;
                if (p.blue() > 200 && p.red() < 80 && p.green() < 80) ++blue;
            }
        EXPECT_GT(yellow, 100);
        EXPECT_GT(blue, 50);
    }
}

// The sun's rim stays between a and 1.4 a of its centre (a = 0.035 of the surface's width).
TEST_F(SolarScreens, SunStaysWithinItsRim) {
    ui::DrawingSurface s;
    s.resize(400, 300);
    s.SetBackColor(ui::vbBlack);
    s.SetRenderPixelRatio(1);
    const float w = s.ScaleWidth();
    for (int k = 0; k < 5; ++k) {
        s.Cls();
        solarui::draw_sun(w / 2, s.ScaleHeight() / 2, s);
        const QRect ink = uitest::InkBox(s.Image(), ui::vbBlack);
        const double a = 0.035 * 400;  // pixels
        EXPECT_GE(ink.width(), 2 * a - 1);
        EXPECT_LE(ink.width(), 2 * 1.4 * a + 3);
        EXPECT_LE(ink.height(), 2 * 1.4 * a + 3);
    }
}

// The earth in northern summer: the north polar cap lit, the south polar cap dark; and the
// reverse in southern summer.
TEST_F(SolarScreens, EarthPictureLightsTheRightPole) {
    auto brightness = [](const QImage& img, double fx, double fy) {
        const QColor c(img.pixel(static_cast<int>(fx * img.width()), static_cast<int>(fy * img.height())));
        return c.red() + c.green() + c.blue();
    };
    const double lean = 23.45 * std::numbers::pi / 180;
    // Points just inside the poles, a little off the axis line: (0.5 -+ 0.36 sin, 0.5 -+ 0.36 cos).
    const double nx = 0.5 - 0.36 * std::sin(lean) + 0.03, ny = 0.5 - 0.36 * std::cos(lean);
    const double sx = 0.5 + 0.36 * std::sin(lean) + 0.03, sy = 0.5 + 0.36 * std::cos(lean);
    const QImage northernSummer = solarui::EarthPicture(200, 23.45f, -1, 0, 0);  // sun to the left
    // Lit ocean sums to about 280, ocean at night to about 60.
    EXPECT_GT(brightness(northernSummer, nx, ny), 200);
    EXPECT_LT(brightness(northernSummer, sx, sy), 100);
    const QImage southernSummer = solarui::EarthPicture(200, 23.45f, 1, 0, 0);   // sun to the right
    EXPECT_LT(brightness(southernSummer, nx - 0.06, ny), 100);
    EXPECT_GT(brightness(southernSummer, sx - 0.06, sy), 200);
    EXPECT_EQ(qAlpha(northernSummer.pixel(0, 0)), 0);  // transparent round the globe
}

TEST_F(SolarScreens, DeclinationScreenPagesAndGraph) {
    auto f = Open<frmDeclination>("Lookup/Solar calculations/Solar declination");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Solar declination angle");
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(f->SSTab1->tabText(1), "Schematic of angles");
    EXPECT_EQ(f->SSTab1->tabText(2), "Declination graph");
    EXPECT_EQ(f->cmdForward->text(), ">>");
    EXPECT_EQ(f->cmdForward->toolTip(), "View more schematics");
    EXPECT_TRUE(f->rtbExplanation->toPlainText().contains("declination", Qt::CaseInsensitive));
    f->show();
    f->resize(640, 480);
    EXPECT_EQ(f->Page(), 1);
    // The button sits in the schematic's bottom-right corner.
    EXPECT_EQ(f->cmdForward->geometry().right(), f->picSchematic->width() - 1);
    EXPECT_EQ(f->cmdForward->geometry().bottom(), f->picSchematic->height() - 1);

    // Each page draws something on the black surface, and the pages differ.
    std::vector<QImage> pages;
    for (int k = 0; k < 4; ++k) {
        const QImage img = f->picSchematic->Image();
        EXPECT_GT(uitest::InkBox(img, ui::vbBlack).width(), img.width() / 2) << f->Page();
        pages.push_back(img);
        f->cmdForward->click();
    }
    EXPECT_EQ(f->Page(), 1);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(pages[a], pages[b]) << a << " " << b;

    // The graph: the declination curve through the solstices and an equinox.
    ui::DrawingSurface& plot = *f->picChart;
    EXPECT_FLOAT_EQ(plot.ScaleWidth(), 365.0f);
    for (int day : {1, 120, 172, 230, 300, 355})
        EXPECT_TRUE(DarkNear(plot, static_cast<float>(day), 25 - solar::SolarDeclination(static_cast<int16_t>(day)))) << day;

    // Copied: the declination by day.  Day 172 by hand: sin(delta) = sin(-23.45°) cos(182 x
    // 360° / 365.25) = 0.397926, delta = 23.4486°; day 81 (the vernal equinox) near zero.
    const QString text = ui::ChartText(ui::ChartRoot(plot));
    charttable::ExpectWellFormed(text, 365);
    const charttable::Table t = charttable::Parse(text);
    EXPECT_EQ(t.header, QStringList({"Day", "Declination, °"}));
    EXPECT_NEAR(t.At(172, 1), 23.4486, 2e-3);
    EXPECT_NEAR(t.At(81, 1), 0.0, 0.5);
    EXPECT_EQ(t.rows.back().value(0), "365");
}

} // namespace
