/*
 * Shows tasks in three tabs and passes taps on their cards to TaskProxy. updateTableView is the
 * centre: it picks shownList and cellCount for the tab, chooses between the table and the message
 * panel, and reloads the table, which calls back into this layer for its cells. A tab tap gets
 * there with an animation and a fresh table, a refresh message without either. Cards keep no task
 * of their own: their buttons carry a row index as tag, which is looked up in shownList when
 * pressed.
 */
#include "progress/screens/TaskLayer.h"

#include <memory>
#include <string>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/TaskItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "progress/screens/TaskIcons.h"
#include "progress/screens/TaskScreenRules.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"

namespace {

constexpr const char* kChannel = "TaskLayer";
// Finds the card inside a recycled cell again; tableCellAtIndex sets the tag and searches by it.
constexpr int kCardTag = 1;
constexpr float kScreenWidth = 640;
constexpr float kPressedScale = 0.95f;
constexpr float kMessageSeconds = 1;
// The guide's steps on this screen: the daily tab and its button.
constexpr int kGuideStepType = 5500;
constexpr int kDailyTabStep = 5501;
constexpr int kDailyButtonStep = 5502;
// The no-guild panel's centre, and where it slides from and to.
constexpr float kPanelX = 320;
// 320 + 640, one screen width right of the centre; kPanelOutX is 320 - 640, the same distance to
// the left.
constexpr float kPanelInX = 960;
constexpr float kPanelOutX = -320;
// Pictures of the reward amounts.
constexpr int kResourcePictures[] = {3001, 3002, 3003, 3004};
// The order is that of the guild values in fillRewards: metal, grain, crystal, score. One index
// picks both picture and amount, so the arrays have to change together; the same goes for
// kResourcePictures with food, iron, crystal and gold.
constexpr int kGuildPictures[] = {3007, 3008, 3009, 3010};
constexpr int kExpPicture = 3006;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

std::shared_ptr<TaskProxy> tasks() {
    return TaskProxy::getInstance();
}

}  // namespace

const std::string& TaskLayer::getKey() {
    static const std::string key = "csd/QuestLayer.csb";
    return key;
}

TaskLayer::TaskLayer() : BaseLayer(getKey()) {}

TaskLayer::~TaskLayer() {
    // The table holds pointers to this layer as delegate and data source. They are cleared so that
    // the table cannot call into a destroyed layer, should something else still hold it.
    if (tableView) {
        tableView->setDelegate(nullptr);
        tableView->setDataSource(nullptr);
    }
}

bool TaskLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel);
    // The order matters: makeTableView needs the height measured here, and a tab tap runs
    // updateTableView, which uses the table and the message panel without checking that the panel
    // exists.
    initTableHeight();
    initTableView();
    initTabBar();
    return true;
}

bool TaskLayer::guideStepIs(int key) {
    auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == kGuideStepType && guide->getCurGuideStepKey() == key;
}

void TaskLayer::initTableHeight() {
    const engine::Widget& list = widget("panel_list");
    const engine::Widget& bottom = widget("panel_bottom");
    const float top =
        list.getParent() ? list.getParent()->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
    // The space between the list's position and the upper edge of the bottom panel: with the list
    // at 900 and a bottom panel 120 high standing at 0, the table is 780 high.
    tableHeight = top - (bottom.getPosition().y + bottom.getContentSize().height);
}

engine::Ref<engine::TableView> TaskLayer::makeTableView() {
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, tableHeight});
    table->setAnchorPoint({0, 0});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    const engine::Widget& bottom = widget("panel_bottom");
    // Centred across the screen and resting on the bottom panel; a cell width of 600, for example,
    // would give an x of 20.
    table->setPosition({(kScreenWidth - kCellWidth) / 2, bottom.getPosition().y + bottom.getContentSize().height});
    if (engine::Node* container = table->getContainer()) {
        container->setCascadeOpacityEnabled(true);
        // The rows start fully transparent; the animated path of updateTableView fades them in.
        // Without the cascade set above, the opacity would not reach the cells.
        container->setOpacity(0);
    }
    addChild(table);
    return table;
}

