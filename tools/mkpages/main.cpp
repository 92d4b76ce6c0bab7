// Builds the appendix pages from the reference database and the program's own screens: every
// table is the grid the program fills, every figure the program's own drawing.
//
//   mkpages <program folder> <output folder> <data README>
//
// Writes Index.htm, tablist.htm, contents.htm, conv/conv.htm, ChapterGraphics/ChapterGraphics.htm,
// help/help.htm, sources.htm and the table pages under tables/, among them the property tables of
// every refrigerant at round temperatures and pressures in both unit systems.
#include "core/Database.h"
#include "core/Globals.h"
#include "refrig/clsRefrigerant.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"
#include "tools/OffscreenSupport.h"
#include "tools/mkpages/RefrigerantPages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Root folder of every page written; main sets it from the second argument before anything is
// written, and write() and the figure saving join their relative paths to it.
QString outDir;
// Count of problems met; a nonzero count makes main return 1, but every page that could be made is
// still written.
int failures = 0;

// Counts and reports a problem on stderr and returns, so generation goes on after any single
// failure.
void fail(const QString& what) {
    ++failures;
    std::fprintf(stderr, "mkpages: %s\n", qPrintable(what));
}

using orvane_tools::settle;

// Both file names and anchors come from this stem: figuresPage, figureFromCommand's index entry
// and refrigerantTable each call it on the same title, so their "#anchor" links agree.
QString stemOf(const QString& caption) { return orvane_tools::captionStem(caption); }

// Relative link from a page in folder `fromDir` ("" or "tables") to `target` (relative to the root).
QString linkTo(const QString& fromDir, const QString& target) {
    // Every page folder ("tables", "conv", "help", "ChapterGraphics") sits one level below the
    // root, so a single "../" is enough; e.g. from "tables" the target "Index.htm" becomes
    // "../Index.htm", and from "" it stays "Index.htm".
    return fromDir.isEmpty() ? target : QStringLiteral("../") + target;
}

// Inlined into each page's style element, so every page carries its own styling and needs no
// separate stylesheet file.
const char* kStyle =
    "body{font-family:'Liberation Sans',Arial,sans-serif;font-size:10pt;margin:12px}"
    "h1{font-family:'Liberation Serif',serif;font-size:16pt}"
    "h2{font-family:'Liberation Serif',serif;font-size:13pt}"
    "table{border-collapse:collapse}"
    "td,th{border:1px solid #999;padding:2px 5px;text-align:center}"
    "th{background:#e4e4e4}"
    ".nav{font-size:9pt;margin-bottom:8px}";

// Wraps a body in the common page with its navigation bar; only the title is escaped (it fills %1
// in both the title element and the heading), the body goes in as given, so callers pass ready
// HTML. `dir` is the page's own folder and sets how the navigation links are written.
QString page(const QString& title, const QString& body, const QString& dir) {
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>%2</style></head><body>\n<p class=\"nav\"><a href=\"%3\">Appendices main page</a>"
                          " &middot; <a href=\"%4\">List of tables</a> &middot; <a href=\"%5\">Lookup index</a></p>\n"
                          "<h1>%1</h1>\n%6\n</body></html>\n")
        .arg(title.toHtmlEscaped(), QString::fromLatin1(kStyle), linkTo(dir, QStringLiteral("Index.htm")),
             linkTo(dir, QStringLiteral("tablist.htm")), linkTo(dir, QStringLiteral("contents.htm")), body);
}

// Creates the parent folders first and truncates any existing file; a failed open or a negative
// write result is counted by fail() and the page is skipped.
void write(const QString& rel, const QString& html) {
    const QString path = outDir + '/' + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(html.toUtf8()) < 0) fail("cannot write " + path);
}

