// Chart geometry and range rules, the scratch-sheet working state and the air-handling model.
#include "core/Globals.h"
#include "psych/AirHandling.h"
#include "psych/PsychChartModel.h"
#include "psych/PsychSheetModel.h"
#include "psych/modPsych.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the unit system for one test and restores English afterwards.
class Units {
public:
    explicit Units(bool si) { UseSIUnits = si ? kTrue : kFalse; }
    ~Units() { UseSIUnits = kFalse; }
};

// ---- chart ---------------------------------------------------------------------------------

TEST(PsychChart, DryBulbLabelCountOfTheDefaultRange) {
    const psychchart::ChartRange range;
    {
        Units si(true);  // 27.78 °C: no count from 2 to 10 gives near-whole degrees
        EXPECT_EQ(psychchart::DryBulbLabelCount(range.Tmin, range.Tmax), 1);
    }
    {
        Units en(false);  // 50 °F: ten intervals of 5 °F
        EXPECT_EQ(psychchart::DryBulbLabelCount(range.Tmin, range.Tmax), 10);
    }
    Units si(true);
    struct Case { float tmin, tmax; int k; } cases[] = {{0, 30, 10}, {10, 37, 9}, {-5, 45, 10}, {10, 17, 7}, {0, 3.5f, 1}};
    for (const auto& c : cases) EXPECT_EQ(psychchart::DryBulbLabelCount(c.tmin, c.tmax), c.k) << c.tmin << ".." << c.tmax;
}

TEST(PsychChart, ArrowButtonsAndTypedRangeAreClamped) {
    Units si(true);
    psychchart::ChartRange r;
    r.Tmin = 30.0f; r.Tmax = 35.0f;
    r.TLow(1);  // up with Tmin 5 K below Tmax: unchanged
    EXPECT_EQ(r.Tmin, 30.0f);
    r.TUp(0);   // down with Tmax 5 K above Tmin: unchanged
    EXPECT_EQ(r.Tmax, 35.0f);
    r.Tmin = -57.0f;
    r.TLow(0);
    EXPECT_EQ(r.Tmin, -60.0f);
    r.Tmax = 68.0f;
    r.TUp(1);
    EXPECT_EQ(r.Tmax, 70.0f);

    r.SetWmaxText("0.3");
    EXPECT_EQ(r.Wmax, 0.25f);
    r.WUp(1);  // the buttons stop at 0.1
    EXPECT_FLOAT_EQ(r.Wmax, 0.1f);
    r.SetWmaxText("0.004");
    EXPECT_EQ(r.Wmax, 0.005f);
    r.WUp(0);
    EXPECT_EQ(r.Wmax, 0.005f);
    r.SetWmaxText("abc");  // non-numeric reads as 0 and is clamped
    EXPECT_EQ(r.Wmax, 0.005f);

    r.Tmin = 10.0f; r.Tmax = 40.0f;
    r.SetTminText("38°C");
    EXPECT_EQ(r.Tmin, 35.0f);
    r.SetTmaxText("100");
    EXPECT_EQ(r.Tmax, 70.0f);
    r.SetTminText("-99");
    EXPECT_EQ(r.Tmin, -60.0f);
    EXPECT_EQ(r.TminText(), "-60°C");
    EXPECT_EQ(r.WmaxText(), "0.0050 kg H2O/kg dry air");
}

TEST(PsychChart, EnglishStepIsFiveFahrenheitDegrees) {
    Units en(false);
    psychchart::ChartRange r;  // 50 … 100 °F
    r.TUp(1);
    EXPECT_EQ(r.TmaxText(), "105°F");
    r.TLow(0);
    r.TLow(0);
    EXPECT_EQ(r.TminText(), "40°F");
    EXPECT_EQ(r.WmaxText(), "0.0250 lb H2O/lb dry air");
}

