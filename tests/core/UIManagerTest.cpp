/*
 * Drives the UI manager through popups, pushed scenes, transfers, self-closing messages and the
 * network overlay, over a running director. The set-up registers a maker for the screens first and
 * then hands the manager its first scene; a push whose key has no maker adds nothing. Tests call
 * the manager directly or send it messages over the UI channel. They then compare the popup list,
 * the children of the scene and of the top layer, the director's scene depth and the recorded
 * sounds, since one action has to keep all of these in step.
 */
#include "core/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ResourceNames.h"
#include "core/ScreenFixture.h"
#include "core/hooks/GuideOverlay.h"
#include "core/hooks/TopBanner.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"
#include "core/message/NetworkLoading.h"
#include "core/message/SceneTransfer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"

namespace {

// Keeps what the manager tells a banner so that a test can read it back. It is a screen and a
// TopBanner at once: the manager can add it as a child node, and a test gets it back with a
// dynamic_cast from the node under kBannerTag.
struct TestBanner : TestScreen, TopBanner {
    TestBanner() : TestScreen("csd/Standard.csb") {}
    void setTitleText(const std::string& text) override { title = text; }
    void setTopBannerType(int value) override { type = value; }
    void hideChatPanel() override { chatHidden = true; }
    std::string title;
    int type = 0;
    bool chatHidden = false;
};

// Writes each call down as a word, so a test compares the order of the calls and not only their
// number; a registration with reset reads differently from a plain one.
struct TestGuide : GuideOverlay {
    void unregisterGuide() override { calls.push_back("off"); }
    void registerGuide(bool reset) override { calls.push_back(reset ? "on reset" : "on"); }
    std::vector<std::string> calls;
};

class UIManagerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A screen opens only if its key has a maker. Tests that need an unknown key use
        // csd/Nowhere.csb, which is not in this list.
        for (const char* key : {"csd/A.csb", "csd/B.csb", "csd/C.csb", "csd/GmLayer.csb", "csd/CastleLayer.csb",
                                "csd/BigMapLayer.csb", "csd/LoginLayer.csb", "csd/TopAndBottomLayer.csb",
                                "csd/VersionLayer.csb", "csd/PromptLayer.csb", "csd/NetworkLoadingLayer.csb"}) {
            addScreen(key);
        }
        // The banner needs a maker of its own: a plain test screen is no TopBanner, and the casts
        // to TestBanner would give null.
        UIFactory::getInstance()->registerLayer(std::string(Res::path_TopBannerLayer),
                                                [] { return engine::Ref<BaseLayer>(engine::make<TestBanner>()); });
        UiHooks::getInstance()->playEffect = [this](const std::string& key) { sounds.push_back(key); };
        first = engine::Scene::create();
        ui().startGame(first);
    }

    // Leaves the banner out. A TestBanner is a TestScreen too, so a banner on each popup would add
    // to TestScreen::live and upset the counts that the tests compare.
    static LayerPush popup(const char* key, bool onTop = false) {
        LayerPush push(key);
        push.onTopLayer = onTop;
        push.showBanner = false;
        return push;
    }
    void open(const char* key, bool onTop = false) { ui().pushLayer(popup(key, onTop)); }

    // Gives the names in the order of the list, oldest popup first. A layer's name is the key it
    // was opened with, so the result compares directly with keys.
    static std::vector<std::string> popupNames() {
        std::vector<std::string> names;
        for (const BaseLayer* layer : ui().getPopups()) names.push_back(layer->getName());
        return names;
    }
    // Goes through the dispatcher and not straight to the manager, so every transfer here also
    // relies on the manager listening on the UI channel.
    static void transfer(const char* key, bool showHud = true) {
        SceneTransfer message(key);
        message.showHud = showHud;
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
    }

    // Held by Ref, so the first scene can still be compared with the running one after a transfer
    // has replaced it.
    engine::Ref<engine::Scene> first;
    std::vector<std::string> sounds;
};

