// The tab bar: what a click on an open, the selected or a locked tab does, the range rules, and the guide's tab
// step.
#include "core/widget/TabBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/widget/TabGuideHook.h"
#include "engine/SceneFixture.h"

namespace {

class Tabs : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
        std::vector<engine::Button*> buttons;
        std::vector<engine::Node*> masks;
        for (int i = 0; i < 3; ++i) {
            auto button = engine::Button::create();
            button->setContentSize({100, 50});
            // The buttons stand 110 apart and are 100 wide, so a tap at the middle of one cannot
            // hit its neighbour.
            button->setPosition({60.f + 110 * i, 100});
            scene->addChild(button);
            auto mask = engine::Node::create();
            scene->addChild(mask);
            buttons.push_back(button);
            masks.push_back(mask);
        }
        bar.init(buttons, masks);
        bar.addClickEventListener([this](int index) { clicks.push_back(index); });
        bar.addEnabledClickEventListener([this](int index) { enabledClicks.push_back(index); });
    }
    void TearDown() override {
        // The hook is shared by all tests, and the guide test stores lambdas in it that refer to
        // its local variables. They must be gone before another test taps a tab.
        TabGuideHook::getInstance()->clear();
        SceneFixture::TearDown();
    }
    void tap(int index) {
        // The tap goes through the touch dispatcher, as a finger's would, and not straight to the
        // bar. The index must be that of an existing tab, because GetButtonByIndex gives null
        // outside the range.
        const engine::Vec2 at = bar.GetButtonByIndex(index)->getWorldBoundingBox().center();
        director().getTouchDispatcher().touchBegan(1, at);
        director().getTouchDispatcher().touchEnded(1, at);
    }
    bool maskShown(int index) const {
        // SetUp adds a button and then its mask for each tab, so the mask of tab 1 is child 3 of
        // the scene. Another child added between them would break this.
        return scene->getChildren()[static_cast<std::size_t>(index * 2 + 1)]->isVisible();
    }

    engine::Scene* scene = nullptr;
    TabBar bar;
    std::vector<int> clicks;
    std::vector<int> enabledClicks;
};

TEST_F(Tabs, AClickSelectsAnOpenTabAndShowsOnlyItsButton) {
    EXPECT_EQ(bar.GetButtonByIndex(2)->getTag(), 2);
    tap(1);
    EXPECT_EQ(bar.getSelectedIndex(), 1);
    EXPECT_EQ(bar.GetButtonByIndex(1)->getOpacity(), 255);
    EXPECT_EQ(bar.GetButtonByIndex(0)->getOpacity(), 0);
    EXPECT_FALSE(maskShown(1));
    EXPECT_TRUE(maskShown(0));
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(enabledClicks, std::vector<int>{1});

    // The selected tab again: only the enabled-click callback hears it.
    tap(1);
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(enabledClicks, (std::vector<int>{1, 1}));
}

TEST_F(Tabs, ALockedTabIsReportedButNotSelected) {
    bar.setButtonEnabledByIndex(0);
    // The list may name indexes that no tab has, such as 7 here.
    bar.setNotOpen({2, 7});
    EXPECT_TRUE(bar.isNotOpen(2));
    EXPECT_FALSE(bar.isNotOpen(1));
    tap(2);
    EXPECT_EQ(bar.getSelectedIndex(), 0);
    EXPECT_EQ(bar.GetButtonByIndex(2)->getOpacity(), 0);
    // The 0 comes from the selection made in code above, which reaches only the plain click
    // callback. The tap on the locked tab reaches both callbacks.
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    EXPECT_EQ(enabledClicks, std::vector<int>{2});
}

TEST_F(Tabs, IndexesOutsideTheRangeDoNothing) {
    for (const int index : {-1, 3}) {
        bar.setButtonEnabledByIndex(index);
        EXPECT_EQ(bar.GetButtonByIndex(index), nullptr);
    }
    // -1 means that no tab is selected, which is the state after init until the first selection.
    EXPECT_EQ(bar.getSelectedIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Tabs, AClickLetsTheGuideGoOnWhenItWaitsForATab) {
    std::vector<int> goneOn;
    int stepType = 0;
    // The lambda refers to stepType, so changing the variable later changes the answer. With 0 the
    // guide is at no step the bar asks about, and the first tap moves nothing on.
    TabGuideHook::getInstance()->isGuideAtStep = [&stepType](int type, int key) {
        return type == stepType && key == 5501;
    };
    TabGuideHook::getInstance()->goOnFromStep = [&goneOn](int key) { goneOn.push_back(key); };
    tap(0);
    EXPECT_TRUE(goneOn.empty());
    stepType = 5500;
    tap(1);
    EXPECT_EQ(goneOn, std::vector<int>{5501});
}

TEST_F(Tabs, AClickAfterTheBarIsGoneReachesNothing) {
    auto* button = bar.GetButtonByIndex(0);
    {
        TabBar other;
        // This second init takes the button over from the first bar. An empty mask list is
        // accepted.
        other.init({button}, {});
    }
    tap(0);  // the bar that bound it last is gone: nothing is called, nothing crashes
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
