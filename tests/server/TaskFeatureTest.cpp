// The local server's tasks over real sockets: the login's list and daily score, claims of finished tasks and of
// score boxes and their refusals, the branch task that a building job completes and the main task that a job of
// its own building type completes, the gathering tasks that a finished gathering moves on, the visits to the world
// map and the deeds at the Shield Wall, and the guide tasks of the home base (ended by building the first farm) and
// of the intro battle, each given once.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/activescorereward.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/task.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

// How the guide ids hang together: claiming kFirstMain gives kHomeGuide, building the farm ends it
// and gives kStage1, and claiming kBranch after that gives kStage2.
constexpr std::uint32_t kFirstMain = 1001;
constexpr std::uint32_t kBranch = 2006;
constexpr std::uint32_t kTrainTask = 2001;
constexpr std::uint32_t kTalentTask = 10136;
constexpr std::uint32_t kHomeGuide = 51000;
constexpr std::uint32_t kStage1 = 51012;
constexpr std::uint32_t kStage2 = 51013;
// Building types, not building ids: an id divided by 100 gives its type, and the rest is the
// level, so 10003 would be type 100 at level 3.
constexpr std::uint32_t kFarmType = 117;
constexpr std::uint32_t kMainBaseType = 100;
constexpr std::uint32_t kWallType = 101;
constexpr std::uint32_t kWorldTask = 1002;
constexpr std::uint32_t kWallTask = 10109;

// The senders below only send; a test reads the answers with drain(), so it chooses which requests
// share one batch of frames. Progress is checked both in the updates and in the state that
// listed() copies.
class TaskFeatureTest : public PlayerServerTest {
protected:
    std::map<std::uint32_t, MsgProto::Task> listed() const {
        std::map<std::uint32_t, MsgProto::Task> tasks;
        const auto player = snapshot();
        for (const auto& task : player.m_city().m_task_list().m_task()) tasks[task.m_taskid()] = task;
        return tasks;
    }
    void claim(std::uint32_t id) {
        MsgProto::MsgC2SReqTaskReward request;
        request.set_m_taskid(id);
        send(request);
    }
    void claimBox(std::uint32_t id) {
        MsgProto::MsgC2SReqDailyTaskReward request;
        request.set_m_score_lv_id(id);
        send(request);
    }
    // A task newly given and a task moved on both come as E_task_update, so the tests tell them
    // apart by id. The order sent and any repeats are kept.
    static std::vector<MsgProto::Task> given(const Frames& frames) {
        std::vector<MsgProto::Task> tasks;
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                if (update.m_types(i) == Update::E_task_update)
                    tasks.push_back(parsed<MsgProto::Task>(update.m_values(i)));
            }
        }
        return tasks;
    }
    static std::set<std::uint32_t> removed(const Frames& frames) {
        std::set<std::uint32_t> ids;
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                // A removal's value is the bare task id, where an update's value is a whole Task
                // message.
                if (update.m_types(i) == Update::E_task_del) ids.insert(number<std::uint32_t>(update.m_values(i)));
            }
        }
        return ids;
    }
    static std::vector<int> errors(const Frames& frames) {
        std::vector<int> codes;
        for (const auto& notice : all<Error>(frames)) codes.push_back(notice.m_etype());
        return codes;
    }
    // The task as the server holds it again: in progress, at `reached`.
    void reopen(std::uint32_t id, std::uint32_t reached) {
        const auto held = m_server->lock();
        for (auto& task : *m_server->state().player->mutable_m_city()->mutable_m_task_list()->mutable_m_task()) {
            // An id the player does not hold changes nothing and says nothing; the test notices
            // when the task fails to move. The fields are written directly, so no update goes out
            // for them.
            if (task.m_taskid() != id) continue;
            task.set_m_task_status(MsgProto::ets_Accept);
            task.set_m_cur_num(reached);
        }
    }
    // The level is part of a building's id, so an upgrade changes the id; it is looked up by type
    // and not kept as a constant. Gives 0 when the city has no such building.
    std::uint32_t buildingOfType(std::uint32_t type) const {
        const auto player = snapshot();
        for (const auto& building : player.m_city().m_build()) {
            if (building.m_buildid() / 100 == type) return building.m_buildid();
        }
        return 0;
    }
    void upgrade(std::uint32_t buildId) {
        MsgProto::MsgC2SReqBuildUpdate request;
        request.set_m_buildid(buildId);
        send(request);
    }
    // The tasks an answer moved on, by id.
    static std::map<std::uint32_t, MsgProto::Task> movedIn(const Frames& frames) {
        // With several updates for one task the last one stays, which is the newest progress.
        std::map<std::uint32_t, MsgProto::Task> moved;
        for (const auto& task : given(frames)) moved[task.m_taskid()] = task;
        return moved;
    }
    // The home base's guide builds the first farm, whose slot the sample city holds locked.
    void buildFirstFarm() {
        std::uint32_t farm = 0;
        const auto player = snapshot();
        for (const auto& building : player.m_city().m_build()) {
            if (building.m_buildid() / 100 != kFarmType) continue;
            // These asserts end just this helper, not the calling test: after a failure no request
            // is sent, and the test runs on to fail on the missing answer.
            ASSERT_EQ(building.m_state(), MsgProto::RoleBuild::ebs_lock);
            farm = building.m_buildid();
        }
        ASSERT_NE(farm, 0u);
        MsgProto::MsgC2SReqBuildUnlock request;
        request.set_m_buildid(farm);
        send(request);
    }
};