TEST_F(UIManagerTest, PopupsStackAndCloseNewestFirst) {
    open("csd/A.csb");
    open("csd/B.csb");
    open("csd/C.csb");
    open("csd/GmLayer.csb");
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/A.csb", "csd/B.csb", "csd/C.csb", "csd/GmLayer.csb"}));
    EXPECT_EQ(first->getChildByName("csd/A.csb")->getLocalZOrder(), UIManager::kPopupZ);
    // The same kind of push gives another z order here: the key decides it, not the caller.
    EXPECT_EQ(first->getChildByName("csd/GmLayer.csb")->getLocalZOrder(), UIManager::kGmPopupZ);
    EXPECT_EQ(sounds.size(), 4u);

    ui().removePopupLayer();
    EXPECT_EQ(first->getChildByName("csd/GmLayer.csb"), nullptr);
    // The argument is a number of popups, counted from the newest. GmLayer is already gone, so 1
    // takes C and leaves A and B.
    ui().removePopup(1);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/A.csb", "csd/B.csb"}));

    // A popup closed by itself (the alert's own close) leaves only its own place.
    ui().removePopupSelf(ui().getPopups().front());
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/B.csb"}));
    EXPECT_EQ(TestScreen::live, 1);
}

TEST_F(UIManagerTest, ClosingAllPopupsOfTheSceneKeepsTheTopLayersOwn) {
    open("csd/A.csb");
    open("csd/B.csb", true);
    open("csd/C.csb");
    LayerPop pop;
    // B lies between A and C in the list but hangs on the top layer. The pop has to pass over it
    // and go on to A, not stop at the first popup that it may not close.
    pop.all = true;
    ui().popLayer(pop);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/B.csb"}));
    EXPECT_TRUE(ui().isHaveTopPopup());
}

// A new top popup replaces the one in place, which leaves the popup list: later pops never reach a destroyed layer.
TEST_F(UIManagerTest, ATopPopupReplacedLeavesTheList) {
    LayerPush kept = popup("csd/A.csb", true);
    kept.keep = true;
    ui().pushLayer(kept);
    // The kept popup is remembered apart from the list. That pointer has to be cleared when the
    // layer goes, or it would name a destroyed screen; it is read again once B has taken the
    // place.
    EXPECT_NE(ui().getKeptPopup(), nullptr);
    open("csd/B.csb", true);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/B.csb"}));
    // One live screen means that A was destroyed and not merely taken off the list.
    EXPECT_EQ(TestScreen::live, 1);
    EXPECT_EQ(ui().getKeptPopup(), nullptr);
    // The top layer has a single place for a popup, found by this tag, so a second top popup can
    // only replace the first.
    EXPECT_EQ(ui().getTopLayer()->getChildByTag(UIManager::kTopPopupTag)->getName(), "csd/B.csb");

    // Asks for more popups than there are: the removal ends when the list is empty, and the one
    // top popup counts like any other.
    ui().removePopup(5);
    EXPECT_TRUE(popupNames().empty());
    EXPECT_FALSE(ui().isHaveTopPopup());
    EXPECT_EQ(TestScreen::live, 0);
}

// The first scene holds the top layer too: a top popup or the overlay opened before any transfer (a failure alert
// on the loading screen) is on screen, not only recorded.
TEST_F(UIManagerTest, TheFirstSceneFloatsTheTopLayer) {
    EXPECT_EQ(ui().getTopLayer()->getParent(), first.get());
    EXPECT_EQ(ui().getTopLayer()->getLocalZOrder(), UIManager::kTopLayerZ);
    open("csd/A.csb", true);
    ui().setNetworkLoading(NetworkLoading::S_show);
    for (const engine::Node* shown : {ui().getTopLayer()->getChildByTag(UIManager::kTopPopupTag),
                                      static_cast<engine::Node*>(ui().getNetworkLoading())}) {
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isRunning());
        // Both nodes hang on the top layer, so the scene is two parents up.
        EXPECT_EQ(shown->getParent()->getParent(), first.get());
    }
}

