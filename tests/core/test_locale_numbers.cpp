// Numbers read and written the same under every locale the C library may be switched to: a Qt
// program takes the environment's locale (LANG, LC_ALL) at start-up, and printf/strtod follow it.
#include "core/Format.h"
#include "core/Val.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

using P = core::TypedNumber::Problem;

// Each test of this fixture runs once for every locale name in the instantiation below, with the C
// library switched to that locale for the whole test and switched back afterwards.
class LocaleNumbers : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A null name only queries the current locale; the returned text may be overwritten by the
        // next setlocale call, so it is copied into a std::string before the switch.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // A null return means the locale is not available; a fatal failure in SetUp stops the test
        // before its body runs under the wrong locale.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << GetParam() << " is not installed; ./dev test generates it (locales, locale-gen)";
        // The locale must really be in force, with the decimal comma the fault came from.
        char probe[16];
        // The C library itself must print 0.5 as "0.5" under "C" and as "0,5" under each other
        // listed locale, which proves the switch took effect and that the decimal comma is really
        // in force.
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ(probe, std::string(GetParam()) == "C" ? "0.5" : "0,5");
    }
    // Restores the saved locale so that the tests after this one, including the unparameterised
    // ones, run under the locale the program started with.
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    // Name of the locale in force before SetUp switched it.
    std::string saved_;
};

// Whatever the locale, every expected text uses a point as decimal mark and a comma for thousands.
TEST_P(LocaleNumbers, FormatWritesThePointWithEveryPatternInUse) {
    struct Case { double value; const char* pattern; const char* expected; };
    // Halves of positive values round up: 12.25 gives 12.3, 0.125 gives 13%, 8.5 gives "9 hrs".
    // 0.015 is held slightly below 0.015 as a double and still gives 0.02. The minus sign goes
    // before the currency sign ("-$1,234.6"). "0.##" keeps the point for a whole number ("3."),
    // and an empty pattern switches to exponent form for 1.5e20.
    const Case cases[] = {
        {72, "0", "72"},                 {12.5, "0.0", "12.5"},           {12.25, "0.0", "12.3"},
        {0.015, "0.00", "0.02"},         {-3.0004, "0.000", "-3.000"},    {0.0094, "0.0000", "0.0094"},
        {1534.2, "#,##0", "1,534"},      {154.24, "$#,##0.0", "$154.2"},  {-1234.56, "$#,##0.0", "-$1,234.6"},
        {0.125, "0%", "13%"},            {0.452, "0% OA", "45% OA"},      {3, "0.##", "3."},
        {2.5, "0.##", "2.5"},            {45.64, "0.0 MWh", "45.6 MWh"},  {1234.5, "0 MWh", "1235 MWh"},
        {30, "0 sec", "30 sec"},         {7.46, "0 HP", "7 HP"},          {8.5, "0 hrs", "9 hrs"},
        {20, "0 years", "20 years"},     {3.14159, "0.0 kW", "3.1 kW"},   {0.1, "", "0.1"},
        {1.5e20, "", "1.5e+20"},         {-2.5e-7, "", "-2.5e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::Format(c.value, c.pattern), c.expected) << c.value << " \"" << c.pattern << '"';
    // The float 2.675f lies just below 2.675, yet the text must be "2.68", so a float argument is
    // rounded as the decimal it was typed as.
    EXPECT_EQ(core::Format(2.675f, "0.00"), "2.68");
    EXPECT_EQ(core::Format(0.1f, "0.000000"), "0.100000");
}

// The expected texts match printf %g output with the second argument as its precision, for example
// 1e-5 with 6 gives "1e-05", but always with a point.
TEST_P(LocaleNumbers, PlainAndShortestTextsUseThePoint) {
    EXPECT_EQ(core::ShortText(0.5, 6), "0.5");
    EXPECT_EQ(core::ShortText(1234.5, 15), "1234.5");
    EXPECT_EQ(core::ShortText(1e-5, 6), "1e-05");
    // The float 0.35f must give "0.35", not its longer double expansion; the last check reads that
    // text back through ReadDecimal and requires the same float.
    EXPECT_EQ(core::ShortestText(0.35f), "0.35");
    EXPECT_EQ(core::ShortestText(0.1), "0.1");
    EXPECT_EQ(core::ShortestText(-1234.0625), "-1234.0625");
    EXPECT_EQ(static_cast<float>(core::ReadDecimal(core::ShortestText(0.35f))), 0.35f);
}

// Val stops at the first character that cannot continue a number, and a comma is such a character
// in every locale: "75,5" gives 75 and "1,000" gives 1. Blanks inside are skipped ("1 2.5" gives
// 12.5). An exponent too large gives the largest finite double, and one too small gives 0.
TEST_P(LocaleNumbers, ValReadsThePointAndStopsAtAComma) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {{"12.5", 12.5},    {"-3.5e2x", -350}, {".5", 0.5},       {"75,5", 75},
                          {"1,000", 1},      {"0.0200 kg", 0.02}, {"1 2.5", 12.5}, {"1e999", 1.7976931348623157e308},
                          {"1e-999", 0.0}};
    for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.expected) << '"' << c.text << '"';
    // ReadDecimal takes a point decimal and a leading plus sign.
    EXPECT_EQ(core::ReadDecimal("12.5"), 12.5);
    EXPECT_EQ(core::ReadDecimal("+8"), 8.0);
    EXPECT_EQ(core::ReadDecimal("12,5"), 0.0);  // not a plain number as a whole
}

