/*
 * Inverse sine and cosine through the arctangent in double precision. Inputs at or beyond ±1
 * return the end values directly; 2·atan(1) is pi/2.
 */
#include "core/MathUtil.h"

namespace core {

float ArcSin(float x) {
    double xd = x;
    if (xd >= 1.0) return static_cast<float>(2.0 * std::atan(1.0));
    if (xd <= -1.0) return static_cast<float>(-2.0 * std::atan(1.0));
    return static_cast<float>(std::atan(xd / std::sqrt(1.0 - xd * xd)));
}

float ArcCos(float x) {
    double xd = x;
    if (xd == 1.0) return 0.0f;
    if (xd <= -1.0) return static_cast<float>(4.0 * std::atan(1.0));
    if (xd > 1.0) return 0.0f;
    return static_cast<float>(std::atan(-xd / std::sqrt(1.0 - xd * xd)) + 2.0 * std::atan(1.0));
}

} // namespace core
