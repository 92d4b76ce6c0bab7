/*
 * Implements the read-only table: cells live in one row-major vector, and setters only mark cached
 * state stale through Invalidate. EnsureLayout rebuilds on demand the pixel edges of rows and
 * columns and the merged spans, which painting, CellRect, MergedRange, FitColWidth and
 * ClippedCells all read. paintEvent splits the viewport into four bands (scrolling body, top and
 * left frozen headers, corner), each drawn by PaintRegion with its own scroll offset.
 */
#include "ui/Grid.h"

#include <QContextMenuEvent>

#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

namespace {

constexpr int kCellPaddingX = 3;  // pixels of text inset in a cell
constexpr int kCellPaddingY = 1;
constexpr int kScrollStep = 20;
const QColor kBodyLine(0xC0, 0xC0, 0xC0);
const QColor kFixedLine(0x80, 0x80, 0x80);
const QColor kOutside(0xA0, 0xA0, 0xA0);

// Built on first use; while it holds no function SetStatusText does nothing.
StatusTextHandler& StatusHandler() {
    static StatusTextHandler handler;
    return handler;
}

// Thousands separators are dropped before parsing, so "1,234.5" counts as a number; blank text
// does not.
bool LooksNumeric(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

Qt::Alignment ToQtAlignment(int16_t a, const QString& text) {
    // General and any value outside 0..9 choose by content: numbers right, other text left.
    // Otherwise a / 3 is the horizontal part and a % 3 the vertical, so 7 gives h[2] | v[1], right
    // and centred.
    if (a == flexAlignGeneral || a < 0 || a > flexAlignGeneral)
        return (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

} // namespace

void SetStatusTextHandler(StatusTextHandler handler) { StatusHandler() = std::move(handler); }

void SetStatusText(const QString& text) {
    if (StatusHandler()) StatusHandler()(text);
}

Grid::Grid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(DefaultFont());
    viewport()->setFont(DefaultFont());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    // Builds the initial 2 × 2 grid with default sizes.
    Reshape(rows_, cols_);
}

Grid::~Grid() = default;

// ---------------------------------------------------------------- shape

void Grid::Reshape(int rows, int cols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // Rebuilt when the shape changes or cells_ is out of step with rows_ × cols_, as it is (empty)
    // when the constructor calls this.
    if (rows != rows_ || cols != cols_ || cells_.size() != size_t(rows) * cols) {
        std::vector<Cell> fresh(size_t(rows) * cols);
        const int keepR = std::min(rows, rows_), keepC = std::min(cols, cols_);
        // Old cells are moved only when cells_ matches the old shape; each kept cell goes from
        // index r × cols_ + c to r × cols + c, so 3 × 4 to 2 × 5 keeps the top-left 2 × 4 block.
        if (cells_.size() == size_t(rows_) * cols_)
            for (int r = 0; r < keepR; ++r)
                for (int c = 0; c < keepC; ++c) fresh[size_t(r) * cols + c] = std::move(cells_[size_t(r) * cols_ + c]);
        cells_ = std::move(fresh);
    }
    rows_ = rows;
    cols_ = cols;
    // resize keeps the sizes, alignments and merge flags of the remaining rows and columns and
    // gives new ones the defaults.
    rowHeight_.resize(rows, kDefaultRowHeight);
    mergeRow_.resize(rows, 0);
    colWidth_.resize(cols, kDefaultColWidth);
    colAlign_.resize(cols, flexAlignGeneral);
    mergeCol_.resize(cols, 0);
    Invalidate(true);
}

void Grid::SetRows(int rows) { Reshape(rows, cols_); }
void Grid::SetCols(int cols) { Reshape(rows_, cols); }
// The stored count is not clamped: 3 fixed rows on a 2-row grid read back as 2 and become 3 again
// once the grid grows.
int Grid::FixedRows() const { return std::min(fixedRows_, rows_); }
int Grid::FixedCols() const { return std::min(fixedCols_, cols_); }
void Grid::SetFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    Invalidate(true);
}
void Grid::SetFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    Invalidate(true);
}

void Grid::Clear() {
    // Merging depends on text, so spans are recomputed but the pixel layout is not.
    for (Cell& c : cells_) c = Cell{};
    Invalidate(false);
}

// ---------------------------------------------------------------- cells

void Grid::CheckCell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        throw std::out_of_range("Grid cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is outside the grid");
}
const Grid::Cell& Grid::At(int r, int c) const {
    CheckCell(r, c);
    return cells_[size_t(r) * cols_ + c];
}
Grid::Cell& Grid::At(int r, int c) {
    CheckCell(r, c);
    return cells_[size_t(r) * cols_ + c];
}

