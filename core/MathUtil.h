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

} // namespace core
