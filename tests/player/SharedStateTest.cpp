// The shares of other features that the login answer and the player update carry, on real bytes: tasks and guide
// tasks, the online reward, the daily score, bank deposits, guild technology and the greeting.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/task.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MessageTable.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/rows/TaskItem.h"
#include "core/TimerKeys.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "player/PlayerFixture.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"

namespace {

using namespace player_test;
using Kind = MsgProto::MsgS2CUpdateRoleInfo;
using LM = LayerMessage;
using Types = std::vector<LM::MessageType>;

// Checks how the login answer and the player update spread their parts over the task, guide,
// reward, bank, guild technology and greeting proxies. Messages are built with the generated
// classes, serialised and fed in as bytes; the tests then read the proxies, the timers and the
// recorded notes. Several cases carry enum numbers that the schema does not know, to show which
// single part is dropped and what stays. The proxies are shared singletons outside the base
// fixture's reset, so SharedState clears them as well. These channels are the ones that must hear
// of a changed task list.
const std::vector<std::string> kTaskPanels = {"TaskLayer", "CastleBuild", "EveryDayTaskLayer"};

MsgProto::Task task(std::uint32_t id, MsgProto::ETaskType type, MsgProto::ETaskStatus status = MsgProto::ets_Accept) {
    MsgProto::Task one;
    one.set_m_taskid(id);
    one.set_m_task_type(type);
    one.set_m_task_status(status);
    return one;
}

// A structure whose enumerated field holds a number the schema does not know, as a newer server would send it.
template <typename Structure>
Structure withUnknownNumber(Structure known, int fieldNumber) {
    // Clears the known value first, so that the appended number is the only entry for this field.
    // Otherwise a parser that sets an unknown enum number aside would still find the old valid
    // value, and the case would test nothing.
    known.GetReflection()->ClearField(&known, Structure::descriptor()->FindFieldByNumber(fieldNumber));
    Structure odd;
    // Writes the field by hand: the tag is the field number shifted by three bits with wire type
    // 0, followed by 99. For field 2 that is the tag byte 16 and then 99.
    const std::string extra = varint(static_cast<std::uint64_t>(fieldNumber) << 3) + varint(99);
    // Protobuf accepts fields in any order and joined in this way, so parsing has to succeed. The
    // odd number only shows later, when a proxy is asked to take the structure over.
    EXPECT_TRUE(odd.ParseFromString(known.SerializeAsString() + extra));
    return odd;
}

MsgProto::Deposit deposit(MsgProto::EDepositCycle term, std::uint32_t leftSeconds) {
    MsgProto::Deposit one;
    // The id is derived from the type and the term instead of being free. The tests below rely on
    // it: the seven-day term gives 1007 and the three-day term gives 1003, so a second deposit of
    // the same term addresses the same entry.
    one.set_m_id(static_cast<std::uint32_t>(DataStruct::SBankDeposit::depositId(1, term)));
    one.set_m_deposittype(MsgProto::edt_gold);
    one.set_m_depositcycle(term);
    one.set_m_depositsum(500);
    one.set_m_status(MsgProto::edc_WaitGet);
    one.mutable_m_time()->set_m_leftsecond(leftSeconds);
    return one;
}

// Adds to the player fixture the proxies that its resetAll leaves alone, and the two task channels
// it does not listen to; "CastleBuild" is already covered there.
class SharedState : public PlayerState {
protected:
    void SetUp() override {
        // The base has to run first: it resets the game and sets up the listeners that this class
        // extends.
        PlayerState::SetUp();
        resetShares();
        auto events = EventManager::getInstance();
        for (const char* channel : {"TaskLayer", "EveryDayTaskLayer"})
            listeners.push_back(
                events->listen(channel, [this, channel](BaseMessage& message) { note(channel, message); }));
        // Comes last so that messages sent by the resets above are not counted in a test.
        notes.clear();
    }
    void TearDown() override {
        // The base drops the listeners first, so the resets that follow no longer reach callbacks
        // bound to this object.
        PlayerState::TearDown();
        resetShares();
    }
    // Clears by handing empty data to the same entry points that a login fills. Table rows are not
    // touched, so rows filed by a test survive a reset in its middle.
    static void resetShares() {
        TaskProxy::getInstance()->clearTaskList();
        TaskProxy::getInstance()->initEveryDayTask({});
        NewGuideProxy::getInstance()->clear();
        CIntergalacticBankProxy::getInstance()->InitBankDeposit({});
        OnlineRewardProxy::getInstance()->m_gift = {};
        CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech({});
        GuildSayHiProxy::getInstance()->initData({});
    }

