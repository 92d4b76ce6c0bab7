// Every screen as the program opens it: no clipped text in read-outs or grid headings at the
// default sizes in either unit system; the keyboard conventions (tab switching, Escape, access
// keys); no picture left behind on the windows beneath when a window shrinks.
#include "core/Globals.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/frmHelp.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString programDirectory() { return QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(); }

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        QString cause;
        window.reset(shell::StartUp(programDirectory(), &cause));
        ASSERT_NE(window, nullptr) << cause.toStdString();
        window->resize(1280, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        shell::ShutDown();
        window.reset();
        UseSIUnits = kFalse;
    }
    QMdiArea* area() const { return window->MdiArea(); }
    void closeAll() {
        area()->closeAllSubWindows();
        QApplication::processEvents();
    }

    std::unique_ptr<mdiOrvane> window;
};

// Text that does not show whole in a visible label or read-only box of a form, in a grid's
// heading rows, or anywhere in a part-load bin table.
QStringList ClippedText(QWidget* form) {
    QStringList out;
    auto where = [form](QWidget* w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    };
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1)
                out << where(l) + QStringLiteral(": \"") + l->text() + QStringLiteral("\" needs more height");
        } else {
            const QSize need = fm.size(0, l->text());
            if (need.width() > room.width() + 1 || need.height() > room.height() + 2)
                out << where(l) + QStringLiteral(": \"") + l->text() + QStringLiteral("\" %1x%2 in %3x%4")
                                                                       .arg(need.width()).arg(need.height())
                                                                       .arg(room.width()).arg(room.height());
        }
    }
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(form) || !e->isReadOnly() || e->text().isEmpty()) continue;
        const int room = e->width() - 8 - e->textMargins().left() - e->textMargins().right();
        if (e->fontMetrics().horizontalAdvance(e->text()) > room)
            out << where(e) + QStringLiteral(": \"") + e->text() + QStringLiteral("\" cut");
    }
    // Headings of every grid; every cell of the part-load bin tables, whose rows may carry text.
    const bool wholeGrid = form->inherits("PLRForm");
    for (ui::Grid* g : form->findChildren<ui::Grid*>()) {
        if (!g->isVisibleTo(form)) continue;
        for (const QPoint& cell : g->ClippedCells())
            if (cell.y() < g->FixedRows() || wholeGrid)
                out << where(g) + QStringLiteral(" heading (%1, %2): \"").arg(cell.y()).arg(cell.x()) +
                           g->TextMatrix(cell.y(), cell.x()) + QStringLiteral("\"");
    }
    return out;
}

} // namespace

TEST_F(Screens, NoClippedTextInReadOutsOrGridHeadingsAtTheDefaultSizes) {
    for (const bool si : {false, true}) {
        window->mnuOrvane_Click(si ? 2 : 1);
        for (const QString& path : shell::ScreenCommandPaths()) {
            if (!shell::registry::FindCommand(path)) continue;
            ChildForm* form = window->RunCommand(path);
            ASSERT_NE(form, nullptr) << path.toStdString();
            QApplication::processEvents();
            // Every page of every tabbed pane in turn.
            QList<QTabWidget*> panes = form->findChildren<QTabWidget*>();
            auto check = [&](const QString& page) {
                QApplication::processEvents();
                const QStringList problems = ClippedText(form);
                EXPECT_TRUE(problems.isEmpty()) << (si ? "SI " : "English ") << path.toStdString() << page.toStdString()
                                                << ":\n  " << problems.join("\n  ").toStdString();
            };
            if (panes.isEmpty()) check(QString());
            for (QTabWidget* tabs : panes)
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    check(QStringLiteral(" / ") + tabs->tabText(t));
                }
            closeAll();
        }
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab step through the tabs of the screen in front, wherever the focus
// is inside it; without a tabbed pane the keys still switch child windows.
TEST_F(Screens, CtrlTabSwitchesTabsOfTheActiveScreen) {
    ChildForm* building = window->RunCommand(QStringLiteral("Loads/Define building"));
    ASSERT_NE(building, nullptr);
    window->activateWindow();
    QApplication::processEvents();
    auto* tabs = building->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->currentIndex(), 0);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(building->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);   // wraps round
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 2);

    // Every tabbed screen the menus open answers the keys the same way.
    for (const QString& path : shell::ScreenCommandPaths()) {
        if (!shell::registry::FindCommand(path)) continue;
        ChildForm* form = window->RunCommand(path);
        QApplication::processEvents();
        QTabWidget* pane = nullptr;
        for (QTabWidget* t : form->findChildren<QTabWidget*>())
            if (t->isVisible() && t->count() > 1) {
                pane = t;
                break;
            }
        if (!pane) continue;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        const int before = pane->currentIndex();
        QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pane->currentIndex(), (before + 1) % pane->count()) << path.toStdString();
    }
}

