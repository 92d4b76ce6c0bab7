// Charts and grids leave the program: the clipboard (a picture at twice the screen resolution plus
// the chart's data as tab-separated text), PNG, SVG and CSV files, the printer and PDF.
//
// A chart is a top-level drawing surface with the surfaces placed inside it (a plot inside its
// frame).  It is exported by drawing it again, through its window's own drawing code, into the
// target painter (see DrawingSurface::BeginRedirect), so SVG, PDF and print are vector graphics.
#pragma once
#include "ui/DrawingSurface.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <initializer_list>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace ui {

class Grid;

// The outermost drawing surface that holds `surface` (itself when it is not inside another).
DrawingSurface& ChartRoot(DrawingSurface& surface);

// The picture of a chart that leaves the program: the chart drawn again surface by surface (each
// plot over its container, as on screen) on white, the plots' frames, whatever the drawing puts
// past its outermost surface's edge (tick labels), and the titles the drawing does not show
// itself (DrawingSurface::ChartTitles; a chart without any takes its window's caption and tab), all
// inside a margin.  Sizes are logical pixels.
class ChartPicture {
public:
    explicit ChartPicture(DrawingSurface& root);
    ~ChartPicture();
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;
    QSize Size() const;
    // Where the outermost surface's top-left corner lands in the picture.
    QPointF Origin() const;
    // The picture with its top-left corner at the painter's origin.
    void Draw(QPainter& p) const;

    struct Layer;

private:
    std::vector<Layer> layers_;
    DrawingSurface::Titles titles_;
    QRectF plot_, bounds_, titleRect_, xAxisRect_, yAxisRect_;
};

// The head of a printed page or PDF: the program, the window's caption, the tab on show and the
// date, then the inputs that produced what is printed (ChildForm::InputSummary).
struct PrintHead {
    QString caption;
    QString tab;
    QString date;  // ISO 8601, the same in every locale
    QStringList inputs;
    QString Title() const;  // "Orvane: caption: tab"
    QString Html() const;
};
// The head for what `form` shows now.
PrintHead HeadOf(QWidget& form);

// The chart (ChartPicture) drawn into an image of `ratio` device pixels per logical pixel.
QImage ChartImage(DrawingSurface& root, qreal ratio);
// "Save as PNG": the image at twice the screen resolution, opaque.
bool SaveChartPng(DrawingSurface& root, const QString& file);
bool SaveChartSvg(DrawingSurface& root, const QString& file);
// The chart scaled to the printer's page, keeping its proportions, under the head when given.
void PrintChart(DrawingSurface& root, QPrinter& printer, const PrintHead* head = nullptr);
// Image at twice the screen resolution, and the chart's data as text when it has any.
void CopyChart(DrawingSurface& root);
// The chart's data: every surface's series, tab-separated.
QString ChartText(DrawingSurface& root);
// The chart's data alone, as text (Ctrl+Shift+C, "Copy data"); false when it has none.
bool CopyChartData(DrawingSurface& root);

// A chart's series as the clipboard carries them (DrawingSurface::SetChartData): a tab-separated
// header row, then one row per point, numbers to 6 significant digits, '\n' line ends.
class SeriesTable {
public:
    explicit SeriesTable(const QStringList& header);
    void Row(std::initializer_list<double> values) { Append(values.begin(), values.size()); }
    void Row(const std::vector<double>& values) { Append(values.data(), values.size()); }
    const QString& Text() const { return text_; }

private:
    void Append(const double* values, size_t count);
    QString text_;
};

// The first line of a saved table: its numbers are the program's own, with a decimal point, in any
// locale, so a spreadsheet set to a decimal comma is told how to import it.
inline constexpr const char* kCsvHeaderComment =
    "# Orvane table: numbers with a decimal point and fields separated by commas";

// The grid as a data table for a spreadsheet: one heading row, then the body rows, every column.
// A heading joins the header rows' texts over its column (a group caption over its own: "Winter
// Design 99% DB").  A column whose every filled body cell is a number followed by the same unit
// ("115 ft", "1,534 Btu/hr", "61.17°N") gives the numbers alone, ungrouped, and the unit in its
// heading ("Altitude (ft)"); degrees on both sides of the equator or the prime meridian
// ("34.93°S", "36.72°N") become signed, north and east positive.  Cells of "-" in such a column
// are left empty.  Other columns keep their texts.  The numbers are the program's own, with a
// decimal point in every locale, so what a spreadsheet reads does not depend on the desktop's
// language.
std::vector<QStringList> GridTable(const Grid& grid);
// GridTable as comma-separated values (RFC 4180 quoting), after the header comment line.
QString GridCsv(const Grid& grid);
// GridTable as the clipboard carries it: tab-separated, '\n' line ends.
QString GridTsv(const Grid& grid);
// The grid as an HTML table whose fixed rows are header rows (repeated on every printed page).
QString GridHtml(const Grid& grid);
void PrintGrid(const Grid& grid, const PrintHead& head, QPrinter& printer);
// An explanation or help text under the head, its sizes as on screen (points, not the printer's
// dots).
void PrintText(const QTextDocument& text, const PrintHead& head, QPrinter& printer);
void PrintGrid(const Grid& grid, const QString& title, QPrinter& printer);

// The chart, grid or text the user sees on `form` now (its current tab): a chart first, then a
// grid, then an explanation text, under the page head (HeadOf).  Returns false when there is
// nothing to print.
bool PrintForm(QWidget& form, QPrinter& printer);

// Context menus: "Copy", "Copy data" (with data), "Save as PNG…", "Save as SVG…" on charts; "Copy", "Save as CSV…" on grids.
void ShowChartMenu(DrawingSurface& surface, const QPoint& globalPos);
void ShowGridMenu(Grid& grid, const QPoint& globalPos);

} // namespace ui
