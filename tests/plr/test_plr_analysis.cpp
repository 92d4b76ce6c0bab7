// The five part-load analyses on small hand-made bin sets: each expected number is worked out
// in double precision from the equations of the method (load, PLR, curve, input), not taken from
// the code under test.
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "plr/PLRAnalysis.h"
#include "plr/PLRScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace plr;

namespace {

// Bin hours from (bin index, hours) pairs.
BinHours Bins(std::initializer_list<std::pair<int, int>> pairs) {
    BinHours b{};
    for (auto [k, h] : pairs) b[static_cast<size_t>(k - kFirstBin)] = static_cast<int16_t>(h);
    return b;
}

bool AllFinite(const Analysis& a) {
    for (int r = 0; r < a.rows; ++r)
        for (float v : a.table[r])
            if (!std::isfinite(v)) return false;
    for (float v : a.chart)
        if (!std::isfinite(v)) return false;
    return std::isfinite(a.energy) && std::isfinite(a.output) && std::isfinite(a.hours) && std::isfinite(a.plrHours) &&
           std::isfinite(a.yMax) && a.yMax > 0;
}

bool SummaryHasNoBadNumber(const Shown& s) {
    for (const auto& l : s.summary)
        if (l.text.find("nan") != std::string::npos || l.text.find("inf") != std::string::npos) return false;
    return true;
}

const PartLoadCurve kBoilerCurve{0.1f, 1.6f, -0.7f, 0.0f};
const PartLoadCurve kVCCurve{0.16f, 0.316f, 0.519f, 0.005f};
const PartLoadCurve kACCurve{0.115f, 0.672f, 0.212f, 0.001f};
const PartLoadCurve kFanCurve{0.351f, 0.308f, -0.541f, 0.872f};
const PartLoadCurve kPumpCurve{0, 1, 0, 0};

const BoilerInputs kBoiler{57.5f, 59.97f, 9550, 80};
const VCChillerInputs kVC{57.5f, 59.97f, 1085.3f, 1.625f};
const ACChillerInputs kAC{57.5f, 59.97f, 100, 12.7f};
const FanInputs kFan{57.5f, 59.97f, 39960, 41.955f, 4001};
const PumpInputs kPump{41, 150.14f, 3.375f};

} // namespace

// ---- inputs ---------------------------------------------------------------------------------

TEST(PLRInputs, SliderPositionsGiveTheDefaultValues) {
    struct Case { const Equipment& e; std::vector<double> expected; };
    const Case cases[] = {
        {BoilerScreen(), {57.5, 59.97, 9550, 80}},
        {VCChillerScreen(), {57.5, 59.97, 3050, 5.0}},
        {ACChillerScreen(), {57.5, 59.97, 250, 18}},
        {FanScreen(), {57.5, 59.97, 39960, 41.955, 4001}},
        {PumpScreen(), {41, 150.14, 3.375}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.e.inputs.size(), c.expected.size()) << c.e.formName;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const InputSpec& in = c.e.inputs[k];
            EXPECT_NEAR(SliderValue(in.offset, in.span, in.defaultPosition), c.expected[k], 1e-4 * c.expected[k])
                << c.e.formName << " input " << k + 1;
        }
    }
    // The balance temperature lands exactly on the middle of the 55-60 °F bin.
    EXPECT_EQ(SliderValue(40, 50, 350), BinMiddle(11));
}

