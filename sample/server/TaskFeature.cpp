// The player's tasks on the local server: the sample list at login, the claims of a finished task (1701), which pay
// the task row's experience, resources, goods and equipment and add its activity points to the daily score, and of
// a daily score box (1707), which pays the box row's goods; the tasks that the player's deeds move on, each by its
// row's target type (a started building job, a finished gathering, a started training, a learned talent, a visit to
// the world map, a deed at the Shield Wall), and the guide tasks of the home base and of the intro battle, which
// come one after another as the player claims and builds.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/activescorereward.pb.h>
#include <Protocol/tables/task.pb.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = PlayerUpdate::Update;
using Error = MsgProto::MsgS2CNotifyError;

// The sample's progress: the first main task is done, a few others part way or done too, so that the screens
// show every look.
struct SampleProgress {
    std::uint32_t taskId;
    std::uint32_t reached;
    bool complete;
};
constexpr SampleProgress kProgress[] = {{1001, 1, true},  {1002, 1, false}, {1003, 1, false}, {2005, 3, true},
                                        {3001, 1, false}, {3004, 2, true},  {4001, 5, true}};
// The daily score at login: the first box can be opened, the others not yet.
constexpr std::uint32_t kDailyScore = 30;
constexpr std::uint32_t kBoxes[] = {1, 2, 3};
constexpr std::uint32_t kOpenBox = 1;

MsgProto::RoleCity& city(SampleServer& server) {
    return *server.state().player->mutable_m_city();
}

MsgProto::Task* findTask(MsgProto::RoleCity& c, std::uint32_t taskId) {
    for (auto& task : *c.mutable_m_task_list()->mutable_m_task()) {
        if (task.m_taskid() == taskId) return &task;
    }
    return nullptr;
}

const TableProto::activescorereward* boxRow(const SampleServer& server, std::uint32_t boxId) {
    for (const auto& row : server.tables().dailyBoxes().m_datas()) {
        if (row.m_id() == boxId) return &row;
    }
    return nullptr;
}

const TableProto::task* taskRow(const SampleServer& server, std::uint32_t taskId) {
    for (const auto& row : server.tables().tasks().m_datas()) {
        if (row.m_id() == taskId) return &row;
    }
    return nullptr;
}

void removeTask(MsgProto::RoleCity& c, std::uint32_t taskId) {
    auto& list = *c.mutable_m_task_list()->mutable_m_task();
    for (int i = 0; i < list.size(); ++i) {
        if (list.Get(i).m_taskid() != taskId) continue;
        list.DeleteSubrange(i, 1);
        return;
    }
}

// What a task row's target type counts, and what its target then names (0 for any): a started building job (the
// building type), a finished gathering (the resource kind: food 1, iron 2, crystal 3, gold 4), a started training
// (the soldier row), a learned talent (the talent row), a visit to the world map, and a deed at the Shield Wall (a
// repair, its fire put out, or a building job of the wall or of one of its defences). A row of another type is
// moved on by nothing here.
constexpr std::uint32_t kBuildTarget = 1;
constexpr std::uint32_t kGatherTarget = 2;
constexpr std::uint32_t kTrainTarget = 3;
constexpr std::uint32_t kTalentTarget = 4;
constexpr std::uint32_t kWorldVisitTarget = 5;
constexpr std::uint32_t kWallTarget = 6;

// The Shield Wall and the six defence buildings its screen raises.
constexpr std::uint32_t kWallType = 101;
constexpr std::uint32_t kFirstDefenceType = 120;
constexpr std::uint32_t kLastDefenceType = 125;

// The guide tasks in the order they come, and what the server has handed out of them this run.
class Tasks {
public:
    static constexpr std::uint32_t kFirstMainTask = 1001;
    static constexpr std::uint32_t kBuildingBranchTask = 2006;
    static constexpr std::uint32_t kHomeGuideTask = 51000;
    static constexpr std::uint32_t kIntroStage1 = 51012;
    static constexpr std::uint32_t kIntroStage2 = 51013;
    static constexpr std::uint32_t kHomeGuideBuilding = 117;
    static constexpr std::uint32_t kLevelsPerType = 100;