TEST_F(UIManagerTest, ANewSceneIsPushedWithItsBannerAndLeftAgain) {
    // The transfer below drops this popup, so the list is empty when C opens. C then lies on the
    // top layer and has to outlive both the push and the leaving of a scene.
    open("csd/A.csb");
    transfer("csd/BigMapLayer.csb");
    engine::Scene* map = ui().getCurrentScene();
    open("csd/C.csb", true);

    LayerPush push("csd/B.csb");
    // The new scene goes on top of the map on the director's stack. The map is not replaced, so
    // the depth becomes 2 and leaving can return to the very same scene object.
    push.mode = LayerPush::M_new_scene;
    push.title = "title.bag";
    push.bannerType = 2;
    ui().pushLayer(push);
    engine::Scene* pushed = ui().getCurrentScene();
    ASSERT_NE(pushed, map);
    EXPECT_EQ(director().getSceneDepth(), 2u);
    EXPECT_EQ(director().getRunningScene(), pushed);
    // There is one top layer, and it moves to whichever scene is shown; C moves along with it.
    EXPECT_EQ(ui().getTopLayer()->getParent(), pushed);
    auto* banner = dynamic_cast<TestBanner*>(pushed->getChildByName("csd/B.csb")->getChildByTag(UIManager::kBannerTag));
    ASSERT_NE(banner, nullptr);
    // A title that is no key shows as it came.
    EXPECT_EQ(banner->title, "title.bag");
    EXPECT_EQ(banner->type, 2);
    // A pushed scene keeps the location.
    EXPECT_EQ(ui().getCurSceneLocal(), DataStruct::SL_big_map);

    // The same key again while it is shown: nothing.
    ui().pushLayer(push);
    EXPECT_EQ(director().getSceneDepth(), 2u);

    // Opened in the pushed scene, so it has to leave the list with that scene. An entry left
    // behind would point to a layer that went with it.
    open("csd/A.csb");
    LayerPop leave;
    leave.mode = LayerPop::M_leave_scene;
    ui().popLayer(leave);
    EXPECT_EQ(ui().getCurrentScene(), map);
    EXPECT_EQ(director().getRunningScene(), map);
    EXPECT_EQ(ui().getTopLayer()->getParent(), map);
    // The pushed scene's popup is gone from the list; the top popup stays.
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/C.csb"}));

    // Only the map is left now. Leaving once more does nothing, so the director keeps its last
    // scene.
    ui().popLayer(leave);
    EXPECT_EQ(director().getSceneDepth(), 1u);
}

TEST_F(UIManagerTest, ATransferDropsThePopupsAndKeepsTheTopPopupAndTheHud) {
    // Before any transfer the location already reads as login.
    EXPECT_EQ(ui().getCurSceneLocal(), DataStruct::SL_login);
    ui().createTopAndBottom();
    ASSERT_NE(ui().getMainHud(), nullptr);
    open("csd/A.csb");
    open("csd/B.csb", true);

    // With showHud false the HUD is hidden but still moves to the new scene, so its parent and z
    // order are checked as well as its visibility.
    transfer("csd/BigMapLayer.csb", false);
    engine::Scene* map = ui().getCurrentScene();
    EXPECT_EQ(director().getRunningScene(), map);
    // A transfer replaces the running scene where a pushed scene would stack on it, so the depth
    // stays 1.
    EXPECT_EQ(director().getSceneDepth(), 1u);
    EXPECT_EQ(ui().getCurSceneLocal(), DataStruct::SL_big_map);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/B.csb"}));
    EXPECT_EQ(ui().getMainHud()->getParent(), map);
    EXPECT_EQ(ui().getMainHud()->getLocalZOrder(), UIManager::kMainHudZ);
    EXPECT_FALSE(ui().getMainHud()->isVisible());
    EXPECT_EQ(ui().getTopLayer()->getParent(), map);
    EXPECT_NE(map->getChildByName("csd/BigMapLayer.csb"), nullptr);

    // A key without a screen changes nothing.
    transfer("csd/Nowhere.csb");
    EXPECT_EQ(ui().getCurrentScene(), map);
    EXPECT_EQ(ui().getCurSceneLocal(), DataStruct::SL_big_map);
}

TEST_F(UIManagerTest, SceneLocationsFollowTheKeys) {
    // The location is worked out from the text of the key without opening a screen. A key with no
    // place of its own, such as csd/A.csb, gives SL_other.
    const std::pair<const char*, DataStruct::SceneLocation> cases[] = {
        {"csd/CastleLayer.csb", DataStruct::SL_castle},
        {"csd/BigMapLayer.csb", DataStruct::SL_big_map},
        {"csd/FightAniGuideLayer.csb", DataStruct::SL_fight_guide},
        {"path_openingShowLayer", DataStruct::SL_opening_show},
        {"csd/LoginLayer.csb", DataStruct::SL_login},
        {"csd/Loading.csb", DataStruct::SL_loading},
        {"csd/TransferLayer.csb", DataStruct::SL_transfer},
        {"csd/A.csb", DataStruct::SL_other},
    };
    for (const auto& [key, location] : cases) EXPECT_EQ(DataStruct::sceneLocationOfKey(key), location) << key;
}

