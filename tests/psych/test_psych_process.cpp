// Air-conditioning processes against hand-worked cases.  The expected values are worked out here
// from the defining relations of the ASHRAE Handbook — Fundamentals, ch. 1 (saturation pressure
// eq. 6, humidity ratio eq. 22, enthalpy eq. 32, wet bulb eq. 33, specific volume eq. 28) and the
// textbook constructions (mass and energy balances of mixing, the bypass-factor coil, evaporative
// effectiveness, the steam balance, the SHR split), not by calling the model's own helpers.
#include "psych/PsychProcess.h"
#include "psych/ui/PsychProcessFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace psychprocess;

namespace {

constexpr double kP = 101.325;   // kPa, sea level
constexpr double kTolT = 0.1, kTolW = 0.0001, kTolH = 0.1;

// Saturation pressure over liquid water, kPa (eq. 6, 0 … 200 °C).
double Pws(double t) {
    const double T = t + 273.15;
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T - 1.4452093e-8 * T * T * T +
                    6.5459673 * std::log(T)) / 1000.0;
}
double W(double pw) { return 0.621945 * pw / (kP - pw); }
double H(double t, double w) { return 1.006 * t + w * (2501 + 1.86 * t); }
double TofH(double h, double w) { return (h - 2501 * w) / (1.006 + 1.86 * w); }
double Volume(double t, double w) { return 0.287042 * (t + 273.15) * (1 + 1.607858 * w) / kP; }
// Eq. 33 (wet bulb at or above 0 °C) in the earlier editions' form the program follows.
double WFromWetBulb(double t, double tw) {
    return ((2501 - 2.381 * tw) * W(Pws(tw)) - (t - tw)) / (2501 + 1.805 * t - 4.186 * tw);
}
double Solve(const std::function<double(double)>& f, double lo, double hi) {   // f increasing
    for (int i = 0; i < 200; ++i) {
        const double m = (lo + hi) / 2;
        (f(m) < 0 ? lo : hi) = m;
    }
    return (lo + hi) / 2;
}
double WetBulb(double t, double w) { return Solve([&](double tw) { return WFromWetBulb(t, tw) - w; }, 0, t); }
double DewPoint(double w) { return Solve([&](double td) { return W(Pws(td)) - w; }, 0, 60); }

void ExpectState(const PsychWorkingState& s, double t, double w, const std::string& what) {
    EXPECT_NEAR(s.tdb, t, kTolT) << what;
    EXPECT_NEAR(s.w, w, kTolW) << what;
    EXPECT_NEAR(s.h, H(t, w), kTolH) << what;
}

StateDef Pair(Property a, float va, Property b, float vb) { return GivenState("", a, va, b, vb); }

} // namespace

// Every independent pair of the six properties of 30 °C / 50 % gives the same state back.
TEST(PsychProcessStates, EveryIndependentPairFixesTheSameState) {
    const double t = 30, w = W(0.5 * Pws(30));
    const double values[kProperties] = {t, WetBulb(t, w), DewPoint(w), 0.5, w, H(t, w)};
    int solved = 0;
    for (int i = 0; i < kProperties; ++i)
        for (int j = 0; j < kProperties; ++j) {
            const auto a = static_cast<Property>(i), b = static_cast<Property>(j);
            const StateResult r = SolveState(a, static_cast<float>(values[i]), b, static_cast<float>(values[j]), 0.0f);
            const std::string what = std::string(PropertyCaption(a)) + " + " + PropertyCaption(b);
            const bool dependent = i == j || (std::min(i, j) == 2 && std::max(i, j) == 4) ||
                                   (std::min(i, j) == 1 && std::max(i, j) == 5);
            if (dependent) {
                EXPECT_FALSE(r.ok) << what;
                EXPECT_FALSE(r.error.empty()) << what;
                continue;
            }
            ASSERT_TRUE(r.ok) << what << ": " << r.error;
            ExpectState(r.p, t, w, what);
            EXPECT_NEAR(r.p.rh, 0.5, 0.002) << what;
            EXPECT_NEAR(r.p.twb, values[1], kTolT) << what;
            EXPECT_NEAR(r.p.dewPoint, values[2], 0.2) << what;   // the dew-point fit holds to 0.2 K
            EXPECT_NEAR(1 / r.p.density, Volume(t, w), 0.001) << what;
            ++solved;
        }
    EXPECT_EQ(solved, 2 * 13);
}

