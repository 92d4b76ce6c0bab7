// The program started off-screen through its own start-up, its main window shown, and any
// message box a command raises closed at once so a walk over the commands goes on.
#pragma once
#include "shell/mdiOrvane.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace shelltest {

inline QString ProgramDirectory() { return QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(); }

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        QString cause;
        window.reset(shell::StartUp(ProgramDirectory(), &cause));
        ASSERT_NE(window, nullptr) << cause.toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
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