TEST_F(TaskFeatureTest, TheLoginListsEveryKindButTheGuideTasksAndTheDailyScore) {
    const auto tasks = listed();
    for (const std::uint32_t id : {1001u, 10105u, 10109u, 10136u, 2001u, 3001u, 4001u, 6001u}) {
        EXPECT_TRUE(tasks.count(id)) << id;
    }
    // The sample has the first main task finished and the branch one in progress; the claim and
    // building tests start from that.
    EXPECT_EQ(tasks.at(kFirstMain).m_task_status(), MsgProto::ets_Complete);
    EXPECT_EQ(tasks.at(kBranch).m_task_status(), MsgProto::ets_Accept);
    for (const auto& [id, task] : tasks) EXPECT_NE(task.m_task_type(), MsgProto::ett_NewerGuide) << id;
    const auto player = snapshot();
    const auto& score = player.m_city().m_daily_task_score();
    EXPECT_GT(score.m_score(), 0u);
    ASSERT_EQ(score.m_state_size(), 3);
    // The sample's score reaches the first box and not the second, which the box test relies on.
    EXPECT_EQ(score.m_state(0).m_state(), MsgProto::ERS_Can_Get);
    EXPECT_EQ(score.m_state(1).m_state(), MsgProto::ERS_None);
}

TEST_F(TaskFeatureTest, AFinishedTaskIsClaimedOnceAndTheFirstGivesTheHomeGuide) {
    // Not finished, or not held: refused.
    claim(10105);
    // Both requests go out before one drain, so the refusals are checked together: a task in
    // progress and an id not on the list get the same error.
    claim(999);
    Frames refused = drain();
    EXPECT_EQ(errors(refused), (std::vector<int>{Error::E_Task_Status_error, Error::E_Task_Status_error}));
    EXPECT_TRUE(all<MsgProto::MsgS2CAckTaskReward>(refused).empty());

    claim(kFirstMain);
    const Frames claimed = drain();
    // Two frames: the acknowledgement, then one update that carries both the removal and the guide
    // task given in its place.
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0].id, MsgProto::MSG_MsgS2CAckTaskReward);
    EXPECT_EQ(removed(claimed), (std::set<std::uint32_t>{kFirstMain}));
    const auto guide = given(claimed);
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_EQ(guide[0].m_taskid(), kHomeGuide);
    EXPECT_EQ(guide[0].m_task_type(), MsgProto::ett_NewerGuide);
    EXPECT_FALSE(listed().count(kFirstMain));
    EXPECT_TRUE(listed().count(kHomeGuide));

    // The first claim took the task off the list, so a second one is refused like an unknown id.
    claim(kFirstMain);
    EXPECT_EQ(errors(drain()), (std::vector<int>{Error::E_Task_Status_error}));
}

TEST_F(TaskFeatureTest, BeforeTheHomeGuideBuildingTheFarmOnlyCompletesTheBranchTask) {
    // kFirstMain is left unclaimed, so there is no home guide to end: the farm moves the branch
    // task and neither removes a task nor gives kStage1.
    buildFirstFarm();
    Frames started = drain();
    auto changed = given(started);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].m_taskid(), kBranch);
    EXPECT_EQ(changed[0].m_task_status(), MsgProto::ets_Complete);
    EXPECT_EQ(changed[0].m_cur_num(), changed[0].m_sum());
    EXPECT_TRUE(removed(started).empty());
    // Claiming the branch task before the first stage gives nothing more.
    claim(kBranch);
    Frames early = drain();
    EXPECT_EQ(removed(early), (std::set<std::uint32_t>{kBranch}));
    EXPECT_TRUE(given(early).empty());
}

