// Charts, grids and screens leaving the program: clipboard, PNG/SVG/CSV, print to PDF.
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

QApplication* app() {
    static int argc = 1;
    static char name[] = "test_export";
    static char* argv[] = {name, nullptr};
    static QApplication* a = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    return a;
}

// A window with a framed chart: a red diagonal across the plot, a caption in the frame.
class ChartForm : public ChildForm {
public:
    ChartForm() : ChildForm("frmTestChart") {
        resize(400, 300);
        box = new ui::DrawingSurface(this);
        box->setGeometry(10, 10, 380, 280);
        plot = new ui::DrawingSurface(box);
        plot->setGeometry(40, 20, 300, 200);
        plot->SetChartData(QStringLiteral("x\ty\n0\t0\n1\t1\n"));
    }
    void Form_Resize() override {
        ++draws;
        box->Cls();
        box->SetCurrentX(20);
        box->SetCurrentY(250 * 15);
        box->Print(QStringLiteral("Caption of the test chart"));
        plot->Cls();
        plot->Scale(0, 1, 1, 0);
        plot->SetDrawWidth(3);
        plot->Line(0, 0, 1, 1, 0x0000FF);
    }
    ui::DrawingSurface* box;
    ui::DrawingSurface* plot;
    int draws = 0;
};

bool reddish(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 120 && qBlue(c) < 120;
}

} // namespace

TEST(ChartExport, CopyPutsATwiceResolutionPictureAndTheSeriesOnTheClipboard) {
    app();
    ChartForm form;
    form.show();
    form.Form_Resize();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // As a user does it: a click on the plot, then Ctrl+C to whatever has the focus.  The plot or
    // its frame: either copies the whole chart.
    QTest::mouseClick(form.plot, Qt::LeftButton, {}, QPoint(150, 100));
    ASSERT_EQ(QApplication::focusWidget(), form.plot);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage img = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(img.size(), QSize(760, 560));
    EXPECT_EQ(data->text(), "x\ty\n0\t0\n1\t1\n");
    // The diagonal is drawn again at the higher resolution: its middle is on the plot's centre.
    const QPoint mid = (QPoint(40, 20) + QPoint(150, 100)) * 2;
    bool found = false;
    for (int dy = -4; dy <= 4 && !found; ++dy)
        for (int dx = -4; dx <= 4 && !found; ++dx) found = reddish(img.pixel(mid + QPoint(dx, dy)));
    EXPECT_TRUE(found);
    // The window's own picture is untouched by the export.
    EXPECT_TRUE(reddish(form.plot->Image().pixel(150, 100)) || reddish(form.plot->Image().pixel(149, 100)));
}

// The clipboard table of a chart: tab-separated, six significant digits, '\n' line ends.
TEST(ChartExport, SeriesTableIsTabSeparatedToSixDigits) {
    ui::SeriesTable t({QStringLiteral("Time, s"), QStringLiteral("Valve position, %")});
    EXPECT_EQ(t.Text(), "Time, s\tValve position, %\n");
    t.Row({-180, 0.1234567});
    t.Row(std::vector<double>{0, 1234567.0});
    t.Row({-2.5e-7, 100});
    EXPECT_EQ(t.Text(), "Time, s\tValve position, %\n-180\t0.123457\n0\t1.23457e+06\n-2.5e-07\t100\n");
}

TEST(ChartExport, SvgIsVectorDrawingOfTheSameChart) {
    app();
    ChartForm form;
    form.show();
    form.Form_Resize();
    QTemporaryDir dir;
    const QString file = dir.path() + "/chart.svg";
    ASSERT_TRUE(ui::SaveChartSvg(*form.box, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    EXPECT_TRUE(svg.contains("Caption of the test chart"));  // text stays text
    EXPECT_TRUE(svg.contains("stroke=\"#ff0000\""));           // the red line is a stroke, not pixels
    EXPECT_FALSE(svg.contains("<image"));
}

TEST(ChartExport, CsvQuotesWhatNeedsQuoting) {
    app();
    ui::Grid g;
    g.SetRows(2);
    g.SetCols(3);
    g.SetTextMatrix(0, 0, "Site");
    g.SetTextMatrix(0, 1, "Tdb, °F");
    g.SetTextMatrix(0, 2, "Note");
    g.SetTextMatrix(1, 0, "Boston, MA");
    g.SetTextMatrix(1, 1, "91");
    g.SetTextMatrix(1, 2, "the \"design\" day");
    EXPECT_EQ(ui::GridCsv(g), "# Orvane table: numbers with a decimal point and fields separated by commas\r\n"
                              "Site,\"Tdb, °F\",Note\r\n\"Boston, MA\",91,\"the \"\"design\"\" day\"\r\n");
}

// A long grid printed to PDF keeps its two header rows on every page.
TEST(ChartExport, PdfOfALongGridRepeatsItsHeaderRowsOnEveryPage) {
    app();
    ui::Grid g;
    g.SetRows(182);
    g.SetCols(3);
    g.SetFixedRows(2);
    g.SetTextMatrix(0, 0, "Temperature");
    g.SetTextMatrix(0, 1, "Pressure");
    g.SetTextMatrix(0, 2, "Enthalpy");
    g.SetTextMatrix(1, 0, "HeadUnitsT");
    g.SetTextMatrix(1, 1, "HeadUnitsP");
    g.SetTextMatrix(1, 2, "HeadUnitsH");
    for (int r = 2; r < 182; ++r)
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, QString::number(r * 10 + c));
    QTemporaryDir dir;
    const QString file = dir.path() + "/grid.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ui::PrintGrid(g, "Long table", printer);

    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].trimmed().isEmpty()) continue;
        EXPECT_TRUE(pages[i].contains("HeadUnitsP")) << "page " << i + 1;
    }
    EXPECT_TRUE(pages.last().contains("1812"));  // the last row made it
}

