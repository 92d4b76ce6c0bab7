// The refrigerant screens: the two property tables, the diagram window and the menu commands.
#include "RefrigTestSupport.h"
#include "../ui/UiTestSupport.h"
#include "core/Format.h"
#include "core/Units.h"
#include "refrig/ui/RefrigerantCharts.h"
#include "refrig/ui/RefrigerantCommands.h"
#include "refrig/ui/RefrigerantTables.h"
#include "refrig/ui/frmChart.h"
#include "refrig/ui/frmRefrigerantTable.h"
#include "refrig/PropertyLookup.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/ViewerWindows.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace refrigtest;

namespace {

// Every test here runs under the shared UI fixture's setup and teardown.
class Screens : public uitest::UiTest {};

using ui::Q;

// The rows of one refrigerant in Sat.csv (ascending pressure), read without the model.
std::vector<std::vector<double>> SatRows(int index) {
    // Column 0 of each CSV row is the refrigerant index; matching rows are kept in file order and
    // moved out, since the read rows are not used again.
    std::vector<std::vector<double>> rows;
    for (auto& row : ReadCsv("Sat.csv"))
        if (static_cast<int>(row[0]) == index) rows.push_back(std::move(row));
    return rows;
}

// Pixels of a curve colour in an antialiased image: the colour's own channel clearly dominates
// (black: all channels dark).
int CountColour(const QImage& img, int32_t bgr) {
    // Colours are given as BGR integers, so ToQColor is needed before the channel checks.
    const QColor want = ui::ToQColor(bgr);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            bool hit;
            // Black is a special case because it has no bright channel to test; any pixel with all
            // three channels under 70 counts.
            if (bgr == 0)
                hit = c.red() < 70 && c.green() < 70 && c.blue() < 70;
            else
                hit = (want.red() > 0 ? c.red() > 140 : c.red() < 110) && (want.green() > 0 ? c.green() > 110 : c.green() < 110) &&
                      (want.blue() > 0 ? c.blue() > 140 : c.blue() < 110);
            // The bool adds as 0 or 1.
            n += hit;
        }
    return n;
}
int CountInk(const QImage& img, int32_t background) {
    // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value is compared.
    const QRgb bg = ui::ToQColor(background).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != bg;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Saturated table

TEST_F(Screens, SaturatedTableInSIUnits) {
    clsRefrigerant r = Loaded("R22");
    // The fill reads the selected refrigerant and the unit system, so both are set up before the
    // grid is filled.
    SelectedRefrigerant sel(r);
    Units u(true);
    ui::Grid g;
    modTableCode::FillSaturatedTable(g);

    // 62 rows are the 2 heading rows plus 60 saturation entries; 10 columns are temperature,
    // pressure and 8 properties.
    ASSERT_EQ(g.Rows(), 62);
    ASSERT_EQ(g.Cols(), 10);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_TRUE(g.WordWrap());

    // Unit labels in headings without the blank they carry for following a number.
    const QStringList row0 = {"Temperature",        "Pressure",          "volume, m³/kg",    "volume, m³/kg",
                              "enthalpy, kJ/kg",    "enthalpy, kJ/kg",   "enthalpy, kJ/kg",  "entropy, kJ/kg·K",
                              "entropy, kJ/kg·K",   "entropy, kJ/kg·K"};
    const QStringList row1 = {"°C", "kPa", "vf", "vg", "hf", "hfg", "hg", "sf", "sfg", "sg"};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), row0[c]) << c;
        EXPECT_EQ(g.TextMatrix(1, c), row1[c]) << c;
    }

    // Each row straight from the data: SI display is stored minus the SI offset (-121, -0.6654).
    const auto rows = SatRows(5);
    ASSERT_EQ(rows.size(), 60u);
    for (int k = 1; k <= 60; ++k) {
        // Entry k sits in grid row k + 1 because of the two heading rows; CSV column 1 is pressure
        // and column 2 temperature, so the grid shows them swapped.
        const auto& d = rows[k - 1];
        const float hf = static_cast<float>(d[5]), hg = static_cast<float>(d[6]);
        const float sf = static_cast<float>(d[7]), sg = static_cast<float>(d[8]);
        const QStringList want = {
            Q(core::Format(static_cast<float>(d[2]), "###0.0")),
            Q(core::Format(static_cast<float>(d[1]), "#,##0")),
            Q(core::Format(static_cast<float>(d[3]), "0.000000")),
            Q(core::Format(static_cast<float>(d[4]), "0.000000")),
            Q(core::Format(hf + 121.0f, "##0.00")),
            Q(core::Format(hg - hf, "##0.00")),
            Q(core::Format(hg + 121.0f, "##0.00")),
            Q(core::Format(sf + 0.6654f, "0.0000")),
            Q(core::Format(sg - sf, "0.0000")),
            Q(core::Format(sg + 0.6654f, "0.0000")),
        };
        // ASSERT stops at the first mismatch instead of reporting up to 600 of them.
        for (int c = 0; c < 10; ++c) ASSERT_EQ(g.TextMatrix(k + 1, c), want[c]) << "entry " << k << " col " << c;
    }
    // Whole kilopascals with thousands separators above 1000 kPa.
    const QRegularExpression thousands(QStringLiteral("^\\d,\\d{3}$"));
    int separated = 0;
    for (int k = 2; k < 62; ++k) separated += thousands.match(g.TextMatrix(k, 1)).hasMatch();
    EXPECT_GT(separated, 10);

    // The group headers of row 0 span their columns; nothing else merges.
    EXPECT_EQ(g.MergedRange(0, 3), QRect(2, 0, 2, 1));
    EXPECT_EQ(g.MergedRange(0, 5), QRect(4, 0, 3, 1));
    EXPECT_EQ(g.MergedRange(0, 9), QRect(7, 0, 3, 1));
    EXPECT_EQ(g.MergedRange(0, 0), QRect(0, 0, 1, 1));
    EXPECT_EQ(g.MergedRange(1, 2), QRect(2, 1, 1, 1));

    // Only the temperature column is wider than the others.
    EXPECT_EQ(g.ColWidth(0), 1200);
    for (int c = 1; c < 10; ++c) EXPECT_EQ(g.ColWidth(c), 1000) << c;
    for (int c = 0; c < 10; ++c) EXPECT_EQ(g.ColAlignment(c), ui::flexAlignCenterCenter) << c;
}

