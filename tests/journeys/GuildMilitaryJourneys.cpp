// The guild military screen against the local server, opened from the hall's first tab: one battle of each kind
// with both sides and its countdown; the defences reinforce a member's city or the turret, jump to the undefended
// building or list the armies at the player's own city, and a team fight opens its room; a coordinate moves the
// world map there; the history comes ten rows a page, each pull past its end asking once until the oldest; the
// third tab is not open; the empty text follows the page shown; and leaving the guild closes the screen.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>
#include <vector>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildMilitaryHistoryCtlLayer.h"
#include "guild/screens/GuildMilitaryLayer.h"
#include "guild/screens/GuildMilitaryNewCtl.h"
#include "guild/screens/HelpInfoLayer.h"
#include "guild/screens/HelpLayer.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
namespace Military = sample::GuildMilitary;

constexpr const char* kRoomKey = "csd/GroupFightLayer.csb";

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class GuildMilitary : public WorldJourney {
protected:
    // The rows of the battle list, as the server sends them.
    enum Row : int { R_attack = 0, R_member = 1, R_turret = 2, R_building = 3, R_rally = 4, R_siege = 5 };

    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        showPromptsAsPopups();
        // What the screens ask the UI manager to open, for the screens of other features that open by key.
        m_pushes = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) m_opened.push_back({push->key, push->param});
        });
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
    }
    void TearDown() override {
        m_pushes = {};
        WorldJourney::TearDown();
    }

    GuildMilitaryLayer* screen() const { return dynamic_cast<GuildMilitaryLayer*>(find(GuildMilitaryLayer::getKey())); }
    GuildMilitaryNewCtl* battles() const {
        return screen() ? dynamic_cast<GuildMilitaryNewCtl*>(screen()->getCtl()) : nullptr;
    }
    GuildMilitaryHistoryCtlLayer* history() const {
        return screen() ? dynamic_cast<GuildMilitaryHistoryCtlLayer*>(screen()->getCtl()) : nullptr;
    }

    // Through the HUD's guild button and the hall's military tab.
    void openMilitary() {
        tap("btn_guild");
        advance(kSettle);
        ASSERT_NE(find(GuildLayer::getKey()), nullptr);
        putGreetingAside();
        tap(GuildLayer::getKey() + ">panel_1");
        advance(kSettle);
        ASSERT_NE(screen(), nullptr);
        ASSERT_NE(battles(), nullptr);
    }
    void openTab(int index) {
        tap(GuildMilitaryLayer::getKey() + ">panel_btn>panel_" + std::to_string(index + 1));
        advance(1s);
    }

    // The battle row's layout, scrolled into view (the first rows at the top, the last ones at the end).
    engine::Node* row(int index) {
        GuildMilitaryNewCtl* page = battles();
        if (!page) return nullptr;
        engine::TableView* table = page->getTableView();
        table->setContentOffset(index < R_building ? table->firstCellOffset() : table->lastCellOffset());
        frames(2);
        engine::TableViewCell* cell = table->cellAtIndex(index);
        GuildMilitaryNewCell* shown = cell ? page->cellById(cell->getTag()) : nullptr;
        return shown ? shown->getLayout() : nullptr;
    }
    static engine::Node* inside(engine::Node* parent, std::string_view path) {
        engine::Node* node = parent;
        std::size_t start = 0;
        while (node && start <= path.size()) {
            const std::size_t end = std::min(path.find('>', start), path.size());
            node = node->findDescendant(path.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    static std::string textIn(engine::Node* parent, std::string_view path) {
        auto* shown = dynamic_cast<engine::Text*>(inside(parent, path));
        return shown ? shown->getString() : std::string();
    }
    static bool shownIn(engine::Node* parent, std::string_view path) {
        engine::Node* node = inside(parent, path);
        return node && node->isVisible();
    }
    void tapIn(engine::Node* parent, std::string_view path) {
        if (engine::Node* node = inside(parent, path)) tapNode(*node);
        advance(0.5s);
    }
    bool tipsShown() const { return isShown(GuildMilitaryLayer::getKey() + ">tipsTxt"); }
    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }
    std::size_t historyAsked() { return server().received<MsgProto::MsgC2SReqGuildHistoryReport>().size(); }
    // Closes what opened over the screen.
    void backToScreen() {
        for (int i = 0; i < 5; ++i) {
            const auto popups = UIManager::getInstance()->getPopups();
            if (popups.empty() || popups.back() == screen()) break;
            Utils::removePopup(false);
            advance(0.5s);
        }
        ASSERT_NE(screen(), nullptr);
    }
    // Drags the history list up by that much, from the middle of its area.
    void pullHistory(float by) {
        ASSERT_NE(history(), nullptr);
        drag(GuildMilitaryLayer::getKey() + ">panel_big", {0, by});
        advance(1s);
    }

    std::vector<std::pair<std::string, engine::Ref<Param>>> m_opened;
    engine::Subscription m_pushes;
};

TEST_F(GuildMilitary, OneBattleOfEachKindShowsBothSidesAndItsCountdown) {
    openMilitary();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildFightingReport>().size(), 1u);
    // The tab already shown keeps its page and asks for nothing.
    const GuildMilitaryNewCtl* page = battles();
    openTab(GuildMilitaryLabel::L_new);
    EXPECT_EQ(battles(), page);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildFightingReport>().size(), 1u);
    ASSERT_EQ(GuildProxy::getInstance()->m_militaryNew.size(), 6u);
    EXPECT_FALSE(tipsShown());
    const std::string player = "(NVA)" + RoleProxy::getInstance()->m_roleInfo.m_name;
    const std::string enemy = "(RAX)Vega Maren";

    engine::Node* attack = row(R_attack);
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(shownIn(attack, "SingleCell"));
    EXPECT_FALSE(shownIn(attack, "GroupCell"));
    EXPECT_EQ(textIn(attack, "panel_1>word_state"), text("Attacker.Guild"));
    EXPECT_EQ(textIn(attack, "panel_1>word_name"), player);
    EXPECT_EQ(textIn(attack, "panel_2>word_name"), enemy);
    EXPECT_EQ(textIn(attack, "panel_2>word_coordinate"), "X:607 Y:597");
    EXPECT_FALSE(shownIn(attack, "panel_touch"));
    // The countdown runs to the battle's end on the server's clock.
    const std::string before = textIn(attack, "SingleCell>word_time");
    EXPECT_TRUE(shownIn(attack, "SingleCell>word_time"));
    EXPECT_EQ(before.substr(0, 5), "00:04");
    advance(2s);
    EXPECT_NE(textIn(row(R_attack), "SingleCell>word_time"), before);

    engine::Node* member = row(R_member);
    EXPECT_EQ(textIn(member, "panel_1>word_state"), text("Defender.Guild"));
    EXPECT_EQ(textIn(member, "panel_1>word_name"), "(NVA)Lyra Stone");
    EXPECT_EQ(textIn(member, "panel_1>word_coordinate"), "X:594 Y:603");
    EXPECT_TRUE(shownIn(member, "panel_touch"));

    engine::Node* turret = row(R_turret);
    EXPECT_EQ(textIn(turret, "panel_1>word_name"), "North Turret");
    EXPECT_EQ(textIn(turret, "panel_1>word_coordinate"), "X:590 Y:590");
    EXPECT_EQ(textIn(turret, "panel_2>word_name"), enemy);

    engine::Node* building = row(R_building);
    EXPECT_EQ(textIn(building, "panel_1>word_name"), text("name_200.alliancebuild"));
    EXPECT_EQ(textIn(building, "panel_1>word_coordinate"), "X:588 Y:606");

    engine::Node* rally = row(R_rally);
    ASSERT_NE(rally, nullptr);
    EXPECT_TRUE(shownIn(rally, "GroupCell"));
    EXPECT_FALSE(shownIn(rally, "SingleCell"));
    EXPECT_EQ(textIn(rally, "item_panel>word_state"), text("GroupAttacker.Guild"));
    EXPECT_EQ(textIn(rally, "txt_march"), text("Grouping.Guild"));
    EXPECT_EQ(textIn(rally, "panel_attacker>word_name"), "(NVA)Nova Vanguard");
    EXPECT_EQ(textIn(rally, "panel_attacker>word_number"), "7");
    EXPECT_EQ(textIn(rally, "panel_defencer>word_number"), "1");
    engine::Node* list = inside(rally, "panel_attacker>panel_player_list");
    int icons = 0;
    for (const auto& child : list->getChildren()) icons += child->isVisible() ? 1 : 0;
    EXPECT_EQ(icons, 5) << "five of the seven";
    const float width = inside(list, "panel_player")->getContentSize().width;
    EXPECT_FLOAT_EQ(list->getContentSize().width, 5 * width);
    EXPECT_TRUE(shownIn(rally, "panel_attacker>panel_plus"));
    EXPECT_FALSE(shownIn(rally, "panel_defencer>panel_plus"));
    EXPECT_EQ(textIn(rally, "panel_target>word_coordinate"), "X:607 Y:597");
    EXPECT_TRUE(shownIn(rally, "item_panel>word_time"));

    engine::Node* siege = row(R_siege);
    EXPECT_EQ(textIn(siege, "item_panel>word_state"), text("GroupDefender.Guild"));
    EXPECT_EQ(textIn(siege, "txt_march"), text("Marching.Guild"));
    EXPECT_EQ(textIn(siege, "panel_defencer>word_number"), "1");
    EXPECT_EQ(textIn(siege, "panel_attacker>word_number"), "2");
    EXPECT_FALSE(shownIn(siege, "panel_attacker>panel_plus"));
    EXPECT_FALSE(shownIn(siege, "panel_defencer>panel_plus")) << "nobody reinforces the player's own city from here";
    savePicture("guild/military-battles-end.png");
}

