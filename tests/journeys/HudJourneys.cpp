// The main HUD over a scene, as the player sees it after login: its figures follow the player updates, the
// server's notices scroll by in the strip, the newest chat line shows in its chat strip.
#include <map>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "account/screens/LoadingLayer.h"
#include "account/state/LoginEndpoints.h"
#include "account/state/LoginProxy.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "config/LocalizationManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/CityBuffLayer.h"
#include "home/screens/HireWorkerLayer.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "home/state/CityBuffProxy.h"
#include "net/connection/NetworkManager.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "social/state/ChatProxy.h"
#include "social/state/ScrollingNoticeProxy.h"
#include "support/AccountJourney.h"
#include "support/Journey.h"
#include "world/screens/BigMapLayer.h"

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

    // The change that shows in a resource text's place, or empty while the text itself shows.
    std::string floatingFigure(std::string_view slotName) const {
        if (const auto* figure = dynamic_cast<const engine::Text*>(find(std::string(slotName) + ">float_change")))
            return figure->getString();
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

    // A secondary screen under the top banner, as the home base's ring opens the city buffs.
    void openUnderBanner() {
        Utils::createPopup(CityBuffLayer::getKey(), "citybuff.layerTitle", nullptr, false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        advance(1s);
        ASSERT_TRUE(isShown(TopBannerLayer::getKey()));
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
    // The change shows in the figure's place, never over it.
    EXPECT_EQ(floatingFigure("panel_res_food"), "+3000");
    EXPECT_FALSE(isShown("word_res_food"));
    EXPECT_EQ(floatingFigure("panel_res_crystal"), "-600");
    savePicture("journey-hud-resource-change.png");
    advance(1.5s);
    EXPECT_EQ(floatingFigure("panel_res_food"), "") << "the change goes in a second";
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(15400));
    EXPECT_EQ(textOf("word_res_crystal"), Utils::convertNum(2000));
}

TEST_F(Hud, TheQueueCounterStopsAtItsTotalAndItsStarShowsWhileAQueueIsIdle) {
    auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    // Each training in the list is one busy queue.
    const auto refresh = [&](std::size_t busy) {
        castle.m_trainings.assign(busy, DataStruct::TrainSoldierInfo());
        Utils::broadcastLayerMessage(LayerMessage::MT_tech_changed);
        frames(1);
    };
    refresh(0);
    const std::string idle = textOf("word_process");
    ASSERT_EQ(idle.rfind("0/", 0), 0u) << idle;
    const std::size_t total = std::stoul(idle.substr(2));
    ASSERT_GE(total, 2u) << "the research queue and the first builder at least";
    const auto shown = [total](std::size_t busy) { return std::to_string(busy) + "/" + std::to_string(total); };
    struct Case {
        std::size_t busy;
        std::string shown;
        bool star;
    };
    for (const Case& c : {Case{total - 1, shown(total - 1), true}, Case{total, shown(total), false},
                          Case{total + 1, shown(total), false}}) {
        refresh(c.busy);
        EXPECT_EQ(textOf("word_process"), c.shown) << c.busy << " busy";
        const engine::Node* star = require("panel_process")->getChildByName("img_star");
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->isVisible(), c.star) << c.busy << " busy";
    }
}

TEST_F(Hud, TheMenusStarsShowUnreadCountsPastAnInt) {
    // Counts are unsigned on the wire: 2^31 and more are unread too, and so is the sum of several such.
    MsgProto::RedPoint points;
    for (const auto [kind, count] : {std::pair{MsgProto::ERPT_Mail_System, 0xFFFFFFFFu},
                                     {MsgProto::ERPT_Mail_Guild, 0xFFFFFFFFu},
                                     {MsgProto::ERPT_Fight, 0x80000000u},
                                     {MsgProto::ERPT_GuildReport, 0u}}) {
        auto* point = points.add_m_redpoint();
        point->set_m_redtype(kind);
        point->set_m_count(count);
    }
    MsgProto::MsgS2CUpdateRoleInfo update;
    update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_RedPoint);
    update.add_m_values(points.SerializeAsString());
    deliver(update, [](const unsigned char* body, unsigned short length) {
        RoleProxy::getInstance()->handleMsgS2CUpdateRoleInfo(body, length);
    });
    const std::string bottom = "panel_bottom_layer>";
    ASSERT_TRUE(isShown(bottom + "panel_mainlist_guild"));
    EXPECT_TRUE(isShown(bottom + "panel_maillist_quest>img_star"));
    EXPECT_TRUE(isShown(bottom + "panel_mainlist_battleinfo>img_star"));
    EXPECT_FALSE(isShown(bottom + "panel_mainlist_guild>img_star"));
}