void TaskLayer::initTableView() {
    // Never shown itself: tableCellAtIndex clones it for each new card and makes the clone
    // visible.
    cellTemplate = &widget("panel_item");
    cellTemplate->setVisible(false);
    noGuildPanel = &widget("panel_noguild");
    noGuildPanel->setVisible(false);
    goButton = &widget(noGuildPanel, "btn_guild");
    onClick(*goButton, [this] { addGuildBtnClick(); });
    auto& list = widget("panel_list");
    // panel_list serves as a measure for initTableHeight; the table made below takes its place on
    // screen.
    list.setVisible(false);
    list.setTouchEnabled(false);
    tableView = makeTableView();
    setSwallowsTouches(true);
}

void TaskLayer::initTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    // The order of the names gives the tab indices that onTabClick receives, and
    // buttons[kDailyTab] further down relies on it as well.
    for (const char* name : {"panel_main", "panel_guild", "panel_daily"}) {
        auto& tab = widget(name);
        auto& button = widget<engine::Button>(&tab, "btn_tag");
        button.setTouchEnabled(true);
        buttons.push_back(&button);
        masks.push_back(&widget(&tab, "panel_mask"));
    }
    mainStar = &widget(&widget("panel_main"), "img_star");
    guildStar = &widget(&widget("panel_guild"), "img_star");
    mainStar->setVisible(false);
    guildStar->setVisible(false);
    // Needs both star pointers, so it comes after they are set.
    updateTaskStarTips();
    tabBar = std::make_unique<TabBar>();
    tabBar->init(buttons, masks);
    tabBar->addClickEventListener([this](int index) { onTabClick(index); });
    tabBar->setButtonEnabledByIndex(curTab);
    if (guideStepIs(kDailyTabStep)) NewGuideProxy::getInstance()->checkGuide(kDailyTabStep, buttons[kDailyTab]);
}

void TaskLayer::onTabClick(int index) {
    curTab = index;
    // A tab that is not open just brings up a message for a second; the list on screen is not
    // rebuilt.
    if (tabBar && tabBar->isNotOpen(index)) {
        UIManager::getInstance()->showAutoPopMsg(text("ToBeContinue.Common"), kMessageSeconds);
        return;
    }
    updateTableView(index, true);
}

