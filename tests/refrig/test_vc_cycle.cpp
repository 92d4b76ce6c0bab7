// The vapour-compression cycle of the refrigeration simulation: slider mappings, the four states
// against the tables read without the model, the energy balance, the bounded outlet search and the
// animation geometry.
#include "RefrigTestSupport.h"
#include "refrig/VCCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace refrigtest;

namespace {

// One refrigerant's saturation table read from the CSV by hand, at temperature t.
double SatAt(int index, double t, HandTables::Column column) { return HandTables(index).Sat(HandTables::kT, t, column); }
constexpr HandTables::Column kPSatCol = HandTables::kP, kHfCol = HandTables::kHf;

} // namespace

TEST(VCCycleSliders, MappingsIntervalsAndOffsets) {
    const refrig::SliderRanges classic = refrig::SliderRangesFor("R22", 96.15f);
    EXPECT_FALSE(classic.capped);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(125, classic), 50.0f);
    EXPECT_FLOAT_EQ(refrig::EvaporatingTemperature(56, classic), 2.0f);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(0, classic), 25.0f);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(200, classic), 65.0f);
    EXPECT_FLOAT_EQ(refrig::EvaporatingTemperature(0, classic), -5.0f);
    EXPECT_FLOAT_EQ(refrig::EvaporatingTemperature(200, classic), 20.0f);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(125, refrig::SliderRangesFor("R14", -45.64f)), -80.0f);
    // Today's refrigerants keep the classic ranges; R744 (critical point 30.98 °C) condenses at
    // most at 25 °C, 0 .. 25 °C, and evaporates at -30 .. -5 °C.
    for (const auto& [name, tc] : std::vector<std::pair<std::string, float>>{{"R32", 78.11f}, {"R507A", 70.62f}, {"R717", 132.41f}})
        EXPECT_FALSE(refrig::SliderRangesFor(name, tc).capped) << name;
    const refrig::SliderRanges co2 = refrig::SliderRangesFor("R744", 30.98f);
    EXPECT_TRUE(co2.capped);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(200, co2), 25.0f);
    EXPECT_FLOAT_EQ(refrig::CondensingTemperature(0, co2), 0.0f);
    EXPECT_FLOAT_EQ(refrig::EvaporatingTemperature(200, co2), -5.0f);
    EXPECT_FLOAT_EQ(refrig::EvaporatingTemperature(0, co2), -30.0f);

    EXPECT_NEAR(refrig::CompressorPowerHp(0), 80.42, 1e-4);  // 19 x 4.18 + 1
    EXPECT_FLOAT_EQ(refrig::CompressorPowerHp(200), 1.0f);
    EXPECT_EQ(refrig::AnimationIntervalMs(refrig::CompressorPowerHp(200)), 100);
    EXPECT_EQ(refrig::AnimationIntervalMs(refrig::CompressorPowerHp(0)), 1);
    EXPECT_EQ(refrig::AnimationIntervalMs(40.0f), 2);   // 2.5 ms: half to even
    EXPECT_EQ(refrig::AnimationIntervalMs(100.0f / 3.5f), 4);

    for (const auto& [name, offset] : std::vector<std::pair<std::string, float>>{
             {"R13", -50}, {"R14", -130}, {"R22", 0}, {"R134a", 0}, {"R12", 0}})
        EXPECT_EQ(refrig::SliderTemperatureOffset(name), offset) << name;
}

