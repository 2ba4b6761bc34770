// The gank frame: the outline of a city's four tiles, the area the finger may drag it in with the edge scroll, what
// it tells the world map while dragged, and its popup's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "core/ScreenFixture.h"
#include "core/message/LayerMessage.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "world/screens/GankLayer.h"
#include "world/screens/TrasferCityConfimPopup.h"

namespace {

// The confirmation popup's layout, with every widget it binds.
constexpr auto kPopupLayout = R"(<layout size="320,120">
  <panel name="panel_root" size="320,120">
    <panel name="panel_warp" size="320,120">
      <button name="btn_exit" size="40,40" pos="290,90"/>
      <button name="btn_confirm" size="160,50" pos="80,20"/>
      <button name="btn_warp" size="160,50" pos="80,20">
        <text name="word_confirm" size="100,30"/>
        <text name="word_amount" size="60,30"/>
        <image name="img_icon" size="30,30"/>
      </button>
    </panel>
  </panel>
</layout>)";

// Outlives the dispatch: the listener sees the message for the length of its call, so the type is
// copied and the param is held by a Ref for the checks that follow.
struct Told {
    LayerMessage::MessageType type;
    engine::Ref<Param> param;
};

class GankFrame : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(director().openWindow({.title = "gank", .frameSize = {640, 960}, .headless = true}));
        scene = runScene();
        // One tile's outline, 256 x 128 as on the world map.
        engine::Image tile{256, 128, std::vector<std::uint8_t>(256 * 128 * 4, 255)};
        // The frame finds its picture under kFrameSprite, so the name has to be registered before
        // createRangeFrame runs. Half of 256 x 128 gives the offsets of 128 and 64 that the first
        // test expects.
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(engine::Texture::create(tile)),
                                                          GankLayer::kFrameSprite);
        // The layout file and the layer class both have to be in place before createRangeFrame
        // builds the popup from them.
        files.write("csd/WarpConfirmPopup.xml", kPopupLayout);
        UIFactory::getInstance()->registerLayer<TrasferCityConfimPopup>();
        listening = EventManager::getInstance()->listen("BigMapLayer", [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) told.push_back({layer->type, layer->param});
        });
        container = engine::Node::create();
        scene->addChild(container.get());
        frame = GankLayer::create();
        scene->addChild(frame.get());
        frame->createRangeFrame({320, 600}, engine::Rect(0, 0, 640, 720), container.get());
    }
    void TearDown() override {
        // The callback captures this, so the subscription ends first and nothing sent during the
        // teardown lands in told.
        listening = engine::Subscription();
        frame = nullptr;
        container = nullptr;
        scene = nullptr;
        while (director().getSceneDepth() > 0) director().popScene();
        // The cache is shared, so the picture added in SetUp would otherwise still be there for
        // the next test.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        director().closeWindow();
        ScreenFixture::TearDown();
    }

    static engine::Touch at(engine::Vec2 point) {
        engine::Touch touch;
        touch.location = point;
        return touch;
    }
    std::vector<LayerMessage::MessageType> types() const {
        std::vector<LayerMessage::MessageType> list;
        for (const Told& one : told) list.push_back(one.type);
        return list;
    }

    engine::Scene* scene = nullptr;
    engine::Ref<engine::Node> container;
    engine::Ref<GankLayer> frame;
    std::vector<Told> told;
    engine::Subscription listening;
};

TEST_F(GankFrame, FourTileOutlinesMakeACitysBlockAndThePopupHangsBelow) {
    engine::Node* outline = frame->getRangeFrame();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->getParent(), container.get());
    EXPECT_EQ(outline->getPosition(), engine::Vec2(320, 600));
    const std::vector<engine::Vec2> places = {{0, 64}, {0, -64}, {-128, 0}, {128, 0}};
    for (int tag = 1; tag <= 4; ++tag) {
        engine::Node* piece = outline->getChildByTag(tag);
        ASSERT_TRUE(piece) << tag;
        EXPECT_EQ(piece->getPosition(), places[static_cast<std::size_t>(tag - 1)]) << tag;
    }
    // The left piece spans x from -256 to 0 and the right one from 0 to 256, which makes 512; the
    // upper and lower pieces make 128 + 128 = 256.
    EXPECT_EQ(frame->getFrameExtent(), engine::Size(512, 256));
    ASSERT_TRUE(frame->getPopup()) << warningLines();
    EXPECT_EQ(frame->getPopup()->getPosition(), engine::Vec2(320, 420));
    EXPECT_TRUE(frame->getPopup()->widget("btn_confirm").isVisible());
    EXPECT_FALSE(frame->getPopup()->widget("btn_warp").isVisible());

    // Built once: a second call only places the popup again.
    frame->createRangeFrame({100, 500}, engine::Rect(0, 0, 640, 720), container.get());
    EXPECT_EQ(frame->getRangeFrame(), outline);
    EXPECT_EQ(container->getChildren().size(), 1u);
    EXPECT_EQ(frame->getPopup()->getPosition(), engine::Vec2(100, 320));
}