// A twinkle is a spark at its icon's corner: a glow over the icon's middle would wash out the icon's own marks (the
// coin's diamond).
TEST_F(Hud, EachTwinkleStaysInsideItsSlotAndOffItsIconsMiddle) {
    // The glows pulse up to this much above their size.
    constexpr float kLargestPulse = 1.15f;
    const std::map<std::string, std::string> icons = {{"panel_top_gold", "img_gold"},
                                                      {"panel_res_food", "img_res_food"},
                                                      {"panel_res_iron", "img_res_iron"},
                                                      {"panel_res_crystal", "img_res_crystal"}};
    for (const auto& [slot, icon] : icons) {
        SCOPED_TRACE(slot);
        const std::string path = std::string("panel_top_layer>") + slot;
        const engine::Rect inside = require(path)->getWorldBoundingBox();
        const engine::Rect picture = require(path + ">" + icon)->getWorldBoundingBox();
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
        const engine::Vec2 middle{(picture.minX() + picture.maxX()) / 2, (picture.minY() + picture.maxY()) / 2};
        EXPECT_FALSE(middle.x > low.x && middle.x < high.x && middle.y > low.y && middle.y < high.y)
            << "the twinkle lies over the middle of " << icon;
    }
}

// The private chat has a picture of its own: neither the mail's envelope nor the chat strip's bubble.
TEST_F(Hud, ThePrivateChatButtonWearsAPictureOfItsOwn) {
    const auto picture = [this](std::string_view name) {
        const auto* image = dynamic_cast<const engine::ImageView*>(require(name));
        return image ? image->getImageName() : std::string();
    };
    const std::string own = picture("btn_prichat>img_prichat");
    EXPECT_FALSE(own.empty());
    for (const char* other : {"btn_mail>img_mail", "panel_chat_layer>img_chaticon"}) {
        EXPECT_NE(own, picture(other)) << other;
    }
}

TEST_F(Hud, TheLightningOfABurningWallPlaysInTurnInTwoCorners) {
    auto* layer = static_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud());
    const engine::Node* effects = require("panel_effect");
    const auto lightning = [effects](const char* name) {
        return dynamic_cast<engine::SkeletonAnimation*>(effects->getChildByName(name));
    };
    const auto playing = [](const engine::SkeletonAnimation* bolt) {
        return bolt && bolt->getCurrent(0) && bolt->getCurrent(0)->getAnimationName() == "dle";
    };
    layer->showFireEffect(true);
    ASSERT_NE(lightning("shandian1"), nullptr);
    ASSERT_NE(lightning("shandian2"), nullptr);
    EXPECT_TRUE(playing(lightning("shandian1")));
    EXPECT_FALSE(playing(lightning("shandian2"))) << "the second waits for the first";
    const float flash = lightning("shandian1")->getSkeletonData().findAnimation("dle")->duration;
    advance(flash + 0.1);
    EXPECT_TRUE(playing(lightning("shandian2")));

    layer->showFireEffect(false);
    EXPECT_EQ(lightning("shandian1"), nullptr);
    EXPECT_EQ(lightning("shandian2"), nullptr);
    // Lit again, it starts over with the first.
    layer->showFireEffect(true);
    EXPECT_TRUE(playing(lightning("shandian1")));
    EXPECT_FALSE(playing(lightning("shandian2")));
    layer->showFireEffect(false);
}

