// The GUI monkey: starts the program off-screen, opens every live menu command and sends each
// screen a seeded stream of random clicks, drags, wheel turns and keys, then closes it.  After
// every event it reads every text the open screens show (labels, the cells of every grid,
// read-outs, lists, buttons, tabs, frame titles, text panes, window titles) and fails on "nan",
// "inf" or "-1.#" standing as a word.  A watchdog thread ends the run when no
// event completes for a while (a hang); a crash ends it by itself.  Message boxes the events
// raise (the screens' data errors) are answered and counted.
//
//   monkey [--seed <n>] [--events <n per screen>] [--cycles <n>] [--only <text>]
//     --events  random events per screen and cycle (default 200; 0 only opens and closes)
//     --cycles  times every screen is opened, exercised and closed (default 1)
//
// Prints the figures at the end.  Exits with 1 on a bad text, a command that throws or opens no
// window; 2 when the program cannot start; 3 on a hang.
#include "core/Database.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <thread>

namespace {

// A number the screens must never show: NaN, infinity, or the "-1.#IND"-style text of a failed
// conversion, standing alone (not inside a word such as "infiltration").
const QRegularExpression kBadNumber(QStringLiteral("(?<![A-Za-z])(nan|inf|infinity|-1\\.#)(?![A-Za-z])"),
                                    QRegularExpression::CaseInsensitiveOption);

std::atomic<long> progress{0};
std::atomic<bool> finished{false};
QString currentStep;  // read by the watchdog only for its last message
constexpr auto kHangAfter = std::chrono::seconds(30);

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "monkey: %s: %s\n", qPrintable(currentStep), qPrintable(message));
}

void settle(int ms = 5) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < ms);
}

