// The content and layout of one read-only table, built by the lookup model without any widget:
// shape, fixed rows and columns, cell texts, background colours and bold flags, column widths and
// row heights in twips, alignment and which header rows and leading columns may merge.  A screen
// copies it into its grid (lookup/ui/ApplySheet).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lookup {

// Data-cell colours (0xBBGGRR).
constexpr int32_t kLightYellow = 0xC0FFFF;
constexpr int32_t kLightGreen = 0xC0FFC0;

// Grid alignment codes (the grid's ColAlignment values).
constexpr int16_t kAlignCenterCenter = 4;
constexpr int16_t kAlignLeftCenter = 1;

class Sheet {
public:
    Sheet(int rows, int cols, int fixedRows, int fixedCols)
        : rows_(rows), cols_(cols), fixedRows_(fixedRows), fixedCols_(fixedCols),
          text_(static_cast<size_t>(rows) * cols), back_(text_.size(), -1), bold_(text_.size(), 0),
          colWidth_(cols, -1), rowHeight_(rows, -1), colAlign_(cols, kAlignCenterCenter), mergeRow_(rows, 0),
          mergeCol_(cols, 0) {
        if (rows < 1 || cols < 1 || fixedRows < 0 || fixedCols < 0 || fixedRows > rows || fixedCols > cols)
            throw std::invalid_argument("table shape");
    }

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    const std::string& Text(int r, int c) const { return text_[index(r, c)]; }
    void SetText(int r, int c, std::string text) { text_[index(r, c)] = std::move(text); }
    int32_t Back(int r, int c) const { return back_[index(r, c)]; }   // -1 = the grid's default
    void SetBack(int r, int c, int32_t bgr) { back_[index(r, c)] = bgr; }
    bool Bold(int r, int c) const { return bold_[index(r, c)] != 0; }
    void SetBold(int r, int c, bool on) { bold_[index(r, c)] = on; }

    // Colours every data cell of rows r0..r1 and columns c0..c1.
    void FillBack(int r0, int r1, int c0, int c1, int32_t bgr) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) SetBack(r, c, bgr);
    }

    int ColWidth(int c) const { return colWidth_.at(c); }   // twips, -1 = the grid's default
    void SetColWidth(int c, int twips) { colWidth_.at(c) = twips; }
    int RowHeight(int r) const { return rowHeight_.at(r); }
    void SetRowHeight(int r, int twips) { rowHeight_.at(r) = twips; }
    int16_t ColAlignment(int c) const { return colAlign_.at(c); }
    void SetColAlignment(int c, int16_t a) { colAlign_.at(c) = a; }

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    bool MergeRow(int r) const { return mergeRow_.at(r) != 0; }
    void SetMergeRow(int r, bool on) { mergeRow_.at(r) = on; }
    bool MergeCol(int c) const { return mergeCol_.at(c) != 0; }
    void SetMergeCol(int c, bool on) { mergeCol_.at(c) = on; }
    // A column whose equal neighbours merge only within the heading rows.
    bool MergeColHeadingsOnly(int c) const { return mergeCol_.at(c) == kHeadingsOnly; }
    void SetMergeColHeadingsOnly(int c) { mergeCol_.at(c) = kHeadingsOnly; }
    bool Merging() const {
        for (char m : mergeRow_) if (m) return true;
        for (char m : mergeCol_) if (m) return true;
        return false;
    }

private:
    static constexpr char kHeadingsOnly = 2;
    size_t index(int r, int c) const {
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
            throw std::out_of_range("cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is outside the table");
        return static_cast<size_t>(r) * cols_ + c;
    }

    int rows_, cols_, fixedRows_, fixedCols_;
    std::vector<std::string> text_;
    std::vector<int32_t> back_;
    std::vector<char> bold_;
    std::vector<int> colWidth_, rowHeight_;
    std::vector<int16_t> colAlign_;
    std::vector<char> mergeRow_, mergeCol_;
    bool wordWrap_ = false;
};

// A unit label as a heading: without the blank that leads it when it follows a number
// (" Btu/hr" -> "Btu/hr").
inline std::string Heading(const std::string& label) {
    size_t b = label.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : label.substr(b);
}

} // namespace lookup
