// The building definition screen: what it shows for the default building, how each edit is
// written into the building, the unit round trip and the layout at the design size.
#include "LoadsUiFixture.h"
#include "../loads/LoadsTestSupport.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Val.h"
#include "loads/BinCalculation.h"
#include "loads/BuildingFile.h"
#include "loads/BuildingRanges.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"
#include "loads/ui/frmEditBuilding.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

namespace {

// Types a text into a box the way a user does: select all, then the keys.
void Type(QLineEdit* box, const QString& text) {
    // Focus goes to the box first so the key events land in it. Select-all followed by Delete
    // empties the box, so the typed text replaces the old value instead of being appended to it.
    // Each key is a separate edit the screen handles. Typing "1234.56" therefore passes "1", "12",
    // "123" and so on through the screen's checks before the final text arrives.
    box->setFocus();
    box->selectAll();
    // Deleting the selection is an edit in its own right, with empty text. That is how Type(box,
    // "") later tests an empty entry, which reads as 0.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Clears both stale flags by running both calculations.
void Recalculate() {
    // Both calculations are run so that NeedCLTD and NeedTF start cleared. A flag found set after
    // an edit then comes from that edit and not from an earlier one. A failed ASSERT here ends
    // only this helper; the calling test carries on.
    gBuilding->CalculateCLTD();
    gBuilding->CalculateTF();
    ASSERT_FALSE(gBuilding->NeedCLTD());
    ASSERT_FALSE(gBuilding->NeedTF());
}

} // namespace

// A form built without a host fills itself from the global building. Every expected text is the
// default building in English units, formatted by the screen.
TEST_F(LoadsScreens, BuildingScreenShowsTheDefaultBuilding) {
    frmEditBuilding f;
    EXPECT_EQ(f.windowTitle(), "Define building for use in simulations");
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    ASSERT_EQ(f.SSTab1->count(), 4);
    EXPECT_EQ(f.SSTab1->tabText(0), "Location / Usage");
    EXPECT_EQ(f.SSTab1->tabText(1), "Roof / Floor");
    EXPECT_EQ(f.SSTab1->tabText(2), "Walls");
    EXPECT_EQ(f.SSTab1->tabText(3), "Heat pump");

    // Combo indices are 0-based and stored site codes are 1-based. Index 5 is site 6, just as
    // index 20 stores 21 and site 23 is shown at index 22.
    EXPECT_EQ(f.cboLocation->count(), 60);
    EXPECT_EQ(f.cboLocation->currentIndex(), 5);
    EXPECT_EQ(f.cboBuildingMonth->currentText(), "July");
    EXPECT_EQ(f.txtIndoorTemperature->text(), "78");
    EXPECT_EQ(f.lblTemperature[0]->text(), "°F");
    EXPECT_EQ(f.txtRoofArea->text(), "1500");
    // The roof conductance is derived from the roof construction, read from the roof type table
    // and shown with four decimals. The box is read-only because nothing typed there would be
    // stored.
    EXPECT_EQ(f.txtRoofConductance->text(), QString::fromStdString(core::Format(gRoofTypes->U(1, 0), "0.0000")));
    EXPECT_TRUE(f.txtRoofConductance->isReadOnly());

    // Walls are numbered 1 to 4, and each per-wall control array is indexed the same way. Entry 0
    // of faces is never compared.
    const char* faces[5] = {"", "N", "E", "S", "W"};
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(f.cboOrientation[w]->currentText(), faces[w]);
        EXPECT_EQ(f.txtWallArea[w]->text(), "250.0");
        EXPECT_EQ(f.txtGlassArea[w]->text(), "65.0");
        EXPECT_EQ(f.txtGlassConduction[w]->text(), "0.5280");
        EXPECT_EQ(f.txtShadingCoeff[w]->text(), "0.8");
        EXPECT_EQ(f.txtWallConstruction[w]->text(), "Type A");
        EXPECT_TRUE(f.txtWallConduction[w]->isReadOnly());
    }
    EXPECT_EQ(f.cboLightsOn->currentText(), "7 AM");
    EXPECT_EQ(f.cboLightsDuration->currentText(), "14");
    EXPECT_EQ(f.cboOccupantsOn->currentText(), "8 AM");
    EXPECT_EQ(f.cboOccupantsDuration->currentText(), "10");
    EXPECT_EQ(f.cboEquipmentOn->currentText(), "8 AM");
    EXPECT_EQ(f.cboEquipmentDuration->currentText(), "12");
    EXPECT_EQ(f.txtLightsPower->text(), "1000");
    EXPECT_EQ(f.txtNumOfOccupants->text(), "5");
    EXPECT_EQ(f.txtEquipmentPower->text(), "400");

    // Hour lists: 1 AM .. 11 AM, Noon, 1 PM .. 11 PM, Mdnt.
    ASSERT_EQ(f.cboLightsOn->count(), 24);
    EXPECT_EQ(f.cboLightsOn->itemText(0), "1 AM");
    EXPECT_EQ(f.cboLightsOn->itemText(10), "11 AM");
    EXPECT_EQ(f.cboLightsOn->itemText(11), "Noon");
    EXPECT_EQ(f.cboLightsOn->itemText(12), "1 PM");
    EXPECT_EQ(f.cboLightsOn->itemText(22), "11 PM");
    EXPECT_EQ(f.cboLightsOn->itemText(23), "Mdnt");
    // The duration lists do not share a length. The lights list has 5 entries, while the occupants
    // list has at least 9, since its index 8 reads "18".
    EXPECT_EQ(f.cboLightsDuration->count(), 5);
    EXPECT_EQ(f.cboOccupantsDuration->itemText(8), "18");