TEST_F(Screens, SaturatedTableInEnglishUnits) {
    clsRefrigerant r = Loaded("R134a");
    SelectedRefrigerant sel(r);
    Units u(false);
    ui::Grid g;
    modTableCode::FillSaturatedTable(g);
    EXPECT_EQ(g.TextMatrix(0, 2), "volume, ft³/lb");
    EXPECT_EQ(g.TextMatrix(1, 0), "°F");
    EXPECT_EQ(g.TextMatrix(1, 1), "psia");
    // Index 7 is R134a; entries 1, 30 and 60 sample the start, middle and end of the table.
    const auto rows = SatRows(7);
    for (int k : {1, 30, 60}) {
        const auto& d = rows[k - 1];
        // °F is 1.8 t + 32, computed in float as the display is.
        EXPECT_EQ(g.TextMatrix(k + 1, 0), Q(core::Format(static_cast<float>(1.8f * static_cast<float>(d[2]) + 32.0f), "###0.0")));
        // Pressure goes from kPa to Pa and then by 0.00014504 to psia; 1000 kPa gives 145.04 psia.
        EXPECT_EQ(g.TextMatrix(k + 1, 1), Q(core::Format(static_cast<float>(0.00014504 * (static_cast<float>(d[1]) * 1000.0f)), "#,##0.00")));
        // English display: 0.43 h - 16.34 and 0.23884 s - 0.04777; the differences carry no offset.
        const float hf = static_cast<float>(d[5]), hg = static_cast<float>(d[6]);
        const float sf = static_cast<float>(d[7]), sg = static_cast<float>(d[8]);
        EXPECT_EQ(g.TextMatrix(k + 1, 4), Q(core::Format(0.43f * hf - 16.34f, "##0.00")));
        EXPECT_EQ(g.TextMatrix(k + 1, 5), Q(core::Format((hg - hf) * 0.43f, "##0.00")));
        EXPECT_EQ(g.TextMatrix(k + 1, 8), Q(core::Format((sg - sf) * 0.23884f, "0.0000")));
        EXPECT_EQ(g.TextMatrix(k + 1, 9), Q(core::Format(0.23884f * sg - 0.04777f, "0.0000")));
    }
    // psia with two decimals.
    for (int k = 2; k < 62; ++k) EXPECT_TRUE(QRegularExpression("^[\\d,]+\\.\\d\\d$").match(g.TextMatrix(k, 1)).hasMatch());
}

// ---------------------------------------------------------------------------------------------
// Superheated table