TEST_F(Hud, TheBannersBackButtonClosesItsScreenAndAdvancesTheGuide) {
    // A guide on the step that waits for the way back from a screen under the banner.
    std::vector<int> advanced;
    HomeGuide::plug({.isActive = [] { return true; },
                     .stepType = [] { return 1400; },
                     .stepKey = [] { return 1401; },
                     .checkGuide = nullptr,
                     .startNextStep = [&advanced](int key) { advanced.push_back(key); }});
    openUnderBanner();
    tap(TopBannerLayer::getKey() + ">btn_back");
    advance(0.5s);
    EXPECT_FALSE(isShown(CityBuffLayer::getKey()));
    EXPECT_EQ(advanced, std::vector<int>{1401});

    // On any other step the way back leaves the guide where it is.
    HomeGuide::plug({.isActive = [] { return true; },
                     .stepType = [] { return 1400; },
                     .stepKey = [] { return 1402; },
                     .checkGuide = nullptr,
                     .startNextStep = [&advanced](int key) { advanced.push_back(key); }});
    openUnderBanner();
    tap(TopBannerLayer::getKey() + ">btn_back");
    advance(0.5s);
    EXPECT_FALSE(isShown(CityBuffLayer::getKey()));
    EXPECT_EQ(advanced.size(), 1u);
    HomeGuide::plug({});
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

TEST_F(Hud, ANoticeCrossesOverADialogAndWaitsThroughAScreenWithoutTheHud) {
    pushNotice(100, 1, "Commander Vega took the relic of Orion and holds it at the edge of the nebula.");
    auto* strip = dynamic_cast<ScrollingNoticeLayer*>(UIManager::getInstance()->getScrollingNotice());
    ASSERT_NE(strip, nullptr);
    const engine::Node* line = strip->findDescendant("noticeText");
    advance(1s);
    // A dialog over the face keeps the bar over it, as its z order has it.
    tap("btn_skill");
    advance(0.5s);
    ASSERT_TRUE(isShown("csd/SkillPopup.csb"));
    const float overTheDialog = line->getPosition().x;
    advance(0.5s);
    EXPECT_TRUE(isShown("noticeBg"));
    EXPECT_LT(line->getPosition().x, overTheDialog);
    // Once its texts have faded in, moved so that the skill's name and its button lie under the bar, the dialog has
    // the bar give way on the next frame; moved back, it has the bar over it again.
    advance(1.5s);
    engine::Node* selected = require("panel_selected");
    const engine::Vec2 home = selected->getPosition();
    const float up =
        require("noticeBg")->getWorldBoundingBox().center().y - require("word_name")->getWorldBoundingBox().center().y;
    selected->setPosition({home.x, home.y + up});
    frames(1);
    EXPECT_FALSE(isShown("noticeBg"));
    const float underTheName = line->getPosition().x;
    advance(1s);
    EXPECT_FLOAT_EQ(line->getPosition().x, underTheName);
    selected->setPosition(home);
    frames(1);
    EXPECT_TRUE(isShown("noticeBg"));
    advance(0.5s);
    EXPECT_LT(line->getPosition().x, underTheName);
    UIManager::getInstance()->removePopup(1);

    // A scene shown without the HUD (as the battle is) has no face: the line holds until the HUD is back.
    transfer(TransferLayer::getKey());
    advance(0.5s);
    EXPECT_FALSE(isShown("noticeBg"));
    const float held = line->getPosition().x;
    advance(10s);
    EXPECT_FLOAT_EQ(line->getPosition().x, held);
    EXPECT_TRUE(strip->isScrolling());
    enterGame();
    EXPECT_TRUE(isShown("noticeBg"));
    EXPECT_LT(line->getPosition().x, held);
}

// The strip over the faces of the HUD on the local server, on a phone of that frame: its bar stands in a free place
// of the face, and waits behind a full screen.
class NoticeOnServer : public Journey, public testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        Journey::SetUp();
        reopenWindow(GetParam());
        if (HasFatalFailure()) return;
        plugHooks();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        showHomeBase(kSettle);
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        leaveGameOnServer();
        Journey::TearDown();
    }

    std::string phone() const {
        return std::to_string(static_cast<int>(GetParam().width)) + "x" +
               std::to_string(static_cast<int>(GetParam().height));
    }
    // Through the HUD's switch and the curtain, as the player goes.
    void toTheWorld() {
        tap("btn_world");
        advance(kSettle);
        readVersionNotices();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }
    void pushNotice(const std::string& text) {
        MsgProto::MsgS2CAckSysNotify notice;
        notice.mutable_m_node()->set_m_notify_id(100);
        notice.mutable_m_node()->set_m_type(1);
        notice.mutable_m_node()->set_m_info(text);
        ASSERT_TRUE(server().push(notice));
        advance(0.1s);
    }
    static ScrollingNoticeLayer& strip() {
        return *dynamic_cast<ScrollingNoticeLayer*>(UIManager::getInstance()->getScrollingNotice());
    }
    // The moving line and where it stands, shown or not.
    static std::string lineText() {
        return dynamic_cast<const engine::Text*>(strip().findDescendant("noticeText"))->getString();
    }
    static float lineX() { return strip().findDescendant("noticeText")->getPosition().x; }
    // The seconds the line still takes to leave the bar at its left end.
    static float secondsLeft() {
        const engine::Node* line = strip().findDescendant("noticeText");
        return (line->getPosition().x + line->getContentSize().width) / ScrollingNoticeLayer::kScrollSpeed;
    }
};

