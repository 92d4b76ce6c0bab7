/*
 * Turns numbers and dates into display text. A number pattern is split into ';'-sections, and the
 * section for the value's sign is parsed into placeholder counts and literal text. The value is
 * then expanded to a fixed count of significant decimal digits, shifted for percent, rounded on
 * that digit string, and finally padded, grouped and wrapped in the literals. Dates go through a
 * day count: DateFromSerial turns a serial into calendar parts by inverting daysFromCivil, and
 * FormatDate walks its pattern token by token, using daysFromCivil again for the weekday. All
 * digit text comes from to_chars, so no locale enters.
 */
#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace core {
namespace {

// A non-negative decimal number: digits[0] is the most significant, point after `intDigits`.
struct Decimal {
    // Trailing zeros written by to_chars are kept, so 1234.5 at 15 digits holds 123450000000000.
    std::string digits;   // no leading zeros unless the value is zero ("0")
    int intDigits = 1;    // digits before the decimal point (may be <= 0 for 0.00x)
};

// Decimal expansion of |value| to `sig` significant digits (VB's variant-to-text precision).
Decimal toDecimal(double value, int sig) {
    Decimal d;
    value = std::fabs(value);
    // Zero, infinities and NaN all become the single digit "0" with the point after it.
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = "0";
        d.intDigits = 1;
        return d;
    }
    // to_chars writes in no locale (printf would put a decimal comma into the digits under
    // de_DE), with the same correctly rounded digits as "%.*e".
    char buf[64];
    // Scientific form with sig-1 digits after the point gives exactly sig significant digits; for
    // 1234.5 with sig 15 the text is 1.23450000000000e+03, so intDigits becomes 3 + 1 = 4.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, sig - 1);
    // buf = "d.ddddde[+-]xx"
    std::string mant;
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p != '.') mant += *p;
    int exp10 = 0;
    if (p != res.ptr) {
        ++p;
        // from_chars does not accept a leading '+', so it is stepped over; a '-' is parsed with
        // the number, so 0.00125 gives exponent -3 and intDigits -2.
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exp10);
    }
    d.digits = mant;
    d.intDigits = exp10 + 1;
    return d;
}

// Shift the decimal point right by `places` (percent scaling is exact on the digit string).
void shift(Decimal& d, int places) {
    // Zero is not moved, so its point stays after its single digit; for 0.125 with percent,
    // intDigits goes from 0 to 2, reading as 12.5.
    if (d.digits != "0") d.intDigits += places;
}

// Round half away from zero to `decimals` digits after the point; returns the digits of the
// integer part and the fraction separately.
void roundTo(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
    // Lay the digits out on a fixed grid: integer digits, then exactly `decimals` fraction digits.
    std::string all;
    int lead = d.intDigits;  // position of the point within d.digits
    std::string digits = d.digits;
    // A value below 1 gets enough leading zeros to put exactly one zero before the point: digits
    // 125 with intDigits -2 (0.00125) become 000125 with lead 1.
    if (lead <= 0) {
        digits.insert(0, static_cast<size_t>(-lead) + 1, '0');
        lead = 1;
    }
    // When the point lies past the last digit, zeros are appended up to the point.
    if (static_cast<int>(digits.size()) < lead) digits.append(lead - digits.size(), '0');
    std::string ip = digits.substr(0, lead);
    std::string rest = digits.substr(lead);
    std::string fp = rest.substr(0, std::min<size_t>(rest.size(), decimals));
    if (static_cast<int>(fp.size()) < decimals) fp.append(decimals - fp.size(), '0');
    // Only the first dropped digit decides, and 5 or more rounds the magnitude up. Because the
    // caller handles the sign, this is half away from zero. Tracing 0.00125 to four decimals: ip
    // is 0, rest is 00125, fp is 0012 and rest[4] is 5, so the result is 0.0013.
    bool roundUp = rest.size() > static_cast<size_t>(decimals) && rest[decimals] >= '5';
    all = ip + fp;
    if (roundUp) {
        // The carry runs leftward from the last digit, and a 1 is prepended if it passes the first
        // digit: 9.96 to one decimal gives 99, then 00, then 100, split as 10 and 0.
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[i] == '9') { all[i] = '0'; --i; }
            else { ++all[i]; break; }
        }
        if (i < 0) { all.insert(all.begin(), '1'); ++lead; }
    }
    intPart = all.substr(0, all.size() - decimals);
    fracPart = all.substr(all.size() - decimals);
    // Strip leading zeros of the integer part (kept as "0" when empty).
    size_t nz = intPart.find_first_not_of('0');
    intPart = (nz == std::string::npos) ? "0" : intPart.substr(nz);
}

