/*
 * Opens screens through UIFactory and checks what BaseLayer makes of their layouts, widgets,
 * texts, clicks, event channels and touches. open() registers a TestScreen under the name
 * csd/Test.csb and has the factory create it; an empty reference means that the screen refused to
 * open. A layout a test brings itself is written as .xml before open() asks for it as .csb.
 * Results are read from the screen's counters (`live`, `heard`, `outsideCloses`) and from the
 * warnings gathered in `files`. Taps go through the touch dispatcher, so those tests first put the
 * screen into a running scene.
 */
#include "core/BaseLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ScreenFixture.h"
#include "core/message/LayerMessage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

class BaseLayerTest : public ScreenFixture {
protected:
    // `required` lists the widgets the screen cannot open without. The registration stays after
    // the call, so a test can create a second screen of the same name directly from the factory.
    engine::Ref<BaseLayer> open(std::vector<std::string> required = {}, std::string layout = "csd/Standard.csb") {
        addScreen("csd/Test.csb", std::move(required), std::move(layout));
        return UIFactory::getInstance()->createLayer("csd/Test.csb");
    }
};

TEST_F(BaseLayerTest, BindsTheStandardPanelsAndFitsTheListBetweenTheBars) {
    const auto layer = open();
    ASSERT_TRUE(layer);
    ASSERT_NE(layer->getRootPanel(), nullptr);
    // Compared by address with the root's own children, so a panel of the same name deeper in the
    // layout would not pass.
    EXPECT_EQ(layer->getTopPanel(), layer->getRootPanel()->getChildByName("panel_top"));
    EXPECT_EQ(layer->getMiddlePanel(), layer->getRootPanel()->getChildByName("panel_middle"));
    EXPECT_EQ(layer->getBottomPanel(), layer->getRootPanel()->getChildByName("panel_bottom"));
    EXPECT_EQ(layer->getSize(), engine::Size(640, 960));
    EXPECT_EQ(layer->getContentSize(), engine::Size(640, 960));
    // 960 - (120 + 0) - (100 - 100), and 10 less for the list panel itself.
    EXPECT_EQ(layer->findWidget("panel_list")->getContentSize(), engine::Size(600, 830));
    // The image behind the list takes the full 840 between the bars; only the list panel gives up
    // the 10.
    EXPECT_EQ(layer->findWidget("img_listback")->getContentSize(), engine::Size(600, 840));
    EXPECT_TRUE(files.warnings.empty()) << warningLines();
}

TEST_F(BaseLayerTest, WithoutRootPanelNothingIsBoundOrFitted) {
    files.write("csd/Bare.xml", R"(<layout size="640,960"><panel name="panel_list" size="600,500"/></layout>)");
    const auto layer = open({}, "csd/Bare.csb");
    // A layout without panel_root is no failure: the screen opens, merely without panels and with
    // a zero size.
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getRootPanel(), nullptr);
    EXPECT_EQ(layer->getTopPanel(), nullptr);
    EXPECT_EQ(layer->getSize(), engine::Size());
    // Found from the layout itself, and left as it is.
    EXPECT_EQ(layer->findWidget("panel_list")->getContentSize(), engine::Size(600, 500));
}

TEST_F(BaseLayerTest, AListThatItsLayoutSizesAfterItsDialogKeepsThatSize) {
    // Each percentage is taken of the parent's height: the middle panel gets 960 - 200 = 760, and
    // the list inside it 760 - 180 = 580.
    files.write("csd/Dialog.xml", R"(<layout size="640,960"><panel name="panel_root" size="100%,100%">
  <panel name="panel_bottom" size="640,40"/>
  <panel name="panel_middle" size="600,100%-200" pos="20,60">
    <panel name="panel_list" size="560,100%-180" pos="20,20"/>
  </panel>
</panel></layout>)");
    const auto layer = open({}, "csd/Dialog.csb");
    ASSERT_TRUE(layer);
    // Not stretched between the bars: 960 - 200 - 180.
    EXPECT_EQ(layer->findWidget("panel_list")->getContentSize(), engine::Size(560, 580));
}

TEST_F(BaseLayerTest, RequiredWidgetsAreFoundByNameAndType) {
    const auto layer = open({"btn_confirm", "word_title"});
    ASSERT_TRUE(layer);
    auto& confirm = layer->widget<engine::Button>("btn_confirm");
    EXPECT_EQ(confirm.getParent(), layer->getMiddlePanel());
    EXPECT_FALSE(layer->hasMissingWidget());
    // The optional look-up is silent.
    EXPECT_EQ(layer->findWidget("btn_nothing"), nullptr);
    // The name exists but belongs to a button, so asking for it as a text gives null, just as an
    // unknown name does.
    EXPECT_EQ(layer->findWidget<engine::Text>("btn_confirm"), nullptr);
    // Neither failed look-up marks the screen. Only a widget asked for as required can keep it
    // from opening.
    EXPECT_FALSE(layer->hasMissingWidget());
    EXPECT_TRUE(files.warnings.empty()) << warningLines();
}