TEST(PsychChart, EnthalpyLinesRunFromSaturationToTheDryEdge) {
    Units si(true);
    const psychchart::ChartRange r;
    const auto lines = psychchart::EnthalpyLines(r.Tmin, r.Tmax, r.Wmax, 0.0f);
    // hLo = 10, hHi = 102: step 9 from 14.
    for (int n = 0; n < psychchart::kEnthalpyLines; ++n) {
        const auto& l = lines[n];
        EXPECT_EQ(l.h, 14.0f + 9.0f * (n + 1));
        // Both ends lie on the line's enthalpy within the search tolerance.
        EXPECT_NEAR(modPsych::EnthalpyFromTdbHR(l.Ta, l.wa, 0.0f), l.h, 0.2) << n;
        EXPECT_NEAR(modPsych::EnthalpyFromTdbHR(l.Tb, l.wb, 0.0f), l.h, 0.1) << n;
        EXPECT_LE(l.Tb, r.Tmax);
        EXPECT_GT(l.Tb, l.Ta);
        EXPECT_LE(l.wa, r.Wmax);
        // The upper end is on the saturation curve unless the curve has left the chart.
        if (l.wa < r.Wmax) {
            EXPECT_NEAR(l.wa, modPsych::HRFromTdbRH(l.Ta, 1.0f, 0.0f), 0.0002) << n;
        }
    }
    // The high lines end on the right edge above the 1 % curve.
    EXPECT_EQ(lines[8].Tb, r.Tmax);
    EXPECT_GT(lines[8].wb, modPsych::HRFromTdbRH(r.Tmax, 0.01f, 0.0f));
}

TEST(PsychChart, EnthalpyLinesMeetTheirEndsOnEveryRange) {
    // Hot ranges with a high Wmax make the fixed 1/10 gain of the end searches overshoot (from
    // about 447 kJ/kg up on -60...70 °C with Wmax 0.25); every end must still lie on its line,
    // and a line that crosses the chart's saturation curve starts on it inside the chart.
    Units si(true);
    const float ranges[][3] = {{-60.0f, 70.0f, 0.25f}, {-60.0f, 70.0f, 0.1f}, {10.0f, 70.0f, 0.25f},
                               {40.0f, 70.0f, 0.25f}, {-20.0f, 50.0f, 0.1f}, {10.0f, 37.77777f, 0.025f},
                               {-60.0f, -10.0f, 0.005f}, {0.0f, 60.0f, 0.25f}};
    for (float alt : {0.0f, 1500.0f, 3000.0f})
        for (const auto& r : ranges) {
            const float Tmin = r[0], Tmax = r[1], Wmax = r[2];
            const auto lines = psychchart::EnthalpyLines(Tmin, Tmax, Wmax, alt);
            const float hSatTmin = modPsych::EnthalpyFromTdbHR(Tmin, psychchart::SaturationW(Tmin, Wmax, alt), alt);
            const float hSatTmax = modPsych::EnthalpyFromTdbHR(Tmax, psychchart::SaturationW(Tmax, Wmax, alt), alt);
            for (const auto& l : lines) {
                SCOPED_TRACE(testing::Message() << Tmin << "…" << Tmax << " °C, Wmax " << Wmax << ", " << alt
                                                << " m, h " << l.h);
                EXPECT_NEAR(modPsych::EnthalpyFromTdbHR(l.Ta, l.wa, alt), l.h, 0.2);
                EXPECT_NEAR(modPsych::EnthalpyFromTdbHR(l.Tb, l.wb, alt), l.h, 0.1);
                // The fixed-gain search keeps the w of its last-but-one dry bulb, at most 0.01 K away.
                EXPECT_NEAR(l.wa, psychchart::SaturationW(l.Ta, Wmax, alt), l.wa * 1e-3 + 1e-6);
                // A line meets the curve inside the chart when the curve's enthalpy there spans it.
                if (l.h >= hSatTmin) {
                    EXPECT_GE(l.Ta, Tmin - 0.1f);
                }
                if (l.h <= hSatTmax) {
                    EXPECT_LE(l.Ta, Tmax + 0.1f);
                }
                EXPECT_LE(l.Tb, Tmax);
                EXPECT_LE(l.wb, Wmax + 1e-4f);
                EXPECT_TRUE(std::isfinite(l.Ta) && std::isfinite(l.Tb) && std::isfinite(l.wa) && std::isfinite(l.wb));
            }
        }
}

TEST(PsychChart, SaturationCurveRisesWithAltitude) {
    for (float t : {10.0f, 25.0f, 35.0f})
        EXPECT_GT(psychchart::SaturationW(t, 1.0f, 3000.0f), psychchart::SaturationW(t, 1.0f, 0.0f)) << t;
    EXPECT_EQ(psychchart::SaturationW(35.0f, 0.025f, 0.0f), 0.025f);  // capped at Wmax
}