TEST_F(UIManagerTest, TheVersionNoticeShowsOnceARunUntilCleared) {
    // The notice needs a title for its first page; without this text there would be none to show.
    Localization::getInstance()->addLocalization("notice1.title", "New in this version");
    // Counts by name, so a notice opened twice would show as 2 and not pass for one.
    const auto notices = [] {
        return static_cast<int>(std::ranges::count(popupNames(), std::string("csd/VersionLayer.csb")));
    };
    transfer("csd/CastleLayer.csb");
    EXPECT_EQ(notices(), 1);
    // The transfer drops the notice that was still open, so 0 here means that no new one was
    // opened.
    transfer("csd/CastleLayer.csb");
    EXPECT_EQ(notices(), 0);
    // Clearing the manager gives the notice its chance back; the transfer after it shows the
    // notice again.
    ui().clear();
    transfer("csd/CastleLayer.csb");
    EXPECT_EQ(notices(), 1);

    // While the guide runs at another step, the chance is used up without a notice.
    ui().clear();
    UiHooks::getInstance()->isGuideActive = [] { return true; };
    UiHooks::getInstance()->isGuideAtVersionNoticeStep = [] { return false; };
    transfer("csd/CastleLayer.csb");
    EXPECT_EQ(notices(), 0);
    UiHooks::getInstance()->isGuideAtVersionNoticeStep = [] { return true; };
    // Now the step is right, but the transfer before has spent the chance. Only another clear
    // would bring the notice back.
    transfer("csd/CastleLayer.csb");
    EXPECT_EQ(notices(), 0);
}

TEST_F(UIManagerTest, TheGuideFollowsTransfersIntoGuidedScenesOnly) {
    TestGuide guide;
    ui().setGuideLayer(&guide);
    int newTaskChecks = 0;
    UiHooks::getInstance()->checkNewTaskGuide = [&newTaskChecks] { ++newTaskChecks; };
    // Login is no guided scene and the big map is one, so these two transfers give one check for a
    // new task. With no guide running, the overlay itself is left alone.
    transfer("csd/LoginLayer.csb");
    transfer("csd/BigMapLayer.csb");
    EXPECT_EQ(newTaskChecks, 1);
    EXPECT_TRUE(guide.calls.empty());

    UiHooks::getInstance()->isGuideActive = [] { return true; };
    transfer("csd/LoginLayer.csb");
    transfer("csd/BigMapLayer.csb");
    // With the guide running, each transfer first takes the overlay off. Login gives "off" and
    // nothing more; the big map gives "off" and then "on", without a reset. The check for a new
    // task is skipped, so its count stays 1.
    EXPECT_EQ(guide.calls, (std::vector<std::string>{"off", "off", "on"}));
    EXPECT_EQ(newTaskChecks, 1);
}

TEST_F(UIManagerTest, ASelfClosingMessageGoesAfterItsTime) {
    // An empty text opens nothing, whatever its time.
    ui().showAutoPopMsg("", 1);
    EXPECT_EQ(first->getChildByName("csd/PromptLayer.csb"), nullptr);
    ui().showAutoPopMsg("Saved", 1.5f);
    engine::Node* prompt = first->getChildByName("csd/PromptLayer.csb");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), UIManager::kAutoPopupZ);
    std::string text;
    // The text travels in the layer's parameter chain, which is where the tests read it back.
    EXPECT_TRUE(Param::read(static_cast<BaseLayer*>(prompt)->getParam(), text));
    EXPECT_EQ(text, "Saved");
    EXPECT_TRUE(sounds.empty());
    // A self-closing message makes no sound and is not in the popup list, so closing popups by
    // number never counts it.
    EXPECT_TRUE(popupNames().empty());
    director().stepFrame(1.0f, false);
    EXPECT_NE(first->getChildByName("csd/PromptLayer.csb"), nullptr);
    // The steps add up: 1.0 is short of the 1.5 seconds, and 1.0 + 0.6 = 1.6 is past them.
    director().stepFrame(0.6f, false);
    EXPECT_EQ(first->getChildByName("csd/PromptLayer.csb"), nullptr);
}