    // Heat pump bins.
    EXPECT_EQ(f.Label15[0]->text(), "5°F to 10°F");
    EXPECT_EQ(f.Label15[14]->text(), "75°F to 80°F");
    EXPECT_EQ(f.txtHP_Cap[2]->text(), "19000");
    EXPECT_EQ(f.txtHP_kW[2]->text(), "3.17");
    EXPECT_EQ(f.lblHPCapacityUnits[0]->text(), "Btu/hr");

    // Showing the default building writes back exactly what it holds.
    EXPECT_EQ(gBuilding->GetLocationData(3), 78);
    EXPECT_FLOAT_EQ(gBuilding->GetRoofData(1).AsFloat(), 1500);
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(2, 7).AsFloat(), 0.528f);
}

// UseSIUnits is a global flag read only when PutDataIntoForm redraws the form. Setting the flag
// alone changes nothing on screen.
TEST_F(LoadsScreens, SIDisplayOfTheDefaultBuilding) {
    frmEditBuilding f;
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    // 78 °F is 25.6 °C, shown as "26". 1500 ft² divided by 3.28² is 139.4 m², shown as "139". A
    // 5°F bin edge is -15 °C and a 10°F edge is -12.2 °C, giving "-15°C to -12°C".
    EXPECT_EQ(f.txtIndoorTemperature->text(), "26");
    EXPECT_EQ(f.lblTemperature[0]->text(), "°C");
    EXPECT_EQ(f.lblArea[0]->text(), "Area in m²");
    EXPECT_EQ(f.lblConductance[1]->text(), "Conductance values are in W/m²·°C");
    EXPECT_EQ(f.txtRoofArea->text(), "139");   // 1500 ft² = 139.4 m²
    EXPECT_EQ(f.Label15[0]->text(), "-15°C to -12°C");
    // Capacity and power input both in kW: 19 000 Btu/hr is 5.57 kW (1055 J/Btu).
    EXPECT_EQ(f.lblHPCapacityUnits[1]->text(), "kW");
    EXPECT_EQ(f.txtHP_Cap[2]->text(), "5.57");
    EXPECT_EQ(f.txtHP_kW[2]->text(), "3.17");
    // What the screen shows is not an entry: 26 °C (78.8 °F) is not written back.
    EXPECT_EQ(gBuilding->GetLocationData(3), 78);

    // Switching back with a second redisplay restores the English texts and labels. Tests that
    // follow therefore begin in English units.
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtIndoorTemperature->text(), "78");
    EXPECT_EQ(f.lblTemperature[0]->text(), "°F");
}

