#include "ui/ChartExport.h"

#include "core/Format.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace ui {

namespace {

// Every visible surface of the chart, outermost first, with its interior's place in the root.
struct Placed {
    DrawingSurface* surface;
    QPointF offset;
};

std::vector<Placed> surfacesOf(DrawingSurface& root) {
    std::vector<Placed> out;
    const int rb = root.BorderStyle() ? 2 : 0;
    out.push_back({&root, QPointF(rb, rb)});
    for (DrawingSurface* s : root.findChildren<DrawingSurface*>()) {
        if (!s->isVisibleTo(&root)) continue;
        const int b = s->BorderStyle() ? 2 : 0;
        out.push_back({s, QPointF(s->mapTo(&root, QPoint(b, b)))});
    }
    return out;
}

ChildForm* formOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* f = qobject_cast<ChildForm*>(w)) return f;
    return nullptr;
}

// Draws the chart into `p` (logical pixels of the root at the origin): redirects its surfaces and
// lets the window draw them again; a window that drew nothing (not one of the program's own, whose
// drawings all redraw) is copied as the pictures on screen.
void drawChart(DrawingSurface& root, QPainter& p) {
    const auto placed = surfacesOf(root);
    for (const Placed& s : placed) s.surface->BeginRedirect(&p, s.offset);
    int calls = 0;
    if (ChildForm* form = formOf(&root)) form->RedrawDrawings();
    for (const Placed& s : placed) {
        calls += s.surface->RedirectedCalls();
        s.surface->EndRedirect();
    }
    p.resetTransform();
    p.setClipping(false);
    if (calls == 0)
        for (const Placed& s : placed) p.drawImage(s.offset, s.surface->Image());
}

QString chooseFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix) {
    QString file = QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    if (!file.isEmpty() && !file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
    return file;
}

void reportWriteError(QWidget* parent, const QString& file) {
    QMessageBox::warning(parent, QStringLiteral("Orvane"), QStringLiteral("The file \"%1\" could not be written.").arg(file));
}

} // namespace

DrawingSurface& ChartRoot(DrawingSurface& surface) {
    DrawingSurface* root = &surface;
    for (QWidget* w = surface.parentWidget(); w; w = w->parentWidget())
        if (auto* s = qobject_cast<DrawingSurface*>(w)) root = s;
    return *root;
}

