#include "lookup/ui/ApplySheet.h"

#include "lookup/TableSheet.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QFontMetrics>
#include <QHash>
#include <QRect>

#include <algorithm>
#include <vector>

namespace lookupui {

namespace {

// Text inset of a grid cell: 3 pixels each side plus the grid line, 1 pixel above and below plus
// the grid line.
constexpr int kPadX = 8;
constexpr int kPadY = 4;
// Width of the narrowest view a wide header is laid out for, and room for a scroll bar, pixels.
constexpr int kNarrowViewPx = 180;
constexpr int kScrollBarPx = 20;

int Px(int twips) { return ui::TwipsToPixels(twips); }
int Twips(int pixels) { return static_cast<int>(ui::PixelsToTwips(pixels)); }

// Text widths in pixels, measured once per font: a unit switch refills every open table, and most
// of their texts (labels, headings, many numbers) come back as they were.  Bounded, so a long
// session does not keep every text it ever measured.
class WidthCache {
public:
    explicit WidthCache(const QFont& font) : metrics_(font), widths_(cache()[font.key()]) {
        if (widths_.size() > kMaxTexts) widths_.clear();
    }
    int operator()(const QString& text) {
        auto it = widths_.constFind(text);
        if (it != widths_.constEnd()) return *it;
        const int w = metrics_.horizontalAdvance(text);
        widths_.insert(text, w);
        return w;
    }
    const QFontMetrics& metrics() const { return metrics_; }

private:
    static constexpr qsizetype kMaxTexts = 50000;
    static QHash<QString, QHash<QString, int>>& cache() {
        static QHash<QString, QHash<QString, int>> byFont;
        return byFont;
    }
    QFontMetrics metrics_;
    QHash<QString, int>& widths_;
};

// Widens columns for cells of one column and heightens fixed rows for their (merged, wrapped) headers.
void FitContents(ui::Grid& g) {
    QFont boldFont = g.font();
    boldFont.setBold(true);
    WidthCache normalWidth(g.font()), boldWidth(boldFont);
    const QFontMetrics& normal = normalWidth.metrics();
    const QFontMetrics& bold = boldWidth.metrics();
    const int rows = g.Rows(), cols = g.Cols(), fixedRows = g.FixedRows();

    std::vector<int> widthPx(cols);
    for (int c = 0; c < cols; ++c) widthPx[c] = Px(g.ColWidth(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QString text = g.TextMatrix(r, c);
            if (text.isEmpty()) continue;
            const QRect range = g.MergedRange(r, c);
            // Cells merged across columns share their width; a cell merged down a column is sized once.
            if (range.width() > 1 || range.y() != r) continue;
            WidthCache& width = g.CellFontBold(r, c) ? boldWidth : normalWidth;
            // A wrapped header may take several lines instead of more width: its longest word fits.
            int need = 0;
            if (g.WordWrap() && r < fixedRows)
                for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) need = std::max(need, width(word));
            else
                need = width(text);
            widthPx[c] = std::max(widthPx[c], need + kPadX);
        }
    for (int c = 0; c < cols; ++c)
        if (widthPx[c] > Px(g.ColWidth(c))) g.SetColWidth(c, Twips(widthPx[c]));

    if (!g.WordWrap()) return;
    int fixedWidth = 0;
    for (int c = 0; c < g.FixedCols(); ++c) fixedWidth += Px(g.ColWidth(c));
    const int band = std::max(kNarrowViewPx, g.width() - fixedWidth - kScrollBarPx);
    for (int r = 0; r < fixedRows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QRect range = g.MergedRange(r, c);
            if (range.y() != r || range.x() != c) continue;   // the range's own first cell only
            const QString text = g.TextMatrix(r, c);
            if (text.isEmpty()) continue;
            int w = 0, h = 0;
            for (int k = range.x(); k <= range.right(); ++k) w += Px(g.ColWidth(k));
            for (int k = range.y(); k <= range.bottom(); ++k) h += Px(g.RowHeight(k));
            // A header over several columns is drawn in the part of it in view: room for it in the
            // grid's present width beside its fixed columns, or a narrow view at least.
            if (range.width() > 1) w = std::min(w, band);
            const QFontMetrics& fm = g.CellFontBold(r, c) ? bold : normal;
            const int need = fm.boundingRect(QRect(0, 0, std::max(1, w - kPadX), 10000), Qt::TextWordWrap, text).height() + kPadY;
            if (need > h) {
                const int last = range.bottom();
                g.SetRowHeight(last, Twips(Px(g.RowHeight(last)) + need - h));
            }
        }
}

} // namespace

void ApplySheet(const lookup::Sheet& s, ui::Grid& g) {
    const bool updates = g.updatesEnabled();
    g.setUpdatesEnabled(false);
    g.SetRows(s.Rows());
    g.SetCols(s.Cols());
    g.Clear();
    g.SetFixedRows(s.FixedRows());
    g.SetFixedCols(s.FixedCols());
    g.SetWordWrap(s.WordWrap());
    g.SetMergeCells(s.Merging() ? ui::flexMergeFree : ui::flexMergeNever);
    for (int c = 0; c < s.Cols(); ++c) {
        g.SetColWidth(c, s.ColWidth(c) < 0 ? ui::Grid::kDefaultColWidth : s.ColWidth(c));
        g.SetColAlignment(c, s.ColAlignment(c));
        if (s.MergeColHeadingsOnly(c))
            g.SetMergeColHeadingsOnly(c, true);
        else
            g.SetMergeCol(c, s.MergeCol(c));
    }
    for (int r = 0; r < s.Rows(); ++r) {
        g.SetRowHeight(r, s.RowHeight(r) < 0 ? ui::Grid::kDefaultRowHeight : s.RowHeight(r));
        g.SetMergeRow(r, s.MergeRow(r));
        for (int c = 0; c < s.Cols(); ++c) {
            const std::string& t = s.Text(r, c);
            if (!t.empty()) g.SetTextMatrix(r, c, QString::fromStdString(t));
            if (s.Back(r, c) >= 0) g.SetCellBackColor(r, c, s.Back(r, c));
            if (s.Bold(r, c)) g.SetCellFontBold(r, c, true);
        }
    }
    FitContents(g);
    g.setUpdatesEnabled(updates);
}

} // namespace lookupui