TEST(PLRInputs, CoefficientTextsAndTheirSum) {
    struct Case { const char* text; float value; };
    const Case cases[] = {{"0.1", 0.1f}, {"-0.7", -0.7f}, {"", 0}, {"-", 0}, {"abc", 0}, {"12abc", 12},
                          {"1e40", 1e6f}, {"-1e40", -1e6f}, {"1e400", 1e6f}, {" 2.5", 2.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CoefficientFromText(c.text), c.value) << c.text;
    EXPECT_EQ(SumCaption({0.1f, 1.6f, -0.6f, 0}), "The sum of these values is 1.10");
    EXPECT_EQ(SumCaption(kFanCurve), "The sum of these values is 0.99");
}

// ---- steam boiler ---------------------------------------------------------------------------

TEST(BoilerPLR, RowsFromWarmToColdWithTheBalanceBinListedButNotCounted) {
    // 75-80 °F (too warm: skipped), 55-60 °F (its middle is Tbal), 50-55 °F, 0-5 °F.
    const Analysis a = Boiler_PLR(Bins({{15, 50}, {11, 100}, {10, 200}, {0, 10}}), kBoiler, kBoilerCurve);
    ASSERT_EQ(a.rows, 3);
    EXPECT_TRUE(a.loadMet);

    // 55-60 °F: no load, PLR 0, efficiency 0, but the boiler still burns f(0)·Qmax = 955 kBtu/hr.
    EXPECT_EQ(a.Col(0, 0), 55);
    EXPECT_EQ(a.Col(0, 2), 0);
    EXPECT_EQ(a.Col(0, 3), 0);
    EXPECT_FLOAT_EQ(a.Col(0, 4), 955);
    EXPECT_EQ(a.Col(0, 5), 0);
    EXPECT_NEAR(a.Col(0, 6), 95.5, 1e-3);

    // 50-55 °F: L = 59.97·5 = 299.85; PLR = 299.85 / 9550 / 0.8 = 0.039247.
    const double L = 299.85, plr = L / 9550 / 0.8;
    const double I = (0.1 + 1.6 * plr - 0.7 * plr * plr) * 9550;
    EXPECT_NEAR(a.Col(1, 2), L, 1e-3);
    EXPECT_NEAR(a.Col(1, 3), plr, 1e-6);
    EXPECT_NEAR(a.Col(1, 4), I, 1e-2);
    EXPECT_NEAR(a.Col(1, 5), L / I, 1e-5);
    EXPECT_NEAR(a.Col(1, 6), I * 200 / 1000, 1e-2);
    EXPECT_NEAR(a.Col(1, 7), L * 200 / 1000, 1e-3);

    // The 55-60 °F bin's hours are not heating hours; its fuel is in the total.
    EXPECT_EQ(a.hours, 210);
    const double plr0 = 59.97 * 55 / 9550 / 0.8;
    EXPECT_NEAR(a.plrHours, plr * 200 + plr0 * 10, 1e-3);
    EXPECT_NEAR(a.energy, a.Col(0, 6) + a.Col(1, 6) + a.Col(2, 6), 1e-2);
    EXPECT_NEAR(a.output, a.Col(0, 7) + a.Col(1, 7) + a.Col(2, 7), 1e-2);
}

TEST(BoilerPLR, UndersizedBoilerIsClampedAtFullLoadAndWarned) {
    // UA 200, Qmax 1000, E 40: the boiler delivers at most 400 kBtu/hr; the 0-5 °F bin needs 11 000.
    const BoilerInputs in{57.5f, 200, 1000, 40};
    const Analysis a = Boiler_PLR(Bins({{0, 10}}), in, kBoilerCurve);
    ASSERT_EQ(a.rows, 1);
    EXPECT_FALSE(a.loadMet);
    EXPECT_EQ(a.Col(0, 3), 1);
    EXPECT_FLOAT_EQ(a.Col(0, 4), 1000);   // f(1) = 1.0 of Qmax
    EXPECT_FLOAT_EQ(a.Col(0, 5), 0.4f);   // E / 100
    EXPECT_FLOAT_EQ(a.Col(0, 7), 40.0f * 1000 * 10 / 100000);
    const Shown s = BoilerScreen().present(a, "Site", clsPLRUnits{});
    ASSERT_GE(s.summary.size(), 3u);
    EXPECT_EQ(s.summary[s.summary.size() - 3].kind, SummaryLine::Warning);
    EXPECT_EQ(s.summary[s.summary.size() - 2].text, "boiler during one or more of the temperature bins.  This means");
}

TEST(BoilerPLR, ChartIsTheEfficiencyCurve) {
    const Analysis a = Boiler_PLR(Bins({{0, 10}}), kBoiler, kBoilerCurve);
    EXPECT_EQ(a.chart[0], 0);
    // PLR 0.5: f = 0.1 + 0.8 - 0.175 = 0.725; efficiency = 0.5·0.8 / 0.725.
    EXPECT_NEAR(a.chart[10], 0.5 * 0.8 / 0.725, 1e-5);
    EXPECT_NEAR(a.chart[20], 0.8, 1e-6);
    EXPECT_EQ(a.yMax, 1);
}

TEST(BoilerPLR, SiteWithoutHeatingBinsShowsTitleAndHoursOnly) {
    UseSIUnits = kFalse;
    const Analysis a = Boiler_PLR(Bins({{16, 300}, {20, 100}}), kBoiler, kBoilerCurve);
    EXPECT_EQ(a.rows, 0);
    const Shown s = BoilerScreen().present(a, "Hot Town", clsPLRUnits{});
    ASSERT_EQ(s.summary.size(), 2u);
    EXPECT_EQ(s.summary[0].text, "Results of annual boiler analysis for Hot Town");
    EXPECT_EQ(s.summary[1].text, "Heating is required for 0 hours during the year (0.0 months)");
    EXPECT_FALSE(s.chart);
    EXPECT_EQ(s.totals[1], "0");
    EXPECT_EQ(s.totals[6], "0");
}

// ---- degenerate inputs on every screen --------------------------------------------------------

TEST(PLRDegenerate, NoNaNOrInfinityReachesTableSummaryOrChart) {
    const BinHours bins = Bins({{22, 5}, {16, 200}, {11, 300}, {10, 100}, {2, 50}, {-5, 3}});
    const PartLoadCurve zero{0, 0, 0, 0};
    const PartLoadCurve negative{-1, 0, 0, 0};
    const PartLoadCurve huge{1e6f, 1e6f, 1e6f, 1e6f};
    const PartLoadCurve tiny{1e-30f, 0, 0, 0};
    struct Case { const char* name; Analysis a; const Equipment& e; };
    const Case cases[] = {
        {"boiler zero curve", Boiler_PLR(bins, kBoiler, zero), BoilerScreen()},
        {"boiler negative curve", Boiler_PLR(bins, kBoiler, negative), BoilerScreen()},
        {"boiler huge curve", Boiler_PLR(bins, kBoiler, huge), BoilerScreen()},
        {"chiller zero curve", VC_Chiller_PLR(bins, kVC, zero), VCChillerScreen()},
        {"chiller tiny curve", VC_Chiller_PLR(bins, kVC, tiny), VCChillerScreen()},
        {"chiller huge curve", VC_Chiller_PLR(bins, kVC, huge), VCChillerScreen()},
        {"absorption 0 tons", AC_Chiller_PLR(bins, {57.5f, 59.97f, 0, 12.7f}, kACCurve), ACChillerScreen()},
        {"absorption steam rate 0", AC_Chiller_PLR(bins, {57.5f, 59.97f, 100, 0}, kACCurve), ACChillerScreen()},
        {"absorption zero curve", AC_Chiller_PLR(bins, kAC, zero), ACChillerScreen()},
        {"fan zero curve", Fan_PLR(bins, kFan, zero), FanScreen()},
        {"fan huge curve", Fan_PLR(bins, kFan, huge), FanScreen()},
        {"pump negative curve", Pump_PLR(bins, kPump, negative), PumpScreen()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(AllFinite(c.a)) << c.name;
        EXPECT_GE(c.a.energy, 0) << c.name;
        const Shown s = c.e.present(c.a, "Site", clsPLRUnits{});
        EXPECT_TRUE(SummaryHasNoBadNumber(s)) << c.name;
    }
}

TEST(PLRDegenerate, ZeroCurveMeansNoInputAndNoEfficiency) {
    const BinHours bins = Bins({{16, 200}, {10, 100}});
    const Analysis boiler = Boiler_PLR(bins, kBoiler, {0, 0, 0, 0});
    EXPECT_EQ(boiler.energy, 0);
    EXPECT_EQ(boiler.AverageEfficiency(), 0);
    const Analysis chiller = VC_Chiller_PLR(bins, kVC, {0, 0, 0, 0});
    EXPECT_EQ(chiller.Col(0, 5), 0);   // COP of a chiller with no work input: none, shown as a dash
    EXPECT_TRUE(chiller.Undefined(0, 5));
    EXPECT_EQ(VCChillerScreen().present(chiller, "Site", clsPLRUnits{}).rows[0].cells[5], "\u2014");
    EXPECT_TRUE(boiler.Undefined(0, 5));   // nor an efficiency without fuel
    EXPECT_EQ(chiller.energy, 0);
    for (float v : chiller.chart) EXPECT_EQ(v, 0);
    EXPECT_FLOAT_EQ(chiller.yMax, 0.5f);   // largest value 0 plus 0.5
}

TEST(PLRDegenerate, AbsorptionChillerOfNoCapacityCannotMeetAnyLoad) {
    const Analysis a = AC_Chiller_PLR(Bins({{16, 200}, {11, 100}}), {57.5f, 59.97f, 0, 12.7f}, kACCurve);
    ASSERT_EQ(a.rows, 2);
    EXPECT_EQ(a.Col(0, 3), 1);   // a load on a 0-ton chiller: PLR 1
    EXPECT_EQ(a.Col(1, 3), 0);   // no load: PLR 0
    EXPECT_FALSE(a.loadMet);
    EXPECT_EQ(a.energy, 0);
    EXPECT_EQ(a.output, 0);
}

// ---- vapour-compression chiller ---------------------------------------------------------------

TEST(VCChillerPLR, DefaultsOverThreeBins) {
    // 75-80 °F (over capacity), 60-65 °F, 55-60 °F (middle = Tbal).
    const Analysis a = VC_Chiller_PLR(Bins({{15, 10}, {12, 100}, {11, 50}, {5, 30}}), kVC, kVCCurve);
    ASSERT_EQ(a.rows, 3);
    EXPECT_FALSE(a.loadMet);
    const double Wfull = 1085.3 / 1.625;   // f(1) = 1
    EXPECT_EQ(a.Col(0, 3), 1);
    EXPECT_NEAR(a.Col(0, 4), Wfull, 1e-2);
    EXPECT_NEAR(a.Col(0, 5), 1.625, 1e-5);

    const double L = 5 * 59.97, plr = L / 1085.3;
    const double f = 0.16 + 0.316 * plr + 0.519 * plr * plr + 0.005 * plr * plr * plr;
    EXPECT_NEAR(a.Col(1, 3), plr, 1e-6);
    EXPECT_NEAR(a.Col(1, 4), Wfull * f, 1e-2);
    EXPECT_NEAR(a.Col(1, 5), plr * 1.625 / f, 1e-5);
    EXPECT_NEAR(a.Col(1, 6), Wfull * f * 100 / 1000, 1e-3);

    // Tbin = Tbal: no load, PLR 0, COP 0, but the chiller stands by at f(0) = 0.16 of its
    // full-load work, which counts in the energy (the boiler's rule).
    for (int c : {2, 3, 5, 7}) EXPECT_EQ(a.Col(2, c), 0) << c;
    EXPECT_NEAR(a.Col(2, 4), Wfull * 0.16, 1e-3);
    EXPECT_NEAR(a.Col(2, 6), Wfull * 0.16 * 50 / 1000, 1e-4);
    EXPECT_EQ(a.hours, 110);
    // Largest part-load COP 1.818 (at PLR 0.55): yMax = 2.318 rounded to 2.3.
    EXPECT_NEAR(a.chart[11], 1.8179, 1e-3);
    EXPECT_FLOAT_EQ(a.yMax, 2.3f);
    EXPECT_NEAR(a.chart[20], 1.625, 1e-5);
}

// A bin with a very small PLR shows every value it has: its energy is in the total, so it is in
// its column too.
TEST(VCChillerPLR, VerySmallPLRShowsItsValues) {
    // Tbal 57.0 °F, bin 55-60 °F: L = 0.5·59.97 = 29.985 kBtu/hr, PLR 0.0276.
    const Analysis a = VC_Chiller_PLR(Bins({{11, 100}}), {57.0f, 59.97f, 1085.3f, 1.625f}, kVCCurve);
    ASSERT_EQ(a.rows, 1);
    const double plr = 29.985 / 1085.3, f = 0.16 + 0.316 * plr + 0.519 * plr * plr + 0.005 * plr * plr * plr;
    EXPECT_NEAR(a.Col(0, 3), plr, 1e-6);
    UseSIUnits = kFalse;
    const Shown s = VCChillerScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.rows[0].cells[3], "0.03");
    EXPECT_EQ(s.rows[0].cells[5], core::Format(plr * 1.625 / f, "0.000"));
    EXPECT_EQ(s.rows[0].cells[6], core::Format(1085.3 / 1.625 * f * 100 / 1000, "0.0"));
    EXPECT_EQ(s.totals[6], core::Format(1085.3 / 1.625 * f * 100 / 1000, "0"));
}

// ---- absorption chiller -----------------------------------------------------------------------

TEST(ACChillerPLR, SteamRateAndCOP) {
    const Analysis a = AC_Chiller_PLR(Bins({{16, 10}}), kAC, kACCurve);
    // Full load: COP = 12000 / (12.7·940) = 1.00519.
    EXPECT_NEAR(a.chart[20], 12000.0 / (12.7 * 940), 1e-5);
    // PLR 0.5: f = 0.504125, SRPL = 12.8048 lb/hr per ton.
    EXPECT_NEAR(a.chart[10], 12000.0 / (0.504125 * 12.7 / 0.5 * 940), 1e-5);
    EXPECT_FLOAT_EQ(a.yMax, 1.1f);

    // 80-85 °F: L = 25·59.97/12 = 124.94 tons > 100 tons.
    ASSERT_EQ(a.rows, 1);
    EXPECT_NEAR(a.Col(0, 2), 25 * 59.97 / 12, 1e-3);
    EXPECT_EQ(a.Col(0, 3), 1);
    EXPECT_FALSE(a.loadMet);
    EXPECT_NEAR(a.Col(0, 5), 12.7, 1e-4);
    EXPECT_NEAR(a.Col(0, 6), 12.7 * 940 * 100 * 10 / 1e6, 1e-4);
    EXPECT_NEAR(a.output, 100 * 10 * 0.012, 1e-4);
}

TEST(ACChillerPLR, SIReadingsAreTrueConversions) {
    UseSIUnits = kTrue;
    const clsPLRUnits u;
    const Equipment& e = ACChillerScreen();
    // 100 tons = 1200 kBtu/hr = 351.67 kW.
    EXPECT_EQ(e.inputs[2].show(100, u), "352 kW");
    // 12.7 lb/hr per ton = 5.7606 kg/h per 3.5167 kW = 1.638 kg/h per kW.
    EXPECT_EQ(e.inputs[3].show(12.7f, u), "1.64 kg/h per kW");
    UseSIUnits = kFalse;
    EXPECT_EQ(e.inputs[2].show(100, u), "100 tons of cooling");
    EXPECT_EQ(e.inputs[3].show(12.7f, u), "12.7 lbs/hr per ton");
}

// ---- VAV fan ----------------------------------------------------------------------------------

TEST(FanPLR, BinsBelowBalanceRunAtMinimumFlow) {
    UseSIUnits = kFalse;
    const Analysis a = Fan_PLR(Bins({{14, 100}, {5, 200}}), kFan, kFanCurve);
    ASSERT_EQ(a.rows, 2);
    // 70-75 °F: L = 15·59.97 = 899.55; V = 4001 + 899.55·37 = 37284.
    EXPECT_NEAR(a.Col(0, 3), 4001 + 899.55 * 37, 0.05);
    // 25-30 °F: minimum flow, PLR 4001 / 39960 = 0.1001, FFLP f(0.1001) = 0.377.
    const double plr = 4001.0 / 39960;
    EXPECT_EQ(a.Col(1, 2), 0);
    EXPECT_NEAR(a.Col(1, 4), plr, 1e-6);
    EXPECT_NEAR(a.Col(1, 5), 0.351 + 0.308 * plr - 0.541 * plr * plr + 0.872 * plr * plr * plr, 1e-6);
    EXPECT_EQ(a.hours, 300);   // every bin counts
    const Shown s = FanScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.rows[1].cells[4], "10%");
    // Full-flow power with the default curve: 0.99·41.955·0.746 = 30.99 kW.
    EXPECT_NEAR(kFanCurve(1) * 41.955 * 0.746, 30.985, 1e-3);
}