// The value holds red in its low byte and blue in its high byte, so the bytes are emitted low to
// high as lowercase hex; e.g. 0x0080FF gives "#ff8000".
QString colour(int32_t bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// The grid as an HTML table: fixed rows as header cells, merged neighbours as spans, the data
// cells' group colours kept.
QString gridHtml(const ui::Grid& g) {
    // Rows and columns walk in order; each merged range is emitted once, by its first cell
    // reached, and its other cells are then marked covered.
    QString h = QStringLiteral("<table>\n");
    // Marks cells already emitted as part of an earlier cell's merged range, so they produce no
    // cell of their own.
    std::vector<std::vector<bool>> covered(g.Rows(), std::vector<bool>(g.Cols(), false));
    for (int r = 0; r < g.Rows(); ++r) {
        h += QStringLiteral("<tr>");
        for (int c = 0; c < g.Cols(); ++c) {
            if (covered[r][c]) continue;
            // A range wider or taller than one cell becomes colspan/rowspan; e.g. a range over
            // columns 2–4 of one row gives colspan="3", and columns 3 and 4 of that row are then
            // skipped.
            const QRect span = g.MergedRange(r, c);
            // The bounds check keeps a range that reaches past the grid's edge from indexing
            // outside `covered`.
            for (int rr = span.top(); rr <= span.bottom(); ++rr)
                for (int cc = span.left(); cc <= span.right(); ++cc)
                    if (rr < g.Rows() && cc < g.Cols()) covered[rr][cc] = true;
            // Any cell in a fixed row or fixed column becomes a header cell, which takes the
            // stylesheet's grey instead of its own colour.
            const bool header = r < g.FixedRows() || c < g.FixedCols();
            QString attrs;
            if (span.width() > 1) attrs += QStringLiteral(" colspan=\"%1\"").arg(span.width());
            if (span.height() > 1) attrs += QStringLiteral(" rowspan=\"%1\"").arg(span.height());
            const int32_t bg = g.CellBackColor(r, c);
            // White (0xFFFFFF) and negative colours are left out, so only coloured data cells
            // carry a background style.
            if (!header && bg != 0xFFFFFF && bg >= 0) attrs += QStringLiteral(" style=\"background:%1\"").arg(colour(bg));
            const char* tag = header ? "th" : "td";
            h += QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(tag), attrs, g.TextMatrix(r, c).toHtmlEscaped());
        }
        h += QStringLiteral("</tr>\n");
    }
    return h + QStringLiteral("</table>\n");
}

// One table page in the lists; `group` chooses the heading it appears under in tablist.htm and
// whether conversionPage gathers it.
struct Entry {
    QString title;
    QString file;   // relative to the root
    QString group;
};
// Filled in the order pages are written; listOf and conversionPage keep that order.
std::vector<Entry> tables;
struct Figure {
    QString title;
    QString file;  // relative to ChapterGraphics/
    // Half the saved image's pixel width, so the page shows the double-resolution image at its
    // logical size.
    int width;     // logical pixels; the image holds twice as many
};
std::vector<Figure> figures;
// Sorted by QString comparison, which is by character code and so case-sensitive; a term added
// twice keeps both entries, and indexPage lists each.
std::multimap<QString, QString> keywords;          // index term -> file

// The pages of one refrigerant, relative to the root.
struct RefrigerantPages {
    QString name, summary;
    QString programTable;                  // the program's own saturation table (its uneven rows)
    QString saturated[2], superheated[2];  // round values: [0] SI, [1] English
};
std::vector<RefrigerantPages> refrigerantPages;

// Returns null when the command is not registered; otherwise the form the command opened, after
// the event loop has had time to lay it out.
ChildForm* open(mdiOrvane& w, const QString& path) {
    if (!shell::registry::HasCommand(path)) return nullptr;
    ChildForm* form = w.RunCommand(path);
    settle(20);
    return form;
}

// Closes the form's sub-window, if it has one, and lets the event loop process the close before
// the next command opens a window.
void closeForm(mdiOrvane& w, ChildForm* form) {
    if (QMdiSubWindow* sub = w.SubWindowOf(form)) sub->close();
    settle(5);
}

// One table page from a command that opens the grid window.
void tableFromCommand(mdiOrvane& w, const QString& path, const QString& group, const QString& dir, const QStringList& terms) {
    // A command whose form is not a grid window is closed and skipped with a message only; it is
    // not counted as a failure.
    ChildForm* form = open(w, path);
    auto* table = qobject_cast<frmTable*>(form);
    if (!table) {
        if (form) closeForm(w, form);
        std::fprintf(stderr, "mkpages: no table window behind \"%s\" yet; left out\n", qPrintable(path));
        return;
    }
    // The file name and list entry follow the window's own title, so for the refrigerant tables
    // they name the refrigerant selected before the command.
    const QString title = table->windowTitle();
    const QString file = dir + '/' + stemOf(title) + QStringLiteral(".htm");
    write(file, page(title, gridHtml(*table->griData), dir));
    tables.push_back({title, file, group});
    for (const QString& t : terms) keywords.emplace(t, file);
    // The window is closed after writing, so each command opens its own fresh form.
    closeForm(w, table);
}

