// The task screens against the local server: the quest button opens the main tab with its cards, a claim goes out
// and the card leaves with the server's removal while the HUD and the bag show the task's reward and the list stays
// where it was, a go button closes the screen and leads to its target (the training task's to the barracks' Train
// button, the wall's to its Defence button), a started upgrade completes the building task, a learned talent and a
// started training each their own and the finished ones sort as the list's rule says, each visit to the world map
// counts and a repair at the wall finishes its task; outside a guild the guild tab offers the guild screens, and the
// daily tab opens the daily board, whose locked and open tasks, detail, boxes and claim play as the player sees
// them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/TaskItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/widget/TabGuideHook.h"
#include "engine/ui/TableView.h"
#include "guild/screens/GuildSearchLayer.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/WallDefenceLayer.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/EveryDayTaskInfoLayer.h"
#include "progress/screens/EveryDayTaskLayer.h"
#include "progress/screens/EveryDayTaskRewardTipsLayer.h"
#include "progress/screens/TaskLayer.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "server/SampleServer.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;
using Task = DataStruct::Task;

constexpr const char* kCardUnderTest = "card_under_test";
constexpr int kFirstMain = 1001;
constexpr int kProfileTask = 10136;
constexpr int kBranch = 2006;
constexpr int kTrainTask = 2001;
constexpr int kWorldTask = 1002;
constexpr int kWallTask = 10109;
constexpr int kDefenceLineTask = 2005;
constexpr int kBarracksType = 102;
constexpr int kWallType = 101;
// A farm of the sample city that stands built (the first farm's slot is still locked).
constexpr int kFarmType = 207;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// Every node of that name below the node.
std::vector<engine::Node*> named(engine::Node* node, std::string_view name) {
    std::vector<engine::Node*> found;
    for (const auto& child : node->getChildren()) {
        if (child->getName() == name) found.push_back(child.get());
        for (engine::Node* below : named(child.get(), name)) found.push_back(below);
    }
    return found;
}

// The path of a node in row `row` of the table: the row's cell gets the name.
std::string inRow(engine::TableView* table, std::ptrdiff_t row, const std::string& inner) {
    for (engine::TableViewCell* cell : table->getVisibleCells()) {
        if (cell->getName() == kCardUnderTest) cell->setName("");
    }
    engine::TableViewCell* cell = table->cellAtIndex(row);
    if (!cell) return "no cell";
    cell->setName(kCardUnderTest);
    return std::string(kCardUnderTest) + ">" + inner;
}

class TasksOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string shown;
            if (param) param->getParam(shown);
            m_prompts.push_back(shown);
        });
    }
    void TearDown() override {
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        Journey::TearDown();
    }
    // The game entered, the HUD once and the home base under it, the notice of what is new read to its end.
    void enterBase() {
        ASSERT_TRUE(enterGameOnServer());
        UIManager::getInstance()->createTopAndBottom();
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
        SceneTransfer transfer{std::string(Res::path_CastleLayer)};
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        advance(3s);
        for (int page = 0; page < 10 && isShown(VersionNoticeLayer::getKey()); ++page) {
            tap(VersionNoticeLayer::getKey() + ">btn_confirm");
            advance(0.5s);
        }
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    // The task screen, or null (the journey has failed then) when the button did not open it.
    TaskLayer* openTasks() {
        tap("btn_quest");
        advance(0.5s);
        return dynamic_cast<TaskLayer*>(require(TaskLayer::getKey()));
    }
    // The row of a task in the shown main list.
    static int rowOf(int taskId) {
        const auto* list = TaskProxy::getInstance()->getTaskList(Task::TT_main);
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            if ((*list)[i].taskId == taskId) return static_cast<int>(i);
        }
        return -1;
    }
    std::string card(TaskLayer& tasks, int taskId, const std::string& inner) {
        const int row = rowOf(taskId);
        if (row < 0) return "no card";
        // The row at the top of the view, as far as the list lets it.
        engine::TableView* table = tasks.getTableView();
        const float view = table->getViewSize().height;
        const float content = static_cast<float>(tasks.getCellCount()) * TaskLayer::kCellHeight;
        const float offset = std::clamp(view - content + static_cast<float>(row) * TaskLayer::kCellHeight,
                                        std::min(0.f, view - content), 0.f);
        table->setContentOffset({0, offset});
        frames(2);
        return inRow(tasks.getTableView(), row, inner);
    }
    void upgradeFarm() {
        std::uint32_t farm = 0;
        {
            auto& sampleServer = server().server();
            const auto lock = sampleServer.lock();
            for (const auto& building : sampleServer.state().player->m_city().m_build()) {
                if (building.m_buildid() / 100 == kFarmType) farm = building.m_buildid();
            }
        }
        MsgProto::MsgC2SReqBuildUpdate request;
        request.set_m_buildid(farm);
        sendRequest(std::make_unique<MsgProto::MsgC2SReqBuildUpdate>(request));
        advance(0.5s);
    }
    std::uint64_t serverFood() {
        auto& sampleServer = server().server();
        const auto lock = sampleServer.lock();
        return sampleServer.state().player->m_city().m_food();
    }
    static int held(int id) {
        const auto* entry = BagProxy::getInstance()->getGoodsById(id);
        return entry ? entry->m_second : 0;
    }
    // The count the store holds for a task once the server's update has come, within a few seconds.
    int reachedOnceTold(int taskId, int expected) {
        for (int step = 0; step < 50; ++step) {
            const Task* task = TaskProxy::getInstance()->getTaskVoById(taskId);
            if (task && task->curNum == expected) break;
            advance(0.1s);
        }
        const Task* task = TaskProxy::getInstance()->getTaskVoById(taskId);
        return task ? task->curNum : -1;
    }
    // Through the scene change's curtain to the screen of the key, the curtain gone.
    void waitFor(const std::string& key) {
        const auto curtained = [] {
            engine::Node* top = UIManager::getInstance()->getTopLayer();
            return top && top->getChildByTag(UIManager::kTransferAnimationTag);
        };
        for (int step = 0; step < 100 && (!isShown(key) || curtained()); ++step) advance(0.1s);
    }
    // The button of the open ring menu for that action, named so that a journey can find it; null without one.
    engine::Node* ringButton(int action) {
        auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        auto* ring = castle ? dynamic_cast<ArchitectureKeyHUD*>(castle->getArchHud()) : nullptr;
        if (!ring) return nullptr;
        for (engine::Node* button : named(ring, "panel_fun")) {
            if (button->getTag() != action) continue;
            if (engine::Node* touch = button->findDescendant("panel_touch")) touch->setName("ring_button_under_test");
            return button;
        }
        return nullptr;
    }
    // The ring menu's building type, or 0 without a ring.
    int ringBuilding() {
        auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        auto* ring = castle ? dynamic_cast<ArchitectureKeyHUD*>(castle->getArchHud()) : nullptr;
        return ring ? ring->getBuildType() : 0;
    }
    // The ring button of that action carries the task's pointer, and no other does.
    void expectMarkedOnly(int action) {
        auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        auto* ring = castle ? dynamic_cast<ArchitectureKeyHUD*>(castle->getArchHud()) : nullptr;
        ASSERT_NE(ring, nullptr) << "a ring menu is open";
        int marked = 0;
        for (engine::Node* button : named(ring, "panel_fun")) {
            if (!button->findDescendant("Jiantou")) continue;
            ++marked;
            EXPECT_EQ(button->getTag(), action);
        }
        EXPECT_EQ(marked, 1);
    }
    std::vector<std::string> m_prompts;
};

