// Founding a guild, its settings and the daily greeting against the local server. After disbanding in the hall,
// the founding form refuses an empty name and malformed short names, takes no name past its limit, and founds a
// guild whose hall the guild button then opens; a name another guild holds, or one that draws nothing, comes back
// as the server's refusal. In the settings one row unfolds at a time, a short name is checked and changed, and the
// approval is switched on at once and off after a confirmation. The greeting that the hall opens shows the streak,
// sends a preset line and closes when the day is recorded; a typed line is kept for the next opening, a second greeting
// within the chat's cooldown is refused, a member who has left is not greeted, and a member who is there is named
// beside the player.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/rows/SayHiRewardItem.h"
#include "core/Param.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "guild/screens/GuildCreateLayer.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildManagerLayer.h"
#include "guild/screens/GuildSayHiLayer.h"
#include "guild/screens/GuildSettingLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class GuildFound : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        showPromptsAsPopups();
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
    }

    static DataStruct::GuildInfo& guild() { return GuildProxy::getInstance()->m_guildInfo; }
    static DataStruct::SayhiInfo& greeting() { return GuildSayHiProxy::getInstance()->m_sayhiInfo; }

    // The hall from the HUD; the greeting it opens while today is not greeted is closed unless asked for.
    void openHall(bool keepGreeting = false) {
        tap("btn_guild");
        advance(kSettle);
        ASSERT_TRUE(isShown(GuildLayer::getKey()));
        if (!keepGreeting) putGreetingAside();
    }
    void openOwnMenu() {
        tap("panel_manage>btn_1");
        advance(1s);
        ASSERT_TRUE(isShown(GuildManagerLayer::getKey()));
    }
    void confirmAlert() {
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        tap(AlertLayer::getKey() + ">btn_confirm");
        advance(0.5s);
    }
    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }
    // Lets the prompt close, so that the next one is read alone.
    void waitOutPrompt() { advance(2s); }

    engine::EditBox* box(const std::string& path) const { return dynamic_cast<engine::EditBox*>(find(path)); }
    void fill(const std::string& path, const std::string& value) {
        engine::EditBox* edit = box(path);
        ASSERT_NE(edit, nullptr) << path;
        edit->setText(value);
    }
};

TEST_F(GuildFound, AfterDisbandingTheFormRefusesBadNamesAndFoundsAGuildThePlayerLeads) {
    openHall();
    openOwnMenu();
    tap("panel_disband>panel_touch");
    advance(0.5s);
    confirmAlert();
    advance(2s);
    ASSERT_FALSE(GuildProxy::getInstance()->hasGuild());

    // The search opens the form; it is opened here by its key.
    open(GuildCreateLayer::getKey());
    advance(0.5s);
    const std::string form = GuildCreateLayer::getKey();
    // The button, which stands in a holder of its own name, is the front-most of the two.
    const std::string found = form + ">btn_establish";
    const auto refusedWith = [&](const char* key, const std::string& expected) {
        tap(found);
        advance(0.3s);
        EXPECT_EQ(prompt(), expected) << key;
        waitOutPrompt();
    };
    refusedWith("empty", text("GuildNameEmpty.Guild"));
    // The box takes no more than "Name_max" (16) as the player types.
    tap(form + ">fram_name");
    type("Star Wardens of the North");
    EXPECT_EQ(textOf(form + ">fram_name"), "Star Wardens of ");
    fill(form + ">fram_name", "Star Wardens");
    fill(form + ">fram_shorthand", "AB");
    refusedWith("AB", text("GuildShortNameLen.Guild"));
    fill(form + ">fram_shorthand", "A_B");
    refusedWith("A_B", text("GuildInvalidShortName.Guild"));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildNew>().empty());

    // A name another guild holds passes the form and is refused by the server.
    fill(form + ">fram_name", "Red Axis");
    fill(form + ">fram_shorthand", "SWD");
    tap(found);
    advance(0.5s);
    EXPECT_EQ(prompt(), text("error93.error"));
    waitOutPrompt();
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
    // So does a name of three Hangul fillers, long enough for the form but drawing nothing.
    fill(form + ">fram_name", "\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4");
    tap(found);
    advance(0.5s);
    EXPECT_EQ(prompt(), text("error69.error"));
    waitOutPrompt();
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());

    fill(form + ">fram_name", "Star Wardens");
    tap(found);
    advance(1s);
    const auto sent = server().received<MsgProto::MsgC2SReqGuildNew>();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].m_name(), "Star Wardens");
    EXPECT_EQ(sent[2].m_short_name(), "SWD");
    EXPECT_TRUE(sent[2].has_m_desc());
    EXPECT_EQ(sent[2].m_desc(), "");
    EXPECT_FALSE(sent[2].has_m_declar());
    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    EXPECT_EQ(guild().m_baseInfo.m_gid, sample::GuildFounding::kFoundedId);
    EXPECT_EQ(guild().m_baseInfo.m_myPower, DataStruct::GR_leader);
    ASSERT_EQ(guild().m_members.size(), 1u);
    EXPECT_EQ(guild().m_members[0].m_rid, RoleProxy::getInstance()->m_roleInfo.m_roleId);

    // The form stays until it is left; the guild button then leads to the new guild's hall.
    ASSERT_TRUE(isShown(form));
    tap(form + ">btn_cancel");
    advance(0.5s);
    EXPECT_FALSE(isShown(form));
    openHall();
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">word_guild_name"), "(SWD)Star Wardens");
}