TEST_F(Screens, SuperheatedTableLayout) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    Units u(true);
    ui::Grid g;
    modTableCode::FillSuperheatedTable(g);
    // A freshly built grid gives the default alignment that column 1 must keep.
    const int defaultAlignment = ui::Grid().ColAlignment(1);

    // 163 rows are 1 heading row plus 54 pressures of three rows each; 43 columns are 2 fixed
    // label columns plus 41 temperatures.
    ASSERT_EQ(g.Rows(), 163);
    ASSERT_EQ(g.Cols(), 43);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_TRUE(g.WordWrap());

    // Temperature j shows in column j + 1 because of the two label columns.
    for (int j = 1; j <= 41; ++j)
        EXPECT_EQ(g.TextMatrix(0, j + 1), Q(core::Format(r.T(j), "0")) + "°C") << j;
    // Pressure i takes rows 3i-2 to 3i (volume, enthalpy, entropy), so i = 1 fills rows 1 to 3;
    // P(i) is in pascals and scaled to kPa for the label.
    for (int i = 1; i <= 54; ++i) {
        const QString p = Q(core::Format(static_cast<float>(0.001 * r.P(i)), "0")) + " kPa";
        for (int k = 0; k < 3; ++k) EXPECT_EQ(g.TextMatrix(3 * i - 2 + k, 0), p) << i;
        EXPECT_EQ(g.TextMatrix(3 * i - 2, 1), "Volume (m³/kg)");
        EXPECT_EQ(g.TextMatrix(3 * i - 1, 1), "Enthalpy (kJ/kg)");
        EXPECT_EQ(g.TextMatrix(3 * i, 1), "Entropy (kJ/kg·K)");
        // Each pressure spans its three rows.
        EXPECT_EQ(g.MergedRange(3 * i - 1, 0), QRect(0, 3 * i - 2, 1, 3)) << i;
    }
    // The property-label column is never merged.
    EXPECT_EQ(g.MergedRange(2, 1), QRect(1, 2, 1, 1));

    EXPECT_EQ(g.ColWidth(0), 1000);
    EXPECT_EQ(g.ColWidth(1), 1600);
    EXPECT_EQ(g.ColAlignment(0), ui::flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(1), defaultAlignment);
    for (int c = 2; c < 43; ++c) EXPECT_EQ(g.ColAlignment(c), ui::flexAlignCenterCenter) << c;
}

TEST_F(Screens, SuperheatedTableValuesAndDashes) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    for (bool si : {true, false}) {
        Units u(si);
        ui::Grid g;
        modTableCode::FillSuperheatedTable(g);
        // Display is conv × stored - off: in SI a stored h of 79 shows 79 + 121 = 200.0, in
        // English 0.43 × 79 - 14.534 ≈ 19.4.
        const float hoff = si ? -121.0f : 14.534f, soff = si ? -0.6654f : 0.0375f;
        const float hconv = si ? 1.0f : 0.43f, sconv = si ? 1.0f : 0.23884f;
        int dashes = 0, values = 0;
        for (int i = 1; i <= 54; ++i)
            for (int j = 1; j <= 41; ++j) {
                const int c = j + 1;
                // A negative volume marks a grid point that is not superheated vapour; all three
                // rows of it show a dash.
                if (r.V(i, j) < 0) {
                    ++dashes;
                    for (int k = 0; k < 3; ++k) ASSERT_EQ(g.TextMatrix(3 * i - 2 + k, c), "-");
                } else {
                    ++values;
                    ASSERT_EQ(g.TextMatrix(3 * i - 1, c), Q(core::Format(hconv * r.H(i, j) - hoff, "###.0")));
                    ASSERT_EQ(g.TextMatrix(3 * i, c), Q(core::Format(sconv * r.s(i, j) - soff, "0.000")));
                }
            }
        // Out of 54 × 41 = 2214 grid points, both kinds must appear in number, so the test cannot
        // pass on an all-dash or all-value table.
        EXPECT_GT(dashes, 100);
        EXPECT_GT(values, 1000);
        if (!si) {
            // -76 °F is 1.8 × -60 + 32.
            EXPECT_EQ(g.TextMatrix(0, 2), "-76°F");
            EXPECT_TRUE(g.TextMatrix(1, 0).endsWith(" psia"));
            EXPECT_EQ(g.TextMatrix(1, 1), "Volume (ft³/lb)");
        }
    }
}

TEST_F(Screens, OnlyTheVolumeDecidesTheDash) {
    // A grid point of R22 that is not superheated vapour: give its enthalpy and entropy entries
    // positive values and keep the volume negative.
    clsRefrigerant plain = Loaded("R22");
    int pi = 0, tj = 0;
    // Scanning from the highest pressure down finds the first non-superheated point in the last
    // pressure row that has one.
    for (int i = 54; i >= 1 && !pi; --i)
        for (int j = 1; j <= 41 && !pi; ++j)
            if (plain.V(i, j) < 0) pi = i, tj = j;
    ASSERT_GT(pi, 0);
    const std::string col = "T" + std::to_string(tj);
    // Rows 108 + pi and 54 + pi of R22's Sup block hold the enthalpy and the entropy of pressure
    // pi, as the asserts after the reload confirm; column "T" + tj is the temperature.
    ModifiedTables t("UPDATE Sup SET " + col + " = 250 WHERE rowid = " + SupRow(5, 108 + pi) + ";" +
                     "UPDATE Sup SET " + col + " = 1.2 WHERE rowid = " + SupRow(5, 54 + pi) + ";");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database modified(t.Path());
    clsRefrigerant r = Loaded("R22", modified);
    // The volume stays negative while enthalpy and entropy are now positive, so only the volume
    // can produce the dash checked below.
    ASSERT_LT(r.V(pi, tj), 0);
    ASSERT_EQ(r.H(pi, tj), 250.0f);
    ASSERT_EQ(r.s(pi, tj), 1.2f);
    SelectedRefrigerant sel(r);
    Units u(true);
    ui::Grid g;
    modTableCode::FillSuperheatedTable(g);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g.TextMatrix(3 * pi - 2 + k, tj + 1), "-") << k;
}