// With animate, the old table leaves to the left and a new one enters from the right; without it,
// the same table is kept and filled again.
void TaskLayer::updateTableView(int tab, bool animate) {
    const float middleX = (kScreenWidth - kCellWidth) / 2;
    if (animate) {
        if (tableView) {
            // A quick second tap can find this table still sliding in, so it is stopped and put in
            // the middle before it leaves.
            tableView->stopAllActions();
            tableView->setPosition({middleX, tableView->getPosition().y});
            // The outgoing table stays on screen until its slide ends and RemoveSelf takes it
            // away, but it no longer reports to this layer as its delegate.
            tableView->setDelegate(nullptr);
            tableView->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSlideSeconds, {-kScreenWidth, tableView->getPosition().y}),
                 engine::RemoveSelf::create()}));
        }
        tableView = makeTableView();
        tableView->setPosition({kScreenWidth, tableView->getPosition().y});
        tableView->runAction(engine::MoveTo::create(kSlideSeconds, {middleX, tableView->getPosition().y}));
        if (engine::Node* container = tableView->getContainer())
            container->runAction(engine::FadeIn::create(kSlideSeconds));
        if (noGuildPanel->isVisible()) {
            noGuildPanel->stopAllActions();
            noGuildPanel->setPositionX(kPanelX);
            noGuildPanel->runAction(engine::MoveTo::create(kSlideSeconds, {kPanelOutX, noGuildPanel->getPosition().y}));
        }
    }
    auto& message = widget<engine::Text>(noGuildPanel, "txt_noguild");
    auto& caption = widget<engine::Text>(noGuildPanel, "txt_guild");
    bool tableShown = true;
    // The main tab shows the table in any case. The guild tab shows it to a guild member and
    // otherwise the invitation to join. The daily tab has no list here, just a message and the
    // button that leads on.
    if (tab == kMainTab) {
        shownList = tasks()->getTaskList(DataStruct::Task::TT_main);
    } else if (tab == kGuildTab) {
        shownList = tasks()->getTaskList(DataStruct::Task::TT_guild_daily);
        tableShown = GuildProxy::getInstance()->hasGuild();
        message.setString(text("noguild.quest"));
        caption.setString(text("joinguild.quest"));
    } else {
        shownList = nullptr;
        tableShown = false;
        message.setString(text("everyTaskTips.quest"));
        caption.setString(text("goto.quest"));
    }
    // Exactly one of the two is on view, and the code below relies on that when it asks whether
    // the panel is visible.
    tableView->setVisible(tableShown);
    noGuildPanel->setVisible(!tableShown);
    if (tab == kDailyTab && guideStepIs(kDailyButtonStep))
        NewGuideProxy::getInstance()->checkGuide(kDailyButtonStep, goButton);
    // The panel starts one screen width to the right and fully transparent, then moves and fades
    // in together. Stopping its actions first ends a slide from an earlier tab change.
    if (animate && noGuildPanel->isVisible()) {
        noGuildPanel->stopAllActions();
        noGuildPanel->setCascadeOpacityEnabled(true);
        noGuildPanel->setOpacity(0);
        noGuildPanel->setPositionX(kPanelInX);
        noGuildPanel->runAction(
            engine::Spawn::create({engine::MoveTo::create(kSlideSeconds, {kPanelX, noGuildPanel->getPosition().y}),
                                   engine::FadeIn::create(kSlideSeconds)}));
    }
    // Must be set before reloadData, because the table asks numberOfCellsInTableView for it. A
    // null list, as on the daily tab, counts as 0 rows.
    cellCount = shownList ? static_cast<int>(shownList->size()) : 0;
    // A new tab starts at its top; a refresh of the same one (a claim, a task moved on) keeps the rows in view.
    if (tableShown)
        tableView->reloadData(animate ? engine::TableView::Reload::fromTop : engine::TableView::Reload::keepOffset);
}

void TaskLayer::updateTaskStarTips() {
    auto store = tasks();
    // Rewards of branch tasks light the main tab's star too.
    mainStar->setVisible(store->hasRewardTaskByType(DataStruct::Task::TT_main) ||
                         store->hasRewardTaskByType(DataStruct::Task::TT_branch));
    // Without a guild the tab shows the invitation instead of the tasks, so waiting guild rewards
    // light no star.
    guildStar->setVisible(store->hasRewardTaskByType(DataStruct::Task::TT_guild_daily) &&
                          GuildProxy::getInstance()->hasGuild());
}

std::ptrdiff_t TaskLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return cellCount;
}

engine::Size TaskLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kCellHeight};
}