TEST(PsychProcessStates, StatesThatDoNotExistAreRefusedAtTheirBox) {
    using P = Property;
    struct Case {
        P a;
        float va;
        P b;
        float vb;
        int bad;
    } cases[] = {
        {P::DryBulb, 25, P::RH, 1.2f, 2},              // RH over 100 %
        {P::DryBulb, 20, P::WetBulb, 22, 2},           // wet bulb above dry bulb
        {P::WetBulb, 22, P::DryBulb, 20, 1},           // the same, boxes the other way round
        {P::DryBulb, 20, P::HumidityRatio, 0.02f, 0},  // above saturation (0.0147 at 20 °C)
        {P::DryBulb, 20, P::DewPoint, 25, 2},          // dew point above dry bulb
        {P::DryBulb, 90, P::RH, 0.5f, 1},              // off the chart
        {P::RH, 0.5f, P::HumidityRatio, -0.01f, 2},    // negative moisture
        {P::DryBulb, 20, P::Enthalpy, 10, 2},          // below dry air's enthalpy
        {P::DryBulb, 20, P::DryBulb, 25, 2},           // the same property twice
    };
    for (const Case& c : cases) {
        const StateResult r = SolveState(c.a, c.va, c.b, c.vb, 0.0f);
        EXPECT_FALSE(r.ok) << PropertyCaption(c.a) << " " << c.va << ", " << PropertyCaption(c.b) << " " << c.vb;
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.badValue, c.bad) << r.error;
    }
    EXPECT_FALSE(StateFromTdbHR(20, 0.016f, 0).ok);   // a click above the saturation curve
    EXPECT_TRUE(StateFromTdbHR(20, 0.010f, 0).ok);
}

namespace {

// A case of the given states (pairs) and one process; returns its evaluation.
Evaluation One(std::vector<StateDef> states, ProcessDef p, float flow = 0, int flowState = 0) {
    Case c;
    c.states = std::move(states);
    AddProcess(c, p);
    c.airFlow = flow;
    c.airFlowState = flowState;
    EXPECT_EQ(CheckCase(c), "");
    return Evaluate(c);
}

} // namespace

TEST(PsychProcesses, MixingByVolumeFlowsBalancesMassAndEnthalpy) {
    const double w1 = W(0.4 * Pws(4)), w2 = W(0.5 * Pws(25));
    const double m1 = 2 / Volume(4, w1), m2 = 6.25 / Volume(25, w2);
    const double w3 = (m1 * w1 + m2 * w2) / (m1 + m2), h3 = (m1 * H(4, w1) + m2 * H(25, w2)) / (m1 + m2);
    const Evaluation e = One({Pair(Property::DryBulb, 4, Property::RH, 0.4f), Pair(Property::DryBulb, 25, Property::RH, 0.5f)},
                             {ProcessKind::Mixing, 0, 1, -1, kMixByFlows, 2.0f, 6.25f});
    ASSERT_TRUE(e.processes[0].ok) << e.processes[0].error;
    ExpectState(e.states[2].p, TofH(h3, w3), w3, "mixed");
    EXPECT_TRUE(e.processes[0].adiabatic);

    // By fraction: the same mixed state at the dry-air fraction of the second stream.
    const Evaluation f = One({Pair(Property::DryBulb, 4, Property::RH, 0.4f), Pair(Property::DryBulb, 25, Property::RH, 0.5f)},
                             {ProcessKind::Mixing, 0, 1, -1, kMixByFraction, static_cast<float>(m2 / (m1 + m2)), 0});
    ExpectState(f.states[2].p, TofH(h3, w3), w3, "mixed by fraction");
}

