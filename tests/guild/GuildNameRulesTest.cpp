// The guild name rules of the founding form and the settings: lengths in UTF-16 code units, the short name of
// three ASCII letters or digits, and the order in which the form's refusals are tested.
#include <gtest/gtest.h>

#include <string>

#include "guild/screens/GuildNameRules.h"

namespace {

using GuildNameRules::Refusal;

TEST(GuildNameRules, LengthsAreCountedInUtf16CodeUnits) {
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"Nova", 4},
        // Two bytes, three bytes, and four bytes outside the basic plane, which take two units.
        {"\xC3\xA9t\xC3\xA9", 3},
        {"\xE6\x98\x9F\xE7\x9B\x9F", 2},
        {"\xF0\x9F\x9A\x80x", 3},
        // A broken sequence counts each of its bytes.
        {"\xE6\x98", 2},
        {"\xFF"
         "a",
         2},
    };
    for (const auto& one : cases) EXPECT_EQ(GuildNameRules::utf16Length(one.text), one.units) << one.text;
}

TEST(GuildNameRules, AShortNameIsThreeAsciiLettersOrDigits) {
    const struct {
        std::string shortName;
        Refusal refusal;
    } cases[] = {
        {"XYZ", Refusal::none},
        {"a1B", Refusal::none},
        {"007", Refusal::none},
        {"AB", Refusal::shortNameLength},
        {"ABCD", Refusal::shortNameLength},
        {"", Refusal::shortNameLength},
        // Three letters, one accented: four bytes, refused for its length and not its characters.
        {"\xC3\xA9"
         "AB",
         Refusal::shortNameLength},
        {"\xC3\xA9"
         "A",
         Refusal::shortNameCharacters},
        {"A_B", Refusal::shortNameCharacters},
        {"A B", Refusal::shortNameCharacters},
    };
    for (const auto& one : cases)
        EXPECT_EQ(GuildNameRules::checkShortName(one.shortName), one.refusal) << one.shortName;
}

TEST(GuildNameRules, TheFormTestsTheNameFirstThenTheShortName) {
    constexpr int kMin = 3;
    constexpr int kMax = 16;
    const struct {
        std::string name;
        std::string shortName;
        Refusal refusal;
    } cases[] = {
        {"", "A_B", Refusal::nameEmpty},
        {"Ab", "XYZ", Refusal::nameTooShort},
        {"Abc", "XYZ", Refusal::none},
        {std::string(16, 'a'), "XYZ", Refusal::none},
        {std::string(17, 'a'), "XYZ", Refusal::nameTooLong},
        // Fifteen letters and one character outside the basic plane: seventeen units.
        {std::string(15, 'a') + "\xF0\x9F\x9A\x80", "XYZ", Refusal::nameTooLong},
        {"Star Wardens", "AB", Refusal::shortNameLength},
        {"Star Wardens", "A_B", Refusal::shortNameCharacters},
    };
    for (const auto& one : cases)
        EXPECT_EQ(GuildNameRules::checkFounding(one.name, one.shortName, kMin, kMax), one.refusal) << one.name;
    EXPECT_STREQ(GuildNameRules::refusalText(Refusal::nameTooLong), "GuildNameLimitMax.Guild");
    EXPECT_STREQ(GuildNameRules::refusalText(Refusal::shortNameCharacters), "GuildInvalidShortName.Guild");
    EXPECT_STREQ(GuildNameRules::refusalText(Refusal::none), "");
}

}  // namespace
