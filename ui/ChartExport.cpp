#include "ui/ChartExport.h"

#include "core/Format.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>
#include <functional>
#include <memory>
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

} // namespace

// One surface's drawing, recorded as vector commands in its interior's logical pixels.
struct ChartPicture::Layer {
    QPicture picture;
    QImage image;  // the picture on screen, for a window that does not redraw (see below)
    QPointF offset;
    QSizeF interior;
    bool framed = false;
    bool clip = true;
    QRectF textBounds;
};

namespace {

constexpr qreal kMargin = 8;       // white space around everything, logical pixels
constexpr qreal kTitleGap = 6;     // between the drawing and a title added around it

QFont titleFont() { return MakeFont(QStringLiteral("Arial"), 11, true); }
QFont axisFont() { return MakeFont(QStringLiteral("Arial"), 9); }

// The titles of a chart: those of its outermost surface, else of the first surface inside that
// has any (a chart whose frame belongs to the window, not to the drawing).
DrawingSurface::Titles titlesOf(DrawingSurface& root) {
    if (!root.ChartTitles().title.isEmpty() || !root.ChartTitles().xAxis.isEmpty()) return root.ChartTitles();
    for (DrawingSurface* s : root.findChildren<DrawingSurface*>())
        if (!s->ChartTitles().title.isEmpty() || !s->ChartTitles().xAxis.isEmpty()) return s->ChartTitles();
    return root.ChartTitles();
}

// The caption of the tab that shows `w`, empty when it is on no tab.
QString tabCaptionOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(w);
            if (i >= 0) return tabs->tabText(i).remove(QLatin1Char('&'));
        }
    return {};
}

} // namespace

namespace {

// What a layer draws, in its interior's pixels: the strokes the recording measured and the text.
QRectF inkOf(const ChartPicture::Layer& l) {
    QRectF ink = QRectF(l.picture.boundingRect()) | l.textBounds;
    if (l.clip) ink &= QRectF(QPointF(0, 0), l.interior);
    return ink;
}

} // namespace