// The chart a window shows now: the largest drawing surface (with the surfaces inside it) on
// `target`, without the window's input controls and read-out panels around it.
ui::DrawingSurface* shownChart(QWidget& target) {
    // Each visible surface is walked up to its outermost chart surface and the one with the
    // largest area wins; on equal areas the first found stays.
    ui::DrawingSurface* chart = nullptr;
    for (ui::DrawingSurface* s : target.findChildren<ui::DrawingSurface*>()) {
        if (!s->isVisibleTo(&target)) continue;
        ui::DrawingSurface& root = ui::ChartRoot(*s);
        if (!chart || root.width() * root.height() > chart->width() * chart->height()) chart = &root;
    }
    return chart;
}

// The chart of a window, or of one tab of it, drawn again by the window's own drawing code at
// twice the resolution, so text and lines stay crisp on the page.  The window is sized so that
// the chart comes out `chartSize` logical pixels large (or as near as the window allows), which
// fits the browser's window.
void figureFromCommand(mdiOrvane& w, const QString& path, const QString& tabText, const QString& title, QSize chartSize) {
    // Sizes the window twice: once roughly, then corrected by the difference between the chart
    // size asked for and the size the chart actually got.
    ChildForm* form = open(w, path);
    if (!form) {
        std::fprintf(stderr, "mkpages: \"%s\" is not available yet; figure left out\n", qPrintable(path));
        return;
    }
    QWidget* target = form;
    QMdiSubWindow* sub = w.SubWindowOf(form);
    // Starts with the chart size plus a fixed 300 by 200 pixels for the controls around the chart;
    // the second resize below corrects this.
    if (sub) sub->resize(chartSize + QSize(300, 200));
    form->Form_Resize();
    settle(20);
    if (!tabText.isEmpty()) {
        bool found = false;
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                // '&' is removed so a keyboard mnemonic in the tab label does not stop the match;
                // there is no break, so if several tabs match in any tab widget, the last one is
                // the target.
                if (tabs->tabText(i).remove('&').compare(tabText, Qt::CaseInsensitive) == 0) {
                    tabs->setCurrentIndex(i);
                    settle(40);
                    target = tabs->widget(i);
                    found = true;
                }
            }
        }
        // A missing tab is counted as a failure, but the chart is still looked for on the whole
        // form.
        if (!found) fail(QStringLiteral("\"%1\" has no tab \"%2\"").arg(path, tabText));
    }
    const QString file = stemOf(title) + QStringLiteral(".png");
    ui::DrawingSurface* chart = shownChart(*target);
    if (chart && sub) {
        // E.g. asked for 620×465 and the chart came out 600×450: the sub-window grows by 20×15;
        // the chart is then found again after the form has laid itself out.
        sub->resize(sub->size() + chartSize - chart->size());
        form->Form_Resize();
        settle(20);
        chart = shownChart(*target);
    }
    if (!chart) {
        fail(QStringLiteral("\"%1\" shows no chart").arg(path));
    } else {
        // The image holds kRatio times the logical pixels; the same ratio divides the width back
        // for the img width attribute.
        constexpr qreal kRatio = 2.0;
        const QImage img = ui::ChartImage(*chart, kRatio);
        if (!img.save(outDir + QStringLiteral("/ChapterGraphics/") + file)) fail("cannot write figure " + file);
        else figures.push_back({title, file, qRound(img.width() / kRatio)});
    }
    // The index entry is added whether or not the image was saved.
    keywords.emplace(title, QStringLiteral("ChapterGraphics/ChapterGraphics.htm#") + stemOf(title));
    closeForm(w, form);
}

