// What a run leaves for the next: the unit system, the refrigerant, the open screens with their
// places and the main window's frame, kept in a settings folder of the test's own.  A damaged
// settings file costs the settings, never the start; --fresh starts from the defaults.
#include "StartedProgram.h"

#include "core/Globals.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "shell/MenuTree.h"
#include "shell/Settings.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

using namespace shelltest::screens;
using shelltest::ProgramFile;

class Session : public shelltest::ProgramWithSettings {
protected:
    Session() : ProgramWithSettings(QStringLiteral("OrvaneSessionTest")) {}
    // The program's own start: the last session restored.
    void start() { ProgramWithSettings::start(Layout::Restored); }
    QString settingsFile() const { return QSettings().fileName(); }
    QMdiArea* area() const { return window->MdiArea(); }
    // The open screens' commands, bottom of the stack first.
    QStringList openCommands() const {
        QStringList out;
        for (QMdiSubWindow* sub : area()->subWindowList(QMdiArea::StackingOrder))
            for (const QString& path : shell::ScreenCommandPaths())
                if (window->Slot(path) && window->SubWindowOf(window->Slot(path)) == sub) out << path;
        return out;
    }
    QMdiSubWindow* sub(const QString& command) const { return window->SubWindowOf(window->Slot(command)); }
    QString checkedRefrigerant() const {
        for (const QString& name : shell::RefrigerantNames())
            if (window->Action(shell::RefrigerantMenuPath(name))->isChecked()) return name;
        return {};
    }
};

// Units, refrigerant, screens (order, places, the maximised one, the active one) and the frame
// come back after a restart, and the screens show the restored units.
TEST_F(Session, UnitsRefrigerantScreensAndPlacesComeBackAfterARestart) {
    start();
    EXPECT_TRUE(area()->subWindowList().isEmpty());  // a first run opens no screen
    window->Action("Orvane/Use SI units")->trigger();
    window->Action(shell::RefrigerantMenuPath("R134a"))->trigger();
    window->RunCommand(kWallTable);
    window->RunCommand(kBuilding);
    window->RunCommand(kSaturated);
    window->RunCommand(kPsychChart);
    const QRect tablePlace(40, 30, 420, 260);
    sub(kWallTable)->setGeometry(tablePlace);
    const QPoint buildingCorner(90, 70);
    sub(kBuilding)->move(buildingCorner);
    const QSize buildingSize = sub(kBuilding)->size();
    sub(kSaturated)->showMinimized();
    sub(kPsychChart)->showMaximized();
    area()->setActiveSubWindow(sub(kPsychChart));
    const QStringList commands = openCommands();
    window->resize(1000, 700);
    window->move(30, 20);
    QCoreApplication::processEvents();
    const QRect frame = window->geometry();
    stop();

    start();
    EXPECT_EQ(UseSIUnits, kTrue);
    EXPECT_TRUE(window->Action("Orvane/Use SI units")->isChecked());
    EXPECT_FALSE(window->Action("Orvane/Use English units")->isChecked());
    EXPECT_EQ(window->SelectedRefrigerant(), "R134a");
    EXPECT_EQ(checkedRefrigerant(), "R134a");
    EXPECT_EQ(openCommands(), commands);
    EXPECT_EQ(sub(kWallTable)->geometry(), tablePlace);
    EXPECT_EQ(sub(kBuilding)->pos(), buildingCorner);
    EXPECT_EQ(sub(kBuilding)->size(), buildingSize);  // a fixed-size screen keeps its size
    EXPECT_FALSE(sub(kBuilding)->isMaximized());
    EXPECT_TRUE(sub(kSaturated)->isMinimized());
    EXPECT_TRUE(sub(kPsychChart)->isMaximized());
    EXPECT_FALSE(sub(kWallTable)->isMaximized());
    EXPECT_EQ(area()->activeSubWindow(), sub(kPsychChart));
    EXPECT_EQ(window->geometry(), frame);
    // The screens show what the restored state says.
    EXPECT_TRUE(window->Slot(kWallTable)->windowTitle().endsWith("°C")) << window->Slot(kWallTable)->windowTitle().toStdString();
    EXPECT_EQ(window->Slot(kSaturated)->windowTitle(), "Saturated properties of R134a");

    // A start without the saved layout (--fresh) opens nothing and keeps the defaults; what it
    // leaves is what the next run restores.
    stop();
    ProgramWithSettings::start(Layout::Fresh);
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_EQ(UseSIUnits, kFalse);
    EXPECT_EQ(window->SelectedRefrigerant(), "R22");
    EXPECT_NE(window->geometry(), frame);
    stop();
    start();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_EQ(UseSIUnits, kFalse);
}

// A place outside the work area is not restored as such: the screen opens where a new one would.
TEST_F(Session, AScreenLeftFarOutsideComesBackInView) {
    start();
    window->RunCommand(kPsychChart);
    sub(kPsychChart)->setGeometry(5000, 4000, 400, 300);
    stop();
    start();
    ASSERT_NE(sub(kPsychChart), nullptr);
    EXPECT_TRUE(QRect(QPoint(0, 0), area()->viewport()->size()).intersects(sub(kPsychChart)->geometry()));
}

