// The illumination explanation text quotes the opening room's results, the candela conversion and
// the map's average; each quoted figure must be what the model gives.
#include "../common/TestDatabase.h"

#include "core/Format.h"
#include "core/ScreenText.h"
#include "illum/Illumination.h"

#include <gtest/gtest.h>

using illum::IlluminationModel;

namespace {

// Matches by plain substring search, so a quote passes wherever it sits in the text; on failure
// the message names the missing quote.
void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

std::string F(double v, const char* pattern) { return core::Format(v, pattern); }

} // namespace

TEST(IllumTextNumbers, WorkedExampleAndPointMap) {
    // The text is read once, here, and every later check searches this same string, including the
    // one made after the layout changes.
    const std::string text = core::GetScreenText(testdb::Reference(), "Illum");
    const auto catalogue = illum::GetAllLuminaireData(testdb::Reference());
    IlluminationModel m(catalogue);
    m.Recalculate();
    const illum::Luminaire& lum = m.Selected();

    // The average appears twice because one lumen per square foot is one footcandle, so both
    // figures use the same value and format.
    ExpectQuoted(text, "E = 35 × " + F(m.CUTotal, "0.0000") + " × 3 × 2850 ÷ 1200 = " + F(m.AverageIlluminance(), "0.0") +
                           " lm/ft² = " + F(m.AverageIlluminance(), "0.0") + " fc");

    // Each cavity with its own walls: the base-to-wall ratio 2.5 / CR.
    ExpectQuoted(text, "ρ<sub>cc</sub> = " + F(m.RhoCC, "0%").insert(2, " ") + " (r = 2.5 ÷ " + F(m.CCR, "0.00") + " = " +
                           F(2.5f / m.CCR, "0.00") + ")");
    // insert(2, " ") puts a space after the first two characters of the percentage, turning "20%"
    // into "20 %".
    ExpectQuoted(text, "ρ<sub>fc</sub> = " + F(m.RhoFC, "0%").insert(2, " ") + " (r = 2.5 ÷ " + F(m.FCR, "0.00") + " = " +
                           F(2.5f / m.FCR, "0.00") + ")");
    ExpectQuoted(text, "D<sub>g</sub> = " + F(illum::DirectRatio(lum, m.RCR), "0.000") + "; CU = " + F(m.CUTotal, "0.00"));
    // 10.7639 converts footcandles to lux: 154.6 fc gives about 1664 lx.
    ExpectQuoted(text, "fc (about " + F(m.AverageIlluminance() * 10.7639f, "0") + " lx)");

    // The candela conversion and the map's room average.
    ExpectQuoted(text, F(illum::ZoneSolidAngle(1), "0.0000") + " sr, so the 245 lm");
    ExpectQuoted(text, "an intensity of " + F(lum.Candela(1), "0") + " cd");
    ExpectQuoted(text, "zone 9 (80 to 90°) spans " + F(illum::ZoneSolidAngle(9), "0.000") + " sr");
    // This averages over the whole-foot grid from x = −15 to 15 and y = −20 to 20, which is 31 ×
    // 41 = 1271 points.
    double sum = 0;
    int points = 0;
    for (int x = -15; x <= 15; ++x)
        for (int y = -20; y <= 20; ++y, ++points) sum += m.E(x, y);
    ExpectQuoted(text, "they come to " + F(sum / points, "0.0") + " fc, " +
                           F((sum / points / m.AverageIlluminance() - 1) * 100, "0.0") + " % above the lumen method's " +
                           F(m.AverageIlluminance(), "0.0") + " fc");

    // A 3 x 4 layout.
    m.AlongWidth = 3;
    m.AlongLength = 4;
    // Recalculate must run before AverageIlluminance can reflect the 3 × 4 layout; the text is not
    // fetched again, so its fixed figure is compared with the model's result.
    m.Recalculate();
    ExpectQuoted(text, "gives about " + F(m.AverageIlluminance(), "0") + " fc");
}
