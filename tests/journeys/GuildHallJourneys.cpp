// The guild hall against the local server: the HUD's guild button opens the hall, whose members arrive and fade
// in and are not asked for again within ten seconds; the member menu demotes, promotes and kicks, the own menu
// shows information alone, and a rank pushed down takes the management away; the join requests are accepted and
// refused; the feature tabs open their screens over the hall; disbanding, quitting and being kicked take the
// player out of the hall and whatever was opened over it; the guild's power follows its members' as they grow. The
// hall is pictured in both languages.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>
#include <vector>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/screens/GuildApprovalLayer.h"
#include "guild/screens/GuildBagLayer.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildManagerLayer.h"
#include "guild/screens/GuildMemManagerLayer.h"
#include "guild/screens/GuildMilitaryLayer.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/PlayerCheckLayer.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/PlayerPower.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

constexpr std::uint32_t kPlayer = sample::SamplePlayer::kRoleId;
constexpr std::uint32_t kManager = sample::Commanders::kMemberRoleId;
constexpr const char* kManagerName = "Lyra Stone";
constexpr const char* kMemberName = "Tarin Vosk";
constexpr const char* kOfflineName = "Dag Horne";

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class GuildHall : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        showPromptsAsPopups();
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
    }

    static DataStruct::GuildInfo& guild() { return GuildProxy::getInstance()->m_guildInfo; }
    GuildLayer* hall() const { return dynamic_cast<GuildLayer*>(find(GuildLayer::getKey())); }

    void openHall() {
        tap("btn_guild");
        advance(kSettle);
        ASSERT_NE(hall(), nullptr);
        putGreetingAside();
    }
    void leaveHall() {
        tap("csd/TopBannerLayer.csb>btn_back");
        advance(1s);
        ASSERT_EQ(hall(), nullptr);
    }

    // The hall's row of that member, or null when it is not listed (or out of view).
    engine::Widget* rowOf(const std::string& name) const {
        GuildLayer* layer = hall();
        if (!layer) return nullptr;
        for (std::size_t i = 0; i < guild().m_members.size(); ++i) {
            engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(static_cast<std::ptrdiff_t>(i));
            auto* row = cell ? dynamic_cast<engine::Widget*>(cell->getChildByTag(1)) : nullptr;
            auto* label = row ? dynamic_cast<engine::Text*>(row->findDescendant("word_menber_name")) : nullptr;
            if (label && label->getString() == name) return row;
        }
        return nullptr;
    }
    bool showsOffice(const std::string& name) const {
        engine::Widget* row = rowOf(name);
        engine::Node* office = row ? row->findDescendant("img_office") : nullptr;
        return office && office->isVisible();
    }
    // Taps a member's row by its name.
    void tapMember(const std::string& name) {
        engine::Widget* row = rowOf(name);
        ASSERT_NE(row, nullptr) << name;
        engine::Node* label = row->findDescendant("word_menber_name");
        label->setName("tapped_member");
        tap("tapped_member");
        label->setName("word_menber_name");
        advance(1s);
    }
    bool buttonShown(const char* panel) const { return isShown(GuildMemManagerLayer::getKey() + ">" + panel); }
    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }
    void confirmAlert() {
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        tap(AlertLayer::getKey() + ">btn_confirm");
        advance(1s);
    }
    // Changes a rank on the server as its own decision, and lets the news arrive.
    void rankOnServer(std::uint32_t roleId, MsgProto::EPower rank) {
        ASSERT_TRUE(sample::GuildHall::changeRank(server().server(), roleId, rank));
        advance(0.5s);
    }
    void pushGuildUpdate(const GuildUpdate& update) {
        ASSERT_TRUE(server().push(update));
        advance(0.5s);
    }
};