TEST(FanPLR, UndersizedFanIsHeldAtRatedFlow) {
    const Analysis a = Fan_PLR(Bins({{18, 10}}), {57.5f, 59.97f, 5000, 5, 500}, kFanCurve);
    EXPECT_FALSE(a.loadMet);
    EXPECT_EQ(a.Col(0, 3), 5000);
    EXPECT_EQ(a.Col(0, 4), 1);
    EXPECT_NEAR(a.Col(0, 6), 0.99 * 5 * 0.746, 1e-5);
    const Shown s = FanScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.summary[s.summary.size() - 3].text, "The required air flow is larger than the maximum flow of the");
}

// ---- pump -------------------------------------------------------------------------------------

TEST(PumpPLR, FlowRisesOverTheThrottlingRange) {
    const Analysis a = Pump_PLR(Bins({{15, 100}, {8, 50}}), kPump, kPumpCurve);
    ASSERT_EQ(a.rows, 2);
    // 75-80 °F: G = 150.14·22.5/41 = 82.39 GPM, PLR 0.549, 0.549·3.375·0.746 = 1.382 kW.
    EXPECT_NEAR(a.Col(0, 2), 150.14 * 22.5 / 41, 1e-3);
    EXPECT_NEAR(a.Col(0, 3), 22.5 / 41, 1e-6);
    EXPECT_NEAR(a.Col(0, 5), 22.5 / 41 * 3.375 * 0.746, 1e-5);
    // 40-45 °F: listed with no flow, not counted.
    EXPECT_EQ(a.Col(1, 2), 0);
    EXPECT_EQ(a.Col(1, 3), 0);
    EXPECT_EQ(a.Col(1, 5), 0);
    EXPECT_EQ(a.hours, 100);
    UseSIUnits = kFalse;
    const Shown s = PumpScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.rows[0].cells[2], "82");
    EXPECT_EQ(s.rows[0].cells[3], "0.549");
    EXPECT_EQ(s.rows[0].cells[5], "1.4");
}

