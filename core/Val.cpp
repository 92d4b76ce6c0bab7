/*
 * Turns text into numbers in two ways. Val copies VB's lenient leading-number read, while
 * ReadTypedNumber judges a number typed into a box and gives a refusal reason that
 * TypedNumberProblem turns into a sentence. Both build a plain decimal string and pass it to
 * ReadDecimal, the one locale-free parse, which also saturates. RoundHalfEven is the rounding rule
 * behind CInt and CLng, which clamp to their integer type's limits.
 */
#include "core/Val.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace core {

double ReadDecimal(std::string_view number) {
    // from_chars takes no '+' and reads in no locale: the point is the decimal separator
    // whatever the environment says.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small underflows to zero, too large saturates like VB's overflow-free reading.
        const bool negative = !number.empty() && number.front() == '-';
        // The input is already plain, so an 'e' followed by '-' marks underflow: "1e-400" gives 0
        // and "-1e400" gives the most negative finite double.
        const auto e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    // A failed parse or any trailing character gives 0, so "12x" is 0 here, unlike in Val.
    if (ec != std::errc() || end != number.data() + number.size()) return 0.0;
    // A value that from_chars reads as infinite, such as "inf", becomes the largest finite value.
    if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

double Val(std::string_view text) {
    // Collapse the characters VB ignores, then read the longest numeric prefix.
    std::string s;
    s.reserve(text.size());
    // Blanks are dropped everywhere, not just at the start, so "1 2" reads as 12.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;

    // Digits are read until the first one that is invalid for the base, and reading stops once the
    // value exceeds 0xFFFFFFFF: "&H1G" gives 1 and "&O19" gives 1. The result is never negative.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        long long v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            int d;
            char c = s[i];
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            if (d >= base) break;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL) break;
        }
        return static_cast<double>(v);
    }

    size_t i = 0;
    std::string num;
    // A sign, then digits, then an optional point with more digits; a lone "." or "-" has no
    // digits and gives 0.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    }
    if (!digits) return 0.0;
    // As in VB, 'd' and 'D' also mark an exponent, and the exponent is kept only when a digit
    // follows it: "5e" reads as 5 and "2D3" as 2000.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ex += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { ex += s[j++]; expDigits = true; }
        if (expDigits) num += ex;
    }
    // num now holds only a sign, digits, a point and an "e" exponent, which is the form
    // ReadDecimal accepts.
    return ReadDecimal(num);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks a user may leave around a number: ASCII white space and the no-break spaces.
size_t blankAt(std::string_view s, size_t i) {
    // Returns the blank's length in bytes, so the UTF-8 no-break spaces count as one blank of two
    // or three bytes.
    if (i >= s.size()) return 0;
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return 1;
    if (s.substr(i, 2) == "\xC2\xA0") return 2;        // U+00A0
    if (s.substr(i, 3) == "\xE2\x80\xAF") return 3;    // U+202F
    return 0;
}

std::string_view trimmed(std::string_view s) {
    size_t n;
    while ((n = blankAt(s, 0)) > 0) s.remove_prefix(n);
    // A trailing blank can be one to three bytes long. Each pass cuts the shortest length k whose
    // final k bytes form a blank of exactly that length, and the passes stop when the text no
    // longer ends in a blank.
    for (;;) {
        size_t cut = 0;
        for (size_t k = 1; k <= 3 && k <= s.size(); ++k)
            if (blankAt(s, s.size() - k) == k) { cut = k; break; }
        if (!cut) break;
        s.remove_suffix(cut);
    }
    return s;
}

constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";  // U+2212

} // namespace

