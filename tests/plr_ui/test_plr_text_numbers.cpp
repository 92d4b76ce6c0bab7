// The chiller explanation texts quote the opening screens' results for Denver: the worked bin,
// the year's sums and the chart's points.  Each quoted figure must be what the screen computes.
#include "../common/TestDatabase.h"
#include "PLRUiFixture.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/ScreenText.h"
#include "core/Units.h"
#include "plr/ui/frmPLRScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using PLRTextNumbers = PLRScreens;

// Fails without stopping the test when the quote is not a substring of the text, and prints the
// missing quote; matching is by substring, so a quote may also match inside a longer sentence.
void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

// Each figure is formatted with the screen's own patterns, so a quote matches only if the text
// uses the same rounding as the displayed value.
std::string F(double v, const char* pattern) { return core::Format(v, pattern); }

// The table row of a bin by its range text.
int RowOf(const PLRForm& f, const char* range) {
    // Compares each shown row's lower bound with the number in the range text: "65" gives 65.0f
    // and finds the 65 to 70 °F bin. The same index r is used for the analysis rows and the shown
    // rows. Returns -1 when no row matches.
    for (int r = 0; r < f.Results().rows; ++r)
        if (f.Shown().rows[static_cast<size_t>(r)].lowerT == static_cast<float>(std::atof(range))) return r;
    return -1;
}

} // namespace

TEST_F(PLRTextNumbers, VapourCompressionChiller) {
    // The fixture leaves English units on, so the text's kBtu/hr and MMBtu figures are compared
    // with values in those units.
    const std::string text = core::GetScreenText(testdb::Reference(), "PLR2");
    frmPLRVCChiller f;
    const plr::Analysis& a = f.Results();
    const float Qmax = f.InputValues()[2], cop = f.InputValues()[3];
    // 0.29307107 kW per kBtu/hr and 12 kBtu/hr per ton; for example, 3050 kBtu/hr quotes as 894 kW
    // and 254 tons.
    ExpectQuoted(text, F(Qmax, "0") + " kBtu/hr (" + F(Qmax * 0.29307107f, "0") + " kW, " + F(Qmax / 12, "0") + " tons)");
    ExpectQuoted(text, "<td>" + F(cop, "0.00") + "</td>");
    const int r = RowOf(f, "65");
    ASSERT_GE(r, 0);
    // The part-load input fraction is recomputed from the curve at the bin's PLR rather than read
    // from the table.
    const float plr = a.Col(r, 3), fr = f.Curve().Input(plr);
    // 599.7 kBtu/hr is the bin's load written as a literal, so it must also be changed here if the
    // site data or defaults change.
    ExpectQuoted(text, "PLR = 599.7 ÷ " + F(Qmax, "0") + " = " + F(plr, "0.000"));
    ExpectQuoted(text, "= " + F(fr, "0.000") + "</li>");
    ExpectQuoted(text, "COP = " + F(plr, "0.000") + " × " + F(cop, "0") + " ÷ " + F(fr, "0.000") + " = " + F(a.Col(r, 5), "0.000"));
    ExpectQuoted(text, "W = " + F(Qmax, "0") + " ÷ " + F(cop, "0") + " × " + F(fr, "0.000") + " = " + F(a.Col(r, 4), "0.0") +
                           " kBtu/hr; total work in = " + F(a.Col(r, 4), "0.0") + " × 694 ÷ 1000 = " + F(a.Col(r, 6), "0.0") +
                           " MMBtu; net output = " + F(a.Col(r, 7), "0.0") + " MMBtu");
    // 730 hours make one month (8760 ÷ 12), as in the screen's summary.
    ExpectQuoted(text, F(a.hours, "0") + " cooling hours (" + F(a.hours / 730, "0.0") + " months), an average PLR of " +
                           F(a.AveragePLR(), "0.00") + ", an average COP of " + F(a.AverageEfficiency(), "0.00") + ", about " +
                           F(a.energy, "0") + " MMBtu of work and " + F(a.output, "0") + " MMBtu of cooling");
    ExpectQuoted(text, "adds " + F(a.Col(RowOf(f, "55"), 6), "0.0") + " MMBtu of stand-by work");
    ExpectQuoted(text, "(0.16 × " + F(Qmax, "0") + " ÷ " + F(cop, "0") + " = " + F(a.Col(RowOf(f, "55"), 4), "0") + " kBtu/hr");
    EXPECT_TRUE(a.loadMet);
    // The chart holds 21 points at PLR 0, 0.05, …, 1, so index 5 is PLR 0.25, 11 is 0.55 and 20 is
    // full load.
    ExpectQuoted(text, "the COP is " + F(a.chart[5], "0.00") + " at PLR 0.25, peaks at about " + F(a.chart[11], "0.00") +
                           " near PLR 0.55 and falls back to the rated " + F(a.chart[20], "0.00"));
}