TEST_P(NoticeOnServer, ALineCrossesTheWorldFaceClearOfItsToolsButtonsAndColumns) {
    toTheWorld();
    ASSERT_TRUE(isShown("panel_world_tools"));
    pushNotice("Commander Vega took the relic of Orion.");
    ASSERT_TRUE(isShown("noticeBg"));
    advance(2s);
    const engine::Rect bar = require("noticeBg")->getWorldBoundingBox();
    for (const char* name : {"panel_top_world", "panel_world_tools", "btn_refreshres", "panel_gift_entrance",
                             "btn_platform_f", "btn_skill", "panel_chat_layer"}) {
        ASSERT_TRUE(isShown(name)) << name;
        EXPECT_FALSE(bar.intersectsRect(require(name)->getWorldBoundingBox())) << name;
    }
    savePicture(GetParam().width == 640 ? "journey-notice-world.png" : "journey-notice-world-" + phone() + ".png");
    // Back home the bar stands under the top bar again.
    tap("btn_city");
    advance(kSettle);
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    ASSERT_TRUE(isShown("noticeBg"));
    const engine::Rect home = require("noticeBg")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(home.maxY(), director().getVisibleSize().height - 106);
    EXPECT_GT(home.maxY(), bar.maxY());
}

TEST_P(NoticeOnServer, ALineWaitsBehindAFullScreenAndIsReadToItsEndOnceTheFaceIsBack) {
    pushNotice("Maintenance in ten minutes.");
    ASSERT_TRUE(isShown("noticeBg"));
    advance(1s);

    // The monthly card comes under a title bar of its own: the bar goes and the line holds.
    tap("panel_monthlycard");
    advance(2s);
    ASSERT_TRUE(isShown(std::string(Res::path_MonthlyCardInfoLayer)));
    EXPECT_FALSE(isShown("noticeBg"));
    const float atTheCard = lineX();
    savePicture("journey-notice-behind-card-" + phone() + ".png");
    advance(10s);
    EXPECT_FLOAT_EQ(lineX(), atTheCard);
    tap(TopBannerLayer::getKey() + ">btn_back");
    advance(0.5s);
    ASSERT_FALSE(isShown(std::string(Res::path_MonthlyCardInfoLayer)));
    EXPECT_TRUE(isShown("noticeBg"));
    EXPECT_LT(lineX(), atTheCard) << "the line goes on";

    // The reports are a scene of their own; a notice that comes meanwhile waits its turn.
    tap("btn_battleinfo");
    advance(1s);
    ASSERT_TRUE(isShown(std::string(Res::path_ReportsLayer)));
    EXPECT_FALSE(isShown("noticeBg"));
    const float atTheReports = lineX();
    pushNotice("A world boss appeared.");
    savePicture("journey-notice-behind-reports-" + phone() + ".png");
    advance(30s);
    EXPECT_FLOAT_EQ(lineX(), atTheReports);
    EXPECT_EQ(lineText(), "Maintenance in ten minutes.");
    tap(TopBannerLayer::getKey() + ">btn_back");
    advance(0.5s);
    ASSERT_FALSE(isShown(std::string(Res::path_ReportsLayer)));
    ASSERT_TRUE(isShown("noticeBg"));

    // The line crosses on to its end, then the next one comes.
    const float left = secondsLeft();
    ASSERT_GT(left, 1);
    advance(std::chrono::duration<double>(left - 0.5));
    EXPECT_EQ(textOf("noticeText"), "Maintenance in ten minutes.");
    advance(1s);
    EXPECT_EQ(textOf("noticeText"), "A world boss appeared.");
}