TEST(PsychChart, CursorReadout) {
    Units si(true);
    const float w = modPsych::HRFromTdbRH(25.0f, 0.5f, 0.0f);
    const auto r = psychchart::ReadCursor(25.0f, w, 0.025f, 0.0f);
    ASSERT_TRUE(r.visible);
    EXPECT_EQ(r.text[0], "25.0°C");
    EXPECT_EQ(r.text[1], "17.9°C");
    EXPECT_EQ(r.text[2], "50%");
    EXPECT_EQ(r.text[3], "0.0099");
    EXPECT_EQ(r.text[4], "50.3 kJ/kg");
    EXPECT_EQ(r.text[5], "1.165 kg/m³");
    EXPECT_EQ(r.text[6], "13.7°C");
    // Above saturation or above Wmax: nothing shown.
    EXPECT_FALSE(psychchart::ReadCursor(25.0f, 0.021f, 0.025f, 0.0f).visible);
    EXPECT_FALSE(psychchart::ReadCursor(35.0f, 0.026f, 0.025f, 0.0f).visible);
    EXPECT_TRUE(psychchart::ReadCursor(25.0f, 0.0199f, 0.025f, 0.0f).visible);
    Units en(false);
    const auto e = psychchart::ReadCursor(0.0f, 0.000001f, 0.025f, 0.0f);
    EXPECT_EQ(e.text[0], "32.0°F");
    EXPECT_EQ(e.text[4], "7.7 Btu/lb");  // dry air at 32 °F, counted from 0 °F
}

TEST(PsychChart, AltitudeLists) {
    {
        Units si(true);
        const auto list = psychchart::AltitudeListEntries();
        ASSERT_EQ(list.size(), 34u);
        EXPECT_EQ(list.front(), "-300 meters");
        EXPECT_EQ(list[3], "Sea level");
        EXPECT_EQ(list[4], "100 meters");
        EXPECT_EQ(list.back(), "3000 meters");
        EXPECT_EQ(psychchart::AltitudeOfListIndex(6), 300.0f);
        // 1000 ft (304.8 m) moves to the 300-metre entry.
        EXPECT_EQ(psychchart::ListIndexOfAltitude(1000.0f / 3.281f), 6);
    }
    Units en(false);
    const auto list = psychchart::AltitudeListEntries();
    ASSERT_EQ(list.size(), 45u);
    EXPECT_EQ(list.front(), "-1000 feet");
    EXPECT_EQ(list[4], "Sea level");
    EXPECT_EQ(list.back(), "10000 feet");
    EXPECT_NEAR(psychchart::AltitudeOfListIndex(8), 1000.0 / 3.281, 1e-3);
    EXPECT_EQ(psychchart::ListIndexOfAltitude(300.0f), 8);  // 984 ft -> 1000 ft
}

// ---- scratch-sheet working state ------------------------------------------------------------

TEST(PsychSheetState, EveryPairGivesTheSameState) {
    // 25 °C / 50 % at sea level reached from each pair of its four editable values.
    PsychWorkingState ref;
    ref.tdb = 25.0f; ref.rh = 0.5f;
    ref.TdbRH(0.0f);
    struct Pair { const char* name; void (PsychWorkingState::*op)(float); bool tdb, twb, rh, w; } pairs[] = {
        {"TdbTwb", &PsychWorkingState::TdbTwb, true, true, false, false},
        {"TdbHR", &PsychWorkingState::TdbHR, true, false, false, true},
        {"TwbRH", &PsychWorkingState::TwbRH, false, true, true, false},
        {"TwbHR", &PsychWorkingState::TwbHR, false, true, false, true},
        {"RHHR", &PsychWorkingState::RHHR, false, false, true, true},
    };
    for (const auto& p : pairs) {
        PsychWorkingState s;
        if (p.tdb) s.tdb = ref.tdb;
        if (p.twb) s.twb = ref.twb;
        if (p.rh) s.rh = ref.rh;
        if (p.w) s.w = ref.w;
        (s.*p.op)(0.0f);
        EXPECT_NEAR(s.tdb, 25.0, 0.01) << p.name;
        EXPECT_NEAR(s.twb, ref.twb, 0.01) << p.name;
        EXPECT_NEAR(s.rh, 0.5, 0.001) << p.name;
        EXPECT_NEAR(s.w, ref.w, 0.00001) << p.name;
        EXPECT_NEAR(s.h, 50.31, 0.02) << p.name;
        EXPECT_NEAR(s.pw, 1585.0, 1.0) << p.name;
        EXPECT_NEAR(s.density, 1.1654, 0.0002) << p.name;
        EXPECT_NEAR(s.dewPoint, 13.70, 0.02) << p.name;
    }
}

