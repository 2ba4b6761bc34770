/*
 * Checks how the task store orders, replaces, removes and announces tasks, how it builds the daily
 * lists, and how claims, jumps and talent skills turn into requests and screens. A held task and
 * its table row are separate things joined by id, so the daily tests fill both, while the main and
 * branch tests need held tasks alone. Each test changes the shared singletons, then reads back the
 * lists along with the notes, requests, pushes and prompts that the fixture captured. Those
 * captures add up within a test, so some tests clear notes before the step they examine.
 */
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/talentskill.pb.h>
#include <Protocol/tables/task.pb.h>

#include <algorithm>

#include "config/rows/TalentItem.h"
#include "config/rows/TalentSkillItem.h"
#include "config/rows/TaskItem.h"
#include "progress/StateFixture.h"
#include "progress/state/TalentSkillProxy.h"
#include "progress/state/TaskProxy.h"

namespace {

using progress_test::ProgressStateTest;
using Task = DataStruct::Task;

Task task(int id, int type, int status) {
    Task one;
    one.taskId = id;
    one.taskType = type;
    one.taskStatus = status;
    return one;
}

// The defaults matter: a row with activeScore 0 stays out of the daily lists, and condition2 is
// the main base level that unlocks a daily task, so 0 never locks it. targetGuide is the value a
// jump to the bag passes on as its entry.
void addTaskRow(int id, int type, int activeScore = 0, int condition2 = 0, int targetGuide = 0) {
    TableProto::task record;
    record.set_m_id(static_cast<unsigned>(id));
    record.set_m_type(static_cast<unsigned>(type));
    record.set_m_active_score(static_cast<unsigned>(activeScore));
    record.set_m_condition2(static_cast<unsigned>(condition2));
    record.set_m_target_guide(static_cast<unsigned>(targetGuide));
    ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(record), false);
}

std::vector<int> ids(const std::vector<Task>& list) {
    std::vector<int> out;
    for (const auto& one : list) out.push_back(one.taskId);
    return out;
}

class TaskStore : public ProgressStateTest {
protected:
    TaskProxy& tasks() const { return *TaskProxy::getInstance(); }
};

TEST_F(TaskStore, MainListPutsCompleteMainTasksFirstThenMainThenCompleteBranches) {
    // Pushed as 3, 4, 1, 2 and listed as 2, 1, 4, 3: complete main, accepted main, complete
    // branch, accepted branch. Type outweighs status, so the accepted main task 1 stands before
    // the complete branch task 4.
    tasks().pushTask(task(3, Task::TT_branch, Task::TS_accept));
    tasks().pushTask(task(4, Task::TT_branch, Task::TS_complete));
    tasks().pushTask(task(1, Task::TT_main, Task::TS_accept));
    tasks().pushTask(task(2, Task::TT_main, Task::TS_complete));
    tasks().pushTask(task(9, Task::TT_monthly_card, Task::TS_complete));

    auto* list = tasks().getTaskList(Task::TT_branch);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, tasks().getTaskList(Task::TT_main)) << "main and branch tasks share one list";
    EXPECT_EQ(ids(*list), (std::vector<int>{2, 1, 4, 3}));
    // A type without a list answers null, not an empty list, so callers must check before
    // dereferencing; the count for it is 0.
    EXPECT_EQ(tasks().getTaskList(Task::TT_monthly_card), nullptr);
    EXPECT_EQ(tasks().getTaskCount(Task::TT_monthly_card), 0);
    ASSERT_NE(tasks().getTaskVoById(9), nullptr) << "monthly-card missions are held by id only";
    ASSERT_NE(tasks().getMainTaskVo(), nullptr);
    EXPECT_EQ(tasks().getMainTaskVo()->taskId, 2);

    tasks().clearTaskList();
    tasks().pushTask(task(3, Task::TT_branch, Task::TS_accept));
    EXPECT_EQ(tasks().getMainTaskVo(), nullptr) << "only branch tasks: no main task to show";
}