namespace {

// Every stored input of the building, as bit patterns, and every result the screens show: the
// CLTD and TF hourly arrays and the bin analysis.
std::vector<uint64_t> BuildingSnapshot() {
    // Each value is copied as its raw bits, so the comparison is exact and no tolerance can hide
    // drift. Floats passed to put widen to double exactly, which keeps their bits distinct as
    // well.
    clsBuilding& b = *gBuilding;
    std::vector<uint64_t> v;
    auto put = [&v](double x) {
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        v.push_back(bits);
    };
    // The loops cover location 1..5, roof 1..5, floor 1..2, circulation 1..7, four walls of 8
    // fields each, loads 1..11, and both heat-pump rows over 15 bins. These are the same indices
    // the edit tests write.
    for (int16_t i = 1; i <= 5; ++i) put(b.GetLocationData(i));
    for (int16_t i = 1; i <= 5; ++i) put(b.GetRoofData(i).AsDouble());
    for (int16_t i = 1; i <= 2; ++i) put(b.GetFloorData(i).AsDouble());
    for (int16_t i = 1; i <= 7; ++i) put(b.GetCirculationData(i).AsDouble());
    for (int16_t w = 1; w <= 4; ++w)
        for (int16_t i = 1; i <= 8; ++i) put(b.GetWallData(w, i).AsDouble());
    for (int16_t i = 1; i <= 11; ++i) put(b.GetLoadData(i).AsDouble());
    for (int16_t k = 1; k <= 15; ++k) {
        put(b.GetHPData(1, k));
        put(b.GetHPData(2, k));
    }
    // Both results are recomputed from the current inputs here. Without this, the snapshot could
    // capture cached results that predate an edit. A side effect is that both stale flags are
    // cleared.
    b.CalculateCLTD();
    b.CalculateTF();
    // Each pair selects one hourly series through HourlyValues. The list is fixed, so every
    // snapshot has the same length and position i always means the same value.
    const std::pair<int16_t, int16_t> series[] = {{5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {7, 1}, {7, 2}, {7, 3},
                                                  {8, 1}, {13, 1}, {14, 1}, {15, 1}, {15, 5}, {15, 6}, {16, 1},
                                                  {16, 2}, {16, 3}, {17, 1}};
    for (auto [graph, s] : series) {
        const loads::HourlyArray a = b.HourlyValues(graph, s);
        // Rows and hours start at 1. A one-dimensional array is read by hour alone and a
        // two-dimensional one by row and hour, with 24 hours per row.
        for (int row = 1; row <= a.Rows(); ++row)
            for (int hour = 1; hour <= 24; ++hour) put(a.Dimensions() == 1 ? a(hour) : a(row, hour));
    }
    // The bin analysis uses the global weather site, and its five summary figures join the
    // snapshot.
    const loads::BinResults bins = loads::CalculateBins(b, *gWeatherSite);
    for (float x : {bins.UA, bins.Tbal, bins.totalSpaceLoad, bins.heatPumpHeat, bins.totalElectricity}) put(x);
    return v;
}

} // namespace

// The screen's own display (rounded to its formats) never goes back into the building: any
// number of unit switches leaves every input and every result bit-identical, with either
// infiltration method and with values that do not show exactly in either unit system.
TEST_F(LoadsScreens, UnitRoundTripsLeaveTheBuildingBitIdentical) {
    // The form is shown in an MDI host, which owns it; that is why it is created with new and
    // never deleted here.
    MdiHost host;
    auto* f = new frmEditBuilding;
    host.Show(f);
    // Entries that no display format shows exactly.
    Type(f->txtRoofArea, "1234.56");
    Type(f->txtWallArea[3], "250.37");
    Type(f->txtGlassConduction[2], "0.52813");
    Type(f->txtBuildingVolume, "12001.5");
    Type(f->txtACH, "0.4321");
    Type(f->txtHP_Cap[4], "22222.7");
    Type(f->txtHP_kW[4], "3.14159");
    // The infiltration method is 0 or 1, and the leakage boxes are typed only once method 1 has
    // shown them. Each snapshot is taken after the method change, so only the redisplays are
    // compared.
    for (int method = 0; method < 2; ++method) {
        SCOPED_TRACE(method);
        f->cboInfiltrationMethod->setCurrentIndex(method);
        if (method == 1) {
            Type(f->txtLeakageArea, "77.7");
            Type(f->txtAveWindSpeed, "8.33");
        }
        const std::vector<uint64_t> before = BuildingSnapshot();
        // Every PutDataIntoForm rewrites all the boxes. If any box handler stored its rounded
        // text, five round trips would show it. For example, 1234.56 would become 1235 after the
        // first English redisplay.
        for (int trip = 0; trip < 5; ++trip) {
            UseSIUnits = kTrue;
            f->PutDataIntoForm();
            UseSIUnits = kFalse;
            f->PutDataIntoForm();
        }
        const std::vector<uint64_t> after = BuildingSnapshot();
        ASSERT_EQ(before.size(), after.size());
        // The index in the failure message is the value's position in BuildingSnapshot's order,
        // and that position identifies the field or result.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << "value " << i;
        // The display still rounds to "1235" while the bits stay those of 1234.56.
        EXPECT_EQ(f->txtRoofArea->text(), "1235");
    }
}

// An edit made in SI units stores the typed value converted exactly (not rounded to the English
// display), and switching back and forth leaves it so.
TEST_F(LoadsScreens, AnSIEditIsStoredConvertedExactly) {
    // The screen is put into SI before typing, so the entry is read as m² and converted to ft²
    // when stored.
    frmEditBuilding f;
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    Type(f.txtRoofArea, "100");
    // The stored value is read after the last key. The earlier prefixes "1" and "10" were stored
    // and then overwritten.
    const float stored = gBuilding->GetRoofData(1).AsFloat();
    // 100 m² × 3.28² = 1075.84 ft². English shows this as "1076". Converting back, 1075.84 /
    // 10.7584 = 100, which shows as "100", and the stored bits never change.
    EXPECT_NEAR(stored, 100 * 3.28 * 3.28, 0.01);   // 1075.84 ft² with the program's 3.28 ft/m
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtRoofArea->text(), "1076");
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtRoofArea->text(), "100");
    EXPECT_EQ(gBuilding->GetRoofData(1).AsFloat(), stored);
}

