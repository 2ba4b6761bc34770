// The arithmetic of the event screens: the weekly score bar, the points of a rule, the stage position and where
// an event stands on the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "commerce/screens/EventRules.h"

namespace {

// Each level takes an equal share of the bar, and the score fills its current share in proportion.
// With levels 100, 300 and 600 a share is a third. A score of 150 has one full third and 50 of the
// 200 points to the next level, so 33.33 + 8.33 = 41.67.
TEST(EventRules, TheScoreBarCountsALevelOnlyWhenTheScoreIsAboveIt) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int score;
        int last;
        float percent;
    };
    // A score that equals a level fills that level's share but does not pass it, so 100 gives
    // 33.33 percent with last still -1. The equal levels 100, 100, 600 give two full thirds at
    // 150, plus 50/500 of the last one: 66.67 + 3.33 = 70.
    const Case cases[] = {
        {"between the first and second level", {100, 300, 600}, 150, 0, 41.6667f},
        {"below the first level", {100, 300, 600}, 50, -1, 16.6667f},
        {"exactly on the first level", {100, 300, 600}, 100, -1, 33.3333f},
        {"a negative score counts as none", {100, 300, 600}, -40, -1, 0},
        {"above the last level the bar is full", {100, 300, 600}, 601, 2, 100},
        {"on the last level", {100, 300, 600}, 600, 1, 100},
        {"no levels: an empty bar", {}, 500, -1, 0},
        {"two equal levels passed at once", {100, 100, 600}, 150, 1, 70},
        {"a level below the one before it stays within the bar", {300, 100}, 200, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto progress = EventRules::progressOf(c.levels, c.score);
        EXPECT_EQ(progress.last, c.last);
        // The shares are thirds that a float cannot hold exactly, so a tolerance is needed.
        EXPECT_NEAR(progress.percent, c.percent, 0.01f);
    }
}

// Rule points are kept in ten-thousandths: 12345 reads as 1.2345. Trailing zeros and a bare
// decimal point are dropped, so 20000 is "2" and not "2.0000".
TEST(EventRules, RulePointsReadAsAStreamWritesAFloat) {
    EXPECT_EQ(EventRules::rulePoints(5000), "0.5");
    EXPECT_EQ(EventRules::rulePoints(20000), "2");
    EXPECT_EQ(EventRules::rulePoints(12345), "1.2345");
    EXPECT_EQ(EventRules::rulePoints(0), "0");
}

TEST(EventRules, TheStagePositionCountsFromOneAndAMissingStageReadsOnePastTheCount) {
    DataStruct::EventData event;
    event.m_childIds = {101, 102};
    event.m_child.m_childId = 102;
    EXPECT_EQ(EventRules::stagePosition(event), "2/2");
    // 999 is not among the two child ids, so the search ends at index 2 and the one-based position
    // becomes 3.
    event.m_child.m_childId = 999;
    EXPECT_EQ(EventRules::stagePosition(event), "3/2");
}

// The second after an event time, 2000, is 2001: it counts in the one look whose span (since, now] holds it.
TEST(EventRules, TheSecondAfterAnEventTimeCountsInTheOneLookWhoseSpanHoldsIt) {
    struct Case {
        const char* what;
        std::int64_t since;
        std::int64_t now;
        bool counts;
    };
    // The span leaves out since and takes in now. That is why 2001 to 2001 is empty, and why
    // back-to-back looks such as 2000 to 2001 and 2001 to 2002 count the second once.
    const Case cases[] = {
        {"a look in that very second", 2000, 2001, true},
        {"a look that stepped over it", 2000, 2003, true},
        {"a look from well before that stepped over it", 1990, 2005, true},
        {"before it", 1999, 2000, false},
        {"a second look within it", 2001, 2001, false},
        {"a look after the one that counted it", 2001, 2002, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EventRules::secondAfterCameSince(2000, c.since, c.now), c.counts);
    }
}

TEST(EventRules, AnEventIsListedFromItsAnnouncementUntilItsOverTime) {
    DataStruct::EventData event;
    event.m_preTime = 1000;
    event.m_openTime = 2000;
    event.m_overTime = 3000;
    using State = EventRules::ListState;
    // Each bound belongs to the state it starts: 1000 is already announced, 2000 already running
    // and 3000 already hidden.
    EXPECT_EQ(EventRules::listState(event, 999), State::hidden);
    EXPECT_EQ(EventRules::listState(event, 1000), State::announced) << "announced at its announcement second";
    EXPECT_EQ(EventRules::listState(event, 1999), State::announced);
    EXPECT_EQ(EventRules::listState(event, 2000), State::running);
    EXPECT_EQ(EventRules::listState(event, 2999), State::running);
    EXPECT_EQ(EventRules::listState(event, 3000), State::hidden) << "gone at its over second";
    // Times count as their low 32 bits.
    event.m_overTime = (1ULL << 32) + 3000;
    EXPECT_EQ(EventRules::listState(event, 2500), State::running);
}

}  // namespace