    explicit Tasks(SampleServer& server) : m_server(server) {}

    void claim(std::uint32_t taskId) {
        auto& c = city(m_server);
        MsgProto::Task* task = findTask(c, taskId);
        if (!task || task->m_task_status() != MsgProto::ets_Complete) {
            ErrorNotice::send(m_server, Error::E_Task_Status_error);
            return;
        }
        MsgProto::MsgS2CAckTaskReward answer;
        answer.set_m_taskid(taskId);
        m_server.send(answer);
        removeTask(c, taskId);
        PlayerUpdate updates;
        if (const TableProto::task* row = taskRow(m_server, taskId)) pay(*row, updates);
        updates.addNumber(Update::E_task_del, taskId);
        if (taskId == kFirstMainTask) give(kHomeGuideTask, updates);
        if (taskId == kBuildingBranchTask && m_given.contains(kIntroStage1)) give(kIntroStage2, updates);
        updates.send(m_server);
    }

    void claimBox(std::uint32_t boxId) {
        auto& states = *city(m_server).mutable_m_daily_task_score()->mutable_m_state();
        const auto box = std::ranges::find_if(states, [boxId](const auto& entry) { return entry.m_id() == boxId; });
        if (box == states.end()) {
            ErrorNotice::send(m_server, Error::E_DailyTask_ScoreLv_Non);
            return;
        }
        if (box->m_state() != MsgProto::ERS_Can_Get) {
            ErrorNotice::send(m_server, Error::E_DailyTask_Cannot_Get);
            return;
        }
        box->set_m_state(MsgProto::ERS_Already_Get);
        m_server.send(MsgProto::MsgS2CAckDailyTaskReward());
        PlayerUpdate updates;
        if (const TableProto::activescorereward* row = boxRow(m_server, boxId)) {
            for (int i = 0; i < row->m_rewardid_size() && i < row->m_reward_number_size(); ++i) {
                if (row->m_rewardid(i) != 0 && row->m_reward_number(i) > 0)
                    Bag::give(m_server, row->m_rewardid(i), row->m_reward_number(i), updates);
            }
        }
        updates.add(Update::E_DailyTask_Score_Update, city(m_server).m_daily_task_score());
        updates.send(m_server);
    }

    void buildingJobStarted(std::uint32_t buildId, PlayerUpdate& updates) {
        auto& c = city(m_server);
        const std::uint32_t type = buildId / kLevelsPerType;
        progress(kBuildTarget, type, updates);
        if (type == kWallType || (type >= kFirstDefenceType && type <= kLastDefenceType))
            progress(kWallTarget, 0, updates);
        // The guide of the home base builds the first farm: its first build, or an upgrade of it, ends the guide task.
        if (type == kHomeGuideBuilding && findTask(c, kHomeGuideTask)) {
            removeTask(c, kHomeGuideTask);
            updates.addNumber(Update::E_task_del, kHomeGuideTask);
            give(kIntroStage1, updates);
        }
    }