TEST_F(LoadsScreens, InfiltrationMethodSwitchesControlsAndUnits) {
    MdiHost host;
    auto* f = new frmEditBuilding;
    host.Show(f);
    // Tab 1 holds the infiltration controls. Visibility is judged relative to that page, so the
    // answer does not depend on which tab is showing.
    f->SSTab1->setCurrentIndex(1);
    QWidget* page = f->SSTab1->currentWidget();

    auto visible = [page](QWidget* w) { return w->isVisibleTo(page); };
    EXPECT_TRUE(visible(f->txtBuildingVolume));
    EXPECT_TRUE(visible(f->txtACH));
    EXPECT_FALSE(visible(f->txtLeakageArea));
    EXPECT_FALSE(visible(f->cboShieldingClass));
    EXPECT_EQ(f->lblInfilUnits[0]->text(), " ft³");
    EXPECT_EQ(f->lblInfilUnits[1]->text(), "ACH");
    EXPECT_EQ(f->txtBuildingVolume->text(), "12000");
    EXPECT_EQ(f->txtACH->text(), "0.5");

    // Method index 1 is stored as code 2, and changing the method is itself an edit.
    f->cboInfiltrationMethod->setCurrentIndex(1);   // "effective leakage area"
    EXPECT_EQ(gBuilding->GetCirculationData(2).AsInt16(), 2);
    for (QWidget* w : {static_cast<QWidget*>(f->txtBuildingVolume), static_cast<QWidget*>(f->txtACH),
                       static_cast<QWidget*>(f->lblACH[0]), static_cast<QWidget*>(f->lblACH[1])})
        EXPECT_FALSE(visible(w)) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(f->txtLeakageArea), static_cast<QWidget*>(f->txtAveWindSpeed),
                       static_cast<QWidget*>(f->cboShieldingClass), static_cast<QWidget*>(f->lblEffectiveLeak[0]),
                       static_cast<QWidget*>(f->lblEffectiveLeak[1]), static_cast<QWidget*>(f->lblEffectiveLeak[2])})
        EXPECT_TRUE(visible(w)) << w->objectName().toStdString();
    EXPECT_EQ(f->lblInfilUnits[0]->text(), " in²");
    EXPECT_EQ(f->lblInfilUnits[1]->text(), " mph");
    // Default leakage is 85 in², default wind speed is 7.5 mph, and the shielding list starts at
    // its first class.
    EXPECT_EQ(f->txtLeakageArea->text(), "85");
    EXPECT_EQ(f->txtAveWindSpeed->text(), "7.5");
    EXPECT_EQ(f->cboShieldingClass->currentText(), "no obstruction or local shielding");
    // Pending layout work is allowed to run before LayoutProblems reads the widget geometry.
    QApplication::processEvents();
    EXPECT_TRUE(LayoutProblems(page).isEmpty()) << LayoutProblems(page).join("; ").toStdString();

    UseSIUnits = kTrue;
    f->PutDataIntoForm();
    EXPECT_EQ(f->lblInfilUnits[0]->text(), " cm²");
    EXPECT_EQ(f->lblInfilUnits[1]->text(), " m/s");
    // 85 in² × 6.45 = 548.25 cm², shown as "548".
    EXPECT_EQ(f->txtLeakageArea->text(), "548");   // 85 in² × 6.45
    // The display is not written back: the building keeps its 85 in².
    EXPECT_EQ(gBuilding->GetCirculationData(5).AsFloat(), 85.0f);

    // Switching back in SI brings the volume box back with its unit label in m³, because the
    // labels follow the current unit flag.
    f->cboInfiltrationMethod->setCurrentIndex(0);
    EXPECT_TRUE(visible(f->txtBuildingVolume));
    EXPECT_FALSE(visible(f->txtAveWindSpeed));
    EXPECT_EQ(f->lblInfilUnits[0]->text(), " m³");
}

TEST_F(LoadsScreens, TypedBoxesStoreTheirLeadingNumber) {
    frmEditBuilding f;
    // The leading number of the text is stored: "12abc" reads as 12 and "abc" reads as 0.
    Type(f.txtWallArea[2], "12abc");
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(2, 2).AsFloat(), 12);
    Type(f.txtWallArea[2], "abc");
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(2, 2).AsFloat(), 0);
    Type(f.txtShadingCoeff[3], "0.35");
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(3, 8).AsFloat(), 0.35f);
    // Typing passes "1" and "1." before "1.7". The first two are in range and store 1. The full
    // "1.7" is refused, so 1 remains and the box reports the problem.
    Type(f.txtShadingCoeff[3], "1.7");   // a shading coefficient is a fraction: above 1 is refused
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(3, 8).AsFloat(), 1.0f);   // what "1" and "1." stored
    EXPECT_EQ(f.InputProblem(f.txtShadingCoeff[3]), "The shading coefficient must be between 0 and 1; the value is not stored.");

    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    // 3.28² = 10.7584 and its reciprocal is 0.09295062, so 20 m² is about 215.17 ft².
    Type(f.txtWallArea[1], "20");   // m² -> ft²
    EXPECT_NEAR(gBuilding->GetWallData(1, 2).AsFloat(), 20 / 0.09295062, 0.01);
    // 22 °C converts to 71.6 °F, and the location temperature is stored as a whole number, 72.
    Type(f.txtIndoorTemperature, "22");   // 71.6 °F stored as 72
    EXPECT_EQ(gBuilding->GetLocationData(3), 72);
}