TEST(VCCycle, R22InitialStates) {
    const clsRefrigerant r = Loaded("R22");
    const auto c = refrig::SolveVCCycle(r, 50, 2, refrig::CompressorPowerHp(0));
    const auto& s = c.state;
    ASSERT_TRUE(c.outletFound);

    // State 1: 7 °C at the saturation pressure of 2 °C (read from the CSV by hand).
    EXPECT_FLOAT_EQ(s.T[1], 7.0f);
    EXPECT_NEAR(s.P[1], SatAt(5, 2.0, kPSatCol) * 1000, 1.0);
    // State 3: saturated liquid at 50 °C.
    EXPECT_FLOAT_EQ(s.T[3], 50.0f);
    EXPECT_NEAR(s.P[3], SatAt(5, 50.0, kPSatCol) * 1000, 2.0);
    EXPECT_NEAR(s.H[3], SatAt(5, 50.0, kHfCol), 0.05);
    // State 4: the enthalpy of 3 at the pressure of 1, back at the evaporating temperature.
    EXPECT_EQ(s.H[4], s.H[3]);
    EXPECT_EQ(s.P[4], s.P[1]);
    EXPECT_NEAR(s.T[4], 2.0, 0.01);
    // State 2 at the condensing pressure; real outlet enthalpy from eta = 0.85.
    EXPECT_EQ(s.P[2], s.P[3]);
    EXPECT_NEAR(s.H[2] - s.H[1], (c.h2s - s.H[1]) / 0.85, 1e-3);

    // The COP read-out: (h1 - h4) / (h2 - h1).  R22 at 2 / 50 °C: the reversed Carnot COP is
    // 275.15 / 48 = 5.73.  Handbook R22 data give a refrigerating effect of about 146 kJ/kg
    // (hg at 2 °C about 405.8 plus 5 K of superheat at cp about 0.75, h3 = 263 kJ/kg) and an isentropic work of about 32 kJ/kg (discharge near 70 °C),
    // an isentropic COP near 4.4 (0.77 of Carnot, a little under the 0.81 of the -15 / 30 °C
    // standard cycle, as the 50 °C liquid flashes more), so with eta = 0.85 the cycle lies near 3.7.
    EXPECT_FLOAT_EQ(c.cop, (s.H[1] - s.H[4]) / (s.H[2] - s.H[1]));
    EXPECT_GT(c.cop, 3.5f);
    EXPECT_LT(c.cop, 3.9f);
    EXPECT_NEAR(s.H[1] - s.H[4], 146, 1.5);
    EXPECT_NEAR(s.H[1] - r.VaporEnthalpy(s.P[1]), 5 * 0.75, 0.5);  // 5 K of superheat, not none
    EXPECT_NEAR(c.h2s - s.H[1], 32.5, 2);
    const double isentropicCop = (s.H[1] - s.H[4]) / (c.h2s - s.H[1]);
    EXPECT_NEAR(c.cop, 0.85 * isentropicCop, 1e-3);
    EXPECT_LT(isentropicCop, 275.15 / 48.0);
}

TEST(VCCycle, OutletSolvedToAHundredthOfAKelvinAndRealOutletTemperature) {
    const clsRefrigerant r = Loaded("R22");
    const auto c = refrig::SolveVCCycle(r, 50, 2, 80.42f);
    const auto& s = c.state;
    // The isentropic outlet: s(t2s, p2) reaches s1 and s(t2s - 0.01 K, p2) does not.
    EXPECT_GE(r.Gaseous_Entropy(c.t2s, s.P[2]), s.S[1]);
    EXPECT_LT(r.Gaseous_Entropy(c.t2s - refrig::kOutletToleranceK, s.P[2]), s.S[1]);
    EXPECT_NEAR(c.h2s, r.Gaseous_Enthalpy(c.t2s, s.P[2]), 1e-4);
    EXPECT_LT(c.x2s, 0.0f);  // R22 ends superheated
    // The temperature shown is that of the real outlet: its enthalpy at p2 is h2, and it lies above
    // the isentropic outlet (less efficient compression ends hotter).
    EXPECT_NEAR(r.Gaseous_Enthalpy(s.T[2], s.P[2]), s.H[2], 0.01);
    EXPECT_GT(s.T[2], c.t2s);
    EXPECT_NEAR(s.S[2], r.Gaseous_Entropy(s.T[2], s.P[2]), 1e-6);
    EXPECT_GT(s.S[2], s.S[1]);  // irreversible compression raises the entropy
}