TEST_F(TasksOnServer, TheMainTabShowsTheCardsAndAClaimTakesTheCardAway) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getCurTab(), TaskLayer::kMainTab);
    advance(0.5s);
    const int shown = TaskProxy::getInstance()->getTaskCount(Task::TT_main);
    EXPECT_EQ(tasks->getCellCount(), shown);
    EXPECT_GE(shown, 8);
    EXPECT_TRUE(isShown("panel_main>img_star"));
    // The finished first task: its name, a full count, the claim button and the mark, no go button.
    EXPECT_EQ(textOf(card(*tasks, kFirstMain, "word_quest_name")), text("name_1001.task"));
    EXPECT_EQ(textOf(card(*tasks, kFirstMain, "word_number")), "1/1");
    EXPECT_TRUE(isShown(card(*tasks, kFirstMain, "btn_confirm")));
    EXPECT_TRUE(isShown(card(*tasks, kFirstMain, "img_complete")));
    EXPECT_FALSE(isShown(card(*tasks, kFirstMain, "btn_jump")));
    // Three reached against a target of two is written as two of two.
    EXPECT_EQ(textOf(card(*tasks, 2005, "word_number")), "2/2");
    EXPECT_TRUE(isShown(card(*tasks, kProfileTask, "btn_jump")));
    EXPECT_FALSE(isShown(card(*tasks, kProfileTask, "btn_confirm")));
    savePicture("tasks/main-tab.png");

    const TaskItem* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, kFirstMain);
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->m_gold, 0);
    ASSERT_GT(row->m_food, 0);
    ASSERT_EQ(row->m_reward1, 0) << "goods";
    // The screen's banner shows the gold.
    const int goldBefore = std::stoi(textOf("word_gold"));
    const std::uint64_t foodBefore = serverFood();
    const int heldBefore = held(row->m_reward1id);

    tap(card(*tasks, kFirstMain, "btn_confirm"));
    advance(0.5s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqTaskReward>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqTaskReward>()[0].m_taskid(), static_cast<unsigned>(kFirstMain));
    ASSERT_FALSE(m_prompts.empty());
    EXPECT_EQ(m_prompts.back(), text("getRewardSuccess.task"));
    EXPECT_EQ(rowOf(kFirstMain), -1);
    EXPECT_EQ(tasks->getCellCount(), shown - 1);
    // The task's gold is in the banner at once, its goods in the bag, and its food on the HUD under the screen.
    EXPECT_EQ(textOf("word_gold"), std::to_string(goldBefore + row->m_gold));
    EXPECT_EQ(held(row->m_reward1id), heldBefore + row->m_reward1_number);
    tap("btn_back");
    advance(1s);
    ASSERT_FALSE(isShown(TaskLayer::getKey()));
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(foodBefore + static_cast<std::uint64_t>(row->m_food)));
    EXPECT_EQ(textOf("panel_top_layer>word_gold"), std::to_string(goldBefore + row->m_gold));
}

TEST_F(TasksOnServer, AStartedUpgradeCompletesTheBranchTaskAndAGoButtonLeadsToItsScreen) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(isShown(card(*tasks, kBranch, "img_complete")));
    upgradeFarm();
    EXPECT_TRUE(isShown(card(*tasks, kBranch, "img_complete")));
    EXPECT_TRUE(isShown(card(*tasks, kBranch, "btn_confirm")));
    EXPECT_FALSE(isShown(card(*tasks, kTrainTask, "img_complete"))) << "a building trains no soldiers";

    tap(card(*tasks, kProfileTask, "btn_jump"));
    advance(1s);
    EXPECT_FALSE(isShown(TaskLayer::getKey()));
    EXPECT_TRUE(isShown(PlayerInfoLayer::getKey()));
}

TEST_F(TasksOnServer, ALearnedTalentAndAStartedTrainingCompleteTheirOwnTasks) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(isShown(card(*tasks, kProfileTask, "img_complete")));
    EXPECT_FALSE(isShown(card(*tasks, kTrainTask, "img_complete")));

    // The next level of a talent type the sample player holds at level 1.
    MsgProto::MsgC2SReqUpdateTalent learn;
    learn.add_m_tid(110102);
    sendRequest(std::make_unique<MsgProto::MsgC2SReqUpdateTalent>(learn));
    advance(0.5s);
    EXPECT_TRUE(isShown(card(*tasks, kProfileTask, "img_complete")));
    EXPECT_FALSE(isShown(card(*tasks, kTrainTask, "img_complete")));
    EXPECT_FALSE(isShown(card(*tasks, kBranch, "img_complete")));

    MsgProto::MsgC2SReqTrainSoldier train;
    train.set_m_bid(RoleProxy::getInstance()->getBuildInfo(kBarracksType)->m_buildId);
    train.mutable_m_soldier()->set_m_ukey(1001);
    train.mutable_m_soldier()->set_m_uvalue(1);
    sendRequest(std::make_unique<MsgProto::MsgC2SReqTrainSoldier>(train));
    advance(0.5s);
    EXPECT_TRUE(isShown(card(*tasks, kTrainTask, "img_complete")));
    EXPECT_TRUE(isShown(card(*tasks, kTrainTask, "btn_confirm")));
    EXPECT_FALSE(isShown(card(*tasks, kBranch, "img_complete")));
}

