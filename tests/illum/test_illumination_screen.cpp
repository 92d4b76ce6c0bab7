// The illumination example screen off-screen: defaults, the lazy calculation on a change of tab,
// the results tab in English and SI units, the plots and the menu command.
#include "../common/ChartTableSupport.h"
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "illum/ui/frmIlluminationExample.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "ui/DrawingSurface.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

class IllumScreen : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        UseSIUnits = kFalse;
    }
    void TearDown() override { UseSIUnits = kFalse; }
    testdb::ReferenceDatabase db_;
};

void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

TEST_F(IllumScreen, OpensWithTheDefaultRoomOnTheFirstTab) {
    frmIlluminationExample f;
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.cboRoomWidth->currentText(), "30 ft");
    EXPECT_EQ(f.cboRoomLength->currentText(), "40 ft");
    EXPECT_EQ(f.cboCeilingHeight->currentText(), "14 ft");
    EXPECT_EQ(f.cboWorkPlaneHeight->currentText(), "2.5 ft");
    EXPECT_EQ(f.cboReflectance[0]->currentText(), "45%");
    EXPECT_EQ(f.cboReflectance[1]->currentText(), "55%");
    EXPECT_EQ(f.cboReflectance[2]->currentText(), "20%");
    EXPECT_EQ(f.cboReflectance[2]->count(), 20);
    EXPECT_EQ(f.cboNumberAlongWidth->currentText(), "5");
    EXPECT_EQ(f.cboNumberAlongLength->currentText(), "7");
    EXPECT_EQ(f.cboLuminaire->currentIndex(), 1);
    EXPECT_EQ(f.txtLampsPerLuminaire->text(), "3");
    EXPECT_EQ(f.txtLumensPerLamp->text(), "2850");
    EXPECT_EQ(f.Model().N, 35);
    EXPECT_EQ(f.Recalculations(), 0);   // nothing is calculated before a change of tab
}

TEST_F(IllumScreen, ResultsTabShowsTheLumenMethodInFootcandles) {
    frmIlluminationExample f;
    f.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f.Recalculations(), 1);
    const char* inter[6] = {"3.06", "0.29", "0.73", "20%", "43%", "0.62"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.txtInter[i]->text(), inter[i]) << i;
    EXPECT_EQ(f.lblEw[0]->text(), "0.62");
    EXPECT_EQ(f.lblEw[1]->text(), "35");
    EXPECT_EQ(f.lblEw[2]->text(), "3");
    EXPECT_EQ(f.lblEw[3]->text(), "2850");
    EXPECT_EQ(f.lblEw[4]->text(), "1200 ft²");
    EXPECT_EQ(f.lblEwLLF->text(), "1.00");
    EXPECT_EQ(f.lblEw[5]->text(), "154.6");
    EXPECT_EQ(f.lblEwUnit->text(), "footcandles");
}

// The light loss factor list: 0.50 to 1.00, opening at 1.00; a choice scales the average and
// shows in the product.
TEST_F(IllumScreen, LightLossFactorScalesTheAverage) {
    frmIlluminationExample f;
    ASSERT_EQ(f.cboLightLossFactor->count(), 11);
    EXPECT_EQ(f.cboLightLossFactor->itemText(0), "0.50");
    EXPECT_EQ(f.cboLightLossFactor->currentText(), "1.00");
    f.cboLightLossFactor->setCurrentIndex(6);
    f.cboLightLossFactor_Click();
    f.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f.lblEwLLF->text(), "0.80");
    // 35 x 0.6200 x 3 x 2850 x 0.80 / 1200 = 123.7 fc.
    EXPECT_EQ(f.lblEw[5]->text(), "123.7");
}

TEST_F(IllumScreen, CalculatesOnlyOnATabChangeAfterAChange) {
    frmIlluminationExample f;
    f.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f.Recalculations(), 1);
    EXPECT_EQ(f.Plots(), 1);
    // Moving between tabs without changes neither recalculates nor redraws.
    f.SSTab1->setCurrentIndex(1);
    f.SSTab1->setCurrentIndex(2);
    f.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f.Recalculations(), 1);
    EXPECT_EQ(f.Plots(), 1);
    // A change on the first two tabs, then straight to the plot: recalculated before drawing.
    f.SSTab1->setCurrentIndex(1);
    Pick(f.cboNumberAlongWidth, 2);
    EXPECT_EQ(f.Recalculations(), 1);
    f.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f.Recalculations(), 2);
    EXPECT_EQ(f.Plots(), 2);
    EXPECT_EQ(f.Model().N, 21);
}

