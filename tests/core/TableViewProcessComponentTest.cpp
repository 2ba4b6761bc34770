// The countdown bar of a city buff: it follows the buff's timer and hides when the timer has run out.
#include "core/widget/TableViewProcessComponent.h"

#include <gtest/gtest.h>

#include "config/Localization.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "engine/SceneFixture.h"
#include "engine/ui/ImageView.h"
#include "support/GameReset.h"

namespace {

class BuffBars : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        resetGame();
        scene = runScene();
    }
    void TearDown() override {
        // The timer manager is shared, so a buff timer left in it would still be there for the
        // next test.
        TimerManager::getInstance()->clear();
        SceneFixture::TearDown();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(BuffBars, ABuffBarFollowsItsTimerAndHidesWhenItRunsOut) {
    Localization::getInstance()->addLocalization("buffTimeLeft.cityBuff", "left %s");
    DataStruct::ItemBuffInfo buff;
    // The same number is the second part of the timer's key below. The bar finds its timer through
    // it, so the two must agree.
    buff.funType = 14;
    buff.time.sumsecond = 100;
    DataStruct::TimerItem timer;
    timer.m_time = 75;
    timer.m_total = 100;
    TimerManager::getInstance()->addTimer(TimerKeys::of(TK_city_buff, 14), timer);

    auto progress = TableViewProcessComponent::create();
    auto loading = engine::LoadingBar::create();
    auto icon = engine::ImageView::create();
    auto text = engine::Text::create();
    progress->initUI(loading, icon, text);
    progress->setData(&buff);
    scene->addChild(progress);
    director().stepFrame(1.f / 60, false);
    EXPECT_TRUE(loading->isVisible() && icon->isVisible() && text->isVisible());
    // The bar shows the part that has passed: 75 of 100 seconds are left, so it stands at 25. The
    // tolerance leaves room for the time of the frame itself.
    EXPECT_NEAR(loading->getPercent(), 25, 1);
    EXPECT_EQ(text->getString(), "left 00:01:15");

    TimerManager::getInstance()->removeTimer(TimerKeys::of(TK_city_buff, 14));
    // removeTimer only marks the timer as finished, and a later update erases it. The extra frames
    // give the manager and then the bar time to notice.
    for (int i = 0; i < 3; ++i) director().stepFrame(1.f / 60, false);
    EXPECT_FALSE(loading->isVisible() || icon->isVisible() || text->isVisible());

    // Null data is allowed and leaves the bar hidden.
    progress->setData(nullptr);
    director().stepFrame(1.f / 60, false);
    EXPECT_FALSE(loading->isVisible());
}

}  // namespace
