// The program shell: start-up and its failure path, the menu commands and their window slots,
// the unit switch that re-displays the open windows, the refrigerant selection, arrangement,
// help and shutdown.  Runs off-screen.
#include "StartedProgram.h"

#include "core/Globals.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "shell/MenuTree.h"
#include "shell/ShellText.h"
#include "shell/frmHelp.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

using shelltest::ProgramDirectory;

// Everything the shell asked the test windows to do, in order.
QStringList& calls() {
    // One log shared by every TestForm and every refill lambda across all tests; SetUp clears it,
    // and the unit-switch test clears it again right before the switch, so what a test compares
    // holds only its own calls in the order the shell made them.
    static QStringList log;
    return log;
}

// A ChildForm that only counts and logs the three hooks the shell calls on it, so a test can tell
// which hook the unit switch chose for a given form name and in what order the windows were
// handled.
class TestForm : public ChildForm {
public:
    TestForm(const char* formName, const QString& caption) : ChildForm(formName) {
        setWindowTitle(caption);
        // Design size in twips; ChildWindowGetsTheClientAreaOfItsDesignSize works its expected
        // size out from exactly these numbers: (4500 - 120) / 15 = 292 and (3400 - 400) / 15 = 200
        // pixels, so changing them changes that test's arithmetic.
        DesignWidthTwips = 4500;
        DesignHeightTwips = 3400;
    }
    // The log entry reads windowTitle at call time, so a caption the shell has already rewritten
    // (°F to °C) shows in the entry as rewritten.
    void PutDataIntoForm() override {
        ++putData;
        calls() << QStringLiteral("PutDataIntoForm ") + windowTitle();
    }
    // Counted apart from PutDataIntoForm; in the dispatch test only the frmChart case expects a
    // resize instead of a data refresh.
    void Form_Resize() override {
        ++resized;
        calls() << QStringLiteral("Form_Resize ") + windowTitle();
    }
    // Counted but not logged, so activations never appear in calls() and cannot disturb the order
    // checks there.
    void Form_Activate() override { ++activated; }
    int putData = 0;
    int resized = 0;
    int activated = 0;
};

// A command that opens (or re-uses) one TestForm, recording what its slot held.
struct TestCommand {
    // formName is kept as a raw pointer, so the string must outlive the command; every caller here
    // passes a string literal.
    TestCommand(QString p, const char* name, QString cap) : path(std::move(p)), formName(name), caption(std::move(cap)) {}
    QString path;
    const char* formName;
    QString caption;
    int runs = 0;
    // What the shell handed the factory as the existing form on each run, nullptr when the slot
    // was empty; tests read this to tell a reused window from a fresh start.
    QList<ChildForm*> existingSeen;

    // The factory captures this, so the TestCommand must stay at the same address for as long as
    // its command can run; the thirty-screen test keeps its commands behind unique_ptr so a
    // growing vector does not move them.
    void Enable() {
        shell::EnableCommand(path, [this](ChildForm* existing) -> ChildForm* {
            ++runs;
            existingSeen << existing;
            // Handing the existing form back is what exercises the shell's reuse path; only an
            // empty slot leads to a new TestForm.
            if (existing) return existing;
            return new TestForm(formName, caption);
        });
    }
};

using namespace shelltest::screens;
// Command paths are written "Menu/Item" or "Menu/Submenu/Item", the same form Action, Slot and
// RunCommand take.
const QString kPhDiagram = QStringLiteral("Refrigerants/P-h diagram");
const QString kLayerCodes = QStringLiteral("Lookup/ASHRAE data/Construction layer codes and data");

