// The program started off-screen through its own start-up, its main window shown, and any
// message box a command raises closed at once so a walk over the commands goes on; or started and
// ended as often as a test asks, with a settings folder of the test's own.
#pragma once
#include "core/Globals.h"
#include "shell/mdiOrvane.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "shell/MenuTree.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace shelltest {

inline QString ProgramDirectory() { return QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(); }
inline QString ProgramFile() { return ProgramDirectory() + QStringLiteral("/orvane"); }

// Screens the shell's tests open, by their menu paths.
namespace screens {
inline const QString kBuilding = QStringLiteral("Loads/Define building");
inline const QString kWallTable = QStringLiteral("Lookup/ASHRAE data/CLTD values for sunlit walls");
inline const QString kPsychChart = QStringLiteral("Psychrometrics/Psychrometric chart");
inline const QString kSaturated = QStringLiteral("Refrigerants/Saturated data tables");
} // namespace screens

// The program's main window through its own start-up, shown and exposed.
inline void StartMainWindow(std::unique_ptr<mdiOrvane>& window) {
    QString cause;
    window.reset(shell::StartUp(ProgramDirectory(), &cause));
    ASSERT_NE(window, nullptr) << cause.toStdString();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

// The whole program, started and ended as often as a test asks (what one run saves the next one
// reads), its settings in a folder of the test's own under `organisation`, never the user's.
class ProgramWithSettings : public ::testing::Test {
protected:
    explicit ProgramWithSettings(QString organisation) : organisation_(std::move(organisation)) {}
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QCoreApplication::setOrganizationName(organisation_);
    }
    void TearDown() override {
        stop();
        QCoreApplication::setOrganizationName(QString());
    }

    // What the start does with the screens of the last session.
    enum class Layout {
        Untouched,  // nothing: no screen reopens, the session is saved at the end all the same
        Restored,   // the program's start: reopened where they were
        Fresh,      // --fresh: ignored, the frame at its first-start size
    };
    // Starts as the program does, in English units.  Other suites of this program leave the
    // command registry to their own test windows: it gets the program's commands back.
    void start(Layout layout) {
        UseSIUnits = kFalse;
        shell::registry::Clear();
        shell::RegisterAllCommands();
        QString cause;
        window.reset(shell::StartUp(ProgramDirectory(), &cause));
        ASSERT_NE(window, nullptr) << cause.toStdString();
        if (layout == Layout::Fresh) window->IgnoreSavedLayout();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (layout == Layout::Restored) window->RestoreSession();
    }
    // Ends as the program does (the session is saved on the way out).
    void stop() {
        shell::ShutDown();
        window.reset();
        UseSIUnits = kFalse;
    }

    QTemporaryDir config;
    std::unique_ptr<mdiOrvane> window;

private:
    QString organisation_;
};

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow(window));
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        poll.start();
    }
    void TearDown() override {
        poll.stop();
        shell::ShutDown();
        window.reset();
    }

    // Opens every live screen command through the main window in turn, lets `visit` look at the
    // form (the command's path is the current trace), closes it; returns how many were opened.
    int ForEachScreen(const std::function<void(ChildForm& form)>& visit) {
        int screens = 0;
        for (const QString& path : shell::ScreenCommandPaths()) {
            if (!shell::registry::HasCommand(path)) continue;
            SCOPED_TRACE(path.toStdString());
            ChildForm* form = window->RunCommand(path);
            EXPECT_NE(form, nullptr);
            if (!form) continue;
            QPointer<QMdiSubWindow> sub = window->SubWindowOf(form);
            QApplication::processEvents();
            ++screens;
            visit(*form);
            if (sub) sub->close();
            QApplication::processEvents();
        }
        return screens;
    }

    // Every combination of tabs would be too many: shows each other tab of each tabbed pane in
    // turn, lets `visit` look (with the tab's caption), and gives each pane its tab back.
    static void ForEachOtherTab(ChildForm& form, const std::function<void(const QString& tab)>& visit) {
        for (QTabWidget* pane : form.findChildren<QTabWidget*>()) {
            const int was = pane->currentIndex();
            for (int t = 0; t < pane->count(); ++t) {
                if (t == was || !pane->isTabEnabled(t) || !pane->isVisibleTo(&form)) continue;
                pane->setCurrentIndex(t);
                QApplication::processEvents();
                visit(pane->tabText(t));
            }
            pane->setCurrentIndex(was);
            QApplication::processEvents();
        }
    }

    std::unique_ptr<mdiOrvane> window;
    QTimer poll;
};

} // namespace shelltest
