// The PID explanation text quotes the loop's opening transient and its worked examples; each
// quoted figure must be what the simulation does from the opening state.
#include "../common/TestDatabase.h"

#include "controls/PIDSimulation.h"
#include "core/Format.h"
#include "core/ScreenText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using controls::PIDSimulation;

namespace {

struct Figures {
    float peak = -1e9f;
    int peakSecond = 0;
    int lastOutside = 0;   // last second more than 0.2 degF from `target`
    float lateMin = 1e9f, lateMax = -1e9f;
    int period = 0;        // seconds between the last two maxima
};

// From the opening state with the given slider positions (set at once), 1800 s at 55 degF.
Figures RunFromOpening(std::initializer_list<std::pair<int, int>> moves, float target) {
    PIDSimulation s;
    s.P = controls::ParametersFromSliders(controls::InitialSliderValues());
    s.SetInitialOperatingPoint();
    auto v = controls::InitialSliderValues();
    for (auto [index, value] : moves) v[index] = value;
    s.P = controls::ParametersFromSliders(v);
    Figures f;
    float before = 0, previous = 0;
    int lastMax = 0;
    for (int t = 1; t <= 1800; ++t) {
        before = previous;
        previous = s.T;
        s.Step(55.0f);
        if (s.T > f.peak) f.peak = s.T, f.peakSecond = t;
        if (std::fabs(s.T - target) > 0.2f) f.lastOutside = t;
        if (t > 1200) {
            f.lateMin = std::min(f.lateMin, s.T);
            f.lateMax = std::max(f.lateMax, s.T);
            if (previous > before && previous > s.T) {
                if (lastMax) f.period = t - 1 - lastMax;
                lastMax = t - 1;
            }
        }
    }
    return f;
}

void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

std::string F(float v, const char* pattern) { return core::Format(v, pattern); }

} // namespace

TEST(PIDTextNumbers, OpeningTransientAndWorkedExamples) {
    const std::string text = core::GetScreenText(testdb::Reference(), "PIDEx");

    const Figures opening = RunFromOpening({}, 55.0f);
    ExpectQuoted(text, "overshoots to " + F(opening.peak, "0.0") + " °F after " + std::to_string(opening.peakSecond) + " seconds");
    ExpectQuoted(text, "between " + F(opening.lateMin, "0.0") + " and " + F(opening.lateMax, "0.0") + " °F, repeating every " +
                           std::to_string(opening.period) + " seconds");

    const Figures proportional = RunFromOpening({{controls::kProportionalGain, 20}}, 55.0f - 10.0f / 6.0f);
    ExpectQuoted(text, "reaches " + F(proportional.peak, "0.0") + " °F (after " + std::to_string(proportional.peakSecond) + " s)");
    EXPECT_NEAR(proportional.lastOutside / 60.0, 4.0, 0.25);   // "from about 4 minutes on"

    const Figures pi = RunFromOpening({{controls::kProportionalGain, 10}, {controls::kIntegralGain, 50}}, 55.0f);
    ExpectQuoted(text, "overshoots to " + F(pi.peak, "0.0") + " °F after " + std::to_string(pi.peakSecond) + " s");
    EXPECT_NEAR(pi.lastOutside, 280, 5);
    ExpectQuoted(text, "(280 s)");
}
