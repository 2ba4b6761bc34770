// Opening and closing popups through the helpers: what a push asks for, and which popups each way of closing takes.
// Also the two small generic popups, the floating prompt and the confirmation box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Lets the tests tell popups apart by their text: openBox opens a confirmation box with a given
// content, and openBoxes reads the contents back in the order of the popup list.
class PopupsTest : public PopupFixture {
protected:
    // The push that the helper sends, for a key that no screen answers.
    static std::optional<LayerPush> pushOf(const std::function<void()>& send) {
        std::optional<LayerPush> seen;
        // Listens only until pushOf returns, so the push has to arrive while send runs. It is
        // copied out of the message; with several pushes the last one wins, and with none the
        // result is empty.
        const engine::Subscription listening =
            EventManager::getInstance()->listen(EventManager::kUiChannel, [&](BaseMessage& message) {
                if (const auto* push = message.as<LayerPush>()) seen = *push;
            });
        send();
        return seen;
    }

    static void openBox(const std::string& text, bool onTopLayer = false) {
        Utils::createPopup(CommonPopupBoxLayer::getKey(), "", Param::createParam(text), false, false, onTopLayer, 1, 1,
                           0, false, false);
    }

    // Works only while each open popup has a "word_content" text; for one without it, find reports
    // a failure.
    static std::vector<std::string> openBoxes() {
        std::vector<std::string> texts;
        for (BaseLayer* popup : popups()) texts.push_back(find<engine::Text>(*popup, "word_content").getString());
        return texts;
    }
};

TEST_F(PopupsTest, TheHelpersAskForWhatTheirArgumentsSay) {
    const auto plain =
        pushOf([] { Utils::createPopup("csd/None.csb", "", nullptr, false, false, false, 1, 1, 0, false, false); });
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->key, "csd/None.csb");
    EXPECT_EQ(plain->mode, LayerPush::M_popup);
    EXPECT_EQ(plain->zOrder, LayerPush::kDefaultZOrder);
    EXPECT_FALSE(plain->showBanner);
    EXPECT_FALSE(plain->closeOnOutsideTouch);
    EXPECT_FALSE(plain->param);

    const auto chain = Param::createParam(5);
    // Each argument but the key differs from the plain push above, so one that the helper ignored
    // would show.
    const auto full =
        pushOf([&] { Utils::createPopup("csd/None.csb", "Shop", chain, true, true, true, 2, 0, 7, true, true); });
    ASSERT_TRUE(full);
    EXPECT_EQ(full->title, "Shop");
    // The push carries the same chain object, not a copy of it.
    EXPECT_EQ(full->param.get(), chain.get());
    EXPECT_TRUE(full->closeOnOutsideTouch && full->showBanner && full->onTopLayer && full->keep &&
                full->hideBannerChat);
    EXPECT_EQ(full->bannerType, 2);
    // The eighth argument picks the mode: 0 gives a new scene here, 1 gave a popup in the plain
    // push.
    EXPECT_EQ(full->mode, LayerPush::M_new_scene);
    EXPECT_EQ(full->zOrder, 7);
    EXPECT_EQ(full->autoCloseDelay, 0);

    // The self-closing popup takes only its key, time and chain; its last argument changes nothing.
    for (const int unused : {0, 9}) {
        const auto automatic = pushOf([&] { Utils::createPopupAuto("csd/None.csb", 1.8f, chain, unused); });
        ASSERT_TRUE(automatic);
        EXPECT_EQ(automatic->mode, LayerPush::M_auto_close_popup);
        EXPECT_FLOAT_EQ(automatic->autoCloseDelay, 1.8f);
        EXPECT_TRUE(automatic->title.empty());
        EXPECT_TRUE(automatic->showBanner);
        EXPECT_FALSE(automatic->closeOnOutsideTouch || automatic->onTopLayer || automatic->keep);
        EXPECT_EQ(automatic->bannerType, 1);
        EXPECT_EQ(automatic->zOrder, 0);
        EXPECT_EQ(automatic->param.get(), chain.get());
    }
    // TearDown fails the test on a leftover warning, so the expected ones are dropped here.
    warnings.clear();  // the factory has no screen for the key
}

