// The Lookup commands inside the running program: every table command opens its own captioned
// table window, and a unit switch with several tables open refills the unit-dependent ones and
// rebuilds their captions.
#include "../common/ProgramFixture.h"

#include "core/Globals.h"
#include "lookup/ui/LookupTables.h"
#include "lookup/ui/frmWeather.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Fixture on testprogram::ProgramTest, whose `window` member is the running main window that the
// tests drive through RunCommand, Action and mnuOrvane_Click.
class LookupInShell : public testprogram::ProgramTest {
protected:
    // Runs the menu command at `path` and casts its result with qobject_cast, which gives nullptr
    // when the command returns no widget or one that is not a frmTable, so callers assert or check
    // non-null before using it.
    frmTable* Table(const char* path) { return qobject_cast<frmTable*>(window->RunCommand(path)); }
};

} // namespace

TEST_F(LookupInShell, EveryTableCommandOpensItsOwnCaptionedWindow) {
    struct Case {
        const char* path;
        const char* caption;
        int help;
    };
    // Each case pairs a menu path with its expected window caption and help context id. The CLTD
    // and solar gain captions carry °F and Btu units, so the test expects the program to start in
    // English units.
    const Case cases[] = {
        {"Lookup/Weather data/Design data for U.S. cities", "Design conditions for U.S. cities", 30},
        {"Lookup/Weather data/Design data for Canadian cities", "Design conditions for Canadian cities", 30},
        {"Lookup/Weather data/Design data for other cities", "Design conditions for other cities", 30},
        {"Lookup/ASHRAE data/CLTD values for sunlit walls", "Cooling load temperature differences for sun-lit walls,°F", 31},
        {"Lookup/ASHRAE data/CLTD values for flat roofs", "Cooling load temperature differences for flat roofs,°F", 31},
        {"Lookup/ASHRAE data/CLTD values for glass surfaces", "Cooling load temperature differences for glass surfaces,°F", 31},
        {"Lookup/ASHRAE data/CLTD correction factors", "Cooling load temperature differences correction factors,°F", 31},
        {"Lookup/ASHRAE data/CLF values for glass surfaces", "Cooling load factors for glass surfaces", 31},
        {"Lookup/ASHRAE data/CLF values for lights", "Cooling load factors for lights", 31},
        {"Lookup/ASHRAE data/CLF values for occupant loads", "Cooling load factors for occupants", 31},
        {"Lookup/ASHRAE data/CLF values for equipment", "Cooling load factors for equipment", 31},
        {"Lookup/ASHRAE data/Maximum solar heat gain factors", "Maximum solar heat gain factors, Btu/hr·ft²", 31},
        {"Lookup/ASHRAE data/Occupant heat gain factors", "Occupant heat gain factors", 31},
        {"Lookup/ASHRAE data/Construction layer codes and data", "Construction layer codes", 31},
        {"Lookup/Conversion factors/Temperature", "Temperature conversion factors", 33},
        {"Lookup/Conversion factors/Length, area, and volume", "Length, area, and volume conversion factors", 33},
        {"Lookup/Conversion factors/Force and pressure", "Force and pressure conversion factors", 33},
        {"Lookup/Conversion factors/Flow and velocity", "Flow and velocity conversion factors", 33},
        {"Lookup/Conversion factors/Energy and power", "Energy and power conversion factors", 33},
        {"Lookup/Conversion factors/Weight and density", "Weight and density conversion factors", 33},
        {"Lookup/Conversion factors/Time and frequency", "Time and frequency conversion factors", 33},
        {"Lookup/Conversion factors/Electrical", "Electrical conversion factors", 33},
        {"Lookup/Conversion factors/Other", "Other conversion factors", 33},
    };
    // A set drops duplicates, so its size matching the case count below proves that no two
    // commands returned the same window.
    std::set<frmTable*> windows;
    for (const Case& c : cases) {
        // Labels every failure inside this iteration with the menu path, so a failing case among
        // the 23 can be found.
        SCOPED_TRACE(c.path);
        // ASSERT ends the whole test at the first disabled command, since running it would tell
        // nothing more.
        ASSERT_TRUE(window->Action(c.path)->isEnabled());
        frmTable* t = Table(c.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(t->HelpContextID, c.help);
        // More than two rows means at least one row beyond the two header rows that most tables
        // use.
        EXPECT_GT(t->griData->Rows(), 2);
        windows.insert(t);
        EXPECT_EQ(Table(c.path), t);   // chosen again: the same window, refilled
    }
    EXPECT_EQ(windows.size(), std::size(cases));
    // The weather viewer is a frmWeather, not a frmTable, so it is cast on its own and kept out of
    // the set; its help id 30 matches the other weather-data commands.
    auto* weather = qobject_cast<frmWeather*>(window->RunCommand("Lookup/Weather data/Orvane weather sites"));
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->HelpContextID, 30);
}