// However many come at once, at most 20 self-closing messages are on screen and 20 wait, each text once; the
// waiting ones come as the shown ones close, or at once in a new scene.
TEST_F(UIManagerTest, SelfClosingMessagesWaitInAShortQueueAndEachTextComesOnce) {
    // Reads the texts from the scene's direct children, in child order. Other children are passed
    // over by name, so the result holds the messages alone, in the order they came up.
    const auto shown = [](const engine::Node& scene) {
        std::vector<std::string> texts;
        for (const auto& child : scene.getChildren()) {
            std::string text;
            if (child->getName() == "csd/PromptLayer.csb" &&
                Param::read(static_cast<BaseLayer*>(child.get())->getParam(), text)) {
                texts.push_back(text);
            }
        }
        return texts;
    };
    // The upper end is left out: texts(0, 20) runs from "Message 0" to "Message 19".
    const auto texts = [](int from, int to) {
        std::vector<std::string> made;
        for (int at = from; at < to; ++at) made.push_back("Message " + std::to_string(at));
        return made;
    };
    // In the first round 0 to 19 are shown, 20 to 39 wait and 40 to 49 are dropped because the
    // queue is full. The later rounds change nothing: 0 to 39 are already shown or waiting, and 40
    // to 49 still find no room.
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : texts(0, 50)) ui().showAutoPopMsg(text, 1.5f);
    }
    EXPECT_EQ(shown(*first), texts(0, 20));
    EXPECT_EQ(ui().promptsWaiting(), 20u);
    // One step of 1.6 seconds closes all 20 shown messages, and the 20 waiting ones take their
    // places. Their own 1.5 seconds start only then, so they are still there after this step and
    // need the next one to go.
    director().stepFrame(1.6f, false);
    EXPECT_EQ(shown(*first), texts(20, 40)) << "the waiting ones, in their order";
    EXPECT_EQ(ui().promptsWaiting(), 0u);
    director().stepFrame(1.6f, false);
    EXPECT_TRUE(shown(*first).empty());
    ui().showAutoPopMsg("Message 0", 1.5f);
    EXPECT_EQ(shown(*first), texts(0, 1)) << "gone, a text may come again";

    // With one shown, 19 more come at once and 6 wait.
    for (const std::string& text : texts(100, 125)) ui().showAutoPopMsg(text, 1.5f);
    EXPECT_EQ(ui().promptsWaiting(), 6u);
    transfer("csd/A.csb");
    const engine::Node* scene = director().getRunningScene();
    ASSERT_NE(scene, first.get());
    // Messages 100 to 118 filled the screen beside "Message 0" and stayed behind with the old
    // scene. The new scene starts with room for 20, so the six that waited, 119 to 124, all come
    // at once.
    EXPECT_EQ(shown(*scene), texts(119, 125));
    EXPECT_EQ(ui().promptsWaiting(), 0u);
}

TEST_F(UIManagerTest, UnknownKeysAddNothingAndPlayNothing) {
    open("csd/Nowhere.csb");
    // The second way to open a screen has to fail as quietly: no empty scene may be pushed, so the
    // depth stays 1.
    LayerPush scene("csd/Nowhere.csb");
    scene.mode = LayerPush::M_new_scene;
    ui().pushLayer(scene);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(popupNames().empty());
    EXPECT_EQ(director().getSceneDepth(), 1u);
}