// The saturated and superheated tables of every refrigerant at round values, in SI and English
// units, from the program's own interpolation in its property tables.
void roundRefrigerantPages() {
    // UseSIUnits is global and the loop below switches it; it is saved here and restored after all
    // refrigerants.
    const int16_t units = UseSIUnits;
    for (const RefrigerantInfo& info : RefrigerantCatalogue()) {
        clsRefrigerant r;
        // A fresh object per refrigerant, loaded by name from the catalogue.
        r.GetRefrigerantData(info.name);
        const QString name = QString::fromStdString(info.name);
        RefrigerantPages pages{name, QString::fromStdString(EnvironmentalSummary(info)), {}, {}, {}};
        // Finds the program's own saturation table among the pages written earlier by a title
        // ending in " of " plus the name; so this must run after main's saturation-table loop, and
        // with no match the link stays empty.
        for (const auto& t : tables)
            if (t.group == QLatin1String("Refrigerants") && t.title.endsWith(QStringLiteral(" of ") + name)) pages.programTable = t.file;
        // SI first (si = 1), then English; SI pages go to slot [0] and English to slot [1].
        for (int si = 1; si >= 0; --si) {
            UseSIUnits = static_cast<int16_t>(si);
            const QString system = si ? QStringLiteral("SI units") : QStringLiteral("English units");
            const QString step = si ? QStringLiteral("every 5 °C") : QStringLiteral("every 10 °F");
            const QString stem = stemOf(name) + (si ? QStringLiteral("_SI") : QStringLiteral("_English"));
            // %1 takes the environmental summary and %2 an extra sentence, which only the
            // superheated page fills; the saturated page passes an empty string.
            const QString note = QStringLiteral(
                "<p>%1. Values interpolated by Orvane in its property tables, as its screens do; enthalpy and "
                "entropy on the same reference as Orvane's tables.%2</p>\n");
            // Problems from both tables of one unit system are gathered here and then reported
            // through fail().
            QStringList problems;

            const QString satFile = QStringLiteral("tables/") + stem + QStringLiteral("_saturated.htm");
            const QString satTitle = QStringLiteral("%1 saturated, %2 (%3)").arg(name, step, system);
            write(satFile, page(satTitle,
                                note.arg(pages.summary.toHtmlEscaped(), QString()) +
                                    mkpages::SaturatedRoundTable(r, &problems),
                                QStringLiteral("tables")));
            const QString supFile = QStringLiteral("tables/") + stem + QStringLiteral("_superheated.htm");
            const QString supTitle = QStringLiteral("%1 superheated vapour, %2 (%3)").arg(name, step, system);
            write(supFile, page(supTitle,
                                note.arg(pages.summary.toHtmlEscaped(),
                                         QStringLiteral(" Each pressure's first row is its saturated vapour.")) +
                                    mkpages::SuperheatedRoundTables(r, &problems),
                                QStringLiteral("tables")));
            for (const QString& p : problems) fail(p);
            pages.saturated[si ? 0 : 1] = satFile;
            pages.superheated[si ? 0 : 1] = supFile;
            // Index entries are added only in the SI pass, so each refrigerant's terms link to its
            // SI pages.
            if (si) {
                keywords.emplace(QStringLiteral("Saturated properties at round temperatures, ") + name, satFile);
                keywords.emplace(QStringLiteral("Superheated properties, ") + name, supFile);
            }
        }
        refrigerantPages.push_back(pages);
    }
    UseSIUnits = units;
}

