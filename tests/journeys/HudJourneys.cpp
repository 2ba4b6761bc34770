// The main HUD over a scene, as the player sees it after login: its figures follow the player updates, the
// server's notices scroll by in the strip, the newest chat line shows in its chat strip.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "config/LocalizationManager.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/util/NumberFormat.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "social/state/ChatProxy.h"
#include "social/state/ScrollingNoticeProxy.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMainBase = 100;
// The opening effects and the curtain are over by then.
constexpr auto kSettle = 3s;

// A 64-bit resource amount of the player update, as the server encodes it.
std::string le64(std::uint64_t value) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

class Hud : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        UiHooks::getInstance()->isInGame = [] { return true; };
        seedPlayer();
        enterGame();
    }

    void TearDown() override {
        RoleProxy::getInstance()->clear();
        ChatProxy::getInstance()->clear();
        Journey::TearDown();
    }

    static void seedPlayer() {
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        role = DataStruct::RoleInfo();
        role.m_name = "Vega";
        role.m_level = 12;
        role.m_gold = 350;
        role.m_power = 48210;
        role.m_castle.m_food = 12400;
        role.m_castle.m_iron = 8100;
        role.m_castle.m_crystal = 2600;
        role.m_castle.m_vipLevel = 3;
        DataStruct::BuildInfo mainBase;
        mainBase.m_type = kMainBase;
        mainBase.m_level = 16;
        mainBase.m_state = DataStruct::BuildInfo::S_operate;
        role.m_castle.m_builds[kMainBase] = mainBase;
        role.m_castle.m_level = 16;
    }

    // What the loading does: the HUD once, then the first scene with the HUD over it.
    void enterGame() {
        UIManager::getInstance()->createTopAndBottom();
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
        SceneTransfer transfer(TransferLayer::getKey());
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        advance(kSettle);
    }

    static void updateResource(int kind, std::uint64_t amount) {
        MsgProto::MsgS2CUpdateRoleInfo update;
        update.add_m_types(static_cast<MsgProto::MsgS2CUpdateRoleInfo::EType>(kind));
        update.add_m_values(le64(amount));
        deliver(update, [](const unsigned char* body, unsigned short length) {
            RoleProxy::getInstance()->handleMsgS2CUpdateRoleInfo(body, length);
        });
    }

    static void pushNotice(unsigned id, unsigned kind, const std::string& text) {
        MsgProto::MsgS2CAckSysNotify notice;
        notice.mutable_m_node()->set_m_notify_id(id);
        notice.mutable_m_node()->set_m_type(kind);
        notice.mutable_m_node()->set_m_info(text);
        deliver(notice, [](const unsigned char* body, unsigned short length) {
            ScrollingNoticeProxy::getInstance()->handleMsgS2CAckSysNotify(body, length);
        });
    }

    // The figure floating off a text, or empty.
    std::string floatingFigure(std::string_view textName) const {
        for (const auto& child : require(textName)->getChildren()) {
            if (const auto* figure = dynamic_cast<const engine::Text*>(child.get())) return figure->getString();
        }
        return {};
    }

    // The texts of the chat line in the strip, element by element.
    std::vector<std::string> chatLine() const {
        std::vector<std::string> texts;
        for (const auto& child : require("panel_chat_layer>panel_display_layer")->getChildren()) {
            if (const auto* line = dynamic_cast<const engine::RichText*>(child.get())) {
                for (const auto& element : line->getElements()) texts.push_back(element.text);
            }
        }
        return texts;
    }

    static void addWorldMessage(const std::string& sender, const std::string& shortName, const std::string& text) {
        DataStruct::ChatInfo info;
        info.type = DataStruct::ChatInfo::TT_world;
        info.senderName = sender;
        info.guildShortName = shortName;
        info.content = text;
        info.time = 1717200000;
        ChatProxy::getInstance()->worldChatInfos.push_back(info);
    }
};

TEST_F(Hud, ResourcesRiseOnTheHudAfterAnUpdate) {
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(12400));
    EXPECT_EQ(textOf("word_gold"), "350");
    EXPECT_EQ(textOf("word_player_level"), "Lv12");
    savePicture("journey-hud-home.png");

    updateResource(MsgProto::MsgS2CUpdateRoleInfo::E_food, 15400);
    updateResource(MsgProto::MsgS2CUpdateRoleInfo::E_Crystal, 2000);
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(15400));
    EXPECT_EQ(floatingFigure("word_res_food"), "+3000");
    EXPECT_EQ(textOf("word_res_crystal"), Utils::convertNum(2000));
    EXPECT_EQ(floatingFigure("word_res_crystal"), "-600");
    advance(1.5s);
    EXPECT_EQ(floatingFigure("word_res_food"), "") << "the figure floats away in a second";
}

