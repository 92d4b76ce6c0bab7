// Small numeric routines shared by every subsystem.
#pragma once
#include <cmath>

namespace core {

// Arcsine in radians as arctan(x / sqrt(1 - x^2)), evaluated in double precision.
// At x = +-1 the formula divides by zero; the mathematical limits +-pi/2 are returned.
float ArcSin(float x);

// Arccosine in radians: exactly 0 at x = 1, otherwise arctan(-x / sqrt(1 - x^2)) + 2 arctan(1).
// At x = -1 the limit pi is returned.
float ArcCos(float x);

// The larger / smaller of two values, compared in their own types; on a tie the second argument
// is returned.  The result is a 32-bit float.
template <typename A, typename B>
float MaxOf(A a, B b) {
    return a > b ? static_cast<float>(a) : static_cast<float>(b);
}
template <typename A, typename B>
float MinOf(A a, B b) {
    return a < b ? static_cast<float>(a) : static_cast<float>(b);
}

// Root of a monotonic function f on [lo, hi] by bisection at 32-bit arguments (the precision the
// property relations are evaluated in), at most `steps` halvings.  Where f keeps one sign over the
// whole bracket the solution lies beyond it and the end nearer it (smaller |f|) is returned, so a
// caller's range is also its clamp.
template <typename F>
float BisectMonotonic(F f, float lo, float hi, int steps = 80) {
    double fLo = f(lo);
    const double fHi = f(hi);
    if (fLo == 0.0) return lo;
    if (fHi == 0.0) return hi;
    if ((fLo > 0.0) == (fHi > 0.0) || std::isnan(fLo) || std::isnan(fHi))
        return std::fabs(fLo) <= std::fabs(fHi) ? lo : hi;
    for (int step = 0; step < steps; ++step) {
        const float mid = static_cast<float>(0.5 * (static_cast<double>(lo) + hi));
        if (mid == lo || mid == hi) break;  // adjacent 32-bit values
        const double fMid = f(mid);
        if (fMid == 0.0) return mid;
        if ((fMid > 0.0) == (fLo > 0.0)) {
            lo = mid;
            fLo = fMid;
        } else {
            hi = mid;
        }
    }
    return std::fabs(fLo) <= std::fabs(f(hi)) ? lo : hi;
}

} // namespace core