QString Grid::TextMatrix(int row, int col) const { return At(row, col).text; }
void Grid::SetTextMatrix(int row, int col, const QString& text) {
    At(row, col).text = text;
    Invalidate(false);
}
int32_t Grid::CellBackColor(int row, int col) const { return At(row, col).back; }
void Grid::SetCellBackColor(int row, int col, int32_t bgr) {
    // Every negative value becomes -1, the default background; others keep only their low 24 bits.
    At(row, col).back = bgr < 0 ? -1 : (bgr & 0xFFFFFF);
    Invalidate(false);
}
bool Grid::CellFontBold(int row, int col) const { return At(row, col).bold; }
void Grid::SetCellFontBold(int row, int col, bool bold) {
    At(row, col).bold = bold;
    Invalidate(false);
}

// ---------------------------------------------------------------- layout

int Grid::RowHeight(int row) const {
    // The per-index size, alignment and merge-flag accessors use vector::at, so a bad index throws
    // std::out_of_range; a negative size is ignored without error.
    return rowHeight_.at(row);
}
void Grid::SetRowHeight(int row, int twips) {
    if (twips < 0) return;
    rowHeight_.at(row) = twips;
    Invalidate(true);
}
int Grid::ColWidth(int col) const { return colWidth_.at(col); }
void Grid::SetColWidth(int col, int twips) {
    if (twips < 0) return;
    colWidth_.at(col) = twips;
    Invalidate(true);
}
int16_t Grid::ColAlignment(int col) const { return colAlign_.at(col); }
void Grid::SetColAlignment(int col, int16_t alignment) {
    colAlign_.at(col) = alignment;
    Invalidate(false);
}
void Grid::SetWordWrap(bool on) {
    wordWrap_ = on;
    Invalidate(false);
}

void Grid::SetMergeCells(int16_t kind) {
    mergeCells_ = kind;
    Invalidate(false);
}
bool Grid::MergeRow(int row) const { return mergeRow_.at(row) != 0; }
void Grid::SetMergeRow(int row, bool on) {
    mergeRow_.at(row) = on;
    Invalidate(false);
}
// Any nonzero flag reads as merging, so a headings-only column also reports true.
bool Grid::MergeCol(int col) const { return mergeCol_.at(col) != 0; }
void Grid::SetMergeCol(int col, bool on) {
    mergeCol_.at(col) = on;
    Invalidate(false);
}
bool Grid::MergeColHeadingsOnly(int col) const { return mergeCol_.at(col) == kMergeHeadingsOnly; }
void Grid::SetMergeColHeadingsOnly(int col, bool on) {
    // Turning headings-only off clears the column's merging entirely, even if full merging was set
    // before.
    mergeCol_.at(col) = on ? kMergeHeadingsOnly : 0;
    Invalidate(false);
}

int Grid::TextWidthTwips(const QString& text) const {
    // Advance width only, with no cell inset; FitColWidth measures with CellTextWidthTwips
    // instead.
    return static_cast<int>(std::lround(QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerPixel));
}

// Room a cell's text needs beyond its own extent: the inset on both sides and the grid line.
static int CellTextWidthTwips(const QFont& font, const QString& text) {
    const int pixels = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), 0, text).width() + 2 * kCellPaddingX + 2;
    return pixels * kTwipsPerPixel;
}

void Grid::FitColWidth(int col) {
    if (col < 0 || col >= cols_) return;
    // EnsureLayout brings spanOf_ up to date; cells of any merged range are skipped, since their
    // text spreads beyond this column.
    EnsureLayout();
    QFont bold = font();
    bold.setBold(true);
    int widest = 0;
    for (int r = 0; r < rows_; ++r) {
        if (spanOf_[size_t(r) * cols_ + col] >= 0) continue;
        const Cell& cell = cells_[size_t(r) * cols_ + col];
        if (!cell.text.isEmpty()) widest = std::max(widest, CellTextWidthTwips(cell.bold ? bold : font(), cell.text));
    }
    if (widest > colWidth_[col]) SetColWidth(col, widest);
}