TEST_F(TasksOnServer, OutsideAGuildTheGuildTabOffersTheGuildAndTheDailyTabOpensTheBoard) {
    enterBase();
    // The player has left the guild.
    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = 0;
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    tap("panel_guild>btn_tag");
    advance(0.5s);
    EXPECT_EQ(tasks->getCurTab(), TaskLayer::kGuildTab);
    EXPECT_TRUE(isShown("panel_noguild"));
    EXPECT_EQ(textOf("txt_noguild"), text("noguild.quest"));
    EXPECT_EQ(textOf("txt_guild"), text("joinguild.quest"));
    EXPECT_FALSE(isShown("panel_guild>img_star"));
    savePicture("tasks/guild-tab.png");
    tap(TaskLayer::getKey() + ">btn_guild");
    advance(0.5s);
    // Outside a guild the HUD's guild screens are the guild search, opened over the task screen, which stays.
    EXPECT_TRUE(isShown(GuildSearchLayer::getKey()));
    Utils::removeNormalLayer();
    advance(1s);
    ASSERT_TRUE(isShown(TaskLayer::getKey()));

    tap("panel_daily>btn_tag");
    advance(0.5s);
    EXPECT_EQ(textOf("txt_noguild"), text("everyTaskTips.quest"));
    EXPECT_EQ(textOf("txt_guild"), text("goto.quest"));
    tap("btn_guild");
    advance(1s);
    EXPECT_FALSE(isShown(TaskLayer::getKey()));
    EXPECT_TRUE(isShown(EveryDayTaskLayer::getKey()));
}

TEST_F(TasksOnServer, TheDailyBoardAnswersLockedAndOpenTasksAndOpensAReadyBox) {
    enterBase();
    TaskProxy::getInstance()->jump(0, TaskProxy::JC_daily_tasks);
    advance(1s);
    auto* board = dynamic_cast<EveryDayTaskLayer*>(require(EveryDayTaskLayer::getKey()));
    ASSERT_NE(board, nullptr);
    const auto rows = TaskProxy::getInstance()->getEveryDayTaskPoList();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(board->getCellCount(), 3);
    EXPECT_EQ(textOf("word_mypoints"), "30");
    savePicture("tasks/daily-board.png");
    // The three rows of tasks show whole, without a drag, under the points.
    const engine::TableView* grid = nullptr;
    for (const auto& child : board->getChildren()) {
        if (const auto* table = dynamic_cast<const engine::TableView*>(child.get())) grid = table;
    }
    ASSERT_NE(grid, nullptr);
    const float rowHeight = require("taskItemLayout")->getContentSize().height;
    EXPECT_GE(grid->getViewSize().height, board->getCellCount() * rowHeight);
    const engine::Node& points = *require("topLayout");
    EXPECT_LE(grid->getPosition().y + grid->getViewSize().height,
              points.getPosition().y - points.getAnchorPoint().y * points.getContentSize().height);

    // The last row: two slots and an empty one; the first of them needs a higher Command Centre.
    std::size_t locked = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->m_condition2 > 16) {
            locked = i;
            break;
        }
    }
    ASSERT_LT(locked, rows.size());
    board->itemClick(static_cast<int>(locked), {320, 400});
    advance(0.3s);
    ASSERT_FALSE(m_prompts.empty());
    EXPECT_EQ(m_prompts.back(),
              Localization::getInstance()->getLocalization("tipsDes.task", "%d", rows[locked]->m_condition2));
    EXPECT_FALSE(isShown(EveryDayTaskInfoLayer::getKey()));
    // At exactly the level it asks for, the task is open.
    const auto castle = RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.find(RoleProxy::kMainBaseType);
    ASSERT_NE(castle, RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.end());
    const auto level = castle->second.m_level;
    castle->second.m_level = rows[locked]->m_condition2;
    const std::size_t prompts = m_prompts.size();
    board->itemClick(static_cast<int>(locked), {320, 400});
    advance(0.5s);
    castle->second.m_level = level;
    EXPECT_EQ(m_prompts.size(), prompts);
    ASSERT_TRUE(isShown(EveryDayTaskInfoLayer::getKey()));
    tap("btn_exit");
    advance(0.5s);
    ASSERT_FALSE(isShown(EveryDayTaskInfoLayer::getKey()));

    // An open task shows its detail, whose go leads there and closes the board.
    board->itemClick(0, {320, 400});
    advance(0.5s);
    ASSERT_TRUE(isShown(EveryDayTaskInfoLayer::getKey()));
    EXPECT_EQ(textOf("nameTxt"), text(rows[0]->m_name.c_str()));
    savePicture("tasks/daily-detail.png");
    tap("btn_exit");
    advance(0.5s);
    EXPECT_FALSE(isShown(EveryDayTaskInfoLayer::getKey()));

    // The ready first box opens, then shows its contents; the claim goes out and the popup shows it taken.
    tap("item_0>panel_icon");
    advance(0.1s);
    EXPECT_FALSE(isShown(EveryDayTaskRewardTipsLayer::getKey()));
    advance(2s);
    ASSERT_TRUE(isShown(EveryDayTaskRewardTipsLayer::getKey()));
    EXPECT_TRUE(isShown("getBtn"));
    savePicture("tasks/daily-box.png");
    tap("getBtn");
    advance(0.5s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqDailyTaskReward>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqDailyTaskReward>()[0].m_score_lv_id(), 1u);
    EXPECT_TRUE(isShown("alreadyBg"));
    EXPECT_FALSE(isShown("getBtn"));
    // The score update lit the box as taken.
    EXPECT_TRUE(isShown("item_0>hasGet"));
    EXPECT_FALSE(isShown("item_1>hasGet"));
    EXPECT_TRUE(isShown("item_1>lock"));
}