// A screen with a missing widget, or one of another type, does not open; one warning names layout and widget,
// and the screen is released.
TEST_F(BaseLayerTest, AMissingWidgetFailsTheScreenWithOneWarning) {
    struct Case {
        const char* widget;
        const char* expected;
    };
    // The first name is not in the layout at all; the second is there, but as a text.
    for (const Case& c :
         {Case{"btn_close", "no widget \"btn_close\""}, Case{"word_title", "\"word_title\" is no engine::Button"}}) {
        SCOPED_TRACE(c.widget);
        files.warnings.clear();
        // Drops the registration of the previous row, as both rows use the same screen name.
        UIFactory::getInstance()->clear();
        const std::string name = c.widget;
        // The name is copied into the function, which runs only when createLayer is called.
        UIFactory::getInstance()->registerLayer("csd/Test.csb", [name] {
            struct NeedsButton : TestScreen {
                explicit NeedsButton(std::string wanted) : TestScreen("csd/Standard.csb"), want(std::move(wanted)) {}
                bool init() override {
                    if (!TestScreen::init()) return false;
                    // Used as if it were there: the stand-in takes the calls.
                    widget<engine::Button>(want).setTitleText("x");
                    // The same widget is asked for again, and once more by onClick: three
                    // look-ups, yet the test allows a single warning.
                    widget<engine::Button>(want).setTitleText("y");
                    onClick(want, [] {});
                    // Reports success although the widget is missing, so it is the recorded miss,
                    // not this result, that makes createLayer give back nothing.
                    return true;
                }
                std::string want;
            };
            return engine::Ref<BaseLayer>(engine::make<NeedsButton>(name));
        });
        const int liveBefore = TestScreen::live;
        EXPECT_FALSE(UIFactory::getInstance()->createLayer("csd/Test.csb"));
        // The refused screen must be destroyed, not only withheld, so the count returns to what it
        // was.
        EXPECT_EQ(TestScreen::live, liveBefore);
        ASSERT_EQ(files.warnings.size(), 1u) << warningLines();
        // The warning names the layout file that lacks the widget, not csd/Test.csb, under which
        // the screen is registered.
        EXPECT_NE(files.warnings[0].find("csd/Standard.csb"), std::string::npos) << files.warnings[0];
        EXPECT_NE(files.warnings[0].find(c.expected), std::string::npos) << files.warnings[0];
    }
}

TEST_F(BaseLayerTest, ALayoutThatDoesNotLoadFailsTheScreen) {
    EXPECT_FALSE(open({}, "csd/Nowhere.csb"));
    EXPECT_EQ(TestScreen::live, 0);
    EXPECT_FALSE(files.warnings.empty());
}

TEST_F(BaseLayerTest, TextKeysOfTheLayoutShowTheirTexts) {
    // Only this key gets a text. "title.common" looks like a key too, but has no entry and is
    // shown as it stands.
    Localization::getInstance()->addLocalization("ok.common", "OK");
    const auto layer = open();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->widget<engine::Button>("btn_confirm").getTitleText(), "OK");
    // A text that is no key stays.
    EXPECT_EQ(layer->widget<engine::Text>("word_title").getString(), "title.common");
}

TEST_F(BaseLayerTest, ClicksReachTheirHandlersAndTheHelpButtonOpensItsArticle) {
    std::string article;
    UiHooks::getInstance()->showHelpArticle = [&article](const std::string& id) { article = id; };
    const auto layer = open();
    ASSERT_TRUE(layer);
    int confirmed = 0;
    layer->onClick("btn_confirm", [&confirmed] { ++confirmed; });
    director().runWithScene(engine::Scene::create());
    // Touches reach only what stands in the running scene, so the screen has to be added before
    // the taps.
    director().getRunningScene()->addChild(layer);

    auto& touches = director().getTouchDispatcher();
    // A click takes both halves: the same touch number goes down and comes up at one point.
    const auto tap = [&touches](engine::Vec2 where) {
        touches.touchBegan(1, where);
        touches.touchEnded(1, where);
    };
    const auto& confirm = layer->widget("btn_confirm");
    // The centre is worked out in the button's own coordinates and then converted, so the tap
    // lands wherever the layout puts the button.
    tap(confirm.convertToWorldSpace({confirm.getContentSize().width / 2, confirm.getContentSize().height / 2}));
    EXPECT_EQ(confirmed, 1);
    // The test sets no handler for this button. The screen connects it itself and hands the
    // article's number to the hook.
    const auto& help = layer->widget("btn_helpshift");
    tap(help.convertToWorldSpace({help.getContentSize().width / 2, help.getContentSize().height / 2}));
    EXPECT_EQ(article, "25");
}