QList<QPoint> Grid::ClippedCells() const {
    EnsureLayout();
    QList<QPoint> out;
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const Cell& cell = cells_[size_t(r) * cols_ + c];
            if (cell.text.isEmpty()) continue;
            int rows = 1, cols = 1;
            if (const int id = spanOf_[size_t(r) * cols_ + c]; id >= 0) {
                const Span& sp = spans_[id];
                // Only a span's first cell is tested, against the span's whole extent.
                if (sp.row != r || sp.col != c) continue;
                rows = sp.rows;
                cols = sp.cols;
            }
            // The room matches the inner rectangle paintCell draws into: the span's pixels less
            // the inset on both sides and the one-pixel grid line.
            const int w = colX_[c + cols] - colX_[c] - 2 * kCellPaddingX - 1;
            const int h = rowY_[r + rows] - rowY_[r] - 2 * kCellPaddingY - 1;
            const QFontMetrics fm(cell.bold ? bold : font());
            const QRect need = wordWrap_ ? fm.boundingRect(QRect(0, 0, std::max(w, 1), 100000), Qt::TextWordWrap, cell.text)
                                         : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, cell.text);
            // With word wrap the text may be one pixel taller than the room before it counts;
            // without wrap only the width is tested.
            if (need.width() > w || (wordWrap_ && need.height() > h + 1)) out << QPoint(c, r);
        }
    return out;
}

void Grid::Invalidate(bool layout) {
    // Any change can alter which texts merge, so spans are always marked stale; pixel edges only
    // when sizes or the shape change.
    spansDirty_ = true;
    if (layout) {
        layoutDirty_ = true;
        // Scroll ranges are updated once from the event loop however many layout changes precede
        // it; the timer is tied to this, so it does not fire after the grid is destroyed.
        if (!scrollUpdateQueued_) {
            scrollUpdateQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                scrollUpdateQueued_ = false;
                UpdateScrollBars();
            });
        }
    }
    viewport()->update();
}

// Const so painting and queries can rebuild the mutable caches themselves.
void Grid::EnsureLayout() const {
    if (layoutDirty_) {
        colX_.assign(cols_ + 1, 0);
        // colX_ and rowY_ are running sums with one entry more than columns or rows: columns of 64
        // and 80 pixels give {0, 64, 144}, so colX_[c + n] - colX_[c] is the width of n columns
        // from c.
        for (int c = 0; c < cols_; ++c) colX_[c + 1] = colX_[c] + TwipsToPixels(colWidth_[c]);
        rowY_.assign(rows_ + 1, 0);
        for (int r = 0; r < rows_; ++r) rowY_[r + 1] = rowY_[r] + TwipsToPixels(rowHeight_[r]);
        layoutDirty_ = false;
    }
    if (!spansDirty_) return;
    spans_.clear();
    spanOf_.assign(size_t(rows_) * cols_, -1);
    // Any value other than flexMergeNever enables merging.
    if (mergeCells_ != flexMergeNever) {
        const int fr = FixedRows(), fc = FixedCols();
        // Across rows that may merge: runs of equal non-empty text, not crossing the fixed edge.
        for (int r = 0; r < rows_; ++r) {
            if (!mergeRow_[r]) continue;
            int c = 0;
            while (c < cols_) {
                int e = c + 1;
                const QString& t = cells_[size_t(r) * cols_ + c].text;
                while (!t.isEmpty() && e < cols_ && (e < fc) == (c < fc) && cells_[size_t(r) * cols_ + e].text == t) ++e;
                if (e - c > 1) {
                    const int id = int(spans_.size());
                    spans_.push_back({r, c, 1, e - c});
                    for (int k = c; k < e; ++k) spanOf_[size_t(r) * cols_ + k] = id;
                }
                c = e;
            }
        }
        // Down columns that may merge, over the cells still single.
        for (int c = 0; c < cols_; ++c) {
            if (!mergeCol_[c]) continue;
            // Headings-only columns stop at the fixed-row count; cells already in a row span are
            // passed over, so no cell is in two spans.
            const int last = mergeCol_[c] == kMergeHeadingsOnly ? std::min(fr, rows_) : rows_;
            int r = 0;
            while (r < last) {
                int e = r + 1;
                const QString& t = cells_[size_t(r) * cols_ + c].text;
                if (spanOf_[size_t(r) * cols_ + c] < 0 && !t.isEmpty())
                    while (e < last && (e < fr) == (r < fr) && spanOf_[size_t(e) * cols_ + c] < 0 &&
                           cells_[size_t(e) * cols_ + c].text == t)
                        ++e;
                if (e - r > 1) {
                    const int id = int(spans_.size());
                    spans_.push_back({r, c, e - r, 1});
                    for (int k = r; k < e; ++k) spanOf_[size_t(k) * cols_ + c] = id;
                }
                r = e;
            }
        }
    }
    spansDirty_ = false;
}

QRect Grid::MergedRange(int row, int col) const {
    CheckCell(row, col);
    EnsureLayout();
    const int id = spanOf_[size_t(row) * cols_ + col];
    // x = column, y = row, width = columns, height = rows.
    if (id < 0) return QRect(col, row, 1, 1);
    const Span& s = spans_[id];
    return QRect(s.col, s.row, s.cols, s.rows);
}