TEST(PsychProcesses, CoolingCoilFromApparatusDewPointAndBypassFactor) {
    const double w1 = W(0.5 * Pws(30)), wa = W(Pws(10));
    const double w2 = 0.15 * w1 + 0.85 * wa, h2 = 0.15 * H(30, w1) + 0.85 * H(10, wa);
    const Evaluation e = One({Pair(Property::DryBulb, 30, Property::RH, 0.5f)}, {ProcessKind::CoilADP, 0, -1, -1, 0, 10, 0.15f},
                             3.0f, 0);
    const ProcessResult& r = e.processes[0];
    ASSERT_TRUE(r.ok) << r.error;
    ExpectState(e.states[1].p, TofH(h2, w2), w2, "coil leaving");
    EXPECT_NEAR(r.dh, h2 - H(30, w1), kTolH);
    EXPECT_NEAR(r.dw, w2 - w1, kTolW);
    const double qs = H(TofH(h2, w2), w1) - H(30, w1);
    EXPECT_NEAR(r.shr, qs / (h2 - H(30, w1)), 0.005);
    // Loads with 3 m³/s measured at the entering state.
    const double ma = 3 / Volume(30, w1);
    EXPECT_NEAR(e.massFlow, ma, ma * 0.001);
    EXPECT_NEAR(r.qTotal, ma * (h2 - H(30, w1)), 0.01 * std::fabs(ma * (h2 - H(30, w1))));
    EXPECT_NEAR(r.moisture * 3600, ma * (w2 - w1) * 3600, 0.01 * std::fabs(ma * (w2 - w1) * 3600));
    EXPECT_LT(r.qTotal, 0);   // the coil takes heat from the air

    // The same coil given by its leaving state finds that ADP and bypass factor again.
    const Evaluation back =
        One({Pair(Property::DryBulb, 30, Property::RH, 0.5f),
             Pair(Property::DryBulb, static_cast<float>(TofH(h2, w2)), Property::HumidityRatio, static_cast<float>(w2))},
            {ProcessKind::CoilToState, 0, 1, -1, 0, 0, 0});
    ASSERT_TRUE(back.processes[0].ok) << back.processes[0].error;
    EXPECT_NEAR(back.processes[0].adp, 10, kTolT);
    EXPECT_NEAR(back.processes[0].bypass, 0.15, 0.005);
}

TEST(PsychProcesses, EvaporativeCoolingAtNinetyPercentEffectiveness) {
    const double w1 = W(0.2 * Pws(35)), tw = WetBulb(35, w1);
    const double t2 = 35 - 0.9 * (35 - tw), w2 = WFromWetBulb(t2, tw);
    const Evaluation e = One({Pair(Property::DryBulb, 35, Property::RH, 0.2f)}, {ProcessKind::Evaporative, 0, -1, -1, 0, 0.9f, 0});
    ASSERT_TRUE(e.processes[0].ok);
    ExpectState(e.states[1].p, t2, w2, "evaporative");
    EXPECT_NEAR(e.states[1].p.twb, tw, kTolT);
    EXPECT_FALSE(e.processes[0].hasSHR);   // sensible and latent cancel: no meaningful ratio
}

TEST(PsychProcesses, SteamHumidificationToAHumidityRatioAndToARelativeHumidity) {
    // Saturated steam at 100 °C: hg = 2676 kJ/kg (steam tables).
    const double w1 = W(0.3 * Pws(20)), w2 = 0.008, h2 = H(20, w1) + (w2 - w1) * 2676;
    const Evaluation e = One({Pair(Property::DryBulb, 20, Property::RH, 0.3f)},
                             {ProcessKind::Steam, 0, -1, -1, kSteamToHR, static_cast<float>(w2), 0});
    ASSERT_TRUE(e.processes[0].ok);
    ExpectState(e.states[1].p, TofH(h2, w2), w2, "steam to W");

    // To 60 %: W where the leaving state's RH is 0.6.
    const double w60 = Solve([&](double w) { return w * kP / (0.621945 + w) / Pws(TofH(H(20, w1) + (w - w1) * 2676, w)) - 0.6; },
                             w1, 0.02);
    const Evaluation rh = One({Pair(Property::DryBulb, 20, Property::RH, 0.3f)}, {ProcessKind::Steam, 0, -1, -1, kSteamToRH, 0.6f, 0});
    ASSERT_TRUE(rh.processes[0].ok);
    ExpectState(rh.states[1].p, TofH(H(20, w1) + (w60 - w1) * 2676, w60), w60, "steam to RH");
}