// With the guide plugged in as the game plugs it, the go buttons of the guided main tasks start their guides.
class GuidedTasks : public TasksOnServer {
protected:
    void SetUp() override {
        TasksOnServer::SetUp();
        plugHooks();
    }
    void TearDown() override {
        NewGuideProxy::getInstance()->clear();
        NewGuideProxy::getInstance()->setCatalogue(nullptr);
        TabGuideHook::getInstance()->clear();
        TasksOnServer::TearDown();
    }
};

TEST_F(GuidedTasks, TheGoButtonsOfTheGuidedMainTasksStartTheirGuides) {
    enterBase();
    auto guide = NewGuideProxy::getInstance();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    tap(card(*tasks, 10105, "btn_jump"));
    advance(1s);
    EXPECT_TRUE(guide->isNewGuideActive());
    EXPECT_EQ(guide->getCurGuideTaskId(), 10105);
    EXPECT_EQ(textOf("word_des"), Localization::getInstance()->getLocalization("g10105_1.guidestep"))
        << "the guide's first dialog is up";
    guide->clear();
    advance(1s);

    TaskLayer* again = openTasks();
    ASSERT_NE(again, nullptr);
    tap(card(*again, 10136, "btn_jump"));
    advance(2s);
    EXPECT_TRUE(isShown(PlayerInfoLayer::getKey()));
    EXPECT_TRUE(guide->isNewGuideActive());
    EXPECT_EQ(guide->getCurGuideTaskId(), 10136);
}

}  // namespace

namespace {

// The screens alone, fed by hand: answers that arrive in an order the screens must not rely on.
class TaskScreens : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The store lives for the process; a login would empty it.
        TaskProxy::getInstance()->clearTaskList();
    }
    static void feedScore(std::initializer_list<std::pair<unsigned, MsgProto::ERewardState>> states) {
        MsgProto::DailyTaskScore score;
        score.set_m_score(60);
        for (const auto& [id, state] : states) {
            auto& entry = *score.add_m_state();
            entry.set_m_id(id);
            entry.set_m_state(state);
        }
        TaskProxy::getInstance()->initEveryDayTask(score);
    }
    static void addTask(int id, int type, int status) {
        Task task;
        task.taskId = id;
        task.taskType = type;
        task.taskStatus = status;
        task.sum = 1;
        TaskProxy::getInstance()->pushTask(task);
    }
};

TEST_F(TaskScreens, EachBoxLooksAndOpensAsItsOwnEntrySaysWhateverTheServersOrder) {
    // Box 1 (20 points) taken, box 2 (50) ready, box 3 (100) listed first and locked.
    feedScore({{3, MsgProto::ERS_None}, {1, MsgProto::ERS_Already_Get}, {2, MsgProto::ERS_Can_Get}});
    open(EveryDayTaskLayer::getKey());
    advance(0.5s);
    auto* board = dynamic_cast<EveryDayTaskLayer*>(require(EveryDayTaskLayer::getKey()));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(isShown("item_0>hasGet"));
    EXPECT_FALSE(isShown("item_0>lock"));
    EXPECT_TRUE(isShown("item_1>ani"));
    EXPECT_TRUE(isShown("item_2>lock"));
    EXPECT_FALSE(isShown("item_2>ani"));

    // The taken box opens its contents at once, shown taken.
    board->boxItemClick(0);
    advance(0.1s);
    ASSERT_TRUE(isShown(EveryDayTaskRewardTipsLayer::getKey()));
    EXPECT_TRUE(isShown("alreadyBg"));
    Utils::removePopupSelf(require(EveryDayTaskRewardTipsLayer::getKey()));
    advance(0.1s);
    // The locked one shows its contents with the OK button.
    board->boxItemClick(2);
    advance(0.1s);
    ASSERT_TRUE(isShown(EveryDayTaskRewardTipsLayer::getKey()));
    EXPECT_TRUE(isShown("okBtn"));
    EXPECT_FALSE(isShown("getBtn"));
    Utils::removePopupSelf(require(EveryDayTaskRewardTipsLayer::getKey()));
    advance(0.1s);

    // A box the server did not list keeps the plain look and does nothing.
    feedScore({{1, MsgProto::ERS_Already_Get}});
    advance(0.1s);
    EXPECT_FALSE(isShown("item_1>lock"));
    EXPECT_FALSE(isShown("item_1>hasGet"));
    board->boxItemClick(1);
    advance(2s);
    EXPECT_FALSE(isShown(EveryDayTaskRewardTipsLayer::getKey()));
}