// A long list sorted again after every change: the cards of one weight stay in the order the server gave them, so
// that a claim or a finished task moves no other card.
TEST_F(TaskStore, TasksOfOneWeightKeepTheirOrderThroughEverySort) {
    std::vector<int> mainIds;
    std::vector<int> branchIds;
    // Of the sixty ids, the 20 multiples of 3 are branch tasks and the other 40 main. The length
    // matters: common std::sort implementations happen to keep equal elements in order in short
    // ranges, so a short list could hide a sort that is not stable.
    for (int id = 100; id < 160; ++id) {
        const bool main = id % 3 != 0;
        tasks().pushTask(task(id, main ? Task::TT_main : Task::TT_branch, Task::TS_accept));
        (main ? mainIds : branchIds).push_back(id);
    }
    std::vector<int> expected = mainIds;
    expected.insert(expected.end(), branchIds.begin(), branchIds.end());
    EXPECT_EQ(ids(*tasks().getTaskList(Task::TT_main)), expected);

    // One branch task finishes: it moves up among the branch tasks alone; the others do not move.
    MsgProto::Task update;
    // branchIds[7] is 123 (102 + 7 * 3). Once complete it moves from eighth to first among the
    // branch tasks, still behind all 40 main ones.
    update.set_m_taskid(static_cast<unsigned>(branchIds[7]));
    update.set_m_task_type(MsgProto::ett_Branch);
    update.set_m_task_status(MsgProto::ets_Complete);
    tasks().updateTask(update);
    expected = mainIds;
    expected.push_back(branchIds[7]);
    for (const int id : branchIds) {
        if (id != branchIds[7]) expected.push_back(id);
    }
    EXPECT_EQ(ids(*tasks().getTaskList(Task::TT_main)), expected);
    // mainIds[3] is 104, as 102 is a branch task. Removing it must close the gap and leave the
    // rest in place.
    tasks().removeTaskById(mainIds[3]);
    expected.erase(std::find(expected.begin(), expected.end(), mainIds[3]));
    EXPECT_EQ(ids(*tasks().getTaskList(Task::TT_main)), expected);
}

TEST_F(TaskStore, UpdatesAppendReplaceAndRemoveAndAnnounceWhetherARewardWaits) {
    // pushTask announces nothing: the four notes counted below come from the two updates and the
    // two removals.
    tasks().pushTask(task(2, Task::TT_main, Task::TS_accept));
    MsgProto::Task update;
    update.set_m_taskid(5);
    update.set_m_task_type(MsgProto::ett_Branch);
    update.set_m_task_status(MsgProto::ets_Complete);
    update.set_m_cur_num(7);
    update.set_m_sum(9);
    tasks().updateTask(update);
    EXPECT_EQ(ids(*tasks().getTaskList(Task::TT_main)), (std::vector<int>{2, 5}))
        << "appended at the end and not moved up: a branch task sorts after a main task";
    EXPECT_EQ(tasks().getTaskVoById(5)->curNum, 7);

    // Only the type changes; the other fields keep their values from the first update. As a
    // complete main task, 5 now goes ahead of the accepted main task 2.
    update.set_m_task_type(MsgProto::ett_Main);
    tasks().updateTask(update);
    EXPECT_EQ(tasks().getTaskCount(Task::TT_main), 2) << "the same id replaces, never duplicates";
    EXPECT_EQ(ids(*tasks().getTaskList(Task::TT_main)), (std::vector<int>{5, 2}));

    tasks().removeTaskById(5);
    tasks().removeTaskById(77);
    EXPECT_EQ(tasks().getTaskVoById(5), nullptr);
    ASSERT_EQ(notes.size(), 4u) << "a removal of an unknown id is still announced";
    // Task 5 is complete through both updates, so a reward waits. After its removal only the
    // accepted task 2 is left, and the removal of 77 repeats that answer.
    const std::vector<bool> expected{true, true, false, false};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Starts as the opposite of the expected value, so a read that reported success without
        // writing the flag would fail the comparison.
        bool waiting = !expected[i];
        EXPECT_EQ(notes[i].type, LayerMessage::MT_task_updated);
        ASSERT_TRUE(Param::read(notes[i].param.get(), waiting));
        EXPECT_EQ(waiting, expected[i]) << i;
    }
}

