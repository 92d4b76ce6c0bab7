// The screen gallery.  Starts the program off-screen, runs every live menu command and writes one
// PNG per window it opens (named after the command's caption), one per tab of a tabbed window
// ("<name>_<tab>.png") and, on a tab with a chart-kind list beside its chart, one for each of the
// first few kinds ("<name>_<tab>_kind<n>.png"), on a drawing with a ">>" page button one for each
// further page ("<name>_<tab>_page<n>.png"); then the About box, the help window, each
// top-level menu, the splash and the main window with every child closed.
//
//   gallery <folder> [--only <text>] [--si] [--dpr2]
//     --only <text>  only the commands whose menu path contains <text> (any case)
//     --si           render every window, extra scenes included, a second time in SI units
//                    ("<name>_SI.png")
//     --dpr2         render every window a second time at device pixel ratio 2 ("<name>@2x.png");
//                    without it only the main window gets an @2x image
//
// Exits with 1 when a command throws, opens no window, or stops on a message box, or when a
// registered command names no menu item; with 2 when the program cannot start.
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmSplash.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "core/Database.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "tools/OffscreenSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <set>

namespace {

// Extra passes after the default one (English units, R22): each sets the program up, renders the
// commands whose path contains `filter` with `suffix` on their file names, and puts it back.
struct Scene {
    const char* suffix;
    const char* filter;
    std::function<void(mdiOrvane&)> setUp;
    std::function<void(mdiOrvane&)> tearDown;
};

const std::vector<Scene>& extraScenes() {
    static const std::vector<Scene> scenes = {
        // Subsystems add their extra renderings here, e.g.
        // {"_R14", "Refrigerants/", [](mdiOrvane& w) { w.mnuRefrigerant_Click(4); },
        //  [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        // The diagrams of R14 (its own axis rules) and R134a, besides the default R22.
        {"_R14", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(4); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R14", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(4); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R134a", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(7); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R134a", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(7); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        // The cycle simulation of R14 (temperatures 130 K lower) and R134a.
        {"_R14", "Refrigerants/Refrigeration simulation", [](mdiOrvane& w) { w.mnuRefrigerant_Click(4); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R134a", "Refrigerants/Refrigeration simulation", [](mdiOrvane& w) { w.mnuRefrigerant_Click(7); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        // Today's refrigerants (RefrigIndex): the diagrams of R32, R410A, R717, R744, R290 and
        // R1234yf, the cycle of R32 and R744 (held subcritical).
        {"_R32", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(10); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R32", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(10); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R32", "Refrigerants/Refrigeration simulation", [](mdiOrvane& w) { w.mnuRefrigerant_Click(10); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R744", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(19); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R744", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(19); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R744", "Refrigerants/Refrigeration simulation", [](mdiOrvane& w) { w.mnuRefrigerant_Click(19); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R744", "Refrigerants/Saturated data tables", [](mdiOrvane& w) { w.mnuRefrigerant_Click(19); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R410A", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(11); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R410A", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(11); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R717", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(18); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R717", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(18); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R717", "Refrigerants/Superheated data tables", [](mdiOrvane& w) { w.mnuRefrigerant_Click(18); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R290", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(16); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R290", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(16); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R1234yf", "Refrigerants/P-h diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(14); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R1234yf", "Refrigerants/T-s diagram", [](mdiOrvane& w) { w.mnuRefrigerant_Click(14); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
        {"_R1234yf", "Refrigerants/Refrigeration simulation", [](mdiOrvane& w) { w.mnuRefrigerant_Click(14); },
         [](mdiOrvane& w) { w.mnuRefrigerant_Click(5); }},
    };
    return scenes;
}

// The step running now, named in the messages Qt prints meanwhile.
QString currentStep;

void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The off-screen platform declines window-manager requests (raise, keyboard grab); not news.
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    std::fprintf(stderr, "gallery: %s: %s\n", currentStep.isEmpty() ? "start-up" : qPrintable(currentStep),
                 qPrintable(message));
}

using orvane_tools::settle;

QString fileStem(const QString& caption) {
    const QString out = orvane_tools::captionStem(caption);
    return out.isEmpty() ? QStringLiteral("unnamed") : out;
}

class Gallery {
public:
    Gallery(mdiOrvane& window, QString folder, bool dpr2) : w_(window), folder_(std::move(folder)), dpr2_(dpr2) {
        // A message box would stop the run: note it as a failure of the current step and close it.
        watchdog_.setInterval(100);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == expectedModal_) return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            fail(current_, QStringLiteral("stopped on a modal window \"%1\": %2")
                               .arg(modal->windowTitle(), box ? box->text() : QString()));
            modal->close();
        });
        watchdog_.start();
    }

    int failures() const { return failures_; }

    void fail(const QString& what, const QString& why) {
        ++failures_;
        std::fprintf(stderr, "gallery: %s: %s\n", qPrintable(what), qPrintable(why));
    }

    void save(QWidget* widget, const QString& stem) {
        QString name = stem;
        for (int k = 2; used_.count(name); ++k) name = stem + QStringLiteral("_%1").arg(k);
        used_.insert(name);
        const QString path = folder_ + '/' + name + QStringLiteral(".png");
        if (!widget->grab().save(path)) fail(name, QStringLiteral("cannot write ") + path);
        else ++written_;
        if (dpr2_) save2x(widget, name);
    }

    void save2x(QWidget* widget, const QString& name) {
        QImage img(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(2.0);
        img.fill(Qt::transparent);
        widget->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const QString path = folder_ + '/' + name + QStringLiteral("@2x.png");
        if (!img.save(path)) fail(name, QStringLiteral("cannot write ") + path);
        else ++written_;
    }

    // Runs one screen command, renders its window and closes it again.
    void command(const QString& path, const QString& suffix) {
        current_ = path;
        currentStep = path + suffix;
        try {
            ChildForm* form = w_.RunCommand(path);
            if (!form) {
                fail(path, QStringLiteral("the command opened no window"));
                return;
            }
            QPointer<QMdiSubWindow> sub = w_.SubWindowOf(form);
            settle();
            if (!sub) {
                fail(path, QStringLiteral("the window closed itself"));
                return;
            }
            const QString stem = fileStem(path.section('/', -1));
            save(sub, stem + suffix);
            tabs(form, sub, stem, suffix);
            sub->close();
            settle(5);
        } catch (const std::exception& e) {
            fail(path, QString::fromUtf8(e.what()));
        } catch (...) {
            fail(path, QStringLiteral("unknown exception"));
        }
    }

    // Renders every tab of the window's tabbed panes, and the first few kinds of a chart-kind list
    // (a combo box placed on a tab beside a drawing surface, not inside one); puts each tab and list
    // back as found.
    void tabs(QWidget* form, QWidget* sub, const QString& stem, const QString& suffix) {
        constexpr int kKindsShown = 3;
        constexpr int kPagesShown = 4;
        for (QTabWidget* pane : form->findChildren<QTabWidget*>()) {
            const int shown = pane->currentIndex();
            for (int i = 0; i < pane->count(); ++i) {
                pane->setCurrentIndex(i);
                settle();
                const QString tabStem = stem + '_' + fileStem(pane->tabText(i).remove('&'));
                save(sub, tabStem + suffix);
                QWidget* page = pane->widget(i);
                if (page->findChildren<ui::DrawingSurface*>().isEmpty()) continue;
                // A drawing with a page-forward button (">>") that cycles through kPagesShown pages:
                // one image per further page, then one more click back to the first.
                if (auto* forward = page->findChild<QPushButton*>(QStringLiteral("cmdForward"))) {
                    for (int p = 2; forward->isVisible() && p <= kPagesShown; ++p) {
                        forward->click();
                        settle();
                        save(sub, tabStem + QStringLiteral("_page%1").arg(p) + suffix);
                    }
                    if (forward->isVisible()) forward->click();
                    settle(5);
                }
                for (QComboBox* list : page->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
                    if (!list->isVisible() || list->count() < 2) continue;
                    const int chosen = list->currentIndex();
                    for (int k = 0; k < std::min(kKindsShown, list->count()); ++k) {
                        if (k == chosen) continue;
                        list->setCurrentIndex(k);
                        settle();
                        save(sub, tabStem + QStringLiteral("_kind%1").arg(k + 1) + suffix);
                    }
                    list->setCurrentIndex(chosen);
                    settle(5);
                }
            }
            pane->setCurrentIndex(shown);
            settle(5);
        }
    }

    void about() {
        current_ = currentStep = QStringLiteral("Help/About Orvane");
        frmAbout box(&w_);
        expectedModal_ = &box;
        box.setModal(false);
        box.show();
        settle();
        save(&box, QStringLiteral("About_Orvane"));
        box.close();
        expectedModal_ = nullptr;
    }

    void help() {
        current_ = currentStep = QStringLiteral("Help/Help contents");
        w_.ShowHelp(0);
        settle();
        if (frmHelp* h = w_.HelpWindow()) {
            if (h->CurrentFile().isEmpty()) fail(current_, QStringLiteral("the help pages are not installed"));
            save(h, QStringLiteral("Help_contents"));
            h->close();
        }
    }

    void menus() {
        for (QAction* top : w_.menuBar()->actions()) {
            QMenu* menu = top->menu();
            if (!menu) continue;
            current_ = currentStep = QStringLiteral("menu ") + mdiOrvane::CaptionOf(top);
            menu->popup(w_.mapToGlobal(w_.menuBar()->actionGeometry(top).bottomLeft()));
            settle(10);
            save(menu, QStringLiteral("menu_") + fileStem(mdiOrvane::CaptionOf(top)));
            menu->hide();
        }
    }

    void splash() {
        current_ = currentStep = QStringLiteral("splash");
        frmSplash s;
        s.show();
        settle();
        save(&s, QStringLiteral("splash"));
    }

    void mainWindow() {
        current_ = currentStep = QStringLiteral("main window");
        settle();
        save(&w_, QStringLiteral("main_window"));
        if (!dpr2_) save2x(&w_, QStringLiteral("main_window"));
    }

    int written() const { return written_; }

private:
    mdiOrvane& w_;
    QString folder_;
    bool dpr2_;
    int failures_ = 0;
    int written_ = 0;
    QString current_;
    QTimer watchdog_;
    QWidget* expectedModal_ = nullptr;
    std::set<QString> used_;
};

int usage() {
    std::fprintf(stderr, "usage: gallery <folder> [--only <text>] [--si] [--dpr2]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QString folder, only;
    bool si = false, dpr2 = false;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--only") && i + 1 < args.size()) only = args[++i];
        else if (args[i] == QLatin1String("--si")) si = true;
        else if (args[i] == QLatin1String("--dpr2")) dpr2 = true;
        else if (args[i].startsWith(QLatin1String("--"))) return usage();
        else if (folder.isEmpty()) folder = args[i];
        else return usage();
    }
    if (folder.isEmpty()) return usage();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(folder));
        return 2;
    }

    QString cause;
    mdiOrvane* window = shell::StartUp(QString::fromStdString(core::ExecutableDirectory()), &cause);
    if (!window) {
        std::fprintf(stderr, "gallery: the program cannot start: %s\n", qPrintable(cause));
        return 2;
    }
    window->show();
    settle(50);

    Gallery g(*window, folder, dpr2);

    // Every registered command must name an item of the menu tree, or it can never be chosen.
    const std::vector<QString> screenPaths = shell::ScreenCommandPaths();
    const QSet<QString> known(screenPaths.begin(), screenPaths.end());
    for (const QString& path : shell::registry::CommandPaths())
        if (!known.contains(path)) g.fail(path, QStringLiteral("registered command names no menu item"));

    auto selected = [&](const QString& path, const char* filter) {
        return (only.isEmpty() || path.contains(only, Qt::CaseInsensitive)) &&
               path.contains(QString::fromUtf8(filter), Qt::CaseInsensitive);
    };
    int commands = 0;
    for (const QString& path : screenPaths) {
        if (!shell::registry::HasCommand(path) || !selected(path, "")) continue;
        g.command(path, QString());
        ++commands;
    }
    for (const Scene& scene : extraScenes()) {
        scene.setUp(*window);
        for (const QString& path : screenPaths)
            if (shell::registry::HasCommand(path) && selected(path, scene.filter))
                g.command(path, QString::fromUtf8(scene.suffix));
        scene.tearDown(*window);
    }
    if (si) {
        window->mnuOrvane_Click(2);
        for (const QString& path : screenPaths)
            if (shell::registry::HasCommand(path) && selected(path, "")) g.command(path, QStringLiteral("_SI"));
        for (const Scene& scene : extraScenes()) {
            scene.setUp(*window);
            for (const QString& path : screenPaths)
                if (shell::registry::HasCommand(path) && selected(path, scene.filter))
                    g.command(path, QString::fromUtf8(scene.suffix) + QStringLiteral("_SI"));
            scene.tearDown(*window);
        }
        window->mnuOrvane_Click(1);
    }

    const auto wants = [&](const char* name) { return only.isEmpty() || QString::fromUtf8(name).contains(only, Qt::CaseInsensitive); };
    if (wants("Help/About Orvane")) g.about();
    if (wants("Help/Help contents")) g.help();
    if (only.isEmpty()) {
        g.menus();
        g.splash();
    }
    g.mainWindow();

    std::printf("gallery: %d commands, %d images in %s, %d failures\n", commands, g.written(), qPrintable(folder),
                g.failures());
    const int failures = g.failures();
    shell::ShutDown();
    delete window;
    return failures == 0 ? 0 : 1;
}
