// Chart series a reader can tell apart and read: every chart's series differ in colour or marker;
// series with the same marker stay apart in colour (CIE76 ΔE of at least 20 in CIELAB) even to a
// reader without red or without green cones (protanopia and deuteranopia simulated with the
// matrices of Machado, Oliveira and Fernandes 2009 at severity 1.0, applied to linear RGB); lines
// reach 3:1 and text 4.5:1 against the chart's background (WCAG 2 contrast).  The colour science
// here is written out independently of the program's own.
#include "ui/Color.h"
#include "ui/Drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

double ToLinear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Vec3 LinearRgb(int32_t bgr) { return {ToLinear(bgr & 0xFF), ToLinear((bgr >> 8) & 0xFF), ToLinear((bgr >> 16) & 0xFF)}; }

Vec3 Apply(const Mat3& m, const Vec3& v) {
    Vec3 out{};
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
    return out;
}

// Machado et al. 2009, severity 1.0.
constexpr Mat3 kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Mat3 kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Mat3 kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Linear sRGB -> CIELAB (D65 white).
Vec3 Lab(const Vec3& rgb) {
    const double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE76(int32_t a, int32_t b, const Mat3& vision) {
    const Vec3 la = Lab(Apply(vision, LinearRgb(a))), lb = Lab(Apply(vision, LinearRgb(b)));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

double Contrast(int32_t a, int32_t b) {
    auto lum = [](int32_t c) {
        const Vec3 v = LinearRgb(c);
        return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// HSV hue in degrees; nothing for greys.
std::optional<double> Hue(int32_t bgr) {
    const double r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx - mn < 1) return std::nullopt;
    double h = mx == r ? (g - b) / (mx - mn) : mx == g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

} // namespace

// The reference values of the check itself: WCAG's published extremes, and the colour pair the
// complaint was about, which a deuteranope cannot tell apart (so colour alone would fail here).
TEST(ChartColours, TheChecksOwnReferences) {
    EXPECT_NEAR(Contrast(ui::vbBlack, ui::vbWhite), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(ui::vbRed, ui::vbWhite), 4.0, 0.01);      // #FF0000 on white
    EXPECT_NEAR(Contrast(ui::vbCyan, ui::vbWhite), 1.25, 0.01);    // the old cyan labels
    EXPECT_NEAR(DeltaE76(ui::vbWhite, ui::vbBlack, kNormal), 100.0, 0.01);
    // #C0C000 against #FF8000 (the old present-worth 10- and 5-year curves) under deuteranopia.
    EXPECT_LT(DeltaE76(ui::RGB(0xC0, 0xC0, 0x00), ui::RGB(0xFF, 0x80, 0x00), kDeuteranopia), 20.0);
    EXPECT_GT(DeltaE76(ui::RGB(0xC0, 0xC0, 0x00), ui::RGB(0xFF, 0x80, 0x00), kNormal), 20.0);
}

TEST(ChartColours, EveryChartsSeriesAreApartAndReadable) {
    for (const ui::chart::ChartSeries& chart : ui::chart::ChartSeriesTable()) {
        SCOPED_TRACE(chart.chart);
        std::set<std::pair<int32_t, int>> styles;
        const auto& series = chart.series;
        for (size_t i = 0; i < series.size(); ++i) {
            const int32_t line = ui::chart::LineShade(series[i].color, chart.background);
            const int32_t text = ui::chart::TextShade(series[i].color, chart.background);
            EXPECT_TRUE(styles.insert({series[i].color, int(series[i].marker)}).second) << "series " << i << " repeats a style";
            EXPECT_GE(Contrast(line, chart.background), 3.0) << "line of series " << i;
            EXPECT_GE(Contrast(text, chart.background), 4.5) << "text of series " << i;
            // Shades keep the hue.
            const auto hue = Hue(series[i].color), lineHue = Hue(line), textHue = Hue(text);
            ASSERT_TRUE(hue && lineHue && textHue) << i;
            EXPECT_NEAR(*lineHue, *hue, 3.0) << i;
            EXPECT_NEAR(*textHue, *hue, 3.0) << i;
            for (size_t j = 0; j < i; ++j) {
                if (series[i].marker != series[j].marker) continue;
                const int32_t other = ui::chart::LineShade(series[j].color, chart.background);
                for (const auto& [vision, name] : {std::pair{&kNormal, "normal"}, std::pair{&kProtanopia, "protanopia"},
                                                   std::pair{&kDeuteranopia, "deuteranopia"}})
                    EXPECT_GE(DeltaE76(line, other, *vision), 20.0)
                        << "series " << j << " and " << i << " share a marker and look alike under " << name;
            }
        }
    }
}

// Any colour a chart prints text in (labels over white boxes take the curve's colour) reads at
// 4.5:1 once shaded, on white and on the psychrometric chart's yellow.
TEST(ChartColours, AnyTextShadeReads) {
    for (int32_t background : {ui::vbWhite, ui::chart::kPsychChartBackground})
        for (int r = 0; r <= 255; r += 17)
            for (int g = 0; g <= 255; g += 17)
                for (int b = 0; b <= 255; b += 17) {
                    const int32_t c = ui::RGB(r, g, b);
                    const int32_t text = ui::chart::TextShade(c, background);
                    ASSERT_GE(Contrast(text, background), 4.5) << std::hex << c << " on " << background;
                    if (Contrast(c, background) >= 4.5) {
                        ASSERT_EQ(text, c) << std::hex << c;   // dark enough: unchanged
                    }
                }
}