TEST_F(GuildFound, TheSettingsUnfoldOneRowAtATimeAndChangeTheShortNameAndTheApproval) {
    openHall();
    openOwnMenu();
    tap("panel_config>panel_touch");
    advance(1s);
    const std::string screen = GuildSettingLayer::getKey();
    ASSERT_TRUE(isShown(screen));
    const std::string shortRow = screen + ">item_shortname";
    const std::string approvalRow = screen + ">item_approval";
    // Only the two settings that can be changed are listed, both folded.
    EXPECT_FALSE(isShown(screen + ">item_declare"));
    EXPECT_FALSE(isShown(screen + ">item_language"));
    EXPECT_FALSE(isShown(shortRow + ">panel_hide"));
    EXPECT_FALSE(isShown(approvalRow + ">panel_hide"));

    tap(shortRow + ">panel_show");
    advance(0.3s);
    ASSERT_TRUE(isShown(shortRow + ">panel_hide"));
    EXPECT_EQ(textOf(shortRow + ">word_input"), sample::SampleGuild::kShortName);
    tap(approvalRow + ">panel_show");
    advance(0.3s);
    EXPECT_TRUE(isShown(approvalRow + ">panel_hide"));
    EXPECT_FALSE(isShown(shortRow + ">panel_hide"));
    // Touching the unfolded row folds it; a drag that starts on a header toggles nothing.
    tap(approvalRow + ">panel_show");
    advance(0.3s);
    EXPECT_FALSE(isShown(approvalRow + ">panel_hide"));
    press(shortRow + ">panel_show", 0.1);
    moveFinger({12, 0});
    release();
    advance(0.3s);
    EXPECT_FALSE(isShown(shortRow + ">panel_hide"));

    tap(shortRow + ">panel_show");
    advance(0.3s);
    savePicture("guild/SettingsShortNameUnfolded.png");
    fill(shortRow + ">word_input", "XY");
    tap(shortRow + ">btn_change");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("GuildShortNameLen.Guild"));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildShortName>().empty());
    waitOutPrompt();
    fill(shortRow + ">word_input", "XYZ");
    tap(shortRow + ">btn_change");
    advance(1s);
    // On a busy machine the answer may come a little later than the second.
    for (int wait = 0; wait < 20 && prompt().empty(); ++wait) advance(0.1s);
    const auto renamed = server().received<MsgProto::MsgC2SReqGuildShortName>();
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].m_short_name(), "XYZ");
    EXPECT_EQ(prompt(), text("GuildShortNameChanged.Guild"));
    EXPECT_EQ(guild().m_baseInfo.m_shortName, "XYZ");
    EXPECT_EQ(textOf(shortRow + ">word_input"), "XYZ");
    waitOutPrompt();
    // Another officer's change while the row is folded is still told, and the row shows it when unfolded.
    tap(shortRow + ">panel_show");
    advance(0.3s);
    ASSERT_FALSE(isShown(shortRow + ">panel_hide"));
    MsgProto::MsgS2CUpdateGuild byOther;
    byOther.add_m_types(MsgProto::MsgS2CUpdateGuild::get_short_name);
    byOther.add_m_values("QRS");
    ASSERT_TRUE(server().push(byOther));
    advance(0.5s);
    EXPECT_EQ(prompt(), text("GuildShortNameChanged.Guild"));
    waitOutPrompt();
    tap(shortRow + ">panel_show");
    advance(0.3s);
    EXPECT_EQ(textOf(shortRow + ">word_input"), "QRS");

    tap(approvalRow + ">panel_show");
    advance(0.3s);
    auto* state = dynamic_cast<engine::CheckBox*>(find(approvalRow + ">approval_state"));
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->isSelected());
    // On at once; the box follows the guild's flag when it comes back.
    tap(approvalRow + ">panel_approval");
    advance(1s);
    auto switched = server().received<MsgProto::MsgC2SReqChgApproval>();
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_TRUE(switched[0].m_b_approval());
    EXPECT_TRUE(guild().m_baseInfo.m_bApproval);
    EXPECT_TRUE(state->isSelected());
    savePicture("guild/SettingsApprovalUnfolded.png");
    // Off only after the confirmation.
    tap(approvalRow + ">panel_approval");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqChgApproval>().size(), 1u);
    confirmAlert();
    advance(1s);
    switched = server().received<MsgProto::MsgC2SReqChgApproval>();
    ASSERT_EQ(switched.size(), 2u);
    EXPECT_FALSE(switched[1].m_b_approval());
    EXPECT_FALSE(state->isSelected());
}

