// Reinforcements and rallies against the local server. The member's city on the map takes a reinforcement: the
// send popup shows its counts and the army selection sends the march, which stays there and is counted; the
// turret takes none. The stationed armies at the player's city, opened from the embassy's ring, unfold into their
// soldier kinds, are sent home and leave the empty text; the history lists the past ones. A rally against the
// enemy city: the rally time, the soldiers and the send start it; the time bar opens the room, the member's army
// arrives and is sent home again, and cancelling ends it. The member's own rally is joined once.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <optional>
#include <string>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildGroupFightLayer.h"
#include "guild/screens/GuildGroupFightPopupLayer.h"
#include "guild/screens/HelpHistoryLayer.h"
#include "guild/screens/HelpInfoLayer.h"
#include "guild/screens/HelpLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/CastleLayer.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "server/GuildRallies.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kMenuWait = 0.6s;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class GuildHelpOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        showPromptsAsPopups();
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        waitForEnemyCity();
    }

    // Where the city stands; the map's records are replaced by each window, so the journeys keep this copy.
    static std::optional<engine::Rect> cityOf(std::uint32_t cityId) {
        for (const auto& [key, element] : BigMapProxy::getInstance()->elements()) {
            const auto* city = dynamic_cast<const DataStruct::CastleInfo*>(element.get());
            if (city && city->m_cityId == cityId) return city->m_rect;
        }
        return std::nullopt;
    }

    // Taps the city where it stands and then the ring button of that tag.
    void openTileAction(const engine::Rect& city, int tag) {
        worldMap().moveToPosition(city, false);
        advance(1s);
        tapAndWait(onScreen(city), kMenuWait);
        ASSERT_NE(tileMenu(), nullptr);
        const engine::Node* button = menuButton(tag);
        ASSERT_NE(button, nullptr) << "no ring button " << tag;
        const engine::Node* touch = button->getChildByName("panel_touch");
        ASSERT_NE(touch, nullptr);
        const engine::Size size = touch->getContentSize();
        tapAndWait(touch->convertToWorldSpace({size.width / 2, size.height / 2}), 1s);
    }

    template <typename Message>
    std::size_t count() const {
        return const_cast<GuildHelpOnline*>(this)->server().received<Message>().size();
    }

    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }

    // The rows of a list view, by the name of the list in the screen of `key`.
    engine::ListView* listOf(const std::string& key) const {
        engine::Node* screen = find(key);
        return screen ? dynamic_cast<engine::ListView*>(screen->findDescendant("panel_list")) : nullptr;
    }
    // Taps a widget of a row by giving it a name of its own for the moment.
    void tapIn(engine::Node& parent, const char* name) {
        // Held, as the tap may rebuild the row it belongs to.
        engine::Ref<engine::Node> target(parent.findDescendant(name));
        ASSERT_NE(target, nullptr) << name;
        const std::string old = target->getName();
        target->setName("tapped_widget");
        tap("tapped_widget");
        target->setName(old);
    }
    std::string textIn(engine::Node& parent, const char* name) const {
        auto* label = dynamic_cast<engine::Text*>(parent.findDescendant(name));
        return label ? label->getString() : std::string();
    }
};