// Counts and flags read from one pattern section. Integer '#' placeholders are not counted,
// because the integer part always prints all its digits.
struct Section {
    std::string prefix, suffix;
    int intZeros = 0;        // '0' placeholders before the point
    int fracZeros = 0;       // '0' placeholders after the point
    int fracHashes = 0;      // '#' placeholders after the point (optional digits)
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

Section parseSection(std::string_view pat) {
    Section s;
    // First pass: find where the number's placeholders begin and end (outside quotes).
    int first = -1, last = -1;
    bool quoted = false;
    for (size_t i = 0; i < pat.size(); ++i) {
        char c = pat[i];
        if (c == '"') { quoted = !quoted; continue; }
        if (quoted) continue;
        // An escaped character is never a placeholder, so \0 stays literal.
        if (c == '\\') { ++i; continue; }
        if (c == '0' || c == '#') {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    }
    // A point or comma directly around the placeholders belongs to the number (e.g. "###.0").
    if (first > 0 && pat[first - 1] == '.') --first;
    // So does a trailing point right after them ("0." shows "3000.").
    if (last >= 0 && last + 1 < static_cast<int>(pat.size()) && pat[last + 1] == '.') ++last;
    // Copies literal text without its quote marks and escaping backslashes; an unquoted, unescaped
    // '%' here also turns on percent scaling.
    auto literal = [&](std::string_view part, std::string& out) {
        bool q = false;
        for (size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            if (c == '"') { q = !q; continue; }
            if (!q && c == '\\' && i + 1 < part.size()) { out += part[++i]; continue; }
            if (!q && c == '%') s.percent = true;
            out += c;
        }
    };
    if (first < 0) {
        literal(pat, s.prefix);
        return s;
    }
    s.hasDigits = true;
    literal(pat.substr(0, first), s.prefix);
    literal(pat.substr(last + 1), s.suffix);
    bool afterPoint = false;
    // Inside the span, a ',' after the point is ignored, as is any character other than '.', ',',
    // '0', '#' and '%'.
    for (int i = first; i <= last; ++i) {
        char c = pat[i];
        if (c == '.') { afterPoint = true; s.hasPoint = true; }
        else if (c == ',') { if (!afterPoint) s.grouping = true; }
        else if (c == '0') { afterPoint ? ++s.fracZeros : ++s.intZeros; }
        else if (c == '#') { if (afterPoint) ++s.fracHashes; }
        else if (c == '%') s.percent = true;
    }
    return s;
}

// Inserts a comma before each full group of three digits counted from the right: 1234567 becomes
// 1,234,567, while 123 gets none.
std::string group3(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
    return out;
}

// A ';' inside quotes or after a backslash does not split. The result always holds at least one
// part, possibly empty, so sections[0] exists.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        else if (!quoted && pattern[i] == '\\') ++i;
        else if (!quoted && pattern[i] == ';') {
            parts.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(pattern.substr(start));
    return parts;
}

// Serves empty patterns and non-finite values; negative zero shows as 0.
std::string generalNumber(double value, int sig) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    std::string s = ShortText(value, sig);
    if (s == "-0") s = "0";
    return s;
}

std::string formatNumber(double value, std::string_view pattern, int sig) {
    if (pattern.empty()) return generalNumber(value, sig);
    if (!std::isfinite(value)) return generalNumber(value, sig);
    auto sections = splitSections(pattern);
    bool negative = value < 0;
    Section sec = parseSection(sections[0]);
    bool ownNegativeSection = false;
    // A non-empty second section replaces the first for negative values and supplies its own signs
    // or brackets, so 0;(0) shows -5 as (5). If the second section is empty, the first is used
    // with a leading minus.
    if (negative && sections.size() >= 2 && !sections[1].empty()) {
        sec = parseSection(sections[1]);
        ownNegativeSection = true;
    }
    // A section of literal text only is returned as it is, whatever the value.
    if (!sec.hasDigits) return sec.prefix;

    Decimal d = toDecimal(value, sig);
    // Percent moves the point two places on the digit string, so 0.125 with 0% rounds 12.5 to 13
    // without a binary multiply.
    if (sec.percent) shift(d, 2);
    std::string ip, fp;
    int decimals = sec.fracZeros + sec.fracHashes;
    roundTo(d, decimals, ip, fp);
    bool roundsToZero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    // The zero section applies only when the rounded value is zero. It is formatted again as 0.0
    // on its own, and since it is then a single section it recurses no further.
    if (roundsToZero && sections.size() >= 3 && !sections[2].empty()) {
        Section z = parseSection(sections[2]);
        if (!z.hasDigits) return z.prefix;
        return formatNumber(0.0, sections[2], sig);
    }
    // Optional fraction digits: drop trailing zeros beyond the forced ones.
    while (static_cast<int>(fp.size()) > sec.fracZeros && !fp.empty() && fp.back() == '0') fp.pop_back();
    // With no integer zero placeholder a zero integer part vanishes, so #.00 shows 0.5 as .50;
    // with 000, the value 5 is padded to 005.
    if (ip == "0" && sec.intZeros == 0) ip.clear();
    while (static_cast<int>(ip.size()) < sec.intZeros) ip.insert(ip.begin(), '0');
    if (sec.grouping) ip = group3(ip);

    std::string out;
    // The minus is added only when the first section serves a negative value that does not round
    // to zero: -0.004 with 0.00 gives 0.00.
    if (negative && !ownNegativeSection && !roundsToZero) out += '-';
    out += sec.prefix;
    out += ip;
    if (sec.hasPoint) out += '.';  // VB keeps the point even when optional digits vanish ("5.")
    out += fp;
    out += sec.suffix;
    return out;
}

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// ASCII letters are compared upper-cased, and a token that would run past the end of s does not
// match.
bool startsWithNoCase(std::string_view s, size_t pos, std::string_view token) {
    if (s.size() - pos < token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i) {
        char a = s[pos + i], b = token[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

// Days from civil date (proleptic Gregorian), Howard Hinnant's algorithm.
long daysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day at the end of the year, so the day-of-year
    // formula needs no leap test. The result counts days from 1970-01-01 and is negative before
    // it.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

} // namespace

// General format with a precision of `significant` matches %.*g: 12.5 with 15 digits gives 12.5,
// and 1e20 gives 1e+20.
std::string ShortText(double value, int significant) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    return std::string(buf, res.ptr);
}

std::string ShortestText(double value) {
    // Non-finite values fall back to the lower-case text of ShortText.
    if (!std::isfinite(value)) return ShortText(value, 17);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return ShortText(value, 9);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Doubles are expanded to 15 significant digits and floats to 7 before rounding.
std::string Format(double value, std::string_view pattern) { return formatNumber(value, pattern, 15); }
std::string Format(float value, std::string_view pattern) { return formatNumber(value, pattern, 7); }

DateTime DateFromSerial(double serial) {
    DateTime t;
    // Flooring keeps the fraction in [0, 1) even for negative serials: -0.25 gives day -1, which
    // is 1899-12-29, at 18:00.
    double whole = std::floor(serial);
    // Moves the whole days onto the count from 0000-03-01 that the inverse algorithm uses: serial
    // 0 lands on 1899-12-30, and serial 25569 lands on 1970-01-01.
    long z = static_cast<long>(whole) + daysFromCivil(1899, 12, 30) + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February of the next year, hence the year correction below.
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(y + (t.month <= 2));
    // The time of day is rounded to whole seconds: a fraction of 0.5 is 43200 s, which is
    // 12:00:00.
    long secs = std::lround((serial - whole) * 86400.0);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>((secs / 60) % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

// Walks the pattern left to right. Quoted and escaped text is copied, AM/PM tokens and runs of h,
// n, m, s, d and y are replaced, and every other character is copied unchanged.
std::string FormatDate(const DateTime& when, std::string_view pat) {
    bool twelveHour = false;
    // An AM/PM token anywhere in the pattern switches every hour to 12-hour form, including hours
    // that come before the token.
    for (size_t i = 0; i < pat.size(); ++i)
        if (startsWithNoCase(pat, i, "AMPM") || startsWithNoCase(pat, i, "AM/PM") || startsWithNoCase(pat, i, "A/P"))
            twelveHour = true;
    auto two = [](int v) {
        std::string b = std::to_string(v);
        return b.size() < 2 ? "0" + b : b;
    };
    std::string out;
    bool lastWasHour = false;
    size_t i = 0;
    while (i < pat.size()) {
        char c = pat[i];
        // Counts the repeats of ch, in either case, from the current position.
        auto run = [&](char ch) {
            size_t n = 0;
            while (i + n < pat.size() && (pat[i + n] == ch || pat[i + n] == ch - 32 || pat[i + n] == ch + 32)) ++n;
            return n;
        };
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == '"') {
            size_t j = pat.find('"', i + 1);
            if (j == std::string_view::npos) j = pat.size();
            out.append(pat.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (c == '\\' && i + 1 < pat.size()) { out += pat[i + 1]; i += 2; continue; }
        // AM/PM tokens are tested before single letters, so that their A and M are read neither as
        // text nor as a month.
        if (startsWithNoCase(pat, i, "AMPM") || startsWithNoCase(pat, i, "AM/PM")) {
            out += when.hour < 12 ? "AM" : "PM";
            i += startsWithNoCase(pat, i, "AMPM") ? 4 : 5;
            continue;
        }
        if (startsWithNoCase(pat, i, "A/P")) { out += when.hour < 12 ? "A" : "P"; i += 3; continue; }
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (lc == 'h') {
            size_t n = run('h');
            int h = when.hour;
            // Hour 0 becomes 12, and hour 13 becomes 1.
            if (twelveHour) { h %= 12; if (h == 0) h = 12; }
            out += n >= 2 ? two(h) : std::to_string(h);
            i += n;
            lastWasHour = true;
            continue;
        }
        // An m or mm right after an hour means minutes. Literal characters in between, such as
        // ':', do not reset lastWasHour, so h:mm shows minutes, while mmm stays a month name.
        if (lc == 'n' || (lc == 'm' && lastWasHour && run('m') <= 2)) {
            size_t n = run(lc);
            out += n >= 2 ? two(when.minute) : std::to_string(when.minute);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 's') {
            size_t n = run('s');
            out += n >= 2 ? two(when.second) : std::to_string(when.second);
            i += n;
            continue;
        }
        if (lc == 'd') {
            size_t n = run('d');
            // Before 1970 the day count modulo 7 is negative, so 11 is added before the second
            // modulo: day 0 gives 4, Thursday, and day -1 gives 3, Wednesday.
            int wd = static_cast<int>(((daysFromCivil(when.year, when.month, when.day) % 7) + 11) % 7);  // 1970-01-01 was a Thursday
            // d and dd give the day number, ddd the short weekday, and four or more the full
            // weekday name.
            if (n == 1) out += std::to_string(when.day);
            else if (n == 2) out += two(when.day);
            else if (n == 3) out += std::string(kDayNames[wd]).substr(0, 3);
            else out += kDayNames[wd];
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'm') {
            size_t n = run('m');
            // The modulo keeps the index within 0 to 11 even for month 0.
            const char* name = kMonthNames[(when.month - 1 + 12) % 12];
            if (n == 1) out += std::to_string(when.month);
            else if (n == 2) out += two(when.month);
            else if (n == 3) out += std::string(name).substr(0, 3);
            else out += name;
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'y') {
            size_t n = run('y');
            // One or two y give the last two digits, so 2024 shows as 24; three or more give the
            // full year.
            out += n <= 2 ? two(when.year % 100) : std::to_string(when.year);
            i += n;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace core