TypedNumber ReadTypedNumber(std::string_view text, std::string_view unit) {
    using P = TypedNumber::Problem;
    TypedNumber r;
    std::string_view s = trimmed(text);
    if (s.empty()) { r.problem = P::Empty; return r; }

    std::string num;
    size_t i = 0;
    // A '+' is dropped; '-' and the Unicode minus both become '-'.
    if (s[0] == '-' || s[0] == '+') {
        if (s[0] == '-') num += '-';
        i = 1;
    } else if (s.substr(0, kUnicodeMinus.size()) == kUnicodeMinus) {
        num += '-';
        i = kUnicodeMinus.size();
    }
    // The mantissa: digits and separators.
    const size_t start = i;
    std::vector<size_t> separators;
    int digits = 0;
    // Points and commas are gathered along with the digits, and their positions decide below
    // whether the text is a decimal, grouping or not a number.
    while (i < s.size() && (isDigit(s[i]) || s[i] == '.' || s[i] == ',')) {
        if (isDigit(s[i])) ++digits;
        else separators.push_back(i);
        ++i;
    }
    if (digits == 0) { r.problem = P::NotANumber; return r; }
    const std::string_view mantissa = s.substr(start, i - start);
    // "1.234,5" is Grouped, but "1..2" is NotANumber because its first point is not followed by a
    // digit.
    if (separators.size() > 1) {
        // Grouping when every separator stands between digits ("1.234,5"); otherwise not a number.
        for (size_t p : separators)
            if (p == start || p + 1 >= i || !isDigit(s[p - 1]) || !isDigit(s[p + 1])) {
                r.problem = P::NotANumber;
                return r;
            }
        r.problem = P::Grouped;
        return r;
    }
    // The exponent, when one follows with at least one digit.
    std::string exponent;
    // Only 'e' or 'E' followed by a digit starts an exponent here; "2e" leaves the "e" as trailing
    // text.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ex += s[j++];
        const size_t firstDigit = j;
        while (j < s.size() && isDigit(s[j])) ex += s[j++];
        if (j > firstDigit) {
            exponent = ex;
            i = j;
        }
    }
    // A lone point is always a decimal point. A lone comma is refused only when it is followed by
    // exactly three digits, comes after a whole part of one to three digits that is not all zeros,
    // and there is no exponent: "1,234" is refused, while "0,125", "1,5", "1234,567" and "1,234e2"
    // all read the comma as the point.
    if (separators.size() == 1 && s[separators[0]] == ',') {
        const size_t p = separators[0] - start;
        const std::string_view whole = mantissa.substr(0, p), fraction = mantissa.substr(p + 1);
        const bool wholeIsZero = whole.find_first_not_of('0') == std::string_view::npos;
        if (exponent.empty() && fraction.size() == 3 && whole.size() <= 3 && !wholeIsZero) {
            r.problem = P::AmbiguousComma;
            return r;
        }
    }
    // What follows the number must be empty or equal the trimmed unit: "75 °F" passes when the
    // unit is "°F".
    const std::string_view rest = trimmed(s.substr(i));
    if (!rest.empty() && (unit.empty() || rest != trimmed(unit))) {
        r.problem = P::TextAfterNumber;
        return r;
    }
    // Commas become points only after all the checks, so a single comma acts as the decimal point:
    // "75,5" -> "75.5".
    for (char c : mantissa) num += c == ',' ? '.' : c;
    r.value = ReadDecimal(num + exponent);
    return r;
}

std::string TypedNumberProblem(const TypedNumber& typed, std::string_view text, std::string_view what) {
    using P = TypedNumber::Problem;
    // The text is trimmed before quoting, so surrounding blanks do not appear inside the quotes.
    const std::string quotedText = "\"" + std::string(trimmed(text)) + "\"";
    const std::string box(what);
    switch (typed.problem) {
    case P::None: return {};
    case P::Empty: return box + " is empty; type a number.";
    case P::NotANumber: return box + ": " + quotedText + " is not a number.";
    case P::TextAfterNumber: return box + ": " + quotedText + " has text after the number; type the number alone.";
    case P::Grouped:
        return box + ": " + quotedText + " is grouped in thousands; type the number without grouping, with a decimal point.";
    case P::AmbiguousComma:
        return box + ": " + quotedText + " could be read with the comma as a decimal or a thousands separator; "
                                         "type it with a decimal point, or without the comma.";
    }
    return {};
}

double RoundHalfEven(double x) {
    // Infinities and NaN are returned unchanged.
    if (!std::isfinite(x)) return x;
    double r = std::round(x);  // halves away from zero
    // For an exact half, rounding x/2 and doubling gives the even neighbour: 2.5 -> 2·round(1.25)
    // = 2, 3.5 -> 2·round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

namespace {
template <typename T>
T saturate(double x) {
    // NaN has to be caught first, because it fails every comparison below.
    if (std::isnan(x)) return 0;
    double r = RoundHalfEven(x);
    // The rounded double is compared with the limits before the cast, so no out-of-range value is
    // ever converted: CInt(40000) gives 32767, and CLng(2147483647.5) rounds to 2147483648 and
    // clamps to 2147483647.
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
} // namespace

int16_t CInt(double x) { return saturate<int16_t>(x); }
int32_t CLng(double x) { return saturate<int32_t>(x); }

} // namespace core