// Writes one summary table of all sites plus one monthly page per site, and adds each city to the
// index.
void weatherPages() {
    const auto sites = gDatabase->OpenRecordset("SELECT SiteID, CityName, Latitude, Longitude, Altitude, Tmax, Tmin, Tavg, "
                                                "HDD, CDD, Ih FROM WeatherSites ORDER BY SiteID");
    QString body = QStringLiteral(
        "<p>Annual summaries of the program's weather sites (typical-year data). Temperatures in °F, "
        "degree-days base 65 °F, Ih the mean daily global horizontal irradiation in Btu/ft²·day. "
        "Longitudes are positive west. Each city links to its monthly values.</p>\n<table>\n"
        "<tr><th>City</th><th>Latitude</th><th>Longitude</th><th>Altitude (ft)</th><th>Mean max.</th>"
        "<th>Mean min.</th><th>Mean</th><th>HDD</th><th>CDD</th><th>Ih</th></tr>\n");
    auto rs = sites;
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    // Sites come in SiteID order, which is also the row order of the summary table.
    for (rs.MoveFirst(); !rs.EOFReached(); rs.MoveNext()) {
        const int id = rs.Field("SiteID").AsInt32();
        const QString city = QString::fromStdString(rs.Field("CityName").AsString());
        // Named by SiteID, so each site has its own page and the summary row links to it in the
        // same tables folder.
        const QString file = QStringLiteral("site%1.htm").arg(id);
        body += QStringLiteral("<tr><td style=\"text-align:left\"><a href=\"%1\">%2</a></td>").arg(file, city.toHtmlEscaped());
        // Values are shown as the database gives them as text, without rounding or unit
        // conversion.
        for (const char* f : {"Latitude", "Longitude", "Altitude", "Tmax", "Tmin", "Tavg", "HDD", "CDD", "Ih"})
            body += QStringLiteral("<td>%1</td>").arg(QString::fromStdString(rs.Field(f).AsString()));
        body += QStringLiteral("</tr>\n");

        // The site id is passed as a bound parameter; months come ordered by their number.
        auto m = gDatabase->OpenRecordset("SELECT Month, Tmax, Tmin, Tavg, HDD, CDD, Ih FROM AnnualData WHERE SiteID = ? "
                                          "ORDER BY Month",
                                          {core::Param{int64_t{id}}});
        QString mb = QStringLiteral("<p><a href=\"weather.htm\">All weather sites</a></p><table>\n<tr><th>Month</th>"
                                    "<th>Mean max. (°F)</th><th>Mean min. (°F)</th><th>Mean (°F)</th><th>HDD</th><th>CDD</th>"
                                    "<th>Ih (Btu/ft²·day)</th></tr>\n");
        for (m.MoveFirst(); !m.EOFReached(); m.MoveNext()) {
            const int month = m.Field("Month").AsInt32();
            // A month number outside 1–12 is shown as "?".
            mb += QStringLiteral("<tr><th>%1</th>").arg(QString::fromLatin1(month >= 1 && month <= 12 ? months[month - 1] : "?"));
            for (const char* f : {"Tmax", "Tmin", "Tavg", "HDD", "CDD", "Ih"})
                mb += QStringLiteral("<td>%1</td>").arg(QString::fromStdString(m.Field(f).AsString()));
            mb += QStringLiteral("</tr>\n");
        }
        write(QStringLiteral("tables/") + file, page(QStringLiteral("Weather summary: ") + city, mb + "</table>\n", "tables"));
        keywords.emplace(city, QStringLiteral("tables/") + file);
    }
    write(QStringLiteral("tables/weather.htm"), page(QStringLiteral("Weather summaries of the weather sites"), body + "</table>\n", "tables"));
    // Only the summary enters the list of tables; the site pages are reached from it and from the
    // index by city name.
    tables.push_back({QStringLiteral("Weather summaries of the weather sites"), QStringLiteral("tables/weather.htm"),
                      QStringLiteral("Weather")});
    keywords.emplace(QStringLiteral("Weather sites"), QStringLiteral("tables/weather.htm"));
    keywords.emplace(QStringLiteral("Degree-days"), QStringLiteral("tables/weather.htm"));
}

// Returns an empty string when the group has no entries, so callers can leave out the group's
// heading too.
QString listOf(const QString& group, const QString& fromDir) {
    QString h = QStringLiteral("<ul>\n");
    bool any = false;
    for (const Entry& e : tables)
        if (e.group == group) {
            h += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(linkTo(fromDir, e.file), e.title.toHtmlEscaped());
            any = true;
        }
    return any ? h + QStringLiteral("</ul>\n") : QString();
}

// The page of the figures: a list of their titles, then each figure under its title.
void figuresPage() {
    // Anchors are the title stems, the same ones figureFromCommand and refrigerantTable link to.
    QString body = QStringLiteral("<p>Figures drawn by Orvane itself, in English units.</p>\n<ul>\n");
    for (const Figure& f : figures)
        body += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(stemOf(f.title), f.title.toHtmlEscaped());
    body += QStringLiteral("</ul>\n");
    for (const Figure& f : figures)
        body += QStringLiteral("<h2><a name=\"%1\"></a>%2</h2>\n<p><img src=\"%3\" width=\"%4\"></p>\n")
                    .arg(stemOf(f.title), f.title.toHtmlEscaped(), f.file)
                    .arg(f.width);
    write(QStringLiteral("ChapterGraphics/ChapterGraphics.htm"), page(QStringLiteral("Chapter figures"), body, "ChapterGraphics"));
}

// The page of the unit conversion tables, all on one page.
void conversionPage() {
    QString body = QStringLiteral("<p>Multiply a value in the first unit by the factor to get the second.</p>\n");
    // Tables of the "Conversion" group were written to the conv folder, so links from
    // conv/conv.htm are written with "../" like every other page folder.
    body += listOf(QStringLiteral("Conversion"), QStringLiteral("conv"));
    for (const Entry& e : tables)
        if (e.group == QLatin1String("Conversion")) {
            // Each conversion page already written is read back and its table copied in; a file
            // that cannot be read gives empty text, no table is found, and that entry is left out.
            QFile f(outDir + '/' + e.file);
            f.open(QIODevice::ReadOnly);
            const QString html = QString::fromUtf8(f.readAll());
            // Takes the first "<table>" to the last "</table>"; 8 is the length of "</table>",
            // e.g. a = 100 and b = 500 copy 408 characters, ending just after the closing tag.
            const int a = html.indexOf(QLatin1String("<table>")), b = html.lastIndexOf(QLatin1String("</table>"));
            if (a >= 0 && b > a) body += QStringLiteral("<h2>%1</h2>\n").arg(e.title.toHtmlEscaped()) + html.mid(a, b + 8 - a);
        }
    write(QStringLiteral("conv/conv.htm"), page(QStringLiteral("Unit conversion tables"), body, "conv"));
    keywords.emplace(QStringLiteral("Unit conversions"), QStringLiteral("conv/conv.htm"));
}