TEST_F(GuildMilitary, TheDefencesReinforceJumpOrListTheStationedArmiesAndATeamFightOpensItsRoom) {
    openMilitary();
    using Target = MsgProto::MsgC2SReqHelpDstInfo;
    tapIn(row(R_member), "panel_touch");
    auto asked = server().received<Target>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_id(), sample::SampleWorld::kMemberCityId);
    EXPECT_EQ(asked[0].m_etype(), Target::dt_city);
    EXPECT_EQ(BigMapProxy::getInstance()->m_selectedOrigin, engine::Vec2(594, 603));
    // The member's city takes reinforcements: its answer (1917) opens the send popup.
    advance(0.5s);
    EXPECT_TRUE(isShown(HelpLayer::getKey())) << "the send popup is up";
    backToScreen();

    tapIn(row(R_turret), "panel_touch");
    asked = server().received<Target>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].m_id(), 1u);
    EXPECT_EQ(asked[1].m_etype(), Target::dt_tower);
    EXPECT_EQ(BigMapProxy::getInstance()->m_selectedOrigin, engine::Vec2(590, 590));
    // The turret takes none: no popup, only its prompt.
    advance(0.5s);
    EXPECT_FALSE(isShown(HelpLayer::getKey()));
    ASSERT_TRUE(isShown(PropmtLayer::getKey()));
    EXPECT_EQ(textOf("text_prompt"), text("unlockEmbassy.alliancemap"));
    advance(2s);
    backToScreen();

    // The group defence of the player's own city lists the armies stationed there.
    tapNode(*inside(row(R_siege), "item_panel>word_state"));
    advance(0.5s);
    EXPECT_TRUE(isShown(HelpInfoLayer::getKey())) << "the stationed armies are listed";
    backToScreen();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqHelperList>().size(), 1u);
    EXPECT_EQ(server().received<Target>().size(), 2u);

    // The member's team fight opens its room with the fight's id.
    m_opened.clear();
    tapNode(*inside(row(R_rally), "item_panel>word_state"));
    advance(0.5s);
    ASSERT_FALSE(m_opened.empty());
    EXPECT_EQ(m_opened.front().first, kRoomKey);
    int fight = 0;
    EXPECT_TRUE(Param::read(m_opened.front().second, fight));
    EXPECT_EQ(fight, static_cast<int>(sample::SampleGuild::kMemberRallyId));
    EXPECT_TRUE(isShown(kRoomKey)) << "the room of the member's rally is up";
    backToScreen();

    // The guild building that nobody defends is shown on the world map instead of being reinforced.
    tapIn(row(R_building), "panel_touch");
    advance(kSettle);
    EXPECT_EQ(server().received<Target>().size(), 2u);
    EXPECT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_big_map);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({588, 606}));
}