// Escape closes the wall-construction pop-up list without a change, and the help window.
TEST_F(Screens, EscapeClosesPopUpListsAndTheHelpWindow) {
    ChildForm* building = window->RunCommand(QStringLiteral("Loads/Define building"));
    auto* tabs = building->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(2);
    auto* box = building->findChild<QLineEdit*>(QStringLiteral("txtWallConstruction(1)"));
    auto* list = building->findChild<QListWidget*>(QStringLiteral("lstWallConstruction"));
    ASSERT_TRUE(box && list);
    const QString type = box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->text(), type);
    EXPECT_EQ(QApplication::focusWidget(), box);

    window->ShowHelp(0);
    frmHelp* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<frmHelp*>(w); h && h->isVisible()) help = h;
    ASSERT_NE(help, nullptr);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->findChild<QTextBrowser*>(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// Access keys by desktop convention: "Exit" takes x, so the unit commands take E and S.
TEST_F(Screens, OrvaneMenuAccessKeysFollowDesktopConvention) {
    QStringList texts;
    for (QAction* a : window->Menu("Orvane")->actions())
        if (!a->isSeparator() && (a->text().contains("units") || a->text().contains("xit"))) texts << a->text();
    EXPECT_EQ(texts, QStringList({"Use &English units", "Use &SI units", "E&xit"}));
    QStringList arrange;
    for (QAction* a : window->Menu("Window")->actions())
        if (!a->isSeparator() && !a->text().startsWith('&') ) arrange << a->text();
    EXPECT_TRUE(arrange.contains("Arrange &horizontally")) << arrange.join(", ").toStdString();
    EXPECT_TRUE(arrange.contains("Arrange &vertically"));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// The screen as the X server shows it (what the program last flushed there), not a fresh
// rendering: a region nobody repainted keeps whatever was drawn there before.
QImage OnScreen(QWidget& window) {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    return window.screen()->grabWindow(0, at.x(), at.y(), window.width(), window.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Run on a real X display (the parent test starts a private Xvfb for it): a diagram over another
// window is grown and shrunk step by step, events between, as a drag does; afterwards every pixel
// of the parent outside the shrunk window is as it was before the window grew.
TEST_F(Screens, GhostCheckOnAnXDisplay) {
    if (!qEnvironmentVariableIsSet("ORVANE_GHOST_CHECK")) GTEST_SKIP() << "run by ShrinkingAWindowLeavesNoGhost";
    const QString beneathPath = QStringLiteral("Psychrometrics/Air mixing simulation");
    for (const QString& path : shell::ScreenCommandPaths()) {
        if (path == beneathPath || !shell::registry::FindCommand(path)) continue;
        SCOPED_TRACE(path.toStdString());
        ChildForm* beneath = window->RunCommand(beneathPath);
        ChildForm* top = window->RunCommand(path);
        ASSERT_TRUE(beneath && top);
        QMdiSubWindow* under = window->SubWindowOf(beneath);
        QMdiSubWindow* over = window->SubWindowOf(top);
        under->move(0, 0);
        over->setGeometry(40, 40, 480, 360);
        const QRect viewport(area()->viewport()->mapTo(window.get(), QPoint(0, 0)), area()->viewport()->size());
        const QImage before = OnScreen(*window).copy(viewport);
        for (int step = 1; step <= 6; ++step) {
            over->resize(480 + 50 * step, 360 + 35 * step);
            QApplication::processEvents();
        }
        for (int step = 5; step >= 0; --step) {
            over->resize(480 + 50 * step, 360 + 35 * step);
            QApplication::processEvents();
        }
        const QImage after = OnScreen(*window).copy(viewport);
        ASSERT_EQ(before.size(), after.size());
        const QRect shrunk = over->geometry();
        int differing = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (!shrunk.contains(x, y) && before.pixel(x, y) != after.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
        if (differing && qEnvironmentVariableIsSet("ORVANE_GHOST_DUMP")) {
            before.save(qEnvironmentVariable("ORVANE_GHOST_DUMP") + "/before.png");
            after.save(qEnvironmentVariable("ORVANE_GHOST_DUMP") + "/after.png");
        }
        closeAll();
    }
}

// The check above needs a display whose pixels outlive the program's painting, which the
// off-screen platform does not keep apart: a private Xvfb server is started for it.
TEST(ScreensOnX, ShrinkingAWindowLeavesNoGhostOnTheWindowsBeneath) {
    if (qEnvironmentVariableIsSet("ORVANE_GHOST_CHECK")) GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    const QString display = QStringLiteral(":%1").arg(200 + QCoreApplication::applicationPid() % 500);
    QProcess server;
    server.start(xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1400x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QTest::qWait(800);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ORVANE_GHOST_CHECK"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Screens.GhostCheckOnAnXDisplay")});
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