// The refrigerants' pages, one row per refrigerant.
QString refrigerantTable() {
    // tablist.htm sits at the root, so the root-relative file names stored earlier are used as
    // links unchanged.
    QString h = QStringLiteral(
        "<p>Saturated properties every 5 °C and 10 °F, superheated vapour at round pressures every 5 °C and "
        "10 °F, the program's own saturation table at its stored temperatures, and the P-h and T-s diagrams.</p>\n"
        "<table>\n<tr><th rowspan=\"2\">Refrigerant</th><th colspan=\"2\">Saturated</th><th colspan=\"2\">Superheated</th>"
        "<th rowspan=\"2\">Stored table</th><th colspan=\"2\">Diagrams</th></tr>\n"
        "<tr><th>SI</th><th>English</th><th>SI</th><th>English</th><th>P-h</th><th>T-s</th></tr>\n");
    // An empty file name (a page not made) gives an empty cell instead of a broken link.
    auto cell = [](const QString& file, const QString& text) {
        return file.isEmpty() ? QStringLiteral("<td></td>") : QStringLiteral("<td><a href=\"%1\">%2</a></td>").arg(file, text);
    };
    // Links a diagram only if its figure was actually saved, by matching the exact title given in
    // main.
    auto figure = [](const QString& title) {
        for (const Figure& f : figures)
            if (f.title == title) return QStringLiteral("ChapterGraphics/ChapterGraphics.htm#") + stemOf(title);
        return QString();
    };
    for (const RefrigerantPages& r : refrigerantPages) {
        // The row is headed by the environmental summary rather than the bare name.
        h += QStringLiteral("<tr><th style=\"text-align:left\">%1</th>").arg(r.summary.toHtmlEscaped());
        h += cell(r.saturated[0], QStringLiteral("°C")) + cell(r.saturated[1], QStringLiteral("°F")) +
             cell(r.superheated[0], QStringLiteral("°C")) + cell(r.superheated[1], QStringLiteral("°F")) +
             cell(r.programTable, QStringLiteral("table")) +
             cell(figure(QStringLiteral("P-h diagram of ") + r.name), QStringLiteral("P-h")) +
             cell(figure(QStringLiteral("T-s diagram of ") + r.name), QStringLiteral("T-s"));
        h += QStringLiteral("</tr>\n");
    }
    return h + QStringLiteral("</table>\n");
}

// The list of all tables by group.
void tableListPage() {
    QString body;
    // The refrigerant pages come first, and only when any were made.
    if (!refrigerantPages.empty()) body += QStringLiteral("<h2>Refrigerant property tables</h2>\n") + refrigerantTable();
    // Headings in fixed order; tables of the "Refrigerants" group are not listed here but reached
    // through the refrigerant table above.
    const std::pair<const char*, const char*> groups[] = {
        {"ASHRAE", "Cooling-load tables (CLTD, CLF, SHGF) and layer codes"},
        {"Design", "Design conditions"},                  {"Weather", "Weather data"},
        {"Conversion", "Unit conversions"}};
    for (const auto& [g, heading] : groups) {
        const QString list = listOf(QString::fromLatin1(g), {});
        if (!list.isEmpty()) body += QStringLiteral("<h2>%1</h2>\n").arg(QString::fromUtf8(heading)) + list;
    }
    write(QStringLiteral("tablist.htm"), page(QStringLiteral("List of all appendices tables"), body, {}));
}

// The lookup index: every term in alphabetical order.
void indexPage() {
    // The multimap's order gives the alphabetical order; file names are root-relative, matching
    // contents.htm at the root.
    QString body = QStringLiteral("<ul>\n");
    for (const auto& [term, file] : keywords)
        body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(file, term.toHtmlEscaped());
    write(QStringLiteral("contents.htm"), page(QStringLiteral("Lookup reference for all tables"), body + "</ul>\n", {}));
}