TEST_F(TaskScreens, AButtonDrawnBeforeTheListsWereRefilledDoesNothing) {
    for (const int id : {1001, 1002, 1003}) addTask(id, Task::TT_main, Task::TS_complete);
    open(TaskLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(0.5s);
    auto* tasks = dynamic_cast<TaskLayer*>(require(TaskLayer::getKey()));
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->getCellCount(), 3);
    // A login answer after a reconnection refills the lists and sends no refresh.
    TaskProxy::getInstance()->clearTaskList();
    addTask(1001, Task::TT_main, Task::TS_complete);
    tasks->getRewardBtnClick(2);
    tasks->jumpBtnClick(2);
    advance(0.2s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTaskReward>().empty());
    EXPECT_TRUE(isShown(TaskLayer::getKey()));
    // A task without a row does nothing either.
    addTask(4242, Task::TT_main, Task::TS_complete);
    const auto* list = TaskProxy::getInstance()->getTaskList(Task::TT_main);
    const auto unknown = std::find_if(list->begin(), list->end(), [](const Task& t) { return t.taskId == 4242; });
    tasks->getRewardBtnClick(static_cast<int>(unknown - list->begin()));
    advance(0.2s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTaskReward>().empty());
    // Inside the shown list, the claim goes out.
    tasks->getRewardBtnClick(static_cast<int>(unknown == list->begin() ? 1 : 0));
    advance(0.2s);
    ASSERT_EQ(requests().sent<MsgProto::MsgC2SReqTaskReward>().size(), 1u);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqTaskReward>()[0]->m_taskid(), 1001u);
}

}  // namespace

namespace {

// Each go code of the sample main and branch tasks, from the task screen: the screen closes and the HUD or the
// task store leads to the target (a screen shown; the codes that only mark something leave the home base shown).
TEST_F(TasksOnServer, EveryGoButtonClosesTheScreenAndLeadsToItsTarget) {
    struct Case {
        int taskId;
        std::string shown;
    };
    const Case cases[] = {
        {10136, PlayerInfoLayer::getKey()},                 // 20003, the profile
        {2002, std::string(Res::path_SystemAccountLayer)},  // 20005, the account
        {2003, "csd/BossLayer.csb"},                        // 20006, the world boss
        {2004, EveryDayTaskLayer::getKey()},                // 20010, the daily board
        {1003, std::string(Res::path_ReportsLayer)},        // 20001, the reports
        {10105, CastleLayer::getKey()},                     // 20002, the arrow on the home base's task panel
        {10109, "ring"},                                    // 101, the Shield Wall's ring menu
        {1002, std::string(Res::path_BigMapLayer)},         // 20000, the world map
    };
    enterBase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskId);
        TaskLayer* tasks = openTasks();
        ASSERT_NE(tasks, nullptr);
        tap(card(*tasks, c.taskId, "btn_jump"));
        advance(2s);
        // A change of scene plays its curtain first.
        for (int second = 0; second < 8 && c.shown != "ring" && !isShown(c.shown); ++second) advance(1s);
        EXPECT_FALSE(isShown(TaskLayer::getKey()));
        if (c.shown == "ring") {
            auto* castle = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
            EXPECT_TRUE(castle && castle->getArchHud());
        } else {
            EXPECT_TRUE(isShown(c.shown));
        }
        // The world map comes last: it leaves the home base.
        if (c.taskId == 1002) break;
        // Back to the home base for the next.
        Utils::removePopup(true);
        advance(0.5s);
        for (int step = 0; step < 3 && !isShown(CastleLayer::getKey()); ++step) {
            Utils::removeNormalLayer();
            advance(1s);
        }
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
}

}  // namespace