class Monkey {
public:
    Monkey(mdiOrvane& window, unsigned seed) : w_(window), rng_(seed) {
        // Data-error boxes the random input raises are answered, as a user would.
        boxes_.setInterval(20);
        QObject::connect(&boxes_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++modalBoxes_;
                modal->close();
            }
        });
        boxes_.start();
    }

    void screen(const QString& path, int events) {
        currentStep = path;
        try {
            ChildForm* form = w_.RunCommand(path);
            if (!form) return fail(path, QStringLiteral("the command opened no window"));
            ++screensOpened_;
            QPointer<QMdiSubWindow> sub = w_.SubWindowOf(form);
            settle();
            for (int e = 0; e < events && sub; ++e) {
                randomEvent(sub);
                ++events_;
                ++progress;
                settle(1);
                check(path);
            }
            check(path);
            if (sub) sub->close();
            settle();
        } catch (const std::exception& e) {
            fail(path, QString::fromUtf8(e.what()));
        } catch (...) {
            fail(path, QStringLiteral("unknown exception"));
        }
        ++progress;
    }

    void report() const {
        std::printf("monkey: %d screens opened, %ld events, %d message boxes answered, %d failures\n", screensOpened_,
                    events_, modalBoxes_, failures_);
    }
    int failures() const { return failures_; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // A random visible, enabled widget of the screen and a point inside it.
    QWidget* target(QWidget* root, QPoint* at) {
        QList<QWidget*> all{root};
        for (QWidget* c : root->findChildren<QWidget*>())
            if (c->isVisible() && c->isEnabled() && c->width() > 0 && c->height() > 0) all << c;
        QWidget* w = all[pick(static_cast<int>(all.size()))];
        *at = QPoint(pick(std::max(1, w->width())), pick(std::max(1, w->height())));
        return w;
    }

    void randomEvent(QMdiSubWindow* sub) {
        QPoint at;
        QWidget* w = target(sub->widget() ? sub->widget() : sub, &at);
        QPointer<QWidget> guard(w);
        switch (pick(8)) {
        case 0:
        case 1: QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at); break;
        case 2: QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at); break;
        case 3: {  // drag
            QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
            for (int i = 0; i < 4 && guard; ++i)
                QTest::mouseMove(w, QPoint(pick(std::max(1, w->width())), pick(std::max(1, w->height()))));
            if (guard) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
            break;
        }
        case 4: {  // wheel
            const QPoint global = w->mapToGlobal(at);
            QWheelEvent wheel(at, global, QPoint(), QPoint(0, pick(2) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            break;
        }
        default: {  // keys: digits, signs, letters, editing and navigation, and the bad inputs
            static const QStringList texts = {"0", "7", "-", ".", "e", "1e308", "nan", "x", "12abc", "999999"};
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down,
                                           Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Home, Qt::Key_End,
                                           Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space};
            if (pick(2)) QTest::keyClicks(w, texts[pick(static_cast<int>(texts.size()))]);
            else QTest::keyClick(w, keys[pick(static_cast<int>(std::size(keys)))]);
        }
        }
    }

    // Every open screen, not only the one the events go to: a screen may change another's numbers.
    void check(const QString& path) {
        for (QMdiSubWindow* sub : w_.findChildren<QMdiSubWindow*>()) checkScreen(path, sub);
    }

    void checkScreen(const QString& path, QWidget* root) {
        auto look = [&](const QString& text, const char* where) {
            if (text.contains(kBadNumber)) fail(path, QStringLiteral("%1 shows \"%2\"").arg(where, text.left(80)));
        };
        look(root->windowTitle(), "a window title");
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible()) look(l->text(), "a label");
        for (ui::Grid* g : root->findChildren<ui::Grid*>())
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) look(g->TextMatrix(r, c), "a grid cell");
        for (QTableWidget* t : root->findChildren<QTableWidget*>())
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem* item = t->item(r, c)) look(item->text(), "a table cell");
        for (QLineEdit* e : root->findChildren<QLineEdit*>())
            if (e->isReadOnly()) look(e->text(), "a read-out");
        for (QComboBox* c : root->findChildren<QComboBox*>()) look(c->currentText(), "a list");
        for (QListWidget* l : root->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) look(l->item(i)->text(), "a list entry");
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible()) look(b->text(), "a button");
        for (QTabBar* t : root->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i) look(t->tabText(i), "a tab");
        for (QGroupBox* g : root->findChildren<QGroupBox*>()) look(g->title(), "a frame title");
        for (QTextEdit* t : root->findChildren<QTextEdit*>())
            if (t->isReadOnly()) look(t->toPlainText(), "a text pane");
    }

    void fail(const QString& path, const QString& why) {
        ++failures_;
        if (failures_ <= 20) std::fprintf(stderr, "monkey: FAIL %s: %s\n", qPrintable(path), qPrintable(why));
    }

    mdiOrvane& w_;
    std::mt19937 rng_;
    QTimer boxes_;
    int screensOpened_ = 0, modalBoxes_ = 0, failures_ = 0;
    long events_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int events = 200, cycles = 1;
    QString only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString opt = QString::fromLocal8Bit(argv[i]);
        if (opt == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (opt == "--events") events = std::atoi(argv[i + 1]);
        else if (opt == "--cycles") cycles = std::atoi(argv[i + 1]);
        else if (opt == "--only") only = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);

    std::thread watchdog([] {
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = progress;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > kHangAfter) {
                std::fprintf(stderr, "monkey: HANG: no event completed for %lld s in %s\n",
                             static_cast<long long>(kHangAfter.count()), qPrintable(currentStep));
                std::fflush(nullptr);
                std::_Exit(3);
            }
        }
    });

    QString cause;
    mdiOrvane* window = shell::StartUp(QString::fromStdString(core::ExecutableDirectory()), &cause);
    if (!window) {
        std::fprintf(stderr, "monkey: the program cannot start: %s\n", qPrintable(cause));
        finished = true;
        watchdog.join();
        return 2;
    }
    window->show();
    settle(50);

    Monkey monkey(*window, seed);
    QElapsedTimer clock;
    clock.start();
    int commands = 0;
    for (int cycle = 0; cycle < cycles; ++cycle)
        for (const QString& path : shell::ScreenCommandPaths()) {
            if (!shell::registry::HasCommand(path) || (!only.isEmpty() && !path.contains(only, Qt::CaseInsensitive)))
                continue;
            monkey.screen(path, events);
            if (cycle == 0) ++commands;
        }
    monkey.report();
    std::printf("monkey: seed %u, %d commands x %d cycles, %.1f s\n", seed, commands, cycles, clock.elapsed() / 1000.0);

    finished = true;
    watchdog.join();
    delete window;  // shuts down: releases the shared objects (the leak checker sees the rest)
    shell::ShutDown();
    return monkey.failures() ? 1 : 0;
}
