/*
 * Shows the day's tasks as a grid in a table view and the score boxes as a list beneath one daily
 * score. Configured rows are read once while the screen is built; progress, score and box states
 * are asked of TaskProxy on each redraw. Tasks and boxes are tied to their widgets by index, kept
 * in the widget's tag, so taskRows and boxRows must stay in step with what is drawn. Messages
 * trigger the redraws: one for score and boxes, one for the grid. A tapped task or box opens a
 * popup of its own.
 */
#include "progress/screens/EveryDayTaskLayer.h"

#include <algorithm>
#include <string>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EveryDayTaskRewardItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TaskItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/EveryDayTaskInfoLayer.h"
#include "progress/screens/EveryDayTaskRewardTipsLayer.h"
#include "progress/screens/TaskIcons.h"
#include "progress/screens/TaskScreenRules.h"
#include "progress/state/TaskProxy.h"

namespace {

constexpr const char* kChannel = "EveryDayTaskLayer";
constexpr int kRowTag = 1;
constexpr int kBoxPicture = 140000001;
constexpr const char* kIdle = "idle";
constexpr const char* kOpen = "open";
constexpr const char* kAnimationName = "ani";
constexpr float kBoxMix = 0.6f;
// The board's bands, from the space between its top and bottom layouts.
constexpr float kBandMargin = 282;
constexpr float kLightMargin = 162;
constexpr float kGridMargin = 302;
constexpr float kListMargin = 33;
constexpr float kGridLift = 151;
// The height the layout is drawn for: a taller frame spreads the day's lines of tasks over the grid's height.
constexpr float kLayoutHeight = 960;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The detail and contents popups: closed by a touch outside, no banner, banner type 1, a popup.
void openTip(const std::string& key, engine::Ref<Param> param) {
    Utils::createPopup(key, std::string(), param.get(), true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// Finds the animation by the name updateRewardList gave it. The result is null for a box that has
// none yet, and the callers check for that.
engine::SkeletonAnimation* boxAnimation(engine::Widget& icon) {
    return dynamic_cast<engine::SkeletonAnimation*>(icon.getChildByName(kAnimationName));
}

}  // namespace

const std::string& EveryDayTaskLayer::getKey() {
    static const std::string key = "csd/EveryDayTask.csb";
    return key;
}

EveryDayTaskLayer::EveryDayTaskLayer() : BaseLayer(getKey()) {}

EveryDayTaskLayer::~EveryDayTaskLayer() {
    // The table was handed this layer as a raw pointer and may be held elsewhere, so both links
    // are cut before the layer goes.
    if (tableView) {
        tableView->setDelegate(nullptr);
        tableView->setDataSource(nullptr);
    }
}

bool EveryDayTaskLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    initRewardList();
    // Has to run before initTable, which takes tableHeight from it for the view and for the height
    // of the lines.
    initHeight();
    initTable();
    return true;
}

void EveryDayTaskLayer::initUI() {
    widget<engine::Text>(&widget("topLayout"), "word_mypoints")
        .setString(std::to_string(TaskProxy::getInstance()->getDailyScore()));
    tipText = &widget(&widget("bottomLayout"), "tip");
    // Also reached from MT_daily_task_init, so it must stay harmless to repeat. The direct
    // update(0) fills the countdown now instead of on the next frame.
    scheduleUpdate();
    update(0);
}

void EveryDayTaskLayer::initHeight() {
    auto& top = widget("topLayout");
    auto& bottom = widget("bottomLayout");
    const auto& panelBottom = widget("panel_bottom");
    // The bottom layout is set on top of panel_bottom first, because the distance measured next
    // depends on where it stands.
    bottom.setPositionY(panelBottom.getPosition().y + panelBottom.getContentSize().height);
    // All heights derive from this distance. For d = 782 the two plain bands get 250 each, the
    // light bands 310 each, the grid 480 and the reward list 587.
    const float d = top.getPosition().y - bottom.getPosition().y;
    const auto resize = [this](engine::Widget& parent, const char* name, float height) {
        auto& band = widget(&parent, name);
        // On a very short frame the subtraction goes below zero; the band then collapses to height
        // 0.
        band.setContentSize({band.getContentSize().width, std::max(0.f, height)});
    };
    resize(top, "upBg", (d - kBandMargin) / 2);
    resize(bottom, "downBg", (d - kBandMargin) / 2);
    resize(top, "upLightBg", (d - kLightMargin) / 2);
    resize(bottom, "downLightBg", (d - kLightMargin) / 2);
    // Cut to whole points and never negative, as the table view's height is taken straight from
    // it.
    tableHeight = std::max(0, static_cast<int>(d - kGridMargin));
    resize(bottom, "rewardList", (d - kLightMargin) - kListMargin);
}

void EveryDayTaskLayer::initTable() {
    rowTemplate = &widget("taskItemLayout");
    // The template stays hidden in the layout; tableCellAtIndex clones it and makes each clone
    // visible.
    rowTemplate->setVisible(false);
    taskRows = TaskProxy::getInstance()->getEveryDayTaskPoList();
    // Rounds up so that a partly filled line still counts: with 3 tasks to a line, 7 tasks give (7
    // + 2) / 3 = 3 lines.
    const int rows = (static_cast<int>(taskRows.size()) + itemsPerRow - 1) / itemsPerRow;
    // The value cellCount already holds is a lower bound, so there can be more lines than the
    // tasks fill; updateTableItem leaves their slots hidden.
    cellCount = std::max(cellCount, rows);
    // The day's tasks come from the table, so their lines never fill a taller frame: there each line takes a like
    // share of the grid's height, its tiles in the middle of it.
    cellHeight = rowTemplate->getContentSize().height;
    if (getSize().height > kLayoutHeight && cellCount > 0)
        cellHeight = std::max(cellHeight, static_cast<float>(tableHeight) / static_cast<float>(cellCount));
    // A repeated call renews the rows and sizes above but keeps the table it has.
    if (tableView) return;
    const auto& area = widget("taskLayout");
    const auto& panelBottom = widget("panel_bottom");
    engine::Ref<engine::TableView> table =
        engine::TableView::create(this, {area.getContentSize().width, static_cast<float>(tableHeight)});
    table->setAnchorPoint({0, 0});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setPosition(
        {area.getPosition().x, panelBottom.getPosition().y + panelBottom.getContentSize().height + kGridLift});
    addChild(table);
    tableView = table;
    table->reloadData();
    setSwallowsTouches(true);
}

void EveryDayTaskLayer::update(float /*delta*/) {
    // Worked out from the server time on every frame rather than counted down, so no error builds
    // up and a new day needs no special step.
    resetLeft = Utils::getNextDayInterval(static_cast<long>(TimerManager::getInstance()->getSeverTime()));
    if (auto* tip = dynamic_cast<engine::Text*>(tipText))
        tip->setString(Localization::getInstance()->getLocalization(
            "conutDownTips.everyDayTask", "%s", Utils::getTimeFormt(static_cast<int>(resetLeft)).c_str()));
}

std::ptrdiff_t EveryDayTaskLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return cellCount;
}

