// The shell: time from start-up to the shared objects ready, start-up with a restored session,
// and the memory of a run with every screen open (resident set size, read from /proc).
#include "core/Globals.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/Settings.h"
#include "shell/SharedObjects.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_shell";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

QString programDirectory() { return QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(); }

// Resident set size of this process in MB.
double ResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb / 1024.0;
}

// The reference database opened and every shared object created (the start-up work behind the
// splash), then released again outside the timing.
void BM_SharedObjectsReady(benchmark::State& state) {
    App();
    const QString db = programDirectory() + QStringLiteral("/orvane.db");
    for (auto _ : state) {
        shell::CreateSharedObjects(db);
        state.PauseTiming();
        shell::ReleaseSharedObjects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SharedObjectsReady)->Unit(benchmark::kMillisecond);

// The whole start-up without the splash's two seconds: shared objects, main window, English
// units, R22.
void BM_StartUpToMainWindow(benchmark::State& state) {
    App();
    for (auto _ : state) {
        std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
        if (!window) state.SkipWithError("the program cannot start");
        state.PauseTiming();
        window.reset();
        shell::ShutDown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond);

// Start-up of a user who left ten screens open: the shared objects, the main window shown, the
// session read back (units, refrigerant, the ten screens opened and put in their places) and every
// window painted, up to the last one.  The settings live in a folder of the benchmark's own.
void BM_StartUpWithTenRestoredScreens(benchmark::State& state) {
    App();
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    {
        // A typical working set: the building and its results, psychrometrics, a cycle, tables.
        const char* commands[] = {"Loads/Define building", "Loads/CLTD calculations", "Loads/Bin calculations",
                                  "Psychrometrics/Psychrometric chart", "Refrigerants/P-h diagram",
                                  "Refrigerants/Saturated data tables", "Controls/PID control example",
                                  "Illumination/Illumination example", "Economics/Life cycle costs",
                                  "Lookup/ASHRAE data/CLTD values for sunlit walls"};
        shell::Session session;
        session.si = true;
        session.refrigerant = QStringLiteral("R134a");
        int i = 0;
        for (const char* c : commands) {
            shell::ScreenPlace place;
            place.command = QString::fromLatin1(c);
            place.geometry = QRect(20 * i, 15 * i, 520, 380);
            ++i;
            session.screens.push_back(place);
        }
        QSettings settings;
        shell::WriteSession(settings, session);
    }
    int restored = 0;
    for (auto _ : state) {
        std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
        if (!window) {
            state.SkipWithError("the program cannot start");
            break;
        }
        window->show();
        window->RestoreSession();
        // Every window drawn: the pending layout and paint events handled.
        QApplication::processEvents();
        for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) sub->repaint();
        restored = static_cast<int>(window->MdiArea()->subWindowList().size());
        state.PauseTiming();
        window->hide();   // nothing saved: every pass starts from the same session
        QCoreApplication::setOrganizationName(QString());
        window.reset();
        shell::ShutDown();
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
        UseSIUnits = 0;
        state.ResumeTiming();
    }
    QCoreApplication::setOrganizationName(QString());
    state.counters["screens"] = restored;
}
BENCHMARK(BM_StartUpWithTenRestoredScreens)->Unit(benchmark::kMillisecond);

// Every live menu command opened at once: the time to open them and the resident memory then
// (RSS_MB), against the RSS just after start-up (RSS_startup_MB).
void BM_EveryScreenOpen(benchmark::State& state) {
    App();
    int screens = 0;
    double startupMb = 0, allOpenMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
        if (!window) {
            state.SkipWithError("the program cannot start");
            break;
        }
        window->show();
        QApplication::processEvents();
        // Memory is read in the first pass only: later passes also hold what the allocator kept
        // from the windows of the pass before.
        if (startupMb == 0) startupMb = ResidentMegabytes();
        state.ResumeTiming();
        screens = 0;
        for (const QString& path : shell::ScreenCommandPaths())
            if (shell::registry::HasCommand(path) && window->RunCommand(path)) ++screens;
        QApplication::processEvents();
        state.PauseTiming();
        if (allOpenMb == 0) allOpenMb = ResidentMegabytes();
        window.reset();
        shell::ShutDown();
        state.ResumeTiming();
    }
    state.counters["screens"] = screens;
    state.counters["RSS_startup_MB"] = startupMb;
    state.counters["RSS_MB"] = allOpenMb;
}
BENCHMARK(BM_EveryScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// A unit switch (alternately SI and English units) with the first `screens` live menu commands
// open (0 = every one), the repaint that follows included.  Goal on an X display
// (QT_QPA_PLATFORM=xcb under Xvfb): 60 ms with every screen open, about half of that with half.
void BM_UnitSwitch(benchmark::State& state) {
    App();
    std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
    if (!window) {
        state.SkipWithError("the program cannot start");
        return;
    }
    window->show();
    QApplication::processEvents();
    const auto limit = static_cast<int>(state.range(0));
    int screens = 0;
    for (const QString& path : shell::ScreenCommandPaths()) {
        if (limit > 0 && screens >= limit) break;
        if (shell::registry::HasCommand(path) && window->RunCommand(path)) ++screens;
    }
    QApplication::processEvents();
    bool si = false;
    for (auto _ : state) {
        si = !si;
        window->mnuOrvane_Click(si ? 2 : 1);
        QApplication::processEvents();
    }
    state.counters["screens"] = screens;
    window.reset();
    shell::ShutDown();
}
BENCHMARK(BM_UnitSwitch)->Arg(33)->Arg(0)->ArgNames({"screens"})->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