    // Each open task of the target type moves on by one when its row's target is 0 (anything of the kind) or
    // `what`; it completes at its sum. The guide tasks come and go with the guide's own steps instead.
    void progress(std::uint32_t targetType, std::uint32_t what, PlayerUpdate& updates) {
        for (auto& task : *city(m_server).mutable_m_task_list()->mutable_m_task()) {
            if (task.m_task_status() != MsgProto::ets_Accept || task.m_task_type() == MsgProto::ett_NewerGuide)
                continue;
            const TableProto::task* row = taskRow(m_server, task.m_taskid());
            if (!row || row->m_target_type() != targetType || (row->m_target() != 0 && row->m_target() != what))
                continue;
            task.set_m_cur_num(std::min(task.m_cur_num() + 1, task.m_sum()));
            if (task.m_cur_num() >= task.m_sum()) task.set_m_task_status(MsgProto::ets_Complete);
            updates.add(Update::E_task_update, task);
        }
    }

private:
    // What the task row gives, as its card shows it: experience, the four resources (for a guild task, the guild's
    // metal, grain, crystal and score, into the guild's stock), up to two rewards of goods or equipment, and the
    // activity points of a daily task, which open the score boxes they reach.
    void pay(const TableProto::task& row, PlayerUpdate& updates) {
        auto& player = *m_server.state().player;
        if (row.m_exp() > 0) {
            auto& role = *player.mutable_m_role();
            role.set_m_exp_level(static_cast<std::uint32_t>(std::min<std::uint64_t>(
                std::uint64_t{role.m_exp_level()} + row.m_exp(), std::numeric_limits<std::uint32_t>::max())));
            updates.addNumber(Update::E_role_exp, role.m_exp_level());
        }
        if (row.m_type() == MsgProto::ett_GuildDaily) {
            payGuild(row);
        } else {
            for (const auto& [kind, amount] :
                 {std::pair{kCreditFood, row.m_food()}, std::pair{kCreditIron, row.m_iron()},
                  std::pair{kCreditCrystal, row.m_crystal()}, std::pair{kCreditGold, row.m_gold()}}) {
                if (amount > 0) creditResource(player, kind, amount, updates);
            }
        }
        for (const auto& [kind, id, count] : {std::tuple{row.m_reward1(), row.m_reward1id(), row.m_reward1_number()},
                                              std::tuple{row.m_reward2(), row.m_reward2id(), row.m_reward2_number()}}) {
            if (id == 0 || count == 0) continue;
            if (kind == 0) {
                Bag::give(m_server, id, count, updates);
                continue;
            }
            for (std::uint32_t i = 0; i < count; ++i)
                updates.add(Update::E_fun_equip_update, giveEquipment(*player.mutable_m_city(), id));
        }
        if (row.m_active_score() > 0) addDailyScore(row.m_active_score(), updates);
    }

    // A guild task's guild resources go to the player's guild, which tells its new stock; outside a guild they
    // go nowhere.
    void payGuild(const TableProto::task& row) {
        GuildModel& guild = *m_server.state().guild;
        if (!guild.exists) return;
        guild.iron += row.m_guild_metal();
        guild.food += row.m_guild_grain();
        guild.crystal += row.m_guild_crystal();
        guild.score += row.m_guild_score();
        const auto clamp32 = [](std::uint64_t value) {
            return static_cast<std::uint32_t>(
                std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
        };
        MsgProto::MsgS2CUpdateGuild update;
        SampleGuild::addNumber(update, MsgProto::MsgS2CUpdateGuild::get_res_food, clamp32(guild.food));
        SampleGuild::addNumber(update, MsgProto::MsgS2CUpdateGuild::get_res_iron, clamp32(guild.iron));
        SampleGuild::addNumber(update, MsgProto::MsgS2CUpdateGuild::get_res_crystal, clamp32(guild.crystal));
        SampleGuild::addNumber(update, MsgProto::MsgS2CUpdateGuild::get_res_score, guild.score);
        m_server.send(update);
    }

    void addDailyScore(std::uint32_t points, PlayerUpdate& updates) {
        auto& score = *city(m_server).mutable_m_daily_task_score();
        score.set_m_score(score.m_score() + points);
        for (auto& box : *score.mutable_m_state()) {
            const TableProto::activescorereward* row = boxRow(m_server, box.m_id());
            if (row && box.m_state() == MsgProto::ERS_None && score.m_score() >= row->m_score())
                box.set_m_state(MsgProto::ERS_Can_Get);
        }
        updates.add(Update::E_DailyTask_Score_Update, score);
    }

    // A guide task comes once a server run; the intro's stay with the client, which ends them itself.
    void give(std::uint32_t taskId, PlayerUpdate& updates) {
        if (m_given.contains(taskId)) return;
        const TableProto::task* row = taskRow(m_server, taskId);
        if (!row) return;
        m_given.insert(taskId);
        MsgProto::Task task;
        task.set_m_taskid(taskId);
        task.set_m_task_type(MsgProto::ett_NewerGuide);
        task.set_m_task_status(MsgProto::ets_Accept);
        task.set_m_target_type(row->m_target_type());
        task.set_m_sum(row->m_value());
        if (taskId == kHomeGuideTask) *city(m_server).mutable_m_task_list()->add_m_task() = task;
        updates.add(Update::E_task_update, task);
    }

    SampleServer& m_server;
    std::set<std::uint32_t> m_given;
};

// The tasks of each running server, for the home base's building jobs.
std::map<const SampleServer*, std::weak_ptr<Tasks>>& installed() {
    static std::map<const SampleServer*, std::weak_ptr<Tasks>> tasks;
    return tasks;
}

}  // namespace