TEST_F(GuildHall, TheGuildButtonOpensTheHallAndItsMembersArriveOnceInTenSeconds) {
    openHall();
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">word_guild_name"), "(NVA)Nova Vanguard");
    EXPECT_EQ(textOf("panel_guildMemNum>word_number"), "5/35");
    EXPECT_EQ(textOf("word_lv"), "Lv.2");
    EXPECT_EQ(textOf("word_lord"), RoleProxy::getInstance()->m_roleInfo.m_name);
    EXPECT_EQ(textOf("word_contribute"),
              std::to_string(CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_guildContrib));
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildMemberUI>().size(), 1u);
    ASSERT_EQ(guild().m_members.size(), 5u);
    // In rank order, the leader and the manager with their office icons; the offline one with his last login.
    EXPECT_EQ(guild().m_members[0].m_rid, kPlayer);
    EXPECT_EQ(guild().m_members[1].m_rid, kManager);
    EXPECT_TRUE(showsOffice(RoleProxy::getInstance()->m_roleInfo.m_name));
    EXPECT_TRUE(showsOffice(kManagerName));
    EXPECT_FALSE(showsOffice(kMemberName));
    engine::Widget* offline = rowOf(kOfflineName);
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->findDescendant("word_online")->isVisible());
    auto* lastLogin = dynamic_cast<engine::Text*>(offline->findDescendant("word_lastLogin"));
    ASSERT_NE(lastLogin, nullptr);
    EXPECT_TRUE(lastLogin->isVisible());
    EXPECT_EQ(lastLogin->getString(), "1 d ago");
    // Every row has faded in.
    EXPECT_EQ(rowOf(kMemberName)->getOpacity(), 255);
    // The approval mark: two applicants and the player leads.
    EXPECT_TRUE(isShown("panel_approval>icon_state"));
    savePicture("guild/Hall.png");

    // Reopened at once it asks nothing; eleven seconds later it asks again.
    leaveHall();
    openHall();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildMemberUI>().size(), 1u);
    EXPECT_TRUE(rowOf(kManagerName));
    leaveHall();
    advance(11s);
    openHall();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildMemberUI>().size(), 2u);

    // The tab not open yet and the ranking and invitation panels answer with their texts.
    tap("panel_5");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("ToBeContinue.Common"));
    advance(2s);
    tap("panel_rank>btn_1");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("rankNotOpen.rank"));
    advance(2s);
    tap("panel_invite>btn_1");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("rankNotOpen.rank"));
    advance(2s);
    // The leader opens the join requests.
    tap("panel_approval>btn_1");
    advance(1s);
    EXPECT_TRUE(isShown(GuildApprovalLayer::getKey()));
}

// The guild's power sums its members' as they stand: once the player's own has grown, the hall opened again
// shows the new sum, not the one of the login.
TEST_F(GuildHall, TheGuildPowerTakesInThePlayersGrowthWhenTheHallIsOpenedAgain) {
    constexpr std::int64_t kGrowth = 55;
    openHall();
    const std::string before = textOf("panel_fighting>word_fighting");
    leaveHall();
    {
        auto& local = server().server();
        const auto held = local.lock();
        sample::PlayerUpdate updates;
        sample::PlayerPower::change(local, updates, kGrowth);
        updates.send(local);
    }
    advance(11s);
    openHall();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildMemberUI>().size(), 2u);
    EXPECT_EQ(textOf("panel_fighting>word_fighting"), std::to_string(std::stoll(before) + kGrowth));
}

// The hall as a Chinese player sees it, pictured beside the English one.
TEST_F(GuildHall, TheHallInChinese) {
    chooseLanguage(LocalizationManager::LANG_chinese);
    openHall();
    EXPECT_EQ(textOf("word_lv"), "Lv.2");
    EXPECT_EQ(textOf("panel_guildMemNum>word_number"), "5/35");
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">word_guild_name"), "(NVA)Nova Vanguard");
    savePicture("guild/zh/Hall.png");
    chooseLanguage(LocalizationManager::LANG_english);
}