    bool login(const MsgProto::MsgS2CAckRoleInfo& answer) {
        const std::string body = answer.SerializeAsString();
        // Returns the proxy's own verdict on the answer, so a test can stop when the login was not
        // accepted.
        return role().initializeRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    }
    void send(const std::vector<Pair>& pairs) {
        const std::string body = updateBody(pairs);
        role().handleMsgS2CUpdateRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    }
    // Gives a task id its type in the table. A removal message carries nothing but the id, so this
    // row is what marks the id as a guide task.
    static void addTaskRow(int id, int type) {
        TableProto::task record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(record), false);
    }

    // Whether the task screens and the home base were all told, once each.
    bool panelsRefreshed() const {
        return std::ranges::all_of(kTaskPanels, [this](const std::string& channel) {
            // Compares the whole list of the channel: a second refresh, or any other message
            // there, makes this false.
            return sent(channel) == Types{LM::MT_task_panel_refresh};
        });
    }
    // Looks for refreshes only and ignores other messages on these channels. It is not the exact
    // opposite of panelsRefreshed(): with two refreshes on a channel, both are false.
    bool panelsQuiet() const {
        return std::ranges::all_of(kTaskPanels, [this](const std::string& channel) {
            return std::ranges::count(sent(channel), LM::MT_task_panel_refresh) == 0;
        });
    }
    // The broadcasts of these types, in order.
    Types broadcastOf(const Types& types) const {
        // Keeps repeats and the order of arrival, so a test can compare the sequence of chosen
        // types without listing what else the login sends.
        Types found;
        for (const auto type : sent("*"))
            if (std::ranges::count(types, type) > 0) found.push_back(type);
        return found;
    }

    TaskProxy& tasks() const { return *TaskProxy::getInstance(); }
    NewGuideProxy& guide() const { return *NewGuideProxy::getInstance(); }
    CIntergalacticBankProxy& bank() const { return *CIntergalacticBankProxy::getInstance(); }
    OnlineRewardProxy& rewards() const { return *OnlineRewardProxy::getInstance(); }
};