TEST_F(GuildFound, TheHallsGreetingShowsTheStreakSendsALineAndClosesWhenTheDayIsRecorded) {
    openHall(true);
    const std::string screen = GuildSayHiLayer::getKey();
    ASSERT_TRUE(isShown(screen));
    auto* layer = dynamic_cast<GuildSayHiLayer*>(find(screen));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSayHiType(), DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD);
    EXPECT_EQ(greeting().m_serialHiCnt, sample::GuildGreeting::kStartStreak);
    EXPECT_FALSE(greeting().m_isSaidHi);

    // Days 1 to 3 are marked and linked; the arrow bobs over day 4.
    for (const char* shown : {"s1", "s2", "s3", "y3", "l1_2", "l2_3", "lb3_4", "b4", "n4"})
        EXPECT_TRUE(isShown(screen + ">" + shown)) << shown;
    for (const char* hidden : {"s4", "y4", "l3_4", "lb1_2", "b3"})
        EXPECT_FALSE(isShown(screen + ">" + hidden)) << hidden;
    EXPECT_TRUE(isShown(screen + ">icon3>mask"));
    EXPECT_FALSE(isShown(screen + ">icon4>mask"));
    const engine::Node* arrow = require(screen + ">arrow");
    const engine::Node* day4 = require(screen + ">icon4");
    ASSERT_TRUE(arrow && day4);
    EXPECT_FLOAT_EQ(arrow->getPosition().x, day4->getPosition().x);
    const float low = day4->getPosition().y + GuildSayHiLayer::kArrowRaise;
    const float before = arrow->getPosition().y;
    advance(0.25s);
    EXPECT_GE(arrow->getPosition().y, low);
    EXPECT_LE(arrow->getPosition().y, low + GuildSayHiLayer::kArrowBob);
    EXPECT_NE(arrow->getPosition().y, before);

    // The rewards of the main base's level, and the time left in the day.
    const auto* rewards = GuildSayHiProxy::getInstance()->getRewardItemByLevel(
        static_cast<int>(RoleProxy::getInstance()->getCastleLevel()));
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(textOf(screen + ">icon1>word_count"), "\xC3\x97" + std::to_string(rewards->m_reward_count[0]));
    const std::string countdown = textOf(screen + ">countDownTxt");
    advance(1.5s);
    EXPECT_NE(textOf(screen + ">countDownTxt"), countdown);

    // The day the greeting earns, and what the bag holds of its reward.
    const std::size_t day = sample::GuildGreeting::kStartStreak + 1;
    ASSERT_GE(rewards->m_reward.size(), day);
    ASSERT_GE(rewards->m_reward_count.size(), day);
    const int dayGoods = rewards->m_reward[day - 1];
    const auto heldOf = [](int goods) {
        const DataStruct::PairData* entry = BagProxy::getInstance()->getGoodsById(goods);
        return entry ? entry->m_second : 0;
    };
    const int heldBefore = heldOf(dayGoods);

    // A preset line: the share into the guild chat, then the day's record; the server's update closes the popup.
    tap(screen + ">emojiBtn1");
    advance(0.3s);
    // Closed by the server's record, not at once: only a greeting on a recorded day says it was sent.
    EXPECT_NE(prompt(), text("sendMsgSuccess.sayhi"));
    advance(0.7s);
    const auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].m_talk().m_talk_message_sharetype(), MsgProto::eTalkShareType_SayHi);
    EXPECT_NE(talks[0].m_talk().m_info().find("<N " + RoleProxy::getInstance()->m_roleInfo.m_name), std::string::npos)
        << talks[0].m_talk().m_info();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqSayHiToday>().size(), 1u);
    EXPECT_TRUE(greeting().m_isSaidHi);
    EXPECT_EQ(greeting().m_serialHiCnt, sample::GuildGreeting::kStartStreak + 1);
    EXPECT_FALSE(isShown(screen));
    // The day's reward is in the bag.
    EXPECT_EQ(heldOf(dayGoods), heldBefore + rewards->m_reward_count[day - 1]);
}