QImage ChartImage(DrawingSurface& root, qreal ratio) {
    QImage img((QSizeF(root.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    QPainter p(&img);
    drawChart(root, p);
    return img;
}

bool SaveChartSvg(DrawingSurface& root, const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(root.size());
    svg.setViewBox(QRect(QPoint(0, 0), root.size()));
    svg.setResolution(96);  // our fonts are sized in pixels at 96 dpi
    svg.setTitle(formOf(&root) ? formOf(&root)->windowTitle() : QStringLiteral("Chart"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    drawChart(root, p);
    return p.end() && QFile::exists(file);
}

void PrintChart(DrawingSurface& root, QPrinter& printer) {
    QPainter p(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
    const double scale = std::min(page.width() / std::max(1, root.width()), page.height() / std::max(1, root.height()));
    p.scale(scale, scale);
    drawChart(root, p);
}

void CopyChart(DrawingSurface& root) {
    auto* data = new QMimeData;
    data->setImageData(ChartImage(root, 2.0));
    const QString text = ChartText(root);
    if (!text.isEmpty()) data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

QString ChartText(DrawingSurface& root) {
    QString text;
    for (const Placed& s : surfacesOf(root))
        text += s.surface->ChartData();
    return text;
}

SeriesTable::SeriesTable(const QStringList& header) : text_(header.join(QLatin1Char('\t')) + QLatin1Char('\n')) {}

void SeriesTable::Append(const double* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (i) text_ += QLatin1Char('\t');
        text_ += QString::fromStdString(core::ShortText(values[i], 6));
    }
    text_ += QLatin1Char('\n');
}

QString GridCsv(const Grid& grid) {
    QString out = QString::fromLatin1(kCsvHeaderComment) + QLatin1String("\r\n");
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            QString cell = grid.TextMatrix(r, c);
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')))
                cell = QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            if (c) out += QLatin1Char(',');
            out += cell;
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

QString GridHtml(const Grid& g) {
    QString h = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    std::vector<std::vector<bool>> covered(g.Rows(), std::vector<bool>(g.Cols(), false));
    for (int r = 0; r < g.Rows(); ++r) {
        if (r == 0 && g.FixedRows() > 0) h += QStringLiteral("<thead>");
        if (r == g.FixedRows()) h += r > 0 ? QStringLiteral("</thead><tbody>") : QStringLiteral("<tbody>");
        h += QStringLiteral("<tr>");
        for (int c = 0; c < g.Cols(); ++c) {
            if (covered[r][c]) continue;
            QRect span = g.MergedRange(r, c);
            // A span never crosses from the header rows into the body (the header repeats alone).
            if (r < g.FixedRows()) span.setBottom(std::min(span.bottom(), g.FixedRows() - 1));
            for (int rr = span.top(); rr <= span.bottom() && rr < g.Rows(); ++rr)
                for (int cc = span.left(); cc <= span.right() && cc < g.Cols(); ++cc) covered[rr][cc] = true;
            const bool header = r < g.FixedRows() || c < g.FixedCols();
            QString attrs;
            if (span.width() > 1) attrs += QStringLiteral(" colspan=\"%1\"").arg(span.width());
            if (span.height() > 1) attrs += QStringLiteral(" rowspan=\"%1\"").arg(span.height());
            h += QStringLiteral("<%1%2 align=\"center\">%3</%1>")
                     .arg(QLatin1String(header ? "th" : "td"), attrs, g.TextMatrix(r, c).toHtmlEscaped());
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</tbody></table>");
}

void PrintGrid(const Grid& grid, const QString& title, QPrinter& printer) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    doc.setHtml(QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped()) + GridHtml(grid));
    doc.print(&printer);
}

bool CopyChartData(DrawingSurface& root) {
    const QString text = ChartText(root);
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

bool PrintForm(QWidget& form, QPrinter& printer) {
    // What is on screen now: widgets of the current tab only.
    auto shown = [&form](QWidget* w) { return w->isVisibleTo(&form); };
    DrawingSurface* chart = nullptr;
    for (DrawingSurface* s : form.findChildren<DrawingSurface*>()) {
        if (!shown(s)) continue;
        DrawingSurface& root = ChartRoot(*s);
        if (!chart || root.width() * root.height() > chart->width() * chart->height()) chart = &root;
    }
    Grid* grid = nullptr;
    for (Grid* g : form.findChildren<Grid*>())
        if (shown(g)) grid = g;
    QTextBrowser* text = nullptr;
    for (QTextBrowser* t : form.findChildren<QTextBrowser*>())
        if (shown(t)) text = t;
    if (chart) {
        PrintChart(*chart, printer);
    } else if (grid) {
        PrintGrid(*grid, form.windowTitle(), printer);
    } else if (text) {
        text->document()->print(&printer);
    } else {
        return false;
    }
    return true;
}

void ShowChartMenu(DrawingSurface& surface, const QPoint& globalPos) {
    DrawingSurface& root = ChartRoot(surface);
    QMenu menu(&root);
    menu.addAction(QStringLiteral("Copy"), [&root] { CopyChart(root); });
    if (!ChartText(root).isEmpty())
        menu.addAction(QStringLiteral("Copy data"), QKeySequence(QStringLiteral("Ctrl+Shift+C")), [&root] { CopyChartData(root); });
    menu.addAction(QStringLiteral("Save as PNG…"), [&root] {
        const QString file = chooseFile(&root, QStringLiteral("Save as PNG"), QStringLiteral("PNG images (*.png)"), QStringLiteral(".png"));
        if (!file.isEmpty() && !ChartImage(root, 2.0).save(file, "PNG")) reportWriteError(&root, file);
    });
    menu.addAction(QStringLiteral("Save as SVG…"), [&root] {
        const QString file = chooseFile(&root, QStringLiteral("Save as SVG"), QStringLiteral("SVG drawings (*.svg)"), QStringLiteral(".svg"));
        if (!file.isEmpty() && !SaveChartSvg(root, file)) reportWriteError(&root, file);
    });
    menu.exec(globalPos);
}

void ShowGridMenu(Grid& grid, const QPoint& globalPos) {
    QMenu menu(&grid);
    menu.addAction(QStringLiteral("Copy"), [&grid] { CopyGridToClipboard(grid); });
    menu.addAction(QStringLiteral("Save as CSV…"), [&grid] {
        const QString file = chooseFile(&grid, QStringLiteral("Save as CSV"), QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"));
        if (file.isEmpty()) return;
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(GridCsv(grid).toUtf8()) < 0) reportWriteError(&grid, file);
    });
    menu.exec(globalPos);
}

} // namespace ui