// Damaged settings: garbage bytes, or a well-formed file with values of the wrong kind.  The
// program starts with its defaults and whatever of the file still makes sense, says so once on
// stderr for a file it cannot understand, and its next save replaces the file.
TEST_F(Session, ADamagedSettingsFileIsIgnored) {
    struct Case {
        const char* name;
        QByteArray content;
        bool notice;
    };
    QByteArray noise;
    for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>((i * 7919 + 13) % 256));
    const Case cases[] = {
        {"random bytes", noise, true},
        {"broken section", "[Units\nsystem=\"SI\n[Screens\n1\\command=@Rect(1 2\n", true},
        {"wrong values",
         "[Units]\nsystem=banana\n[Refrigerant]\nname=R999\n[MainWindow]\ngeometry=@ByteArray(xyz)\n"
         "[Screens]\nsize=100000\n1\\command=Loads/No such screen\n1\\geometry=@Rect(0 0 -5 99999999)\n"
         "2\\command=Psychrometrics/Psychrometric chart\n2\\geometry=not a rectangle\n2\\state=sideways\n"
         "3\\command=Psychrometrics/Psychrometric chart\n4\\command=@Variant(garbage)\n"
         "[RecentBuildings]\nfiles=relative.orvb, /\\0x0, @Rect(1 2 3 4)\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = settingsFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();

        testing::internal::CaptureStderr();
        start();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(UseSIUnits, kFalse);
        EXPECT_EQ(window->SelectedRefrigerant(), "R22");
        if (c.notice) {
            EXPECT_TRUE(errors.find("orvane: ignoring the settings file") != std::string::npos) << errors;
            EXPECT_EQ(errors.find("orvane: ignoring"), errors.rfind("orvane: ignoring")) << errors;
            EXPECT_TRUE(area()->subWindowList().isEmpty());
        } else {
            // The one sound entry among the wrong ones: the chart, opened once, where a new one opens.
            EXPECT_EQ(openCommands(), QStringList{kPsychChart});
            EXPECT_FALSE(sub(kPsychChart)->isMaximized());
        }
        window->Action("Orvane/Use SI units")->trigger();
        stop();
        // The next save replaced the damaged file with one that reads back.
        QSettings reread(file, QSettings::IniFormat);
        EXPECT_EQ(reread.status(), QSettings::NoError);
        EXPECT_EQ(reread.value("Units/system").toString(), "SI");
        QFile::remove(file);
    }
}

// "Reset layout" puts every screen back to its opening size, normal and cascaded from the corner,
// and the frame back to its first-start size.
TEST_F(Session, ResetLayoutPutsTheWindowsBackWhereNewOnesOpen) {
    start();
    window->RunCommand(kWallTable);
    window->RunCommand(kPsychChart);
    const QSize tableSize = sub(kWallTable)->size();
    const QSize chartSize = sub(kPsychChart)->size();
    const QRect frame = window->geometry();
    sub(kWallTable)->setGeometry(300, 200, 200, 150);
    sub(kPsychChart)->showMaximized();
    window->resize(frame.width() - 120, frame.height() - 90);

    window->Action("Window/Reset layout")->trigger();
    EXPECT_FALSE(sub(kPsychChart)->isMaximized());
    EXPECT_EQ(sub(kWallTable)->size(), tableSize);
    EXPECT_EQ(sub(kPsychChart)->size(), chartSize);
    EXPECT_EQ(sub(kWallTable)->pos(), QPoint(0, 0));
    EXPECT_GT(sub(kPsychChart)->pos().x(), 0);
    EXPECT_EQ(sub(kPsychChart)->pos().x(), sub(kPsychChart)->pos().y());
    EXPECT_EQ(window->size(), frame.size());
}

// The program itself: restored at start and saved at the end (here by SIGTERM); --fresh starts
// with the defaults, which it then leaves behind.
TEST_F(Session, TheProgramRestoresItsSessionAndFreshStartsWithout) {
    QTemporaryDir home;
    const QString file = home.filePath("Orvane/Orvane.conf");
    ASSERT_TRUE(QDir().mkpath(home.filePath("Orvane")));
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("Units/system", "SI");
        s.setValue("Refrigerant/name", "R12");
        s.setValue("Screens/size", 1);
        s.setValue("Screens/1/command", kPsychChart);
        s.setValue("Screens/1/state", "normal");
        s.setValue("Screens/1/geometry", QRect(10, 10, 500, 400));
    }
    auto run = [&](const QStringList& args) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.path());
        program.setProcessEnvironment(env);
        program.start(ProgramFile(), args);
        if (!program.waitForStarted(5000)) return false;
        QThread::msleep(4000);  // the splash's two seconds and the restore
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        return program.waitForFinished(10000) && program.exitCode() == 0;
    };
    ASSERT_TRUE(run({}));
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_EQ(s.value("Units/system").toString(), "SI");
        EXPECT_EQ(s.value("Refrigerant/name").toString(), "R12");
        EXPECT_EQ(s.value("Screens/size").toInt(), 1);
        EXPECT_EQ(s.value("Screens/1/command").toString(), kPsychChart);
        EXPECT_EQ(s.value("Screens/1/geometry").toRect(), QRect(10, 10, 500, 400));
    }
    ASSERT_TRUE(run({"--fresh"}));
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("Units/system").toString(), "English");
    EXPECT_EQ(s.value("Refrigerant/name").toString(), "R22");
    EXPECT_EQ(s.value("Screens/size").toInt(), 0);
}

} // namespace