TEST_F(GankFrame, TheFingerIsKeptInTheAllowedAreaAndBeyondItTheMapScrolls) {
    // Panel 640 x 720, frame 512 x 256: x from 256 to 384, y from 256 + 120 to 720 - 256.
    struct Case {
        engine::Vec2 finger;
        engine::Vec2 kept;
        engine::Vec2 step;
    };
    // The step is a tenth of the distance outside the area, positive to the left of it or below
    // it: x = 241 gives (256 - 241) / 10 = 1.5 and x = 404 gives (384 - 404) / 10 = -2. The last
    // row leaves the area on both axes at once.
    const Case cases[] = {
        {{300, 400}, {300, 400}, {0, 0}}, {{241, 400}, {256, 400}, {1.5f, 0}},  {{404, 400}, {384, 400}, {-2, 0}},
        {{300, 356}, {300, 376}, {0, 2}}, {{300, 500}, {300, 464}, {0, -3.6f}}, {{0, 720}, {256, 464}, {25.6f, -25.6f}},
    };
    for (const Case& c : cases) {
        engine::Vec2 point = c.finger;
        // updatePos writes the kept point back into its argument. One frame serves the whole
        // table, so the rows also show that an old step does not linger: after x gave -2, the
        // finger at (300, 356) has an x step of 0.
        frame->updatePos(point);
        EXPECT_EQ(point, c.kept);
        EXPECT_NEAR(frame->getScrollStep().x, c.step.x, 1e-4);
        EXPECT_NEAR(frame->getScrollStep().y, c.step.y, 1e-4);
        // The popup hangs 180 below the kept point, not the finger: (0, 720) puts it at (256,
        // 284).
        EXPECT_EQ(frame->getPopup()->getPosition(), engine::Vec2(c.kept.x, c.kept.y - 180));
    }
}

TEST_F(GankFrame, ADragReportsTheFingerEveryFrameOnceItHasMovedTenPoints) {
    ASSERT_TRUE(frame->onTouchBegan(at({300, 400})));
    frame->onTouchMoved(at({309, 400}));
    frame->update(1.0f / 60);
    EXPECT_TRUE(told.empty());

    frame->onTouchMoved(at({230, 400}));
    engine::Vec2 point = frame->getCurrentPoint();
    // point is a copy, so moving it to x = 256 leaves the frame's own current point at 230, which
    // is what the reports below carry. The call sets the step to (256 - 230) / 10 = 2.6.
    frame->updatePos(point);
    frame->update(1.0f / 60);
    frame->update(1.0f / 60);
    // Two updates without a new touch give two reports, so a finger resting beyond the edge goes
    // on asking for the scroll.
    ASSERT_EQ(told.size(), 2u);
    for (const Told& one : told) {
        EXPECT_EQ(one.type, LayerMessage::MT_gank_frame_move);
        engine::Vec2 step;
        engine::Vec2 finger;
        ASSERT_TRUE(Param::read(one.param.get(), step, finger));
        EXPECT_NEAR(step.x, 2.6f, 1e-4);
        EXPECT_EQ(finger, engine::Vec2(230, 400));
    }

    // Up again: no more reports, and the frame stays for the confirmation.
    told.clear();
    frame->onTouchEnded(at({230, 400}));
    frame->update(1.0f / 60);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(frame->getScrollStep(), engine::Vec2(0, 0));
    EXPECT_FALSE(frame->isDragging());
}

TEST_F(GankFrame, TheColourAndTheConfirmButtonFollowTheTargetAndThePopupAnswersTheMap) {
    frame->setRangeFrameColor(engine::colors::kGreen, true);
    for (int tag = 1; tag <= 4; ++tag) {
        EXPECT_EQ(frame->getRangeFrame()->getChildByTag(tag)->getColor(), engine::colors::kGreen);
    }
    auto& confirm = frame->getPopup()->widget("btn_confirm");
    EXPECT_TRUE(confirm.isTouchEnabled());
    frame->setRangeFrameColor(engine::colors::kWhite, false);
    // The flag passed with the colour rules the button, and switching it off has to stop touches
    // as well as change the button's enabled state.
    EXPECT_FALSE(confirm.isTouchEnabled());
    EXPECT_FALSE(confirm.isEnabled());

    frame->onTouchBegan(at({300, 400}));
    frame->onTouchMoved(at({350, 420}));
    frame->onConfimBtnClick();
    // No update ran after the move, so the drag itself has reported nothing and the confirmation
    // stands alone.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, LayerMessage::MT_gank_confirm);
    engine::Vec2 point;
    ASSERT_TRUE(Param::read(told[0].param.get(), point));
    EXPECT_EQ(point, engine::Vec2(350, 420));
    EXPECT_FALSE(frame->isDragging());

    frame->onExitBtnClick();
    frame->touchMoveOut();
    // The close button and touchMoveOut send the same message, one for each call. The list needs
    // its outer parentheses because the macro would otherwise split it at its commas.
    EXPECT_EQ(types(),
              (std::vector<LayerMessage::MessageType>{LayerMessage::MT_gank_confirm, LayerMessage::MT_gank_frame_remove,
                                                      LayerMessage::MT_gank_frame_remove}));
}

}  // namespace