TEST(PumpPLR, NarrowRangeRunsFullFlowAndWarns) {
    const Analysis a = Pump_PLR(Bins({{13, 100}, {12, 50}}), {5, 150.14f, 3.375f}, kPumpCurve);
    EXPECT_FALSE(a.loadMet);
    EXPECT_EQ(a.Col(0, 3), 1);   // 65-70 °F: beyond 55 + 5
    const Shown s = PumpScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.summary.back().text, "the coil throttling range is too small and the loads cannot be met!");
}

TEST(PumpPLR, NoBinAboveFiftyFiveEndsTheSummaryAfterItsTitle) {
    const Analysis a = Pump_PLR(Bins({{5, 100}}), kPump, kPumpCurve);
    const Shown s = PumpScreen().present(a, "Cold", clsPLRUnits{});
    ASSERT_EQ(s.summary.size(), 1u);
    EXPECT_FALSE(s.chart);
}

// ---- the bin at the balance temperature ------------------------------------------------------

// One rule on every screen: the bin whose middle is the balance temperature is listed with no
// load and PLR 0, its hours are not counted, its efficiency or COP is 0, and the machine draws
// its stand-by input f(0), which is in the energy total.  The fan runs on at its minimum flow
// there, as below the balance temperature; the pump's start temperature (55 °F) is never a bin
// middle, and the bins below it draw nothing.
TEST(PLRBalanceBin, OneRuleOnEveryScreen) {
    const BinHours bins = Bins({{11, 100}});   // 55-60 °F, middle 57.5 °F = Tbal
    // Boiler and vapour-compression chiller: efficiency or COP 0 (a value), stand-by input in
    // the energy: f(0) Qmax h and f(0) Qmax / COPr h.
    struct Case {
        const char* name;
        Analysis a;
        double standby;
    } cases[] = {
        {"boiler", Boiler_PLR(bins, kBoiler, kBoilerCurve), 0.1 * 9550 * 100 / 1000},
        {"chiller", VC_Chiller_PLR(bins, kVC, kVCCurve), 0.16 * 1085.3 / 1.625 * 100 / 1000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.a.rows, 1) << c.name;
        EXPECT_EQ(c.a.Col(0, 3), 0) << c.name;
        EXPECT_EQ(c.a.hours, 0) << c.name;
        EXPECT_EQ(c.a.Col(0, 5), 0) << c.name;
        EXPECT_FALSE(c.a.Undefined(0, 5)) << c.name;
        EXPECT_NEAR(c.a.energy, c.standby, 1e-3) << c.name;
        EXPECT_EQ(c.a.output, 0) << c.name;
    }
    {
        const Analysis a = AC_Chiller_PLR(bins, kAC, kACCurve);
        ASSERT_EQ(a.rows, 1);
        EXPECT_EQ(a.Col(0, 3), 0);
        EXPECT_EQ(a.hours, 0);
        EXPECT_FLOAT_EQ(a.Col(0, 4), 0.115f);
        EXPECT_TRUE(a.Undefined(0, 5));   // steam per ton of no load
        EXPECT_EQ(a.Col(0, 7), 0);
        EXPECT_FALSE(a.Undefined(0, 7));
        EXPECT_NEAR(a.energy, 0.115 * 12.7 * 100 * 940 * 100 / 1e6, 1e-4);   // f(0) SR Qmax 940 h
        EXPECT_EQ(a.output, 0);
        UseSIUnits = kFalse;
        const Shown s = ACChillerScreen().present(a, "Site", clsPLRUnits{});
        EXPECT_EQ(s.rows[0].cells[5], "\u2014");
        EXPECT_EQ(s.rows[0].cells[7], "0.00");
    }
    {
        const Analysis a = Fan_PLR(Bins({{11, 100}, {10, 100}}), kFan, kFanCurve);
        ASSERT_EQ(a.rows, 2);
        EXPECT_EQ(a.Col(0, 2), 0);
        for (int c = 3; c <= 7; ++c) EXPECT_EQ(a.Col(0, c), a.Col(1, c)) << c;   // as the bin below
        EXPECT_EQ(a.hours, 200);
    }
    {
        const Analysis a = Pump_PLR(Bins({{11, 100}, {10, 100}}), kPump, kPumpCurve);
        ASSERT_EQ(a.rows, 2);
        EXPECT_GT(a.Col(0, 3), 0);   // 57.5 °F: flowing
        for (int c = 2; c <= 6; ++c) EXPECT_EQ(a.Col(1, c), 0) << c;   // 52.5 °F: off
        EXPECT_EQ(a.hours, 100);
    }
}