// The cycle against the same cycle worked by hand from the data files (superheat above
// saturation, written in HandTables) at the slider corners and centre.
TEST(VCCycle, AgreesWithTheHandWorkedCycleAtCornersAndCentre) {
    for (const char* name : {"R22", "R134a", "R12", "R14"}) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        const auto ranges = refrig::SliderRangesFor(name, r.CriticalTemperature());
        for (auto [vc, ve] : std::vector<std::pair<int, int>>{{0, 0}, {0, 200}, {200, 0}, {200, 200}, {100, 100}}) {
            const float tc = refrig::CondensingTemperature(vc, ranges), te = refrig::EvaporatingTemperature(ve, ranges);
            const auto c = refrig::SolveVCCycle(r, tc, te, 10);
            const auto want = hand.Solve(tc, te);
            const std::string where = std::string(name) + " Tc " + std::to_string(tc) + " Te " + std::to_string(te);
            ASSERT_TRUE(c.outletFound) << where;
            EXPECT_NEAR(c.state.H[1], want.h1, 0.3) << where;
            EXPECT_NEAR(c.state.S[1], want.s1, 1e-3) << where;
            EXPECT_NEAR(c.t2s, want.t2s, 0.3) << where;
            EXPECT_NEAR(c.h2s, want.h2s, 0.3) << where;
            EXPECT_NEAR(c.cop, want.cop, 0.01 * want.cop) << where;
        }
    }
    // The opening state (50 / 2 °C): R22 and R134a in the ratio of their hand-worked cycles
    // (about 3.72 : 3.68), not 15 % apart.
    const auto r22 = refrig::SolveVCCycle(Loaded("R22"), 50, 2, 80.42f);
    const auto r134a = refrig::SolveVCCycle(Loaded("R134a"), 50, 2, 80.42f);
    const double handRatio = HandTables(5).Solve(50, 2).cop / HandTables(7).Solve(50, 2).cop;
    EXPECT_NEAR(r22.cop / r134a.cop, handRatio, 0.01 * handRatio);
    EXPECT_NEAR(HandTables(5).Solve(50, 2).cop, 3.72, 0.01);
    EXPECT_NEAR(HandTables(7).Solve(50, 2).cop, 3.68, 0.01);
}

// Over a 9 x 9 grid of slider positions for every refrigerant: the COP rises with the evaporating
// temperature and falls with the condensing temperature at every step, stays below the reversed
// Carnot COP, and the energy balance closes.
TEST(VCCycle, SliderGridMonotoneBelowCarnotAndBalanced) {
    for (const std::string& name : AllNames()) {
        const clsRefrigerant r = Loaded(name);
        const auto ranges = refrig::SliderRangesFor(name, r.CriticalTemperature());
        double cop[9][9];
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b) {
                const float tc = refrig::CondensingTemperature(25 * a, ranges), te = refrig::EvaporatingTemperature(25 * b, ranges);
                const auto c = refrig::SolveVCCycle(r, tc, te, 40);
                const std::string where = name + " Tc " + std::to_string(tc) + " Te " + std::to_string(te);
                ASSERT_TRUE(c.outletFound) << where;
                cop[a][b] = c.cop;
                EXPECT_LT(c.cop, (te + 273.15) / (tc - te)) << where;
                EXPECT_NEAR(c.rejectionRate, c.coolingRate + c.compressorPower, 1e-3 * c.rejectionRate) << where;
                if (b > 0) {
                    EXPECT_GT(cop[a][b], cop[a][b - 1]) << where << " (evaporating step)";
                }
                if (a > 0) {
                    EXPECT_LT(cop[a][b], cop[a - 1][b]) << where << " (condensing step)";
                }
            }
    }
}

TEST(VCCycle, EnergyBalanceAndFlowAcrossPowers) {
    const clsRefrigerant r = Loaded("R22");
    for (int v : {0, 100, 200}) {
        const float w = refrig::CompressorPowerHp(v);
        const auto c = refrig::SolveVCCycle(r, 50, 2, w);
        ASSERT_TRUE(c.outletFound);
        EXPECT_NEAR(c.compressorPower, w * 0.746, 1e-4);
        EXPECT_NEAR(c.rejectionRate, c.coolingRate + c.compressorPower, 1e-3 * c.rejectionRate) << v;
        EXPECT_NEAR(c.massFlow * (c.state.H[2] - c.state.H[1]), c.compressorPower, 1e-4 * c.compressorPower);
    }
    // Flow in proportion to power; the smallest at 1 HP.
    const auto full = refrig::SolveVCCycle(r, 50, 2, 80.42f), least = refrig::SolveVCCycle(r, 50, 2, 1.0f);
    EXPECT_NEAR(full.massFlow / least.massFlow, 80.42, 1e-3);
}