TEST_F(PopupsTest, EachWayOfClosingTakesItsOwnPopups) {
    openBox("one");
    openBox("two");
    openBox("three");
    ASSERT_EQ(openBoxes(), (std::vector<std::string>{"one", "two", "three"}));

    // Itself only, whatever opened after it; anything that is no popup stays as it is.
    BaseLayer* two = popups()[1];
    // The list runs from oldest to newest, so index 1 is the second box opened. The pointer is a
    // bare one and is not used after this call.
    Utils::removePopupSelf(two);
    EXPECT_EQ(openBoxes(), (std::vector<std::string>{"one", "three"}));
    // Held by a reference, so its parent can still be asked for below even if the call had taken
    // it off the scene.
    const engine::Ref<engine::Node> stranger = engine::Node::create();
    scene()->addChild(stranger);
    Utils::removePopupSelf(stranger);
    Utils::removePopupSelf(nullptr);
    EXPECT_EQ(openBoxes(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(stranger->getParent(), scene());

    // All of the scene's popups; the one on the top layer stays.
    openBox("top", true);
    Utils::removePopup(true);
    EXPECT_EQ(openBoxes(), std::vector<std::string>{"top"});

    // The newest one.
    openBox("four");
    Utils::removePopup(false);
    EXPECT_EQ(openBoxes(), std::vector<std::string>{"top"});
    openBox("five");
    openBox("six");
    // A number is a count of the newest popups to close, unlike a bool: removePopup(1) takes "six"
    // and leaves "five", where removePopup(true) would take all of the scene's popups. Swapping
    // the literal changes the meaning.
    Utils::removePopup(1);
    EXPECT_EQ(openBoxes(), (std::vector<std::string>{"top", "five"}));
    // More than there are: all of them, and no more.
    Utils::removePopup(5);
    // Two popups were left, "top" and "five", and five were asked for. Counting down from the
    // newest also reaches the top layer, which removePopup(true) had spared.
    EXPECT_TRUE(openBoxes().empty());
    EXPECT_EQ(UIManager::getInstance()->getTopLayer()->getChildByTag(UIManager::kTopPopupTag), nullptr);
}

TEST_F(PopupsTest, ThePromptGrowsInStaysThenRisesWhileItFades) {
    Utils::createPopupAuto(PropmtLayer::getKey(), 1.8f, Param::createParam(std::string("Saved")), 0);
    auto* prompt = dynamic_cast<PropmtLayer*>(scene()->getChildByName(PropmtLayer::getKey()));
    // If the layer is not found under its key as a name, it is looked for by type among the
    // scene's children.
    if (!prompt) {
        for (const auto& child : scene()->getChildren()) {
            if (auto* layer = dynamic_cast<PropmtLayer*>(child.get())) prompt = layer;
        }
    }
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), UIManager::kAutoPopupZ);
    // Keeps the layer alive after the UI manager has removed it, so that the last check can still
    // ask for its parent.
    const engine::Ref<PropmtLayer> keep(prompt);
    engine::Node& popup = find(*prompt, "popup_root");
    EXPECT_EQ(find<engine::Text>(popup, "text_prompt").getString(), "Saved");
    const engine::Vec2 start = popup.getPosition();
    EXPECT_EQ(popup.getOpacity(), 0);
    EXPECT_FLOAT_EQ(popup.getScale(), PropmtLayer::kStartScale);

    // Time passes in whole frames of 1/60 second: 0.32 is 19.2 frames, and 19 are run because the
    // rest is under half a frame.
    advance(0.32f);
    EXPECT_EQ(popup.getOpacity(), 255);
    EXPECT_FLOAT_EQ(popup.getScale(), 1.0f);
    advance(0.45f);
    // 46 frames in, about 0.77 seconds, the prompt is fully shown and has not begun to rise.
    EXPECT_EQ(popup.getOpacity(), 255);
    EXPECT_EQ(popup.getPosition(), start);
    advance(0.5f);
    // At 76 frames, about 1.27 seconds, it is on its way: partly faded and between its start and
    // its full height.
    EXPECT_LT(popup.getOpacity(), 255);
    EXPECT_GT(popup.getPosition().y, start.y);
    EXPECT_LT(popup.getPosition().y, start.y + PropmtLayer::kRiseDistance);
    // Near the end of the last second it has almost risen and faded all the way.
    advance(0.48f);
    // This is frame 105, or 1.75 seconds, with 0.05 still to go; the margins of 10 in opacity and
    // 12 in height allow for that rest.
    EXPECT_LE(popup.getOpacity(), PropmtLayer::kFadedOpacity + 10);
    EXPECT_GT(popup.getPosition().y, start.y + PropmtLayer::kRiseDistance - 12);
    // The UI manager closes the layer when its time is up.
    advance(0.1f);
    // The last 6 frames bring the total to 111, or 1.85 seconds, which is past the 1.8 asked for.
    EXPECT_EQ(prompt->getParent(), nullptr);
}

// A chain handed to the confirmation box, with what the box has to show for it.
struct BoxCase {
    engine::Ref<Param> chain;
    std::string title;
    std::string content;
    // Whether the payment panel is visible, which takes a third value in the chain.
    bool payment;
    std::string gold;
    std::string picture = "normal/icon_gold.png";  // the layout's own without a fourth value
};