// Raw cell texts, without the units handling of CopyGridToClipboard; the last row also ends with a
// line feed, and merged cells repeat their text.
QString Grid::ClipboardText() const {
    QString out;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            out += cells_[size_t(r) * cols_ + c].text;
            if (c < cols_ - 1) out += QLatin1Char('\t');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QSize Grid::sizeHint() const { return QSize(400, 300); }

// ---------------------------------------------------------------- scrolling

void Grid::UpdateScrollBars() {
    EnsureLayout();
    const QSize vp = viewport()->size();
    // A page step covers only the scrolling part beside the frozen bands, so paging does not skip
    // rows hidden under them.
    const int fixedW = colX_[FixedCols()], fixedH = rowY_[FixedRows()];
    horizontalScrollBar()->setRange(0, std::max(0, colX_[cols_] - vp.width()));
    horizontalScrollBar()->setPageStep(std::max(1, vp.width() - fixedW));
    verticalScrollBar()->setRange(0, std::max(0, rowY_[rows_] - vp.height()));
    verticalScrollBar()->setPageStep(std::max(1, vp.height() - fixedH));
}

void Grid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
}

void Grid::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    UpdateScrollBars();
}

// Painting reads the scroll values itself, so a full repaint replaces pixel scrolling, which would
// move the frozen bands too.
void Grid::scrollContentsBy(int, int) { viewport()->update(); }

void Grid::contextMenuEvent(QContextMenuEvent* e) {
    ShowGridMenu(*this, e->globalPos());
    e->accept();
}

void Grid::keyPressEvent(QKeyEvent* e) {
    // Ctrl+C (character code 3) copies; the scroll keys scroll; every other key is left alone.
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier)) {
        CopyGridToClipboard(*this);
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    case Qt::Key_Home:
        // Home goes to the top-left corner; End goes to the last rows only, keeping the horizontal
        // position.
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        e->accept();
        return;
    case Qt::Key_End:
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        e->accept();
        return;
    default:
        e->ignore();
    }
}

// ---------------------------------------------------------------- painting

void Grid::PaintRegion(QPainter& p, int r0, int r1, int c0, int c1, int dx, int dy, const QRect& clip) const {
    // Paints rows r0..r1 - 1 and columns c0..c1 - 1 shifted by dx, dy (minus the scroll values for
    // a scrolling band), inside clip. Spans never cross the fixed edge, so each lies in one band
    // and one offset fits it.
    if (r0 >= r1 || c0 >= c1 || clip.isEmpty()) return;
    p.save();
    p.setClipRect(clip);
    // Visible index ranges of this region.
    auto firstVisible = [](const std::vector<int>& edges, int lo, int hi, int from) {
        // upper_bound finds the first edge past from; the index before it is the row or column
        // holding that pixel, clamped to lo. With rowY_ = {0, 16, 32, 48}, lo = 1 and from = 20 it
        // finds 32 at index 2 and returns row 1.
        const auto it = std::upper_bound(edges.begin() + lo, edges.begin() + hi, from);
        return std::max(lo, int(it - edges.begin()) - 1);
    };
    const int rs = firstVisible(rowY_, r0, r1, clip.top() - dy);
    const int cs = firstVisible(colX_, c0, c1, clip.left() - dx);
    int re = rs, ce = cs;
    while (re < r1 && rowY_[re] + dy <= clip.bottom()) ++re;
    while (ce < c1 && colX_[ce] + dx <= clip.right()) ++ce;

    const int fr = FixedRows(), fc = FixedCols();
    const QColor fixedBack = palette().color(QPalette::Button);
    const QColor bodyBack = Qt::white;
    const QColor textColor = palette().color(QPalette::WindowText);
    QFont normal = font(), bold = font();
    bold.setBold(true);
    // A span with several visible cells is painted once, from its first cell's rectangle even when
    // that cell lies outside clip.
    std::vector<char> drawn(spans_.size(), 0);

    auto paintCell = [&](int r, int c, int rows, int cols) {
        const QRect rect(colX_[c] + dx, rowY_[r] + dy, colX_[c + cols] - colX_[c], rowY_[r + rows] - rowY_[r]);
        const Cell& cell = cells_[size_t(r) * cols_ + c];
        const bool fixed = r < fr || c < fc;
        // A cell's own colour wins over the default grey of fixed cells and white of the rest;
        // each cell draws only its right and bottom grid lines.
        p.fillRect(rect, cell.back >= 0 ? ToQColor(cell.back) : (fixed ? fixedBack : bodyBack));
        p.setPen(fixed ? kFixedLine : kBodyLine);
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        if (cell.text.isEmpty()) return;
        p.setPen(textColor);
        p.setFont(cell.bold ? bold : normal);
        QRect inner = rect.adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX - 1, -kCellPaddingY - 1);
        // A merged range reaching beyond its band's visible part keeps its text in the part shown
        // (a header over 24 hour columns stays readable however the table is scrolled).
        if (rows > 1 || cols > 1) {
            const QRect visible = inner.intersected(clip.adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX - 1, -kCellPaddingY - 1));
            if (!visible.isEmpty()) inner = visible;
        }
        // Alignment comes from the column of the span's first cell; General looks at this cell's
        // text.
        int flags = int(ToQtAlignment(colAlign_[c], cell.text));
        if (wordWrap_) flags |= Qt::TextWordWrap;
        p.drawText(inner, flags, cell.text);
    };

    for (int r = rs; r < re; ++r)
        for (int c = cs; c < ce; ++c) {
            const int id = spanOf_[size_t(r) * cols_ + c];
            if (id < 0) {
                paintCell(r, c, 1, 1);
            } else if (!drawn[id]) {
                drawn[id] = 1;
                const Span& s = spans_[id];
                paintCell(s.row, s.col, s.rows, s.cols);
            }
        }
    p.restore();
}

