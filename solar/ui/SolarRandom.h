// The random numbers of the solar pictures (the sun's jagged rim, the stars): one generator with a
// fixed seed, so every run of the program draws the same sequence.
#pragma once
#include <random>

namespace solarui {

// A number from 0 (included) to 1 (excluded).
inline float Rnd() {
    static std::minstd_rand engine(0x5EED);
    static std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float r = unit(engine);
    return r < 1.0f ? r : 0.0f;
}

} // namespace solarui
