// The read-only table control used by every table of the program.
//
// A grid of Rows x Cols text cells; the first FixedRows rows and FixedCols columns are headers
// (grey, frozen while the rest scrolls).  Cells carry text, an optional background colour and a
// bold flag.  Column widths and row heights are in twips; each column has an alignment.  With
// MergeCells = flexMergeFree, neighbouring cells holding the same non-empty text merge: across a
// row whose MergeRow flag is set, down a column whose MergeCol flag is set (rows first, then
// columns over the cells left single).  Merges never cross the boundary between fixed and
// scrolling cells.  With WordWrap the text of a cell wraps inside its (fixed) height.
//
// Filling is cheap: cells are plain values and the merge layout is recomputed once, on the next
// paint or query, not per assignment.  Ctrl+C copies the whole grid (CopyGridToClipboard); other
// keys change nothing (the scroll keys scroll).
#pragma once
#include <QAbstractScrollArea>
#include <QRect>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// MergeCells values.
enum MergeCellsKind : int16_t { flexMergeNever = 0, flexMergeFree = 1 };

// ColAlignment values (horizontal x vertical); General = text left, numbers right, centred vertically.
enum AlignmentKind : int16_t {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

class Grid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Default sizes of new rows and columns, twips.
    static constexpr int kDefaultRowHeight = 240;
    static constexpr int kDefaultColWidth = 960;

    // ---- shape ----
    // Changing Rows/Cols keeps the cells that remain (Rows = 1 clears all but the first row).
    int Rows() const { return rows_; }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);
    // Clamped to the number of rows/columns.
    int FixedRows() const;
    void SetFixedRows(int n);
    int FixedCols() const;
    void SetFixedCols(int n);
    // The header row that holds the columns' units ("°F", "kBtu/hr", "-" for none), or -1.  A
    // copied or saved table gives them in parentheses after the column's heading.
    int UnitsRow() const { return unitsRow_; }
    void SetUnitsRow(int row) { unitsRow_ = row; }
    // Removes every text, colour and bold flag (shape, sizes and flags stay).
    void Clear();

    // ---- cells (indices outside the grid throw std::out_of_range) ----
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // -1 = the default background (grey for fixed cells, white otherwise).
    int32_t CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, int32_t bgr);
    bool CellFontBold(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);

    // ---- layout ----
    int RowHeight(int row) const;            // twips
    void SetRowHeight(int row, int twips);   // negative values are refused
    int ColWidth(int col) const;             // twips
    void SetColWidth(int col, int twips);    // negative values are refused
    int16_t ColAlignment(int col) const;
    void SetColAlignment(int col, int16_t alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    // ---- merging ----
    int16_t MergeCells() const { return mergeCells_; }
    void SetMergeCells(int16_t kind);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool on);
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool on);
    // A column whose equal neighbours merge only within the fixed (heading) rows: a heading over
    // two rows shows as one cell while equal data cells below stay apart.
    bool MergeColHeadingsOnly(int col) const;
    void SetMergeColHeadingsOnly(int col, bool on);
    // The merged range holding a cell (x = first column, y = first row); a single cell if unmerged.
    QRect MergedRange(int row, int col) const;

    // Width of a text in twips in the grid's font (for sizing columns to their contents).
    int TextWidthTwips(const QString& text) const;
    // Widens a column (never narrows it) so the widest text among its unmerged cells shows whole.
    void FitColWidth(int col);
    // Cells (x = column, y = row; the first cell of a merged range) whose text does not show whole
    // in its cell or merged range: too wide on one line, or, with word wrap, too tall.
    QList<QPoint> ClippedCells() const;

    // Where the cell (its merged range) stands in the viewport now, in pixels, after scrolling;
    // empty when it is scrolled out of sight.
    QRect CellRect(int row, int col) const;

    // The whole grid as text: cells separated by tabs, each row ended by one line feed.
    QString ClipboardText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // "Copy" and "Save as CSV…".
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Cell {
        QString text;
        int32_t back = -1;
        bool bold = false;
    };
    struct Span {
        int row, col, rows, cols;
    };
    const Cell& At(int r, int c) const;
    Cell& At(int r, int c);
    void CheckCell(int r, int c) const;
    void Reshape(int rows, int cols);
    void Invalidate(bool layout);
    void EnsureLayout() const;
    void UpdateScrollBars();
    void PaintRegion(QPainter& p, int r0, int r1, int c0, int c1, int dx, int dy, const QRect& clip) const;
    int ColX(int c) const { return colX_[c]; }
    int RowY(int r) const { return rowY_[r]; }

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int unitsRow_ = -1;
    std::vector<Cell> cells_;
    std::vector<int> rowHeight_, colWidth_;  // twips
    std::vector<int16_t> colAlign_;
    static constexpr char kMergeHeadingsOnly = 2;   // mergeCol_ value: merge within the fixed rows
    std::vector<char> mergeRow_, mergeCol_;
    int16_t mergeCells_ = flexMergeNever;
    bool wordWrap_ = false;

    bool scrollUpdateQueued_ = false;

    // Derived layout, rebuilt lazily.
    mutable bool layoutDirty_ = true;
    mutable bool spansDirty_ = true;
    mutable std::vector<int> colX_, rowY_;   // pixel offsets, size cols+1 / rows+1
    mutable std::vector<Span> spans_;
    mutable std::vector<int> spanOf_;        // per cell, index into spans_ or -1
};

// Copies the grid to the clipboard as tab-separated text with a single line feed after every row:
// its data table (GridTable in ui/ChartExport.h: one heading row, numbers without their units,
// the units in the headings).  Shows "Copying table to clipboard...please stand by"
// through the status handler while it works and clears it afterwards.
void CopyGridToClipboard(Grid& grid);

// The main window installs a handler that shows a text in the first panel of its status bar (and
// makes it visible at once).  Without a handler status texts are dropped.
using StatusTextHandler = std::function<void(const QString&)>;
void SetStatusTextHandler(StatusTextHandler handler);
// Shows a status text through the installed handler.
void SetStatusText(const QString& text);

} // namespace ui