TEST_F(TaskStore, OnlyRewardsThatCountMakeARewardWait) {
    struct Case {
        int type;
        bool inGuild;
        bool waits;
    };
    // A complete daily task never counts here, even in a guild, and a guild daily one counts only
    // while m_gid is not 0. The accepted main task pushed beside each case adds no reward of its
    // own.
    for (const auto& c : std::vector<Case>{{Task::TT_daily, true, false},
                                           {Task::TT_guild_daily, false, false},
                                           {Task::TT_guild_daily, true, true},
                                           {Task::TT_monthly_card, false, true},
                                           {Task::TT_newer_guide, false, true},
                                           {Task::TT_branch, false, true}}) {
        tasks().clearTaskList();
        GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = c.inGuild ? 12 : 0;
        tasks().pushTask(task(1, Task::TT_main, Task::TS_accept));
        tasks().pushTask(task(40, c.type, Task::TS_complete));
        EXPECT_EQ(tasks().hasRewardTask(), c.waits) << "type " << c.type << " in guild " << c.inGuild;
    }
    // These run on what the last case left: main task 1 accepted and branch task 40 complete.
    // Asking for the main type is true through task 40, because both types share one list; no
    // monthly-card task is held at this point.
    EXPECT_TRUE(tasks().hasRewardTaskByType(Task::TT_main)) << "the type check adds no guild test";
    EXPECT_FALSE(tasks().hasRewardTaskByType(Task::TT_monthly_card));
}

TEST_F(TaskStore, DailyListLeavesOutTasksWithoutARowAndSortsLockedTasksLast) {
    // With the main base at level 8, the row asking for 12 is locked, while those asking for 1 and
    // 3 are open.
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds[RoleProxy::kMainBaseType].m_level = 8;
    addTaskRow(501, Task::TT_daily, 5);
    addTaskRow(502, Task::TT_daily, 5);
    addTaskRow(503, Task::TT_daily, 5, 12);
    addTaskRow(504, Task::TT_daily, 0);     // gives no score
    addTaskRow(505, Task::TT_daily, 5, 3);  // not held by the player
    addTaskRow(506, Task::TT_daily, 5, 1);  // not held either
    tasks().pushTask(task(503, Task::TT_daily, Task::TS_accept));
    tasks().pushTask(task(502, Task::TT_daily, Task::TS_complete));
    tasks().pushTask(task(501, Task::TT_daily, Task::TS_accept));
    tasks().pushTask(task(504, Task::TT_daily, Task::TS_accept));
    tasks().pushTask(task(600, Task::TT_daily, Task::TS_accept));  // the table has no row for it

    // 600 drops out for want of a row and 504 for want of a score. The complete 502 does not move
    // ahead of the accepted 501, unlike in the main list, and the locked 503 comes last.
    EXPECT_EQ(ids(tasks().getEveryDayTaskList()), (std::vector<int>{501, 502, 503}));
    std::vector<int> rows;
    for (const auto* row : tasks().getEveryDayTaskPoList()) rows.push_back(row->m_id);
    // Held rows come first even when locked, so 503 (level 12) precedes 506 (level 1) and 505
    // (level 3), which the player does not hold.
    EXPECT_EQ(rows, (std::vector<int>{501, 502, 503, 506, 505}))
        << "the held tasks position by position, then the other scoring rows by unlocking level";

    tasks().clearTaskList();
    rows.clear();
    for (const auto* row : tasks().getEveryDayTaskPoList()) rows.push_back(row->m_id);
    ASSERT_EQ(rows.size(), 5u) << "no task held: every scoring daily row, by unlocking level";
    // With nothing held, the unlocking level alone decides: 501 and 502 at 0, then 506 at 1, 505
    // at 3 and 503 at 12.
    EXPECT_EQ(std::vector<int>(rows.begin() + 2, rows.end()), (std::vector<int>{506, 505, 503}));
    // The sum is 1003 whichever of the two comes first.
    EXPECT_EQ(rows[0] + rows[1], 501 + 502) << "rows of one level come in no fixed order";
}

TEST_F(TaskStore, ScoreBoxesAndClaimsGoToTheServerAndAnswersAreAnnounced) {
    MsgProto::DailyTaskScore score;
    score.set_m_score(70);
    auto* box = score.add_m_state();
    box->set_m_id(3);
    box->set_m_state(MsgProto::ERS_Can_Get);
    tasks().initEveryDayTask(score);
    EXPECT_EQ(tasks().getDailyScore(), 70);
    ASSERT_NE(tasks().getEveryDayRewardInfoById(3), nullptr);
    // The box state arrives as the protocol's enum and is kept as the store's own, so the two must
    // keep matching.
    EXPECT_EQ(tasks().getEveryDayRewardInfoById(3)->state, DataStruct::ScoreStateInfo::ERS_Can_Get);
    EXPECT_EQ(tasks().getEveryDayRewardInfoById(4), nullptr);

    tasks().getTaskReward(10101);
    tasks().getEveryDayTaskReward(3);
    ASSERT_EQ(sentRequests<MsgProto::MsgC2SReqTaskReward>().size(), 1u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqTaskReward>()[0]->m_taskid(), 10101u);
    ASSERT_EQ(sentRequests<MsgProto::MsgC2SReqDailyTaskReward>().size(), 1u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqDailyTaskReward>()[0]->m_score_lv_id(), 3u);

    // Drops whatever the steps above broadcast, so that sent() shows only what the two answers
    // cause.
    notes.clear();
    // An empty body is a complete message with its fields at their defaults, so it is announced
    // and also shows the single prompt counted below.
    deliver(MsgProto::MSG_MsgS2CAckDailyTaskReward, std::string());
    deliver(MsgProto::MSG_MsgS2CAckTaskReward, std::string("\x08", 1));  // cut short: does not parse
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_daily_task_reward});
    EXPECT_EQ(prompts.size(), 1u) << "the half message shows no success";
}