// The curtain of a change of face hides the bar: the line holds behind it and goes on over the world face.
TEST_P(NoticeOnServer, ALineHoldsBehindTheCurtainAndGoesOnOverTheWorldFace) {
    pushNotice("The relic of Orion is under attack.");
    ASSERT_TRUE(isShown("noticeBg"));
    advance(1s);
    tap("btn_world");
    const auto curtainUp = [] {
        return UIManager::getInstance()->getTopLayer()->getChildByTag(UIManager::kTransferAnimationTag) != nullptr;
    };
    int curtainedSteps = 0;
    float before = lineX();
    for (int step = 0; step < 60 && (curtainUp() || !isShown(BigMapLayer::getKey())); ++step) {
        advance(0.1s);
        if (!curtainUp()) continue;
        ++curtainedSteps;
        EXPECT_FALSE(isShown("noticeBg")) << "the bar shows over the curtain";
        EXPECT_FLOAT_EQ(lineX(), before) << "the line runs on behind the curtain";
        before = lineX();
    }
    ASSERT_GT(curtainedSteps, 5) << "the curtain never came";
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    advance(0.2s);
    EXPECT_TRUE(isShown("noticeBg"));
    EXPECT_EQ(lineText(), "The relic of Orion is under attack.");
    EXPECT_LT(lineX(), before) << "the line goes on over the world face";
}

// On the phone the layouts are drawn for, where dialogs of the HUD lie under the bar's places.
class NoticeOverDialogs : public NoticeOnServer {};

TEST_P(NoticeOverDialogs, ALineWaitsBehindADialogUnderItsBarAndCrossesOverOneClearOfIt) {
    pushNotice("Commander Vega took the relic of Orion and holds it at the edge of the nebula.");
    ASSERT_TRUE(isShown("noticeBg"));
    advance(1s);

    // Dialogs of the HUD whose texts and buttons lie where the bar crosses: while one is open the bar goes and the
    // line holds; once it closes the line goes on.
    // (A dialog without an X closes on a touch outside it.)
    const auto waitsBehind = [this](const std::string& entrance, const std::string& dialog, bool hasX) {
        SCOPED_TRACE(dialog);
        tap(entrance);
        advance(1s);
        ASSERT_TRUE(isShown(dialog));
        EXPECT_FALSE(isShown("noticeBg"));
        const float held = lineX();
        savePicture("journey-notice-behind-" + dialog.substr(4, dialog.size() - 8) + "-" + phone() + ".png");
        advance(5s);
        EXPECT_FLOAT_EQ(lineX(), held);
        if (hasX) {
            tap(dialog + ">btn_exit");
        } else {
            UIManager::getInstance()->removePopupLayer();
        }
        advance(0.5s);
        ASSERT_FALSE(isShown(dialog));
        EXPECT_TRUE(isShown("noticeBg"));
        EXPECT_LT(lineX(), held) << "the line goes on";
    };
    waitsBehind("panel_process", std::string(Res::path_processMgrLayer), true);
    waitsBehind("panel_firstPayGift", std::string(Res::path_FirstPayGift), false);

    // The skill dialog stands clear of the bar: the bar stays over it and the line crosses on.
    tap("btn_skill");
    advance(1s);
    ASSERT_TRUE(isShown("csd/SkillPopup.csb"));
    EXPECT_TRUE(isShown("noticeBg"));
    const float overTheSkills = lineX();
    savePicture("journey-notice-over-skills-" + phone() + ".png");
    advance(0.5s);
    EXPECT_LT(lineX(), overTheSkills);
    UIManager::getInstance()->removePopup(1);
    advance(0.5s);

    // On the world face the warnings' dialog lies under the bar's place there.
    MsgProto::IntelligenceVec runs;
    MsgProto::Intelligence& run = *runs.add_m_intelligence_vec();
    run.mutable_m_commander()->set_m_roleid(5001);
    run.mutable_m_commander()->set_m_armyid(9101);
    run.mutable_m_commander()->set_m_rname("Vega Maren");
    run.mutable_m_pos()->set_m_x(612);
    run.mutable_m_pos()->set_m_y(587);
    run.mutable_m_timer()->set_m_dsttime(static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime() + 300));
    run.set_m_type(MsgProto::Intelligence::ET_Fight);
    MsgProto::MsgS2CUpdateRoleInfo update;
    update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Event_Movetome_enermy);
    update.add_m_values(runs.SerializeAsString());
    ASSERT_TRUE(server().push(update));
    toTheWorld();
    pushNotice("A world boss appeared near the relic.");
    ASSERT_TRUE(isShown("noticeBg"));
    waitsBehind("panel_battlewarn", std::string(Res::path_BattleWarningPopup), true);
}