TEST_F(GuildHall, TheLeaderDemotesPromotesAndKicksFromTheMemberMenu) {
    openHall();
    tapMember(kManagerName);
    ASSERT_TRUE(isShown(GuildMemManagerLayer::getKey()));
    EXPECT_EQ(textOf("word_name"), kManagerName);
    EXPECT_EQ(textOf("word_job"), text("GuildJob_1.Guild"));
    for (const char* shown : {"panel_info", "panel_troopshelp", "panel_reshelp", "panel_demote", "panel_kick"})
        EXPECT_TRUE(buttonShown(shown)) << shown;
    EXPECT_FALSE(buttonShown("panel_promote"));
    savePicture("guild/MemberMenu.png");

    // Demoted to member: the office icon goes and the menu offers promotion instead.
    tap("panel_demote>panel_touch");
    advance(1s);
    auto asked = server().received<MsgProto::MsgC2SReqGuildChgMode>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_rid(), kManager);
    EXPECT_EQ(asked[0].m_mode(), MsgProto::p_usr);
    EXPECT_FALSE(showsOffice(kManagerName));
    EXPECT_TRUE(buttonShown("panel_promote"));
    EXPECT_FALSE(buttonShown("panel_demote"));
    // And promoted again.
    tap("panel_promote>panel_touch");
    advance(1s);
    asked = server().received<MsgProto::MsgC2SReqGuildChgMode>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].m_mode(), MsgProto::p_mgr);
    EXPECT_TRUE(showsOffice(kManagerName));

    // Information opens the profile.
    tap("panel_info>panel_touch");
    advance(1s);
    EXPECT_TRUE(isShown(PlayerCheckLayer::getKey()));
    Utils::removePopup(1);
    advance(1s);

    // Kicked after the confirmation: the menu closes, the row goes, the count falls.
    ASSERT_TRUE(isShown(GuildMemManagerLayer::getKey()));
    tap("panel_kick>panel_touch");
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildKick>().empty());
    confirmAlert();
    const auto kicks = server().received<MsgProto::MsgC2SReqGuildKick>();
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].m_rids(), kManager);
    EXPECT_FALSE(isShown(GuildMemManagerLayer::getKey()));
    EXPECT_EQ(rowOf(kManagerName), nullptr);
    EXPECT_EQ(guild().m_members.size(), 4u);
    EXPECT_EQ(textOf("panel_guildMemNum>word_number"), "4/35");

    // The own menu offers information alone, and no greeting.
    tapMember(RoleProxy::getInstance()->m_roleInfo.m_name);
    ASSERT_TRUE(isShown(GuildMemManagerLayer::getKey()));
    EXPECT_TRUE(buttonShown("panel_info"));
    for (const char* hidden :
         {"panel_promote", "panel_demote", "panel_kick", "panel_troopshelp", "panel_reshelp", "sayhiBtn"})
        EXPECT_FALSE(buttonShown(hidden)) << hidden;
}

TEST_F(GuildHall, APlayerPushedDownToMemberLosesTheManagementEvenInAnOpenMenu) {
    openHall();
    // The join requests stay open for a manager and close for a member.
    tap("panel_approval>btn_1");
    advance(1s);
    rankOnServer(kPlayer, MsgProto::p_mgr);
    EXPECT_TRUE(isShown(GuildApprovalLayer::getKey()));
    rankOnServer(kPlayer, MsgProto::p_usr);
    EXPECT_FALSE(isShown(GuildApprovalLayer::getKey()));
    rankOnServer(kPlayer, MsgProto::p_mgr);

    tapMember(kMemberName);
    ASSERT_TRUE(buttonShown("panel_kick"));
    ASSERT_TRUE(buttonShown("panel_promote"));

    rankOnServer(kPlayer, MsgProto::p_usr);
    EXPECT_EQ(guild().m_baseInfo.m_myPower, DataStruct::GR_member);
    EXPECT_FALSE(buttonShown("panel_kick"));
    EXPECT_FALSE(buttonShown("panel_promote"));
    EXPECT_TRUE(buttonShown("panel_troopshelp"));
    Utils::removePopup(1);
    advance(1s);

    // The approval button refuses, and the administration menu offers quitting.
    EXPECT_FALSE(isShown("panel_approval>icon_state"));
    tap("panel_approval>btn_1");
    advance(0.3s);
    EXPECT_FALSE(isShown(GuildApprovalLayer::getKey()));
    EXPECT_EQ(prompt(), text("hasNotPermission.guild"));
    advance(2s);
    tap("panel_manage>btn_1");
    advance(1s);
    ASSERT_TRUE(isShown(GuildManagerLayer::getKey()));
    EXPECT_TRUE(isShown(GuildManagerLayer::getKey() + ">panel_quit"));
    EXPECT_FALSE(isShown(GuildManagerLayer::getKey() + ">panel_disband"));
    EXPECT_FALSE(isShown(GuildManagerLayer::getKey() + ">panel_config"));
}