TEST_F(TaskFeatureTest, TheHomeGuideLeadsToTheFirstStageAndTheBranchClaimToTheSecond) {
    claim(kFirstMain);
    // Drops the claim's frames, so that `started` holds just what the farm brings.
    drain();
    buildFirstFarm();
    const Frames started = drain();
    EXPECT_EQ(removed(started), (std::set<std::uint32_t>{kHomeGuide}));
    std::set<std::uint32_t> ids;
    for (const auto& task : given(started)) ids.insert(task.m_taskid());
    EXPECT_EQ(ids, (std::set<std::uint32_t>{kBranch, kStage1}));
    // The intro's stages stay with the client: the next login lists neither.
    EXPECT_FALSE(listed().count(kStage1));
    EXPECT_FALSE(listed().count(kHomeGuide));

    // The same claim as in the test above, where it gave nothing; here the second stage comes
    // because the first was given before it.
    claim(kBranch);
    const Frames second = drain();
    const auto stage2 = given(second);
    ASSERT_EQ(stage2.size(), 1u);
    EXPECT_EQ(stage2[0].m_taskid(), kStage2);
    EXPECT_FALSE(listed().count(kStage2));
}

TEST_F(TaskFeatureTest, EachDeedMovesOnOnlyTheTasksOfItsKind) {
    std::uint32_t barracks = 0;
    const auto player = snapshot();
    // The barracks is found through the table's m_buildtype, so whichever level the sample city
    // has will do. With several of that type the last one is taken.
    for (const auto& building : player.m_city().m_build()) {
        for (const auto& row : m_server->tables().builds().m_datas()) {
            if (row.m_buildid() == building.m_buildid() && row.m_buildtype() == 102) barracks = row.m_buildid();
        }
    }
    ASSERT_NE(barracks, 0u);
    const auto before = listed();
    ASSERT_EQ(before.at(kTrainTask).m_task_status(), MsgProto::ets_Accept);
    ASSERT_EQ(before.at(kTalentTask).m_task_status(), MsgProto::ets_Accept);
    // Each deed must bring exactly one task update, which also shows that the other two tasks
    // stood still. The order counts: a deed completes its task, and a completed one can no longer
    // show a wrong move.
    const struct {
        const char* deed;
        std::function<void()> act;
        std::uint32_t moved;
    } deeds[] = {
        {"a training",
         [&] {
             MsgProto::MsgC2SReqTrainSoldier train;
             train.set_m_bid(barracks);
             train.mutable_m_soldier()->set_m_ukey(1001);
             train.mutable_m_soldier()->set_m_uvalue(1);
             send(train);
         },
         kTrainTask},
        {"a talent",
         [&] {
             MsgProto::MsgC2SReqUpdateTalent learn;
             learn.add_m_tid(110102);
             send(learn);
         },
         kTalentTask},
        // The farm completes the building task only, not the training one (done above, so complete either way)
        // nor the talent one.
        {"a building job", [&] { buildFirstFarm(); }, kBranch},
    };
    for (const auto& one : deeds) {
        one.act();
        const auto changed = given(drain());
        ASSERT_EQ(changed.size(), 1u) << one.deed;
        EXPECT_EQ(changed[0].m_taskid(), one.moved) << one.deed;
        EXPECT_EQ(changed[0].m_task_status(), MsgProto::ets_Complete) << one.deed;
        EXPECT_EQ(listed().at(one.moved).m_cur_num(), listed().at(one.moved).m_sum()) << one.deed;
    }
}

