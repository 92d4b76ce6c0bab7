// Charts, grids and screens leaving the program: clipboard, PNG/SVG/CSV, print to PDF.
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "loads/ui/LoadResultsForm.h"
#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "../ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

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
    const ui::ChartPicture picture(*form.box);
    EXPECT_EQ(img.size(), picture.Size() * 2);
    EXPECT_EQ(data->text(), "x\ty\n0\t0\n1\t1\n");
    // The diagonal is drawn again at the higher resolution: its middle is on the plot's centre.
    const QPoint mid = ((picture.Origin() + QPointF(40, 20) + QPointF(150, 100)) * 2).toPoint();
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
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), ui::ChartPicture(*chart).Size() * 2);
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

namespace {

// The program's main window on the reference database, for the tests that open real screens.
struct Program {
    Program() {
        app();
        window.reset(shell::StartUp(QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath()));
        if (window) {
            window->resize(1200, 900);
            window->show();
        }
    }
    ~Program() {
        window.reset();
        shell::ShutDown();
    }
    // The screen of `command` showing the tab captioned `tab`.
    ChildForm* Open(const char* command, const char* tab) {
        ChildForm* form = window->RunCommand(command);
        if (!form) return nullptr;
        // The size a screen opens at, where labels run past the chart's edge on screen.
        if (QMdiSubWindow* sub = window->SubWindowOf(form)) sub->resize(640, 520);
        if (QTabWidget* tabs = form->findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove('&') == tab) tabs->setCurrentIndex(i);
        QApplication::processEvents();
        return form;
    }
    std::unique_ptr<mdiOrvane> window;
};

// The biggest chart on show.
ui::DrawingSurface* shownChart(QWidget& form) {
    ui::DrawingSurface* root = nullptr;
    for (ui::DrawingSurface* s : form.findChildren<ui::DrawingSurface*>()) {
        if (!s->isVisibleTo(&form)) continue;
        ui::DrawingSurface& r = ui::ChartRoot(*s);
        if (!root || r.width() * r.height() > root->width() * root->height()) root = &r;
    }
    return root;
}

// Every text of an SVG drawing with its box in the drawing's coordinates: the box of the text's
// glyphs at its font size, through the transforms of the groups around it.
struct SvgText {
    QString text;
    QRectF box;
    QSizeF glyphsAt2x;   // the glyphs' size drawn at twice the size
};
std::vector<SvgText> svgTexts(const QByteArray& svg) {
    std::vector<SvgText> out;
    QXmlStreamReader xml(svg);
    std::vector<QTransform> stack{QTransform()};
    auto matrixOf = [](QStringView attr) {
        const QString inner = attr.toString().section('(', 1).section(')', 0, 0);
        const QStringList v = inner.split(',');
        return v.size() == 6 ? QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(), v[5].toDouble())
                             : QTransform();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"g") {
            const auto a = xml.attributes();
            stack.push_back(a.hasAttribute("transform") ? matrixOf(a.value("transform")) * stack.back() : stack.back());
        } else if (xml.isEndElement() && xml.name() == u"g") {
            stack.pop_back();
        } else if (xml.isStartElement() && xml.name() == u"text") {
            const auto a = xml.attributes();
            QFont font(a.value("font-family").toString());
            font.setPixelSize(qRound(a.value("font-size").toDouble()));
            font.setBold(a.value("font-weight").toInt() >= 600);
            const QString text = xml.readElementText();
            // Leading spaces (a label's padding) move the glyphs along.
            const QFontMetricsF fm(font);
            int spaces = 0;
            while (spaces < text.size() && text[spaces] == ' ') ++spaces;
            const QPointF at(a.value("x").toDouble() + fm.horizontalAdvance(text.left(spaces)), a.value("y").toDouble());
            const QRectF glyphs = fm.tightBoundingRect(text.trimmed()).translated(at);
            QFont big = font;
            big.setPixelSize(2 * font.pixelSize());
            QSizeF at2x = QFontMetricsF(big).tightBoundingRect(text.trimmed()).size();
            if (stack.back().isRotating()) at2x.transpose();
            out.push_back({text.trimmed(), stack.back().mapRect(glyphs), at2x});
        }
    }
    return out;
}

} // namespace

