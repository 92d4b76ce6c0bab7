// The PID loop model: parameters from the sliders, the opening state, the transport lag, the
// controller's limits and the step responses the explanation text describes.
#include "controls/PIDSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using controls::PIDSimulation;

namespace {

// A loop opened as the screen opens it (initial sliders, opening state), then given other slider
// positions, as a student who moves sliders at once would.
PIDSimulation Opened(std::initializer_list<std::pair<int, int>> moves = {}) {
    PIDSimulation s;
    s.P = controls::ParametersFromSliders(controls::InitialSliderValues());
    s.SetInitialOperatingPoint();
    auto v = controls::InitialSliderValues();
    for (auto [index, value] : moves) v[index] = value;
    s.P = controls::ParametersFromSliders(v);
    return s;
}

struct Response {
    float peak = -1e9f;
    int peakSecond = 0;
    int lastOutsideBand = 0;   // last second the air was more than 0.2 degF from 55 degF
    float lateMin = 1e9f, lateMax = -1e9f, lateValveMin = 2, lateValveMax = -1;
};

// Runs `seconds` steps at the 55 degF setpoint; "late" covers the last 600 s.
Response Simulate(PIDSimulation& s, int seconds) {
    Response r;
    for (int t = 1; t <= seconds; ++t) {
        s.Step(55.0f);
        if (s.T > r.peak) {
            r.peak = s.T;
            r.peakSecond = t;
        }
        if (std::fabs(s.T - 55.0f) > 0.2f) r.lastOutsideBand = t;
        if (t > seconds - 600) {
            r.lateMin = std::min(r.lateMin, s.T);
            r.lateMax = std::max(r.lateMax, s.T);
            r.lateValveMin = std::min(r.lateValveMin, s.Valve());
            r.lateValveMax = std::max(r.lateValveMax, s.Valve());
        }
    }
    return r;
}

} // namespace