INSTANTIATE_TEST_SUITE_P(Phones, NoticeOnServer,
                         testing::Values(engine::Size{640, 960}, engine::Size{480, 800}, engine::Size{720, 1560}),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

INSTANTIATE_TEST_SUITE_P(Phone, NoticeOverDialogs, testing::Values(engine::Size{640, 960}),
                         [](const testing::TestParamInfo<engine::Size>&) { return std::string("640x960"); });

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

TEST_F(Hud, TheSnowOfTheHudShipsAndFalls) {
    // Read as shipped: a missing or damaged file would warn and fail the journey.
    engine::Ref<engine::ParticleEmitter> snow = engine::ParticleEmitter::create("particles/Xuehua.plist");
    ASSERT_TRUE(snow);
    for (int frame = 0; frame < 60; ++frame) snow->update(1.f / 60);
    EXPECT_GT(snow->getParticleCount(), 0u);
    EXPECT_LE(snow->getParticleCount(), static_cast<std::size_t>(snow->getSettings().maxParticles));
}

TEST_F(Hud, GalleryInChineseAndOnATallFrame) {
    addWorldMessage("Vega", "ORN", "Rally at the north gate!");
    openUnderBanner();
    EXPECT_EQ(textOf(TopBannerLayer::getKey() + ">word_gold"), "350");
    EXPECT_EQ(textOf("word_title"), "Base Boosts");
    savePicture("TopBannerLayer-en.png");
    Utils::removePopup(true);

    chooseLanguage(LocalizationManager::LANG_chinese);
    UIManager::getInstance()->clear();
    enterGame();
    EXPECT_EQ(textOf("word_world"), "世界");
    savePicture("TopAndBottomLayer-zh.png");
    openUnderBanner();
    savePicture("TopBannerLayer-zh.png");
    Utils::removePopup(true);

    chooseLanguage(LocalizationManager::LANG_english);
    UIManager::getInstance()->reset();
    director().closeWindow();
    engine::WindowOptions tall;
    tall.headless = true;
    tall.frameSize = {720, 1560};
    ASSERT_TRUE(director().openWindow(tall));
    UIManager::getInstance()->startGame(engine::Scene::create());
    enterGame();
    savePicture("TopAndBottomLayer-720x1560.png");
    openUnderBanner();
    savePicture("TopBannerLayer-720x1560.png");
}

}  // namespace

