#include "shell/modMain.h"

#include "core/DataDirectory.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "shell/ActivationServer.h"
#include "shell/Commands.h"
#include "shell/SharedObjects.h"
#include "shell/ShellText.h"
#include "shell/frmSplash.h"
#include "shell/mdiOrvane.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace shell {
namespace {

constexpr auto kMinimumSplashTime = std::chrono::seconds(2);

bool running = false;

void registerCommandsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAllCommands();
}

void showStartupFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kStartupFailureTitle, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("StartupFailure"));
    box.exec();
}

} // namespace

QString StartupFailureRemedy(core::DatabaseProblem problem) {
    using core::DatabaseProblem;
    switch (problem) {
    case DatabaseProblem::Locked:
        return QStringLiteral("Another program is using orvane.db.  Close it, or wait until it has finished, "
                              "and start Orvane again.");
    case DatabaseProblem::Unreadable:
        return QStringLiteral("Make sure your user may read orvane.db, or rebuild it with \"./dev run\" in the "
                              "Orvane source folder, or reinstall Orvane.");
    default:
        return QStringLiteral("Rebuild the reference database with \"./dev run\" in the Orvane source folder, "
                              "or reinstall Orvane so that orvane.db is back beside the program.");
    }
}

QString StartupFailureText(const QString& cause, core::DatabaseProblem problem) {
    return kStartupFailureFirstSentence + QStringLiteral("\r\n\r\n") + cause + QStringLiteral("\r\n\r\n") +
           StartupFailureRemedy(problem);
}

mdiOrvane* StartUp(const QString& programDirectory, QString* cause, core::DatabaseProblem* problem) {
    std::unique_ptr<mdiOrvane> window;
    try {
        registerCommandsOnce();
        CreateSharedObjects(programDirectory + QStringLiteral("/orvane.db"));

        window = std::make_unique<mdiOrvane>(programDirectory);
        UseSIUnits = kFalse;
        window->Action(QStringLiteral("Orvane/Use English units"))->setChecked(UseSIUnits == kFalse);
        window->Action(QStringLiteral("Orvane/Use SI units"))->setChecked(UseSIUnits != kFalse);

        window->mnuRefrigerant_Click(5);  // "R22", exactly as if chosen from the menu
        running = true;
        return window.release();
    } catch (const core::DatabaseError& e) {
        if (cause) *cause = QString::fromUtf8(e.what());
        if (problem) *problem = e.Problem();
    } catch (const std::exception& e) {
        if (cause) *cause = QString::fromUtf8(e.what());
        if (problem) *problem = core::DatabaseProblem::Other;
    } catch (...) {
        if (cause) *cause = QStringLiteral("An unknown error occurred while the reference data were loaded.");
        if (problem) *problem = core::DatabaseProblem::Other;
    }
    window.reset();
    ReleaseSharedObjects();
    UseSIUnits = kFalse;
    return nullptr;
}

bool Main(const StartOptions& options) {
    return Main(QString::fromStdString(core::DataDirectory(core::ExecutableDirectory())), options);
}

bool Main(const QString& programDirectory, const StartOptions& options) {
    const auto start = std::chrono::steady_clock::now();

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QString cause;
    core::DatabaseProblem problem = core::DatabaseProblem::Other;
    mdiOrvane* window = StartUp(programDirectory, &cause, &problem);
    if (!window) {
        splash.reset();
        // The precise cause goes to the terminal as well, for whoever started the program there.
        std::fprintf(stderr, "orvane: cannot start: %s\n", cause.toLocal8Bit().constData());
        std::fflush(stderr);
        showStartupFailure(StartupFailureText(cause, problem));
        return false;
    }

    // The splash stays up for at least the minimum time from the start; the loop keeps serving
    // the window system meanwhile (repaints of the splash) without spinning the processor.
    while (std::chrono::steady_clock::now() < start + kMinimumSplashTime) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }

    splash->hide();
    splash.reset();
    if (options.fresh) window->IgnoreSavedLayout();
    window->show();
    window->activateWindow();
    // The last session's screens open once the frame has its size.
    ReportErrors(window, [window] { window->RestoreSession(); });
    return true;
}

void ShutDown() {
    StopListeningForActivation();   // its socket file goes on every way out, signals included
    if (!running) return;
    if (mdiOrvane* w = mdiOrvane::Instance()) w->SaveSession();
    running = false;
    if (mdiOrvane* w = mdiOrvane::Instance()) w->StopDispatching();
    ReleaseSharedObjects();
    // End the process at once, from inside the event loop: no window is asked whether it may
    // close and no further event (an animation tick, say) reaches a screen whose shared objects
    // are gone.  Without a running loop (tests, the gallery) the caller carries on.
    if (QThread::currentThread()->loopLevel() > 0) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void Terminate() {
    ShutDown();
    std::fflush(nullptr);
    std::_Exit(0);
}

namespace {
int signalSockets[2] = {-1, -1};

void onTerminationSignal(int) {
    const char b = 1;
    [[maybe_unused]] auto n = ::write(signalSockets[0], &b, 1);
}
} // namespace

void CatchTerminationSignals(QObject* owner) {
    if (signalSockets[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
        struct sigaction sa = {};
        sa.sa_handler = onTerminationSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
    }
    static QSocketNotifier* notifier = nullptr;
    if (!owner || notifier) return;
    notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] { Terminate(); });
}

bool IsRunning() {
    return running;
}

QStringList SharedObjectNames() {
    QStringList names{QStringLiteral("gDatabase")};
    for (const auto& s : SharedObjectSteps()) names << QString::fromLatin1(s.name);
    return names;
}

bool SharedObjectsAlive() {
    return SharedObjectsCreated();
}

void ReportErrors(QWidget* owner, const std::function<void()>& work) {
    // The set-up or re-display of a screen can fail (a text missing from the reference database,
    // for instance): report it and keep the program running.
    try {
        work();
    } catch (const std::exception& e) {
        QMessageBox::critical(owner, QStringLiteral("Orvane"), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(owner, QStringLiteral("Orvane"), QStringLiteral("Unexpected error."));
    }
}

void RunMenuCommand(mdiOrvane& window, const QString& menuPath) {
    ReportErrors(&window, [&] { window.RunCommand(menuPath); });
}

} // namespace shell