TEST_F(TaskStore, JumpsOpenTheirTargetsAndTheBagGetsItsTabAndEntry) {
    addTaskRow(700, Task::TT_main, 0, 0, 33);
    tasks().jump(700, TaskProxy::JC_bag);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].key, "csd/PackageLayer.csb");
    // Starting from -1 tells a tab that was really read as 0 from one that was never written.
    int tab = -1;
    int entry = -1;
    ASSERT_TRUE(Param::read(pushes[0].param.get(), tab, entry)) << "the bag reads two ints";
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(entry, 33);
    EXPECT_EQ(NewGuideProxy::getInstance()->getGuideTaskIds(), std::vector<int>{700})
        << "the task is offered to the guide first";

    notes.clear();
    // Task id 0 has no row in the table, so these jumps are decided by the code alone. The four of
    // them leave three broadcasts and one more push; pushes is not cleared, which is why the new
    // screen is at index 1.
    tasks().jump(0, 100);
    tasks().jump(0, TaskProxy::JC_task_panel);
    tasks().jump(0, TaskProxy::JC_world_search);  // no scene: not the home base
    tasks().jump(0, 20999);
    EXPECT_EQ(sent(), (std::vector<LayerMessage::MessageType>{LayerMessage::MT_task_goto_building,
                                                              LayerMessage::MT_task_goto_building,
                                                              LayerMessage::MT_show_task_arrow}));
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[1].key, "csd/Velmara_Layer.csb");
}

TEST_F(TaskStore, TalentSkillsAreOwnedThroughTalentsAndUsedWithBothFields) {
    // Inserted with the higher id first, so finding 4002 at the front shows that the list does not
    // follow insertion order.
    for (const int id : {4011, 4002}) {
        TableProto::talentskill record;
        record.set_m_id(static_cast<unsigned>(id));
        ItemManager::getInstance()->insertItem(Item::IT_talentskill, std::make_unique<TalentSkillItem>(record), false);
    }
    TableProto::talent talent;
    talent.set_m_talentid(10301);
    // A talent grants a skill when its property type is kSkillPropertyType; its property value is
    // then the skill id, so talent 10301 grants 4002.
    talent.set_m_propertytype(TalentSkillProxy::kSkillPropertyType);
    talent.set_m_propertyvalue(4002);
    ItemManager::getInstance()->insertItem(Item::IT_talent, std::make_unique<TalentItem>(talent), false);

    auto skills = TalentSkillProxy::getInstance();
    const auto list = skills->getTalentSkillList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_id, 4002);
    ASSERT_NE(skills->getTalentItemBySkillId(4002), nullptr);
    EXPECT_EQ(skills->getUserTalentItemBySkillId(4002), nullptr) << "not owned yet";
    auto& talents = RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents;
    talents[99999];  // a talent the table does not know grants nothing
    // Indexing the map creates the entry and fills only its key, so ownership has to be found by
    // the key and not by m_talentId inside the value.
    talents[10301];
    ASSERT_NE(skills->getUserTalentItemBySkillId(4002), nullptr);
    // No talent row names 4011, so it stays unowned although the skill itself is in the table.
    EXPECT_EQ(skills->getUserTalentItemBySkillId(4011), nullptr);

    skills->useTalentSkill(4002, 0);
    const auto sent = sentRequests<MsgProto::MsgC2SReqUseTalentSkill>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_sid(), 4002u);
    // Reading the value could not tell an unset field from one set to 0, so presence is checked
    // instead.
    EXPECT_TRUE(sent[0]->has_m_target_cid()) << "the target goes out even when it is 0";
}

}  // namespace