// Each test gets a freshly started shell with an empty command registry, so only commands the test
// itself enables have anything behind them.
class Shell : public ::testing::Test {
protected:
    // The English flag is forced before StartUp so the start state does not depend on what an
    // earlier test left; StartUp returns nullptr and fills cause when it fails, and the window is
    // shown and exposed before any geometry, focus or key test runs.
    void SetUp() override {
        calls().clear();
        UseSIUnits = kFalse;
        QString cause;
        window.reset(shell::StartUp(ProgramDirectory(), &cause));
        ASSERT_NE(window, nullptr) << cause.toStdString();
        // StartUp has already put the program's own command registrations in; clearing them here
        // is why every screen command starts disabled until a TestCommand enables it.
        shell::registry::Clear();  // only the test's own windows from here on
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // ShutDown comes before the window is destroyed; tests that already ended the shell (Exit,
    // close, destroy) reach this a second time, which relies on a second end doing nothing.
    void TearDown() override {
        shell::ShutDown();
        window.reset();
        shell::registry::Clear();
        UseSIUnits = kFalse;
    }

    QMdiArea* area() const { return window->MdiArea(); }
    // The cast holds only for commands whose factory makes a TestForm or a type derived from it; a
    // disabled command makes RunCommand return nullptr, which the cast passes through unchanged.
    TestForm* open(TestCommand& c) { return static_cast<TestForm*>(window->RunCommand(c.path)); }
    // StackingOrder lists the bottom window first, so last() is the one in front.
    QList<QMdiSubWindow*> stackingOrder() const { return area()->subWindowList(QMdiArea::StackingOrder); }
    bool checked(const QString& path) const { return window->Action(path)->isChecked(); }
    // Collects every checked refrigerant item, so a test can prove exactly one is checked rather
    // than only that the expected one is.
    QStringList checkedRefrigerants() const {
        QStringList out;
        for (const QString& name : shell::RefrigerantNames())
            if (checked(shell::RefrigerantMenuPath(name))) out << name;
        return out;
    }

    // Owns the main window; DestroyingTheMainWindowShutsDown resets it early, and TearDown's reset
    // then has nothing left to delete.
    std::unique_ptr<mdiOrvane> window;
};

// ---------------------------------------------------------------------------------------------
// Start-up

TEST_F(Shell, StartsInEnglishUnitsWithR22AndTheSharedObjectsCreated) {
    // The start state: English units, R22 both checked and selected, and each shared object alive.
    EXPECT_EQ(UseSIUnits, kFalse);
    EXPECT_TRUE(checked("Orvane/Use English units"));
    EXPECT_FALSE(checked("Orvane/Use SI units"));
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R22"});
    EXPECT_EQ(window->SelectedRefrigerant(), "R22");
    EXPECT_EQ(shell::SelectedRefrigerant(), "R22");
    EXPECT_EQ(window->windowTitle(), "Orvane");
    EXPECT_TRUE(shell::IsRunning());
    EXPECT_NE(gDatabase, nullptr);
    EXPECT_NE(gRefUnits, nullptr);
    EXPECT_NE(gPLRUnits, nullptr);
    EXPECT_NE(gUnits, nullptr);
}

TEST_F(Shell, MenuBarHoldsTheElevenMenusInOrder) {
    QStringList titles;
    // CaptionOf is used rather than text() so the access-key marker does not enter the comparison;
    // the window list further down compares raw text() and does see it.
    for (QAction* a : window->menuBar()->actions()) titles << mdiOrvane::CaptionOf(a);
    EXPECT_EQ(titles, (QStringList{"Orvane", "Loads", "PLR", "Refrigerants", "Psychrometrics", "Controls",
                                   "Illumination", "Economics", "Lookup", "Window", "Help"}));
    QStringList lookup;
    for (QAction* a : window->Menu("Lookup")->actions()) lookup << mdiOrvane::CaptionOf(a);
    EXPECT_EQ(lookup, (QStringList{"Weather data", "ASHRAE data", "Solar calculations", "Conversion factors",
                                   "Physical constants"}));
    // Captions keep their spelling (the access-key marker is not part of them).
    ASSERT_NE(window->Action("Psychrometrics/Psychrometric \"scratch sheet\""), nullptr);
    ASSERT_NE(window->Action("Lookup/Conversion factors/Length, area, and volume"), nullptr);
    // Menu items keep indexed control names; R22 is index 5, the same index
    // mnuRefrigerant_Click(5) selects in the refrigerant test.
    EXPECT_EQ(window->Action("Lookup/Conversion factors/Temperature")->objectName(), "mnuConversions(0)");
    EXPECT_EQ(window->Action("Refrigerants/Refrigerant/R22")->objectName(), "mnuRefrigerant(5)");
}

TEST_F(Shell, CommandsWithoutAnActionAreDisabledUntilEnabled) {
    // Every screen command starts disabled because SetUp cleared the registry; Exit and About are
    // not screen commands and stay enabled.
    for (const QString& path : shell::ScreenCommandPaths())
        EXPECT_FALSE(window->Action(path)->isEnabled()) << path.toStdString();
    EXPECT_TRUE(window->Action("Orvane/Exit")->isEnabled());
    EXPECT_TRUE(window->Action("Help/About Orvane")->isEnabled());

    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    EXPECT_TRUE(window->Action(kBuilding)->isEnabled());
    // Running a command that nothing has enabled returns nullptr and opens nothing.
    EXPECT_EQ(window->RunCommand(QStringLiteral("Loads/TF calculations")), nullptr);
}

TEST_F(Shell, HelpContextIdsFollowTheMenuTable) {
    // Expected help context ids by menu path; a submenu item and Exit map to 0, and two different
    // commands may share one id (16 here).
    const std::pair<const char*, int> ids[] = {
        {"Loads/Define building", 4},
        {"Loads/Bin calculations", 7},
        {"PLR/Part load ratio overview", 8},
        {"PLR/Pump example", 13},
        {"Refrigerants/Superheated data tables", 16},
        {"Refrigerants/T-s diagram", 17},
        {"Refrigerants/Absorption cycle", 19},
        {"Refrigerants/Refrigerant data", 16},
        {"Psychrometrics/Psychrometric \"scratch sheet\"", 22},
        {"Psychrometrics/Psychrometric processes", 34},
        {"Controls/PID control example", 25},
        {"Illumination/Illumination example", 27},
        {"Economics/Rate of return", 28},
        {"Lookup/Physical constants", 29},
        {"Lookup/Weather data/Design data for other cities", 30},
        {"Lookup/ASHRAE data/Construction layer codes and data", 31},
        {"Lookup/Solar calculations/Day of year", 32},
        {"Lookup/Conversion factors/Other", 33},
        {"Refrigerants/Refrigerant", 0},
        {"Orvane/Exit", 0},
    };
    for (const auto& [path, id] : ids) EXPECT_EQ(shell::HelpContextOf(path), id) << path;
    // The thirty-screen test below needs at least thirty of these paths.
    EXPECT_EQ(shell::ScreenCommandPaths().size(), 68u);

    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    // HelpContextID is set by the shell when it opens the form; TestForm never touches it, so this
    // checks the shell copies the table's id onto the window.
    EXPECT_EQ(open(building)->HelpContextID, 4);
}

// ---------------------------------------------------------------------------------------------
// Window slots

TEST_F(Shell, ChoosingACommandTwiceReusesItsWindowAndBringsItToTheFront) {
    // A second command is needed so the repeated choice of the first has another window to bring
    // itself in front of.
    TestCommand saturated{kSaturated, "frmTable", "Saturated properties of R22"};
    TestCommand diagram{kPhDiagram, "frmChart", "Pressure-enthalpy diagram for R22"};
    saturated.Enable();
    diagram.Enable();

    ChildForm* first = open(saturated);
    open(diagram);
    EXPECT_EQ(area()->currentSubWindow()->widget(), window->Slot(kPhDiagram));
    ChildForm* again = open(saturated);

    EXPECT_EQ(again, first);
    // The first run sees an empty slot, the second is handed the form the first one made.
    EXPECT_EQ(saturated.existingSeen, (QList<ChildForm*>{nullptr, first}));
    EXPECT_EQ(area()->subWindowList().size(), 2);
    EXPECT_EQ(area()->currentSubWindow()->widget(), first);
    EXPECT_EQ(stackingOrder().last()->widget(), first);
}

TEST_F(Shell, ClosingAWindowEmptiesItsSlotAndTheNextChoiceCreatesItAgain) {
    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    QPointer<ChildForm> first = open(building);
    // Reaching past the viewport's right edge turns the horizontal scroll bar on, which gives the
    // later check, that closing removes the scroll range, something to observe.
    window->SubWindowOf(first)->move(area()->viewport()->width() - 20, 0);  // reaches past the area
    ASSERT_TRUE(QTest::qWaitFor([&] { return area()->horizontalScrollBar()->isVisible(); }));
    window->SubWindowOf(first)->close();
    // The slot is emptied at close, not at deletion: it is checked once while the form still
    // exists and again after the QPointer turns null.
    EXPECT_EQ(window->Slot(kBuilding), nullptr);  // closed, though its deletion is still pending
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(window->Slot(kBuilding), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !area()->horizontalScrollBar()->isVisible(); }));

    ChildForm* second = open(building);
    EXPECT_EQ(building.existingSeen.last(), nullptr);
    // Choosing the command right after the close, before the event loop ran, also starts afresh.
    window->SubWindowOf(second)->close();
    QPointer<ChildForm> third = open(building);
    EXPECT_EQ(building.existingSeen.last(), nullptr);
    EXPECT_NE(third.data(), second);
    ASSERT_TRUE(third);
    // From here on the slot must hold the newest form and its sub-window must be shown.
    second = third;
    EXPECT_EQ(window->Slot(kBuilding), second);
    EXPECT_TRUE(window->SubWindowOf(second)->isVisible());
}