// The data sources page, from the data README.
void sourcesPage(const char* readme) {
    // A README that cannot be read is counted as a failure, but the page is still written from
    // empty text.
    QFile f(QString::fromLocal8Bit(readme));
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read the data README"));
    QTextDocument doc;
    doc.setMarkdown(QString::fromUtf8(f.readAll()));
    QString html = doc.toHtml();
    const int a = html.indexOf(QLatin1String("<body")), b = html.lastIndexOf(QLatin1String("</body>"));
    // Keeps only what lies between the end of the opening body tag and "</body>", so the
    // document's own head and style do not end up inside page()'s body.
    if (a >= 0 && b > a) html = html.mid(html.indexOf('>', a) + 1, b - html.indexOf('>', a) - 1);
    write(QStringLiteral("sources.htm"), page(QStringLiteral("Data sources"), html, {}));
}

// The help page of the appendix browser.
void helpPage() {
// Written in help/, so the link to the sources page climbs one folder with "../".
write(QStringLiteral("help/help.htm"),
      page(QStringLiteral("Help"),
           QStringLiteral(
               "<h2>Using the appendices</h2><p>The toolbar opens the fixed pages: <b>Home</b> this collection's main page, "
               "<b>List</b> the list of all tables, <b>Find</b> an alphabetical index of what the tables and figures hold, "
               "<b>Units</b> the unit conversion tables, <b>Figures</b> the charts drawn by Orvane. <b>Back</b> and "
               "<b>Forward</b> move through the pages seen; <b>Stop</b> cancels a web request.</p>"
               "<p><b>Orvane</b> brings a running Orvane to the front, one you started yourself too, and starts the "
               "program when none is running. "
               "<b>Web</b>, <b>Links</b> and <b>Update</b> open the maker's web pages; they need a network connection "
               "and an address in the <code>[web]</code> section of <code>appendices.conf</code> (beside the program, or "
               "your own in <code>~/.config/orvane</code>); a button without one is greyed out.</p>"
               "<h2>Where the numbers come from</h2><p>Every table is filled by Orvane from its reference database; "
               "the sources of the data are listed on the <a href=\"../sources.htm\">Data sources</a> page. The "
               "refrigerant property tables are given in SI and English units, at round temperatures (every 5 °C and "
               "10 °F) and round pressures, interpolated as Orvane's own screens interpolate; the other tables are in "
               "English units, and Orvane itself shows every table in SI units as well.</p>"),
           QStringLiteral("help")));
}

// The main page.
void mainPage() {
    const QString body = QStringLiteral(
        "<p>Reference tables, unit conversions and figures for the study of heating, ventilating, air conditioning "
        "and refrigeration, taken from Orvane's reference data.</p><ul>"
        "<li><a href=\"tablist.htm\">List of all appendices tables</a></li>"
        "<li><a href=\"contents.htm\">Lookup reference for all tables</a></li>"
        "<li><a href=\"conv/conv.htm\">Unit conversion tables</a></li>"
        "<li><a href=\"ChapterGraphics/ChapterGraphics.htm\">Chapter figures</a></li>"
        "<li><a href=\"sources.htm\">Data sources</a></li>"
        "<li><a href=\"help/help.htm\">Help</a></li></ul>");
    // Every link in the body is root-relative, which matches Index.htm at the root.
    write(QStringLiteral("Index.htm"), page(QStringLiteral("Orvane appendices"), body, {}));
}

} // namespace