TEST_F(IllumScreen, PlotsShowTheLuminairesAndTheDistribution) {
    frmIlluminationExample f;
    f.SSTab1->setCurrentIndex(3);
    const QImage plot = f.picWorkPlane->Image();
    // Magenta luminaire squares over the grey map, and a white (brightest) cell somewhere.
    int magenta = 0, white = 0;
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width() / 2; ++x) {
            const int32_t c = uitest::PixelAt(plot, x, y);
            magenta += c == ui::vbMagenta;
            white += c == ui::vbWhite;
        }
    EXPECT_GT(magenta, 35 * 8);
    EXPECT_GT(white, 0);
    // The distribution: white trace on black, drawn at load.
    const QImage dist = f.picCandelaDistribution->Image();
    const QRect ink = uitest::InkBox(dist, ui::vbBlack);
    EXPECT_FALSE(ink.isEmpty());
    // Copied: the intensity of every 10-degree zone at its middle angle; zone 1 is its zonal lumens
    // over 2 pi (1 - cos 10 deg) sr.  The lumen map is a picture and carries no table.
    const QString text = ui::ChartText(ui::ChartRoot(*f.picCandelaDistribution));
    charttable::ExpectWellFormed(text, 18);
    const charttable::Table t = charttable::Parse(text);
    EXPECT_EQ(t.header, QStringList({"Angle from nadir, °", "Intensity, cd"}));
    EXPECT_EQ(t.rows.front().value(0), "5");
    EXPECT_EQ(t.rows.back().value(0), "175");
    const illum::Luminaire& lum = f.Model().Selected();
    EXPECT_NEAR(t.At(5, 1), lum.ll[0] / (2 * std::numbers::pi * (1 - std::cos(10 * std::numbers::pi / 180))), 0.01);
    EXPECT_TRUE(ui::ChartText(ui::ChartRoot(*f.picWorkPlane)).isEmpty());
}

TEST_F(IllumScreen, SIUnitsRebuildTheListsAndShowLux) {
    frmIlluminationExample f;
    f.SSTab1->setCurrentIndex(2);
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.cboRoomWidth->currentText(), "9.1 m");
    EXPECT_EQ(f.cboWorkPlaneHeight->currentText(), "0.76 m");
    // The lists store the rounded metric value: 9.1 m is 29.86 ft.
    EXPECT_NEAR(f.Model().W, 9.1f * 3.281f, 1e-3f);
    EXPECT_EQ(f.lblEwUnit->text(), "lux");
    EXPECT_TRUE(f.lblEw[4]->text().endsWith(" m²"));
    const float lux = f.Model().AverageIlluminance() / clsUnits().Aconv();
    EXPECT_EQ(f.lblEw[5]->text().toStdString(), core::Format(lux, "0"));
    EXPECT_GT(lux, 1500.0f);
    EXPECT_LT(lux, 1800.0f);
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.cboRoomWidth->currentText(), "30 ft");
    EXPECT_EQ(f.lblEwUnit->text(), "footcandles");
    EXPECT_EQ(f.lblEw[5]->text(), "154.6");
}

TEST_F(IllumScreen, EveryLuminaireAndRoomCalculates) {
    frmIlluminationExample f;
    for (int lum = 0; lum < f.cboLuminaire->count(); ++lum) {
        Pick(f.cboLuminaire, lum);
        Pick(f.cboRoomWidth, lum % 10);
        Pick(f.cboCeilingHeight, (lum * 3) % 10);
        f.SSTab1->setCurrentIndex(f.SSTab1->currentIndex() == 3 ? 2 : 3);
        const float cu = f.Model().CUTotal;
        EXPECT_GT(cu, 0.0f) << lum;
        EXPECT_LT(cu, 1.0f) << lum;
        EXPECT_TRUE(std::isfinite(f.Model().MaxIlluminance())) << lum;
    }
}

TEST_F(IllumScreen, MenuCommandOpensOneInstance) {
    shell::RegisterAllCommands();
    auto action = shell::registry::FindCommand(QStringLiteral("Illumination/Illumination example"));
    ASSERT_TRUE(action);
    std::unique_ptr<ChildForm> form(action(nullptr));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FormName(), "frmIlluminationExample");
    EXPECT_EQ(action(form.get()), form.get());
}

} // namespace