TEST_F(TaskFeatureTest, AGuildTaskPaysWhatItsCardShowsTheGuildsResourcesToTheGuild) {
    constexpr std::uint32_t kGuildTask = 4001;
    // The expected amounts come from the table row and not from constants, so the test follows a
    // change of the table. Iron is paid from m_guild_metal and food from m_guild_grain.
    const TableProto::task* row = nullptr;
    for (const auto& one : m_server->tables().tasks().m_datas()) {
        if (one.m_id() == kGuildTask) row = &one;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(listed().at(kGuildTask).m_task_status(), MsgProto::ets_Complete);
    const auto before = snapshot();
    std::uint64_t food = 0, iron = 0, crystal = 0;
    std::uint32_t score = 0;
    {
        // The block lets the lock go before the claim, which has the server change this same
        // guild; just plain numbers are taken out of it.
        const auto lock = m_server->lock();
        const auto& guild = *m_server->state().guild;
        food = guild.food, iron = guild.iron, crystal = guild.crystal, score = guild.score;
    }
    // Counted before the claim, since the player may already hold some of these goods.
    const std::uint32_t goods = held(row->m_reward1id());
    claim(kGuildTask);
    const Frames frames = drain();
    EXPECT_EQ(removed(frames), (std::set<std::uint32_t>{kGuildTask}));
    ASSERT_EQ(all<MsgProto::MsgS2CUpdateGuild>(frames).size(), 1u) << "the guild's new stock is told";
    {
        const auto lock = m_server->lock();
        const auto& guild = *m_server->state().guild;
        EXPECT_EQ(guild.iron, iron + row->m_guild_metal());
        EXPECT_EQ(guild.food, food + row->m_guild_grain());
        EXPECT_EQ(guild.crystal, crystal + row->m_guild_crystal());
        EXPECT_EQ(guild.score, score + row->m_guild_score());
    }
    // The player's own resources are not on the card and do not change; the experience and the goods are.
    const auto after = snapshot();
    EXPECT_EQ(after.m_city().m_food(), before.m_city().m_food());
    EXPECT_EQ(after.m_city().m_iron(), before.m_city().m_iron());
    EXPECT_EQ(after.m_city().m_crystal(), before.m_city().m_crystal());
    EXPECT_EQ(after.m_role().m_gold(), before.m_role().m_gold());
    EXPECT_EQ(after.m_role().m_exp_level(), before.m_role().m_exp_level() + row->m_exp());
    EXPECT_EQ(held(row->m_reward1id()), goods + row->m_reward1_number());
}

TEST_F(TaskFeatureTest, AReadyBoxIsOpenedOnceAndTheScoreUpdateShowsItTaken) {
    // Two different refusals: box 2 exists but the score does not reach it, and there is no box 9.
    claimBox(2);
    claimBox(9);
    EXPECT_EQ(errors(drain()), (std::vector<int>{Error::E_DailyTask_Cannot_Get, Error::E_DailyTask_ScoreLv_Non}));

    claimBox(1);
    const Frames opened = drain();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].id, MsgProto::MSG_MsgS2CAckDailyTaskReward);
    const auto pairs = updates(opened);
    ASSERT_TRUE(pairs.count(Update::E_DailyTask_Score_Update));
    const auto score = parsed<MsgProto::DailyTaskScore>(pairs.at(Update::E_DailyTask_Score_Update));
    ASSERT_EQ(score.m_state_size(), 3);
    EXPECT_EQ(score.m_state(0).m_id(), 1u);
    EXPECT_EQ(score.m_state(0).m_state(), MsgProto::ERS_Already_Get);

    // An opened box answers like one not reached yet, with E_DailyTask_Cannot_Get.
    claimBox(1);
    EXPECT_EQ(errors(drain()), (std::vector<int>{Error::E_DailyTask_Cannot_Get}));
}