TEST_F(Hud, EachTwinkleStaysInsideItsSlot) {
    // The glows pulse up to this much above their size.
    constexpr float kLargestPulse = 1.15f;
    for (const char* slot : {"panel_top_gold", "panel_res_food", "panel_res_iron", "panel_res_crystal"}) {
        SCOPED_TRACE(slot);
        const std::string path = std::string("panel_top_layer>") + slot;
        const engine::Rect inside = require(path)->getWorldBoundingBox();
        const engine::Node* flicker = require(path + ">node_flicker");
        ASSERT_EQ(flicker->getChildrenCount(), 1u);
        const auto* twinkle = dynamic_cast<const engine::SkeletonAnimation*>(flicker->getChildren().front().get());
        ASSERT_NE(twinkle, nullptr);
        const auto& data = twinkle->getSkeletonData();
        const engine::Vec2 half{data.width * kLargestPulse / 2, data.height * kLargestPulse / 2};
        const engine::Vec2 low = twinkle->convertToWorldSpace({-half.x, -half.y});
        const engine::Vec2 high = twinkle->convertToWorldSpace(half);
        EXPECT_GE(low.x, inside.minX());
        EXPECT_GE(low.y, inside.minY());
        EXPECT_LE(high.x, inside.maxX());
        EXPECT_LE(high.y, inside.maxY());
    }
}

TEST_F(Hud, APushedNoticeScrollsByAndTheMoreImportantOneGoesFirst) {
    pushNotice(100, 1, "Commander Vega took the relic of Orion.");
    EXPECT_EQ(textOf("noticeText"), "Commander Vega took the relic of Orion.");
    EXPECT_TRUE(isShown("noticeBg"));
    const float start = require("noticeText")->getPosition().x;
    advance(1s);
    EXPECT_LT(require("noticeText")->getPosition().x, start - 100) << "it moves at 150 points a second";
    savePicture("journey-hud-notice.png");

    // Two more arrive while the first crosses: the higher kind goes before the earlier one.
    pushNotice(100, 1, "A world boss appeared.");
    pushNotice(100, 3, "Maintenance in ten minutes.");
    EXPECT_EQ(textOf("noticeText"), "Commander Vega took the relic of Orion.");
    advance(8s);
    EXPECT_EQ(textOf("noticeText"), "Maintenance in ten minutes.");
    advance(12s);
    EXPECT_EQ(textOf("noticeText"), "A world boss appeared.");
    advance(12s);
    EXPECT_FALSE(isShown("noticeBg")) << "the strip is idle when the queue is empty";
}

TEST_F(Hud, AChatLineShowsInTheHudsStrip) {
    addWorldMessage("Vega", "ORN", "Rally at the north gate!");
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_preview_refresh);
    const auto line = chatLine();
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[1], "(ORN)Vega:  ");
    EXPECT_EQ(line[2], "Rally at the north gate!");
    savePicture("journey-hud-chat.png");

    // A sender whose name and date fill the line: only "..." follows the name.
    addWorldMessage(std::string(80, 'N'), "", "This text does not fit.");
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_preview_refresh);
    const auto cut = chatLine();
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[2], "...");
}

TEST_F(Hud, TheCurtainStaysShutLongerThanTheOpeningEffect) {
    // The HUD's elements slide in over up to 2 s after the curtain opens; a curtain that closed and covered in less
    // would start the next change while they still move, and they would drift.
    const auto* curtain =
        static_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud())->getTransferAnimation();
    ASSERT_NE(curtain, nullptr);
    const auto& data = curtain->getSkeletonData();
    ASSERT_TRUE(data.findAnimation("close") && data.findAnimation("idle") && data.findAnimation("open"));
    EXPECT_GT(data.findAnimation("close")->duration + data.findAnimation("idle")->duration, 2.0f);
}

TEST_F(Hud, GalleryInChineseAndOnATallFrame) {
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
    LocalizationManager::getInstance()->reloadLanguage();
    UIManager::getInstance()->clear();
    enterGame();
    EXPECT_EQ(textOf("word_world"), "世界");
    savePicture("TopAndBottomLayer-zh.png");

    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_english);
    LocalizationManager::getInstance()->reloadLanguage();
    UIManager::getInstance()->reset();
    director().closeWindow();
    engine::WindowOptions tall;
    tall.headless = true;
    tall.frameSize = {720, 1560};
    ASSERT_TRUE(director().openWindow(tall));
    UIManager::getInstance()->startGame(engine::Scene::create());
    enterGame();
    savePicture("TopAndBottomLayer-720x1560.png");
}

}  // namespace