TEST_F(GuildHall, AMembersMenuActsOnItsMemberAfterTheListIsRefilledGrownAndShrunk) {
    openHall();
    tapMember(kMemberName);
    ASSERT_TRUE(buttonShown("panel_promote"));
    // Another member leaves, a new one joins and the whole list comes again: the menu still means the same member.
    GuildUpdate update;
    sample::SampleGuild::addNumber(update, GuildUpdate::get_member_del, kManager);
    MsgProto::GuildMember joined;
    joined.set_m_rid(200103);
    joined.set_m_name("Ilsa Varn");
    joined.set_m_power(MsgProto::p_usr);
    joined.set_m_attack_val(900);
    sample::SampleGuild::addKind(update, GuildUpdate::get_member_add, joined);
    pushGuildUpdate(update);
    GuildUpdate refill;
    MsgProto::GuildMemberVector list;
    for (const auto& member : guild().m_members) {
        auto& one = *list.add_m_members();
        one.set_m_rid(member.m_rid);
        one.set_m_name(member.m_name);
        one.set_m_power(static_cast<MsgProto::EPower>(member.m_power));
        one.set_m_attack_val(member.m_attackVal);
    }
    sample::SampleGuild::addKind(refill, GuildUpdate::get_members, list);
    pushGuildUpdate(refill);
    ASSERT_TRUE(isShown(GuildMemManagerLayer::getKey()));

    tap("panel_promote>panel_touch");
    advance(1s);
    const auto asked = server().received<MsgProto::MsgC2SReqGuildChgMode>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_rid(), static_cast<std::uint32_t>(sample::Commanders::kOfficerRoleId));
    EXPECT_EQ(asked[0].m_mode(), MsgProto::p_mgr);

    // Once the member has gone, the menu closes; what needs the member does nothing meanwhile.
    GuildUpdate gone;
    sample::SampleGuild::addNumber(gone, GuildUpdate::get_member_del, sample::Commanders::kOfficerRoleId);
    pushGuildUpdate(gone);
    EXPECT_FALSE(isShown(GuildMemManagerLayer::getKey()));
}