ChartPicture::ChartPicture(DrawingSurface& root) {
    const auto placed = surfacesOf(root);
    layers_.resize(placed.size());
    std::vector<std::unique_ptr<QPainter>> painters;
    for (size_t i = 0; i < placed.size(); ++i) {
        Layer& l = layers_[i];
        l.offset = placed[i].offset;
        l.interior = placed[i].surface->InteriorSize();
        l.framed = placed[i].surface->BorderStyle() != 0;
        // The outermost surface unclipped, so labels running past its edge are kept, unless it is a
        // framed plot itself (what runs past a frame is hidden on screen too).
        l.clip = i != 0 || l.framed;
        painters.push_back(std::make_unique<QPainter>(&l.picture));
        // Each surface into its own layer, so a container's Cls cannot paint over the plot inside it.
        placed[i].surface->BeginRedirect(painters.back().get(), QPointF(0, 0),
                                         l.clip ? DrawingSurface::RedirectMode::Inside : DrawingSurface::RedirectMode::Page);
    }
    int calls = 0;
    if (ChildForm* form = formOf(&root)) form->RedrawDrawings();
    for (size_t i = 0; i < placed.size(); ++i) {
        calls += placed[i].surface->RedirectedCalls();
        layers_[i].textBounds = placed[i].surface->RedirectedTextBounds();
        placed[i].surface->EndRedirect();
        painters[i]->end();
    }
    // A window that drew nothing (not one of the program's own, whose drawings all redraw) is
    // copied as the pictures on screen.
    if (calls == 0)
        for (size_t i = 0; i < placed.size(); ++i) layers_[i].image = placed[i].surface->Image();

    // What the drawing covers, past the outermost surface's edge too; an empty container around
    // it (left to the white page) is no part of the picture.
    QRectF drawn;
    for (const Layer& l : layers_)
        drawn |= l.image.isNull() ? inkOf(l).translated(l.offset) : QRectF(l.offset, l.interior);
    if (drawn.isEmpty()) drawn = QRectF(QPointF(0, 0), QSizeF(root.size()));

    // The plot the axis titles belong to: the largest framed surface inside, else the whole chart.
    plot_ = QRectF(QPointF(0, 0), QSizeF(root.size()));
    qreal area = 0;
    for (size_t i = 1; i < layers_.size(); ++i)
        if (layers_[i].framed && layers_[i].interior.width() * layers_[i].interior.height() > area) {
            area = layers_[i].interior.width() * layers_[i].interior.height();
            plot_ = QRectF(layers_[i].offset, layers_[i].interior);
        }

    titles_ = titlesOf(root);
    if (titles_.title.isEmpty()) {
        // A chart that names itself nowhere takes the window's caption and the tab it is on.
        if (ChildForm* form = formOf(&root)) {
            titles_.title = form->windowTitle();
            const QString tab = tabCaptionOf(&root);
            if (!tab.isEmpty()) titles_.title += QStringLiteral(": ") + tab;
        }
        titles_.titleDrawn = false;
    }
    QRectF all = drawn;
    if (!titles_.titleDrawn && !titles_.title.isEmpty()) {
        const QFontMetricsF fm(titleFont());
        const qreal w = fm.horizontalAdvance(titles_.title);
        titleRect_ = QRectF(drawn.center().x() - w / 2, drawn.top() - kTitleGap - fm.height(), w, fm.height());
        all |= titleRect_;
    }
    const QFontMetricsF am(axisFont());
    if (!titles_.xAxis.isEmpty()) {
        const qreal w = am.horizontalAdvance(titles_.xAxis);
        xAxisRect_ = QRectF(plot_.center().x() - w / 2, drawn.bottom() + kTitleGap / 2, w, am.height());
        all |= xAxisRect_;
    }
    if (!titles_.yAxis.isEmpty()) {
        // Turned a quarter to the left, reading upwards, centred on the plot's height.
        const qreal w = am.horizontalAdvance(titles_.yAxis);
        yAxisRect_ = QRectF(drawn.left() - kTitleGap / 2 - am.height(), plot_.center().y() - w / 2, am.height(), w);
        all |= yAxisRect_;
    }
    bounds_ = all.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // Whole logical pixels, so the picture's pixels line up with the drawing's snapped strokes.
    bounds_ = QRectF(QPointF(std::floor(bounds_.left()), std::floor(bounds_.top())),
                     QPointF(std::ceil(bounds_.right()), std::ceil(bounds_.bottom())));
}

ChartPicture::~ChartPicture() = default;

QSize ChartPicture::Size() const { return bounds_.size().toSize(); }

QPointF ChartPicture::Origin() const { return -bounds_.topLeft(); }

void ChartPicture::Draw(QPainter& p) const {
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(QPointF(0, 0), bounds_.size()), Qt::white);
    p.translate(Origin());
    for (const Layer& l : layers_) {
        if (!l.image.isNull())
            p.drawImage(l.offset, l.image);
        else {
            // A picture plays itself scaled by the device's resolution over its own (a printer's
            // 1200 dpi over 96); the drawing is in logical pixels already.
            p.save();
            p.translate(l.offset);
            if (const QPaintDevice* d = p.device(); d && d->logicalDpiX() > 0 && d->logicalDpiY() > 0)
                p.scale(qreal(l.picture.logicalDpiX()) / d->logicalDpiX(), qreal(l.picture.logicalDpiY()) / d->logicalDpiY());
            p.drawPicture(QPointF(0, 0), l.picture);
            p.restore();
        }
        if (l.framed) {
            // The plot's frame as a plain line just outside its interior (the screen's sunken
            // bevel would print as a grey smudge).
            p.save();
            p.setClipping(false);
            p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(l.offset - QPointF(0.5, 0.5), l.interior + QSizeF(1, 1)));
            p.restore();
        }
    }
    p.setClipping(false);
    p.setPen(Qt::black);
    if (!titleRect_.isNull()) {
        p.setFont(titleFont());
        p.drawText(titleRect_, Qt::AlignCenter | Qt::TextDontClip, titles_.title);
    }
    p.setFont(axisFont());
    if (!xAxisRect_.isNull()) p.drawText(xAxisRect_, Qt::AlignCenter | Qt::TextDontClip, titles_.xAxis);
    if (!yAxisRect_.isNull()) {
        p.save();
        p.translate(yAxisRect_.center());
        p.rotate(-90);
        const QRectF r(-yAxisRect_.height() / 2, -yAxisRect_.width() / 2, yAxisRect_.height(), yAxisRect_.width());
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, titles_.yAxis);
        p.restore();
    }
    p.restore();
}