TEST(PsychProcesses, RoomLineOfSensibleHeatRatio) {
    // Room 24 °C / 50 %, SHR 0.75, supply 11 K below the room: the supply humidity ratio splits
    // the supply air's enthalpy rise 3 : 1 into sensible and latent parts.
    const double wr = W(0.5 * Pws(24));
    auto shr = [&](double ws) {
        const double qs = H(24, ws) - H(13, ws), ql = H(24, wr) - H(24, ws);
        return qs / (qs + ql);
    };
    const double ws = Solve([&](double w) { return shr(w) - 0.75; }, 0.001, wr);
    const Evaluation e =
        One({Pair(Property::DryBulb, 24, Property::RH, 0.5f)}, {ProcessKind::RoomSHR, 0, -1, -1, 0, 0.75f, 11}, 2.0f, 1);
    const ProcessResult& r = e.processes[0];
    ASSERT_TRUE(r.ok) << r.error;
    ExpectState(e.states[1].p, 13, ws, "supply");
    EXPECT_NEAR(r.shr, 0.75, 0.005);
    EXPECT_EQ(r.from, 1);   // the air's path: from the supply state into the room
    EXPECT_EQ(r.to, 0);
    // The room's loads carried by 2 m³/s of supply air.
    const double ma = 2 / Volume(13, ws);
    EXPECT_NEAR(r.qSensible, ma * (H(24, ws) - H(13, ws)), 0.01 * ma * (H(24, ws) - H(13, ws)));
    EXPECT_NEAR(r.qTotal, ma * (H(24, wr) - H(13, ws)), 0.01 * ma * (H(24, wr) - H(13, ws)));
}

TEST(PsychProcesses, ProcessesThatCannotBeBuiltSayWhyAndDefineNoState) {
    const StateDef warm = Pair(Property::DryBulb, 30, Property::RH, 0.5f);   // dew point 18.4 °C
    struct Bad {
        ProcessDef p;
        const char* why;
    } cases[] = {
        {{ProcessKind::CoilADP, 0, -1, -1, 0, 20, 0.1f}, "dew point"},
        {{ProcessKind::CoilADP, 0, -1, -1, 0, 10, 1.2f}, "bypass factor"},
        {{ProcessKind::Sensible, 0, -1, -1, 0, 12, 0}, "dew point"},
        {{ProcessKind::Evaporative, 0, -1, -1, 0, 1.5f, 0}, "effectiveness"},
        {{ProcessKind::Steam, 0, -1, -1, kSteamToHR, 0.005f, 0}, "only adds"},
        {{ProcessKind::Steam, 0, -1, -1, kSteamToHR, 0.09f, 0}, "saturation"},
        {{ProcessKind::RoomSHR, 0, -1, -1, 0, 0, 11}, "sensible heat ratio"},
    };
    for (const Bad& b : cases) {
        const Evaluation e = One({warm}, b.p);
        EXPECT_FALSE(e.processes[0].ok) << b.why;
        EXPECT_NE(e.processes[0].error.find(b.why), std::string::npos) << e.processes[0].error;
        EXPECT_FALSE(e.states[1].ok);
        EXPECT_TRUE(e.processes[0].line.empty());
    }
    // A mixing fraction outside 0 … 1.
    const Evaluation mix = One({warm, Pair(Property::DryBulb, 10, Property::RH, 0.5f)},
                               {ProcessKind::Mixing, 0, 1, -1, kMixByFraction, 1.5f, 0});
    EXPECT_FALSE(mix.processes[0].ok);
    EXPECT_NE(mix.processes[0].error.find("between 0 and 1"), std::string::npos);
    // Mixing very cold and very humid air lands in the fog region.
    const Evaluation fog = One({Pair(Property::DryBulb, -10, Property::RH, 0.9f), Pair(Property::DryBulb, 35, Property::RH, 0.95f)},
                               {ProcessKind::Mixing, 0, 1, -1, kMixByFraction, 0.5f, 0});
    EXPECT_FALSE(fog.processes[0].ok);
    // A process on a state that cannot be built fails in turn, without NaN.
    Case chain;
    chain.states = {warm};
    AddProcess(chain, {ProcessKind::CoilADP, 0, -1, -1, 0, 25, 0.1f});
    AddProcess(chain, {ProcessKind::Sensible, 1, -1, -1, 0, 30, 0});
    const Evaluation ce = Evaluate(chain);
    EXPECT_FALSE(ce.processes[1].ok);
    EXPECT_FALSE(ce.states[2].ok);
}

