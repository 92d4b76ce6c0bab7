// The lookup screens: tables copied into the grid, the weather-site viewer's controls, copying,
// and that nothing a table shows is cut off at the default sizes.
#include "LookupTestSupport.h"
#include "../ui/UiTestSupport.h"
#include "lookup/TableFills.h"
#include "lookup/ui/ApplySheet.h"
#include "lookup/ui/LookupTables.h"
#include "lookup/ui/frmWeather.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace lookuptest;

namespace {

class Screens : public uitest::UiTest {
protected:
    testdb::ReferenceDatabase db;
};

// Every table of the Lookup menu's commands.
std::vector<std::pair<QString, void (*)(ui::Grid&)>> AllTables() {
    int n = 0;
    const lookupui::TableCommand* c = lookupui::TableCommands(n);
    std::vector<std::pair<QString, void (*)(ui::Grid&)>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(c[i].menuPath, c[i].fill);
    return out;
}

// Cells whose text does not fit their (merged) range at the grid's font, described for a message.
std::vector<std::string> ClippedCells(const ui::Grid& g) {
    QFont boldFont = g.font();
    boldFont.setBold(true);
    std::vector<std::string> out;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            const QRect range = g.MergedRange(r, c);
            if (range.x() != c || range.y() != r) continue;
            const QString text = g.TextMatrix(r, c);
            if (text.isEmpty()) continue;
            int w = 0, h = 0;
            for (int k = range.x(); k <= range.right(); ++k) w += ui::TwipsToPixels(g.ColWidth(k));
            for (int k = range.y(); k <= range.bottom(); ++k) h += ui::TwipsToPixels(g.RowHeight(k));
            const QFontMetrics fm(g.CellFontBold(r, c) ? boldFont : g.font());
            // The grid insets text by 3 pixels left and right and 1 above and below, plus its lines.
            const int innerW = w - 7, innerH = h - 3;
            const QRect need = fm.boundingRect(QRect(0, 0, innerW, 10000), g.WordWrap() ? int(Qt::TextWordWrap) : 0, text);
            if (need.width() > innerW || need.height() > innerH)
                out.push_back("(" + std::to_string(r) + ", " + std::to_string(c) + ") " + text.toStdString());
        }
    return out;
}

} // namespace

TEST_F(Screens, EveryTableShowsItsTextsWhole) {
    for (bool si : {false, true}) {
        Units u(si);
        for (const auto& [path, fill] : AllTables()) {
            SCOPED_TRACE(path.toStdString() + (si ? " (SI)" : " (English)"));
            ui::Grid g;
            fill(g);
            const auto clipped = ClippedCells(g);
            EXPECT_TRUE(clipped.empty()) << clipped.size() << " cut off, first " << clipped.front();
            // No unit heading begins with a blank.
            for (int r = 0; r < g.FixedRows(); ++r)
                for (int c = 0; c < g.Cols(); ++c) EXPECT_FALSE(g.TextMatrix(r, c).startsWith(' ')) << r << ", " << c;
        }
    }
}

// The design-condition tables merge their headings (the group heading row, the two-row column
// headings) and their region column, never a data cell: Dijon and Lyon share a longitude and keep
// a cell each; France spans its cities.
TEST_F(Screens, DesignTablesMergeHeadingsAndGroupsOnly) {
    ui::Grid g;
    lookupui::ApplySheet(lookup::ForeignDesignDataTable(), g);
    int dijon = -1;
    for (int r = 2; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == "Dijon") dijon = r;
    ASSERT_GT(dijon, 0);
    ASSERT_EQ(g.TextMatrix(dijon + 1, 1), "Lyon");
    ASSERT_EQ(g.TextMatrix(dijon, 3), g.TextMatrix(dijon + 1, 3));   // 5.08°E both
    for (int r = 2; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.MergedRange(r, c), QRect(c, r, 1, 1)) << r << " " << c;
    EXPECT_GT(g.MergedRange(dijon, 0).height(), 1);                 // France over its cities
    EXPECT_EQ(g.MergedRange(0, 2), QRect(2, 0, 1, 2));              // "Latitude" over both heading rows
    EXPECT_EQ(g.MergedRange(0, 5).width(), 3);                       // "Winter Design" over three columns
    ui::Grid us;
    lookupui::ApplySheet(lookup::DesignDataTable(2), us);
    for (int r = 2; r < us.Rows(); ++r)
        for (int c = 1; c < us.Cols(); ++c) ASSERT_EQ(us.MergedRange(r, c), QRect(c, r, 1, 1)) << r << " " << c;
}