// Returns 2 for wrong arguments or when the program cannot start, 1 when any problem was counted,
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkpages <program folder> <output folder> <data README>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    outDir = QString::fromLocal8Bit(argv[2]);
    // The whole output folder is deleted first, so every run starts from an empty tree.
    QDir(outDir).removeRecursively();
    // Made up front because figures are saved directly with QImage::save, which does not create
    // folders, unlike write().
    QDir().mkpath(outDir + QStringLiteral("/ChapterGraphics"));

    QString cause;
    mdiOrvane* w = shell::StartUp(programDir, &cause);
    if (!w) {
        std::fprintf(stderr, "mkpages: the program cannot start: %s\n", qPrintable(cause));
        return 2;
    }
    w->resize(1400, 1000);
    // The main window is shown before any command, so the forms it opens are visible and laid out
    // when charts are measured.
    w->show();
    settle(20);

    // Refrigerant saturation tables, one per refrigerant.
    const auto& refrigerants = shell::RefrigerantNames();
    const int nRefrigerants = static_cast<int>(refrigerants.size());
    // 1-based position of R22 in the refrigerant list, used to reselect it after each refrigerant
    // loop; without R22 the position is one past the last.
    const int r22 = static_cast<int>(std::find(refrigerants.begin(), refrigerants.end(), QStringLiteral("R22")) -
                                     refrigerants.begin()) + 1;
    // Menu positions are 1-based; each refrigerant is selected before the command so the window
    // shows, and its title names, that refrigerant.
    for (int i = 1; i <= nRefrigerants; ++i) {
        w->mnuRefrigerant_Click(i);
        tableFromCommand(*w, QStringLiteral("Refrigerants/Saturated data tables"), QStringLiteral("Refrigerants"),
                         QStringLiteral("tables"), {QStringLiteral("Saturated properties, ") + refrigerants[i - 1]});
    }
    w->mnuRefrigerant_Click(r22);

    // Every table of the Lookup menu that the program fills into its grid window.
    for (const QString& path : shell::ScreenCommandPaths()) {
        if (!path.startsWith(QLatin1String("Lookup/"))) continue;
        const QString leaf = path.section('/', -1);
        if (path.startsWith(QLatin1String("Lookup/Conversion factors/")))
            tableFromCommand(*w, path, QStringLiteral("Conversion"), QStringLiteral("conv"),
                             {leaf + QStringLiteral(" conversion factors")});
        else if (path.startsWith(QLatin1String("Lookup/Weather data/Design")))
            tableFromCommand(*w, path, QStringLiteral("Design"), QStringLiteral("tables"), {leaf, QStringLiteral("Design conditions")});
        else if (path.startsWith(QLatin1String("Lookup/ASHRAE data/")))
            tableFromCommand(*w, path, QStringLiteral("ASHRAE"), QStringLiteral("tables"), {leaf});
    }
    weatherPages();

    // Figures, drawn by the program itself.
    // The browser's window is 667 pixels wide: a figure of 620 fits it beside the margins.
    const QSize big(620, 465);
    figureFromCommand(*w, QStringLiteral("Psychrometrics/Psychrometric chart"), {}, QStringLiteral("Psychrometric chart"), big);
    // Titles end in the refrigerant's name exactly as refrigerantTable looks them up with "P-h
    // diagram of " and "T-s diagram of ".
    for (int i = 1; i <= nRefrigerants; ++i) {
        w->mnuRefrigerant_Click(i);
        figureFromCommand(*w, QStringLiteral("Refrigerants/P-h diagram"), {}, QStringLiteral("P-h diagram of ") + refrigerants[i - 1], big);
        figureFromCommand(*w, QStringLiteral("Refrigerants/T-s diagram"), {}, QStringLiteral("T-s diagram of ") + refrigerants[i - 1], big);
    }
    w->mnuRefrigerant_Click(r22);
    // Needs the saturation-table entries gathered above for its links to the stored tables, and is
    // made before tableListPage, which lists these pages.
    roundRefrigerantPages();
    figureFromCommand(*w, QStringLiteral("Refrigerants/Absorption cycle"), QStringLiteral("LiBr enthalpy chart"),
                      QStringLiteral("Enthalpy of LiBr-water solutions"), big);
    figureFromCommand(*w, QStringLiteral("Loads/CLTD calculations"), QStringLiteral("Graphs"),
                      QStringLiteral("CLTD hourly cooling loads of the example building"), big);
    figureFromCommand(*w, QStringLiteral("Lookup/Solar calculations/Solar declination"), QStringLiteral("Declination graph"),
                      QStringLiteral("Solar declination through the year"), big);
    figureFromCommand(*w, QStringLiteral("Lookup/Solar calculations/Hour angle and equation of time"),
                      QStringLiteral("Equation of time plot"),
                      QStringLiteral("Equation of time"), big);
    figureFromCommand(*w, QStringLiteral("Lookup/Solar calculations/Sunrise angle and total hours of sunlight"),
                      QStringLiteral("Length of day plot"), QStringLiteral("Hours of daylight"), big);

    // The list, index and README pages follow everything that adds tables, figures or index terms;
    // conversionPage itself adds a term, so indexPage must follow it.
    figuresPage();
    conversionPage();
    tableListPage();
    indexPage();
    sourcesPage(argv[3]);
    helpPage();
    mainPage();

    std::printf("mkpages: %zu tables, %zu figures written to %s\n", tables.size(), figures.size(), qPrintable(outDir));
    // The main window is deleted before the program is shut down.
    delete w;
    shell::ShutDown();
    return failures ? 1 : 0;
}