// A cell that scrolled out is reused if there is one, and a card is built just for a new cell.
// Both kinds then go through updateTableItem, which fits the card to its current row.
engine::Ref<engine::TableViewCell> TaskLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> card = cellTemplate->clone();
        card->setTag(kCardTag);
        // The centre anchor makes the pressed card shrink towards its middle. Placing it at half
        // its size keeps its corner on the cell's origin: a card of 600 by 150 sits at 300, 75.
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition({card->getContentSize().width / 2, card->getContentSize().height / 2});
        card->setVisible(true);
        card->setCascadeOpacityEnabled(true);
        card->setTouchEnabled(true);
        // Touches are let through so that a drag beginning on a card can still scroll the table.
        card->setSwallowTouches(false);
        card->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::began) sender->setScale(kPressedScale);
            // Cancelled counts as well as ended; otherwise a card whose touch turned into a scroll
            // would stay at 0.95.
            if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) sender->setScale(1);
        });
        // A plain pointer is enough, as the handlers belong to the card's own buttons; a counted
        // reference in them would keep the card alive for good. The tag is read at the tap and not
        // captured, because a recycled card gets a new index.
        auto* raw = card.get();
        onClick(widget(raw, "btn_jump"), [this, raw] { jumpBtnClick(widget(raw, "btn_jump").getTag()); });
        onClick(widget(raw, "btn_confirm"), [this, raw] { getRewardBtnClick(widget(raw, "btn_confirm").getTag()); });
        cell->addChild(card);
    }
    if (auto* card = dynamic_cast<engine::Widget*>(cell->getChildByTag(kCardTag)))
        updateTableItem(card, static_cast<int>(index));
    return cell;
}

// Empty because the buttons on the card handle the taps themselves.
void TaskLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void TaskLayer::updateTableItem(engine::Widget* layout, int index) {
    auto& rewards = widget(layout, "panel_reward");
    for (const char* name :
         {"panel_reward1", "panel_reward2", "panel_res_1", "panel_res_2", "panel_res_3", "panel_res_4", "panel_exp"})
        widget(&rewards, name).setTouchEnabled(false);
    auto& jump = widget<engine::Button>(layout, "btn_jump");
    auto& confirm = widget<engine::Button>(layout, "btn_confirm");
    auto& bar = widget(layout, "panel_bar");
    auto& complete = widget(&bar, "img_complete");
    auto& name = widget<engine::Text>(layout, "word_quest_name");
    auto& count = widget<engine::Text>(&bar, "word_number");
    auto& progress = widget<engine::LoadingBar>(&bar, "bar_number");
    // A recycled card still shows its former row, so each path below has to set or clear whatever
    // that row may have left.
    confirm.setVisible(false);
    complete.setVisible(false);
    const TaskItem* row = nullptr;
    const DataStruct::Task* task = nullptr;
    // The index is checked against the list as it is now, since cellCount was taken at the last
    // reload and the list may have changed in between.
    if (shownList && index >= 0 && index < static_cast<int>(shownList->size())) {
        task = &(*shownList)[static_cast<std::size_t>(index)];
        row = tasks()->getTaskPoById(task->taskId);
    }
    if (!task || !row) {
        // Outside the list, or a task without its row: an empty card without buttons.
        name.setString(std::string());
        count.setString(std::string());
        progress.setPercent(0);
        jump.setVisible(false);
        rewards.setVisible(false);
        return;
    }
    rewards.setVisible(true);
    const bool done = task->taskStatus == DataStruct::Task::TS_complete;
    const bool going = task->taskStatus == DataStruct::Task::TS_accept;
    // An accepted task offers the jump button if it has a target, and no confirm button. Any other
    // status offers confirm, and a complete one also shows img_complete.
    jump.setVisible(going && row->m_target_jump != 0);
    complete.setVisible(done);
    confirm.setVisible(!going);
    // The handlers read these tags back as the row index, so they must follow the card to each new
    // row.
    jump.setTag(index);
    confirm.setTag(index);
    name.setString(text(row->m_name));
    const auto shown = TaskScreenRules::progress(task->curNum, task->sum, done);
    count.setString(TaskScreenRules::countText(task->curNum, task->sum));
    progress.setPercent(shown.percent);
    fillRewards(layout, *row);
}