TEST_F(Shell, ChildWindowGetsTheClientAreaOfItsDesignSize) {
    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    ChildForm* form = open(building);
    // Design size counts the frame and caption of a child window (120 x 400 twips), 15 twips a pixel:
    // a 292 x 200 client.  A resizable window opens that size grown, shape kept, towards nine
    // tenths of the workspace, by at most 60 %.
    const QSize design((4500 - 120) / 15, (3400 - 400) / 15);
    const QSize room = area()->viewport()->size();
    // The lower clamp of 1.0 means a small workspace never shrinks the window below its design
    // size.
    const double grow = std::clamp(std::min(0.9 * room.width() / design.width(), 0.9 * room.height() / design.height()), 1.0, 1.6);
    EXPECT_EQ(form->size(), QSize(static_cast<int>(design.width() * grow), static_cast<int>(design.height() * grow)));
    EXPECT_GE(form->width(), design.width());
    // A fixed-size window keeps its design size.
    QMdiSubWindow probe;
    probe.setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EXPECT_EQ(mdiOrvane::GrowthOfResizableChild(probe, design, room), 1.0);
    EXPECT_EQ(window->SubWindowOf(form)->windowTitle(), "Building");
    // The sub-window's caption must follow the form's title after a later change, not only at
    // open.
    form->setWindowTitle("Renamed");
    EXPECT_EQ(window->SubWindowOf(form)->windowTitle(), "Renamed");
}

TEST_F(Shell, ActivatingAChildWindowCallsItsFormActivate) {
    TestCommand a{kBuilding, "frmEditBuilding", "A"};
    TestCommand b{kPsychChart, "frmPsychChart", "B"};
    a.Enable();
    b.Enable();
    auto* fa = open(a);
    open(b);
    // Counted after both windows are open, so activations from opening are excluded and switching
    // back to A must add exactly one.
    const int before = fa->activated;
    area()->setActiveSubWindow(window->SubWindowOf(fa));
    EXPECT_EQ(fa->activated, before + 1);
}

// Items that carry submenus must not run a command, switch units or change the refrigerant; the
// building command is enabled only to prove its run count stays 0.
TEST_F(Shell, SubMenuItemsThemselvesDoNothing) {
    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    for (const char* path : {"Refrigerants/Refrigerant", "Lookup/Weather data", "Lookup/ASHRAE data",
                             "Lookup/Solar calculations", "Lookup/Conversion factors"}) {
        QAction* item = window->Action(path);
        ASSERT_NE(item, nullptr) << path;
        ASSERT_NE(item->menu(), nullptr) << path;
        item->trigger();
        EXPECT_TRUE(area()->subWindowList().isEmpty()) << path;
        EXPECT_EQ(UseSIUnits, kFalse);
        EXPECT_EQ(checkedRefrigerants(), QStringList{"R22"});
        EXPECT_TRUE(checked("Orvane/Use English units"));
    }
    EXPECT_EQ(building.runs, 0);
}

// ---------------------------------------------------------------------------------------------
// Unit switch

TEST_F(Shell, UnitSwitchRedisplaysEveryOpenWindowAndKeepsTheActiveOneAndTheOrder) {
    int wallRefills = 0;
    // A refill registered under a rule name; frmTable windows are refreshed through such refills
    // rather than PutDataIntoForm, which is why the table's putData stays 0 below.
    shell::RegisterTableRefill("FillCLTDWallTable", [&](ChildForm* t) {
        ++wallRefills;
        calls() << QStringLiteral("FillCLTDWallTable ") + t->windowTitle();
    });
    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    TestCommand walls{kWallTable, "frmTable", "Cooling load temperature differences for sun-lit walls,°F"};
    TestCommand psych{kPsychChart, "frmPsychChart", "Psychrometric chart"};
    building.Enable();
    walls.Enable();
    psych.Enable();
    auto* fb = open(building);
    auto* fw = open(walls);
    auto* fp = open(psych);
    // Choosing the table again brings it in front, leaving the stack building, chart, table from
    // the bottom.
    open(walls);  // the table is active; stacking from the bottom: building, chart, table
    const QList<QMdiSubWindow*> before = stackingOrder();
    calls().clear();
    // Re-displayed in place: no window is activated (or hidden and shown) on the way.
    int activations = 0;
    // Counts every activation from here to the end of the switch; the switch must refresh windows
    // without activating any of them.
    QObject::connect(area(), &QMdiArea::subWindowActivated, [&] { ++activations; });

    window->Action("Orvane/Use SI units")->trigger();
    EXPECT_EQ(activations, 0);

    EXPECT_EQ(UseSIUnits, kTrue);
    EXPECT_FALSE(checked("Orvane/Use English units"));
    EXPECT_TRUE(checked("Orvane/Use SI units"));
    EXPECT_EQ(fb->putData, 1);
    EXPECT_EQ(fp->putData, 1);
    EXPECT_EQ(fw->putData, 0);
    EXPECT_EQ(wallRefills, 1);
    // The registered refill only logs, so the °C caption and the °C in the log entry both mean the
    // shell rewrote the caption before calling the refill.
    EXPECT_EQ(fw->windowTitle(), QString::fromUtf8("Cooling load temperature differences for sun-lit walls,°C"));
    // Shown again from the bottom of the stack up, so the active window comes last.
    EXPECT_EQ(calls(), (QStringList{"PutDataIntoForm Building", "PutDataIntoForm Psychrometric chart",
                                    QString::fromUtf8("FillCLTDWallTable Cooling load temperature differences for "
                                                      "sun-lit walls,°C")}));
    for (QMdiSubWindow* w : area()->subWindowList()) EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(area()->currentSubWindow()->widget(), fw);
    // The same sub-window pointers in the same order: the switch did not restack anything.
    EXPECT_EQ(stackingOrder(), before);

    // English while English is already in force still re-displays everything.
    window->mnuOrvane_Click(1);
    window->mnuOrvane_Click(1);
    EXPECT_EQ(UseSIUnits, kFalse);
    EXPECT_TRUE(checked("Orvane/Use English units"));
    EXPECT_FALSE(checked("Orvane/Use SI units"));
    EXPECT_EQ(fb->putData, 3);
    EXPECT_EQ(wallRefills, 3);
    EXPECT_EQ(fw->windowTitle(), QString::fromUtf8("Cooling load temperature differences for sun-lit walls,°F"));
    EXPECT_EQ(area()->currentSubWindow()->widget(), fw);
}