TEST_F(SharedState, TheLoginFeedsTasksGuideTasksRewardScoreBankTechnologyAndGreeting) {
    MsgProto::MsgS2CAckRoleInfo answer;
    auto* city = answer.mutable_m_city();
    auto* list = city->mutable_m_task_list();
    *list->add_m_task() = task(101, MsgProto::ett_Main);
    *list->add_m_task() = task(301, MsgProto::ett_Daily, MsgProto::ets_Complete);
    *list->add_m_task() = task(51001, MsgProto::ett_NewerGuide);
    *list->add_m_task() = withUnknownNumber(task(401, MsgProto::ett_Main), MsgProto::Task::kMTaskTypeFieldNumber);
    // The gift's id becomes part of its timer key, so the 60 seconds set here are looked up under
    // 3 further down.
    auto* gift = city->mutable_m_onlinegift();
    gift->set_m_id(3);
    gift->set_m_status(MsgProto::EOGS_None);
    gift->mutable_m_time()->set_m_leftsecond(60);
    auto* score = city->mutable_m_daily_task_score();
    score->set_m_score(40);
    auto* box = score->add_m_state();
    box->set_m_id(1);
    box->set_m_state(MsgProto::ERS_Can_Get);
    // The first box is valid and the second has a state of 99. Sending both in one score shows
    // that only the odd box is dropped.
    MsgProto::ScoreState oddBox;
    oddBox.set_m_id(2);
    *score->add_m_state() = withUnknownNumber(oddBox, MsgProto::ScoreState::kMStateFieldNumber);
    *city->mutable_m_bankdeposit()->add_m_deposit() = deposit(MsgProto::edc_cycle7, 100);
    *city->mutable_m_bankdeposit()->add_m_deposit() =
        withUnknownNumber(deposit(MsgProto::edc_cycle3, 50), MsgProto::Deposit::kMStatusFieldNumber);
    city->mutable_m_guildtech()->set_m_guild_contrib(55);
    city->mutable_m_sayhi()->set_m_issaidhi(true);
    city->mutable_m_sayhi()->set_m_serialhi_cnt(3);

    // What a screen sees when it hears that the player is ready.
    std::size_t depositsAtAnnouncement = 99;
    // Reads the bank while the announcement is being delivered, which a check after the login
    // could not do. The counter starts at 99, so if the announcement never came the comparison
    // with 0 would fail instead of passing by accident.
    listeners.push_back(EventManager::getInstance()->listen(kBroadcast, [&](BaseMessage& message) {
        const auto* layer = message.as<LayerMessage>();
        if (layer && layer->type == LM::MT_role_info_init) depositsAtAnnouncement = bank().getDeposits().size();
    }));
    ASSERT_TRUE(login(answer));

    ASSERT_NE(tasks().getTaskVoById(101), nullptr);
    EXPECT_EQ(tasks().getMainTaskVo()->taskId, 101);
    ASSERT_NE(tasks().getTaskVoById(301), nullptr);
    EXPECT_EQ(tasks().getTaskVoById(301)->taskStatus, DataStruct::Task::TS_complete);
    EXPECT_EQ(tasks().getTaskVoById(51001), nullptr) << "a guide task never reaches the task lists";
    EXPECT_EQ(tasks().getTaskVoById(401), nullptr) << "a type from a newer server is no main task";
    // The guide task is missing from the task lists above but pending here, so it was passed on
    // rather than lost.
    EXPECT_EQ(guide().getGuideTaskIds(), std::vector<int>{51001});

    EXPECT_EQ(rewards().m_gift.giftId, 3u);
    const auto* countdown = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_online_reward, 3));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->m_time, 60);

    EXPECT_EQ(tasks().getDailyScore(), 40);
    ASSERT_NE(tasks().getEveryDayRewardInfoById(1), nullptr);
    EXPECT_EQ(tasks().getEveryDayRewardInfoById(1)->state, DataStruct::ScoreStateInfo::ERS_Can_Get);
    EXPECT_EQ(tasks().getEveryDayRewardInfoById(2), nullptr) << "a box state from a newer server is left out";

    // Two deposits were sent. The one with an unknown state must not keep a place in the list, and
    // the valid one brings its own countdown under id 1007.
    ASSERT_EQ(bank().getDeposits().size(), 1u) << "the deposit of an unknown state is left out";
    EXPECT_EQ(bank().GetBankDeposit(1007)->amount, 500);
    EXPECT_NE(TimerManager::getInstance()->getTimerItem(TimerKeys::bank(1007)), nullptr);
    EXPECT_EQ(depositsAtAnnouncement, 0u) << "deposits are taken after the announcement";

    // The remaining parts are read back from their own proxies, with the numbers that were put
    // into the answer: 55 for the contribution and 3 for the greetings in a row.
    EXPECT_EQ(CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_guildContrib, 55u);
    EXPECT_TRUE(GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi);
    EXPECT_EQ(GuildSayHiProxy::getInstance()->m_sayhiInfo.m_serialHiCnt, 3u);
    // Fixes the order that screens can rely on: technology and daily tasks are announced before
    // the player is ready, the deposits after it.
    EXPECT_EQ(
        broadcastOf({LM::MT_guild_tech_init, LM::MT_daily_task_init, LM::MT_role_info_init, LM::MT_bank_deposits_init}),
        (Types{LM::MT_guild_tech_init, LM::MT_daily_task_init, LM::MT_role_info_init, LM::MT_bank_deposits_init}));

    // A second login (another account) keeps none of the first one's tasks, deposits or gift.
    MsgProto::MsgS2CAckRoleInfo second;
    *second.mutable_m_city()->mutable_m_task_list()->add_m_task() = task(102, MsgProto::ett_Branch);
    // This answer holds one task and no gift, score, deposit or greeting. A missing part has to
    // clear what the first login left, not keep it.
    ASSERT_TRUE(login(second));
    EXPECT_EQ(tasks().getTaskVoById(101), nullptr);
    EXPECT_EQ(tasks().getTaskCount(DataStruct::Task::TT_daily), 0);
    EXPECT_NE(tasks().getTaskVoById(102), nullptr);
    EXPECT_TRUE(bank().getDeposits().empty());
    EXPECT_EQ(rewards().m_gift.giftId, 0u);
    EXPECT_EQ(tasks().getDailyScore(), 0);
    EXPECT_FALSE(GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi);

    // A gift in a state from a newer server: no gift rather than the default state.
    MsgProto::MsgS2CAckRoleInfo third;
    MsgProto::OnlineGift known;
    known.set_m_id(4);
    *third.mutable_m_city()->mutable_m_onlinegift() =
        withUnknownNumber(known, MsgProto::OnlineGift::kMStatusFieldNumber);
    // The second login already left the gift at 0, so a non-zero id is put in first; only then
    // does the 0 below show that the third login cleared it.
    rewards().m_gift.giftId = 9;
    ASSERT_TRUE(login(third));
    EXPECT_EQ(rewards().m_gift.giftId, 0u);
}