namespace {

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
    const ChartPicture chart(root);
    QImage img((QSizeF(chart.Size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    QPainter p(&img);
    chart.Draw(p);
    return img;
}

bool SaveChartPng(DrawingSurface& root, const QString& file) {
    // The picture is on white: no alpha channel, a quarter less to compress.  zlib's fastest level
    // (quality 80) makes a file a few per cent larger than its default level in a third of the time.
    return ChartImage(root, 2.0).convertToFormat(QImage::Format_RGB32).save(file, "PNG", 80);
}

bool SaveChartSvg(DrawingSurface& root, const QString& file) {
    const ChartPicture chart(root);
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(chart.Size());
    svg.setViewBox(QRect(QPoint(0, 0), chart.Size()));
    svg.setResolution(96);  // our fonts are sized in pixels at 96 dpi
    svg.setTitle(formOf(&root) ? formOf(&root)->windowTitle() : QStringLiteral("Chart"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    chart.Draw(p);
    return p.end() && QFile::exists(file);
}

QString PrintHead::Title() const {
    QString t = QStringLiteral("Orvane");
    if (!caption.isEmpty()) t += QStringLiteral(": ") + caption;
    if (!tab.isEmpty() && tab != caption) t += QStringLiteral(": ") + tab;
    return t;
}

QString PrintHead::Html() const {
    QString h = QStringLiteral("<p><b>%1</b><br>%2</p>").arg(Title().toHtmlEscaped(), date.toHtmlEscaped());
    if (!inputs.isEmpty()) {
        QStringList escaped;
        for (const QString& i : inputs) escaped << i.toHtmlEscaped();
        h += QStringLiteral("<p>%1</p>").arg(escaped.join(QStringLiteral("<br>")));
    }
    return h;
}

PrintHead HeadOf(QWidget& form) {
    PrintHead head;
    head.caption = form.windowTitle();
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(&form) && tabs->currentIndex() >= 0) {
            head.tab = tabs->tabText(tabs->currentIndex()).remove(QLatin1Char('&'));
            break;
        }
    head.date = QDate::currentDate().toString(Qt::ISODate);
    if (auto* child = qobject_cast<ChildForm*>(&form)) head.inputs = child->InputSummary();
    return head;
}

void PrintChart(DrawingSurface& root, QPrinter& printer, const PrintHead* head) {
    const ChartPicture chart(root);
    QPainter p(&printer);
    const QRectF device = printer.pageRect(QPrinter::DevicePixel);
    // The page in logical pixels: as wide as the chart, at least a screen's 760 pixels, so the head's
    // text keeps one size on every page.
    const double width = std::max(760, chart.Size().width());
    const double scale = device.width() / width;
    const double height = device.height() / scale;
    p.scale(scale, scale);
    double top = 0;
    if (head) {
        p.setPen(Qt::black);
        p.setFont(MakeFont(QStringLiteral("Arial"), 12, true));
        QRectF used;
        p.drawText(QRectF(0, top, width, height), Qt::TextWordWrap, head->Title(), &used);
        top = used.bottom() + 2;
        p.setFont(MakeFont(QStringLiteral("Arial"), 9));
        QString lines = head->date;
        if (!head->inputs.isEmpty()) lines += QStringLiteral("\n\n") + head->inputs.join(QLatin1Char('\n'));
        p.drawText(QRectF(0, top, width, height - top), Qt::TextWordWrap, lines, &used);
        top = used.bottom() + 12;
    }
    const double k = std::min(width / std::max(1, chart.Size().width()), (height - top) / std::max(1, chart.Size().height()));
    p.translate((width - k * chart.Size().width()) / 2, top);
    p.scale(k, k);
    chart.Draw(p);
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

std::vector<QStringList> GridTable(const Grid& grid) {
    std::vector<QStringList> rows;
    const int fixed = std::min(grid.FixedRows(), grid.Rows());
    const int cols = grid.Cols();
    // A header row that holds one sentence over the whole table is a note about it, not a part
    // of every column's heading.
    std::vector<bool> note(fixed, false);
    for (int r = 0; r < fixed && cols > 1; ++r) {
        const QString t = grid.TextMatrix(r, 0).trimmed();
        note[r] = t.endsWith(QLatin1Char('.'));
        for (int c = 1; c < cols && note[r]; ++c) note[r] = grid.TextMatrix(r, c).trimmed() == t;
    }
    QStringList heading;
    for (int c = 0; c < cols; ++c) {
        QStringList parts;
        for (int r = 0; r < fixed; ++r) {
            if (note[r]) continue;
            QString t = grid.TextMatrix(r, c).simplified();
            if (r == grid.UnitsRow() && !t.isEmpty() && t != QLatin1String("-") && !t.startsWith(QLatin1Char('(')))
                t = QStringLiteral("(%1)").arg(t);
            if (!t.isEmpty() && (parts.isEmpty() || parts.last() != t)) parts << t;
        }
        // A units cell of "-" marks a dimensionless quantity: nothing to carry into the heading.
        if (parts.size() > 1 && parts.last() == QLatin1String("-")) parts.removeLast();
        heading << parts.join(QLatin1Char(' '));
    }
    // A number as the program writes it (decimal point, thousands grouped by commas or not,
    // optional exponent) and what follows it.
    static const QRegularExpression numberAndUnit(QStringLiteral(
        "^([-+]?(?:\\d{1,3}(?:,\\d{3})+(?:\\.\\d*)?|\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*(\\D.*)?$"));
    auto isBlank = [](const QString& t) { return t.isEmpty() || t == QLatin1String("-") || t == QStringLiteral("\u2014"); };
    // A column of latitudes or longitudes on both sides of the equator or the prime meridian
    // ("34.93°S", "36.72°N") reads as signed degrees, north and east positive.
    auto opposite = [](const QString& a, const QString& b) {
        static const QStringList pairs = {QStringLiteral("°N°S"), QStringLiteral("°S°N"), QStringLiteral("°E°W"), QStringLiteral("°W°E")};
        return pairs.contains(a + b);
    };
    // Per column: the unit its numbers carry, and the unit whose numbers are negated (a compass
    // designator's opposite), or not numeric at all.
    struct Column {
        bool numeric = false;
        QString unit, negated;
    };
    std::vector<Column> columns(cols);
    for (int c = 0; c < cols && fixed > 0; ++c) {
        Column& col = columns[c];
        QStringList units;
        bool ok = true;
        for (int r = fixed; r < grid.Rows() && ok; ++r) {
            const QString t = grid.TextMatrix(r, c).trimmed();
            if (isBlank(t)) continue;
            const QRegularExpressionMatch m = numberAndUnit.match(t);
            ok = m.hasMatch();
            const QString u = m.captured(2).trimmed();
            if (ok && !units.contains(u)) units << u;
        }
        if (!ok || units.isEmpty() || units.size() > 2 || (units.size() == 2 && !opposite(units[0], units[1]))) continue;
        col.numeric = true;
        col.unit = units[0];
        if (units.size() == 2) {
            const bool firstPositive = units[0] == QStringLiteral("°N") || units[0] == QStringLiteral("°E");
            col.unit = firstPositive ? units[0] : units[1];
            col.negated = firstPositive ? units[1] : units[0];
        }
        const QString inParentheses = QStringLiteral("(%1)").arg(col.unit);
        if (!col.unit.isEmpty() && !heading[c].endsWith(col.unit) && !heading[c].endsWith(inParentheses))
            heading[c] += QLatin1Char(' ') + inParentheses;
    }
    if (fixed > 0) rows.push_back(heading);
    for (int r = fixed; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) {
            const QString t = grid.TextMatrix(r, c);
            const Column& col = columns[c];
            if (!col.numeric) {
                row << t;
                continue;
            }
            if (isBlank(t.trimmed())) {
                row << QString();
                continue;
            }
            const QRegularExpressionMatch m = numberAndUnit.match(t.trimmed());
            QString number = m.captured(1).remove(QLatin1Char(','));
            if (number.startsWith(QLatin1Char('+'))) number.remove(0, 1);
            if (!col.negated.isEmpty() && m.captured(2).trimmed() == col.negated)
                number = number.startsWith(QLatin1Char('-')) ? number.mid(1) : QLatin1Char('-') + number;
            row << number;
        }
        rows.push_back(row);
    }
    return rows;
}

QString GridCsv(const Grid& grid) {
    QString out = QString::fromLatin1(kCsvHeaderComment) + QLatin1String("\r\n");
    for (const QStringList& row : GridTable(grid)) {
        for (int c = 0; c < row.size(); ++c) {
            QString cell = row[c];
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')))
                cell = QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            if (c) out += QLatin1Char(',');
            out += cell;
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

QString GridTsv(const Grid& grid) {
    QString out;
    for (const QStringList& row : GridTable(grid)) {
        // A tab or line break inside a cell would split it; a space keeps the columns.
        QStringList cells;
        for (QString cell : row) cells << cell.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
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

void PrintGrid(const Grid& grid, const PrintHead& head, QPrinter& printer) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    doc.setHtml(head.Html() + GridHtml(grid));
    doc.print(&printer);
}

bool CopyChartData(DrawingSurface& root) {
    const QString text = ChartText(root);
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void PrintGrid(const Grid& grid, const QString& title, QPrinter& printer) {
    PrintHead head;
    head.caption = title;
    head.date = QDate::currentDate().toString(Qt::ISODate);
    PrintGrid(grid, head, printer);
}

namespace {

// A font sized in pixels keeps its pixels on paper, and a printer's are its dots: a screen's
// 11 px become a speck at 1200 dpi.  Every size in the document goes to points before it is
// printed (96 logical pixels an inch, as on screen).
void SizeInPoints(QTextDocument& doc) {
    QFont base = doc.defaultFont();
    if (base.pixelSize() > 0) {
        base.setPointSizeF(PixelSizeToPoints(base.pixelSize()));
        doc.setDefaultFont(base);
    }
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QTextCharFormat format = f.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize)) continue;
            format.setFontPointSize(PixelSizeToPoints(format.intProperty(QTextFormat::FontPixelSize)));
            format.clearProperty(QTextFormat::FontPixelSize);
            pieces.push_back({f.position(), f.position() + f.length(), format});
        }
    QTextCursor cursor(&doc);
    for (const Piece& piece : pieces) {
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
}

} // namespace

void PrintText(const QTextDocument& text, const PrintHead& head, QPrinter& printer) {
    // The head in paragraphs of its own, then the text with its own formats.
    QTextDocument doc;
    doc.setDefaultFont(text.defaultFont());
    QTextCursor cursor(&doc);
    cursor.insertHtml(head.Html());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&text));
    SizeInPoints(doc);
    doc.print(&printer);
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
    if (!chart && !grid && !text) return false;
    const PrintHead head = HeadOf(form);
    if (chart) {
        PrintChart(*chart, printer, &head);
    } else if (grid) {
        PrintGrid(*grid, head, printer);
    } else {
        PrintText(*text->document(), head, printer);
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
        if (!file.isEmpty() && !SaveChartPng(root, file)) reportWriteError(&root, file);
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