// ---------------------------------------------------------------------------------------------
// Menu commands and the unit-switch refill

TEST_F(Screens, TableCommandsSetCaptionFillAndKeepTheirWindow) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    Units u(false);
    // A null argument opens a new window; passing an open window reuses it.
    ChildForm* sat = refrig::OpenSaturatedTable(nullptr);
    ASSERT_NE(sat, nullptr);
    EXPECT_EQ(sat->FormName(), "frmTable");
    EXPECT_EQ(sat->windowTitle(), "Saturated properties of R22");
    auto* table = qobject_cast<frmTable*>(sat);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->griData->Rows(), 62);
    // Row 40's pressure in psia, kept to show the unit switch changes the text.
    const QString englishP = table->griData->TextMatrix(40, 1);

    // Same slot again: the same window, set up for the refrigerant selected now.
    r.GetRefrigerantData("R12", db());
    EXPECT_EQ(refrig::OpenSaturatedTable(sat), sat);
    EXPECT_EQ(sat->windowTitle(), "Saturated properties of R12");

    // A unit switch refills in the new units.
    r.GetRefrigerantData("R22", db());
    // The window is set back to R22 before the switch, so only the units differ from englishP.
    refrig::OpenSaturatedTable(sat);
    {
        Units si(true);
        refrig::RefillSaturatedTable(sat);
        EXPECT_EQ(table->griData->TextMatrix(1, 1), "kPa");
        EXPECT_NE(table->griData->TextMatrix(40, 1), englishP);
    }

    ChildForm* sup = refrig::OpenSuperheatedTable(nullptr);
    EXPECT_EQ(sup->windowTitle(), "Superheated properties of R22");
    EXPECT_EQ(qobject_cast<frmTable*>(sup)->griData->Rows(), 163);
    // Windows opened without a parent belong to the test, which deletes them.
    delete sat;
    delete sup;
}

TEST_F(Screens, LoaderSelectsTheRefrigerantAndRejectsUnknownNames) {
    clsRefrigerant r;
    SelectedRefrigerant sel(r);
    // LoadRefrigerant reads through the global database pointer, which is pointed at the fixture's
    // database and put back afterwards.
    core::Database* saved = gDatabase;
    gDatabase = &db();
    refrig::LoadRefrigerant("R22");
    EXPECT_EQ(r.Name(), "R22");
    refrig::LoadRefrigerant("R22");  // again: same data
    EXPECT_EQ(r.Index(), 5);
    // An unknown name throws and leaves the selection on the refrigerant loaded before.
    EXPECT_THROW(refrig::LoadRefrigerant("R-22"), UnknownRefrigerant);
    EXPECT_EQ(r.Name(), "R22");
    gDatabase = saved;
}

// ---------------------------------------------------------------------------------------------
// Diagram window

namespace {

std::unique_ptr<frmChart> ChartWindow(const QString& caption) {
    auto f = std::make_unique<frmChart>();
    // A pixel ratio of 1 makes each image pixel one widget pixel, so the ink counts below do not
    // change with the screen's scaling.
    f->picChart->SetRenderPixelRatio(1);
    f->picBox->SetRenderPixelRatio(1);
    f->resize(1000, 700);
    f->setWindowTitle(caption);
    // The caption picks the diagram, so it is set before Form_Resize, which lays out the surfaces;
    // the tests read the drawing straight after it.
    f->Form_Resize();
    return f;
}

} // namespace