TEST_F(TaskFeatureTest, AFinishedGatheringMovesOnTheGatheringTasksOfItsKindAndTheirClaimsAddTheDailyScore) {
    constexpr std::uint32_t kGatherTarget = 2;
    std::map<std::uint32_t, const TableProto::task*> rows;
    for (const auto& row : m_server->tables().tasks().m_datas()) rows[row.m_id()] = &row;
    const auto before = listed();

    ASSERT_TRUE(sample::Marches::gatherAtNearestMine(*m_server, 100, 10));
    drain();
    // After 60 seconds the army is still out and its m_res_id tells what it gathers; 20 more
    // finish the gathering. The kind has to be read in between, while the army is listed, as the
    // nearest mine decides it and the checks below depend on it.
    m_seconds = m_seconds + 60;
    drain();
    std::uint32_t kind = 0;
    const auto gathering = snapshot();
    for (const auto& army : gathering.m_city().m_armys()) kind = army.m_res_id();
    ASSERT_GE(kind, 1u);
    ASSERT_LE(kind, 4u);
    m_seconds = m_seconds + 20;
    const Frames done = drain();

    std::map<std::uint32_t, MsgProto::Task> moved;
    for (const auto& task : given(done)) moved[task.m_taskid()] = task;
    std::set<int> kindsMoved;
    const auto after = listed();
    for (const auto& [id, was] : before) {
        SCOPED_TRACE(id);
        const TableProto::task& row = *rows.at(id);
        // A task moves when it is in progress, asks for gathering, and names either no kind
        // (m_target 0) or this one. With kind 3, targets 0 and 3 count and target 2 does not.
        const bool counts = was.m_task_status() == MsgProto::ets_Accept && row.m_target_type() == kGatherTarget &&
                            (row.m_target() == 0 || row.m_target() == kind);
        EXPECT_EQ(moved.contains(id), counts);
        if (!counts) {
            EXPECT_EQ(after.at(id).m_cur_num(), was.m_cur_num());
            continue;
        }
        // Without this set the loop could pass with nothing moved at all.
        kindsMoved.insert(static_cast<int>(row.m_type()));
        // Progress stops at the sum: 0 of 1 becomes 1 and is complete, 1 of 3 becomes 2 and is
        // not.
        EXPECT_EQ(after.at(id).m_cur_num(), std::min(was.m_cur_num() + 1, was.m_sum()));
        EXPECT_EQ(after.at(id).m_task_status() == MsgProto::ets_Complete, after.at(id).m_cur_num() >= was.m_sum());
        if (moved.contains(id)) EXPECT_EQ(moved.at(id).m_cur_num(), after.at(id).m_cur_num());
    }
    // The sample has a main and a daily task that one gathering finishes.
    EXPECT_TRUE(kindsMoved.contains(MsgProto::ett_Main));
    EXPECT_TRUE(kindsMoved.contains(MsgProto::ett_Daily));

    // Each finished daily one adds its points to the score, which opens the boxes it reaches.
    std::uint32_t score = snapshot().m_city().m_daily_task_score().m_score();
    for (const auto& [id, task] : after) {
        // Just the daily tasks that this gathering finished are claimed; one that was already
        // complete before it is left out, as it is not in `moved`.
        if (!moved.contains(id) || task.m_task_status() != MsgProto::ets_Complete ||
            rows.at(id)->m_type() != MsgProto::ett_Daily)
            continue;
        claim(id);
        const auto pairs = updates(drain());
        ASSERT_TRUE(pairs.count(Update::E_DailyTask_Score_Update)) << id;
        score += rows.at(id)->m_active_score();
        const auto sent = parsed<MsgProto::DailyTaskScore>(pairs.at(Update::E_DailyTask_Score_Update));
        EXPECT_EQ(sent.m_score(), score);
        for (const auto& box : sent.m_state()) {
            for (const auto& boxRow : m_server->tables().dailyBoxes().m_datas()) {
                // A box is ready exactly when the score reaches its m_score, equality included. A
                // taken box is skipped, for it stays taken whatever the score.
                if (boxRow.m_id() == box.m_id() && box.m_state() != MsgProto::ERS_Already_Get)
                    EXPECT_EQ(box.m_state() == MsgProto::ERS_Can_Get, score >= boxRow.m_score()) << box.m_id();
            }
        }
    }
    EXPECT_GE(score, 50u) << "the sample's gathering opens the second box";
}

// The Command Centre's task names the building's type; the job that moves it on is the upgrade of whatever level the
// building stands at, and a job of another building leaves it as it was.
TEST_F(TaskFeatureTest, ABuildingTaskThatNamesATypeMovesOnForAJobOfThatTypeAtAnyLevel) {
    const TableProto::task* row = nullptr;
    for (const auto& one : m_server->tables().tasks().m_datas()) {
        if (one.m_id() == kFirstMain) row = &one;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->m_target(), kMainBaseType) << "the task names the building type";
    // The sample lists this task as finished, and a finished one would not move, so it is put back
    // to 0 first.
    reopen(kFirstMain, 0);
    const std::uint32_t mainBase = buildingOfType(kMainBaseType);
    // The job has to be an upgrade from a higher level, or the test would not show that the level
    // does not matter.
    ASSERT_GT(mainBase % 100, 1u) << "a level above the first";

    upgrade(buildingOfType(kWallType));
    const auto wallJob = movedIn(drain());
    EXPECT_FALSE(wallJob.contains(kFirstMain));
    ASSERT_TRUE(wallJob.contains(kWallTask)) << "the wall's job started";
    // The wall's job ends and its builder is free again.
    m_seconds = m_seconds + 7 * 86400;
    // Takes in what the end of the wall's job sends, so that mainJob sees the main base's job
    // alone. Seven days are 604800 seconds, taken as longer than the job.
    drain();

    upgrade(mainBase);
    const auto mainJob = movedIn(drain());
    ASSERT_TRUE(mainJob.contains(kFirstMain));
    // Complete with the clock standing still since the order, so the start of the job counts, not
    // its end.
    EXPECT_EQ(mainJob.at(kFirstMain).m_task_status(), MsgProto::ets_Complete);
    EXPECT_EQ(listed().at(kFirstMain).m_cur_num(), 1u);
}