TEST_F(GuildHall, JoinRequestsAreAcceptedAndRefusedAndAFullGuildRefusesOnTheClient) {
    openHall();
    tap("panel_approval>btn_1");
    advance(1s);
    ASSERT_TRUE(isShown(GuildApprovalLayer::getKey()));
    EXPECT_EQ(countShown("btn_yes"), 2);
    // The front-most row is the last one.
    EXPECT_EQ(textOf(GuildApprovalLayer::getKey() + ">word_menber_name"), "Kade Orion");
    savePicture("guild/Approval.png");

    // One accepted: its row leaves and the hall lists the new member.
    tap(GuildApprovalLayer::getKey() + ">btn_yes");
    advance(1s);
    const auto answers = server().received<MsgProto::MsgC2SReqGuildJoinAgree>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_rids(0), 200102u);
    EXPECT_TRUE(answers[0].m_ok(0));
    EXPECT_EQ(countShown("btn_yes"), 1);
    EXPECT_EQ(textOf(GuildApprovalLayer::getKey() + ">word_menber_name"), "Orin Kell");
    EXPECT_EQ(guild().m_members.size(), 6u);
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">panel_guildMemNum>word_number"), "6/35");
    // The hall's list, looked at from its top, still starts with the leader's row.
    const engine::TableView* list = hall()->getTableView();
    EXPECT_EQ(list->getContentOffset(), list->firstCellOffset());

    // A full guild refuses the other on the client.
    const auto members = guild().m_members;
    while (guild().m_members.size() < 35) guild().m_members.push_back(members.back());
    tap(GuildApprovalLayer::getKey() + ">btn_yes");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("OutLimitMemCnt.Guild"));
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildJoinAgree>().size(), 1u);
    guild().m_members = members;
    advance(2s);

    // Refused: the empty text shows.
    tap(GuildApprovalLayer::getKey() + ">btn_no");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildJoinAgree>().size(), 2u);
    EXPECT_TRUE(isShown(GuildApprovalLayer::getKey() + ">txt_1"));
    EXPECT_FALSE(isShown(GuildApprovalLayer::getKey() + ">btn_no"));

    // A new request pushed brings the list back.
    GuildUpdate update;
    MsgProto::GuildMemberReqJoin join;
    join.set_m_rid(200103);
    join.set_m_name("Ilsa Varn");
    join.set_m_power(188200);
    sample::SampleGuild::addKind(update, GuildUpdate::get_joinmem_add, join);
    pushGuildUpdate(update);
    EXPECT_EQ(textOf(GuildApprovalLayer::getKey() + ">word_menber_name"), "Ilsa Varn");
    EXPECT_FALSE(isShown(GuildApprovalLayer::getKey() + ">txt_1"));
}

TEST_F(GuildHall, DisbandingAfterTheConfirmationClosesTheHall) {
    openHall();
    tap("panel_manage>btn_1");
    advance(1s);
    ASSERT_TRUE(isShown(GuildManagerLayer::getKey()));
    EXPECT_TRUE(isShown(GuildManagerLayer::getKey() + ">panel_disband"));
    EXPECT_FALSE(isShown(GuildManagerLayer::getKey() + ">panel_quit"));
    tap("panel_disband>panel_touch");
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildDel>().empty());
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(0.3s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildDel>().size(), 1u);
    EXPECT_EQ(prompt(), text("DismissTip.Guild"));
    advance(1s);
    EXPECT_EQ(hall(), nullptr);
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
    // The guild button now leads to the guild search, and no longer to the hall.
    tap("btn_guild");
    advance(kSettle);
    EXPECT_EQ(hall(), nullptr);
}

TEST_F(GuildHall, AManagerQuitsAndAKickedPlayerIsTakenOutOfTheHall) {
    rankOnServer(kPlayer, MsgProto::p_mgr);
    openHall();
    tap("panel_manage>btn_1");
    advance(1s);
    ASSERT_TRUE(isShown(GuildManagerLayer::getKey() + ">panel_quit"));
    tap("panel_quit>panel_touch");
    advance(0.5s);
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(0.3s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildQuit>().size(), 1u);
    EXPECT_EQ(prompt(), text("QuitTip.Guild"));
    advance(1s);
    EXPECT_FALSE(isShown(GuildManagerLayer::getKey()));
    EXPECT_EQ(hall(), nullptr);
}