TEST(PsychSheetState, SaturatedRowShowsItsDryBulbAsDewPoint) {
    PsychWorkingState s;
    s.tdb = 20.0f; s.twb = 20.0f;
    s.TdbTwb(0.0f);
    EXPECT_EQ(s.dewPoint, 20.0f);
    EXPECT_NEAR(s.rh, 1.0f, 1e-6);
    EXPECT_NEAR(SaturationHumidityRatio(20.0f, 0.0f), 0.0147, 0.0001);
}

// ---- air handling ----------------------------------------------------------------------------

TEST(AirHandling, InitialScreen) {
    AirHandlingSimulation s;  // return 30 °C / 81 %, outside 15 °C / 41 %, 20 % OA, 5 l/s CHW at 5 °C, 6 kg/s
    s.Mix();
    EXPECT_NEAR(s.T[0], 27.0, 0.001);
    EXPECT_NEAR(s.RH[0], 0.81, 0.005);
    EXPECT_NEAR(s.Twb[0], 24.5, 0.05);
    EXPECT_NEAR(s.W[0], 0.0183, 0.00005);
    EXPECT_NEAR(s.h[0], 73.9, 0.05);
    EXPECT_NEAR(-s.Qc, 113.0, 0.5);
    // The air leaves the cooling coil saturated.
    EXPECT_NEAR(s.T[1], 19.3, 0.05);
    EXPECT_EQ(s.RH[1], 1.0f);
    EXPECT_EQ(s.Twb[1], s.T[1]);
    EXPECT_NEAR(s.W[1], 0.0141, 0.00005);
    EXPECT_NEAR(s.W[1], modPsych::HRFromTdbRH(s.T[1], 1.0f, 0.0f), 0.0002);
    // Its enthalpy drop meets the coil load (with the condensate allowance).
    EXPECT_NEAR((s.h[0] - s.h[1]) * s.m, -s.Qc, 0.01);
    EXPECT_EQ(s.Qh, 0.0f);
    EXPECT_EQ(s.T[2], s.T[1]);
}

TEST(AirHandling, HeatingCoil) {
    AirHandlingSimulation s;
    s.InletRH = {0.5f, 0.41f};
    s.Fc = 0.0f;
    s.Fh = 5.0f;  // Cmin = 6, Cmax = 21
    s.Mix();
    EXPECT_EQ(s.Qc, 0.0f);
    EXPECT_EQ(s.T[1], s.T[0]);
    EXPECT_EQ(s.W[1], s.W[0]);
    EXPECT_NEAR(s.Qh, (1.0 - 6.0 / 42.0) * (41.0 - 27.0) * 6.0, 1e-4);
    EXPECT_NEAR(s.Qh, 72.0, 0.01);
    EXPECT_NEAR(s.T[2], 38.65, 0.02);
    EXPECT_EQ(s.W[2], s.W[1]);
    EXPECT_NEAR((s.h[2] - s.h[1]) * s.m, s.Qh, 0.6);
    // The wet bulb of the heated air solves the wet-bulb relation within the loop's 1 %.
    EXPECT_NEAR(modPsych::TwbFromTdbHR(s.T[2], s.W[2], 0.0f), s.Twb[2], 0.1);
}

TEST(AirHandling, DamperPositions) {
    AirHandlingSimulation s;
    s.fOA = AirHandlingSimulation::OutsideAirFraction(100);  // 0 % outside air
    s.Fc = 0.0f;
    s.Mix();
    EXPECT_EQ(s.T[0], s.InletT[0]);
    EXPECT_NEAR(s.RH[0], s.InletRH[0], 1e-5);
    s.fOA = 1.0f;
    s.Mix();
    EXPECT_EQ(s.T[0], s.InletT[1]);
    EXPECT_NEAR(s.RH[0], s.InletRH[1], 1e-5);
}