TEST_F(GuildMilitary, ACoordinateMovesTheWorldMapThereFromTheHomeBaseAndOnTheMap) {
    openMilitary();
    tapIn(row(R_attack), "panel_2>word_coordinate");
    advance(kSettle);
    ASSERT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_big_map);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({607, 597}));

    // On the map the view moves at once and the guild's screens close.
    openMilitary();
    tapIn(row(R_turret), "panel_1>word_coordinate");
    advance(1s);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(find(GuildLayer::getKey()), nullptr);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({590, 590}));
}

TEST_F(GuildMilitary, TheHistoryComesTenRowsAPageAndEachPullPastTheEndAsksOnceUntilTheOldest) {
    openMilitary();
    openTab(GuildMilitaryLabel::L_history);
    ASSERT_NE(history(), nullptr);
    const auto first = server().received<MsgProto::MsgC2SReqGuildHistoryReport>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].m_id_begin(), 0u);
    EXPECT_EQ(history()->numberOfCellsInTableView(nullptr), 10);
    EXPECT_FALSE(tipsShown());
    engine::TableViewCell* newest = history()->getTableView()->cellAtIndex(0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(textIn(newest, "word_name"), "Red Axis");
    EXPECT_EQ(textIn(newest, "word_name_0"), "Nova Vanguard");
    EXPECT_EQ(textIn(newest, "word_number"), "x1");
    EXPECT_EQ(textIn(newest, "word_time"),
              Localization::getInstance()->getLocalization("Hour_TimeTip_Before.Common", "%d", 1));
    savePicture("guild/military-history.png");

    const struct {
        std::uint32_t begin;
        int rows;
    } pages[] = {{16, 20}, {6, 25}};
    // The player reads down to the last row held and pulls past it; the rows that come go under it, where the
    // next pull begins by reading down to them.
    const auto pullPastTheEnd = [this] {
        engine::TableView* table = history()->getTableView();
        table->setContentOffset(table->lastCellOffset());
        pullHistory(600);
    };
    for (const auto& [begin, rows] : pages) {
        SCOPED_TRACE(begin);
        const std::size_t before = historyAsked();
        pullPastTheEnd();
        const auto asked = server().received<MsgProto::MsgC2SReqGuildHistoryReport>();
        ASSERT_EQ(asked.size(), before + 1) << "one request for one pull";
        EXPECT_EQ(asked.back().m_id_begin(), begin);
        EXPECT_EQ(history()->numberOfCellsInTableView(nullptr), rows);
        EXPECT_FALSE(history()->isPending());
    }
    // The oldest is held: a pull asks for nothing more.
    pullPastTheEnd();
    EXPECT_EQ(historyAsked(), 3u);

    // The third tab is not open; the history stays.
    openTab(GuildMilitaryLabel::L_closed);
    EXPECT_EQ(prompt(), text("rankNotOpen.rank"));
    EXPECT_EQ(screen()->getLabelIndex(), GuildMilitaryLabel::L_history);
    EXPECT_NE(history(), nullptr);
}