TEST_F(Shell, UnitSwitchWithoutChildWindowsOnlyChangesTheFlagAndCheckMarks) {
    // With no child windows the SI choice only sets the flag and moves the check mark.
    window->mnuOrvane_Click(2);
    EXPECT_EQ(UseSIUnits, kTrue);
    EXPECT_TRUE(checked("Orvane/Use SI units"));
    EXPECT_FALSE(checked("Orvane/Use English units"));
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    // Triggering a checked checkable action would normally uncheck it; the shell must leave it
    // checked.
    window->Action("Orvane/Use SI units")->trigger();  // choosing the checked item keeps it checked
    EXPECT_TRUE(checked("Orvane/Use SI units"));
    EXPECT_FALSE(checked("Orvane/Use English units"));
}

// One recording refill per rule, each capturing its own rule name, so the log tells which rule the
// shell chose for a caption.
TEST_F(Shell, UnitSwitchDispatchesByFormNameAndTableCaption) {
    QStringList refills;
    for (const char* rule : {"FillSaturatedTable", "FillSuperheatedTable", "FillDesignDataTable(2)",
                             "FillDesignDataTable(3)", "FillForeignDesignDataTable", "FillCLTDWallTable",
                             "FillCLTDRoofTable", "FillCLTDGlassTable", "FillCLTDCorrectionTable", "FillMaxSHGFTable",
                             "FillOccupantHeatGainTable", "FillLayerCodeTable"})
        shell::RegisterTableRefill(rule, [&refills, rule](ChildForm* t) { refills << QString(rule) + ": " + t->windowTitle(); });

    struct Case {
        const char* path;
        const char* formName;
        const char* caption;
        const char* expectRefill;     // refill rule and caption after the SI switch, "" for none
        int expectPutData, expectResize;
    };
    const Case cases[] = {
        {"Refrigerants/Saturated data tables", "frmTable", "Saturated properties of R22",
         "FillSaturatedTable: Saturated properties of R22", 0, 0},
        // Refilled for its own refrigerant, though R22 is selected.
        {"Refrigerants/Superheated data tables", "frmTable", "Superheated properties of R12",
         "FillSuperheatedTable: Superheated properties of R12", 0, 0},
        {"Lookup/Weather data/Design data for U.S. cities", "frmTable", "Design conditions for U.S. cities",
         "FillDesignDataTable(2): Design conditions for U.S. cities", 0, 0},
        {"Lookup/Weather data/Design data for Canadian cities", "frmTable", "Design conditions for Canadian cities",
         "FillDesignDataTable(3): Design conditions for Canadian cities", 0, 0},
        {"Lookup/Weather data/Design data for other cities", "frmTable", "Design conditions for other cities",
         "FillForeignDesignDataTable: Design conditions for other cities", 0, 0},
        {"Lookup/ASHRAE data/CLTD values for flat roofs", "frmTable",
         "Cooling load temperature differences for flat roofs,°F",
         "FillCLTDRoofTable: Cooling load temperature differences for flat roofs,°C", 0, 0},
        {"Lookup/ASHRAE data/CLTD values for glass surfaces", "frmTable",
         "Cooling load temperature differences for glass surfaces,°F",
         "FillCLTDGlassTable: Cooling load temperature differences for glass surfaces,°C", 0, 0},
        {"Lookup/ASHRAE data/CLTD correction factors", "frmTable",
         "Cooling load temperature differences correction factors,°F",
         "FillCLTDCorrectionTable: Cooling load temperature differences correction factors,°C", 0, 0},
        {"Lookup/ASHRAE data/Maximum solar heat gain factors", "frmTable", "Maximum solar heat gain factors, Btu/hr·ft²",
         "FillMaxSHGFTable: Maximum solar heat gain factors, W/m²", 0, 0},
        {"Lookup/ASHRAE data/Occupant heat gain factors", "frmTable", "Occupant heat gain factors",
         "FillOccupantHeatGainTable: Occupant heat gain factors", 0, 0},
        {"Lookup/ASHRAE data/Construction layer codes and data", "frmTable", "Construction layer codes",
         "FillLayerCodeTable: Construction layer codes", 0, 0},
        {"Lookup/ASHRAE data/CLF values for lights", "frmTable", "Cooling load factors for lights", "", 0, 0},
        {"Lookup/Conversion factors/Temperature", "frmTable", "Temperature conversion factors", "", 0, 0},
        {"Refrigerants/P-h diagram", "frmChart", "Pressure-enthalpy diagram for R22", "", 0, 1},
        {"Loads/TF calculations", "frmTFResults", "TF results", "", 1, 0},
        {"Lookup/Weather data/Orvane weather sites", "frmWeather", "Weather", "", 1, 0},
        {"Economics/Life cycle costs", "frmLCC", "Life cycle costs", "", 0, 0},
        {"Refrigerants/Refrigeration simulation", "frmVCCycle", "Cycle", "", 0, 0},
        {"Lookup/Physical constants", "frmText", "Useful constants and equations", "", 0, 0},
    };
    // For each case: open, switch to SI, compare, close, wait for the deletion, then switch back
    // to English so the next case starts from English with no window left from this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        refills.clear();
        TestCommand cmd{c.path, c.formName, QString::fromUtf8(c.caption)};
        cmd.Enable();
        auto* form = open(cmd);
        window->mnuOrvane_Click(2);
        // An empty expectRefill means no refill of any rule may run for that window.
        EXPECT_EQ(refills, *c.expectRefill ? QStringList{QString::fromUtf8(c.expectRefill)} : QStringList{});
        EXPECT_EQ(form->putData, c.expectPutData);
        EXPECT_EQ(form->resized, c.expectResize);
        window->SubWindowOf(form)->close();
        // The form still exists here because the close only schedules its deletion.
        QPointer<ChildForm> gone(form);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }));
        window->mnuOrvane_Click(1);
    }
}