TEST_F(PLRTextNumbers, AbsorptionChiller) {
    const std::string text = core::GetScreenText(testdb::Reference(), "PLR3");
    frmPLRACChiller f;
    const plr::Analysis& a = f.Results();
    const float tons = f.InputValues()[2], sr = f.InputValues()[3];
    // 250 tons × 12 × 0.29307107 gives 879 kW, the same figure the SI screen shows.
    ExpectQuoted(text, F(tons, "0") + " tons (" + F(tons * 12 * 0.29307107f, "0") + " kW)");
    ExpectQuoted(text, F(sr, "0.0") + " lb/hr per ton (");
    // 12 000 Btu/hr per ton over steam rate × 940 Btu/lb: 18.0 lb/hr per ton gives 12 000 ÷ 16 920
    // = 0.709, which should equal the full-load chart point.
    ExpectQuoted(text, "COP = 12 000 ÷ (" + F(sr, "0.0") + " × 940) = " + F(a.chart[20], "0.000"));
    const int r = RowOf(f, "65");
    ASSERT_GE(r, 0);
    const float plr = a.Col(r, 3), ren = a.Col(r, 4), srpl = a.Col(r, 5);
    ExpectQuoted(text, "PLR = 49.98 ÷ " + F(tons, "0") + " = " + F(plr, "0.000"));
    ExpectQuoted(text, "= " + F(ren, "0.000") + "</li>");
    // E to the nearest 10 Btu/hr, thousands set off by a space.
    std::string e = F(std::round(srpl * 940 / 10) * 10, "0");
    e.insert(e.size() - 3, " ");
    ExpectQuoted(text, "SRPL = " + F(ren, "0.000") + " × " + F(sr, "0.0") + " ÷ " + F(plr, "0.000") + " = " + F(srpl, "0.0") +
                           " lb/hr per ton; E = " + e + " Btu/hr per ton; COP = " + F(a.Col(r, 7), "0.000"));
    ExpectQuoted(text, "= " + F(a.Col(r, 6), "0") + " MMBtu for 416.2 MMBtu of cooling");
    ExpectQuoted(text, F(a.hours, "0") + " cooling hours (" + F(a.hours / 730, "0.0") + " months), an average PLR of " +
                           F(a.AveragePLR(), "0.00") + ", an average COP of " + F(a.AverageEfficiency(), "0.00") + ", about " +
                           F(a.energy, "0") + " MMBtu of steam energy and " + F(a.output, "0") + " MMBtu of cooling");
    ExpectQuoted(text, "(" + F(a.Col(RowOf(f, "55"), 6), "0") + " MMBtu in Denver's 55 to 60 °F bin)");
    EXPECT_TRUE(a.loadMet);
    // Index 15 is PLR 0.75; the full-load COP is quoted to three decimals here but to two in the
    // peak phrase.
    ExpectQuoted(text, "it is " + F(a.chart[5], "0.00") + " at PLR 0.25, peaks at about " + F(a.chart[15], "0.00") +
                           " near PLR 0.75 and is " + F(a.chart[20], "0.000") + " at full load");
}

TEST_F(PLRTextNumbers, BoilerTotalsAndPump) {
    {
        const std::string text = core::GetScreenText(testdb::Reference(), "PLR1");
        frmPLRBoiler f;
        // Analysis row 0 is the 55 to 60 °F bin, whose hours are counted in the table's total but
        // not in the heating hours.
        ExpectQuoted(text, "the table's total of " + f.Shown().totals[1] + " hours also counts the " +
                               F(f.Results().Col(0, 1), "0") + " hours of the 55 to 60 °F bin");
    }
    {
        const std::string text = core::GetScreenText(testdb::Reference(), "PLR5");
        frmPLRPump f;
        // Two decimals, as on the screen, so 3.61 MWh is not rounded to 4.
        ExpectQuoted(text, "an annual consumption of " + F(f.Results().energy, "0.00") + " MWh");
    }
}