TEST_F(GuildHelpOnline, TheMembersCityTakesAReinforcementThatStaysAndIsCounted) {
    const auto member = cityOf(sample::SampleWorld::kMemberCityId);
    ASSERT_TRUE(member);
    openTileAction(*member, DataStruct::TT_HELP);
    ASSERT_EQ(count<MsgProto::MsgC2SReqHelpDstInfo>(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqHelpDstInfo>()[0].m_id(), sample::SampleWorld::kMemberCityId);
    ASSERT_TRUE(isShown(HelpLayer::getKey()));
    EXPECT_EQ(textOf("word_cap"), Localization::getInstance()->getLocalization("helpCount.help", "%d%d", 0, 5));
    savePicture("guild_help_send.png");

    tap(HelpLayer::getKey() + ">btn_confirm");
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    EXPECT_TRUE(isShown(HelpLayer::getKey())) << "the popup stays under the army selection";
    tap("btn_train");
    advance(1s);
    const auto marches = server().received<MsgProto::MsgC2SReqMarch>();
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(marches[0].m_dsttype(), MsgProto::MsgC2SReqMarch::dt_guild_helper);
    EXPECT_EQ(marches[0].m_pos_to().m_x(), static_cast<std::uint32_t>(member->origin.x));
    // The march arrives and stays: asked again, the city holds it.
    advance(15s);
    Utils::removePopup(true);
    advance(0.5s);
    openTileAction(*member, DataStruct::TT_HELP);
    ASSERT_TRUE(isShown(HelpLayer::getKey()));
    EXPECT_EQ(textOf("word_cap"), Localization::getInstance()->getLocalization("helpCount.help", "%d%d", 1, 5));

    // The target's armies seen by someone else than its owner: only the player's own has a button, which recalls
    // it at once.
    Utils::removePopup(true);
    advance(0.5s);
    const auto castle = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId);
    Utils::createPopup(HelpInfoLayer::getKey(), text("helpInfo.layerTitle"), Param::createParam(false, castle).get(),
                       false, true, false, 1, 1, 0, false, false);
    advance(0.5s);
    engine::ListView* list = listOf(HelpInfoLayer::getKey());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_FALSE(isShown(HelpInfoLayer::getKey() + ">btn_cancel"));
    auto* recall = dynamic_cast<engine::Button*>(list->getItem(0)->findDescendant("btn_sendback"));
    ASSERT_NE(recall, nullptr);
    EXPECT_TRUE(recall->isVisible());
    EXPECT_EQ(recall->getTitleText(), text("Recall.common"));
    const auto armyId = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.begin()->first;
    tapIn(*list->getItem(0), "btn_sendback");
    advance(0.5s);
    const auto recalls = server().received<MsgProto::MsgC2SReqArmyBackHome>();
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].m_armyid(), static_cast<std::uint32_t>(armyId));
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_EQ(count<MsgProto::MsgC2SReqKickHelper>(), 0u);
}

TEST_F(GuildHelpOnline, TheTurretTakesNoneAndACityOutsideTheGuildIsRefused) {
    HelpProxy::getInstance()->requestHelpInfo(1, HelpProxy::TK_tower);
    advance(0.5s);
    EXPECT_FALSE(isShown(HelpLayer::getKey()));
    EXPECT_EQ(prompt(), text("unlockEmbassy.alliancemap"));
    advance(2s);
    HelpProxy::getInstance()->requestHelpInfo(static_cast<int>(sample::SampleWorld::kEnemyCityId), HelpProxy::TK_city);
    advance(0.5s);
    EXPECT_FALSE(isShown(HelpLayer::getKey()));
    EXPECT_EQ(prompt(), text("error85.error"));
}

// The home base under the HUD, whose embassy's ring has the troop help.
class HomeHelpOnline : public GuildHelpOnline {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    void openTroopHelp() {
        auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        ASSERT_NE(castle, nullptr);
        castle->makeBuildVisibleOnScreen(kEmbassy, 0, true);
        advance(1s);
        BuildComponent* embassy = castle->findBuildComponentByBuildType(kEmbassy);
        ASSERT_NE(embassy, nullptr);
        ASSERT_NE(embassy->getSlot(), nullptr);
        tapNode(*embassy->getSlot());
        advance(0.5s);
        auto* ring = dynamic_cast<ArchitectureKeyHUD*>(castle->getArchHud());
        ASSERT_NE(ring, nullptr);
        for (const auto& child : ring->getRootPanel()->getChildren()) {
            if (child->getName() == "panel_fun" && child->getTag() == ArchitectureKeyHUD::AFT_ARMY_SUPPORT)
                child->setName("ring_button_under_test");
        }
        tap("ring_button_under_test>panel_touch");
        advance(1s);
    }