engine::Size EveryDayTaskLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    // Every line has the same size. Its height must be the cellHeight that tableCellAtIndex
    // centres the row in, or the tiles would sit off the middle.
    return rowTemplate ? engine::Size{rowTemplate->getContentSize().width, cellHeight} : engine::Size{};
}

engine::Ref<engine::TableViewCell> EveryDayTaskLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    // A recycled cell already has its row and click handlers, so those are made only for a new
    // cell; the contents are refilled below in either case.
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = rowTemplate->clone();
        row->setTag(kRowTag);
        row->setAnchorPoint({0, 1});
        row->setVisible(true);
        for (int s = 1; s <= kItemsPerRow; ++s) {
            auto& slot = widget(row.get(), "taskItem" + std::to_string(s));
            auto* raw = &slot;
            // The tag is read at the moment of the click, since a recycled slot stands for another
            // task after scrolling. Capturing the index here would open the wrong one.
            onClick(slot, [this, raw] { itemClick(raw->getTag(), raw->getTouchEndPosition()); });
        }
        cell->addChild(row);
    }
    if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(kRowTag))) {
        // The row is anchored at its top left, so this y is its top edge. A row 160 high in a cell
        // of 200 gets y = 180, which leaves 20 above and 20 below.
        row->setPosition({0, (cellHeight + row->getContentSize().height) / 2});
        updateTableItem(row, static_cast<int>(index));
    }
    return cell;
}

void EveryDayTaskLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

bool EveryDayTaskLayer::isLocked(const TaskItem& row) const {
    // m_condition2 is the castle level the task needs; a castle exactly at that level unlocks it.
    return static_cast<long long>(RoleProxy::getInstance()->getCastleLevel()) < row.m_condition2;
}

bool EveryDayTaskLayer::isComplete(const TaskItem& row) const {
    const DataStruct::Task* task = TaskProxy::getInstance()->getTaskVoById(row.m_id);
    // A task without state counts as not complete, so it can still be opened.
    return task && task->taskStatus == DataStruct::Task::TS_complete;
}

// Puts each slot back to a blank, hidden, untouchable state before filling it, because a recycled
// row still carries the texts, picture and background of the tasks it showed last.
void EveryDayTaskLayer::updateTableItem(engine::Widget* layout, int row) {
    const int level = static_cast<int>(RoleProxy::getInstance()->getCastleLevel());
    for (int s = 1; s <= kItemsPerRow; ++s) {
        const int i = row * kItemsPerRow + (s - 1);
        auto& slot = widget(layout, "taskItem" + std::to_string(s));
        slot.setTag(i);
        // Lets the touch travel on to the table, so a drag that begins on a tile can still scroll
        // the grid.
        slot.setSwallowTouches(false);
        widget(&slot, "iconLayout").removeAllChildren();
        widget(&slot, "lockBg").setVisible(true);
        widget(&slot, "completeBg").setVisible(false);
        widget(&slot, "unCompleteBg").setVisible(false);
        slot.setVisible(false);
        slot.setTouchEnabled(false);
        auto& name = widget<engine::Text>(&slot, "nameTxt");
        auto& score = widget<engine::Text>(&slot, "scoreTxt");
        auto& times = widget<engine::Text>(&slot, "timesTxt");
        for (engine::Text* label : {&name, &score, &times}) label->setString(std::string());
        // Slots past the last task, or with a null row, stay in the blank state set above.
        if (i >= static_cast<int>(taskRows.size()) || !taskRows[static_cast<std::size_t>(i)]) continue;
        const TaskItem& r = *taskRows[static_cast<std::size_t>(i)];
        slot.setVisible(true);
        slot.setTouchEnabled(true);
        name.setString(text(r.m_name));
        score.setString("+" + std::to_string(r.m_active_score));
        TaskIcons::placeImage(widget(&slot, "iconLayout"), r.m_pic);
        const DataStruct::Task* task = TaskProxy::getInstance()->getTaskVoById(r.m_id);
        times.setString(TaskScreenRules::countText(task ? task->curNum : 0, r.m_value));
        // One look is picked from level, need and completion, so exactly one of the three
        // backgrounds can show and the text colour matches it.
        const auto look = TaskScreenRules::slotLook(level, r.m_condition2, isComplete(r));
        widget(&slot, "lockBg").setVisible(look == TaskScreenRules::SlotLook::locked);
        widget(&slot, "completeBg").setVisible(look == TaskScreenRules::SlotLook::complete);
        widget(&slot, "unCompleteBg").setVisible(look == TaskScreenRules::SlotLook::open);
        for (engine::Text* label : {&name, &score, &times}) label->setTextColor(TaskScreenRules::slotColor(look));
    }
}

void EveryDayTaskLayer::itemClick(int index, engine::Vec2 ended) {
    // A touch that scrolled the table also ends on a tile; it is not taken as a click.
    if (!tableView || tableView->isTouchMoved()) return;
    const engine::Vec2 local = tableView->convertToNodeSpace(ended);
    const engine::Size view = tableView->getViewSize();
    // Tiles can reach beyond the visible part of the table, so the release point is tested against
    // the view. In a view 480 high, a release at y = 500 is ignored.
    if (local.x < 0 || local.y < 0 || local.x > view.width || local.y > view.height) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (index < 0 || index >= static_cast<int>(taskRows.size()) || !taskRows[static_cast<std::size_t>(index)]) return;
    const TaskItem& row = *taskRows[static_cast<std::size_t>(index)];
    // The lock is checked before completion, so a locked task always answers with the level it
    // needs. A completed one gives only the click sound.
    if (isLocked(row)) {
        ErrorManager::getInstance()->showErrorPopup(
            Localization::getInstance()->getLocalization("tipsDes.task", "%d", row.m_condition2));
        return;
    }
    if (isComplete(row)) return;
    openTip(EveryDayTaskInfoLayer::getKey(), Param::createParam(row.m_id));
}