TEST_F(Screens, DiagramWindowLaysOutAndDrawsByCaption) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    Units u(true);
    auto ph = ChartWindow("Pressure-enthalpy diagram for R22");
    EXPECT_EQ(ph->FormName(), "frmChart");
    EXPECT_FALSE(ph->lblStandby->isVisibleTo(ph.get()));
    EXPECT_TRUE(ph->picBox->isVisibleTo(ph.get()));
    EXPECT_TRUE(ph->picChart->isVisibleTo(ph.get()));
    EXPECT_EQ(ph->lblStandby->text(), "Generating diagram...stand by");

    // picBox fills the client area less 50 twips; picChart sits at (1200, 180) inside it.
    EXPECT_NEAR(ph->picBox->Width(), 1000 * 15, 15);
    EXPECT_NEAR(ph->picBox->Height(), 700 * 15 - 50, 15);
    EXPECT_NEAR(ph->picChart->Left(), 1200, 15);
    EXPECT_NEAR(ph->picChart->Top(), 180, 15);
    // The chart leaves 1200 twips on the left and 300 on the right (1500 in all), 180 on top and
    // 520 below (700 in all), for the axis numbers and captions.
    EXPECT_NEAR(ph->picChart->Width(), ph->picBox->Width() - 1500, 15);
    EXPECT_NEAR(ph->picChart->Height(), ph->picBox->Height() - 700, 15);

    EXPECT_TRUE(ph->LastDrawingComplete());
    const QImage plot = ph->picChart->Image();
    // Each curve family must leave a clear number of pixels in its own colour.
    EXPECT_GT(CountColour(plot, 0x000000), 500);  // the dome
    EXPECT_GT(CountColour(plot, 0x0000FF), 500);  // isotherms
    EXPECT_GT(CountColour(plot, 0xFF0000), 300);  // constant entropy
    EXPECT_GT(CountColour(plot, 0x00C000), 300);  // constant volume
    EXPECT_GT(CountInk(ph->picBox->Image(), ph->picBox->BackColor()), 500);  // numbers and captions

    auto ts = ChartWindow("Temperature-entropy diagram for R22");
    EXPECT_TRUE(ts->LastDrawingComplete());
    EXPECT_GT(CountColour(ts->picChart->Image(), 0x0000FF), 300);  // constant volume
    // The T-s diagram must differ from the p-h one, so the caption does choose the drawing.
    EXPECT_NE(ts->picChart->Image(), plot);
}

TEST_F(Screens, OtherCaptionLeavesBothSurfacesBlankButVisible) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    auto f = ChartWindow("Pressure-enthalpy diagram for R22");
    // A caption naming neither diagram leaves nothing drawn after the next resize.
    f->setWindowTitle("Diagram");
    f->Form_Resize();
    EXPECT_EQ(CountInk(f->picChart->Image(), f->picChart->BackColor()), 0);
    EXPECT_EQ(CountInk(f->picBox->Image(), f->picBox->BackColor()), 0);
    EXPECT_TRUE(f->picBox->isVisibleTo(f.get()));
    EXPECT_TRUE(f->picChart->isVisibleTo(f.get()));
}

TEST_F(Screens, DrawingFailureEndsTheDrawingQuietly) {
    // R22's second saturation row gets the first row's vapour volume, so the two rows share one
    // vg.
    ModifiedTables t("UPDATE Sat SET Vg = (SELECT Vg FROM Sat WHERE rowid = " + SatRow(5, 1) + ") WHERE rowid = " +
                     SatRow(5, 2) + ";");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database modified(t.Path());
    clsRefrigerant r = Loaded("R22", modified);
    SelectedRefrigerant sel(r);
    Units u(true);
    std::unique_ptr<frmChart> f;
    // The failure must not escape the window: construction and resize finish, with the drawing
    // flagged incomplete.
    ASSERT_NO_THROW(f = ChartWindow("Temperature-entropy diagram for R22"));
    EXPECT_FALSE(f->LastDrawingComplete());
    // What was drawn before the failure stays: the dome and the first constant-volume lines, but
    // not the families after them.
    const QImage plot = f->picChart->Image();
    // Families drawn before the failure keep their pixels; the families after it leave none.
    EXPECT_GT(CountColour(plot, 0x000000), 300);
    EXPECT_GT(CountColour(plot, 0x0000FF), 100);
    EXPECT_EQ(CountColour(plot, 0xFF0000), 0);
    EXPECT_EQ(CountColour(plot, 0x00C000), 0);
    EXPECT_TRUE(f->picChart->isVisibleTo(f.get()));
    // The stand-by label is hidden even though the drawing did not finish.
    EXPECT_FALSE(f->lblStandby->isVisibleTo(f.get()));

    // Called directly, the drawing procedure reports the failure without throwing.
    ui::DrawingSurface box, chart(&box);
    box.SetWidth(15000);
    box.SetHeight(10000);
    // The same offsets as the window's layout, on a box of 15000 × 10000 twips.
    chart.Move(1200, 180, 13000, 9000);
    EXPECT_FALSE(modChartCode::DrawTsDiagram(chart, box));
    // The p-h diagram still draws in full from the same data.
    EXPECT_TRUE(modChartCode::DrawPhDiagram(chart, box, 0));
}

TEST_F(Screens, DiagramCommandsOpenTheirOwnWindowsForTheSelectedRefrigerant) {
    clsRefrigerant r = Loaded("R134a");
    SelectedRefrigerant sel(r);
    ChildForm* ph = refrig::OpenPhDiagram(nullptr);
    ChildForm* ts = refrig::OpenTsDiagram(nullptr);
    // Each diagram command opens its own window.
    EXPECT_NE(ph, ts);
    EXPECT_EQ(ph->windowTitle(), "Pressure-enthalpy diagram for R134a");
    EXPECT_EQ(ts->windowTitle(), "Temperature-entropy diagram for R134a");
    r.GetRefrigerantData("R22", db());
    // Reopening with the open window reuses it and retitles it for the newly selected refrigerant.
    EXPECT_EQ(refrig::OpenPhDiagram(ph), ph);
    EXPECT_EQ(ph->windowTitle(), "Pressure-enthalpy diagram for R22");
    delete ph;
    delete ts;
}

