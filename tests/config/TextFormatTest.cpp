// The formatter of table texts: conversions meet only arguments of their kind, and nothing in a text can make the
// formatter read what was not passed or write without bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/TextFormat.h"

namespace {

enum class Colour : std::uint8_t { red = 3 };

struct Case {
    const char* format;
    std::vector<TextArg> args;
    std::string expected;
};

TEST(TextFormat, ConversionsTakeOnlyArgumentsOfTheirKind) {
    const char* noText = nullptr;
    const Case cases[] = {
        {"%d items", {5}, "5 items"},
        {"%s has %d", {"Kim", 3}, "Kim has 3"},
        {"100%%", {}, "100%"},
        {"%5d|%-4d|%03d", {42, 42, 7}, "   42|42  |007"},
        {"%x %X %o %u", {255, 255, 8, 7u}, "ff FF 10 7"},
        {"%u", {-1}, "4294967295"},
        {"%d", {4294967295u}, "-1"},
        {"%lld %hd %ld", {std::int64_t{-5}, short{4}, Colour::red}, "-5 4 3"},
        {"%.2f %e", {3.14159, 1.5f}, "3.14 1.500000e+00"},
        {"%c%c", {'A', 0x4E2D}, "A中"},
        {"[%6s][%-3s]", {"ab", "x"}, "[    ab][x  ]"},
        {"%.4s", {"中文"}, "中"},
        // A missing argument, a wrong kind, %n and unknown conversions stay as written.
        {"%d and %d", {1}, "1 and %d"},
        {"%s", {5}, "%s"},
        {"%d %s", {"x", "y"}, "%d y"},
        {"%f", {5}, "%f"},
        {"%d", {2.5}, "%d"},
        {"%s", {noText}, "%s"},
        {"%n%d", {9}, "%n9"},
        {"%p %*d %y", {1, 2}, "%p %*d %y"},
        {"50%", {1}, "50%"},
        // Widths and precisions are bounded.
        {"%999999999999d", {1}, "%999999999999d"},
        {"%.200f", {1.0}, "%.200f"},
        {"%129s|%128d", {"a", 1}, "%129s|" + std::string(127, ' ') + "1"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(formatText(testCase.format, std::span<const TextArg>(testCase.args)), testCase.expected)
            << testCase.format;
    }
}

TEST(TextFormat, VariadicCallsMeetTheSameRules) {
    EXPECT_EQ(formatText("%s+%d/%s", std::string("12"), 3, "km"), "12+3/km");
    EXPECT_EQ(formatText("%d%%"), "%d%");
}

TEST(TextFormat, CutsOnlyOnACharacterBoundary) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"abc", 5, "abc"}, {"abcdef", 3, "abc"}, {"a中b", 2, "a"}, {"a中b", 3, "a"}, {"a中b", 4, "a中"}, {"😀x", 3, ""},
    };
    for (auto testCase : cases) {
        cutOnCharacter(testCase.text, testCase.limit);
        EXPECT_EQ(testCase.text, testCase.expected) << testCase.limit;
    }
}

}  // namespace
