// VB's leading-number conversion and the one real-to-integer rounding rule of the program.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The number at the start of `text`, as VB's Val reads it: blanks, tabs and line feeds are
// skipped anywhere, reading stops at the first character that cannot continue a number, and text
// without a leading number gives 0 ("12abc" -> 12, "" -> 0, "-3.5e2x" -> -350, " 7" -> 7).
// "&H" and "&O" prefixes read hexadecimal and octal integers.
double Val(std::string_view text);

// A plain decimal number ("-12.5", ".5", "1e-3"; no blanks, no '+'), read in no locale: the point
// is the decimal separator whatever the environment says.  0 when the text is not such a number
// as a whole; beyond the range of a double it saturates at the largest finite value.
double ReadDecimal(std::string_view number);

// A number as a user types it into a box, read the same in every locale.  Blanks around it are
// ignored; the sign may be '+', '-' or the Unicode minus; the decimal separator is the point or,
// where it cannot be mistaken, the comma ("75,5" -> 75.5, "0,125" -> 0.125).  Refused, with the
// reason: nothing typed, no number, text after the number (other than `unit`, the unit text a box
// shows after its own number), digit grouping ("1.234,5", "1,234.5", "1,234,567") and a lone
// comma before exactly three digits ("1,234": thousands in English, 1.234 in German).
struct TypedNumber {
    enum class Problem { None, Empty, NotANumber, TextAfterNumber, Grouped, AmbiguousComma };
    double value = 0;
    Problem problem = Problem::None;
    bool ok() const { return problem == Problem::None; }
};
TypedNumber ReadTypedNumber(std::string_view text, std::string_view unit = {});

// Why `typed` (read from `text`) was refused, as a sentence naming the box by `what` ("The dry
// bulb"); empty when it was not refused.
std::string TypedNumberProblem(const TypedNumber& typed, std::string_view text, std::string_view what);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

// Real -> 16/32-bit integer with halves to even.  Values beyond the type's range saturate at its
// limits (a typed-in 1e12 must not wrap round to a nonsense value); NaN gives 0.
int16_t CInt(double x);
int32_t CLng(double x);

} // namespace core
