// VB's leading-number conversion and the one real-to-integer rounding rule of the program.
#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// The number at the start of `text`, as VB's Val reads it: blanks, tabs and line feeds are
// skipped anywhere, reading stops at the first character that cannot continue a number, and text
// without a leading number gives 0 ("12abc" -> 12, "" -> 0, "-3.5e2x" -> -350, " 7" -> 7).
// "&H" and "&O" prefixes read hexadecimal and octal integers.
double Val(std::string_view text);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

// Real -> 16/32-bit integer with halves to even.  Values beyond the type's range saturate at its
// limits (a typed-in 1e12 must not wrap round to a nonsense value); NaN gives 0.
int16_t CInt(double x);
int32_t CLng(double x);

} // namespace core