namespace {

TEST_F(TaskScreens, ARefreshOnTheDailyTabKeepsTheListHiddenAndQuickTabsEndTheRunningSlide) {
    addTask(1001, Task::TT_main, Task::TS_accept);
    open(TaskLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(0.5s);
    auto* tasks = dynamic_cast<TaskLayer*>(require(TaskLayer::getKey()));
    ASSERT_NE(tasks, nullptr);
    tap("panel_daily>btn_tag");
    advance(0.5s);
    Utils::sendLayerMessage("TaskLayer", LayerMessage::MT_task_panel_refresh);
    advance(0.1s);
    EXPECT_FALSE(tasks->getTableView()->isVisible());
    EXPECT_TRUE(isShown("panel_noguild"));

    // Two tabs within one slide: the list in view is the last tab's, in its place once the slide is over.
    tap("panel_main>btn_tag");
    advance(0.1s);
    tap("panel_guild>btn_tag");
    tap("panel_main>btn_tag");
    advance(0.5s);
    EXPECT_EQ(tasks->getCurTab(), TaskLayer::kMainTab);
    EXPECT_TRUE(tasks->getTableView()->isVisible());
    EXPECT_FLOAT_EQ(tasks->getTableView()->getPosition().x, (640 - TaskLayer::kCellWidth) / 2);
    EXPECT_FALSE(isShown("panel_noguild"));
}

}  // namespace

namespace {

// Three trips to the world map: each counts once, up to the task's three, as its card reads.
TEST_F(TasksOnServer, EachVisitToTheWorldMapCountsTowardsItsTask) {
    enterBase();
    const Task* task = TaskProxy::getInstance()->getTaskVoById(kWorldTask);
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->sum, 3);
    int expected = task->curNum;
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        tap("btn_world");
        waitFor(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(std::string(Res::path_BigMapLayer)));
        expected = std::min(expected + 1, 3);
        EXPECT_EQ(reachedOnceTold(kWorldTask, expected), expected);
        tap("btn_city");
        waitFor(CastleLayer::getKey());
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
        TaskLayer* tasks = openTasks();
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(textOf(card(*tasks, kWorldTask, "word_number")), std::to_string(expected) + "/3");
        tap("btn_back");
        advance(1s);
    }
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(isShown(card(*tasks, kWorldTask, "img_complete")));
    EXPECT_TRUE(isShown(card(*tasks, kWorldTask, "btn_confirm")));
}

// The wall's go button opens the wall's ring with its Defence button marked; the repair there finishes the task.
TEST_F(TasksOnServer, TheWallsGoLeadsToItsDefenceWhereARepairFinishesTheTask) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(textOf(card(*tasks, kWallTask, "word_number")), "0/1");
    tap(card(*tasks, kWallTask, "btn_jump"));
    advance(1s);
    EXPECT_EQ(ringBuilding(), kWallType);
    expectMarkedOnly(ArchitectureKeyHUD::AFT_WALL_DEF);
    ASSERT_NE(ringButton(ArchitectureKeyHUD::AFT_WALL_DEF), nullptr);
    tap("ring_button_under_test");
    advance(1s);
    ASSERT_TRUE(isShown(WallDefenceLayer::getKey()));
    tap(WallDefenceLayer::getKey() + ">panel_fix");
    EXPECT_EQ(reachedOnceTold(kWallTask, 1), 1);
    Utils::removePopup(true);
    advance(0.5s);
    TaskLayer* again = openTasks();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(textOf(card(*again, kWallTask, "word_number")), "1/1");
    EXPECT_TRUE(isShown(card(*again, kWallTask, "img_complete")));
}

// The training task's go button centres the Infantry Barracks and marks its Train button, which opens the training;
// the builder rows carry no pointer.
TEST_F(TasksOnServer, TheTrainingGoPointsAtTheBarracksTrainButtonAndNotAtABuilder) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    tap(card(*tasks, kTrainTask, "btn_jump"));
    advance(1s);
    EXPECT_FALSE(isShown(TaskLayer::getKey()));
    EXPECT_EQ(ringBuilding(), kBarracksType);
    expectMarkedOnly(ArchitectureKeyHUD::AFT_TRAIN);
    EXPECT_FALSE(isShown("panel_top>arrowAniNode")) << "no pointer on the second builder's row";
    savePicture("tasks/train-go.png");
    ASSERT_NE(ringButton(ArchitectureKeyHUD::AFT_TRAIN), nullptr);
    tap("ring_button_under_test");
    advance(1s);
    EXPECT_TRUE(isShown(BuildTrainingLayer::getKey()));
}

