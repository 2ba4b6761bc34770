// The chat markup: which coordinate pair a typed text gets marked, how a text is cut into plain runs, names and
// positions, and the tile and report id that a tap reads from another player's digits.
#include "social/screens/ChatMarkup.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using ChatMarkup::MarkupSegment;

// A colon needs digits on both sides to count, and a colon that fails does not use up the one
// marking: in "time a:1 then 3:4" the first colon has no digit before it, so 3:4 is marked. The
// label is closed by a blank and a bracket, the form the splitting test below reads back.
TEST(ChatMarkup, OnlyTheFirstPairOfDigitRunsIsMarked) {
    const struct {
        const char* typed;
        const char* marked;
    } cases[] = {
        {"meet 12:34", "meet <P 12:34 >"},
        {"12:34 now", "<P 12:34 > now"},
        {"at 7:8 then 9:9", "at <P 7:8 > then 9:9"},
        {":5 and 6:", ":5 and 6:"},
        {"time a:1 then 3:4", "time a:1 then <P 3:4 >"},
        {"ends 5:", "ends 5:"},
        {"no pair here", "no pair here"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string text = c.typed;
        ChatMarkup::insertLabel(text);
        EXPECT_EQ(text, c.marked);
    }
}

// The blank before the closing bracket is part of a label, so "<N Lyra>" stays plain. A name with
// a blank inside comes back as one plain run with its brackets, while the unknown kind in "<X odd
// >" loses them and leaves "odd".
TEST(ChatMarkup, ATextSplitsIntoPlainRunsNamesAndPositions) {
    using ChatMarkup::SK_name;
    using ChatMarkup::SK_plain;
    using ChatMarkup::SK_position;
    const struct {
        const char* text;
        std::vector<MarkupSegment> segments;
    } cases[] = {
        {"plain words", {{{SK_plain, "plain words"}}}},
        {"<N Lyra > shared <P 5:6 >", {{{SK_name, "Lyra"}}, {{SK_plain, " shared "}}, {{SK_position, "5:6"}}}},
        {"hi <N Lyra Stone > there", {{{SK_plain, "hi "}}, {{SK_plain, "<N Lyra Stone >"}}, {{SK_plain, " there"}}}},
        {"<N Lyra>", {{{SK_plain, "<N Lyra>"}}}},
        {"<X odd > end", {{{SK_plain, "odd"}}, {{SK_plain, " end"}}}},
        {"a < b", {{{SK_plain, "a < b"}}}},
        {"<N A > then < open", {{{SK_name, "A"}}, {{SK_plain, " then < open"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<MarkupSegment> segments;
        ChatMarkup::splitContentString(segments, c.text);
        EXPECT_EQ(segments, c.segments);
    }
}

TEST(ChatMarkup, NumbersSaturateAndPositionsClampToTheMap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Leading blanks and a sign are accepted and reading stops at the first other character, so "
    // -7x" gives -7. Text without a number gives 0, not an error.
    const struct {
        const char* text;
        int number;
    } numbers[] = {{"42", 42},           {"  -7x", -7},          {"", 0},    {"abc", 0}, {"2147483647", kMax},
                   {"3000000000", kMax}, {"-99999999999", kMin}, {"+12", 12}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChatMarkup::readNumber(c.text), c.number);
        EXPECT_EQ(ChatMarkup::reportIdOf(c.text), c.number);
    }

    // Tiles run from 0 to 1199 here. 3000000000 first saturates to the largest int and then clamps
    // to 1199; an overflow that wrapped to a negative number would end at the wrong edge. Without
    // a pair the result is empty, which keeps it apart from the real tile 0:0.
    const struct {
        const char* content;
        std::optional<std::pair<int, int>> tile;
    } positions[] = {
        {"meet 12:34", std::pair{12, 34}},    {"123:456", std::pair{123, 456}},
        {"2000:5", std::pair{1199, 5}},       {"1300:5", std::pair{1199, 5}},
        {"3000000000:5", std::pair{1199, 5}}, {"0:0", std::pair{0, 0}},
        {"x 0:2000", std::pair{0, 1199}},     {"<P 17 >", std::nullopt},
        {"no position", std::nullopt},
    };
    for (const auto& c : positions) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(ChatMarkup::positionOf(c.content), c.tile);
    }
}

}  // namespace