TEST_F(SharedState, TaskUpdatesAndRemovals) {
    // Both rows are needed for the whole test. The removals at the end use 51002 to recognise a
    // guide task, while 777 stays without a row on purpose.
    addTaskRow(51002, DataStruct::Task::TT_newer_guide);
    addTaskRow(201, DataStruct::Task::TT_branch);
    struct Case {
        const char* what;
        Pair pair;
        std::vector<int> listed;
        std::vector<int> pending;
        bool refreshed;
    };
    const auto update = [](const MsgProto::Task& one) { return Pair{Kind::E_task_update, serialised(one)}; };
    // Only an accepted guide task becomes pending; the completed one ends up in neither list. The
    // unparsable value is a single 0xFF, a varint byte that announces a following byte which never
    // comes.
    const std::vector<Case> cases = {
        {"a branch task", update(task(201, MsgProto::ett_Branch)), {201}, {}, true},
        {"an accepted guide task", update(task(51002, MsgProto::ett_NewerGuide)), {}, {51002}, false},
        {"a guide task in another state",
         update(task(51002, MsgProto::ett_NewerGuide, MsgProto::ets_Complete)),
         {},
         {},
         false},
        {"a task of a state from a newer server",
         update(withUnknownNumber(task(201, MsgProto::ett_Branch), MsgProto::Task::kMTaskStatusFieldNumber)),
         {},
         {},
         false},
        {"an unparsable task", {Kind::E_task_update, "\xFF"}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with empty task and guide lists, while the two table rows stay filed.
        // The notes are emptied after the reset, because clearing the lists may itself tell the
        // panels.
        resetShares();
        notes.clear();
        send({c.pair});
        std::vector<int> listed;
        // Checks both ids in each case, so a guide task that slipped into the ordinary lists would
        // appear here.
        for (const int id : {201, 51002})
            if (tasks().getTaskVoById(id)) listed.push_back(id);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(guide().getGuideTaskIds(), c.pending);
        EXPECT_TRUE(c.refreshed ? panelsRefreshed() : panelsQuiet());
    }

    // Removal: a guide task leaves only the guide's pending list; a task without a row is an ordinary one.
    resetShares();
    // Three tasks at once, so each removal can also be checked for what it must leave: 201 has to
    // outlast both.
    send({update(task(201, MsgProto::ett_Branch)), update(task(777, MsgProto::ett_Main)),
          update(task(51002, MsgProto::ett_NewerGuide))});
    notes.clear();
    send({{Kind::E_task_del, le32(51002)}});
    EXPECT_TRUE(guide().getGuideTaskIds().empty());
    EXPECT_NE(tasks().getTaskVoById(201), nullptr);
    EXPECT_TRUE(panelsQuiet());
    // The notes are not cleared after the guide task's removal. Since panelsRefreshed() demands
    // exactly one message on each channel, this also confirms that the earlier removal told the
    // panels nothing.
    send({{Kind::E_task_del, le32(777)}});
    EXPECT_EQ(tasks().getTaskVoById(777), nullptr);
    EXPECT_TRUE(panelsRefreshed());
    EXPECT_NE(tasks().getTaskVoById(201), nullptr);
}

TEST_F(SharedState, RewardScoreBankTechnologyAndGreetingKindsArriveThroughTheMessageTable) {
    // Files deposit 1003 beforehand, so that the removal in the body has something to remove and a
    // countdown to stop.
    bank().UpdateDeposit(deposit(MsgProto::edc_cycle3, 30));
    notes.clear();

    MsgProto::OnlineGift gift;
    gift.set_m_id(5);
    gift.set_m_status(MsgProto::EOGS_Can_Get);
    MsgProto::RoleGuildTechInfo tech;
    tech.set_m_guild_contrib(12);
    tech.set_m_is_contrib_lock(true);
    MsgProto::DailyTaskScore score;
    score.set_m_score(70);
    MsgProto::SayHi sayHi;
    sayHi.set_m_serialhi_cnt(6);
    // One body carries all six kinds. The new deposit 1007 comes before the removal of 1003, so
    // for a moment both are held and the removal has to pick the right one. The expected
    // broadcasts further down follow the same order.
    const std::string body = updateBody({{Kind::E_OnlineGift, serialised(gift)},
                                         {Kind::E_GuildTech, serialised(tech)},
                                         {Kind::E_DailyTask_Score_Update, serialised(score)},
                                         {Kind::E_BankDeposit, serialised(deposit(MsgProto::edc_cycle7, 90))},
                                         {Kind::E_BankDeposit_del, le32(1003)},
                                         {Kind::E_SayHi_Update, serialised(sayHi)}});
    MessageHandle registry;
    registerMessageTable(registry);
    const std::string frame = le(MsgProto::MSG_MsgS2CUpdateRoleInfo, 2) + body;
    // Goes through the registry rather than send(), so the test also covers the entry for this
    // message in the table.
    registry.handSocketPacket(NetworkPacket(bytes(frame), static_cast<std::uint16_t>(frame.size())));

    EXPECT_EQ(rewards().m_gift.giftId, 5u);
    EXPECT_EQ(rewards().m_gift.status, DataStruct::OnlineGift::EOGS_Can_Get);
    const auto techInfo = CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo();
    EXPECT_EQ(techInfo.m_guildContrib, 12u);
    EXPECT_TRUE(techInfo.m_isContribLock);
    EXPECT_EQ(tasks().getDailyScore(), 70);
    ASSERT_EQ(bank().getDeposits().size(), 1u);
    EXPECT_NE(bank().GetBankDeposit(1007), nullptr);
    // Two outcomes are accepted: the timer is gone, or it is still filed with no time left.
    const auto* removed = TimerManager::getInstance()->getTimerItem(TimerKeys::bank(1003));
    EXPECT_TRUE(!removed || removed->m_time == 0) << "the removed deposit's countdown is run out";
    EXPECT_EQ(GuildSayHiProxy::getInstance()->m_sayhiInfo.m_serialHiCnt, 6u);
    // The greeting was sent without this flag, so it reads as false even though the count arrived.
    EXPECT_FALSE(GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi);
    // The player update announces the gift and the greeting; the other owners announce their own changes.
    EXPECT_EQ(sent("*"), (Types{LM::MT_online_reward_state, LM::MT_guild_tech_init, LM::MT_daily_task_init,
                                LM::MT_bank_deposits_init, LM::MT_bank_deposit_removed, LM::MT_guild_say_hi_done}));

    // Values from a newer server: the gift and the deposit stay, the unknown score box is left out.
    notes.clear();
    MsgProto::OnlineGift later;
    later.set_m_id(6);
    // Has the same id, 1007, as the deposit already held but a sum of 1 instead of 500. Had the
    // update been taken despite its unknown term, the amount checked below would be 1.
    auto changed = deposit(MsgProto::edc_cycle7, 10);
    changed.set_m_depositsum(1);
    MsgProto::DailyTaskScore boxes;
    auto* box = boxes.add_m_state();
    box->set_m_id(3);
    box->set_m_state(MsgProto::ERS_Already_Get);
    MsgProto::ScoreState oddBox;
    oddBox.set_m_id(4);
    *boxes.add_m_state() = withUnknownNumber(oddBox, MsgProto::ScoreState::kMStateFieldNumber);
    // Mixes four updates in one body. The gift and the deposit are refused as a whole, the score
    // is taken without its odd box, and the last value has one byte where a deposit id needs four.
    send({{Kind::E_OnlineGift, serialised(withUnknownNumber(later, MsgProto::OnlineGift::kMStatusFieldNumber))},
          {Kind::E_BankDeposit, serialised(withUnknownNumber(changed, MsgProto::Deposit::kMDepositcycleFieldNumber))},
          {Kind::E_DailyTask_Score_Update, serialised(boxes)},
          {Kind::E_BankDeposit_del, "\x07"}});
    EXPECT_EQ(rewards().m_gift.giftId, 5u);
    EXPECT_EQ(bank().GetBankDeposit(1007)->amount, 500);
    EXPECT_NE(tasks().getEveryDayRewardInfoById(3), nullptr);
    EXPECT_EQ(tasks().getEveryDayRewardInfoById(4), nullptr);
    EXPECT_EQ(bank().getDeposits().size(), 1u) << "a short deposit id removes nothing";
    // Refused values are not announced either; the score update is the only one that the screens
    // hear of.
    EXPECT_EQ(sent("*"), Types{LM::MT_daily_task_init});
}

}  // namespace