TEST_F(UIManagerTest, APopupWithBannerAndOutsideClose) {
    LayerPush push("csd/A.csb");
    push.title = "Bag";
    push.hideBannerChat = true;
    push.closeOnOutsideTouch = true;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
    auto* layer = ui().getPopups().at(0);
    // The banner is a child of the popup, not of the scene, so it goes when its popup goes.
    auto* banner = dynamic_cast<TestBanner*>(layer->getChildByTag(UIManager::kBannerTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->title, "Bag");
    EXPECT_TRUE(banner->chatHidden);
    // The banner's own chain tells it that it sits on a popup.
    int bannerChain = 0;
    EXPECT_TRUE(Param::read(banner->getParam(), bannerChain));
    EXPECT_EQ(bannerChain, UIManager::kPopupBannerParam);

    auto& touches = director().getTouchDispatcher();
    // A whole touch, began and ended, at a corner of the window closes the popup and takes it off
    // the list.
    touches.touchBegan(1, {5, 5});
    touches.touchEnded(1, {5, 5});
    EXPECT_TRUE(popupNames().empty());
}

// However a screen is opened, its banner is named: after the opener's title, else after the screen's own title in
// the table of screens; a screen that the table gives none shows what its opener gives.
TEST_F(UIManagerTest, ABannerTakesTheOpenersTitleElseTheScreensOwn) {
    // The last argument is the screen's own title, given as a text key. It has to go through the
    // text table to come out as "Bag".
    UIFactory::getInstance()->registerLayer(
        "csd/Titled.csb", [] { return engine::Ref<BaseLayer>(engine::make<TestScreen>("csd/Standard.csb")); },
        "bag.layerTitle");
    Localization::getInstance()->addLocalization("bag.layerTitle", "Bag");
    struct Case {
        const char* key;
        const char* title;
        int mode;
        const char* shown;
    };
    // The opener's title comes first, so "Storage" hides "Bag". With an empty title the screen's
    // own is used in a popup and in a pushed scene alike, and csd/A.csb, which has none, shows an
    // empty banner.
    for (const Case& each :
         {Case{"csd/Titled.csb", "", LayerPush::M_popup, "Bag"},
          Case{"csd/Titled.csb", "", LayerPush::M_new_scene, "Bag"},
          Case{"csd/Titled.csb", "Storage", LayerPush::M_popup, "Storage"},
          Case{"csd/A.csb", "Storage", LayerPush::M_popup, "Storage"}, Case{"csd/A.csb", "", LayerPush::M_popup, ""}}) {
        SCOPED_TRACE(std::string(each.key) + " titled \"" + each.title + "\"");
        LayerPush push(each.key);
        push.title = each.title;
        push.mode = each.mode;
        ui().pushLayer(push);
        // Works for both modes, since a pushed scene is the current one by now and the layer is
        // its direct child.
        engine::Node* layer = ui().getCurrentScene()->getChildByName(each.key);
        ASSERT_NE(layer, nullptr);
        auto* banner = dynamic_cast<TestBanner*>(layer->getChildByTag(UIManager::kBannerTag));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->title, each.shown);
        // Each case takes away what it opened. A layer left over from the case before has the same
        // name and would be found in place of the new one.
        if (each.mode == LayerPush::M_new_scene) {
            LayerPop leave;
            leave.mode = LayerPop::M_leave_scene;
            ui().popLayer(leave);
        } else {
            ui().removePopup(1);
        }
    }
}

