// The refrigerant commands inside the running program: start-up selects R22 through the
// refrigerant sub-menu, the sub-menu reloads the model, and a unit switch refills the property
// tables of the refrigerant selected now and redraws the diagrams.
#include "../common/ProgramFixture.h"

#include "core/Globals.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/ui/RefrigerantTables.h"
#include "refrig/ui/frmChart.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

using RefrigInShell = testprogram::ProgramTest;

} // namespace

TEST_F(RefrigInShell, StartUpSelectsR22AndTheSubMenuReloads) {
    ASSERT_NE(gRefrigerant, nullptr);
    EXPECT_EQ(gRefrigerant->Name(), "R22");
    EXPECT_EQ(gRefrigerant->Index(), 5);
    for (const char* path : {"Refrigerants/Saturated data tables", "Refrigerants/Superheated data tables",
                             "Refrigerants/P-h diagram", "Refrigerants/T-s diagram"})
        EXPECT_TRUE(window->Action(path)->isEnabled()) << path;

    window->mnuRefrigerant_Click(7);
    EXPECT_EQ(gRefrigerant->Name(), "R134a");
    EXPECT_TRUE(window->Action("Refrigerants/Refrigerant/R134a")->isChecked());
    EXPECT_FALSE(window->Action("Refrigerants/Refrigerant/R22")->isChecked());
}

TEST_F(RefrigInShell, UnitSwitchRefillsEveryTableForItsOwnRefrigerant) {
    auto* sat = qobject_cast<frmTable*>(window->RunCommand("Refrigerants/Saturated data tables"));
    ASSERT_NE(sat, nullptr);
    auto* sup = qobject_cast<frmTable*>(window->RunCommand("Refrigerants/Superheated data tables"));
    ASSERT_NE(sup, nullptr);
    EXPECT_EQ(sat->windowTitle(), "Saturated properties of R22");
    EXPECT_EQ(sat->HelpContextID, 16);
    EXPECT_EQ(sat->griData->TextMatrix(1, 1), "psia");

    window->mnuOrvane_Click(2);  // SI units
    EXPECT_EQ(sat->griData->TextMatrix(1, 1), "kPa");

    // Another refrigerant selected: the open R22 tables still follow the unit switch, with R22's
    // values (the same as an R22 table filled afresh in English units).
    window->mnuRefrigerant_Click(2);
    window->mnuOrvane_Click(1);  // English units
    EXPECT_EQ(sat->windowTitle(), "Saturated properties of R22");
    EXPECT_EQ(sat->griData->TextMatrix(1, 1), "psia");
    EXPECT_EQ(sup->griData->TextMatrix(1, 1), "Volume (ft³/lb)");
    clsRefrigerant r22;
    r22.GetRefrigerantData("R22");
    ui::Grid freshSat, freshSup;
    modTableCode::FillSaturatedTable(freshSat, r22);
    modTableCode::FillSuperheatedTable(freshSup, r22);
    EXPECT_EQ(sat->griData->ClipboardText(), freshSat.ClipboardText());
    EXPECT_EQ(sup->griData->ClipboardText(), freshSup.ClipboardText());
    EXPECT_EQ(gRefrigerant->Name(), "R12");  // the selection is untouched
}

TEST_F(RefrigInShell, DiagramsRedrawInTheNewUnits) {
    auto* ph = qobject_cast<frmChart*>(window->RunCommand("Refrigerants/P-h diagram"));
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->windowTitle(), "Pressure-enthalpy diagram for R22");
    EXPECT_EQ(ph->HelpContextID, 17);
    EXPECT_TRUE(ph->LastDrawingComplete());
    const QImage english = ph->picBox->Image();
    window->mnuOrvane_Click(2);
    EXPECT_NE(ph->picBox->Image(), english);  // axis numbers in kPa and kJ/kg now
    auto* ts = qobject_cast<frmChart*>(window->RunCommand("Refrigerants/T-s diagram"));
    ASSERT_NE(ts, nullptr);
    EXPECT_NE(ts, ph);
    EXPECT_TRUE(ts->LastDrawingComplete());
}

// The menu's refrigerants are the database's, in index order: the classic nine first, then a
// separator and the "Current refrigerants" group; every item loads its refrigerant and only its
// own item is checked; no two items of the group share an access key.
TEST_F(RefrigInShell, TodaysRefrigerantsInTheirOwnMenuGroup) {
    const auto catalogue = RefrigerantCatalogue();
    const auto& names = shell::RefrigerantNames();
    ASSERT_EQ(names.size(), catalogue.size());
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k].toStdString(), catalogue[k].name);
    EXPECT_EQ(shell::RefrigerantMenuPath("R22"), "Refrigerants/Refrigerant/R22");
    EXPECT_EQ(shell::RefrigerantMenuPath("R744"), "Refrigerants/Refrigerant/Current refrigerants/R744");

    QAction* group = window->Action("Refrigerants/Refrigerant/Current refrigerants");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->menu(), nullptr);
    const QList<QAction*> items = group->menu()->actions();
    EXPECT_EQ(items.size(), 13);
    QSet<QChar> keys;
    for (QAction* a : items) {
        // Thirteen names built of few characters: an item may go without a key, never share one.
        const int amp = a->text().indexOf('&');
        if (amp < 0) continue;
        EXPECT_FALSE(keys.contains(a->text()[amp + 1].toLower())) << a->text().toStdString();
        keys.insert(a->text()[amp + 1].toLower());
    }

    for (const QString& name : {QStringLiteral("R744"), QStringLiteral("R717"), QStringLiteral("R1234ze(E)")}) {
        window->Action(shell::RefrigerantMenuPath(name))->trigger();
        EXPECT_EQ(gRefrigerant->Name(), name.toStdString());
        EXPECT_TRUE(window->Action(shell::RefrigerantMenuPath(name))->isChecked());
        EXPECT_FALSE(window->Action("Refrigerants/Refrigerant/R22")->isChecked());
    }
}
