// VB-compatible number and date formatting: the one place where values become screen text.
#pragma once
#include <string>
#include <string_view>

namespace core {

// Format a number with a VB-style pattern ("0.00", "#,##0", "0%", "$#,##0.0", "0 sec", ...).
// Halves round away from zero on the decimal digits, as VB's Format does.  A float is taken at
// its 7 significant digits and a double at 15, so 2.675f formats as "2.68" with "0.00".
// Up to four ';'-separated sections (positive;negative;zero) are honoured; a negative value in a
// one-section pattern gets a leading minus ("-$1,234.5").  A value that rounds to zero never
// shows a minus sign.
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
inline std::string Format(int value, std::string_view pattern) { return Format(static_cast<double>(value), pattern); }
inline std::string Format(long value, std::string_view pattern) { return Format(static_cast<double>(value), pattern); }
inline std::string Format(short value, std::string_view pattern) { return Format(static_cast<double>(value), pattern); }

// A number as "%.*g" writes it in the C locale ("12.5", "1e+20", "0.000125"), whatever the
// environment's locale: the plain text for messages, files and copied tables.
std::string ShortText(double value, int significant);

// The shortest text that reads back as exactly `value` ("0.1", not "0.10000000000000001"), in no
// locale; a float reads back as the same float.  For files that must round-trip bit for bit.
std::string ShortestText(double value);
std::string ShortestText(float value);

// A calendar date and time of day for the date patterns.
struct DateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// VB date serial (days since 30 December 1899, fraction = time of day) to calendar parts.
DateTime DateFromSerial(double serial);

// Date/time patterns: "h AMPM", "hh:nn", "mmm d", "mmmm", "d", "dd", "yyyy", "AM/PM" ...
// Month names are English, the program's own language.
std::string FormatDate(const DateTime& when, std::string_view pattern);

} // namespace core