// Every edit goes straight into the building through its property group and marks both results
// stale.
TEST_F(LoadsScreens, EveryEditWritesThroughThePropertyGroups) {
    frmEditBuilding f;
    // Each case pairs one edit with the getter for the field it should reach and the value
    // expected there. Coded lists mostly store index + 1 (month 0→1, site 20→21), but carpet
    // stores 0→0 and the suspended ceiling 1→1. Duration lists store hours, such as lights index
    // 0→8.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<double()> stored;
        double expected;
    };
    clsBuilding& b = *gBuilding;
    const Case cases[] = {
        {"design month", [&] { f.cboBuildingMonth->setCurrentIndex(0); }, [&] { return b.GetLocationData(2); }, 1},
        {"site", [&] { f.cboLocation->setCurrentIndex(20); }, [&] { return b.GetLocationData(1); }, 21},
        {"roof area", [&] { Type(f.txtRoofArea, "2000"); }, [&] { return b.GetRoofData(1).AsDouble(); }, 2000},
        {"roof colour", [&] { f.cboRoofColor->setCurrentIndex(2); }, [&] { return b.GetRoofData(3).AsDouble(); }, 3},
        {"ceiling", [&] { f.cboSuspCeil->setCurrentIndex(1); }, [&] { return b.GetRoofData(5).AsDouble(); }, 1},
        {"floor", [&] { f.cboFloorTypes->setCurrentIndex(5); }, [&] { return b.GetFloorData(1).AsDouble(); }, 6},
        {"carpet", [&] { f.cboCarpet->setCurrentIndex(0); }, [&] { return b.GetFloorData(2).AsDouble(); }, 0},
        {"circulation", [&] { f.cboForcedCirculation->setCurrentIndex(3); }, [&] { return b.GetCirculationData(1).AsDouble(); }, 4},
        {"volume", [&] { Type(f.txtBuildingVolume, "15000"); }, [&] { return b.GetCirculationData(3).AsDouble(); }, 15000},
        {"air changes", [&] { Type(f.txtACH, "0.75"); }, [&] { return b.GetCirculationData(4).AsDouble(); }, 0.75},
        {"orientation", [&] { f.cboOrientation[2]->setCurrentIndex(3); }, [&] { return b.GetWallData(2, 1).AsDouble(); }, 4},
        {"wall colour", [&] { f.cboWallColor[4]->setCurrentIndex(1); }, [&] { return b.GetWallData(4, 5).AsDouble(); }, 2},
        {"glass area", [&] { Type(f.txtGlassArea[3], "80"); }, [&] { return b.GetWallData(3, 6).AsDouble(); }, 80},
        {"glass U", [&] { Type(f.txtGlassConduction[1], "0.3"); }, [&] { return b.GetWallData(1, 7).AsDouble(); }, 0.3},
        {"lights on", [&] { f.cboLightsOn->setCurrentIndex(11); }, [&] { return b.GetLoadData(1).AsDouble(); }, 12},
        {"lights hours", [&] { f.cboLightsDuration->setCurrentIndex(0); }, [&] { return b.GetLoadData(2).AsDouble(); }, 8},
        {"lights power", [&] { Type(f.txtLightsPower, "1500"); }, [&] { return b.GetLoadData(3).AsDouble(); }, 1500},
        {"fixture", [&] { f.cboLightsFixture->setCurrentIndex(2); }, [&] { return b.GetLoadData(4).AsDouble(); }, 3},
        {"occupants in", [&] { f.cboOccupantsOn->setCurrentIndex(8); }, [&] { return b.GetLoadData(5).AsDouble(); }, 9},
        {"occupant hours", [&] { f.cboOccupantsDuration->setCurrentIndex(8); }, [&] { return b.GetLoadData(6).AsDouble(); }, 18},
        {"occupants", [&] { Type(f.txtNumOfOccupants, "12"); }, [&] { return b.GetLoadData(7).AsDouble(); }, 12},
        {"activity", [&] { f.cboEnvironment->setCurrentIndex(9); }, [&] { return b.GetLoadData(8).AsDouble(); }, 10},
        {"equipment on", [&] { f.cboEquipmentOn->setCurrentIndex(23); }, [&] { return b.GetLoadData(9).AsDouble(); }, 24},
        {"equipment hours", [&] { f.cboEquipmentDuration->setCurrentIndex(0); }, [&] { return b.GetLoadData(10).AsDouble(); }, 2},
        {"equipment power", [&] { Type(f.txtEquipmentPower, "650"); }, [&] { return b.GetLoadData(11).AsDouble(); }, 650},
    };
    // All cases run in sequence on one form, each touching a different field. Recalculate before
    // each edit ensures the set flags come from that edit alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recalculate();
        c.edit();
        EXPECT_NEAR(c.stored(), c.expected, 1e-6);
        EXPECT_TRUE(b.NeedCLTD());
        EXPECT_TRUE(b.NeedTF());
    }
    // The method switch shows the leakage boxes; their edits go to indices 5 to 7.
    f.cboInfiltrationMethod->setCurrentIndex(1);
    Type(f.txtLeakageArea, "120");
    f.cboShieldingClass->setCurrentIndex(3);
    Type(f.txtAveWindSpeed, "10");
    EXPECT_FLOAT_EQ(b.GetCirculationData(5).AsFloat(), 120);
    EXPECT_EQ(b.GetCirculationData(6).AsInt16(), 4);
    EXPECT_FLOAT_EQ(b.GetCirculationData(7).AsFloat(), 10);

    // Heat-pump edits do not touch the stale flags.
    Recalculate();
    Type(f.txtHP_Cap[0], "15000");
    Type(f.txtHP_kW[0], "2.5");
    EXPECT_FLOAT_EQ(b.GetHPData(1, 1), 15000);
    EXPECT_FLOAT_EQ(b.GetHPData(2, 1), 2.5f);
    EXPECT_FALSE(b.NeedCLTD());
}

TEST_F(LoadsScreens, ChangingTheSiteOrMonthRedisplaysTheScreen) {
    frmEditBuilding f;
    // Month index 0 is stored as 1 and the form redisplays, so the month list must still read
    // January.
    f.cboBuildingMonth->setCurrentIndex(0);
    EXPECT_EQ(gBuilding->GetLocationData(2), 1);
    EXPECT_EQ(f.cboBuildingMonth->currentText(), "January");
    // Changing the site keeps every other value as shown.
    f.cboLocation->setCurrentIndex(0);
    EXPECT_EQ(gBuilding->GetLocationData(1), 1);
    EXPECT_EQ(f.txtIndoorTemperature->text(), "78");
    EXPECT_EQ(f.cboBuildingMonth->currentText(), "January");
}