void Grid::paintEvent(QPaintEvent*) {
    EnsureLayout();
    QPainter p(viewport());
    const QRect vp = viewport()->rect();
    // The clips below stop at the content's scrolled right and bottom edges, so area past the last
    // row or column keeps this fill.
    p.fillRect(vp, kOutside);
    const int fr = FixedRows(), fc = FixedCols();
    // Bands are clamped to the viewport, so headers wider than the window leave an empty body, not
    // a negative one.
    const int fixedW = std::min(colX_[fc], vp.width()), fixedH = std::min(rowY_[fr], vp.height());
    const int hs = horizontalScrollBar()->value(), vs = verticalScrollBar()->value();
    const int contentW = colX_[cols_], contentH = rowY_[rows_];
    const QRect body(fixedW, fixedH, vp.width() - fixedW, vp.height() - fixedH);
    // Scrolling cells first, the frozen header bands over them.
    PaintRegion(p, fr, rows_, fc, cols_, -hs, -vs, body.intersected(QRect(0, 0, contentW - hs, contentH - vs)));
    PaintRegion(p, 0, fr, fc, cols_, -hs, 0, QRect(fixedW, 0, vp.width() - fixedW, fixedH).intersected(QRect(0, 0, contentW - hs, fixedH)));
    PaintRegion(p, fr, rows_, 0, fc, 0, -vs, QRect(0, fixedH, fixedW, vp.height() - fixedH).intersected(QRect(0, 0, fixedW, contentH - vs)));
    PaintRegion(p, 0, fr, 0, fc, 0, 0, QRect(0, 0, fixedW, fixedH));
}

QRect Grid::CellRect(int row, int col) const {
    CheckCell(row, col);
    EnsureLayout();
    const QRect m = MergedRange(row, col);
    const int r0 = m.y(), c0 = m.x(), r1 = m.y() + m.height(), c1 = m.x() + m.width();
    // Fixed rows and columns do not scroll; the range's first row and column decide, as a range
    // lies wholly on one side of the fixed edge.
    const int dx = c0 < FixedCols() ? 0 : -horizontalScrollBar()->value();
    const int dy = r0 < FixedRows() ? 0 : -verticalScrollBar()->value();
    QRect rect(colX_[c0] + dx, rowY_[r0] + dy, colX_[c1] - colX_[c0], rowY_[r1] - rowY_[r0]);
    // Scrolling cells hide under the frozen headings.
    const QRect vp = viewport()->rect();
    // For a scrolling cell the band starts past the frozen headings, so a cell partly under them
    // yields the uncovered part and one wholly under them an empty rect.
    const QRect band(c0 < FixedCols() ? 0 : colX_[FixedCols()], r0 < FixedRows() ? 0 : rowY_[FixedRows()], vp.width(),
                     vp.height());
    return rect.intersected(band.intersected(vp));
}

// ---------------------------------------------------------------- clipboard

void CopyGridToClipboard(Grid& grid) {
    SetStatusText(QStringLiteral("Copying table to clipboard...please stand by"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The empty status text at the end reaches the handler, which clears the shown text.
    clipboard->clear();
    clipboard->setText(GridTsv(grid));
    SetStatusText(QString());
}

} // namespace ui