void TaskLayer::fillRewards(engine::Widget* layout, const TaskItem& row) {
    auto& rewards = widget(layout, "panel_reward");
    const bool guild = row.m_type == DataStruct::Task::TT_guild_daily;
    // Guild tasks pay in another set of fields than the rest, but both sets fill the same four
    // panels in order.
    const int amounts[] = {guild ? row.m_guild_metal : row.m_food, guild ? row.m_guild_grain : row.m_iron,
                           guild ? row.m_guild_crystal : row.m_crystal, guild ? row.m_guild_score : row.m_gold};
    const auto fill = [this, &rewards](const std::string& name, int picture, int amount) {
        auto& panel = widget(&rewards, name);
        TaskIcons::placePicture(widget(&panel, "panel_icon"), picture);
        // Amounts come in already raised to at least 0: a -1 cast to this unsigned type would
        // become 18446744073709551615.
        widget<engine::Text>(&panel, "word_amount").setString(Utils::convertNum(static_cast<std::uint64_t>(amount)));
    };
    // Index 0 fills panel_res_1, index 3 panel_res_4.
    for (int i = 0; i < 4; ++i)
        fill("panel_res_" + std::to_string(i + 1), guild ? kGuildPictures[i] : kResourcePictures[i],
             std::max(0, amounts[i]));
    fill("panel_exp", kExpPicture, std::max(0, row.m_exp));
    // The equipment value decides which table the id belongs to: nonzero means equipment, zero
    // goods. An id of 0 means no reward and hides the panel; setting the visibility each time also
    // brings it back on a recycled card.
    const auto reward = [this, &rewards](const char* name, int equipment, int id, int number) {
        auto& panel = widget(&rewards, name);
        panel.setVisible(id != 0);
        if (id == 0) return;
        auto& icon = widget(&panel, "panel_icon");
        if (equipment != 0) {
            TaskIcons::placeEquip(icon, id);
        } else {
            TaskIcons::placeGoods(icon, id);
        }
        widget<engine::Text>(&panel, "word_amount").setString(Utils::convertNum(static_cast<std::uint64_t>(number)));
    };
    reward("panel_reward1", row.m_reward1, row.m_reward1id, std::max(0, row.m_reward1_number));
    reward("panel_reward2", row.m_reward2, row.m_reward2id, std::max(0, row.m_reward2_number));
}

void TaskLayer::jumpBtnClick(int index) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The list may have been refilled since the card was drawn (a login answer sends no refresh).
    const DataStruct::Task* task = TaskScreenRules::buttonTask(shownList, index);
    if (!task) return;
    // The id and the jump code are copied before the layers are removed, since this layer and its
    // list pointer may be gone afterwards.
    const int taskId = task->taskId;
    const int code = tasks()->getTaskPoById(taskId)->m_target_jump;
    Utils::removeNormalLayer();
    tasks()->jump(taskId, code);
}

void TaskLayer::getRewardBtnClick(int index) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const DataStruct::Task* task = TaskScreenRules::buttonTask(shownList, index);
    if (!task) return;
    // The card is not changed here; it is redrawn when a MT_task_panel_refresh message arrives.
    tasks()->getTaskReward(task->taskId);
}

// One button serves two tabs, so curTab decides where it leads. Neither jump belongs to a task,
// hence the task id of 0.
void TaskLayer::addGuildBtnClick() {
    if (curTab == kGuildTab) {
        tasks()->jump(0, TaskProxy::JC_guild);
    } else if (curTab == kDailyTab) {
        // The guide moves on and the button is switched off before the layers are removed, because
        // members of this layer may not be used after that.
        if (guideStepIs(kDailyButtonStep)) NewGuideProxy::getInstance()->startNextStep(kDailyButtonStep);
        goButton->setTouchEnabled(false);
        Utils::removeNormalLayer();
        tasks()->jump(0, TaskProxy::JC_daily_tasks);
    }
}

void TaskLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_task_panel_refresh) return;
    // No animation here, so the table and its scroll position are kept. The stars are renewed as
    // well, since the refresh may concern a tab that is not on view.
    updateTableView(curTab, false);
    updateTaskStarTips();
}