TEST_F(UIManagerTest, APopupTakesEveryTouchInsideItsRootPanelAndNoneBesideIt) {
    // A popup smaller than the window, whose row lets its touches go on, as list rows do.
    files.write("csd/Small.xml", R"(<layout size="640,960">
  <panel name="panel_root" size="300,200" anchor="0,0" pos="170,380">
    <panel name="panel_row" size="300,50" anchor="0,0" pos="0,0" touch="true" swallow="false"/>
  </panel>
</layout>)");
    addScreen("csd/Small.csb", {}, "csd/Small.csb");
    // The screen under: one button over the whole window.
    const auto under = engine::Panel::create();
    under->setAnchorPoint({0, 0});
    under->setContentSize({640, 960});
    under->setTouchEnabled(true);
    int reachedUnder = 0;
    under->addTouchEventListener([&reachedUnder](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::began) ++reachedUnder;
    });
    first->addChild(under);
    // Both rounds expect the same counts: closing on an outside touch must not change who gets the
    // touch.
    for (const bool outsideClose : {false, true}) {
        SCOPED_TRACE(outsideClose ? "closing on an outside touch" : "not closing on an outside touch");
        LayerPush push = popup("csd/Small.csb");
        push.closeOnOutsideTouch = outsideClose;
        ui().pushLayer(push);
        BaseLayer* shown = ui().getPopups().back();
        int reachedRow = 0;
        dynamic_cast<engine::Widget*>(shown->findDescendant("panel_row"))
            ->addTouchEventListener([&reachedRow](engine::Widget*, engine::TouchEventType type) {
                if (type == engine::TouchEventType::began) ++reachedRow;
            });
        auto& touches = director().getTouchDispatcher();
        const auto touch = [&touches](engine::Vec2 at) {
            touches.touchBegan(1, at);
            // Cancelled and not ended: a full touch beside the popup would close it in the second
            // round, and the cases after it would have no popup to test.
            touches.touchCancelled(1);
        };
        const struct {
            engine::Vec2 at;
            int row;
            int under;
        } cases[] = {
            {{320, 480}, 0, 0},  // inside, where the popup has nothing
            {{320, 400}, 1, 0},  // on the row, which lets the touch go on: the popup still keeps it
            {{320, 700}, 0, 1},  // above the popup
            {{100, 400}, 0, 1},  // beside it
        };
        for (const auto& each : cases) {
            // The counters keep running, so each case compares the difference that its own touch
            // made.
            const int rowBefore = reachedRow;
            const int underBefore = reachedUnder;
            touch(each.at);
            EXPECT_EQ(reachedRow - rowBefore, each.row) << each.at.x << ", " << each.at.y;
            EXPECT_EQ(reachedUnder - underBefore, each.under) << each.at.x << ", " << each.at.y;
        }
        // The popup's bounds go where its root panel goes.
        shown->getRootPanel()->setPosition({170, 0});
        const int underBefore = reachedUnder;
        touch({320, 480});
        touch({320, 100});
        EXPECT_EQ(reachedUnder - underBefore, 1);
        // The next round needs a popup of its own, so this one goes first.
        ui().removePopup(1);
    }
}

TEST_F(UIManagerTest, AnOpenChatGivesWayToTheNextPopup) {
    open("csd/A.csb");
    open("csd/B.csb");
    ui().setChatOpen(true);
    // A message that closes by itself shows over the chat and leaves it open.
    LayerPush message = popup("csd/PromptLayer.csb");
    message.mode = LayerPush::M_auto_close_popup;
    message.autoCloseDelay = 1;
    ui().pushLayer(message);
    // The message is in no list, so B, the newest popup, is still there to be taken.
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/A.csb", "csd/B.csb"}));
    EXPECT_NE(first->getChildByName("csd/PromptLayer.csb"), nullptr);
    // With the chat marked as open, an ordinary popup first closes the newest one and then opens.
    // B goes, A stays below and C comes on top.
    open("csd/C.csb");
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"csd/A.csb", "csd/C.csb"}));
}

TEST_F(UIManagerTest, TheNetworkOverlayShowsOnceAndHides) {
    NetworkLoading show(NetworkLoading::S_show);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, show);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, show);
    // The second show finds the overlay in place and adds no other one, so a single hide is enough
    // to clear it.
    EXPECT_EQ(ui().getTopLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(ui().getNetworkLoading()->getLocalZOrder(), UIManager::kNetworkLoadingZ);
    NetworkLoading hide(NetworkLoading::S_hide);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, hide);
    // Hiding when nothing is shown does nothing, and the pointer stays null.
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, hide);
    EXPECT_EQ(ui().getTopLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(ui().getNetworkLoading(), nullptr);
}

TEST_F(UIManagerTest, TheTransferAnimationBlocksTouchesWhileItRuns) {
    // The test holds its own reference, so the node can still be asked for its parent after the
    // manager has let it go.
    const auto animation = engine::Node::create();
    ui().addTransferAnimation(animation);
    EXPECT_EQ(animation->getParent(), ui().getTopLayer());
    // The middle of the 640 by 960 window.
    EXPECT_EQ(animation->getPosition(), engine::Vec2(320, 480));
    // The blocker lies on the scene while the animation is on the top layer, so the removal has
    // two places to clean up.
    EXPECT_NE(first->getChildByName(UIManager::kTouchBlockerName), nullptr);
    ui().removeTransferAnimation();
    EXPECT_EQ(animation->getParent(), nullptr);
    EXPECT_EQ(first->getChildByName(UIManager::kTouchBlockerName), nullptr);
}

}  // namespace
