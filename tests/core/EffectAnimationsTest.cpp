// The shared effects: a resource icon's flight ends on its target and calls back once; a floating text rises and
// goes; fly-outs stay away from the screens that hide them and queue to an open overlay.
#include <gtest/gtest.h>

#include <vector>

#include "PopupFixture.h"
#include "core/EventManager.h"
#include "core/effect/EffectAniFloatTxt.h"
#include "core/effect/EffectAniPickUpRes.h"
#include "core/effect/EffectAniUtil.h"
#include "core/message/LayerMessage.h"
#include "core/util/ResFly.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr float kFrame = 1.f / 60;

TEST(FlyOuts, AnIconReachesItsTargetAndCallsBackOnceAfterOneBatchTime) {
    // The flight draws random numbers. Fixed seeds make each run repeatable, and three of them
    // show that the arrival does not depend on one lucky draw.
    for (const std::uint32_t seed : {1u, 7u, 42u}) {
        engine::random::seed(seed);
        auto parent = engine::Node::create();
        auto icon = engine::Node::create();
        icon->setContentSize({20, 20});
        auto effect = EffectAniPickUpRes::create(icon, {300, 500}, {24, 24});
        ASSERT_TRUE(effect);
        effect->setPosition({100, 100});
        int calls = 0;
        float arrivedAt = 0;
        engine::Vec2 arrival;
        float elapsed = 0;
        // Capturing by reference keeps the callback from holding a reference to the effect that
        // stores it. The locals it writes to outlive the ticks below.
        effect->setAniEndCall([&] {
            ++calls;
            // The loop adds a frame to elapsed only after the tick, so the time noted here can be
            // one frame low; the tolerance of two frames allows for that.
            arrivedAt = elapsed;
            arrival = effect->getPosition();
        });
        parent->addChild(effect);
        effect->startAnimation();
        for (; elapsed < 2.5f; elapsed += kFrame) engine::Scheduler::current().tick(kFrame);
        EXPECT_EQ(calls, 1) << seed;
        // Whatever the pop-out's wait, every icon arrives 0.4 + 0.6 + 0.9 seconds after the start.
        EXPECT_NEAR(arrivedAt, 1.9f, 2 * kFrame) << seed;
        EXPECT_NEAR(arrival.x, 300, 0.5f) << seed;
        EXPECT_NEAR(arrival.y, 500, 0.5f) << seed;
        // The effect takes itself off its parent at the end. The local reference keeps it alive
        // for this check.
        EXPECT_EQ(effect->getParent(), nullptr);
    }
    EXPECT_FALSE(EffectAniPickUpRes::create(nullptr, {}, {}));
}

TEST(FlyOuts, AFloatingTextRisesForASecondAndGoes) {
    auto parent = engine::Node::create();
    parent->setContentSize({200, 100});
    int calls = 0;
    EffectAniUtil::showFloatTxt("+100", parent, [&calls] { ++calls; });
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* text = dynamic_cast<EffectAniFloatTxt*>(parent->getChildren().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getLocalZOrder(), EffectAniUtil::kFloatTextZ);
    for (int i = 0; i < 30; ++i) engine::Scheduler::current().tick(kFrame);
    // The text starts at the middle of the parent's height, 50, and has risen 40 points after 30
    // frames, or half a second.
    EXPECT_NEAR(text->getPosition().y, 50 + 40, 2);
    // With these, 70 frames have passed, about 1.17 s, which is more than the one second of the
    // rise. The bare text pointer is not used from here on, because the parent lets the node go.
    for (int i = 0; i < 40; ++i) engine::Scheduler::current().tick(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(FlyOuts, NothingFliesForAnotherBuildingOrWithoutAHud) {
    auto source = engine::Node::create();
    int calls = 0;
    EffectAniUtil::showFlyRes(5, 117, source, [&calls] { ++calls; });
    EffectAniUtil::showFlyRes(5, 500, source, [&calls] { ++calls; });
    // Three seconds is longer than the 1.9 s flight measured above, so a count of 0 means that
    // nothing flew and not that it is still on its way. The callback is not called when there is
    // no flight, so nothing may depend on it.
    for (int i = 0; i < 180; ++i) engine::Scheduler::current().tick(kFrame);
    EXPECT_EQ(calls, 0);
}

// Adds nothing to the popup fixture; it gives these tests a suite of their own, with the UI layers
// that the flights above do without.
class ResFly : public PopupFixture {};

TEST_F(ResFly, GrantsStayAwayFromTheShopAndQueueToAnOpenOverlay) {
    DataStruct::SItemAndResData grant;
    grant.kind = DataStruct::SItemAndResData::K_resource;
    grant.id = 111112;
    grant.count = 500;
    std::vector<std::uint64_t> queued;
    // The name is registered before the listener, and both results are kept in locals so that they
    // last until the test ends.
    auto name = EventManager::getInstance()->setEventName("ResFlyProbe");
    auto listening = EventManager::getInstance()->listen("ResFlyProbe", [&queued](BaseMessage& message) {
        const auto* layer = message.as<LayerMessage>();
        DataStruct::SItemAndResData heard;
        // A message counts only if it is the fly-out type and its parameter really holds a grant;
        // heard is read only after that check succeeds.
        if (layer && layer->type == LayerMessage::MT_res_fly_add && Param::read(layer->param.get(), heard)) {
            queued.push_back(heard.count);
        }
    });

    EXPECT_FALSE(Utils::IsCannotFlyWindowOpen());
    auto overlay = engine::Node::create();
    // Overlay and shop are plain nodes: they are recognised by name alone, so the names must match
    // the ones the code looks for.
    overlay->setName("csd/ItemUseLayer.csb");
    UIManager::getInstance()->getTopLayer()->addChild(overlay);
    Utils::AddResFlyEffect(grant);
    EXPECT_EQ(queued, std::vector<std::uint64_t>{500});

    auto shop = engine::Node::create();
    shop->setName("csd/ShopLayer.csb");
    scene()->addChild(shop);
    EXPECT_TRUE(Utils::IsCannotFlyWindowOpen());
    Utils::AddResFlyEffect(grant);
    // The overlay is still open, yet the count stays at 1: a screen that hides fly-outs wins over
    // an overlay that would queue them.
    EXPECT_EQ(queued.size(), 1u);
}

}  // namespace