TEST_F(BaseLayerTest, TheChannelFollowsTheNameAndEndsWithTheScreen) {
    const auto layer = open();
    auto* screen = static_cast<TestScreen*>(layer.get());
    auto& bus = *EventManager::getInstance();
    LayerMessage message;

    screen->setEventName("First");
    bus.dipatcherEvent("First", message);
    EXPECT_EQ(screen->heard, 1);
    // The same name again: still one listener.
    screen->setEventName("First");
    bus.dipatcherEvent("First", message);
    // Two listeners on the channel would have made this 3.
    EXPECT_EQ(screen->heard, 2);
    // A new name: the old channel is quiet.
    screen->setEventName("Second", BaseLayer::Broadcasts::yes);
    bus.dipatcherEvent("First", message);
    bus.dipatcherEvent("Second", message);
    // Only the second dispatch arrives, so the count goes from 2 to 3, not to 4.
    EXPECT_EQ(screen->heard, 3);
    EXPECT_TRUE(bus.isOnBroadcastList("Second"));

    screen->listenToBroadcastsOnly();
    EXPECT_FALSE(bus.isOnBroadcastList("Second"));
    // A dispatch without a name is a broadcast. It still arrives although the screen's channel has
    // left the list.
    bus.dipatcherEvent(message);
    EXPECT_EQ(screen->heard, 4);
}

// Two alerts on one channel: closing one leaves the other hearing its channel and the broadcasts.
TEST_F(BaseLayerTest, TwoScreensOnOneNameOneClosingTheOtherStillHears) {
    auto first = open();
    const auto second = UIFactory::getInstance()->createLayer("csd/Test.csb");
    ASSERT_TRUE(first && second);
    first->setEventName("AlertLayer", BaseLayer::Broadcasts::yes);
    second->setEventName("AlertLayer", BaseLayer::Broadcasts::yes);
    auto& bus = *EventManager::getInstance();

    // Lets go of the only reference, which destroys the first screen and ends its listening at
    // once.
    first.reset();
    EXPECT_EQ(TestScreen::live, 1);
    LayerMessage message;
    bus.dipatcherEvent(message);
    bus.dipatcherEvent("AlertLayer", message);
    // One for the broadcast and one for the channel; a listener lost with the first screen would
    // leave less than 2.
    EXPECT_EQ(static_cast<TestScreen*>(second.get())->heard, 2);
    // The list holds the name for both screens, so it may go only with the last of them.
    EXPECT_TRUE(bus.isOnBroadcastList("AlertLayer"));
}

TEST_F(BaseLayerTest, TheLastScreenOfANameTakesItOffTheBroadcastList) {
    auto layer = open();
    layer->setEventName("BagLayer", BaseLayer::Broadcasts::yes);
    EXPECT_TRUE(EventManager::getInstance()->isOnBroadcastList("BagLayer"));
    layer.reset();
    EXPECT_FALSE(EventManager::getInstance()->isOnBroadcastList("BagLayer"));
}

TEST_F(BaseLayerTest, ClosingOnOutsideTouchesClaimsEveryTouch) {
    const auto layer = open();
    auto* screen = static_cast<TestScreen*>(layer.get());
    director().runWithScene(engine::Scene::create());
    director().getRunningScene()->addChild(layer);
    auto& touches = director().getTouchDispatcher();

    touches.touchBegan(1, {5, 5});
    touches.touchEnded(1, {5, 5});
    // Until closing on outside touches is switched on, a tap in the corner has no effect.
    EXPECT_EQ(screen->outsideCloses, 0);

    screen->isCoverLapTouchCloseEvent(true);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(screen->getTouchMode(), BaseLayer::TouchMode::oneByOne);
    // The corner and the exact centre of the 640 by 960 screen: both count, wherever the panels
    // are.
    for (const engine::Vec2 where : {engine::Vec2{5, 5}, engine::Vec2{320, 480}}) {
        touches.touchBegan(1, where);
        touches.touchEnded(1, where);
    }
    EXPECT_EQ(screen->outsideCloses, 2);

    // Rebuilding the listener keeps one.
    screen->setSwallowsTouches(true);
    touches.touchBegan(1, {5, 5});
    touches.touchEnded(1, {5, 5});
    // One more than before. A listener left over from before the rebuild would make it 4.
    EXPECT_EQ(screen->outsideCloses, 3);

    screen->isCoverLapTouchEvent(false);
    touches.touchBegan(1, {5, 5});
    touches.touchEnded(1, {5, 5});
    // Switched off again, the tap is not counted and the total stays at 3.
    EXPECT_EQ(screen->outsideCloses, 3);
}

}  // namespace