// ---- summaries ----------------------------------------------------------------------------------

// The absorption chiller's steam data in the units in force; energies to three figures at least.
TEST(PLRSummary, SteamDataInSIAndEnergiesToThreeFigures) {
    const Analysis a = AC_Chiller_PLR(Bins({{14, 100}}), kAC, kACCurve);
    UseSIUnits = kTrue;
    Shown s = ACChillerScreen().present(a, "Site", clsPLRUnits{});
    // 20 psi x 6.894757 = 137.9 kPa; (259 - 32) / 1.8 = 126.1 °C; 940 x 2.326 = 2186.4 kJ/kg.
    EXPECT_EQ(s.summary[2].text, "steam pressure of 138 kPa (gauge), with a corresponding saturation temperature");
    EXPECT_EQ(s.summary[3].text, "of 126°C and a latent heat of 2186 kJ/kg given up by the steam.");
    UseSIUnits = kFalse;
    s = ACChillerScreen().present(a, "Site", clsPLRUnits{});
    EXPECT_EQ(s.summary[2].text, "steam pressure of 20 psig, with a corresponding saturation temperature");
    EXPECT_EQ(s.summary[3].text, "of 259°F and a latent heat of 940 Btu/lb given up by the steam.");

    // Pump: 100 h at 0.549 of 3.375 HP x 0.746 = 0.1382 MWh reads 0.138, not 0.
    const Analysis pump = Pump_PLR(Bins({{15, 100}}), kPump, kPumpCurve);
    const Shown ps = PumpScreen().present(pump, "Site", clsPLRUnits{});
    EXPECT_EQ(ps.summary[2].text, "The annual energy consumption is 0.138 MWh");
    struct Case { float mwh; const char* text; } cases[] = {
        {3.6149f, "3.61"}, {0.5f, "0.500"}, {12.34f, "12.3"}, {139.2f, "139"}, {16234.4f, "16234"}, {0, "0"}};
    for (const Case& c : cases) {
        const Analysis fan = [&] {
            Analysis f = Fan_PLR(Bins({{15, 1}}), kFan, kFanCurve);
            f.energy = c.mwh;
            return f;
        }();
        const Shown fs = FanScreen().present(fan, "Site", clsPLRUnits{});
        EXPECT_EQ(fs.summary[3].text, std::string("The annual energy consumption is ") + c.text + " MWh") << c.mwh;
    }
}

