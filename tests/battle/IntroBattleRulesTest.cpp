// The plain rules of the intro battle: the fleet's heading, when a flyer has left, where an attacker aims, the skip
// test's groups and events, the mirrored dialog bubble, what the timeline does with its next step, and the order of
// a batch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/screens/GuideAniEvent.h"
#include "battle/screens/IntroBattleRules.h"

namespace {

using namespace IntroBattle;

TEST(IntroBattleRules, TheFleetHeadsRightAndDownFromTheFlagship) {
    struct Case {
        engine::Vec2 flagship;
        engine::Size screen;
        engine::Vec2 direction;
    };
    // (x + 200, y - 0.85 h), normalised.
    const Case cases[] = {
        {{448, 480}, {640, 960}, engine::Vec2(648, -336).normalized()},
        {{0, 0}, {640, 0}, {1, 0}},
        {{-200, 850}, {640, 1000}, {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 got = fleetDirection(c.flagship, c.screen);
        EXPECT_NEAR(got.x, c.direction.x, 1e-5) << c.flagship.x << "," << c.flagship.y;
        EXPECT_NEAR(got.y, c.direction.y, 1e-5) << c.flagship.x << "," << c.flagship.y;
    }
    const engine::Vec2 warp = warpDirection();
    EXPECT_NEAR(warp.length(), 1, 1e-5);
    EXPECT_NEAR(warp.y / warp.x, 260.0 / 402.0, 1e-5);
    EXPECT_LT(warp.x, 0);
}

TEST(IntroBattleRules, AFlyerLeavesOnceItsLeftEdgeIsPastTheRightEdge) {
    struct Case {
        float x;
        float width;
        bool left;
    };
    const Case cases[] = {{700, 60, false}, {700, 59, true}, {640, 0, false}, {641, 0, true}, {-100, 10, false}};
    for (const Case& c : cases) EXPECT_EQ(flyerHasLeft(c.x, c.width, 640), c.left) << c.x << " " << c.width;
}

TEST(IntroBattleRules, AnAttackerAimsAroundTheShipScaledByTheDraws) {
    struct Case {
        float spreadX;
        float spreadY;
        long drawX;
        long drawY;
        engine::Vec2 target;
    };
    const engine::Vec2 ship{400, 500};
    const long half = static_cast<long>(kDrawRange / 2);
    const Case cases[] = {
        // A draw of 0 gives the whole spread below, a draw of the whole range none; the lift stays.
        {100, 120, 0, 0, {300, 440}},
        {100, 120, half, half, {350, 500}},
        {0, 40, half, 0, {400, 520}},
        {50, 80, static_cast<long>(kDrawRange), static_cast<long>(kDrawRange), {400, 560}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 got = attackTarget(ship, c.spreadX, c.spreadY, c.drawX, c.drawY);
        EXPECT_NEAR(got.x, c.target.x, 1e-3) << c.drawX;
        EXPECT_NEAR(got.y, c.target.y, 1e-3) << c.drawY;
    }
}

TEST(IntroBattleRules, TheSkipTestSplitsDevicesInTwoGroupsWithTheirEvents) {
    EXPECT_EQ(skipGroupOfDraw(0), SG_skip);
    EXPECT_EQ(skipGroupOfDraw(7), SG_no_skip);
    EXPECT_EQ(skipGroupOfDraw(4294967295u), SG_no_skip);
    EXPECT_TRUE(offersSkip(SG_skip));
    EXPECT_FALSE(offersSkip(SG_no_skip));
    EXPECT_FALSE(offersSkip(SG_unset));
    EXPECT_EQ(groupEvent(SG_skip), "Guidetest_B");
    EXPECT_EQ(groupEvent(SG_no_skip), "Guidetest_A");
    EXPECT_EQ(groupEvent(3), "");
    EXPECT_EQ(skipEvent("stage1"), "Guidetest_B_skip1");
    EXPECT_EQ(skipEvent("stage2"), "Guidetest_B_skip2");
    EXPECT_EQ(skipEvent(""), "");
    EXPECT_EQ(skipEvent("stage3"), "");
}

TEST(IntroBattleRules, AMaleSpeakersBubbleIsMirroredToTheRightEdge) {
    const DialogPlacement male = placeDialog(true, 640, 90);
    EXPECT_EQ(male.spineAnchor, engine::Vec2(1, 0));
    EXPECT_EQ(male.spineX, 640);
    EXPECT_EQ(male.scaleX, -1);
    EXPECT_EQ(male.partX, 640);
    EXPECT_EQ(male.nameX, 100) << "the name's width and the inset, so that it reads from the plate's edge";

    const DialogPlacement other = placeDialog(false, 640, 90);
    EXPECT_EQ(other.spineAnchor, engine::Vec2(0, 0));
    EXPECT_EQ(other.spineX, 0);
    EXPECT_EQ(other.scaleX, 1);
    EXPECT_EQ(other.partX, 0);
    EXPECT_EQ(other.nameX, 10);
}

TEST(IntroBattleRules, TheNextStepWaitsRunsOrReleasesItsWait) {
    struct Case {
        const char* what;
        GuideAniEvent event;
        float clock;
        std::vector<int> signals;
        StepDecision decision;
    };
    const Case cases[] = {
        {"a step before its time", GuideAniEvent(GAE_dialog, 5), 4.99f, {}, StepDecision::wait},
        {"a step at its time", GuideAniEvent(GAE_dialog, 5), 5, {}, StepDecision::run},
        {"a step past its time", GuideAniEvent(GAE_flyer, 1), 3, {10}, StepDecision::run},
        {"a wait without its signal", GuideAniEvent(GAE_wait, 0, 11), 100, {10, 14}, StepDecision::wait},
        {"a wait with its signal among others", GuideAniEvent(GAE_wait, 0, 11), 0, {10, 11}, StepDecision::release},
        {"a wait ignores its own time", GuideAniEvent(GAE_wait, 9, 16), 0, {16}, StepDecision::release},
        {"a raised signal does not run a step early", GuideAniEvent(GAE_finish, 5, 10), 1, {10}, StepDecision::wait},
    };
    for (const Case& c : cases) EXPECT_EQ(decideStep(c.event, c.clock, c.signals), c.decision) << c.what;
}

TEST(IntroBattleRules, ABatchRunsInTimeOrderKeepingTheScriptOrderOfEqualTimes) {
    std::vector<std::unique_ptr<GuideAniEvent>> batch;
    for (const auto& [kind, time] : std::vector<std::pair<GuideAniEventId, float>>{
             {GAE_finish, 19}, {GAE_flyer, 7}, {GAE_dialog, 5}, {GAE_dialog, 7}, {GAE_scroll_background, 0}}) {
        batch.push_back(std::make_unique<GuideAniEvent>(kind, time));
    }
    sortBatch(batch);
    std::vector<std::pair<GuideAniEventId, float>> order;
    for (const auto& event : batch) order.emplace_back(event->m_kind, event->m_startTime);
    const std::vector<std::pair<GuideAniEventId, float>> expected = {
        {GAE_scroll_background, 0}, {GAE_dialog, 5}, {GAE_flyer, 7}, {GAE_dialog, 7}, {GAE_finish, 19}};
    EXPECT_EQ(order, expected);
}

TEST(IntroBattleRules, AValueReadsAsTheTypeItsKindExpects) {
    EXPECT_EQ(guideValueInt(GuideAniValue(11)), 11);
    EXPECT_EQ(guideValueInt(GuideAniValue(2.9f)), 2);
    EXPECT_EQ(guideValueInt(GuideAniValue(std::string("x"))), 0);
    EXPECT_FLOAT_EQ(guideValueFloat(GuideAniValue(18)), 18);
    EXPECT_TRUE(guideValueBool(GuideAniValue(true)));
    EXPECT_FALSE(guideValueBool(GuideAniValue(0)));
    EXPECT_EQ(guideValueText(GuideAniValue(std::string("newGuide/xingqiu01.png"))), "newGuide/xingqiu01.png");
    EXPECT_EQ(guideValueText(GuideAniValue(3)), "");
    const GuideAniEvent unset(GAE_scene_swap, 0);
    EXPECT_EQ(guideValueInt(unset.m_value), 0);
    EXPECT_EQ(unset.m_vector, engine::Vec2());
}

}  // namespace