// The same HUD after a real login against the local server: the server's answers and pushes reach it.
namespace account_test {
namespace {

class HudOnline : public AccountJourney {
protected:
    void SetUp() override {
        AccountJourney::SetUp();
        engine::FileUtils::shared().addSearchPath(ConfigManager::getUpdatePath(), true);
        auto& local = server();
        LoginEndpoints::setLoginUrl(local.loginUrl());
        LoginEndpoints::setDefaultDownloadUrl(local.updateUrl());
        LoginEndpoints::setDefaultTranslateUrl(local.translateUrl());
        DownloadManager::getInstance()->clear();
    }
    void TearDown() override {
        NetworkManager::getInstance()->close();
        LoginEndpoints::setLoginUrl({});
        LoginEndpoints::setDefaultDownloadUrl({});
        LoginEndpoints::setDefaultTranslateUrl({});
        ChatProxy::getInstance()->clear();
        AccountJourney::TearDown();
    }

    // From the loading screen into the home base, as a start from ./run.sh goes, with the version notice read.
    void startTheGame() {
        transfer(std::string(LoadingLayer::getKey()));
        enterTheBase();
    }
    void enterTheBase() {
        ASSERT_TRUE(runUntil([&] { return isShown(CastleLayer::getKey()) && LoginProxy::getInstance()->m_isInGame; }));
        advance(kSettle);
        readVersionNotices();
        ASSERT_FALSE(isShown(VersionNoticeLayer::getKey()));
        ASSERT_TRUE(isShown(TopAndBottomLayer::getKey()));
    }

    static TopAndBottomLayer* hud() { return dynamic_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud()); }

    // Lets the server's answers arrive: they come over the socket, on real time.
    bool answered(const std::function<bool()>& condition) {
        return runUntil([&] {
            advance(kFrameSeconds);
            return condition();
        });
    }

    // Taps the ring button of that kind: every button of the ring carries the same name, told apart by its tag.
    void tapRingButton(int kind) {
        auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        ASSERT_NE(castle, nullptr);
        auto* ring = dynamic_cast<ArchitectureKeyHUD*>(castle->getArchHud());
        ASSERT_NE(ring, nullptr);
        for (const auto& child : ring->getRootPanel()->getChildren()) {
            if (child->getName() == "panel_fun" && child->getTag() == kind) child->setName("ring_button_under_test");
        }
        tap("ring_button_under_test>panel_touch");
    }
};

TEST_F(HudOnline, TheSecondBuilderIsHiredAndACityBuffCountsDownOnItsScreen) {
    startTheGame();
    EXPECT_EQ(textOf("panel_top_layer>word_gold"), std::to_string(sample::SamplePlayer::kGold));
    // The avatar and the monthly card are pictures of the tables, found in the sheets rather than the stand-in; the
    // player holds the senior card.
    const auto* avatar = dynamic_cast<const engine::ImageView*>(require("pic_player_headicon"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getImageName(), "normal/icon_avatar_1.png");
    const auto& card = require("panel_monthlycard")->getChildren();
    ASSERT_FALSE(card.empty());
    const auto* cardPicture = dynamic_cast<const engine::ImageView*>(card.front().get());
    ASSERT_NE(cardPicture, nullptr);
    EXPECT_EQ(cardPicture->getImageName(), "normal/hud_card_special.png");
    savePicture("journey-home-base-after-login.png");
    const std::string queuesBefore = textOf("word_process");

    // The second builder's row offers the hire; the server takes the gold and the row's builder is hired.
    tap("panel_process_2");
    advance(0.5s);
    ASSERT_TRUE(isShown(HireWorkerLayer::getKey()));
    tap(HireWorkerLayer::getKey() + ">btn_confirm");
    ASSERT_TRUE(answered([] {
        return RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers.size() > 1 &&
               RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers[1].m_isUnlock;
    }));
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqBuilderUnlock>().size(), 1u);
    EXPECT_EQ(textOf("panel_top_layer>word_gold"), std::to_string(sample::SamplePlayer::kGold - 250));
    EXPECT_NE(textOf("word_process"), queuesBefore) << "the hired builder is one more queue";
    savePicture("journey-hud-second-builder.png");

    // A city buff pushed by the server counts down on the city-buff screen, opened from the main base's ring.
    MsgProto::ItemFunBuffer buff;
    buff.set_m_fun_type(11);
    buff.set_m_finish_time(static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime()) + 3600);
    MsgProto::MsgS2CUpdateRoleInfo update;
    update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_udpate_item_buf);
    update.add_m_values(buff.SerializeAsString());
    ASSERT_TRUE(server().push(update));
    ASSERT_TRUE(answered([] { return CityBuffProxy::getInstance()->getItemBuffVoByFunType(11) != nullptr; }));
    // Down a little first, so that the ring's upper buttons clear the builder rows at the top.
    drag("building_1", {0, -160});
    advance(1s);
    tap("building_1");
    advance(0.5s);
    tapRingButton(ArchitectureKeyHUD::AFT_GROWTH);
    advance(1s);
    ASSERT_TRUE(isShown(CityBuffLayer::getKey()));
    const std::string first = textOf("word_time");
    advance(10s);
    EXPECT_NE(textOf("word_time"), first);
    EXPECT_EQ(textOf("word_time").rfind("Time left: 00:59:", 0), 0u) << textOf("word_time");
}