TEST_F(GuildMilitary, TheEmptyTextFollowsThePageShownAlsoOverAHistoryAlreadyKnown) {
    server().replace<MsgProto::MsgC2SReqGuildFightingReport>(
        [this](const auto&) { server().server().send(MsgProto::MsgS2CAckGuildFightingReport()); });
    openMilitary();
    EXPECT_TRUE(tipsShown()) << "no battles in progress";
    openTab(GuildMilitaryLabel::L_history);
    EXPECT_FALSE(tipsShown());
    openTab(GuildMilitaryLabel::L_new);
    EXPECT_TRUE(tipsShown());
    // The history is known from before: the page says so when it is built, before its answer inserts nothing.
    openTab(GuildMilitaryLabel::L_history);
    EXPECT_EQ(historyAsked(), 2u);
    EXPECT_FALSE(tipsShown());
    EXPECT_EQ(history()->numberOfCellsInTableView(nullptr), 10);
}

TEST_F(GuildMilitary, AnotherMembersLeavingKeepsTheScreenAndThePlayersOwnClosesIt) {
    openMilitary();
    GuildUpdate other;
    sample::SampleGuild::addNumber(other, GuildUpdate::get_guild_quit, sample::Commanders::kPilotRoleId);
    ASSERT_TRUE(server().push(other));
    advance(1s);
    EXPECT_NE(screen(), nullptr);
    GuildUpdate own;
    sample::SampleGuild::addNumber(own, GuildUpdate::get_guild_quit, sample::SamplePlayer::kRoleId);
    ASSERT_TRUE(server().push(own));
    advance(1s);
    EXPECT_EQ(screen(), nullptr);
}

}  // namespace

namespace {

TEST_F(GuildMilitary, UnreadGuildReportsShowTheFirstTabsDotAndAreMarkedReadWithTheBattleList) {
    RoleProxy::getInstance()->m_redPoints[DataStruct::RPT_guild_report] = 2;
    openMilitary();
    EXPECT_TRUE(isShown(GuildMilitaryLayer::getKey() + ">panel_btn>panel_1>anime_sigh"));
    EXPECT_FALSE(isShown(GuildMilitaryLayer::getKey() + ">panel_btn>panel_2>anime_sigh"));
    const auto read = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_type(), MsgProto::ERedPointType(DataStruct::RPT_guild_report));
    EXPECT_TRUE(read[0].m_isall());
    RoleProxy::getInstance()->m_redPoints[DataStruct::RPT_guild_report] = 0;
    Utils::broadcastLayerMessage(LayerMessage::MT_red_point_changed);
    advance(0.2s);
    EXPECT_FALSE(isShown(GuildMilitaryLayer::getKey() + ">panel_btn>panel_1>anime_sigh"));
}

}  // namespace

namespace {

TEST_F(GuildMilitary, ACoordinateOfATeamFightMovesTheMapWithoutOpeningTheRoom) {
    openMilitary();
    m_opened.clear();
    tapIn(row(R_rally), "panel_target>word_coordinate");
    advance(kSettle);
    for (const auto& [key, param] : m_opened) EXPECT_NE(key, kRoomKey);
    ASSERT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_big_map);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({607, 597}));
}

}  // namespace