// Every one of the 22 refrigerants at every slider corner of its own ranges, at full and least
// power: finite states, an outlet found, a positive COP below the reversed Carnot COP, the energy
// balance closed.
TEST(VCCycle, EveryRefrigerantAndSliderCorner) {
    for (const std::string& name : AllNames()) {
        const clsRefrigerant r = Loaded(name);
        const auto ranges = refrig::SliderRangesFor(name, r.CriticalTemperature());
        for (int vc : {0, 200})
            for (int ve : {0, 200})
                for (int vw : {0, 200}) {
                    const float tc = refrig::CondensingTemperature(vc, ranges), te = refrig::EvaporatingTemperature(ve, ranges);
                    const auto c = refrig::SolveVCCycle(r, tc, te, refrig::CompressorPowerHp(vw));
                    EXPECT_NEAR(c.rejectionRate, c.coolingRate + c.compressorPower, 1e-3 * c.rejectionRate);
                    const std::string where = name + " Tc " + std::to_string(tc) + " Te " + std::to_string(te);
                    ASSERT_TRUE(c.outletFound) << where;
                    for (int k = 1; k <= 4; ++k) {
                        EXPECT_TRUE(std::isfinite(c.state.T[k]) && std::isfinite(c.state.P[k]) &&
                                    std::isfinite(c.state.H[k]) && std::isfinite(c.state.S[k]))
                            << where << " state " << k;
                    }
                    EXPECT_GT(c.cop, 0.0f) << where;
                    EXPECT_LT(c.cop, (te + 273.15) / (tc - te)) << where;
                    EXPECT_GT(c.massFlow, 0.0f) << where;
                    // The discharge is superheated, or -- for the fluids whose vapour line leans
                    // over -- a wet state at the condensing temperature with its quality.
                    if (c.x2 < 0) {
                        EXPECT_GT(c.state.T[2], tc) << where;
                    } else {
                        EXPECT_TRUE(std::set<std::string>({"R114", "R1234yf", "R1234ze(E)", "R600a", "R123", "R1233zd(E)",
                                                           "R513A"}).count(name)) << where;
                        EXPECT_NEAR(c.state.T[2], tc, 0.01) << where;
                        EXPECT_GT(c.x2, 0.9f) << where;
                        EXPECT_LE(c.x2, 1.0f) << where;
                    }
                }
    }
}

// Superheat entropies that never rise with temperature: the outlet search stops at its bound
// and reports that it found no outlet, instead of running on.
TEST(VCCycle, OutletSearchIsBounded) {
    std::string set;
    for (int j = 1; j <= 41; ++j) set += (j > 1 ? ", T" : "T") + std::to_string(j) + " = 0.5";
    ModifiedTables t("UPDATE Sup SET " + set +
                     " WHERE rowid IN (SELECT rowid FROM Sup WHERE RefrigIndex = 5 ORDER BY rowid LIMIT 54 OFFSET 54);");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database modified(t.Path());
    const clsRefrigerant r = Loaded("R22", modified);
    const auto c = refrig::SolveVCCycle(r, 50, 2, 80.42f);
    EXPECT_FALSE(c.outletFound);
    EXPECT_LE(c.t2s, r.T(41) + refrig::kOutletSearchMarginK + 1);

    float tOut = 0;
    EXPECT_FALSE(refrig::SuperheatTemperatureForEnthalpy(Loaded("R22"), 2e6f, 1e6f, 0, 300, tOut));
}

TEST(VCCycleAnimation, SixtyFourPointsCrawlingOneStepPerTick) {
    const float cx = 40, cy = 30;
    std::set<std::pair<float, float>> lastBlack;
    for (int phase = 0; phase <= 4; ++phase) {
        const auto pts = refrig::AnimationTick(phase, cx, cy);
        int black = 0;
        std::set<std::pair<float, float>> yellow, blackNow;
        for (const auto& p : pts) {
            // Every point lies on the piping loop (20, 25) .. (80, 75).
            const bool onHorizontal = (p.y == 25 * cy || p.y == 75 * cy) && p.x >= 19 * cx && p.x <= 80.5 * cx;
            const bool onVertical = (p.x == 20 * cx || p.x == 80 * cx) && p.y >= 24 * cy && p.y <= 75.5 * cy;
            EXPECT_TRUE(onHorizontal || onVertical) << p.x << "," << p.y;
            (p.black ? blackNow : yellow).insert({p.x, p.y});
            black += p.black;
        }
        EXPECT_EQ(black, 32);
        // Last tick's black dots are painted over with yellow now (one step behind the new ones).
        for (const auto& b : lastBlack) EXPECT_TRUE(yellow.count(b)) << "phase " << phase;
        lastBlack = blackNow;
        if (phase == 4) break;
    }
    EXPECT_EQ(refrig::NextAnimationPhase(0), 1);
    EXPECT_EQ(refrig::NextAnimationPhase(4), 0);

    // Direction of flow: top run leftwards, right side upwards.
    const auto a = refrig::AnimationTick(0, cx, cy), b = refrig::AnimationTick(1, cx, cy);
    EXPECT_LT(b[0].x, a[0].x);
    EXPECT_EQ(a[0].x, 80 * cx);
    EXPECT_LT(b[6].y, a[6].y);
}