// On the program's own CLTD chart: Ctrl+C gives the picture at twice the size and the hourly series.
TEST(ChartExport, LoadsChartCopiesItsHourlySeries) {
    app();
    const QString dir = QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath();
    std::unique_ptr<mdiOrvane> w(shell::StartUp(dir));
    ASSERT_TRUE(w);
    w->show();
    ChildForm* form = w->RunCommand("Loads/CLTD calculations");
    ASSERT_NE(form, nullptr);
    QTabWidget* tabs = form->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ui::DrawingSurface* chart = nullptr;
    for (int i = 0; i < tabs->count() && !chart; ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (ui::DrawingSurface* s : tabs->currentWidget()->findChildren<ui::DrawingSurface*>())
            if (s->isVisible() && !ui::ChartText(ui::ChartRoot(*s)).isEmpty()) chart = &ui::ChartRoot(*s);
    }
    ASSERT_NE(chart, nullptr);
    QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), chart->size() * 2);
    const QStringList lines = data->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 25);
    EXPECT_TRUE(lines[0].startsWith("Hour\t"));
    EXPECT_TRUE(lines[24].startsWith("24\t"));

    // Print of the same screen to PDF: a chart page.
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.path() + "/screen.pdf");
    EXPECT_TRUE(ui::PrintForm(*form, printer));
    EXPECT_GT(QFileInfo(out.path() + "/screen.pdf").size(), 1000);
    w.reset();
    shell::ShutDown();
}

// Every chart of every screen is drawn again for an export, so an SVG holds strokes and text, not
// a copy of the screen's pixels (which a slide or a print would show blurred).
TEST(ChartExport, EveryScreensChartsExportAsDrawings) {
    app();
    const QString dir = QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath();
    std::unique_ptr<mdiOrvane> w(shell::StartUp(dir));
    ASSERT_TRUE(w);
    w->show();
    QTemporaryDir out;
    int charts = 0;
    QStringList pictures;
    for (const QString& path : shell::ScreenCommandPaths()) {
        if (!shell::registry::HasCommand(path)) continue;
        ChildForm* form = w->RunCommand(path);
        if (!form) continue;
        QApplication::processEvents();
        QList<QTabWidget*> panes = form->findChildren<QTabWidget*>();
        const int tabs = panes.isEmpty() ? 1 : panes.first()->count();
        for (int t = 0; t < tabs; ++t) {
            if (!panes.isEmpty()) panes.first()->setCurrentIndex(t);
            QApplication::processEvents();
            QList<ui::DrawingSurface*> roots;
            for (ui::DrawingSurface* s : form->findChildren<ui::DrawingSurface*>())
                if (s->isVisible() && !roots.contains(&ui::ChartRoot(*s))) roots << &ui::ChartRoot(*s);
            for (ui::DrawingSurface* root : roots) {
                const QString file = out.path() + QStringLiteral("/%1.svg").arg(charts++);
                ASSERT_TRUE(ui::SaveChartSvg(*root, file)) << path.toStdString();
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                // A copy of the screen's pixels is one picture and nothing else.
                const QByteArray svg = f.readAll();
                if (!svg.contains("<path") && !svg.contains("<polyline") && !svg.contains("<text"))
                    pictures << path + " / " + root->objectName();
            }
        }
        if (QMdiSubWindow* sub = w->SubWindowOf(form)) sub->close();
        QApplication::processEvents();
    }
    EXPECT_GT(charts, 30);
    EXPECT_TRUE(pictures.isEmpty()) << pictures.join("\n").toStdString();
    w.reset();
    shell::ShutDown();
}