TEST_F(GuildFound, ATypedLineIsKeptAGreetingTooSoonIsRefusedAndALeftMemberIsNotGreeted) {
    const auto openGreeting = [&](DataStruct::SayhiInfo::SAYHI_TYPE kind, int roleId) {
        open(GuildSayHiLayer::getKey(), Param::createParam(kind, roleId));
        advance(0.5s);
        ASSERT_TRUE(isShown(GuildSayHiLayer::getKey()));
    };
    const std::string screen = GuildSayHiLayer::getKey();
    openGreeting(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0);
    // The help panel opens over the popup and closes by its button.
    EXPECT_FALSE(isShown(screen + ">panel_info"));
    tap(screen + ">helpBtn");
    advance(0.3s);
    ASSERT_TRUE(isShown(screen + ">panel_info"));
    EXPECT_EQ(textOf(screen + ">contentLayout>contentLabel"), text("helpInfo.sayhi"));
    savePicture("guild/GreetingHelp.png");
    tap(screen + ">btn_exit");
    advance(0.3s);
    ASSERT_TRUE(isShown(screen));
    // An empty slot only plays its sound.
    tap(screen + ">sendBtn1");
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SSendTalk>().empty());
    tap(screen + ">customTxt1");
    type("Hi all");
    tap(screen + ">sendBtn1");
    advance(1s);
    auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_NE(talks[0].m_talk().m_info().find("Hi all"), std::string::npos);
    EXPECT_FALSE(isShown(screen));

    // Today is recorded: the arrow is gone, and a greeting goes out without a second record and closes at once.
    advance(6s);
    openGreeting(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0);
    EXPECT_EQ(textOf(screen + ">customTxt1"), "Hi all");
    EXPECT_FALSE(isShown(screen + ">arrow"));
    tap(screen + ">emojiBtn2");
    advance(0.3s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SSendTalk>().size(), 2u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqSayHiToday>().size(), 1u);
    EXPECT_EQ(prompt(), text("sendMsgSuccess.sayhi"));
    EXPECT_FALSE(isShown(screen));
    waitOutPrompt();

    // Within the guild chat's five seconds nothing goes out.
    openGreeting(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0);
    tap(screen + ">emojiBtn1");
    advance(0.3s);
    // The chat's own notice, with the seconds left of the five.
    const std::string shown = prompt();
    bool waitNamed = false;
    for (int left = 1; left <= 5; ++left)
        waitNamed |= shown == Localization::getInstance()->getLocalization("sendfast.chat", "%d", left);
    EXPECT_TRUE(waitNamed) << shown;
    EXPECT_EQ(server().received<MsgProto::MsgC2SSendTalk>().size(), 2u);
    EXPECT_TRUE(isShown(screen));
    tap(screen + ">closeBtn");
    advance(6s);

    // A member who is no longer in the guild is not greeted.
    constexpr int kGone = 424242;
    openGreeting(DataStruct::SayhiInfo::SAYHI_ONE_MEMBER, kGone);
    tap(screen + ">emojiBtn1");
    advance(0.3s);
    EXPECT_EQ(prompt(), text("guildMemberNotExist.sayhi"));
    EXPECT_EQ(server().received<MsgProto::MsgC2SSendTalk>().size(), 2u);
    EXPECT_TRUE(isShown(screen));
}

TEST_F(GuildFound, GreetingOneMemberNamesThePlayerAndTheMemberInTheChat) {
    // The hall brings the member list the greeting looks the member up in.
    openHall();
    open(GuildSayHiLayer::getKey(), Param::createParam(DataStruct::SayhiInfo::SAYHI_ONE_MEMBER,
                                                       static_cast<int>(sample::Commanders::kMemberRoleId)));
    advance(0.5s);
    const std::string screen = GuildSayHiLayer::getKey();
    ASSERT_TRUE(isShown(screen));
    // The lines for one member.
    EXPECT_EQ(textOf(screen + ">eTxt1"), text("quick_1.sayhi_ui"));
    tap(screen + ">emojiBtn1");
    advance(1s);
    const auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    ASSERT_EQ(talks.size(), 1u);
    const std::string& info = talks[0].m_talk().m_info();
    EXPECT_NE(info.find("<N " + RoleProxy::getInstance()->m_roleInfo.m_name), std::string::npos) << info;
    EXPECT_NE(info.find("<N Lyra\xC2\xA0Stone >"), std::string::npos) << info;
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqSayHiToday>().size(), 1u);
    EXPECT_FALSE(isShown(screen));
}

}  // namespace