    // The building type of the embassy, whose ring carries the troop help.
    static constexpr auto kEmbassy = static_cast<CastleLayer::BuildType>(108);
};

TEST_F(HomeHelpOnline, TheStationedArmiesUnfoldGoHomeAndLeaveTheHistory) {
    openTroopHelp();
    EXPECT_EQ(count<MsgProto::MsgC2SReqHelperList>(), 1u);
    ASSERT_TRUE(isShown(HelpInfoLayer::getKey()));
    engine::ListView* list = listOf(HelpInfoLayer::getKey());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_FALSE(isShown("word_nohelp"));
    EXPECT_TRUE(isShown(HelpInfoLayer::getKey() + ">btn_cancel"));
    engine::Widget* first = list->getItem(0);
    EXPECT_EQ(textIn(*first, "word_name"), "Lyra Stone");
    EXPECT_EQ(textIn(*first, "word_troops"), "370");
    EXPECT_NE(textIn(*first, "word_power"), "");
    const float base = first->getContentSize().height;

    // A tap unfolds the seven soldier kinds in three rows of three.
    tapIn(*first, "word_troops");
    advance(0.5s);
    engine::Node* troops = first->findDescendant("panel_troops");
    ASSERT_NE(troops, nullptr);
    EXPECT_EQ(troops->getChildren().size(), 7u);
    EXPECT_GT(first->getContentSize().height, base);
    savePicture("guild_help_stationed.png");
    // A drag across the rows scrolls and leaves them as they are.
    drag(HelpInfoLayer::getKey() + ">panel_list", {0, 60});
    advance(0.5s);
    EXPECT_EQ(troops->getChildren().size(), 7u);
    tapIn(*first, "word_troops");
    advance(0.5s);
    EXPECT_TRUE(troops->getChildren().empty());
    EXPECT_EQ(first->getContentSize().height, base);

    // Both sent home: the list is empty and says so.
    for (int sent = 1; sent <= 2; ++sent) {
        tapIn(*list->getItem(0), "btn_sendback");
        advance(1s);
        EXPECT_EQ(count<MsgProto::MsgC2SReqKickHelper>(), static_cast<std::size_t>(sent));
        ASSERT_EQ(list->getItemCount(), static_cast<std::size_t>(2 - sent));
    }
    EXPECT_TRUE(isShown("word_nohelp"));

    tap(HelpInfoLayer::getKey() + ">btn_cancel");
    advance(1s);
    EXPECT_EQ(count<MsgProto::MsgC2SReqHelperHistoryList>(), 1u);
    auto* history = dynamic_cast<HelpHistoryLayer*>(find(HelpHistoryLayer::getKey()));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->getRowCount(), 4);
    EXPECT_FALSE(isShown(HelpHistoryLayer::getKey() + ">word_nohelp"));
}

class GuildRallyOnline : public GuildHelpOnline {
protected:
    GuildGroupFightLayer* room() const {
        return dynamic_cast<GuildGroupFightLayer*>(find(GuildGroupFightLayer::getKey()));
    }
    std::string roomText(const char* name) const { return textOf(GuildGroupFightLayer::getKey() + ">" + name); }
    bool roomButton(const char* name, bool enabled) const {
        engine::Node* screen = find(GuildGroupFightLayer::getKey());
        auto* button = screen ? dynamic_cast<engine::Button*>(screen->findDescendant(name)) : nullptr;
        return button && button->isVisible() && button->isEnabled() == enabled;
    }
    CampaignTimeLayer* barOf(int armyId) const {
        const auto& bars = worldMap().getTimeBars();
        const auto found = bars.find(armyId);
        return found == bars.end() ? nullptr : found->second.get();
    }
};

