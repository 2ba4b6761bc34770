// The ranking list's rules: what goes on the podium and into the table, which entry a podium place shows (and so
// which player its tap opens), and the names with the guild's short name.
#include <gtest/gtest.h>

#include <vector>

#include "social/screens/RankRules.h"
#include "social/state/RankRecords.h"

namespace {

using Entry = DataStruct::RankInfoPlayer;

std::vector<Entry> ranked(std::initializer_list<int> ranks) {
    std::vector<Entry> list;
    int id = 1;
    for (const int rank : ranks) {
        Entry entry;
        entry.id = id++;
        entry.rank = rank;
        list.push_back(entry);
    }
    return list;
}

std::vector<int> ids(const std::vector<Entry>& list) {
    std::vector<int> out;
    for (const auto& entry : list) out.push_back(entry.id);
    return out;
}

TEST(RankRules, TheSplitLeavesOutTheLastEntryOnlyWhenTheOwnOneIsFoundAndRankZeroGoesNowhere) {
    struct Case {
        std::vector<Entry> list;
        bool ownFound;
        std::vector<int> top;
        std::vector<int> rest;
    };
    const Case cases[] = {
        {ranked({1, 2, 3, 4, 5, 4}), true, {1, 2, 3}, {4, 5}},
        {ranked({1, 2, 3, 4, 5, 4}), false, {1, 2, 3}, {4, 5, 6}},
        // The last entry goes even when it is somebody else.
        {ranked({1, 2, 3, 4, 5}), true, {1, 2, 3}, {4}},
        {ranked({0, 1, -1, 4, 0}), false, {2}, {4}},
        {ranked({1}), true, {}, {}},
        {{}, true, {}, {}},
    };
    for (const auto& c : cases) {
        const auto parts = RankRules::split(c.list, c.ownFound);
        EXPECT_EQ(ids(parts.top), c.top);
        EXPECT_EQ(ids(parts.rest), c.rest);
    }
}

TEST(RankRules, APodiumPlaceShowsTheFirstEntryOfItsRankElseTheLastAndItsIndexIsTheOneShown) {
    struct Case {
        std::vector<Entry> top;
        int place;
        int index;
    };
    const Case cases[] = {
        {ranked({1, 2, 3}), 1, 0},
        {ranked({1, 2, 3}), 3, 2},
        // Out of order: place 1 is the entry of rank 1, wherever it stands.
        {ranked({2, 1, 3}), 1, 1},
        {ranked({2, 1, 3}), 2, 0},
        // Ties: the first of the rank.
        {ranked({1, 1, 3}), 1, 0},
        // A missing rank shows the last entry again.
        {ranked({1, 1, 3}), 2, 2},
        {ranked({1, 3}), 2, 1},
        // No more entries than the place before it: nothing.
        {ranked({1, 3}), 3, -1},
        {{}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(RankRules::podiumIndex(c.top, c.place), c.index);
    }
}

TEST(RankRules, NamesCarryTheShortNameInBracketsOnlyWhenThereIsOne) {
    EXPECT_EQ(RankRules::displayName("Lyra Stone", "NVA"), "(NVA)Lyra Stone");
    EXPECT_EQ(RankRules::displayName("Orin Kell", ""), "Orin Kell");
    EXPECT_EQ(RankRules::leaderLine("Vega Maren", "RAX"), "(RAX)Vega Maren");
}

}  // namespace