// A visit is the map's first window after the login or after leaving the map; the windows of its scrolling are no
// more visits, and a finished task counts no further.
TEST_F(TaskFeatureTest, EachVisitToTheWorldMapCountsOnceHoweverFarTheMapScrolls) {
    const auto before = listed().at(kWorldTask);
    ASSERT_EQ(before.m_task_status(), MsgProto::ets_Accept);
    ASSERT_EQ(before.m_sum(), 3u);
    const auto window = [this](std::uint32_t x) {
        MsgProto::MsgC2SReqDstView request;
        request.set_m_dst_x(x);
        request.set_m_dst_y(600);
        request.set_m_w(12);
        request.set_m_h(12);
        send(request);
        return movedIn(drain());
    };
    std::uint32_t reached = before.m_cur_num();
    // Runs as many visits as the task still lacks, from whatever progress the sample holds: from 0
    // of 3, three visits.
    for (int visit = 0; reached < before.m_sum(); ++visit) {
        SCOPED_TRACE(visit);
        const auto entered = window(600);
        ASSERT_TRUE(entered.contains(kWorldTask));
        EXPECT_EQ(entered.at(kWorldTask).m_cur_num(), reached + 1);
        reached = entered.at(kWorldTask).m_cur_num();
        for (const std::uint32_t x : {620u, 640u}) EXPECT_FALSE(window(x).contains(kWorldTask)) << "a scroll";
        // Without leaving, the window at 600 in the next round would be one more scroll and count
        // for nothing.
        send(MsgProto::MsgC2SReqLeaveWorld());
    }
    EXPECT_EQ(listed().at(kWorldTask).m_task_status(), MsgProto::ets_Complete);
    // The map was left at the end of the last round, so this is a fresh visit, and still it moves
    // no task.
    EXPECT_TRUE(window(600).empty()) << "a finished task stays as it is";
    EXPECT_EQ(listed().at(kWorldTask).m_cur_num(), before.m_sum());
}

// Each deed of the wall's screen finishes the wall's task: a repair, the fire put out, the wall's upgrade and a
// defence's upgrade.
TEST_F(TaskFeatureTest, EachDeedAtTheShieldWallFinishesItsTask) {
    constexpr std::uint32_t kDefenceType = 121;
    ASSERT_EQ(listed().at(kWallTask).m_task_status(), MsgProto::ets_Accept);
    const struct {
        const char* deed;
        std::function<void()> act;
    } deeds[] = {
        {"a repair", [&] { send(MsgProto::MsgC2SReqAddCityDef()); }},
        {"the fire put out",
         [&] {
             // A fire must burn before it can be put out. The drain after it drops the frames of
             // its start, so the checks see the answer to the putting out alone.
             ASSERT_TRUE(sample::WallFire::start(*m_server, 300));
             drain();
             send(MsgProto::MsgC2SReqFireCtrl());
         }},
        {"the wall's upgrade", [&] { upgrade(buildingOfType(kWallType)); }},
        {"a defence's upgrade", [&] { upgrade(buildingOfType(kDefenceType)); }},
    };
    for (const auto& one : deeds) {
        SCOPED_TRACE(one.deed);
        // Each deed finds the task at 0 and in progress; without this the first would complete it
        // and the rest would move nothing.
        reopen(kWallTask, 0);
        one.act();
        const auto moved = movedIn(drain());
        ASSERT_TRUE(moved.contains(kWallTask));
        EXPECT_EQ(moved.at(kWallTask).m_task_status(), MsgProto::ets_Complete);
        EXPECT_EQ(listed().at(kWallTask).m_cur_num(), 1u);
        // The next job finds the builder free.
        m_seconds = m_seconds + 7 * 86400;
        drain();
    }
}

}  // namespace