TEST(PIDParameters, SlidersGiveTheTabulatedQuantities) {
    struct Case {
        int index, value;
        float expected;
    } cases[] = {
        {controls::kCoilRise, 1000, 50.0f},       {controls::kCoilTimeConstant, 636, 119.94f},
        {controls::kSensorTimeConstant, 182, 15.01f}, {controls::kProportionalGain, 200, 1.0f},
        {controls::kIntegralGain, 50, 0.005f},    {controls::kDerivativeGain, 1000, 10.0f},
        {controls::kInletTemperature, 400, 45.0f}, {controls::kSetpoint, 600, 55.0f},
        {controls::kSensorLag, 333, 9.99f},       {controls::kCoilTimeConstant, 0, 15.0f},
        {controls::kSensorTimeConstant, 1000, 60.0f}, {controls::kInletTemperature, 1000, 75.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(controls::SliderQuantity(c.index, c.value), c.expected, 1e-5f) << c.index;
}

TEST(PIDSimulation, OpensAtTheSteadyStateOfProportionalControl) {
    PIDSimulation s = Opened();
    // v = Kp (SP - Tin) / (1 + Kp TR) = 10 / 51; T = 45 + 50 v.
    EXPECT_NEAR(s.Valve(), 10.0f / 51.0f, 1e-6f);
    EXPECT_NEAR(s.T, 45.0f + 500.0f / 51.0f, 1e-4f);
    EXPECT_NEAR(s.T, 54.8f, 0.005f);
    EXPECT_EQ(s.Setpoint(), 55.0f);
    // Everything else starts at zero: the sensor climbs from 0 degF.
    EXPECT_EQ(s.Tm, 0.0f);
    EXPECT_EQ(s.Sum, 0.0f);
    EXPECT_EQ(s.Scroll, 0);
    EXPECT_EQ(PIDSimulation::At(s.AirHistory, -1), 0.0f);
    EXPECT_EQ(PIDSimulation::At(s.ValveHistory, -180), 0.0f);
}

TEST(PIDSimulation, FirstStepUsesTheOpeningValveAndTheLaggedSensor) {
    PIDSimulation s = Opened();
    const float T0 = s.T, v0 = s.Valve();
    s.Step(55.0f);
    // The coil sees the valve of the opening state; Tin + v TR equals T0, so T does not move.
    EXPECT_NEAR(s.T, T0 + (v0 * 50.0f + 45.0f - T0) * (1 - std::exp(-1.0f / 119.94f)), 1e-4f);
    // With a 10 s lag the sensor sees the zero sample of 10 s ago.
    EXPECT_EQ(s.Tm, 0.0f);
    EXPECT_EQ(s.e, 55.0f);
    EXPECT_EQ(s.Valve(), 1.0f);   // Kp x 55 limited to 1
    EXPECT_EQ(s.Sum, 55.0f);
    // The histories moved one second into the past.
    EXPECT_NEAR(PIDSimulation::At(s.AirHistory, -1), T0, 1e-6f);
    EXPECT_NEAR(PIDSimulation::At(s.ValveHistory, -1), v0, 1e-6f);
}

TEST(PIDSimulation, LagRoundsToWholeSecondsHalvesToEven) {
    struct Case {
        float L;
        int samples;
    } cases[] = {{0.0f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {9.99f, 10}, {10.0f, 10}, {30.0f, 30},
                 {1000.0f, PIDSimulation::kHistorySeconds}, {-3.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(PIDSimulation::LagSamples(c.L), c.samples) << c.L;

    // Loops whose lags round alike measure alike, step for step.
    auto trace = [](float L) {
        PIDSimulation s = Opened({{controls::kProportionalGain, 20}});
        s.P.L = L;
        std::vector<float> tm;
        for (int t = 0; t < 120; ++t) {
            s.Step(55.0f);
            tm.push_back(s.Tm);
        }
        return tm;
    };
    EXPECT_EQ(trace(9.99f), trace(10.0f));
    EXPECT_EQ(trace(0.5f), trace(0.0f));
    EXPECT_EQ(trace(1.5f), trace(2.5f));
    EXPECT_NE(trace(1.5f), trace(1.0f));
}

TEST(PIDSimulation, SensorFollowsTheAirOfLSecondsAgo) {
    for (int lagSlider : {0, 100, 333}) {   // 0, 3 and 9.99 s
        PIDSimulation s = Opened({{controls::kSensorLag, lagSlider}});
        const int n = PIDSimulation::LagSamples(s.P.L);
        for (int t = 0; t < 50; ++t) s.Step(55.0f);
        const float before = s.Tm;
        s.Step(55.0f);
        const float alpha = 1.0f - std::exp(-1.0f / s.P.tauS);
        EXPECT_NEAR(s.Tm, before + (PIDSimulation::At(s.AirHistory, -n) - before) * alpha, 1e-4f) << lagSlider;
    }
}

TEST(PIDSimulation, ZeroProportionalGainKeepsTheValveShut) {
    PIDSimulation s = Opened({{controls::kProportionalGain, 0},
                              {controls::kIntegralGain, 1000},
                              {controls::kDerivativeGain, 1000}});
    for (int t = 0; t < 1200; ++t) {   // ten coil time constants
        s.Step(55.0f);
        ASSERT_EQ(s.Valve(), 0.0f) << t;
    }
    // The coil cools to the inlet temperature and no lower.
    EXPECT_NEAR(s.T, 45.0f, 0.01f);
    EXPECT_GE(s.T, 45.0f);
}

TEST(PIDSimulation, DerivativeReadOutIsClippedButTheControllerIsNot) {
    // The opening step: the error jumps from 0 to 55 degF in one second.
    PIDSimulation s = Opened({{controls::kProportionalGain, 1}, {controls::kDerivativeGain, 1000}});
    s.Step(55.0f);
    EXPECT_EQ(s.de, 2.5f);
    // Kp = 0.005 per degF: Kp (e + 10 de) = 0.005 x 605 > 1 only with the unclipped difference.
    EXPECT_EQ(s.Valve(), 1.0f);
    // A setpoint step down of 30 degF drives the error difference far below -2.5.
    for (int t = 0; t < 300; ++t) s.Step(55.0f);
    s.Step(25.0f);
    EXPECT_EQ(s.de, -2.5f);
    EXPECT_EQ(s.Valve(), 0.0f);
}

TEST(PIDSimulation, ScrollCounterWrapsAfter120) {
    PIDSimulation s = Opened();
    for (int t = 0; t < 120; ++t) s.Step(55.0f);
    EXPECT_EQ(s.Scroll, 120);
    s.Step(55.0f);
    EXPECT_EQ(s.Scroll, 0);
}

// Step responses from the opening state (the sensor climbing from 0 degF is the disturbance).
TEST(PIDSimulation, ModerateProportionalGainSettlesWithTheOffset) {
    PIDSimulation s = Opened({{controls::kProportionalGain, 20}});   // Kp = 0.1
    const Response r = Simulate(s, 1800);
    // Steady state: 55 - 10 / (1 + 0.1 x 50) = 53.33 degF, valve 1/6.
    EXPECT_NEAR(r.lateMin, 55.0f - 10.0f / 6.0f, 0.01f);
    EXPECT_NEAR(r.lateMax, 55.0f - 10.0f / 6.0f, 0.01f);
    EXPECT_NEAR(s.Valve(), 1.0f / 6.0f, 0.001f);
}

TEST(PIDSimulation, OpeningGainOscillatesWithoutEnd) {
    // Kp = 1 gives a loop gain of 50 against a 10 s lag: a limit cycle, the valve slamming
    // between shut and fully open.
    for (int kpSlider : {200, 1000}) {
        PIDSimulation s = Opened({{controls::kProportionalGain, kpSlider}});
        const Response r = Simulate(s, 1800);
        EXPECT_GT(r.lateMax - r.lateMin, 5.0f) << kpSlider;
        EXPECT_EQ(r.lateValveMin, 0.0f) << kpSlider;
        EXPECT_EQ(r.lateValveMax, 1.0f) << kpSlider;
        EXPECT_GT(r.peak, 66.0f) << kpSlider;
    }
}

TEST(PIDSimulation, WorkedProportionalIntegralExample) {
    // Kp = 0.05, Ki = 0.005 1/s chosen as the screen opens: the overshoot and settling figures the
    // explanation text quotes.
    PIDSimulation s = Opened({{controls::kProportionalGain, 10}, {controls::kIntegralGain, 50}});
    const Response r = Simulate(s, 1800);
    EXPECT_NEAR(r.peak, 64.3f, 0.1f);
    EXPECT_NEAR(r.peakSecond, 41, 3);
    EXPECT_NEAR(r.lastOutsideBand, 280, 10);   // within 0.2 degF from about 4.7 min on
    EXPECT_NEAR(s.T, 55.0f, 0.005f);
    EXPECT_NEAR(s.Valve(), 0.2f, 0.0005f);     // 10 degF rise across a 50 degF coil
}