TEST_F(Shell, RefrigerantChoiceLoadsChecksAloneAndUnitSwitchRefillsEveryRefrigerantTable) {
    QStringList loaded;
    // The loader is replaced so a refrigerant choice records a name instead of loading data.
    shell::SetRefrigerantLoader([&](const QString& name) { loaded << name; });
    int saturatedRefills = 0;
    shell::RegisterTableRefill("FillSaturatedTable", [&](ChildForm*) { ++saturatedRefills; });
    TestCommand saturated{kSaturated, "frmTable", "Saturated properties of R22"};
    saturated.Enable();
    open(saturated);

    window->Action("Refrigerants/Refrigerant/R12")->trigger();
    EXPECT_EQ(loaded, QStringList{"R12"});
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R12"});
    EXPECT_EQ(window->SelectedRefrigerant(), "R12");
    // Choosing a refrigerant alone loads it and moves the check mark; no table is refilled.
    EXPECT_EQ(saturatedRefills, 0);  // nothing else happens on a refrigerant choice

    window->mnuOrvane_Click(2);
    EXPECT_EQ(saturatedRefills, 1);  // the R22 table is refilled too, for its own refrigerant

    window->Action("Refrigerants/Refrigerant/R12")->trigger();  // choosing the checked item keeps it checked
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R12"});
    window->mnuRefrigerant_Click(5);
    // Choosing the checked R12 again loads R12 again; index 5 then loads R22.
    EXPECT_EQ(loaded, (QStringList{"R12", "R12", "R22"}));
    window->mnuOrvane_Click(1);
    EXPECT_EQ(saturatedRefills, 2);

    // Indices 0 and 23 both throw std::out_of_range, and the check mark stays where it was.
    EXPECT_THROW(window->mnuRefrigerant_Click(23), std::out_of_range);
    EXPECT_THROW(window->mnuRefrigerant_Click(0), std::out_of_range);
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R22"});
}

// Closes every message box that a menu command raises and keeps its text.
struct MessageBoxes {
    MessageBoxes() {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        poll.start();
    }
    QTimer poll;
    QStringList texts;
};

TEST_F(Shell, AFailingRefrigerantLoadIsReportedAndKeepsTheCheckMark) {
    shell::SetRefrigerantLoader([](const QString&) { throw std::runtime_error("no data"); });
    // Called directly, the click handler lets the loader's exception out, and the check mark stays
    // on R22.
    EXPECT_THROW(window->mnuRefrigerant_Click(7), std::runtime_error);
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R22"});

    MessageBoxes boxes;
    // From the menu action the same failure is caught and shown in a box instead.
    window->Action("Refrigerants/Refrigerant/R134a")->trigger();  // from the menu: reported, not thrown
    EXPECT_EQ(boxes.texts, QStringList{"no data"});
    EXPECT_EQ(checkedRefrigerants(), QStringList{"R22"});
    EXPECT_EQ(window->SelectedRefrigerant(), "R22");
}

// Throws from PutDataIntoForm so the unit switch's failure path can be observed.
struct FailingForm : TestForm {
    using TestForm::TestForm;
    void PutDataIntoForm() override { throw std::runtime_error("cannot redisplay"); }
};

TEST_F(Shell, AWindowThatFailsToRedisplayIsReportedAndTheOthersStillComeBack) {
    // Enabled directly because TestCommand always makes a plain TestForm.
    shell::EnableCommand(kBuilding, [](ChildForm* existing) -> ChildForm* {
        return existing ? existing : new FailingForm("frmEditBuilding", "Failing");
    });
    TestCommand psych{kPsychChart, "frmPsychChart", "Psychrometric chart"};
    psych.Enable();
    window->RunCommand(kBuilding);
    auto* fp = open(psych);

    MessageBoxes boxes;
    window->Action("Orvane/Use SI units")->trigger();
    // One box for the failing window, yet the chart is still refreshed, every window stays
    // visible, the chart stays active and the unit switch still takes effect.
    EXPECT_EQ(boxes.texts, QStringList{"cannot redisplay"});
    EXPECT_EQ(fp->putData, 1);
    for (QMdiSubWindow* w : area()->subWindowList()) EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(area()->currentSubWindow()->widget(), fp);
    EXPECT_EQ(UseSIUnits, kTrue);
    EXPECT_TRUE(checked("Orvane/Use SI units"));
    EXPECT_FALSE(checked("Orvane/Use English units"));
}

// ---------------------------------------------------------------------------------------------
// Window menu