TEST_F(HudOnline, APushedNoticeScrollsByAndAChatLineShowsInTheStrip) {
    startTheGame();
    MsgProto::MsgS2CAckSysNotify notice;
    notice.mutable_m_node()->set_m_notify_id(100);
    notice.mutable_m_node()->set_m_type(1);
    notice.mutable_m_node()->set_m_info("Commander Vega took the relic of Orion.");
    ASSERT_TRUE(server().push(notice));
    ASSERT_TRUE(answered([&] { return isShown("noticeBg"); }));
    EXPECT_EQ(textOf("noticeText"), "Commander Vega took the relic of Orion.");
    const float start = require("noticeText")->getPosition().x;
    advance(1s);
    EXPECT_LT(require("noticeText")->getPosition().x, start - 100);

    MsgProto::MsgS2CRecvTalk talk;
    auto& node = *talk.mutable_m_talk();
    node.set_m_id(1);
    node.set_m_rid(20002);
    node.set_m_type(MsgProto::tt_server_talk);
    node.set_m_name("Vega");
    node.set_m_guild_short_name("ORN");
    node.set_m_info("Rally at the north gate!");
    node.set_m_time(static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime()));
    ASSERT_TRUE(server().push(talk));
    ASSERT_TRUE(answered([&] {
        for (const auto& child : find("panel_chat_layer>panel_display_layer")->getChildren()) {
            if (const auto* line = dynamic_cast<const engine::RichText*>(child.get())) {
                for (const auto& element : line->getElements()) {
                    if (element.text == "Rally at the north gate!") return true;
                }
            }
        }
        return false;
    }));
    savePicture("journey-hud-online.png");
}

TEST_F(HudOnline, SwitchingTheLanguageRestartsTheGameInChinese) {
    startTheGame();
    EXPECT_EQ(textOf("word_world"), "World");
    // The switch is a developers' button, hidden in a release.
    auto* button = hud()->findWidget<engine::Widget>("btn_switchlan");
    ASSERT_NE(button, nullptr);
    button->setVisible(true);
    tap("btn_switchlan");
    EXPECT_EQ(engine::Settings::shared().getInt("localization", 0), LocalizationManager::LANG_chinese);
    enterTheBase();
    EXPECT_EQ(textOf("word_world"), "世界");
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRoleInfo>().size(), 2u) << "the restart logs in again";
    savePicture("journey-hud-restarted-zh.png");

    // What the switch stores: 0 from 1, and 1 from anything else, such as a device language without texts (7).
    const auto switchFrom = [this](int stored) {
        engine::Settings::shared().setInt("localization", stored);
        auto* again = hud()->findWidget<engine::Widget>("btn_switchlan");
        EXPECT_NE(again, nullptr);
        if (!again) return -1;
        again->setVisible(true);
        tap("btn_switchlan");
        return engine::Settings::shared().getInt("localization", -1);
    };
    EXPECT_EQ(switchFrom(1), 0);
    enterTheBase();
    EXPECT_EQ(textOf("word_world"), "World");
    EXPECT_EQ(switchFrom(7), 1);
}

}  // namespace
}  // namespace account_test
