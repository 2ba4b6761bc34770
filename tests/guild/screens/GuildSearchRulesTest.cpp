// The rules of finding and joining a guild: UTF-16 lengths, the search button's decision at the name limit, the
// detail's join button and the quick-join back's height.
#include <gtest/gtest.h>

#include <string>

#include "guild/screens/GuildSearchRules.h"

namespace {

using namespace GuildSearchRules;

TEST(GuildSearchRules, TheLengthCountsCodeUnitsTwoBeyondTheBasicPlaneAndOneForABrokenByte) {
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"Axis", 4},
        {"\xC3\xA9t\xC3\xA9", 3},         // été
        {"\xE6\x98\x9F\xE7\x90\x83", 2},  // two CJK characters
        {"a\xF0\x9F\x9A\x80"
         "b",
         4},  // a rocket between two letters
        {"\xFF"
         "a",
         2},              // a byte that starts nothing
        {"\xE6\x98", 2},  // a sequence cut short
    };
    for (const auto& one : cases) EXPECT_EQ(utf16Length(one.text), one.units) << one.text;
}

TEST(GuildSearchRules, TheSearchSendsUpToTheLimitAndRefusesOneMore) {
    const std::string sixteen(16, 'a');
    // A rocket is two code units: eight of them reach the limit of sixteen, nine pass it.
    std::string eightRockets;
    for (int i = 0; i < 8; ++i) eightRockets += "\xF0\x9F\x9A\x80";
    const struct {
        std::string text;
        int limit;
        Search decision;
    } cases[] = {
        {"", 16, Search::nothing},        {"a", 16, Search::send},
        {sixteen, 16, Search::send},      {sixteen + "a", 16, Search::tooLong},
        {eightRockets, 16, Search::send}, {eightRockets + "\xF0\x9F\x9A\x80", 16, Search::tooLong},
        {sixteen + "a", 0, Search::send},
    };
    for (const auto& one : cases) EXPECT_EQ(searchFor(one.text, one.limit), one.decision) << one.text;
}

TEST(GuildSearchRules, TheJoinButtonFollowsApprovalRoomAndAnEarlierRequest) {
    const struct {
        bool inGuild;
        bool approval;
        std::uint32_t members;
        std::uint32_t max;
        bool asked;
        bool shown;
        std::string caption;
        bool enabled;
    } cases[] = {
        {true, false, 1, 30, false, false, "", false},
        {false, false, 4, 30, false, true, "fastjoinguild.quest", true},
        {false, true, 4, 30, false, true, "joinguild.quest", true},
        {false, true, 4, 30, true, true, "joinguild.quest", false},
        {false, false, 30, 30, false, true, "fastjoinguild.quest", false},
        {false, true, 31, 30, false, true, "joinguild.quest", false},
        {false, false, 0, 0, false, true, "fastjoinguild.quest", false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::Message() << one.members << "/" << one.max << (one.approval ? " approval" : "")
                                        << (one.asked ? " asked" : "") << (one.inGuild ? " in a guild" : ""));
        const JoinButton button = joinButton(one.inGuild, one.approval, one.members, one.max, one.asked);
        EXPECT_EQ(button.shown, one.shown);
        EXPECT_EQ(button.caption, one.caption);
        EXPECT_EQ(button.enabled, one.enabled);
    }
}

TEST(GuildSearchRules, TheQuickJoinBackIsTallerWithAGuildListed) {
    EXPECT_EQ(quickJoinBackHeight(0), kQuickBackWithout);
    EXPECT_EQ(quickJoinBackHeight(1), kQuickBackWithGuilds);
    EXPECT_EQ(quickJoinBackHeight(3), kQuickBackWithGuilds);
}

}  // namespace
