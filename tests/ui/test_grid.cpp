// Grid: shape, cells, merging, clipboard copy and keys.
#include "UiTestSupport.h"

#include "ui/Grid.h"

#include <QClipboard>
#include <QTest>

using namespace ui;

namespace {

class GridTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        statuses.clear();
        SetStatusTextHandler([this](const QString& s) { statuses.push_back(s); });
    }
    void TearDown() override { SetStatusTextHandler(nullptr); }
    std::vector<QString> statuses;
};

// The copy is the table as data: one heading row, the unit the cells carried in the heading,
// plain numbers (thousands ungrouped, a "-" left empty), tab-separated, one line feed per row.
TEST_F(GridTest, CtrlCCopiesTheTableTabSeparatedWithTheUnitsInTheHeading) {
    Grid g;
    g.SetRows(4);
    g.SetCols(4);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    const char* cells[4][4] = {{"State", "Temperature", "Pressure", "Volume"},
                               {"liquid", "40°F", "1,534 psia", "0.0012"},
                               {"vapour", "-", "-12.5 psia", "1.5e-3"},
                               {"", "45°F", "980 psia", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, cells[r][c]);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "State\tTemperature (°F)\tPressure (psia)\tVolume\n"
              "liquid\t40\t1534\t0.0012\n"
              "vapour\t\t-12.5\t1.5e-3\n"
              "\t45\t980\t\n");
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0], "Copying table to clipboard...please stand by");
    EXPECT_EQ(statuses[1], "");
}

TEST_F(GridTest, OtherKeysDoNothing) {
    Grid g;
    g.SetRows(2);
    g.SetCols(2);
    g.SetTextMatrix(1, 1, "x");
    QGuiApplication::clipboard()->setText("before");
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_X, Qt::Key_V})
        QTest::keyClick(&g, k);
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&g, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(g.TextMatrix(1, 1), "x");
    EXPECT_TRUE(statuses.empty());
}

TEST_F(GridTest, ShapeChangesKeepRemainingCells) {
    Grid g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetTextMatrix(0, 0, "a");
    g.SetTextMatrix(2, 2, "z");
    g.SetCellBackColor(0, 0, 0xC0FFFF);
    g.SetCellFontBold(0, 0, true);
    g.SetRows(1);  // clears all but the first row
    g.SetRows(3);
    EXPECT_EQ(g.TextMatrix(0, 0), "a");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.CellBackColor(0, 0), 0xC0FFFF);
    EXPECT_TRUE(g.CellFontBold(0, 0));
    EXPECT_EQ(g.CellBackColor(1, 1), -1);
    EXPECT_THROW(g.TextMatrix(3, 0), std::out_of_range);
    EXPECT_THROW(g.SetTextMatrix(0, -1, "x"), std::out_of_range);
    g.SetFixedRows(5);
    EXPECT_EQ(g.FixedRows(), 3);
    g.SetColWidth(1, 1600);
    g.SetColWidth(1, -5);  // refused
    EXPECT_EQ(g.ColWidth(1), 1600);
    EXPECT_EQ(g.RowHeight(2), Grid::kDefaultRowHeight);
}

TEST_F(GridTest, FreeMergingJoinsEqualNeighboursInChosenRowsAndColumns) {
    // Header row 0 merges across, column 0 merges down; the fixed edge is never crossed.
    Grid g;
    g.SetRows(6);
    g.SetCols(6);
    g.SetFixedRows(2);
    g.SetFixedCols(1);
    const char* text[6][6] = {
        {"Hour", "CLTD", "CLTD", "CLF", "CLF", "CLF"},
        {"Hour", "Roof", "Glass", "Lights", "Lights", ""},
        {"1", "5", "5", "", "", "0.5"},
        {"1", "5", "5", "", "", "0.5"},
        {"1", "7", "7", "x", "x", "x"},
        {"2", "7", "7", "x", "x", "x"},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) g.SetTextMatrix(r, c, text[r][c]);
    g.SetMergeRow(0, true);
    g.SetMergeRow(4, true);
    g.SetMergeCol(0, true);
    g.SetMergeCol(5, true);

    // Nothing merges until merging is switched on.
    EXPECT_EQ(g.MergedRange(0, 1), QRect(1, 0, 1, 1));
    g.SetMergeCells(flexMergeFree);

    struct Case {
        int row, col;
        QRect range;  // x = column, y = row
    } cases[] = {
        {0, 2, QRect(1, 0, 2, 1)},  // "CLTD" across row 0
        {0, 4, QRect(3, 0, 3, 1)},  // "CLF" across row 0
        {1, 3, QRect(3, 1, 1, 1)},  // row 1 may not merge
        {0, 0, QRect(0, 0, 1, 2)},  // "Hour" down the fixed rows of column 0
        {2, 0, QRect(0, 2, 1, 3)},  // "1" down the scrolling rows, not joined to the header
        {5, 0, QRect(0, 5, 1, 1)},
        {4, 4, QRect(3, 4, 3, 1)},  // "x" across row 4 (column 5 of that row is already merged)
        {5, 5, QRect(5, 5, 1, 1)},  // "x" in row 5 does not join the row-4 span
        {2, 5, QRect(5, 2, 1, 2)},  // "0.5" down column 5
        {2, 3, QRect(3, 2, 1, 1)},  // empty cells never merge
        {2, 1, QRect(1, 2, 1, 1)},  // column 1 may not merge
    };
    for (const Case& c : cases) EXPECT_EQ(g.MergedRange(c.row, c.col), c.range) << c.row << "," << c.col;

    // A text change is reflected at once.
    g.SetTextMatrix(0, 2, "other");
    EXPECT_EQ(g.MergedRange(0, 1), QRect(1, 0, 1, 1));
}

TEST_F(GridTest, PaintsMergedHeadersAndColours) {
    Grid g;
    g.resize(400, 120);
    g.SetRows(4);
    g.SetCols(4);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetMergeCells(flexMergeFree);
    g.SetMergeRow(0, true);
    for (int c = 1; c < 4; ++c) g.SetTextMatrix(0, c, "Hour of day");
    g.SetCellBackColor(2, 2, 0xC0FFC0);
    const QImage img = g.grab().toImage();
    // The merged header has no cell line between columns 1 and 2 (x = 2 * 64 - 1).
    const int y = 8, xLine = 2 * 64 - 1;
    const QColor onLine(img.pixel(xLine, y + 2));
    EXPECT_NE(onLine, QColor(0x80, 0x80, 0x80));
    // The coloured cell shows its colour (row 2 = y 32..47, column 2 = x 128..191).
    EXPECT_EQ(uitest::PixelAt(img, 160, 34), 0xC0FFC0);
}

} // namespace
