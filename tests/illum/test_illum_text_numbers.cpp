// The illumination explanation text quotes the opening room's results, the full-method variant of
// the effective reflectances, the candela conversion and the map's average; each quoted figure
// must be what the model gives.
#include "../common/TestDatabase.h"

#include "core/Format.h"
#include "core/ScreenText.h"
#include "illum/Illumination.h"

#include <gtest/gtest.h>

using illum::IlluminationModel;

namespace {

void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

std::string F(double v, const char* pattern) { return core::Format(v, pattern); }

} // namespace

TEST(IllumTextNumbers, WorkedExampleAndPointMap) {
    const std::string text = core::GetScreenText(testdb::Reference(), "Illum");
    const auto catalogue = illum::GetAllLuminaireData(testdb::Reference());
    IlluminationModel m(catalogue);
    m.Recalculate();
    const illum::Luminaire& lum = m.Selected();

    ExpectQuoted(text, "ρ<sub>cc</sub> = " + F(m.RhoCC, "0%").insert(2, " ") + "; ρ<sub>fc</sub> = " +
                           F(m.RhoFC, "0%").insert(2, " "));
    ExpectQuoted(text, "E = 35 × " + F(m.CUTotal, "0.0000") + " × 3 × 2850 ÷ 1200 = " + F(m.AverageIlluminance(), "0.0") +
                           " lm/ft² = " + F(m.AverageIlluminance(), "0.0") + " fc");

    // The full method: each cavity's own wall area.
    const float perimeter = 2 * (m.W + m.L);
    const float rhoCC = illum::effective_reflectance(0.45f, 0.55f, m.CCR, m.Area, perimeter * 1.0f);
    const float rhoFC = illum::effective_reflectance(0.20f, 0.55f, m.FCR, m.Area, perimeter * 2.5f);
    const float cu = illum::CU(lum, 0.55f, rhoCC, rhoFC, m.RCR);
    ExpectQuoted(text, "ρ<sub>cc</sub> = " + F(rhoCC, "0%").insert(2, " ") + " and ρ<sub>fc</sub> = " +
                           F(rhoFC, "0%").insert(2, " ") + " instead of");
    ExpectQuoted(text, "a CU of " + F(cu, "0.00") + " and " + F(35 * cu * lum.LampLumens() / m.Area, "0.0") + " fc instead of " +
                           F(m.CUTotal, "0.00") + " and " + F(m.AverageIlluminance(), "0.0") + " fc");

    // The candela conversion and the map's room average.
    ExpectQuoted(text, F(illum::ZoneSolidAngle(1), "0.0000") + " sr, so the 245 lm");
    ExpectQuoted(text, "an intensity of " + F(lum.Candela(1), "0") + " cd");
    ExpectQuoted(text, "zone 9 (80 to 90°) spans " + F(illum::ZoneSolidAngle(9), "0.000") + " sr");
    double sum = 0;
    int points = 0;
    for (int x = -15; x <= 15; ++x)
        for (int y = -20; y <= 20; ++y, ++points) sum += m.E(x, y);
    ExpectQuoted(text, "they come to " + F(sum / points, "0.0") + " fc");

    // A 3 x 4 layout.
    m.AlongWidth = 3;
    m.AlongLength = 4;
    m.Recalculate();
    ExpectQuoted(text, "gives about " + F(m.AverageIlluminance(), "0") + " fc");
}