TEST_F(Shell, ArrangeTilesOneAboveAnotherOrSideBySideAndTheWindowMenuListsTheWindows) {
    TestCommand a{kBuilding, "frmEditBuilding", "A"};
    TestCommand b{kWallTable, "frmTable", "B"};
    TestCommand c{kPsychChart, "frmPsychChart", "C"};
    a.Enable();
    b.Enable();
    c.Enable();
    open(a);
    open(b);
    auto* fc = open(c);
    // A window reaching past the client area brings scroll bars; tiled, the windows fill it without.
    window->SubWindowOf(fc)->move(area()->viewport()->width() - 20, area()->viewport()->height() - 20);
    const QRect client(QPoint(0, 0), area()->maximumViewportSize());

    window->Action("Window/Arrange horizontally")->trigger();
    QList<QRect> rows;
    for (QMdiSubWindow* w : area()->subWindowList(QMdiArea::CreationOrder)) rows << w->geometry();
    for (const QRect& g : rows) {
        EXPECT_EQ(g.left(), 0);
        EXPECT_EQ(g.width(), client.width());
        // Three rows of a third of the height each, within one pixel for rounding.
        EXPECT_NEAR(g.height(), client.height() / 3, 1);
    }
    // The active window, C, takes the top row.
    EXPECT_EQ(window->SubWindowOf(fc)->geometry().top(), 0);  // the active window first
    QList<int> tops;
    for (const QRect& g : rows) tops << g.top();
    std::sort(tops.begin(), tops.end());
    // With integer division, a 600-pixel area gives tops 0, 200 and 400.
    EXPECT_EQ(tops, (QList<int>{0, client.height() / 3, client.height() * 2 / 3}));
    // After tiling, the viewport is the full area again, meaning the scroll bars are gone.
    EXPECT_EQ(area()->viewport()->size(), client.size());

    window->Action("Window/Arrange vertically")->trigger();
    QList<int> lefts;
    for (QMdiSubWindow* w : area()->subWindowList()) {
        EXPECT_EQ(w->geometry().top(), 0);
        EXPECT_EQ(w->geometry().height(), client.height());
        lefts << w->geometry().left();
    }
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (QList<int>{0, client.width() / 3, client.width() * 2 / 3}));

    QStringList listed, ticked;
    // Separators are skipped; an entry's text keeps its "&n " access-key prefix while CaptionOf
    // gives the plain caption.
    for (QAction* item : window->WindowListActions()) {
        if (item->isSeparator()) continue;
        listed << item->text();
        if (item->isChecked()) ticked << mdiOrvane::CaptionOf(item);
    }
    EXPECT_EQ(listed, (QStringList{"&1 A", "&2 B", "&3 C"}));
    EXPECT_EQ(ticked, QStringList{"C"});
    // Triggering a window-list entry must activate the window it names.
    window->WindowListActions()[1]->trigger();  // "1 A"
    EXPECT_EQ(area()->currentSubWindow()->windowTitle(), "A");
}

TEST_F(Shell, ArrangeLeavesAFixedSizeWindowItsSizeAndSharesTheRestAmongTheOthers) {
    TestCommand a{kBuilding, "frmEditBuilding", "A"};
    TestCommand b{kWallTable, "frmTable", "B"};
    TestCommand c{kPsychChart, "frmPsychChart", "C"};
    a.Enable();
    b.Enable();
    c.Enable();
    auto* fa = open(a);
    open(b);
    open(c);
    const QRect client(QPoint(0, 0), area()->maximumViewportSize());
    QMdiSubWindow* fixed = window->SubWindowOf(fa);
    const QSize size(client.width() / 2, client.height() / 2);
    // The fixed window takes half the area in each direction.
    fixed->setFixedSize(size);

    // rows true means the horizontal arrangement, one window above another.
    for (const bool rows : {true, false}) {
        window->Action(rows ? "Window/Arrange horizontally" : "Window/Arrange vertically")->trigger();
        EXPECT_EQ(fixed->size(), size);
        // The three tiles follow one another without gaps or overlap and end at the area's edge.
        QList<QPair<int, int>> spans;
        for (QMdiSubWindow* w : area()->subWindowList()) {
            const QRect g = w->geometry();
            // QRect's bottom and right are inclusive, so one is added to make half-open spans that
            // can be checked to touch end to start.
            spans << (rows ? qMakePair(g.top(), g.bottom() + 1) : qMakePair(g.left(), g.right() + 1));
            if (w != fixed) EXPECT_EQ(rows ? g.width() : g.height(), rows ? client.width() : client.height());
        }
        std::sort(spans.begin(), spans.end());
        EXPECT_EQ(spans.front().first, 0);
        for (int i = 1; i < spans.size(); ++i) EXPECT_EQ(spans[i].first, spans[i - 1].second);
        EXPECT_EQ(spans.back().second, rows ? client.height() : client.width());
        // The two others share what the fixed window leaves.
        const int rest = (rows ? client.height() - size.height() : client.width() - size.width());
        for (QMdiSubWindow* w : area()->subWindowList())
            if (w != fixed) EXPECT_NEAR(rows ? w->height() : w->width(), rest / 2, 1);
        EXPECT_EQ(area()->viewport()->size(), client.size());
    }
}

// The window keys with many screens open: Ctrl+F6 visits every window once in the order they
// were opened and comes back to the first, Ctrl+Shift+F6 goes back, Ctrl+F4 closes the active one
// (from a control inside it) and "Close all" leaves no window, no slot and no scroll range.
TEST_F(Shell, WindowKeysCycleAndCloseWithThirtyScreensOpen) {
    // Thirty screens at once, each on a different command path.
    constexpr int kScreens = 30;
    const std::vector<QString> paths = shell::ScreenCommandPaths();
    ASSERT_GE(paths.size(), size_t(kScreens));
    std::vector<std::unique_ptr<TestCommand>> commands;
    QStringList opened;
    for (int i = 0; i < kScreens; ++i) {
        const QString caption = QStringLiteral("W%1").arg(i);
        // Behind unique_ptr so the this each factory captures stays valid as the vector grows.
        commands.push_back(std::make_unique<TestCommand>(paths[i], "frmTest", caption));
        commands.back()->Enable();
        // A focusable control in every form, named after its caption, so keys can be sent from
        // inside the active window.
        auto* edit = new QLineEdit(open(*commands.back()));
        edit->setObjectName(caption);
        edit->show();
        opened << caption;
    }
    // The main window must be active for the key clicks to reach the focused control.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto activeTitle = [this] { return area()->activeSubWindow() ? area()->activeSubWindow()->windowTitle() : QString(); };
    // The key goes to the control that has the focus in the active window, as a user's would.
    auto press = [this](Qt::Key key, Qt::KeyboardModifiers mods) {
        QMdiSubWindow* active = area()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        auto* edit = active->widget()->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClick(edit, key, mods);
    };
    // The last window opened is the active one.
    ASSERT_EQ(activeTitle(), "W29");

    QStringList visited;
    for (int i = 0; i < kScreens; ++i) {
        press(Qt::Key_F6, Qt::ControlModifier);
        visited << activeTitle();
    }
    // From W29, Ctrl+F6 wraps to the first opened, W0, walks up to W28, and the thirtieth press
    // comes back to W29.
    EXPECT_EQ(visited.join(' ').toStdString(), (opened.mid(0, kScreens - 1) << "W29").join(' ').toStdString());  // W0 ... W28, W29
    // Going back from W29 gives W28, then W27.
    press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(activeTitle(), "W28");
    press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(activeTitle(), "W27");

    // Closes W27 from inside its line edit; the posted deletions are flushed so the count below
    // sees the window gone.
    press(Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area()->subWindowList().size(), kScreens - 1);
    EXPECT_EQ(window->Slot(paths[27]), nullptr);
    EXPECT_NE(window->Slot(paths[26]), nullptr);
    EXPECT_FALSE(activeTitle().isEmpty());
    EXPECT_NE(activeTitle(), "W27");

    // A window far outside the view brings scroll bars; once every window is closed they go.
    area()->activeSubWindow()->move(area()->viewport()->width() * 2, area()->viewport()->height() * 2);
    QCoreApplication::processEvents();
    // Close all, then deletions flushed and events processed so the area lays itself out again
    // before the ranges are read.
    window->Action("Window/Close all")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    for (int i = 0; i < kScreens; ++i) EXPECT_EQ(window->Slot(paths[i]), nullptr) << i;
    EXPECT_EQ(area()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area()->verticalScrollBar()->maximum(), 0);
    // The keys do nothing harmful without windows.
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    // The same command opens its window again.
    EXPECT_NE(open(*commands[5]), nullptr);
    EXPECT_EQ(activeTitle(), "W5");
}