// "Refrigerant data": the 22 refrigerants with their facts, the normal boiling point read from
// each saturation table by the program's interpolation (published values within 0.15 K: linear in
// pressure between the widely spaced low rows), the sources named in the last row.
TEST_F(Screens, RefrigerantDataTableListsEveryRefrigerant) {
    testdb::ReferenceDatabase dbScope;
    // Searches column 0 below the heading row and gives -1 when the name is missing.
    const auto row = [](const ui::Grid& g, const QString& name) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == name) return r;
        return -1;
    };
    {
        Units u(true);
        ui::Grid g;
        modTableCode::FillRefrigerantDataTable(g);
        // 24 rows are 1 heading row, 22 refrigerants and the sources row, which is row 23.
        ASSERT_EQ(g.Rows(), 24);
        EXPECT_EQ(g.TextMatrix(0, 2), "Critical temperature, °C");
        const int r32 = row(g, "R32");
        ASSERT_GT(r32, 0);
        EXPECT_EQ(g.TextMatrix(r32, 1), "difluoromethane");
        EXPECT_EQ(g.TextMatrix(r32, 2), "78.11");
        // Critical pressure is shown in kPa with one decimal.
        EXPECT_EQ(g.TextMatrix(r32, 3), "5782.0");
        EXPECT_NEAR(g.TextMatrix(r32, 4).toDouble(), -51.65, 0.05);
        EXPECT_EQ(g.TextMatrix(r32, 5), "A2L");
        EXPECT_EQ(g.TextMatrix(r32, 6), "677");
        EXPECT_EQ(g.TextMatrix(r32, 7), "0");
        for (const auto& [name, nbp] : std::vector<std::pair<QString, double>>{
                 {"R717", -33.3}, {"R290", -42.1}, {"R22", -40.8}, {"R134a", -26.1}, {"R123", 27.8}})
            EXPECT_NEAR(g.TextMatrix(row(g, name), 4).toDouble(), nbp, 0.15) << name.toStdString();
        // A refrigerant without a normal boiling point, missing GWP or ODP facts, and values below
        // one show as text rather than numbers.
        EXPECT_EQ(g.TextMatrix(row(g, "R744"), 4), "none (sublimes)");
        EXPECT_EQ(g.TextMatrix(row(g, "R1234yf"), 6), "<1");
        EXPECT_EQ(g.TextMatrix(row(g, "R290"), 6), "not listed");
        EXPECT_EQ(g.TextMatrix(row(g, "R22"), 7), "0.055");
        EXPECT_EQ(g.TextMatrix(row(g, "R1233zd(E)"), 7), "not listed");
        EXPECT_EQ(g.TextMatrix(23, 0), "Sources");
        EXPECT_TRUE(g.TextMatrix(23, 1).contains("IPCC AR5"));
        EXPECT_TRUE(g.TextMatrix(23, 1).contains("ASHRAE Standard 34"));
    }
    Units u(false);
    ui::Grid g;
    modTableCode::FillRefrigerantDataTable(g);
    EXPECT_EQ(g.TextMatrix(0, 4), "Normal boiling point, °F");
    // In English units temperatures become °F and the critical pressure psia, at 6.894757 kPa per
    // psi.
    EXPECT_NEAR(g.TextMatrix(row(g, "R32"), 2).toDouble(), 78.11 * 1.8 + 32, 0.01);
    EXPECT_NEAR(g.TextMatrix(row(g, "R32"), 3).toDouble(), 5782.0 / 6.894757, 0.1);
    EXPECT_NEAR(g.TextMatrix(row(g, "R32"), 4).toDouble(), -51.65 * 1.8 + 32, 0.1);
}

