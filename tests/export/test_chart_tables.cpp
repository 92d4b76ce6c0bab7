// Every chart that draws a series puts it on the clipboard as one tab-separated table, and the
// drawings without a series (schematics, the psychrometric chart) put none: each screen opened
// through its menu command, as the program does.
#include "../common/ChartTableSupport.h"
#include "../common/CommandScreens.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"

#include <QApplication>

#include <memory>

namespace {

class ChartTables : public testscreens::CommandScreens {
protected:
    void SetUp() override {
        CommandScreens::SetUp();
        static clsPLRUnits plrUnits;
        if (!gPLRUnits) gPLRUnits = &plrUnits;
        UseSIUnits = kFalse;
    }
};

struct Case {
    const char* path;
    const char* surface;   // object name of a surface of the chart
    int rows;              // rows under the header; 0: the drawing carries no table
};

TEST_F(ChartTables, EverySeriesIsOneWellFormedTableAndDrawingsWithoutOneCarryNone) {
    const Case cases[] = {
        {"Controls/PID control example", "picValve", 181},
        {"Controls/PID control example", "picAir", 181},
        {"Controls/PID control example", "picSchematic", 0},
        {"Controls/PID control example", "picFlow", 0},
        {"Economics/Present worth factor", "picChart", 31},
        {"Economics/Capital recovery factor", "picChart", 31},
        {"Economics/Levelized costs", "picChart", 31},
        {"Lookup/Solar calculations/Solar declination", "picChart", 365},
        {"Lookup/Solar calculations/Solar declination", "picSchematic", 0},
        {"Lookup/Solar calculations/Hour angle and equation of time", "picChart", 365},
        {"Lookup/Solar calculations/Sunrise angle and total hours of sunlight", "picChart", 179},
        {"Refrigerants/Absorption cycle", "picChart", 10},
        {"Refrigerants/Absorption cycle", "picSchematic", 0},
        {"PLR/Steam boiler example", "picResults", 21},
        {"PLR/Pump example", "picResults", 21},
        {"Illumination/Illumination example", "picCandelaDistribution", 18},
        {"Illumination/Illumination example", "picWorkPlane", 0},
        {"Psychrometrics/Psychrometric chart", "picChart", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.surface);
        std::unique_ptr<ChildForm> form = Open<ChildForm>(c.path);
        ASSERT_TRUE(form);
        form->show();
        form->resize(760, 560);
        QApplication::processEvents();
        auto* surface = form->findChild<ui::DrawingSurface*>(c.surface);
        ASSERT_NE(surface, nullptr);
        ui::DrawingSurface& root = ui::ChartRoot(*surface);
        const QString text = ui::ChartText(root);
        if (c.rows == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.left(80).toStdString();
            continue;
        }
        charttable::ExpectWellFormed(text, c.rows);
        // Every surface of the chart copies the same one table.
        for (ui::DrawingSurface* s : root.findChildren<ui::DrawingSurface*>())
            EXPECT_EQ(ui::ChartText(ui::ChartRoot(*s)), text);
    }
}

} // namespace