TEST_F(LoadsScreens, RoofConductanceFollowsTheConstructionNotTheCeilingAlone) {
    frmEditBuilding f;
    const QString noCeiling = f.txtRoofConductance->text();
    // A suspended ceiling alone leaves the shown conductance unchanged.
    f.cboSuspCeil->setCurrentIndex(1);
    EXPECT_EQ(f.txtRoofConductance->text(), noCeiling);
    // Roof code index 2 with the ceiling set to 1 reads U(3, 1) from the roof table. That value is
    // both shown and stored as roof field 2.
    f.cboRoofCodes->setCurrentIndex(2);
    EXPECT_EQ(f.txtRoofConductance->text(), QString::fromStdString(core::Format(gRoofTypes->U(3, 1), "0.0000")));
    EXPECT_FLOAT_EQ(gBuilding->GetRoofData(2).AsFloat(), gRoofTypes->U(3, 1));
    EXPECT_EQ(f.cboRoofCodes->count(), gRoofTypes->Num_Of_Roof_Types());
}

TEST_F(LoadsScreens, WallConstructionListOpensUnderTheBoxAndSetsTheType) {
    MdiHost host;
    auto* f = new frmEditBuilding;
    host.Show(f);
    f->SSTab1->setCurrentIndex(2);
    QWidget* page = f->SSTab1->currentWidget();
    QListWidget* list = f->lstWallConstruction;
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->count(), gWallTypes->Num_Of_Wall_Types());

    // Odd walls open the list by clicking their box and even walls by their button, so both routes
    // are exercised.
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        QLineEdit* box = f->txtWallConstruction[w];
        const QRect r(box->mapTo(page, QPoint(0, 0)), box->size());
        if (w % 2) QTest::mouseClick(box, Qt::LeftButton);
        else f->cmdWallConstruction[w]->click();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(f->WallConstructionTag(), w);
        // The list's top sits one pixel above the box's bottom edge. Walls 1 and 2 align it on the
        // left, walls 3 and 4 on the right, and it must fit inside the page.
        EXPECT_EQ(list->y(), r.y() + r.height() - 1);   // 10 twips (one pixel) over the box's bottom edge
        if (w <= 2) EXPECT_EQ(list->x(), r.left());
        else EXPECT_EQ(list->geometry().right(), r.right());
        EXPECT_TRUE(page->rect().contains(list->geometry()));
        list->hide();
    }

    // Losing the focus closes the list without a change.
    host.Area().activateWindow();
    QTest::mouseClick(f->txtWallConstruction[2], Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    f->txtGlassArea[2]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(gBuilding->GetWallData(2, 4).AsInt16(), 1);

    // Clicking item 4 stores code 5 for wall 3, along with that type's U value, name and
    // four-decimal conductance.
    QTest::mouseClick(f->txtWallConstruction[3], Qt::LeftButton);
    const QRect item = list->visualItemRect(list->item(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(gBuilding->GetWallData(3, 4).AsInt16(), 5);
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(3, 3).AsFloat(), gWallTypes->U(5));
    EXPECT_EQ(f->txtWallConstruction[3]->text(), "Type C");
    EXPECT_EQ(f->txtWallConduction[3]->text(), QString::fromStdString(core::Format(gWallTypes->U(5), "0.0000")));
}

// The sub-window must open at 426 × 321 with no minimise or maximise buttons. Every combination of
// unit system, method and tab is checked for layout problems and saved as a named preview.
TEST_F(LoadsScreens, BuildingScreenFitsItsDesignSize) {
    MdiHost host;
    auto* f = new frmEditBuilding;
    QMdiSubWindow* sub = host.Show(f);
    EXPECT_EQ(sub->width(), 426);
    EXPECT_EQ(sub->height(), 321);
    EXPECT_TRUE(TabsFit(f->SSTab1));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (bool si : {false, true}) {
        UseSIUnits = si ? kTrue : kFalse;
        f->PutDataIntoForm();
        for (int method : {0, 1}) {
            f->cboInfiltrationMethod->setCurrentIndex(method);
            for (int tab = 0; tab < 4; ++tab) {
                f->SSTab1->setCurrentIndex(tab);
                QApplication::processEvents();
                QWidget* page = f->SSTab1->currentWidget();
                const QStringList problems = LayoutProblems(page);
                EXPECT_TRUE(problems.isEmpty()) << "tab " << tab << (si ? " SI" : " English") << ": "
                                                << problems.join("; ").toStdString();
                SavePreview(sub, QStringLiteral("building-%1-%2-%3").arg(tab).arg(si ? "si" : "en").arg(method));
            }
        }
    }
}

namespace {

// This passes the global building and weather site to the shared check, which reports in where the
// first non-finite result appears.
bool AllResultsFinite(std::string* where) { return loadstest::AllResultsFinite(*gBuilding, *gWeatherSite, where); }

} // namespace

// Bad input in every box the user can type in, in both unit systems: values outside the field's
// range are refused with a message and leave the building as it was; nothing infinite or NaN
// reaches the CLTD, TF or bin results.
TEST_F(LoadsScreens, BadInputInEveryBoxNeverReachesTheResults) {
    // These texts cover empty or sign-only input, overflow, "nan", 500-character runs, negatives,
    // zero and a trailing suffix. They are tried in every editable box in both unit systems.
    const QString longDigits(500, QChar('9')), longText(500, QChar('x'));
    const QStringList bad = {"", "-", ".", "1e308", "nan", longDigits, longText, "-5", "0", "-1e308", "12abc"};
    for (const bool si : {false, true}) {
        UseSIUnits = si ? kTrue : kFalse;
        frmEditBuilding f;
        for (int method = 0; method < 2; ++method) {
            f.cboInfiltrationMethod->setCurrentIndex(method);
            for (QLineEdit* box : f.findChildren<QLineEdit*>()) {
                // Read-only boxes and the wall-construction boxes, which open a list, take no
                // typing. Leakage and wind boxes are tested only under method 1, and every other
                // box only under method 0.
                if (box->isReadOnly() || box->objectName().startsWith("txtWallConstruction")) continue;
                if ((method == 0) != (box->objectName() != "txtLeakageArea" && box->objectName() != "txtAveWindSpeed")) continue;
                const QString good = box->text();
                for (const QString& text : bad) {
                    SCOPED_TRACE((si ? "SI " : "English ") + box->objectName().toStdString() + " = \"" + text.left(12).toStdString() + "\"");
                    // setText delivers the whole text as one edit, so no in-range prefix is stored
                    // along the way.
                    box->setText(text);
                    std::string where;
                    EXPECT_TRUE(AllResultsFinite(&where)) << where;
                    // A message is required only where the read number is negative, above 1e7 or
                    // not finite. 500 nines and "1e308" fall in that group whichever way Val reads
                    // them. "0", "" and "12abc" are left for each field's own range to judge.
                    const double n = core::Val(text.toStdString());   // "nan" has no leading number: 0
                    if (n < 0 || std::fabs(n) > 1e7 || !std::isfinite(n)) {
                        EXPECT_FALSE(f.InputProblem(box).isEmpty());
                    }
                }
                // Restoring the original text must also clear any problem left by the bad inputs.
                box->setText(good);
                EXPECT_TRUE(f.InputProblem(box).isEmpty()) << box->objectName().toStdString();
            }
        }
    }
}

TEST_F(LoadsScreens, AValueOutsideItsRangeIsNotStoredAndSaysWhy) {
    // Pasted texts (typed ones pass through their leading keystrokes, each an edit of its own).
    frmEditBuilding f;
    // A pasted 1e308 is out of range, so the default of 1000 W stays. The same message is also
    // shown as the box's tooltip.
    f.txtLightsPower->setText("1e308");
    EXPECT_FLOAT_EQ(gBuilding->GetLoadData(3).AsFloat(), 1000);   // the default stays
    EXPECT_EQ(f.InputProblem(f.txtLightsPower), "The lighting power must be between 0 and 1,000,000 watts; the value is not stored.");
    EXPECT_EQ(f.txtLightsPower->toolTip(), f.InputProblem(f.txtLightsPower));
    f.txtNumOfOccupants->setText("-5");
    EXPECT_FLOAT_EQ(gBuilding->GetLoadData(7).AsFloat(), 5);
    EXPECT_EQ(f.InputProblem(f.txtNumOfOccupants), "The number of occupants must be between 0 and 10,000; the value is not stored.");
    f.txtRoofArea->setText("-1");
    EXPECT_FLOAT_EQ(gBuilding->GetRoofData(1).AsFloat(), 1500);
    Type(f.txtRoofArea, "0");   // a roof of no area is accepted, as before
    EXPECT_FLOAT_EQ(gBuilding->GetRoofData(1).AsFloat(), 0);
    EXPECT_TRUE(f.InputProblem(f.txtRoofArea).isEmpty());
    // Empty text reads as 0 °F, which is below the 40 °F limit, so 78 stays.
    Type(f.txtIndoorTemperature, "");   // reads as 0 °F: no building is kept at that
    EXPECT_EQ(gBuilding->GetLocationData(3), 78);
    EXPECT_EQ(f.InputProblem(f.txtIndoorTemperature), "The indoor temperature must be between 40°F and 100°F; the value is not stored.");
    Type(f.txtIndoorTemperature, "72abc");   // the leading number is read, as always
    EXPECT_EQ(gBuilding->GetLocationData(3), 72);
    EXPECT_TRUE(f.InputProblem(f.txtIndoorTemperature).isEmpty());
    // Refusing the value keeps the stored bin 1 capacity at 0 instead of an infinite float.
    f.txtHP_Cap[0]->setText("1e308");   // would be infinite as a 32-bit float
    EXPECT_FLOAT_EQ(gBuilding->GetHPData(1, 1), 0);
    // In SI the bounds are converted: 1e6 Btu/hr of heat pump capacity is 293 kW.
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    // The redisplay replaces the refused 1e308 with the stored value, and that clears the box's
    // problem.
    EXPECT_TRUE(f.InputProblem(f.txtHP_Cap[0]).isEmpty());   // the redisplay shows the stored value again
    Type(f.txtHP_Cap[2], "400");
    EXPECT_EQ(f.InputProblem(f.txtHP_Cap[2]), "The heat pump capacity must be between 0 and 293.06 kW; the value is not stored.");
}

// The screen checks typed values against the same table of ranges as the building file reader:
// in English units (the stored ones) each box takes both ends of its field and refuses a value
// just beyond either; each list offers exactly the codes of its field.
TEST_F(LoadsScreens, EveryBoxAndListOffersTheRangeTheFileReaderAccepts) {
    frmEditBuilding f;
    const struct {
        QLineEdit* box;
        const char* group;
        const char* key;
    } boxes[] = {
        {f.txtIndoorTemperature, "location", "indoorTemp"}, {f.txtRoofArea, "roof", "area"},
        {f.txtBuildingVolume, "circulation", "volume"},     {f.txtACH, "circulation", "airChanges"},
        {f.txtLeakageArea, "circulation", "leakageArea"},   {f.txtAveWindSpeed, "circulation", "windSpeed"},
        {f.txtWallArea[2], "walls", "area"},                {f.txtGlassArea[3], "walls", "glassArea"},
        {f.txtGlassConduction[1], "walls", "glassU"},       {f.txtShadingCoeff[4], "walls", "shadingCoeff"},
        {f.txtLightsPower, "loads", "lightsPower"},         {f.txtNumOfOccupants, "loads", "occupants"},
        {f.txtEquipmentPower, "loads", "equipmentPower"},   {f.txtHP_Cap[5], "heatPump", "capacity"},
        {f.txtHP_kW[9], "heatPump", "power"},
    };
    // Each box is checked against the file reader's range for its field, read in English units.
    for (const auto& c : boxes) {
        const loads::BuildingRange& r = loads::BuildingRangeOf(c.group, c.key);
        // "Just beyond" means 1 for whole-number fields and otherwise a millionth of the larger of
        // 1 and the top of the range. A top of 1 gives 1e-6, and a top of 1e6 gives 1.
        const double beyond = r.whole ? 1 : std::max(1.0, r.highest) * 1e-6;
        // Values are tried below, above, lowest, then highest, so each field ends holding its
        // highest value. Twelve significant digits keep a 1e-6 step visible in the text.
        for (const double v : {r.lowest - beyond, r.highest + beyond, r.lowest, r.highest}) {
            const QString text = QString::number(v, 'g', 12);
            SCOPED_TRACE(std::string(c.group) + "." + c.key + " typed " + text.toStdString());
            c.box->setText(text);
            const bool inside = v >= r.lowest && v <= r.highest;
            EXPECT_EQ(f.InputProblem(c.box).isEmpty(), inside) << f.InputProblem(c.box).toStdString();
            if (!inside) EXPECT_TRUE(f.InputProblem(c.box).startsWith(QString::fromUtf8(r.what)));
        }
    }
    // The building now holds the highest value of each field, and a file of it opens again.
    EXPECT_FLOAT_EQ(gBuilding->GetWallData(4, 8).AsFloat(), 1.0f);
    EXPECT_FLOAT_EQ(gBuilding->GetHPData(2, 10), 300.0f);
    clsBuilding reopened;
    EXPECT_NO_THROW(loads::BuildingFromJson(loads::BuildingToJson(*gBuilding), reopened));

    const struct {
        QComboBox* list;
        const char* group;
        const char* key;
    } lists[] = {
        {f.cboLocation, "location", "site"},          {f.cboBuildingMonth, "location", "designMonth"},
        {f.cboRoofColor, "roof", "color"},            {f.cboSuspCeil, "roof", "suspendedCeiling"},
        {f.cboFloorTypes, "floor", "type"},           {f.cboCarpet, "floor", "carpet"},
        {f.cboForcedCirculation, "circulation", "rate"}, {f.cboInfiltrationMethod, "circulation", "infiltrationMethod"},
        {f.cboShieldingClass, "circulation", "shieldingClass"}, {f.cboOrientation[1], "walls", "orientation"},
        {f.cboWallColor[3], "walls", "color"},        {f.cboLightsOn, "loads", "lightsOn"},
        {f.cboLightsDuration, "loads", "lightsHours"}, {f.cboLightsFixture, "loads", "fixture"},
        {f.cboOccupantsOn, "loads", "occupantsIn"},   {f.cboOccupantsDuration, "loads", "occupantsHours"},
        {f.cboEnvironment, "loads", "activity"},      {f.cboEquipmentOn, "loads", "equipmentOn"},
        {f.cboEquipmentDuration, "loads", "equipmentHours"},
    };
    // A list must offer one entry per code: (highest − lowest) / step + 1, with step 0 counted as
    // 1. For example, a range of 1 to 24 in steps of 1 gives 24 entries.
    for (const auto& c : lists) {
        const loads::BuildingRange& r = loads::BuildingRangeOf(c.group, c.key);
        EXPECT_EQ(c.list->count(), static_cast<int>((r.highest - r.lowest) / (r.step ? r.step : 1)) + 1)
            << c.group << "." << c.key;
    }
    // The roof codes and wall constructions come from their type tables, so their counts are
    // checked against those tables instead of the range table.
    EXPECT_EQ(f.cboRoofCodes->count(), gRoofTypes->Num_Of_Roof_Types());
    EXPECT_EQ(f.lstWallConstruction->count(), gWallTypes->Num_Of_Wall_Types());
}