void addSampleTasks(const TableProto::taskvector& tasks, MsgProto::RoleCity& c) {
    for (const auto& row : tasks.m_datas()) {
        // Guide tasks come with the player's steps, not at login; the monthly card's missions come with the card
        // (CardFeature.cpp).
        if (row.m_type() == MsgProto::ett_NewerGuide || row.m_type() == MsgProto::ett_MonthlyCard ||
            !MsgProto::ETaskType_IsValid(static_cast<int>(row.m_type())))
            continue;
        auto& task = *c.mutable_m_task_list()->add_m_task();
        task.set_m_taskid(row.m_id());
        task.set_m_task_type(static_cast<MsgProto::ETaskType>(row.m_type()));
        task.set_m_task_status(MsgProto::ets_Accept);
        task.set_m_target_type(row.m_target_type());
        task.set_m_sum(row.m_value());
        for (const auto& progress : kProgress) {
            if (progress.taskId != row.m_id()) continue;
            task.set_m_cur_num(progress.reached);
            if (progress.complete) task.set_m_task_status(MsgProto::ets_Complete);
        }
    }
    auto& score = *c.mutable_m_daily_task_score();
    score.set_m_score(kDailyScore);
    for (const std::uint32_t id : kBoxes) {
        auto& state = *score.add_m_state();
        state.set_m_id(id);
        state.set_m_state(id == kOpenBox ? MsgProto::ERS_Can_Get : MsgProto::ERS_None);
    }
}

void noteBuildingJob(SampleServer& server, std::uint32_t buildId, PlayerUpdate& updates) {
    const auto found = installed().find(&server);
    if (found == installed().end()) return;
    if (auto tasks = found->second.lock()) tasks->buildingJobStarted(buildId, updates);
}

namespace {

void noteProgress(SampleServer& server, std::uint32_t targetType, std::uint32_t what, PlayerUpdate& updates) {
    const auto found = installed().find(&server);
    if (found == installed().end()) return;
    if (auto tasks = found->second.lock()) tasks->progress(targetType, what, updates);
}

}  // namespace

void noteGathering(SampleServer& server, std::uint32_t kind) {
    PlayerUpdate updates;
    noteProgress(server, kGatherTarget, kind, updates);
    updates.send(server);
}

void noteTraining(SampleServer& server, std::uint32_t soldierId, PlayerUpdate& updates) {
    noteProgress(server, kTrainTarget, soldierId, updates);
}

void noteTalent(SampleServer& server, std::uint32_t talentId, PlayerUpdate& updates) {
    noteProgress(server, kTalentTarget, talentId, updates);
}

void noteWorldVisit(SampleServer& server) {
    PlayerUpdate updates;
    noteProgress(server, kWorldVisitTarget, 0, updates);
    updates.send(server);
}

void noteWallDeed(SampleServer& server, PlayerUpdate& updates) {
    noteProgress(server, kWallTarget, 0, updates);
}

void installTasks(SampleServer& server) {
    auto tasks = std::make_shared<Tasks>(server);
    installed()[&server] = tasks;
    server.onRequest<MsgProto::MsgC2SReqTaskReward>(
        [tasks](const MsgProto::MsgC2SReqTaskReward& request) { tasks->claim(request.m_taskid()); });
    server.onRequest<MsgProto::MsgC2SReqDailyTaskReward>(
        [tasks](const MsgProto::MsgC2SReqDailyTaskReward& request) { tasks->claimBox(request.m_score_lv_id()); });
}

}  // namespace sample