// The ring offers Rally on the relic, and the server takes it there too: no refusal, and the rally's army waits.
TEST_F(GuildRallyOnline, ARallyOnTheRelicIsTakenAsTheRingOffersIt) {
    std::optional<engine::Rect> relic;
    for (const auto& [key, element] : BigMapProxy::getInstance()->elements()) {
        const auto* npc = dynamic_cast<const DataStruct::NPCInfo*>(element.get());
        if (npc && npc->m_tableId == sample::SampleWorld::kRelicRow) relic = npc->m_rect;
    }
    ASSERT_TRUE(relic);
    openTileAction(*relic, DataStruct::TT_GROUP_FIGHT);
    ASSERT_TRUE(isShown(GuildGroupFightPopupLayer::getKey()));
    tap("btn_ten");
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    tap("btn_train");
    advance(1s);
    ASSERT_EQ(count<MsgProto::MsgC2SReqNewTeamFight>(), 1u);
    EXPECT_EQ(prompt(), "");
    EXPECT_NE(RoleProxy::getInstance()->m_roleInfo.m_castle.m_teamFightArmyId, 0u) << "the rally is under way";
}

TEST_F(GuildRallyOnline, ARallyAgainstTheEnemyGathersTheMemberAndIsCancelled) {
    const auto enemy = cityOf(sample::SampleWorld::kEnemyCityId);
    ASSERT_TRUE(enemy);
    openTileAction(*enemy, DataStruct::TT_GROUP_FIGHT);
    ASSERT_TRUE(isShown(GuildGroupFightPopupLayer::getKey()));
    tap("btn_ten");
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    tap("btn_train");
    advance(1s);
    const auto started = server().received<MsgProto::MsgC2SReqNewTeamFight>();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].m_type(), MsgProto::MsgC2SReqNewTeamFight::E_time_2);
    EXPECT_EQ(started[0].m_pos_to().m_x(), static_cast<std::uint32_t>(enemy->origin.x));
    EXPECT_EQ(started[0].m_pos_to().m_y(), static_cast<std::uint32_t>(enemy->origin.y));
    EXPECT_FALSE(isShown(ArmyAttackLayer::getKey()));
    EXPECT_FALSE(isShown(GuildGroupFightPopupLayer::getKey()));
    EXPECT_FALSE(server().received<MsgProto::MsgC2SSendTalk>().empty()) << "the rally is shared to the guild chat";

    // The army waits at home with the rally's id; its time bar opens the room.
    const auto armyId = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_teamFightArmyId);
    ASSERT_NE(armyId, 0);
    CampaignTimeLayer* bar = barOf(armyId);
    ASSERT_NE(bar, nullptr);
    tapNode(*bar->findDescendant("goto_groupfight_btn"));
    advance(0.5s);
    ASSERT_NE(room(), nullptr);
    ASSERT_EQ(count<MsgProto::MsgC2SReqTeamFightSubJoin>(), 1u);
    EXPECT_TRUE(room()->isSubscribed());
    EXPECT_EQ(roomText("word_coordinate"), "X:" + std::to_string(static_cast<int>(enemy->origin.x)) +
                                               " Y:" + std::to_string(static_cast<int>(enemy->origin.y)));
    EXPECT_EQ(roomText("word_targetname"), "(RAX)Vega Maren");
    EXPECT_EQ(roomText("word_time").rfind(text("armyArriveEndTime.GuildGroupFightLayer"), 0), 0u);
    EXPECT_TRUE(roomButton("btn_cancel", true));
    EXPECT_FALSE(isShown(GuildGroupFightLayer::getKey() + ">btn_join"));
    EXPECT_EQ(roomText("word_amount"), "1");

    // The member's army arrives a few seconds after the start.
    engine::ListView* list = listOf(GuildGroupFightLayer::getKey());
    ASSERT_NE(list, nullptr);
    for (int wait = 0; wait < 8 && list->getItemCount() < 2; ++wait) advance(0.5s);
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(roomText("word_amount"), "2");
    engine::Widget* member = list->getItem(1);
    EXPECT_EQ(textIn(*member, "word_name"), "Lyra Stone");
    EXPECT_TRUE(member->findDescendant("btn_sendback")->isVisible());
    EXPECT_FALSE(list->getItem(0)->findDescendant("btn_sendback")->isVisible()) << "not on the leader's own army";
    tapIn(*member, "word_stats");
    advance(0.3s);
    EXPECT_EQ(member->findDescendant("panel_troops")->getChildren().size(), 7u);
    savePicture("guild_rally_room.png");

    // Sent home: the row goes and the count follows.
    tapIn(*member, "btn_sendback");
    advance(0.5s);
    const auto kicks = server().received<MsgProto::MsgC2SReqKickTeamFight>();
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(roomText("word_amount"), "1");

    // Cancelling asks first.
    tap(GuildGroupFightLayer::getKey() + ">btn_cancel");
    advance(0.3s);
    EXPECT_EQ(count<MsgProto::MsgC2SReqCancelTeamFight>(), 0u);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(1s);
    EXPECT_EQ(count<MsgProto::MsgC2SReqCancelTeamFight>(), 1u);
    EXPECT_EQ(room(), nullptr);
    EXPECT_EQ(count<MsgProto::MsgC2SReqTeamFightSubQuite>(), 1u);
}