TEST_F(LookupInShell, AUnitSwitchRefillsEveryOpenTableAndCaption) {
    // Nine windows are opened, and glass is opened last so that it is the active subwindow when
    // the units are switched.
    frmTable* walls = Table("Lookup/ASHRAE data/CLTD values for sunlit walls");
    frmTable* shgf = Table("Lookup/ASHRAE data/Maximum solar heat gain factors");
    frmTable* people = Table("Lookup/ASHRAE data/Occupant heat gain factors");
    frmTable* layers = Table("Lookup/ASHRAE data/Construction layer codes and data");
    frmTable* us = Table("Lookup/Weather data/Design data for U.S. cities");
    frmTable* other = Table("Lookup/Weather data/Design data for other cities");
    frmTable* lights = Table("Lookup/ASHRAE data/CLF values for lights");
    auto* weather = qobject_cast<frmWeather*>(window->RunCommand("Lookup/Weather data/Orvane weather sites"));
    frmTable* glass = Table("Lookup/ASHRAE data/CLTD values for glass surfaces");
    ASSERT_TRUE(walls && shgf && people && layers && us && other && lights && weather && glass);
    // Baseline in English units: wall A facing N at hour 1 is 14 °F.
    EXPECT_EQ(walls->griData->TextMatrix(2, 2), "14");

    // A temperature difference converts without the 32 offset: 14 / 1.8 = 7.8, shown as "8".
    window->mnuOrvane_Click(2);   // SI units
    EXPECT_EQ(walls->windowTitle(), "Cooling load temperature differences for sun-lit walls,°C");
    EXPECT_EQ(walls->griData->TextMatrix(2, 2), "8");
    EXPECT_EQ(glass->windowTitle(), "Cooling load temperature differences for glass surfaces,°C");
    EXPECT_EQ(glass->griData->TextMatrix(3, 14), "8");
    EXPECT_EQ(shgf->windowTitle(), "Maximum solar heat gain factors, W/m²");
    // 296 Btu/hr·ft² × (1055 / 3600 × 10.76) = 933.4, shown as "933".
    EXPECT_EQ(shgf->griData->TextMatrix(2, 11), "933");
    EXPECT_EQ(people->griData->TextMatrix(0, 0), "Description of activity (a 24°C environment is assumed)");
    EXPECT_EQ(layers->griData->TextMatrix(1, 3), "W/m·°C");
    // Elevation 115 ft / 3.281 = 35 m.
    EXPECT_EQ(us->griData->TextMatrix(2, 4), "35 m");
    // An absolute temperature keeps the offset: (32 − 32) / 1.8 = 0 °C.
    EXPECT_EQ(other->griData->TextMatrix(2, 5), "0°C");
    // The degree-day base 65 °F is 18.3 °C, so the caption shows it rounded to 18.
    EXPECT_EQ(weather->griMonthly->TextMatrix(0, 4), "Degree days at 18 (°C)");
    // Cooling load factors have no unit, so the refill must leave 0.47 unchanged.
    EXPECT_EQ(lights->griData->TextMatrix(2, 3), "0.47");
    // The window active before the switch is active afterwards.
    EXPECT_EQ(window->findChild<QMdiArea*>()->activeSubWindow()->widget(), glass);

    // Switching back must restore the English values exactly as they were before the switch,
    // captions included.
    window->mnuOrvane_Click(1);   // back to English units
    EXPECT_EQ(walls->windowTitle(), "Cooling load temperature differences for sun-lit walls,°F");
    EXPECT_EQ(walls->griData->TextMatrix(2, 2), "14");
    EXPECT_EQ(shgf->windowTitle(), "Maximum solar heat gain factors, Btu/hr·ft²");
    EXPECT_EQ(people->griData->TextMatrix(2, 1), "225");
    EXPECT_EQ(other->griData->TextMatrix(2, 5), "32°F");
    EXPECT_EQ(weather->griMonthly->TextMatrix(0, 4), "Degree days at 65 (°F)");
}
