// Opening and saving building files: a good file replaces the building and every open building
// screen follows it; a bad one is reported and changes nothing.
#include "LoadsUiFixture.h"

#include "core/Globals.h"
#include "loads/BuildingFile.h"
#include "loads/clsBuilding.h"
#include "loads/ui/BuildingOpenSave.h"
#include "loads/ui/LoadResultsForm.h"
#include "loads/ui/frmEditBuilding.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QStringList gridTexts(const ui::Grid& g) {
    QStringList t;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) t << g.TextMatrix(r, c);
    return t;
}

void write(const QString& path, const std::string& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace

TEST_F(LoadsScreens, OpeningABuildingFileRefreshesTheOpenScreens) {
    QTemporaryDir dir;
    MdiHost host;
    auto* edit = new frmEditBuilding;
    auto* cltd = new frmCLTDResults;
    host.Show(edit);
    host.Show(cltd);
    const QStringList before = gridTexts(*cltd->griData);

    // Another building: site 23, a roof area with no short decimal form.
    clsBuilding other;
    other.SetLocationData(1, 23);
    other.SetRoofData(1, 1234.567f);
    const QString path = dir.filePath("other.json");
    write(path, loads::BuildingToJson(other));

    EXPECT_EQ(loadsui::OpenBuilding(path, &host.Area()), QString());
    // The screen shows the new values, and showing them did not write the rounded text back.
    EXPECT_EQ(edit->cboLocation->currentIndex(), 22);
    EXPECT_EQ(edit->txtRoofArea->text(), "1235");
    EXPECT_EQ(gBuilding->GetRoofData(1).AsFloat(), 1234.567f);
    // The visible results screen recalculated and shows different numbers.
    EXPECT_FALSE(gBuilding->NeedCLTD());
    EXPECT_NE(gridTexts(*cltd->griData), before);

    // Saving writes the building as it now is.
    const QString saved = dir.filePath("saved.json");
    EXPECT_EQ(loadsui::SaveBuilding(saved), QString());
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), loads::BuildingToJson(*gBuilding));
}

TEST_F(LoadsScreens, ABadBuildingFileIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    MdiHost host;
    auto* edit = new frmEditBuilding;
    host.Show(edit);
    const std::string building = loads::BuildingToJson(*gBuilding);
    const QString roofText = edit->txtRoofArea->text();

    const QString path = dir.filePath("bad.json");
    write(path, building.substr(0, building.size() / 3));
    const QString message = loadsui::OpenBuilding(path, &host.Area());
    EXPECT_TRUE(message.startsWith("This building file cannot be opened:")) << message.toStdString();
    EXPECT_EQ(loads::BuildingToJson(*gBuilding), building);
    EXPECT_EQ(edit->txtRoofArea->text(), roofText);

    EXPECT_FALSE(loadsui::OpenBuilding(dir.filePath("missing.json"), &host.Area()).isEmpty());
    EXPECT_EQ(loads::BuildingToJson(*gBuilding), building);
}