// Builds one list item per reward row, in row order. List position, boxRows index and icon tag are
// thus the same number, which the other box methods rely on when they call getItem(i).
void EveryDayTaskLayer::initRewardList() {
    auto& list = widget<engine::ListView>(&widget("bottomLayout"), "rewardList");
    list.setSwallowTouches(true);
    auto& model = widget("panel_boxitem");
    model.setTouchEnabled(true);
    model.setVisible(false);
    list.setItemModel(&model);
    list.removeAllItems();
    boxRows = TaskProxy::getInstance()->getTaskRewardPoList();
    boxCount = static_cast<int>(boxRows.size());
    for (int i = 0; i < boxCount; ++i) {
        engine::Ref<engine::Widget> item = model.clone();
        item->setName("item_" + std::to_string(i));
        item->setVisible(true);
        auto* icon = &widget(item.get(), "panel_icon");
        icon->setTag(i);
        icon->setTouchEnabled(true);
        onClick(*icon, [this, icon] { boxItemClick(icon->getTag()); });
        list.pushBackCustomItem(item);
    }
    // The clones still show the model's look until this pass fills in points, lines and states.
    updateRewardList();
}

void EveryDayTaskLayer::updateRewardList() {
    auto& list = widget<engine::ListView>(&widget("bottomLayout"), "rewardList");
    const auto& score = TaskProxy::getInstance()->getDailyScoreInfo();
    for (int i = 0; i < boxCount; ++i) {
        engine::Widget* item = list.getItem(static_cast<std::size_t>(i));
        if (!item || !boxRows[static_cast<std::size_t>(i)]) continue;
        const EveryDayTaskRewardItem& box = *boxRows[static_cast<std::size_t>(i)];
        // The last box has no line leading on to a next one, so both of its second lines stay
        // hidden.
        const bool last = i == boxCount - 1;
        item->setTouchEnabled(true);
        item->setSwallowTouches(false);
        widget(item, "unable_line_1").setVisible(false);
        widget(item, "unable_line_2").setVisible(!last);
        widget(item, "able_line_1").setVisible(false);
        widget(item, "able_line_2").setVisible(false);
        widget<engine::Text>(item, "word_points").setString(std::to_string(box.m_score));
        auto& icon = widget(item, "panel_icon");
        widget(item, "canGet").setVisible(false);
        // Each box reads its own entry by its row id, whatever order the server listed them in.
        const std::optional<int> state = TaskScreenRules::boxState(score, box.m_id);
        // An empty state equals neither value, so a box without an entry shows neither mark.
        widget(item, "hasGet").setVisible(state == DataStruct::ScoreStateInfo::ERS_Already_Get);
        widget(item, "lock").setVisible(state == DataStruct::ScoreStateInfo::ERS_None);
        engine::SkeletonAnimation* animation = boxAnimation(icon);
        if (!state) {
            if (animation) animation->setVisible(false);
            continue;
        }
        // A box that is ready or already taken swaps its grey line for the lit one; only a box in
        // state ERS_None keeps the grey.
        if (*state != DataStruct::ScoreStateInfo::ERS_None && !last) {
            widget(item, "unable_line_2").setVisible(false);
            widget(item, "able_line_2").setVisible(true);
        }
        // Made on the first pass that finds a state for the box and found by name afterwards, so
        // repeated refreshes do not stack animations on the icon.
        if (!animation) {
            const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, kBoxPicture);
            if (picture) {
                if (engine::Ref<engine::SkeletonAnimation> made = Utils::createSkeletonAnimation(picture->m_Image)) {
                    const engine::Size size = icon.getContentSize();
                    made->setPosition({size.width / 2, size.height / 2});
                    made->setName(kAnimationName);
                    // The blend is set in both directions, since resetBoxes can send a box from
                    // open back to idle.
                    made->setMix(kIdle, kOpen, kBoxMix);
                    made->setMix(kOpen, kIdle, kBoxMix);
                    icon.addChild(made);
                    animation = made.get();
                }
            }
        }
        // Without the picture row, or if the animation could not be made, the box goes without
        // one, and boxItemClick opens the popup directly.
        if (!animation) continue;
        animation->setAnimation(0, kIdle, true);
        // The animation exists for every listed state but shows only while the reward can be
        // collected.
        animation->setVisible(*state == DataStruct::ScoreStateInfo::ERS_Can_Get);
    }
}

