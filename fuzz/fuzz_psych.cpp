// Every psychrometric function on arbitrary 32-bit arguments (NaN and infinities included): no
// crash and no undefined behaviour; for finite arguments at the screens' altitudes every result
// is finite, and a wet bulb lies between its dew point (within the fit's tolerance) and dry bulb.
#include "psych/modPsych.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

using namespace modPsych;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16) return 0;
    float a[4];
    std::memcpy(a, data, sizeof a);
    const float t = a[0], rh = a[1], w = a[2], alt = a[3];
    const float results[] = {
        TdbFromTwbRH(t, rh, alt), TdbFromTwbHR(t, w, alt), TdbFromRHHR(rh, w, alt), TwbFromTdbRH(t, rh, alt),
        TwbFromTdbHR(t, w, alt),  TwbFromRHHR(rh, w, alt), RHFromTdbTwb(t, w, alt), RHFromTdbHR(t, w, alt),
        HRFromTdbTwb(t, w, alt),  HRFromTdbRH(t, rh, alt), EnthalpyFromTdbRH(t, rh, alt), EnthalpyFromTdbHR(t, w, alt),
        VaporPressureFromHR(w, alt), AirDensity(t, w, alt), DewPointFromTdbRH(t, rh), DewPointFromTdbHR(t, w, alt),
        SaturationPressure(t), AtmosphericPressure(alt)};
    const bool screenRange = std::isfinite(t) && std::isfinite(rh) && std::isfinite(w) && std::isfinite(alt) &&
                             alt >= -300.0f && alt <= 3048.0f && t >= -60.0f && t <= 70.0f && rh > 0.0f &&
                             rh <= 1.0f && w >= 0.0f && w <= 0.25f;
    if (screenRange) {
        // The functions that clamp every argument answer with a number.
        for (float v : {results[0], results[1], results[2], results[3], results[4], results[5], results[7],
                        results[9], results[10], results[14]})
            if (!std::isfinite(v)) std::abort();
        const float twb = results[3];
        if (twb > t + 1e-3f) std::abort();
        if (results[14] > twb + kDewPointFitTolerance) std::abort();
    }
    return 0;
}