// Cascade lays the windows out one step apart from the top-left corner, each at least partly in
// view; Tile puts them side by side without overlap, inside the area.
TEST_F(Shell, CascadeAndTileLayOutEveryWindowInsideTheArea) {
    TestCommand a{kBuilding, "frmEditBuilding", "A"};
    TestCommand b{kWallTable, "frmTable", "B"};
    TestCommand c{kPsychChart, "frmPsychChart", "C"};
    TestCommand d{kSaturated, "frmTable", "D"};
    for (TestCommand* t : {&a, &b, &c, &d}) t->Enable();
    for (TestCommand* t : {&a, &b, &c, &d}) open(*t);
    window->SubWindowOf(window->Slot(kBuilding))->showMaximized();
    // A window is maximised first, so Cascade must also bring it back to normal.
    const QRect client(QPoint(0, 0), area()->viewport()->size());

    window->Action("Window/Cascade")->trigger();
    QList<QPoint> corners;
    for (QMdiSubWindow* w : area()->subWindowList()) {
        EXPECT_FALSE(w->isMaximized()) << w->windowTitle().toStdString();
        EXPECT_TRUE(client.contains(w->geometry().topLeft())) << w->windowTitle().toStdString();
        corners << w->geometry().topLeft();
    }
    // Sorted by y, each corner must lie both right of and below the one before it.
    std::sort(corners.begin(), corners.end(), [](QPoint p, QPoint q) { return p.y() < q.y(); });
    for (int i = 1; i < corners.size(); ++i) {
        EXPECT_GT(corners[i].x(), corners[i - 1].x());
        EXPECT_GT(corners[i].y(), corners[i - 1].y());
    }

    window->Action("Window/Tile")->trigger();
    const QList<QMdiSubWindow*> tiles = area()->subWindowList();
    for (QMdiSubWindow* w : tiles) {
        EXPECT_TRUE(client.contains(w->geometry())) << w->windowTitle().toStdString();
        // Every pair of tiles must be disjoint.
        for (QMdiSubWindow* other : tiles) EXPECT_TRUE(other == w || !w->geometry().intersects(other->geometry()));
    }
}