TEST_F(GuildRallyOnline, TheMembersRallyIsJoinedOnce) {
    const auto openRoom = [this] {
        Utils::createPopup(GuildGroupFightLayer::getKey(), text("groupfight.layerTitle"),
                           Param::createParam(static_cast<int>(sample::SampleGuild::kMemberRallyId)).get(), false, true,
                           false, 1, 1, 0, false, false);
        advance(0.5s);
    };
    openRoom();
    ASSERT_NE(room(), nullptr);
    engine::ListView* list = listOf(GuildGroupFightLayer::getKey());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 7u);
    EXPECT_EQ(roomText("word_amount"), "7");
    EXPECT_EQ(roomText("word_leadername_0"), "(NVA)Lyra Stone");
    EXPECT_TRUE(roomButton("btn_join", true));
    EXPECT_FALSE(isShown(GuildGroupFightLayer::getKey() + ">btn_cancel"));
    // The march goes to the leader's city.
    const auto leader = cityOf(sample::SampleWorld::kMemberCityId);
    ASSERT_TRUE(leader);
    EXPECT_EQ(BigMapProxy::getInstance()->m_selectedOrigin, leader->origin);

    tap(GuildGroupFightLayer::getKey() + ">btn_join");
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    tap("btn_train");
    advance(1s);
    const auto joins = server().received<MsgProto::MsgC2SReqJoinTeamFight>();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].m_fid(), sample::SampleGuild::kMemberRallyId);
    EXPECT_EQ(room(), nullptr) << "the join's answer closes the popups";

    openRoom();
    ASSERT_NE(room(), nullptr);
    EXPECT_TRUE(roomButton("btn_join", false)) << "shown, but the player is in it";
    Utils::removePopup(true);
    advance(0.5s);

    // A room of a fight the server does not know: the proxy still holds the earlier room's fight, which does not
    // count, so the room shows nothing and offers nothing.
    ASSERT_NE(GuildProxy::getInstance()->m_teamFight, nullptr);
    Utils::createPopup(GuildGroupFightLayer::getKey(), text("groupfight.layerTitle"), Param::createParam(4242).get(),
                       false, true, false, 1, 1, 0, false, false);
    advance(1.5s);
    ASSERT_NE(room(), nullptr);
    EXPECT_FALSE(room()->isSubscribed());
    EXPECT_FALSE(isShown(GuildGroupFightLayer::getKey() + ">btn_join"));
    EXPECT_FALSE(isShown(GuildGroupFightLayer::getKey() + ">btn_cancel"));
    EXPECT_EQ(roomText("word_time"), "");
    EXPECT_EQ(listOf(GuildGroupFightLayer::getKey())->getItemCount(), 0u);
}

}  // namespace