// The facts are read once per database: a refill formats them again, another database is read
// afresh (here one whose R32 critical point and saturation table differ).
TEST_F(Screens, RefrigerantDataTableReadsAnotherDatabaseAfresh) {
    Units u(true);
    // Returns an empty string when R32 is not in the grid.
    const auto r32 = [](const ui::Grid& g, int col) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == "R32") return g.TextMatrix(r, col);
        return QString();
    };
    ui::Grid g;
    {
        testdb::ReferenceDatabase dbScope;
        // The same grid is refilled each time, so each fill must replace what the one before
        // wrote.
        modTableCode::FillRefrigerantDataTable(g);
        EXPECT_EQ(r32(g, 2), "78.11");
    }
    // Every R32 saturation temperature 10 K higher: the boiling point moves with it.
    ModifiedTables t("UPDATE Refrigerants SET TcritC = 80 WHERE Name = 'R32';"
                     "UPDATE Sat SET TSat = TSat + 10 WHERE RefrigIndex = (SELECT RefrigIndex FROM Refrigerants WHERE Name = 'R32');");
    ASSERT_TRUE(t.Ok()) << t.Error();
    {
        core::Database modified(t.Path());
        // The modified database is made global only inside this block.
        testdb::ScopedGlobal<core::Database*> dbScope(gDatabase, &modified);
        modTableCode::FillRefrigerantDataTable(g);
        // The critical temperature is shown with two decimals, so 80 shows as "80.00".
        EXPECT_EQ(r32(g, 2), "80.00");
        EXPECT_NEAR(r32(g, 4).toDouble(), -51.65 + 10, 0.05);
    }
    testdb::ReferenceDatabase dbScope;
    // Back on the reference database the original facts return, so nothing read from the modified
    // one is kept.
    modTableCode::FillRefrigerantDataTable(g);
    EXPECT_EQ(r32(g, 2), "78.11");
    EXPECT_NEAR(r32(g, 4).toDouble(), -51.65, 0.05);
}

// ---------------------------------------------------------------------------------------------
// The look-up line of the table windows

namespace {

frmRefrigerantTable* LookUpWindow(ChildForm* form) {
    auto* t = qobject_cast<frmRefrigerantTable*>(form);
    // EXPECT_NE records a failed cast but still returns null, so each caller asserts on the result
    // before using it.
    EXPECT_NE(t, nullptr);
    return t;
}

QString LookUp(frmRefrigerantTable& t, const QString& temperature, const QString& pressure) {
    t.txtTemperature->setText(temperature);
    t.txtPressure->setText(pressure);
    // Both boxes are written before the click, so an empty string clears whatever an earlier
    // look-up left.
    t.cmdLookUp_Click();
    return t.lblResult->text();
}

} // namespace

// R22 at 0 °C lies between the rows at -0.7 and 3.0 °C: every property by hand, linear in
// temperature between the two rows of the data file (pressure first, then each property at that
// pressure, as the program reads the table), in the table's own patterns.
TEST_F(Screens, SaturatedLookUpReadsEveryPropertyBetweenTheRows) {
    clsRefrigerant r = Loaded("R22");
    SelectedRefrigerant sel(r);
    Units u(true);
    const HandTables hand(r.Index());
    ChildForm* form = refrig::OpenSaturatedTable(nullptr);
    frmRefrigerantTable* t = LookUpWindow(form);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FormName(), "frmTable");
    EXPECT_EQ(t->lblTemperature->text(), "&Temperature, °C");
    EXPECT_EQ(t->lblPressure->text(), "Press&ure, kPa");
    // Each property by hand at 0 °C from the two surrounding rows.
    const auto at = [&](HandTables::Column c) { return hand.Sat(HandTables::kT, 0.0, c); };
    const auto f = [](double v, const char* pattern) { return Q(core::Format(static_cast<float>(v), pattern)); };
    // The expected line uses the table's patterns and offsets: enthalpies and entropies less the
    // SI offset, hfg and sfg as plain differences.
    const QString want = "0.0°C, " + f(at(HandTables::kP), "#,##0.0") + " kPa:  vf " + f(at(HandTables::kVf), "0.000000") +
                         ", vg " + f(at(HandTables::kVg), "0.000000") + " m³/kg;  hf " +
                         f(at(HandTables::kHf) - r.HoffsetSI(), "##0.00") + ", hfg " +
                         f(at(HandTables::kHg) - at(HandTables::kHf), "##0.00") + ", hg " +
                         f(at(HandTables::kHg) - r.HoffsetSI(), "##0.00") + " kJ/kg;  sf " +
                         f(at(HandTables::kSf) - r.SoffsetSI(), "0.0000") + ", sfg " +
                         f(at(HandTables::kSg) - at(HandTables::kSf), "0.0000") + ", sg " +
                         f(at(HandTables::kSg) - r.SoffsetSI(), "0.0000") + " kJ/kg·K";
    EXPECT_EQ(LookUp(*t, "0", ""), want);
    // The same state by its pressure (typed last): the same line.
    t->txtTemperature->setText("0");
    t->txtPressure->setText(f(at(HandTables::kP), "0.000"));
    // textEdited is sent by hand because setText alone does not emit it, and the look-up goes by
    // the box typed last.
    emit t->txtPressure->textEdited(t->txtPressure->text());
    t->cmdLookUp_Click();
    // Only the text after the first colon is compared, since the temperature shown at the front
    // may differ from the typed one.
    EXPECT_EQ(t->lblResult->text().section(':', 1), want.section(':', 1));
    // At a row of the table the line repeats the row (the first row lies at -60 °C exactly).
    ASSERT_EQ(r.TSat(1), -60.0f);
    const QString row = LookUp(*t, "-60", "");
    // Grid row 2 is the first entry; columns 4, 3 and 9 hold hf, vg and sg.
    EXPECT_TRUE(row.contains("hf " + t->griData->TextMatrix(2, 4) + ",")) << row.toStdString();
    EXPECT_TRUE(row.contains("vg " + t->griData->TextMatrix(2, 3) + " ")) << row.toStdString();
    EXPECT_TRUE(row.contains("sg " + t->griData->TextMatrix(2, 9) + " ")) << row.toStdString();
    // Outside the table, and nothing typed.
    EXPECT_TRUE(LookUp(*t, "150", "").startsWith("The temperature 150.0°C lies outside the saturation table of R22 (-60.0°C"))
        << t->lblResult->text().toStdString();
    EXPECT_EQ(LookUp(*t, "", ""), "Type a temperature or a pressure.");
    // A refused number flags its box and says why.
    EXPECT_FALSE(LookUp(*t, "zero", "").isEmpty());
    // The flag on the temperature box is a non-empty text.
    EXPECT_FALSE(ui::BoxFlag(*t->txtTemperature).isEmpty());
    delete form;
}