TEST_F(Screens, ARefilledGridKeepsNothingOfTheTableBefore) {
    ui::Grid g;
    modTableCode::FillCLTDWallTable(g);
    ASSERT_EQ(g.CellBackColor(5, 5), lookup::kLightGreen);
    modTableCode::FillConversionTable(g, 0);
    EXPECT_EQ(g.Rows(), 20);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.CellBackColor(5, 2), -1);
    EXPECT_EQ(g.TextMatrix(0, 2), "Then add");
    EXPECT_EQ(g.TextMatrix(1, 0), "°C");
    EXPECT_EQ(g.RowHeight(1), ui::Grid::kDefaultRowHeight);
    EXPECT_FALSE(g.MergeRow(0));
    EXPECT_TRUE(g.MergeCol(0));
    // The wall table's headers merge: "Hour of day" over the 24 hour columns, "Wall Type" over two rows.
    modTableCode::FillCLTDWallTable(g);
    EXPECT_EQ(g.MergedRange(0, 5), QRect(2, 0, 24, 1));
    EXPECT_EQ(g.MergedRange(1, 0), QRect(0, 0, 1, 2));
    EXPECT_EQ(g.MergedRange(2, 0), QRect(0, 2, 1, 8));   // wall type A over its eight orientations
}

// The glass table copies as a heading row ("Hour of day 1" ...; the note over the table is no
// column's heading) and its one row of differences in °F.
TEST_F(Screens, CopyingATableGivesTabSeparatedRows) {
    ui::Grid g;
    modTableCode::FillCLTDGlassTable(g);
    g.show();
    QApplication::clipboard()->clear();
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QStringList heading = lines[0].split('\t');
    ASSERT_EQ(heading.size(), 24);
    EXPECT_EQ(heading.front(), "Hour of day 1");
    EXPECT_EQ(heading.back(), "Hour of day 24");
    EXPECT_EQ(lines[1], "1\t0\t-1\t-2\t-2\t-2\t-2\t0\t2\t4\t7\t9\t12\t13\t14\t14\t13\t12\t10\t8\t6\t4\t3\t2");
    EXPECT_EQ(lines[2], "");
}

// ---------------------------------------------------------------------------------------------
// Weather-site viewer

TEST_F(Screens, WeatherViewerOpensOnTheSixthSite) {
    Units u(false);
    frmWeather f;
    EXPECT_EQ(f.windowTitle(), "Orvane weather site data");
    ASSERT_EQ(f.cboLocation->count(), 60);
    EXPECT_EQ(f.cboLocation->currentIndex(), 5);
    EXPECT_EQ(f.cboLocation->currentText(), "Denver, CO");
    EXPECT_EQ(f.griMonthly->TextMatrix(14, 4), "5656");
    EXPECT_EQ(f.griDBBin->TextMatrix(13, 4), "12   (39°F)");
    EXPECT_EQ(f.SSTab1->count(), 3);
    EXPECT_EQ(f.SSTab1->tabText(1), "Monthly temperature bins");
}

TEST_F(Screens, WeatherViewerLabelsFollowTheTab) {
    frmWeather f;
    f.show();
    EXPECT_EQ(f.Label1->text(), "Monthly summaries shown for");
    EXPECT_FALSE(f.Label2->isVisible());
    f.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f.Label1->text(), "Hours of occurrence shown for");
    EXPECT_TRUE(f.Label2->isVisible());
    EXPECT_EQ(f.Label2->text(), "(mean coincident wet bulb in parenthesis)");
    f.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f.Label1->text(), "Monthly summaries shown for");
    EXPECT_FALSE(f.Label2->isVisible());
}

TEST_F(Screens, WeatherViewerFollowsTheSiteAndTheUnits) {
    Units english(false);
    frmWeather f;
    const QString denver = f.griMonthly->TextMatrix(2, 1);
    f.cboLocation->setCurrentIndex(0);
    const auto first = ReadCsv("AnnualData.csv").front();   // site 1, January
    EXPECT_EQ(f.griMonthly->TextMatrix(2, 1), QString::fromStdString(first[2]));
    EXPECT_NE(f.griMonthly->TextMatrix(2, 1), denver);

    Units si(true);
    f.PutDataIntoForm();
    EXPECT_EQ(f.griMonthly->TextMatrix(0, 4), "Degree days at 18 (°C)");
    EXPECT_EQ(f.griMonthly->TextMatrix(1, 6), "kJ/m²/day");
    EXPECT_EQ(f.griDBBin->TextMatrix(2, 0), "46°C to 49°C");
    EXPECT_EQ(f.griAnnualBin->TextMatrix(1, 0), "46°C to 49°C");
    EXPECT_EQ(f.cboLocation->currentIndex(), 0);
}

TEST_F(Screens, OnlyTheMonthlyGridsCopy) {
    frmWeather f;
    f.show();
    QApplication::clipboard()->setText("before");
    f.SSTab1->setCurrentIndex(2);
    QTest::keyClick(f.griAnnualBin, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    f.SSTab1->setCurrentIndex(1);
    QTest::keyClick(f.griDBBin, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Temperature Bin\tJanuary"));
    f.SSTab1->setCurrentIndex(0);
    QTest::keyClick(f.griMonthly, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Month\tDaily Temperatures"));
}

TEST_F(Screens, WeatherGridsShowTheirTextsWhole) {
    for (bool si : {false, true}) {
        Units u(si);
        frmWeather f;
        for (ui::Grid* g : {f.griMonthly, f.griDBBin, f.griAnnualBin}) {
            const auto clipped = ClippedCells(*g);
            EXPECT_TRUE(clipped.empty()) << g->objectName().toStdString() << ": " << clipped.front();
        }
    }
}