TEST_F(PopupsTest, TheConfirmationBoxReadsItsChainByCountAndConfirmsOnce) {
    // The number of values decides what each one means. A single value is the content and not the
    // title; with two, the title comes first; a third is the amount of gold and a fourth names the
    // picture, so "icon_circle" replaces the layout's own. A null chain still opens a box, with
    // both texts empty.
    const std::vector<BoxCase> cases = {
        {Param::createParam(std::string("Buy?")), "", "Buy?", false, ""},
        {Param::createParam(std::string("Shop"), std::string("Buy?")), "Shop", "Buy?", false, ""},
        {Param::createParam(std::string("Shop"), std::string("Buy?"), 250), "Shop", "Buy?", true, "250"},
        {Param::createParam(std::string("Shop"), std::string("Buy?"), 30, std::string("icon_circle")), "Shop", "Buy?",
         true, "30", "normal/img_common.png"},
        {Param::createParam(std::string("Shop"), std::string("Buy?"), 30, std::string("icon_gold")), "Shop", "Buy?",
         true, "30"},
        {nullptr, "", "", false, ""},
    };
    int confirmed = 0;
    const engine::Subscription probe = EventManager::getInstance()->listen("BoxProbe", [&](BaseMessage& message) {
        const auto* note = message.as<LayerMessage>();
        if (note && note->type == LayerMessage::MT_confirm_box_ok) ++confirmed;
    });
    // Registers the probe's channel by name, so that the box's confirmation reaches the listener
    // above. Both subscriptions are held to the end of the test, and the count therefore covers
    // all of its boxes.
    const engine::Subscription onList = EventManager::getInstance()->setEventName("BoxProbe");
    for (const BoxCase& test : cases) {
        SCOPED_TRACE(test.gold + test.content);
        Utils::createPopup(CommonPopupBoxLayer::getKey(), "", test.chain, false, false, false, 1, 1, 0, false, false);
        // Fatal on purpose, since front() below needs a popup; exactly one also means that the box
        // of the case before is gone.
        ASSERT_EQ(popups().size(), 1u);
        BaseLayer& box = *popups().front();
        EXPECT_EQ(find<engine::Text>(box, "word_title").getString(), test.title);
        EXPECT_EQ(find<engine::Text>(box, "word_content").getString(), test.content);
        EXPECT_EQ(find(box, "panel_payment").isVisible(), test.payment);
        if (test.payment) EXPECT_EQ(find<engine::Text>(box, "word_gold").getString(), test.gold);
        EXPECT_EQ(find<engine::ImageView>(box, "img_gold").getImageName(), test.picture);
        tap(find(box, "btn_exit"));
        EXPECT_TRUE(popups().empty());
    }
    // Each box so far was closed by its exit button, which must not count as a confirmation.
    EXPECT_EQ(confirmed, 0);

    openBox("Sure?");
    tap(find(*popups().front(), "btn_confirm"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(popups().empty());
}

// The gold picture and its figure are centred as a pair, for a short figure as for a long one.
TEST_F(PopupsTest, TheConfirmationBoxCentresTheGoldWithItsFigure) {
    // One, three and seven digits give figures of clearly different widths.
    for (const int gold : {5, 250, 1234567}) {
        SCOPED_TRACE(gold);
        Utils::createPopup(CommonPopupBoxLayer::getKey(), "",
                           Param::createParam(std::string("Shop"), std::string("Buy?"), gold), false, false, false, 1,
                           1, 0, false, false);
        ASSERT_EQ(popups().size(), 1u);
        BaseLayer& box = *popups().front();
        const auto& panel = find(box, "panel_payment");
        const auto& picture = find<engine::ImageView>(box, "img_gold");
        const auto& figure = find<engine::Text>(box, "word_gold");
        // The left edge is the position less the part of the width that lies before the anchor: at
        // x 100, 40 wide and anchored at 0.5, it is 100 - 20 = 80.
        const float left = picture.getPosition().x - picture.getContentSize().width * picture.getAnchorPoint().x;
        const float figureLeft = figure.getPosition().x - figure.getContentSize().width * figure.getAnchorPoint().x;
        // The pair ends where the text of the figure ends, so its measured text width counts here
        // and not the width of its node.
        const float right = figureLeft + figure.getTextSize().width;
        EXPECT_GT(figureLeft, picture.getPosition().x + picture.getContentSize().width / 2 - 1);  // side by side
        // The middle of the pair has to fall on the middle of the panel, within one unit: edges at
        // 60 and 140 give 100, right for a panel 200 wide.
        EXPECT_NEAR((left + right) / 2, panel.getContentSize().width / 2, 1);
        // Closes the box before the next figure, which again expects to find exactly one popup.
        Utils::removePopup(true);
    }
}

}  // namespace
