/*
 * Adds print, print preview and PDF export actions to the menu that holds Orvane/Exit. Each acts
 * on the widget of the active MDI sub-window. It sets up a high-resolution printer named and
 * oriented after that widget, then hands the drawing to ui::PrintForm, whose false result means
 * the screen had nothing printable.
 */
#include "shell/PrintCommands.h"

#include "shell/mdiOrvane.h"
#include "ui/ChartExport.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace shell {

namespace {

QWidget* activeScreen(mdiOrvane& w) {
    QMdiSubWindow* sub = w.MdiArea()->activeSubWindow();
    // Null when no sub-window is active; withScreen turns that into a message instead of a print.
    return sub ? sub->widget() : nullptr;
}

// Runs `work` on the active screen, or says why there is nothing to print.
template <class Work>
void withScreen(mdiOrvane& w, Work work) {
    QWidget* screen = activeScreen(w);
    if (!screen) {
        QMessageBox::information(&w, QStringLiteral("Orvane"), QStringLiteral("Open a screen first: the active screen is printed."));
        return;
    }
    work(*screen);
}

void setUp(QPrinter& printer, const QWidget& screen) {
    printer.setDocName(screen.windowTitle());
    // Orientation follows the screen's shape: 800×600 prints landscape, while 600×800 or a square
    // screen prints portrait.
    printer.setPageOrientation(screen.width() > screen.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void nothingShown(mdiOrvane& w) {
    QMessageBox::information(&w, QStringLiteral("Orvane"),
                             QStringLiteral("This screen shows no chart, table or text to print."));
}

} // namespace

void AddPrintCommands(mdiOrvane& w) {
    QAction* exit = w.Action(QStringLiteral("Orvane/Exit"));
    QMenu* menu = nullptr;
    // The QMenu that owns Exit is found among the action's associated objects. Without one, the
    // function returns before creating any action.
    for (QObject* o : exit->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(o))) break;
    if (!menu) return;

    // The actions are parented to the main window, and the connections use it as context. So the
    // lambdas that capture it by reference cannot outlive it.
    auto* print = new QAction(QStringLiteral("&Print…"), &w);
    print->setShortcut(QKeySequence::Print);
    QObject::connect(print, &QAction::triggered, &w, [&w] {
        withScreen(w, [&w](QWidget& screen) {
            QPrinter printer(QPrinter::HighResolution);
            setUp(printer, screen);
            QPrintDialog dialog(&printer, &w);
            // PrintForm runs only after the dialog is accepted; a cancelled dialog prints nothing
            // and shows no message.
            if (dialog.exec() == QDialog::Accepted && !ui::PrintForm(screen, printer)) nothingShown(w);
        });
    });
    auto* preview = new QAction(QStringLiteral("Print pre&view…"), &w);
    QObject::connect(preview, &QAction::triggered, &w, [&w] {
        withScreen(w, [&w](QWidget& screen) {
            QPrinter printer(QPrinter::HighResolution);
            setUp(printer, screen);
            QPrintPreviewDialog dialog(&printer, &w);
            // The preview dialog repaints through paintRequested, possibly several times.
            // PrintForm's result is ignored here, so the no-content message never appears from a
            // preview.
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                             [&screen](QPrinter* p) { ui::PrintForm(screen, *p); });
            dialog.exec();
        });
    });
    auto* pdf = new QAction(QStringLiteral("Export P&DF…"), &w);
    QObject::connect(pdf, &QAction::triggered, &w, [&w] {
        withScreen(w, [&w](QWidget& screen) {
            QString file = QFileDialog::getSaveFileName(&w, QStringLiteral("Export PDF"), screen.windowTitle() + QStringLiteral(".pdf"),
                                                        QStringLiteral("PDF documents (*.pdf)"));
            // An empty name means the save dialog was cancelled.
            if (file.isEmpty()) return;
            // "Report" becomes "Report.pdf", while "Report.PDF" is kept as typed.
            if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
            QPrinter printer(QPrinter::HighResolution);
            setUp(printer, screen);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (!ui::PrintForm(screen, printer)) nothingShown(w);
        });
    });
    // Above the separator that precedes Exit.
    const QList<QAction*> items = menu->actions();
    const int at = items.indexOf(exit);
    // When the item just above Exit is a separator, the new actions go above that separator;
    // otherwise they go directly above Exit.
    QAction* before = at > 0 && items.at(at - 1)->isSeparator() ? items.at(at - 1) : exit;
    menu->insertActions(before, {print, preview, pdf});
    // The separator is inserted before `before` after the actions, so it lands between the three
    // new actions and `before`.
    menu->insertSeparator(before);
}

} // namespace shell
