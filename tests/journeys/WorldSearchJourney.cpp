// The world search popup against the local server, its answer scripted: opened from the HUD's search button over
// the world map, a closed kind is refused, the level follows the buttons, the slider and typing, and a search
// centres the map on the target the server found and lowers the searches left.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TextReceiver.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CVelmaraLayer.h"

using namespace std::chrono_literals;

namespace {

// The enemy city the scripted server finds.
const engine::Vec2 kFound{607, 597};
// "Search_Count" of the initial values.
constexpr int kSearches = 20;
constexpr engine::Color kSearchesLeftColour{170, 222, 224, 255};

class WorldSearch : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        // A search answers with the nearest target of its kind and one search more made.
        server().replace<MsgProto::MsgC2SReqSearch>([this](const MsgProto::MsgC2SReqSearch& request) {
            MsgProto::MsgS2CAckSearch answer;
            answer.set_m_search_type(request.m_search_type());
            answer.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(kFound.x));
            answer.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(kFound.y));
            server().push(answer);
            MsgProto::MsgS2CUpdateRoleInfo update;
            update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Search_Count_Update);
            const std::uint32_t made = ++m_made;
            update.add_m_values(std::string(reinterpret_cast<const char*>(&made), sizeof made));
            server().push(update);
        });
        tap("btn_velmara");
        advance(0.5s);
    }

    CVelmaraLayer& popup() const { return *dynamic_cast<CVelmaraLayer*>(require(CVelmaraLayer::getKey())); }
    // The cell of the strip at that index.
    void tapKind(int index) {
        engine::Node* strip = require("Panel_1");
        const engine::Vec2 corner = strip->convertToWorldSpace({0, 0});
        tapAt(corner + engine::Vec2(CVelmaraLayer::kCellSide * (index + 0.5f), CVelmaraLayer::kCellSide / 2));
        advance(0.3s);
    }
    engine::Vec2 mapCentreTile() const { return worldMap().getTilePositionAt(worldMap().getMapCenterPosition()); }

    std::uint32_t m_made = 0;
};

TEST_F(WorldSearch, TheLevelFollowsTheButtonsTheSliderAndTyping) {
    ASSERT_TRUE(isShown(CVelmaraLayer::getKey()));
    // The mines of the tables go up to level 3.
    EXPECT_EQ(textOf("TextField_input"), "0/3");
    EXPECT_EQ(textOf("Text_num"), std::to_string(kSearches));
    savePicture("world/search.png");

    tap("Button_minus");
    EXPECT_EQ(popup().getChosenLevel(), 0) << "not below 0";
    for (int i = 0; i < 2; ++i) tap("Button_add");
    EXPECT_EQ(textOf("TextField_input"), "2/3");
    auto* slider = dynamic_cast<engine::Slider*>(require("Slider_2"));
    EXPECT_EQ(slider->getPercent(), 666);

    // The right end of the slider: the top level.
    const engine::Size size = slider->getContentSize();
    tapAt(slider->convertToWorldSpace({size.width - 1, size.height / 2}));
    advance(0.1s);
    EXPECT_EQ(popup().getChosenLevel(), 2) << "the slider's 996 floors to 2";

    // Typed above the top: the top, and the slider follows.
    tap("TextField_input");
    auto& keyboard = director().getKeyboard();
    for (int i = 0; i < 6; ++i) keyboard.editKey(engine::EditKey::backspace);
    type("17");
    keyboard.clearFocus();
    advance(0.1s);
    EXPECT_EQ(textOf("TextField_input"), "3/3");
    EXPECT_EQ(slider->getPercent(), 1000);
    // At the top the knob stands clear of the plus button beside the slider's end, as at the bottom of the minus.
    const engine::SpriteFrame* knob = engine::SpriteFrameCache::shared().getSpriteFrameByName("slider_thumb.png");
    ASSERT_TRUE(knob);
    const float knobHalf = knob->getOriginalSize().width / 2;
    const engine::Node* plus = require("Button_add");
    const engine::Node* minus = require("Button_minus");
    EXPECT_LT(slider->convertToWorldSpace({size.width, 0}).x + knobHalf, plus->convertToWorldSpace({0, 0}).x);
    EXPECT_GT(slider->convertToWorldSpace({0, 0}).x - knobHalf,
              minus->convertToWorldSpace({minus->getContentSize().width, 0}).x);
    // Letters keep the level and the field is written again.
    tap("TextField_input");
    type("x");
    keyboard.clearFocus();
    advance(0.1s);
    EXPECT_EQ(textOf("TextField_input"), "3/3");

    // The second kind tops out at 6 and starts again at 0.
    tapKind(1);
    EXPECT_EQ(popup().getSelectedIndex(), 1);
    EXPECT_EQ(textOf("TextField_input"), "0/6");
}

TEST_F(WorldSearch, AClosedKindIsRefusedAndASearchCentresTheMap) {
    tap("Button_add");
    tapKind(2);
    EXPECT_EQ(textOf("text_prompt"), "Coming soon.");
    EXPECT_EQ(popup().getSelectedIndex(), 0) << "the closed kind is not chosen";
    EXPECT_EQ(popup().getChosenLevel(), 1);
    advance(1.5s);

    tapKind(1);
    tap("Button_8");
    advance(1s);
    const auto searches = server().received<MsgProto::MsgC2SReqSearch>();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].m_search_type(), 2u);
    const engine::Vec2 centre = mapCentreTile();
    EXPECT_LE(centre.distance(kFound), 1.5f) << "the map looks at the target, not at " << centre.x << "," << centre.y;
    EXPECT_EQ(textOf("Text_num"), std::to_string(kSearches - 1));
    EXPECT_TRUE(isShown(CVelmaraLayer::getKey())) << "outside the guide the popup stays";

    // The count of the searches left turns red once none is left.
    const struct {
        std::uint32_t made;
        engine::Color colour;
    } counts[] = {{kSearches - 1, kSearchesLeftColour}, {kSearches, engine::colors::kRed}};
    for (const auto& c : counts) {
        m_made = c.made - 1;
        tap("Button_8");
        advance(1s);
        const auto* left = dynamic_cast<engine::Text*>(require("Text_num"));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->getString(), std::to_string(kSearches - static_cast<int>(c.made)));
        EXPECT_EQ(left->getTextColor(), c.colour) << c.made;
    }
}

TEST_F(WorldSearch, AnAnswerOffTheMapOrOfAnotherShapeMovesNothing) {
    const engine::Vec2 before = mapCentreTile();
    Utils::broadcastLayerMessage(LayerMessage::MT_search_answered, Param::createParam(2, engine::Vec2(40, 40)));
    advance(0.5s);
    EXPECT_FALSE(isShown("csd/PromptLayer.csb")) << "another shape is no answer";
    EXPECT_EQ(mapCentreTile(), before);

    Utils::broadcastLayerMessage(LayerMessage::MT_search_answered, Param::createParam(2, 1200.0f, 5.0f));
    advance(0.3s);
    EXPECT_EQ(textOf("text_prompt"), "There is no such place on the map.");
    advance(1s);
    EXPECT_EQ(mapCentreTile(), before);
}

}  // namespace
