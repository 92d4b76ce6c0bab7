#include "shell/modMain.h"

#include "core/DataDirectory.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "shell/Commands.h"
#include "shell/SharedObjects.h"
#include "shell/ShellText.h"
#include "shell/frmSplash.h"
#include "shell/mdiOrvane.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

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

void showStartupFailure() {
    QMessageBox box(QMessageBox::Critical, kStartupFailureTitle, StartupFailureText(), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("StartupFailure"));
    // The message is laid out in lines of its own; the box must not wrap them again.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : StartupFailureText().split(QStringLiteral("\r\n")))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(widest + 8);
    }
    box.exec();
}

} // namespace

QString StartupFailureText() {
    return QStringLiteral(
        "There was a problem starting the Orvane program.  Most likely this happened\r\n"
        "because certain libraries are missing from your computer.  If you wish to\r\n"
        "install these libraries, go to the ORVANEINSTALL directory on the CD and run\r\n"
        "the SETUP.EXE program.  By doing this, you will also be able to run Orvane\r\n"
        "both with and without the CD inserted in the computer.");
}

mdiOrvane* StartUp(const QString& programDirectory, QString* cause) {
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
    } catch (const std::exception& e) {
        if (cause) *cause = QString::fromUtf8(e.what());
    } catch (...) {
        if (cause) *cause = QStringLiteral("unknown error");
    }
    window.reset();
    ReleaseSharedObjects();
    UseSIUnits = kFalse;
    return nullptr;
}

bool Main() {
    return Main(QString::fromStdString(core::DataDirectory(core::ExecutableDirectory())));
}

bool Main(const QString& programDirectory) {
    const auto start = std::chrono::steady_clock::now();

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    mdiOrvane* window = StartUp(programDirectory);
    if (!window) {
        splash.reset();
        showStartupFailure();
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
    window->show();
    window->activateWindow();
    return true;
}

void ShutDown() {
    if (!running) return;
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