// The CLTD chart and the levelizing-factor chart as a teacher pastes them: every tick label, the
// title and the axis titles whole inside the picture (on screen "-20" and "25%" run past the
// chart's edge), the plot white with its frame, nothing touching the picture's edge.
TEST(ChartExport, PngAndSvgHoldEveryLabelOnAWhitePlot) {
    Program program;
    ASSERT_TRUE(program.window);
    struct Case {
        const char* command;
        const char* tab;
        QStringList labels;   // besides the value-axis labels the loads chart reports
        QStringList titles;
        QStringList screenOnly;   // notes about the screen's controls, left out of a picture
    };
    QStringList hours;
    for (int h = 1; h <= 24; ++h) hours << QString::number(h);
    const Case cases[] = {
        {"Loads/CLTD calculations", "Graphs", hours,
         {"Cooling load temperature differences for the roof and windows, °F", "Hour of the day", "CLTD (°F)"}},
        {"Economics/Levelized costs", "Chart of levelizing factors",
         {"-5%", "0%", "5%", "10%", "15%", "20%", "25%", "0.70", "0.90", "1.10", "1.30", "1.50", "1.70"},
         {"Levelizing factors as a function of discount rate", "Discount rate (%)", "Levelizing factor (20-year life)",
          "Values shown for a system lifetime of 20 years"},
         {"Use buttons to change lifetime"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ChildForm* form = program.Open(c.command, c.tab);
        ASSERT_NE(form, nullptr);
        ui::DrawingSurface* root = shownChart(*form);
        ASSERT_NE(root, nullptr);
        QStringList labels = c.labels;
        if (auto* loads = qobject_cast<LoadResultsForm*>(form))
            for (const QString& v : loads->LastPlot().valueLabels) labels << v.trimmed();
        ASSERT_GT(labels.size(), 10);

        const QString svgFile = dir.path() + "/chart.svg";
        ASSERT_TRUE(ui::SaveChartSvg(*root, svgFile));
        QFile f(svgFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto texts = svgTexts(f.readAll());
        const ui::ChartPicture picture(*root);
        const QRectF page(QPointF(0, 0), QSizeF(picture.Size()));
        const QImage png = ui::ChartImage(*root, 2.0);
        ASSERT_EQ(png.size(), picture.Size() * 2);
        for (const QString& want : labels + c.titles) {
            bool found = false;
            for (const auto& [text, box, at2x] : texts) {
                if (text != want) continue;
                found = true;
                EXPECT_TRUE(page.contains(box)) << want.toStdString() << " at " << box.x() << "," << box.y() << " "
                                                << box.width() << "x" << box.height();
                // The same text drawn whole in the picture at twice the size: as much ink as its
                // glyphs take at that size (a label cut at an edge has less).
                const QRect px = QRectF(box.topLeft() * 2, box.size() * 2).toAlignedRect().adjusted(-3, -3, 3, 3);
                const QRect ink = uitest::InkBox(png.copy(px), ui::vbWhite);
                EXPECT_GE(ink.width(), at2x.width() - 3) << want.toStdString();
                EXPECT_GE(ink.height(), at2x.height() - 3) << want.toStdString();
            }
            EXPECT_TRUE(found) << want.toStdString();
        }
        for (const QString& note : c.screenOnly)
            for (const auto& [text, box, at2x] : texts) EXPECT_NE(text, note);
        // Nothing is cut at the picture's edge: a white margin all round.
        for (int x = 0; x < png.width(); ++x)
            for (int y : {0, 1, 2, png.height() - 3, png.height() - 2, png.height() - 1})
                ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
        for (int y = 0; y < png.height(); ++y)
            for (int x : {0, 1, 2, png.width() - 3, png.width() - 2, png.width() - 1})
                ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
        // The plot: mostly white inside (grid lines and curves are a small part), a dark frame
        // along its left edge.
        ui::DrawingSurface* plot = form->findChild<ui::DrawingSurface*>("picChart");
        ASSERT_NE(plot, nullptr);
        const QRect inner = QRectF((picture.Origin() + QPointF(plot->mapTo(root, QPoint(2, 2)))) * 2,
                                   QSizeF(plot->InteriorSize()) * 2).toRect();
        int white = 0, framed = 0;
        for (int y = inner.top() + 2; y < inner.bottom() - 2; ++y) {
            for (int x = inner.left() + 2; x < inner.right() - 2; ++x) white += (png.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            framed += qGray(png.pixel(inner.left() - 1, y)) < 100;
        }
        EXPECT_GT(white, inner.width() * inner.height() / 2);
        // White around the plot too, as the slide it goes on (the screen's window grey left out):
        // labels and titles are a small part of it.
        int around = 0, aroundWhite = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                if (!inner.adjusted(-3, -3, 3, 3).contains(x, y)) {
                    ++around;
                    aroundWhite += (png.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
                }
        EXPECT_GT(aroundWhite, around * 8 / 10);
        EXPECT_GT(framed, (inner.height() - 4) * 9 / 10);
    }
}

// What Export PDF writes for the screen, as pdftotext reads it with `options` (empty when nothing
// was printed).
QByteArray pdfText(ChildForm& form, const QStringList& options) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/screen.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (!ui::PrintForm(form, printer)) return {};
    QProcess p;
    p.start("pdftotext", options + QStringList{file, "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Export PDF of a chart: the head (program, screen, tab, date), the inputs behind it (the site of
// the building for the loads) and the chart with its title and axis titles, as text a reader can
// search and copy.
TEST(ChartExport, PdfOfAChartCarriesItsHeadInputsAndTitles) {
    Program program;
    ASSERT_TRUE(program.window);
    ChildForm* form = program.Open("Loads/CLTD calculations", "Graphs");
    ASSERT_NE(form, nullptr);
    const QString text = QString::fromUtf8(pdfText(*form, {}));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Denver is site 6 of the weather table, the example building's site.
    for (const QString& want : {QStringLiteral("Orvane: CLTD calculations: Graphs"), today, QStringLiteral("Site: Denver, CO"),
                                QStringLiteral("Design month: July"),
                                QStringLiteral("Cooling load temperature differences for the roof and windows, °F"),
                                QStringLiteral("Hour of the day"), QStringLiteral("CLTD (°F)")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.left(600).toStdString();
    // Once: the title is not printed both by the chart and around it.
    EXPECT_EQ(text.count("Cooling load temperature differences for the roof and windows"), 1);
}

// Export PDF of an explanation: the head, the inputs and the headings at the sizes a reader sees
// on screen, each on lines of their own (not a screen's pixel sizes taken as the printer's
// dots, which made them specks).  Sizes are the words' heights in the PDF, in points.
TEST(ChartExport, PdfOfAnExplanationPrintsItsHeadAndHeadingsReadably) {
    Program program;
    ASSERT_TRUE(program.window);
    ChildForm* form = program.Open("Loads/CLTD calculations", "Explanation");
    ASSERT_NE(form, nullptr);
    // Each word of the first page with the top and height of its box.
    struct Word {
        QString text;
        double top, height;
    };
    std::vector<Word> words;
    QXmlStreamReader xml(pdfText(*form, {"-bbox", "-l", "1"}));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const double yMin = xml.attributes().value("yMin").toDouble(), yMax = xml.attributes().value("yMax").toDouble();
            words.push_back({xml.readElementText(), yMin, yMax - yMin});
        }
    auto find = [&](const QString& w) -> const Word* {
        for (const Word& word : words)
            if (word.text == w) return &word;
        return nullptr;
    };
    const Word* title = find("Orvane:");     // the head: "Orvane: CLTD calculations: Explanation"
    const Word* site = find("Denver,");      // the inputs: "Site: Denver, CO"
    const Word* heading = find("CLTD/CLF");  // the first heading: "Cooling loads by the CLTD/CLF method"
    const Word* body = find("room");         // the text: "The cooling load of a room is ..."
    ASSERT_TRUE(title && site && heading && body) << words.size();
    // Body text of 10 pt has a box of about 11 pt; the heading is larger, the head no smaller
    // than 8 pt type.
    EXPECT_GT(body->height, 9);
    EXPECT_GT(heading->height, body->height);
    EXPECT_GT(title->height, 8);
    EXPECT_GT(site->height, 8);
    // Head, inputs, heading, text: one below the other.
    EXPECT_LT(title->top + title->height, site->top);
    EXPECT_LT(site->top + site->height, heading->top);
    EXPECT_LT(heading->top + heading->height, body->top);
}

// The inputs a printed page names by default: what the screen's labels call its inputs and the
// values they show, in reading order; read-only read-outs and the scroll bars of tables are no
// inputs.
TEST(ChartExport, PrintedInputsAreTheLabelledInputsOfTheScreen) {
    app();
    ChildForm form("frmTestInputs");
    form.resize(500, 300);
    auto place = [&form](QWidget* w, int x, int y, int width) {
        w->setParent(&form);
        w->setGeometry(x, y, width, 22);
        return w;
    };
    auto* refrigerant = new QComboBox;
    refrigerant->addItems({"R22", "R134a"});
    refrigerant->setCurrentIndex(1);
    place(new QLabel("Refrigerant:"), 10, 10, 90);
    place(refrigerant, 110, 10, 100);
    auto* evaporator = new QLineEdit("40");
    auto* caption = new QLabel("&Evaporator temperature, °F");
    caption->setBuddy(evaporator);
    place(caption, 250, 10, 200);   // named as its buddy, not by place
    place(evaporator, 10, 60, 60);
    place(new QLabel("Condenser"), 10, 100, 90);   // a caption above its box
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(70, 130);
    slider->setValue(105);
    place(slider, 10, 124, 120);
    auto* superheat = new QCheckBox("Superheat the suction gas");
    superheat->setChecked(true);
    place(superheat, 10, 160, 200);
    place(new QLabel("COP"), 10, 200, 40);
    auto* cop = new QLineEdit("3.21");
    cop->setReadOnly(true);   // a result, not an input
    place(cop, 60, 200, 60);
    auto* table = new ui::Grid;
    table->SetRows(100);
    table->SetCols(3);
    place(new QLabel("Table"), 250, 60, 60);
    place(table, 310, 60, 180)->resize(180, 200);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.InputSummary(), QStringList({"Refrigerant: R134a", "Evaporator temperature, °F: 40", "Condenser: 105",
                                                "Superheat the suction gas: yes"}));
    ui::PrintHead head = ui::HeadOf(form);
    EXPECT_EQ(head.inputs, form.InputSummary());
    EXPECT_EQ(head.date, QDate::currentDate().toString(Qt::ISODate));
}

namespace {

// One line of RFC 4180 comma-separated values.
QStringList csvFields(const QString& line) {
    QStringList out;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
            else if (ch == '"') quoted = false;
            else field += ch;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            out << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    return out << field;
}

} // namespace

// Save as CSV and Copy of the design tables: one heading row with the units ("Altitude (ft)"),
// then numbers a spreadsheet reads as numbers, the same as the reference data they come from.
// Latitudes and longitudes on both sides of the equator and the prime meridian ("34.93°S")
// become signed degrees, north and east positive, as the reference data has them.  This suite
// runs on a German desktop too (test_export_de_DE): the numbers keep their decimal point there.
TEST(ChartExport, CsvAndClipboardOfTheDesignTablesAreNumbersWithUnitsInTheHeading) {
    struct Case {
        const char* command;
        const char* data;
        QStringList heading;       // the first six columns
        double longitudeSign;      // the table's longitude against the reference data's
    };
    const Case cases[] = {
        {"Lookup/Weather data/Design data for U.S. cities", "usdesign.csv",
         {"State", "City", "Latitude (°N)", "Longitude (°W)", "Altitude (ft)", "Winter Design 99% DB (°F)"}, -1},
        {"Lookup/Weather data/Design data for other cities", "foreigndata.csv",
         {"Country", "City", "Latitude (°N)", "Longitude (°E)", "Altitude (ft)", "Winter Design Annual Extreme (°F)"}, 1},
    };
    Program program;
    ASSERT_TRUE(program.window);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        ChildForm* form = program.Open(k.command, "");
        ASSERT_NE(form, nullptr);
        ui::Grid* grid = form->findChild<ui::Grid*>();
        ASSERT_NE(grid, nullptr);
        const QStringList lines = ui::GridCsv(*grid).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 100);
        EXPECT_EQ(lines[0], ui::kCsvHeaderComment);
        const QStringList heading = csvFields(lines[1]);
        EXPECT_EQ(heading.mid(0, 6), k.heading);

        // The reference data: place, city, latitude, longitude, altitude, then the design
        // temperatures in the table's order.
        QFile data(QStringLiteral(ORVANE_SOURCE_DIR) + "/data/" + k.data);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly | QIODevice::Text));
        QHash<QString, QStringList> reference;
        for (const QString& line : QString::fromUtf8(data.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = csvFields(line.trimmed());
            if (f.size() > 5) reference.insert(f[0] + "|" + f[1], f);
        }
        int checked = 0, south = 0;
        for (int i = 2; i < lines.size(); ++i) {
            const QStringList f = csvFields(lines[i]);
            ASSERT_EQ(f.size(), heading.size()) << lines[i].toStdString();
            for (int c = 2; c < f.size(); ++c) {
                bool ok = false;
                f[c].toDouble(&ok);
                EXPECT_TRUE(ok || f[c].isEmpty()) << heading[c].toStdString() << ": " << f[c].toStdString();
            }
            const auto ref = reference.find(f[0] + "|" + f[1]);
            if (ref == reference.end()) continue;
            EXPECT_DOUBLE_EQ(f[2].toDouble(), (*ref)[2].toDouble()) << f[1].toStdString();
            EXPECT_DOUBLE_EQ(f[3].toDouble(), k.longitudeSign * (*ref)[3].toDouble()) << f[1].toStdString();
            EXPECT_DOUBLE_EQ(f[4].toDouble(), (*ref)[4].toDouble()) << f[1].toStdString();
            EXPECT_DOUBLE_EQ(f[5].toDouble(), (*ref)[5].toDouble()) << f[1].toStdString();
            south += f[2].toDouble() < 0;
            ++checked;
        }
        EXPECT_GT(checked, 100);
        if (k.longitudeSign > 0) EXPECT_GT(south, 5);  // Adelaide, Brisbane, ... among them

        // The clipboard: the same table, tab-separated.
        ui::CopyGridToClipboard(*grid);
        const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(copied.size(), lines.size() - 1);
        EXPECT_EQ(copied[0].split('\t'), heading);
        EXPECT_EQ(copied[1].split('\t'), csvFields(lines[2]));
    }
}

// How the header rows make one heading a column: a group caption before its own, a units row in
// parentheses ("-", no unit, left out), a sentence over the whole table left out as a note; a
// column of numbers with one unit, or with opposite compass letters, becomes numbers.
TEST(ChartExport, TableHeadingsAndNumbersFromTheHeaderRowsAndCells) {
    ui::Grid g;
    g.SetRows(6);
    g.SetCols(5);
    g.SetFixedRows(3);
    g.SetFixedCols(0);
    g.SetUnitsRow(2);
    const char* cells[6][5] = {
        {"Data of the sites below.", "Data of the sites below.", "Data of the sites below.", "Data of the sites below.", "Data of the sites below."},
        {"Site", "Longitude", "Heat loss", "Heat loss", "Factor"},
        {"", "", "kBtu/hr", "(kW)", "-"},
        {"Algiers", "3.25°E", "1,250.5", "12 kW", "0.5"},
        {"Lima", "77.03°W", "-", "-7 kW", "1"},
        {"Quito", "78.50°W", "980", "3 kW", "x"},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, cells[r][c]);
    const std::vector<QStringList> table = ui::GridTable(g);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0], QStringList({"Site", "Longitude (°E)", "Heat loss (kBtu/hr)", "Heat loss (kW)", "Factor"}));
    EXPECT_EQ(table[1], QStringList({"Algiers", "3.25", "1250.5", "12", "0.5"}));
    EXPECT_EQ(table[2], QStringList({"Lima", "-77.03", "", "-7", "1"}));
    EXPECT_EQ(table[3], QStringList({"Quito", "-78.50", "980", "3", "x"}));   // "x": a text column
}