// A claim in the middle of the list: the rows the player looks at stay where they were.
TEST_F(TasksOnServer, AClaimMidListKeepsTheListWhereItWas) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    const int claimed = rowOf(kDefenceLineTask);
    ASSERT_GE(claimed, 3) << "the claimed card lies down the list";
    const int topTask =
        (*TaskProxy::getInstance()->getTaskList(Task::TT_main))[static_cast<std::size_t>(claimed - 2)].taskId;
    // The card two above the claimed one at the top of the view.
    card(*tasks, topTask, "word_number");
    engine::TableView* table = tasks->getTableView();
    const auto topOf = [&](int taskId) {
        engine::TableViewCell* cell = table->cellAtIndex(rowOf(taskId));
        return cell ? cell->convertToWorldSpace({0, 0}).y : -1.f;
    };
    const float before = topOf(topTask);
    ASSERT_TRUE(isShown(inRow(table, claimed, "btn_confirm")));
    tap(inRow(table, claimed, "btn_confirm"));
    for (int step = 0; step < 50 && rowOf(kDefenceLineTask) >= 0; ++step) advance(0.1s);
    ASSERT_EQ(rowOf(kDefenceLineTask), -1) << "the claimed card left";
    frames(2);
    EXPECT_FLOAT_EQ(topOf(topTask), before);
    EXPECT_EQ(textOf(inRow(table, rowOf(topTask), "word_quest_name")),
              text(("name_" + std::to_string(topTask) + ".task").c_str()));
}

// The finished tasks sort as the list's rule has it: finished main tasks first, then the main ones still open, then
// the finished side tasks, then the open ones; within each group the order stays the server's.
TEST_F(TasksOnServer, FinishedTasksSortFirstAmongTheMainTasksAndFirstAmongTheSideTasks) {
    enterBase();
    TaskLayer* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    MsgProto::MsgC2SReqUpdateTalent learn;
    learn.add_m_tid(110102);
    sendRequest(std::make_unique<MsgProto::MsgC2SReqUpdateTalent>(learn));
    MsgProto::MsgC2SReqTrainSoldier train;
    train.set_m_bid(RoleProxy::getInstance()->getBuildInfo(kBarracksType)->m_buildId);
    train.mutable_m_soldier()->set_m_ukey(1001);
    train.mutable_m_soldier()->set_m_uvalue(1);
    sendRequest(std::make_unique<MsgProto::MsgC2SReqTrainSoldier>(train));
    for (int step = 0; step < 50; ++step) {
        const Task* trained = TaskProxy::getInstance()->getTaskVoById(kTrainTask);
        const Task* learned = TaskProxy::getInstance()->getTaskVoById(kProfileTask);
        if (trained && learned && trained->taskStatus == Task::TS_complete && learned->taskStatus == Task::TS_complete)
            break;
        advance(0.1s);
    }
    const auto& list = *TaskProxy::getInstance()->getTaskList(Task::TT_main);
    const auto group = [](const Task& task) {
        const bool main = task.taskType == Task::TT_main;
        const bool done = task.taskStatus == Task::TS_complete;
        return main ? (done ? 0 : 1) : (done ? 2 : 3);
    };
    std::vector<int> groups;
    for (const Task& task : list) groups.push_back(group(task));
    EXPECT_TRUE(std::ranges::is_sorted(groups));
    // The two just finished: the talent among the finished main tasks, the training among the finished side ones.
    EXPECT_EQ(group(*TaskProxy::getInstance()->getTaskVoById(kProfileTask)), 0);
    EXPECT_EQ(group(*TaskProxy::getInstance()->getTaskVoById(kTrainTask)), 2);
    // The cards read in the list's order.
    for (const int id : {kProfileTask, kTrainTask, kDefenceLineTask}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(textOf(card(*tasks, id, "word_quest_name")), text(("name_" + std::to_string(id) + ".task").c_str()));
        EXPECT_TRUE(isShown(card(*tasks, id, "img_complete")));
    }
    savePicture("tasks/finished-order.png");
}

}  // namespace