TEST(AirHandling, CondensingAirNeverLeavesColderThanTheWaterPlusTwoTenths) {
    // Saturated air at 10 °C against water at 9.9 °C: the first condensation pass already brings
    // the air within 0.2 K of the water, and the search stops there with the load not yet met.
    AirHandlingSimulation s;
    s.InletT = {10.0f, 10.0f};
    s.InletRH = {1.0f, 1.0f};
    s.fOA = 0.0f;
    s.Fc = 10.0f;
    s.Tc = 9.9f;
    s.Mix();
    EXPECT_EQ(s.LastPasses.condensation, 1);
    EXPECT_LE(s.T[1], s.Tc + 0.2f);
    EXPECT_EQ(s.Twb[1], s.T[1]);
    EXPECT_GT(std::fabs(s.Qc / s.m - (s.h[1] - s.h[0])), 0.0005f);
}

TEST(AirHandling, SliderMappingsAndChartRange) {
    EXPECT_FLOAT_EQ(AirHandlingSimulation::OutsideAirFraction(80), 0.2f);
    EXPECT_FLOAT_EQ(AirHandlingSimulation::ChilledWaterFlow(50), 5.0f);
    EXPECT_FLOAT_EQ(AirHandlingSimulation::HotWaterFlow(100), 0.0f);
    EXPECT_FLOAT_EQ(AirHandlingSimulation::AirMassFlow(50), 6.0f);
    EXPECT_FLOAT_EQ(AirHandlingSimulation::ChilledWaterTemperature(20), 5.0f);
    EXPECT_FLOAT_EQ(AirHandlingSimulation::HotWaterTemperature(40), 41.0f);
    AirHandlingSimulation s;
    s.Mix();
    const auto r = s.ChartRangeOfStates();
    EXPECT_EQ(r.Tmin, 13.0f);  // floor(15 - 2)
    EXPECT_EQ(r.Tmax, 32.0f);  // floor(30 + 2)
    EXPECT_NEAR(r.Wmax, s.Wr + 0.0005f, 1e-7);
}

TEST(AirHandling, EveryControlSettingSettlesWithinItsPassLimits) {
    // A coarse sweep over the inlet lists and sliders: all searches end well inside their limits.
    int worstCondensation = 0, worstWetBulb = 0;
    for (int rt : {10, 22, 35})
        for (int ot : {-5, 15, 35})
            for (int rh : {1, 50, 100})
                for (int vanes : {0, 50, 100})
                    for (int chw : {0, 50, 100})
                        for (int fan : {0, 100})
                            for (int chwt : {0, 100})
                                for (int hw : {0, 100}) {
                                    AirHandlingSimulation s;
                                    s.InletT = {static_cast<float>(rt), static_cast<float>(ot)};
                                    s.InletRH = {rh / 100.0f, (101 - rh) / 100.0f};
                                    s.fOA = AirHandlingSimulation::OutsideAirFraction(vanes);
                                    s.Fc = AirHandlingSimulation::ChilledWaterFlow(chw);
                                    s.Fh = AirHandlingSimulation::HotWaterFlow(hw);
                                    s.m = AirHandlingSimulation::AirMassFlow(fan);
                                    s.Tc = AirHandlingSimulation::ChilledWaterTemperature(chwt);
                                    s.Mix();
                                    const auto& p = s.LastPasses;
                                    ASSERT_LT(p.coolingCoil, AirHandlingSimulation::kCoilLoopPasses / 10);
                                    ASSERT_LT(p.heatingCoil, AirHandlingSimulation::kCoilLoopPasses / 10);
                                    ASSERT_LT(p.condensation, AirHandlingSimulation::kCondensationLoopPasses / 5);
                                    ASSERT_LT(p.wetBulbMax, AirHandlingSimulation::kWetBulbLoopPasses / 10);
                                    ASSERT_LT(p.saturatedAirMax, AirHandlingSimulation::kSaturatedAirLoopPasses / 5);
                                    for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(s.T[k]) && std::isfinite(s.W[k]));
                                    worstCondensation = std::max(worstCondensation, p.condensation);
                                    worstWetBulb = std::max(worstWetBulb, p.wetBulbMax);
                                }
    std::printf("  air handling: at most %d condensation passes, %d wet-bulb passes\n", worstCondensation, worstWetBulb);
}

} // namespace