// A comma counts as the decimal mark unless it could be a thousands separator: exactly three
// digits after one comma following a non-zero integer part ("1,234", "-12,500") is AmbiguousComma,
// while "0,125", "0,000" and "1,2345" are decimals. Points and commas mixed, or several points,
// are Grouped, and doubled marks are NotANumber. Both byte-escaped inputs must read as plain
// numbers.
TEST_P(LocaleNumbers, TypedNumbersTakeThePointAndAnUnmistakableComma) {
    struct Case { const char* text; P problem; double value; };
    const Case cases[] = {
        {"75,5", P::None, 75.5},        {"75.5", P::None, 75.5},           {" 5 ", P::None, 5},
        {"\xE2\x88\x92" "5", P::None, -5}, {"\xC2\xA0" "7\xC2\xA0", P::None, 7}, {"+8", P::None, 8},
        {"0,125", P::None, 0.125},      {"1,2345", P::None, 1.2345},       {",5", P::None, 0.5},
        {"-.5", P::None, -0.5},         {"5.", P::None, 5},                {"1e3", P::None, 1000},
        {"1,5E-3", P::None, 0.0015},    {"1234,5", P::None, 1234.5},       {"0,000", P::None, 0},
        {"1.234,5", P::Grouped, 0},     {"1,234.5", P::Grouped, 0},        {"1.234.567", P::Grouped, 0},
        {"1,234", P::AmbiguousComma, 0}, {"-12,500", P::AmbiguousComma, 0},
        {"12abc", P::TextAfterNumber, 0}, {"1e", P::TextAfterNumber, 0},   {"5 5", P::TextAfterNumber, 0},
        {"", P::Empty, 0},              {"   ", P::Empty, 0},              {"abc", P::NotANumber, 0},
        {"-", P::NotANumber, 0},        {"1..2", P::NotANumber, 0},        {"1,,2", P::NotANumber, 0},
        {".", P::NotANumber, 0},
    };
    for (const auto& c : cases) {
        // Failing cases carry 0 as value, but it is compared only when problem is None.
        const core::TypedNumber t = core::ReadTypedNumber(c.text);
        EXPECT_EQ(t.problem, c.problem) << '"' << c.text << '"';
        if (c.problem == P::None) {
            EXPECT_EQ(t.value, c.value) << '"' << c.text << '"';
        }
        // TypedNumberProblem must return an empty message exactly when the reading had no problem,
        // and a message for every refusal.
        EXPECT_EQ(core::TypedNumberProblem(t, c.text, "The box").empty(), c.problem == P::None) << '"' << c.text << '"';
    }
}

// The unit is the text the box shows after its number: the whole unit after the number is accepted
// with either decimal mark, or no unit at all, but part of the unit (" kg") or a different unit is
// still TextAfterNumber.
TEST_P(LocaleNumbers, ABoxsOwnUnitAfterTheNumberIsNotLeftoverText) {
    const char* unit = " kg H2O/kg dry air";
    EXPECT_EQ(core::ReadTypedNumber("0.0200 kg H2O/kg dry air", unit).value, 0.02);
    EXPECT_EQ(core::ReadTypedNumber("0,025 kg H2O/kg dry air", unit).value, 0.025);
    EXPECT_EQ(core::ReadTypedNumber("0.03", unit).value, 0.03);
    EXPECT_EQ(core::ReadTypedNumber("0.03 kg", unit).problem, P::TextAfterNumber);
    EXPECT_EQ(core::ReadTypedNumber("0.03 lb H2O/lb dry air", unit).problem, P::TextAfterNumber);
}

// Runs every LocaleNumbers test under "C" and under three locales with a decimal comma.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleNumbers,
                         ::testing::Values("C", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) {
                             // gtest names may hold only letters, digits and underscores, so
                             // "de_DE.UTF-8" becomes "de_DE_UTF_8"; the unsigned char cast keeps
                             // isalnum defined for bytes above 127.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The quoted text is trimmed of surrounding spaces (" 1.234,5 " is quoted as "1.234,5"), the box
// name is followed by a colon, and an empty box is reported with no quote.
TEST(TypedNumberProblem, NamesTheBoxAndWhatWasTyped) {
    const auto text = [](const char* typed) {
        return core::TypedNumberProblem(core::ReadTypedNumber(typed), typed, "The dry bulb");
    };
    EXPECT_EQ(text("12abc"), "The dry bulb: \"12abc\" has text after the number; type the number alone.");
    EXPECT_EQ(text(" 1.234,5 "),
              "The dry bulb: \"1.234,5\" is grouped in thousands; type the number without grouping, with a decimal point.");
    EXPECT_EQ(text(""), "The dry bulb is empty; type a number.");
}

} // namespace