// Returns every box to its idle loop and drops its listener. A box still playing its opening would
// otherwise bring up the popup for whichever box is selected by then.
void EveryDayTaskLayer::resetBoxes() {
    auto& list = widget<engine::ListView>(&widget("bottomLayout"), "rewardList");
    for (int i = 0; i < boxCount; ++i) {
        engine::Widget* item = list.getItem(static_cast<std::size_t>(i));
        engine::Widget* icon = item ? findWidget<engine::Widget>(item, "panel_icon") : nullptr;
        engine::SkeletonAnimation* animation = icon ? boxAnimation(*icon) : nullptr;
        if (!animation) continue;
        animation->setCompleteListener(nullptr);
        animation->setAnimation(0, kIdle, true);
    }
}

void EveryDayTaskLayer::boxItemClick(int box) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Stored even before the range check; openRewardLayer reads it later and checks the range
    // again itself.
    selectedBox = box;
    if (box < 0 || box >= boxCount || !boxRows[static_cast<std::size_t>(box)]) return;
    // A box the server did not list keeps its plain look and does nothing.
    const std::optional<int> state =
        TaskScreenRules::boxState(TaskProxy::getInstance()->getDailyScoreInfo(), boxRows[box]->m_id);
    if (!state) return;
    // Ends an opening still playing on another box before this one starts.
    resetBoxes();
    // A box that is locked or already taken shows its contents at once, with no opening animation.
    if (*state != DataStruct::ScoreStateInfo::ERS_Can_Get) {
        openRewardLayer();
        return;
    }
    auto& list = widget<engine::ListView>(&widget("bottomLayout"), "rewardList");
    engine::Widget* item = list.getItem(static_cast<std::size_t>(box));
    engine::Widget* icon = item ? findWidget<engine::Widget>(item, "panel_icon") : nullptr;
    engine::SkeletonAnimation* animation = icon ? boxAnimation(*icon) : nullptr;
    if (!animation) {
        openRewardLayer();
        return;
    }
    // Plays once, and the popup waits for it to complete. The idle animation loops and completes
    // on every pass, so the listener must not remain once idle is back.
    animation->setAnimation(0, kOpen, false);
    animation->setCompleteListener([this](engine::TrackEntry&, int) {
        resetBoxes();
        openRewardLayer();
    });
}

void EveryDayTaskLayer::openRewardLayer() {
    if (selectedBox < 0 || selectedBox >= boxCount || !boxRows[static_cast<std::size_t>(selectedBox)]) return;
    const int boxId = boxRows[static_cast<std::size_t>(selectedBox)]->m_id;
    // The state is asked for again because the score entries may have changed while the box was
    // opening. A box no longer listed is passed on as 0.
    const int state = TaskScreenRules::boxState(TaskProxy::getInstance()->getDailyScoreInfo(), boxId).value_or(0);
    openTip(EveryDayTaskRewardTipsLayer::getKey(), Param::createParam(boxId, state));
}

void EveryDayTaskLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // Messages of other kinds end here.
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_daily_task_init:
            // New daily data redraws the score and the boxes; the grid waits for its own message
            // below.
            initUI();
            updateRewardList();
            break;
        case LayerMessage::MT_task_panel_refresh:
            // Redraws progress from the rows already held and keeps the scroll position, so the
            // player's place in the grid is not lost.
            if (tableView) tableView->reloadData(engine::TableView::Reload::keepOffset);
            break;
        // Sent by the detail popup's go button after its jump: the board clears the way to the
        // target.
        case LayerMessage::MT_daily_task_goto: Utils::removePopupSelf(this); break;
        default: break;
    }
}