TEST_F(GuildHall, TheMilitaryBuildingsTechnologyAndStorageTabsOpenTheirScreensOverTheHall) {
    openHall();
    const struct {
        const char* tab;
        std::string screen;
    } tabs[] = {
        {"panel_1", GuildMilitaryLayer::getKey()},
        {"panel_2", GuildBuildingLayer::getKey()},
        {"panel_3", CAllianceTechnologyLayer::getKey()},
        {"panel_4", GuildBagLayer::getKey()},
    };
    for (const auto& [tab, screen] : tabs) {
        SCOPED_TRACE(tab);
        tap(tab);
        advance(kSettle);
        ASSERT_TRUE(isShown(screen));
        // Titled under the top banner, whose back button closes it and leaves the hall in place.
        tap("csd/TopBannerLayer.csb>btn_back");
        advance(1s);
        EXPECT_FALSE(isShown(screen));
        ASSERT_NE(hall(), nullptr);
        EXPECT_TRUE(isShown(GuildLayer::getKey() + ">panel_2"));
    }
    // The tab not open yet answers with its text.
    tap("panel_5");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("ToBeContinue.Common"));
    advance(2s);
    tap("panel_2");
    advance(kSettle);
    EXPECT_TRUE(isShown(GuildBuildingLayer::getKey()));
}

TEST_F(GuildHall, TapsOnTheTechnologyScreenStayOnIt) {
    openHall();
    // Where the hall's military and buildings tabs lie, under the technology screen once it is open.
    std::vector<engine::Vec2> tabs;
    for (const char* tab : {"panel_1", "panel_2"}) {
        const engine::Node* node = require(GuildLayer::getKey() + ">" + tab);
        ASSERT_TRUE(node);
        tabs.push_back(
            node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    tap("panel_3");
    advance(kSettle);
    ASSERT_TRUE(isShown(CAllianceTechnologyLayer::getKey()));
    for (const engine::Vec2 point : tabs) {
        pressAt(point);
        release();
        advance(1s);
        EXPECT_FALSE(isShown(GuildMilitaryLayer::getKey())) << point.x << ", " << point.y;
        EXPECT_FALSE(isShown(GuildBuildingLayer::getKey())) << point.x << ", " << point.y;
    }
}

TEST_F(GuildHall, APushedRemovalOfThePlayerClosesTheHallWithItsText) {
    openHall();
    GuildUpdate update;
    sample::SampleGuild::addNumber(update, GuildUpdate::get_member_del, kPlayer);
    ASSERT_TRUE(server().push(update));
    advance(0.3s);
    EXPECT_EQ(prompt(), text("KickMemTip.Guild"));
    advance(1s);
    EXPECT_EQ(hall(), nullptr);
}

TEST_F(GuildHall, APushedRemovalOfThePlayerClosesTheBuildingsScreenAndTheHallUnderIt) {
    openHall();
    tap("panel_2");
    advance(kSettle);
    ASSERT_TRUE(isShown(GuildBuildingLayer::getKey()));
    GuildUpdate update;
    sample::SampleGuild::addNumber(update, GuildUpdate::get_member_del, kPlayer);
    pushGuildUpdate(update);
    EXPECT_EQ(prompt(), text("KickMemTip.Guild"));
    advance(1s);
    EXPECT_FALSE(isShown(GuildBuildingLayer::getKey()));
    EXPECT_EQ(hall(), nullptr);
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
}

}  // namespace

namespace {

TEST_F(GuildHall, ATaskArrowPointsAtTheTabItWasOpenedForAndGoesWithTheHall) {
    open(GuildLayer::getKey(), Param::createParam(GuildLayer::T_technology + 1), LayerPush::M_new_scene);
    advance(kSettle);
    ASSERT_NE(hall(), nullptr);
    putGreetingAside();
    engine::Node* arrow = find(GuildLayer::kArrowName);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), find("panel_tabItems"));
    // Beside the third tab, turned to point at it.
    const engine::Node* tab = find("panel_3");
    EXPECT_GT(arrow->getPosition().x, tab->getPosition().x);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    leaveHall();
    EXPECT_FALSE(isShown(GuildLayer::kArrowName));
    // Without a tab the hall shows none.
    openHall();
    EXPECT_FALSE(isShown(GuildLayer::kArrowName));
}

}  // namespace
