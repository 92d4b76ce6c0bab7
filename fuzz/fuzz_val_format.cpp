// Val (the leading number of a text), the typed-number reader and Format (VB-style patterns) on
// arbitrary text: no crash, no undefined behaviour; a finite value formats to a text without "nan"
// or "inf"; an accepted typed number is finite and its shortest text reads back exactly.
#include "core/Format.h"
#include "core/Val.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The text before the first NUL is read as a number, the rest is a format pattern.
    const size_t cut = input.find('\0');
    const std::string_view text = input.substr(0, cut);
    const std::string_view pattern = cut == std::string_view::npos ? std::string_view("0.00") : input.substr(cut + 1);
    const double v = core::Val(text);
    const core::TypedNumber typed = core::ReadTypedNumber(text, pattern);
    if (typed.ok() && (!std::isfinite(typed.value) || core::ReadDecimal(core::ShortestText(typed.value)) != typed.value))
        std::abort();
    if (typed.ok() != core::TypedNumberProblem(typed, text, "The box").empty()) std::abort();
    const std::string shown = core::Format(v, pattern);
    const std::string shownFloat = core::Format(static_cast<float>(v), pattern);
    for (const char* fixed : {"0", "0.0", "0.000", "#,##0", "0%", "0.00E+00"}) {
        const std::string s = core::Format(v, fixed);
        if (std::isfinite(v) && (s.find("nan") != std::string::npos || s.find("inf") != std::string::npos)) std::abort();
    }
    return static_cast<int>(shown.size() + shownFloat.size()) * 0;
}