// A unit switch keeps the state looked up: the boxes and the line show it in the new units.
TEST_F(Screens, LookUpKeepsItsStateAcrossAUnitSwitch) {
    clsRefrigerant r = Loaded("R134a");
    SelectedRefrigerant sel(r);
    Units si(true);
    ChildForm* form = refrig::OpenSuperheatedTable(nullptr);
    frmRefrigerantTable* t = LookUpWindow(form);
    ASSERT_NE(t, nullptr);
    const QString inSI = LookUp(*t, "40", "500");
    // The superheated look-up needs both a temperature and a pressure.
    EXPECT_TRUE(inSI.startsWith("40.0°C, 500.0 kPa (")) << inSI.toStdString();
    const auto s = refrig::SuperheatedAt(r, 40, 500000);
    ASSERT_EQ(s.outcome, refrig::LookupOutcome::Found);
    // The enthalpy shown is the look-up's h less the SI offset.
    EXPECT_TRUE(inSI.contains("h " + Q(core::Format(s.h - r.HoffsetSI(), "##0.00")) + " kJ/kg")) << inSI.toStdString();
    {
        Units english(false);
        refrig::RefillSuperheatedTable(form);
        // 40 °C is 104.0 °F.
        EXPECT_EQ(t->txtTemperature->text(), "104.0");
        // The pressure box shows 500000 Pa in psia with two decimals, 72.52.
        EXPECT_EQ(t->txtPressure->text(), Q(core::Format(static_cast<float>(500000 * clsRefUnits().Pconv()), "0.00")));
        EXPECT_TRUE(t->lblResult->text().startsWith("104.0°F, 72.52 psia")) << t->lblResult->text().toStdString();
        EXPECT_TRUE(t->lblResult->text().contains("°F of superheat")) << t->lblResult->text().toStdString();
    }
    // Leaving the English block restores SI, and the refill must bring back the exact SI line.
    refrig::RefillSuperheatedTable(form);
    EXPECT_EQ(t->lblResult->text(), inSI);
    // Liquid and states beyond the grid say so.
    EXPECT_TRUE(LookUp(*t, "0", "500").contains("is not superheated vapour")) << t->lblResult->text().toStdString();
    // With no pressure the look-up asks for both values instead of guessing one.
    EXPECT_TRUE(LookUp(*t, "40", "").startsWith("Type a temperature and a pressure"));
    EXPECT_TRUE(LookUp(*t, "400", "500").contains("lies outside the superheat table of R134a"));
    delete form;
}

// The table windows name the refrigerant's environmental and safety facts above the look-up line.
TEST_F(Screens, TableWindowsShowTheRefrigerantsFacts) {
    clsRefrigerant r = Loaded("R32");
    SelectedRefrigerant sel(r);
    Units u(false);
    ChildForm* sat = refrig::OpenSaturatedTable(nullptr);
    ChildForm* sup = refrig::OpenSuperheatedTable(nullptr);
    for (ChildForm* form : {sat, sup}) {
        frmRefrigerantTable* t = LookUpWindow(form);
        ASSERT_NE(t, nullptr);
        // The facts line joins name, safety class, GWP and ODP with middle dots, in the same words
        // in both windows.
        EXPECT_EQ(t->lblFacts->text(), "R32 · A2L · GWP 677 · ODP 0");
    }
    // Another refrigerant in the same window, and a unit switch.
    r.GetRefrigerantData("R1234yf", db());
    refrig::OpenSaturatedTable(sat);
    {
        Units si(true);
        refrig::RefillSaturatedTable(sat);
        // The facts follow the refrigerant reloaded into the open window, and a GWP below one
        // shows as "<1".
        EXPECT_EQ(LookUpWindow(sat)->lblFacts->text(), "R1234yf · A2L · GWP <1 · ODP 0");
    }
    delete sat;
    delete sup;
}