// ---- the tables' totals -------------------------------------------------------------------------

TEST(PLRTotals, AnnualSumsEqualTheColumnSums) {
    const BinHours bins = Bins({{20, 30}, {16, 200}, {13, 400}, {11, 300}, {10, 100}, {6, 500}, {0, 50}, {-5, 3}});
    struct Case { const char* name; Analysis a; int energyCol; int outputCol; };
    const Case cases[] = {
        {"boiler", Boiler_PLR(bins, kBoiler, kBoilerCurve), 6, 7},
        {"chiller", VC_Chiller_PLR(bins, kVC, kVCCurve), 6, 7},
        {"absorption", AC_Chiller_PLR(bins, kAC, kACCurve), 6, -1},
        {"fan", Fan_PLR(bins, kFan, kFanCurve), 7, -1},
        {"pump", Pump_PLR(bins, kPump, kPumpCurve), 6, -1},
    };
    for (const Case& c : cases) {
        double energy = 0, output = 0;
        for (int r = 0; r < c.a.rows; ++r) {
            energy += c.a.Col(r, c.energyCol);
            if (c.outputCol >= 0) output += c.a.Col(r, c.outputCol);
        }
        EXPECT_NEAR(c.a.energy, energy, 1e-5 * energy + 1e-6) << c.name;
        if (c.outputCol >= 0) {
            EXPECT_NEAR(c.a.output, output, 1e-5 * output + 1e-6) << c.name;
        }
    }
}