TEST(PsychProcessCase, RemovingAStateTakesTheProcessesThatDependOnIt) {
    Case c = SummerExample();
    ASSERT_EQ(CheckCase(c), "");
    ASSERT_EQ(c.states.size(), 4u);
    ASSERT_EQ(c.processes.size(), 3u);
    RemoveState(c, 1);   // the outdoor air: the mixing goes, with the mixed state and the coil
    EXPECT_EQ(CheckCase(c), "");
    ASSERT_EQ(c.states.size(), 2u);
    ASSERT_EQ(c.processes.size(), 1u);
    EXPECT_EQ(c.processes[0].kind, ProcessKind::RoomSHR);
    EXPECT_EQ(c.processes[0].out, 1);
    EXPECT_EQ(c.states[1].name, "Supply");
    RemoveProcess(c, 0);
    EXPECT_EQ(c.states.size(), 1u);
    EXPECT_EQ(CheckCase(c), "");
}

namespace {
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
} // namespace

TEST(PsychProcessFile, SaveAndOpenGiveTheSameCaseBitForBit) {
    for (Case c : {SummerExample(), WinterExample()}) {
        c.altitude = 1500;
        c.states[0].va = 23.456789f;   // a value with no short decimal
        const Case back = CaseFromJson(CaseToJson(c));
        EXPECT_TRUE(SameBits(back.altitude, c.altitude));
        EXPECT_TRUE(SameBits(back.airFlow, c.airFlow));
        EXPECT_EQ(back.airFlowState, c.airFlowState);
        ASSERT_EQ(back.states.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(back.states[i].name, c.states[i].name);
            EXPECT_EQ(back.states[i].fromProcess, c.states[i].fromProcess);
            EXPECT_EQ(back.states[i].a, c.states[i].a);
            EXPECT_EQ(back.states[i].b, c.states[i].b);
            EXPECT_TRUE(SameBits(back.states[i].va, c.states[i].va));
            EXPECT_TRUE(SameBits(back.states[i].vb, c.states[i].vb));
        }
        ASSERT_EQ(back.processes.size(), c.processes.size());
        for (size_t k = 0; k < c.processes.size(); ++k) {
            const ProcessDef &p = c.processes[k], &q = back.processes[k];
            EXPECT_EQ(q.kind, p.kind);
            EXPECT_EQ(q.in, p.in);
            EXPECT_EQ(q.second, p.second);
            EXPECT_EQ(q.out, p.out);
            EXPECT_EQ(q.mode, p.mode);
            EXPECT_TRUE(SameBits(q.a, p.a));
            EXPECT_TRUE(SameBits(q.b, p.b));
        }
    }
}

TEST(PsychProcessFile, AFaultyFileIsRefusedWholeWithItsReason) {
    const std::string good = CaseToJson(SummerExample());
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "is empty"},
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {edit("Orvane psychrometric processes", "Orvane building"), "not an Orvane psychrometric process file"},
        {edit("\"version\": 1", "\"version\": 7"), "newer Orvane"},
        {edit("\"altitude\": 0", "\"altitude\": \"high\""), "altitude is not a number"},
        {edit("\"inlet\": 3", "\"inlet\": 9"), "inlet is not a whole number"},
        {edit("\"rh\"", "\"humidex\""), "unknown property"},
        {edit("0.5\n", "1.5\n"), "does not exist"},
        {edit("\"kind\": \"mixing\"", "\"kind\": \"teleport\""), "kind is unknown"},
        {edit("\"outlet\": 4", "\"outlet\": 3"), "inconsistent"},
    };
    for (const auto& c : cases) {
        try {
            CaseFromJson(c.text);
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const ProcessFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}