// A screen of fixed size opened while another is maximised comes up as a normal window of its
// own size in front, not maximised; the maximised screen stays as it was behind it.
TEST_F(Shell, AFixedSizeScreenOpensAsANormalWindowOverAMaximisedOne) {
    struct FixedForm : TestForm {
        // SetFixedFrame is called in the constructor, so the window is fixed-size before the shell
        // first shows it; its minimum and maximum sizes must then be equal.
        FixedForm() : TestForm("frmPIDExample", "Fixed") { SetFixedFrame(); }
    };
    TestCommand a{kBuilding, "frmEditBuilding", "A"};
    a.Enable();
    // Enabled directly because TestCommand would make a plain, resizable TestForm.
    shell::EnableCommand(kPsychChart, [](ChildForm* existing) -> ChildForm* { return existing ? existing : new FixedForm; });
    QMdiSubWindow* big = window->SubWindowOf(open(a));
    big->showMaximized();
    ASSERT_TRUE(big->isMaximized());

    ChildForm* fixed = window->RunCommand(kPsychChart);
    QMdiSubWindow* sub = window->SubWindowOf(fixed);
    // Lets the shell finish showing the new window before its state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_EQ(sub->size(), sub->minimumSize());
    EXPECT_EQ(area()->activeSubWindow(), sub);
    EXPECT_TRUE(QRect(QPoint(0, 0), area()->viewport()->size()).contains(sub->geometry()));
    EXPECT_TRUE(big->isMaximized());

    // Switching between them keeps each in its state; the fixed window is never maximised.
    for (int i = 0; i < 3; ++i) {
        // Switching back and forth three times: after each switch the fixed window must still be
        // normal and at its fixed size.
        window->Action("Window/Next window")->trigger();
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->size(), sub->minimumSize());
    }
    EXPECT_TRUE(big->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Help, status bar

TEST_F(Shell, HelpKeyOpensTheTopicOfTheActiveWindowAndContentsOtherwise) {
    const QString helpDir = ProgramDirectory() + "/help";
    ASSERT_TRUE(QFileInfo::exists(helpDir + "/contents.html"));
    // Topic 0 and an unknown id both lead to contents.html as an absolute path; a help directory
    // that does not exist gives an empty string.
    EXPECT_EQ(frmHelp::TopicFile(helpDir, 0), QFileInfo(helpDir + "/contents.html").absoluteFilePath());
    EXPECT_EQ(frmHelp::TopicFile(helpDir, 9999), QFileInfo(helpDir + "/contents.html").absoluteFilePath());
    EXPECT_TRUE(frmHelp::TopicFile(QDir::tempPath() + "/no-such-help", 4).isEmpty());

    window->Action("Help/Help contents")->trigger();
    ASSERT_NE(window->HelpWindow(), nullptr);
    EXPECT_TRUE(window->HelpWindow()->isVisible());
    EXPECT_TRUE(window->HelpWindow()->CurrentFile().endsWith("/contents.html"));

    TestCommand building{kBuilding, "frmEditBuilding", "Building"};
    building.Enable();
    ChildForm* form = open(building);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    form->setFocus();
    // F1 in a form opens the topic of the form's HelpContextID, 4 here, as ctx4.html.
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_TRUE(window->HelpWindow()->CurrentFile().endsWith("/ctx4.html"))
        << window->HelpWindow()->CurrentFile().toStdString();
}

TEST_F(Shell, StatusPanelShowsAMessageThenTheTimeAgain) {
    // Before any message the panel shows the clock; setting an empty message brings back a
    // non-empty text other than the message.
    const QString clock = window->StatusText();
    EXPECT_FALSE(clock.isEmpty());
    shell::SetStatusText("Copying table to clipboard...please stand by");
    EXPECT_EQ(window->StatusText(), "Copying table to clipboard...please stand by");
    shell::SetStatusText("");
    EXPECT_NE(window->StatusText(), "Copying table to clipboard...please stand by");
    EXPECT_FALSE(window->StatusText().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Shutdown

TEST_F(Shell, ExitReleasesTheSharedObjectsOnce) {
    // Exit must end the shell and clear each of the four shared objects; TearDown's later ShutDown
    // then finds nothing left to end.
    window->Action("Orvane/Exit")->trigger();
    EXPECT_FALSE(shell::IsRunning());
    EXPECT_FALSE(shell::SharedObjectsAlive());
    EXPECT_EQ(gDatabase, nullptr);
    EXPECT_EQ(gUnits, nullptr);
    EXPECT_EQ(gPLRUnits, nullptr);
    EXPECT_EQ(gRefUnits, nullptr);
    shell::ShutDown();  // a second end does nothing
    EXPECT_FALSE(shell::SharedObjectsAlive());
}

TEST_F(Shell, ClosingTheMainWindowShutsDown) {
    // Closing the main window alone must end the shell.
    window->close();
    EXPECT_FALSE(shell::IsRunning());
    EXPECT_EQ(gDatabase, nullptr);
}

TEST_F(Shell, DestroyingTheMainWindowShutsDown) {
    // Destroying the main window alone must end the shell; TearDown then resets an empty pointer.
    window.reset();
    EXPECT_FALSE(shell::IsRunning());
    EXPECT_EQ(gUnits, nullptr);
}

// No fixture here: the names are read without this test starting a shell.
TEST(SharedObjects, AreCreatedInTheOrderOfDependency) {
    const QStringList names = shell::SharedObjectNames();
    ASSERT_GE(names.size(), 4);
    EXPECT_EQ(names.first(), "gDatabase");
    EXPECT_EQ(names.mid(names.size() - 3), (QStringList{"gRefUnits", "gPLRUnits", "gUnits"}));
}

// ---------------------------------------------------------------------------------------------
// Start-up failure (the broken reference databases are in test_startup.cpp)

TEST(StartupFailureLate, AFailureWhileSelectingR22ReleasesEverythingAndShowsNoWindow) {
    // Start once so the program's own registrations are in, then make the refrigerant load fail.
    delete shell::StartUp(ProgramDirectory());
    // Deleting the started window leaves the shell not running, which is the state the next
    // StartUp begins from.
    ASSERT_FALSE(shell::IsRunning());
    // Only R22, the refrigerant StartUp selects, fails, so start-up gets through its other steps
    // and fails at that selection.
    shell::SetRefrigerantLoader([](const QString& name) {
        if (name == "R22") throw std::runtime_error("refrigerant data unreadable");
    });
    QString cause;
    EXPECT_EQ(shell::StartUp(ProgramDirectory(), &cause), nullptr);
    EXPECT_EQ(cause, "refrigerant data unreadable");
    // Whatever the cause, the failure text begins with the shared first sentence.
    EXPECT_TRUE(shell::StartupFailureText(cause, core::DatabaseProblem::Other).startsWith(shell::kStartupFailureFirstSentence));
    EXPECT_EQ(mdiOrvane::Instance(), nullptr);
    EXPECT_FALSE(shell::SharedObjectsAlive());
    EXPECT_EQ(gUnits, nullptr);
    // Without a fixture there is no TearDown, so the registrations this test's first start left
    // are cleared here.
    shell::registry::Clear();
}


// ---------------------------------------------------------------------------------------------
// The whole start-up with its splash

TEST(Startup, SplashStaysTwoSecondsThenTheMainWindowShows) {
    // Times the whole of Main, splash included.
    QElapsedTimer clock;
    clock.start();
    bool splashSeen = false;
    QTimer poll;
    poll.setInterval(20);
    // Checks the visible top-level windows every 20 ms; the timer can fire only while Main runs an
    // event loop, which is how the splash gets seen at all.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmSplash" && w->isVisible()) splashSeen = true;
    });
    poll.start();
    ASSERT_TRUE(shell::Main(ProgramDirectory()));
    poll.stop();
    const qint64 elapsed = clock.elapsed();
    // Main does not hand back the window; it is taken from Instance into a unique_ptr so it is
    // destroyed when the test ends, after the ShutDown below.
    std::unique_ptr<mdiOrvane> window(mdiOrvane::Instance());

    EXPECT_TRUE(splashSeen);
    // At least two seconds, because the splash stays that long before the main window shows.
    EXPECT_GE(elapsed, 2000);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmSplash" && w->isVisible());
    shell::ShutDown();
}

} // namespace

int main(int argc, char** argv) {
    // Off-screen unless the environment already names a platform; it must be set before the
    // QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs these tests start keep their settings in a folder of the run's own: a user's
    // settings never change what they do, nor do they change the user's.
    QTemporaryDir config;
    // Set before QApplication so every QSettings path resolves into this directory, which is
    // removed when main returns after the tests.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // QApplication takes argc by reference and removes the options Qt knows from argv before gtest
    // parses the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
