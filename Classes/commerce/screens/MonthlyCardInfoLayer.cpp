/*
 * Fills the screen of an owned monthly card from three sources: the player's live card state, the
 * config tables and the task state. The missions and the chests are rebuilt from scratch whenever
 * they are refreshed, and widget tags carry the row ids from the filling code to the touch
 * handlers. A pressed chest plays its opening, then the contents popup appears; its collect button
 * sends the claim, and the answer comes back as a message that closes the popup. selectedBox holds
 * the chest in hand from the press to that close, and scrollIndex passes the row worth showing
 * from initScoreBars to showAction.
 */
#include "commerce/screens/MonthlyCardInfoLayer.h"

#include <algorithm>
#include <cstdint>

#include "base/ResourceNames.h"
#include "commerce/screens/GoodsBadge.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/ScorePackageItem.h"
#include "config/rows/TaskItem.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/LineGrowth.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TaskProxy.h"

namespace {

// The goods id of the senior card; any other card id is the junior card.
constexpr std::uint32_t kSeniorCardId = 103062;
// The task table holds other kinds of task too; initMissionPanel skips each row whose type is not
// this one.
constexpr int kMissionTaskType = 6;
constexpr int kTaskDone = 3;
constexpr int kChestCanGet = 1;
constexpr int kChestGot = 2;
// The contents popup's background; any other tag pressed there is a chest id.
constexpr int kPopupTag = -1;
constexpr std::string_view kChestAnimation = "ani";
constexpr std::string_view kIdle = "idle";
constexpr std::string_view kOpen = "open";
// The height the layout is drawn for: on a taller frame the missions and the chests, which are the card's tables,
// spread down their columns to the points.
constexpr float kLayoutHeight = 960;
// The bars between two chests: the one above a chest rises to its row's top, the one under it falls to its foot.
constexpr const char* kBarsAbove[] = {"unable_line_1", "able_line_1"};
constexpr const char* kBarsUnder[] = {"unable_line_2", "able_line_2"};

// Gives a reference into the player state, not a copy, so each call reads the card as it stands at
// that moment.
const DataStruct::MonthlyCard& card() {
    return RoleProxy::getInstance()->m_roleInfo.m_monthlyCard;
}

// A chest with no record in the card's scores gives 0, which matches neither kChestCanGet nor
// kChestGot, so its collect button stays disabled.
int chestState(int id) {
    const auto& scores = card().m_scores;
    const auto found = scores.find(id);
    return found == scores.end() ? 0 : found->second.m_state;
}

// The node turns invisible at once, not when the delay ends; otherwise it would stand in full view
// until its fade began.
void fadeInLater(engine::Node& node, float delay, float seconds) {
    node.setOpacity(0);
    node.runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(seconds)}));
}

}  // namespace

// Static, because the constructor passes the key to BaseLayer before this object's own part
// exists.
const std::string& MonthlyCardInfoLayer::getKey() {
    static const std::string key(Res::path_MonthlyCardInfoLayer);
    return key;
}

MonthlyCardInfoLayer::MonthlyCardInfoLayer() : BaseLayer(getKey()) {
    // The countdown lives in update, so the layer asks for frame updates for its whole life and
    // the destructor withdraws the request.
    scheduleUpdate();
}

MonthlyCardInfoLayer::~MonthlyCardInfoLayer() {
    unscheduleUpdate();
}

// Prepares the lists before filling them, and fills them before the intro: the fill methods push
// copies of the item models set here, and showAction needs the chest count and the scrollIndex
// that initScoreBars leaves behind.
bool MonthlyCardInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    widget<engine::Text>("word_timeleft")
        .setString(Localization::getInstance()->getLocalization("lefttime.MonthlyCardInfoLayer", "%s", "0"));

    auto& scores = widget<engine::ListView>("panel_score_list");
    // Each list's row template is looked up inside the list itself, so this has to happen before
    // the fill methods empty the list.
    scores.setItemModel(&widget(&scores, "panel_boxitem"));
    auto& missions = widget<engine::ListView>("mission_list");
    missions.setItemModel(&widget(&missions, "panel_listitem"));
    auto& popup = widget<engine::ListView>("panel_popuplist");
    popup.setItemModel(&widget(&popup, "panel_popup_item"));
    for (engine::ListView* list : {&scores, &missions, &popup}) {
        list->setScrollBarEnabled(false);
        list->setClippingEnabled(true);
        list->setBounceEnabled(true);
        // Only the popup's list swallows touches; the chest and mission lists let them through.
        list->setSwallowTouches(list == &popup);
    }
    // The missions lean back, drawn narrowed about the list's anchor.
    missions.setRotation3D({0, 20, 0});

    // True marks the first fill, when there is no earlier scroll position worth restoring.
    initMissionPanel(true);
    initScoreBars(true);
    listenToBroadcastsOnly();
    showAction();
    return true;
}

bool MonthlyCardInfoLayer::holdsSeniorCard() const {
    return card().m_cardId == kSeniorCardId;
}

// Works out the time left anew on each frame from the card's end time and the server's clock, so
// nothing has to be counted down and a renewed card shows its new time by itself.
void MonthlyCardInfoLayer::update(float dt) {
    BaseLayer::update(dt);
    auto texts = Localization::getInstance();
    // The subtraction is done in 64 bits and signed, so an end time already past gives a negative
    // number instead of wrapping round to a huge one.
    const std::int64_t left =
        static_cast<std::int64_t>(card().m_time.dsttime) - TimerManager::getInstance()->getSeverTime();
    // At exactly 0 the card already counts as run out. The upper bound is the largest int, which
    // keeps the narrowing cast from overflowing on a very distant end time.
    widget<engine::Text>("word_timeleft")
        .setString(left > 0
                       ? texts->getLocalization(
                             "lefttime.MonthlyCardInfoLayer", "%s",
                             Utils::getTimeFormt(static_cast<int>(std::min<std::int64_t>(left, 0x7fffffff))).c_str())
                       : texts->getLocalization("privilegetimeout.MonthlyCardInfoLayer"));
}

// Messages of another kind than LayerMessage are ignored. A claim's answer closes the popup, which
// also frees selectedBox for the next press; a change of points rebuilds only the chests; a change
// of missions rebuilds the missions and plays the intro again.
void MonthlyCardInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_monthly_card_reward:
            eventOnClosePopUpLayout();
            // The good news also goes through the error manager's popup, with the success text.
            ErrorManager::getInstance()->showErrorPopup(
                std::string(Res::text_getscorerewardsucceeded_MonthlyCardInfoLayer));
            break;
        case LayerMessage::MT_monthly_card_score: initScoreBars(false); break;
        case LayerMessage::MT_monthly_card_mission:
            initMissionPanel(false);
            showAction();
            break;
        default: break;
    }
}

// ---- Missions ----

void MonthlyCardInfoLayer::initMissionPanel(bool first) {
    auto& list = widget<engine::ListView>("mission_list");
    // Emptying the list loses the place the player had scrolled to, so it is read first and put
    // back after refreshView has laid out the new rows.
    const engine::Vec2 kept = list.getInnerContainerPosition();
    list.removeAllItems();

    const bool senior = holdsSeniorCard();
    auto texts = Localization::getInstance();
    auto tasks = TaskProxy::getInstance();
    int n = 0;
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_task)) {
        const auto* row = static_cast<const TaskItem*>(item);
        if (row->m_type != kMissionTaskType) continue;
        // Counts accepted missions, not table rows: missions 0 and 1 share list row 0, missions 2
        // and 3 share row 1. With five missions, the last one sits alone in row 2.
        const std::size_t index = static_cast<std::size_t>(n / 2);
        if (list.getItemCount() <= index) {
            list.pushBackDefaultItem();
            engine::Widget* entry = list.getItem(index);
            // Both halves start hidden and each mission shows its own, so an odd number of
            // missions leaves the last row's second half empty.
            for (const char* slot : {"panel_item_1", "panel_item_2"}) widget(entry, slot).setVisible(false);
        }
        engine::Widget* entry = list.getItem(index);
        auto& slot = widget(entry, n % 2 == 0 ? "panel_item_1" : "panel_item_2");
        slot.setVisible(true);
        ++n;

        auto& icon = widget<engine::ImageView>(&slot, "panel_icon");
        if (const PictureItem* picture = Utils::getPicItem(row->m_pic))
            icon.loadTexture(Utils::getImagePath(picture->m_Icon), engine::ImageSource::frame);
        auto& frame = widget<engine::ImageView>(&slot, "icon_frame");
        // The tag is how the task id reaches eventOnTaskItemIconClick, which has nothing else to
        // tell the frames apart.
        frame.setTag(row->m_id);
        frame.setTouchEnabled(true);
        frame.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type, true); });
        auto& point = widget<engine::Text>(&slot, "word_point");
        point.setString("+" + std::to_string(row->m_score));
        auto& title = widget<engine::Text>(&slot, "word_title");
        title.setString(texts->getLocalization(row->m_name));

        const DataStruct::Task* task = tasks->getTaskVoById(row->m_id);
        // A mission with no task record counts as not done.
        const bool done = task && task->taskStatus == kTaskDone;
        const char* image = done     ? "item_card_questcomplete"
                            : senior ? "item_card_questupper"
                                     : "item_card_questnormal";
        const engine::Color colour = done     ? engine::Color{255, 250, 219}
                                     : senior ? engine::Color{229, 184, 255}
                                              : engine::Color{119, 255, 250};
        frame.loadTexture(Utils::getImagePath(image), engine::ImageSource::frame);
        title.setTextColor(colour);
        point.setTextColor(colour);
        icon.setGrey(!done);
    }
    // Needs the final number of rows to share out the height, so it runs after the loop, and
    // before refreshView places the rows at their new sizes.
    spreadMissions(list);
    list.refreshView();
    if (!first) list.setInnerContainerPosition(kept);

    widget<engine::ImageView>("timer_bg")
        .loadTexture(Utils::getImagePath(senior ? "item_card_titleupper" : "item_card_title"),
                     engine::ImageSource::frame);
    widget<engine::Text>("word_timeleft")
        .setTextColor(senior ? engine::Color{243, 224, 254} : engine::Color{228, 255, 255});
}

// ---- Chests ----

void MonthlyCardInfoLayer::initScoreBars(bool first) {
    auto texts = Localization::getInstance();
    const auto& owned = card();
    widget<engine::Text>("word_mypoints")
        .setString(texts->getLocalization("mypoints.MonthlyCardInfoLayer", "%d", static_cast<int>(owned.m_cardScore)));
    auto& list = widget<engine::ListView>("panel_score_list");
    const engine::Vec2 kept = list.getInnerContainerPosition();
    list.removeAllItems();
    scrollIndex = 0;

    static constexpr const char* kParts[] = {"unable_chest_root", "able_chest_root", "opened_chest_root",
                                             "unable_line_1",     "unable_line_2",   "able_line_1",
                                             "able_line_2"};
    const std::int64_t score = owned.m_cardScore;
    int highest = 0;
    engine::Widget* previous = nullptr;
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_scorepackage)) {
        const auto* row = static_cast<const ScorePackageItem*>(item);
        highest = std::max(highest, row->m_score);
        list.pushBackDefaultItem();
        const std::size_t position = list.getItemCount() - 1;
        engine::Widget* entry = list.getItem(position);
        // Row and icon both carry the chest's id: the icon's tag serves the press, the row's tag
        // lets aniHandler find the chest again.
        entry->setTag(row->m_id);
        for (const char* part : kParts) widget(entry, part).setVisible(false);
        auto& icon = widget(entry, "panel_icon");
        icon.removeAllChildren();
        icon.setTouchEnabled(true);
        icon.setTag(row->m_id);
        icon.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type, false); });
        auto& points = widget<engine::Text>(entry, "word_points");
        points.setString(std::to_string(row->m_score));

        // The link between two chests is made of the upper one's lower bar and the lower one's
        // upper bar, so both are set together, by whether the lower chest is reached. With 150
        // points and chests at 100, 200 and 300, the chest at 100 is reached, while the links from
        // 100 to 200 and from 200 to 300 are both dim.
        if (score < row->m_score) {
            widget(entry, "unable_line_1").setVisible(true);
            widget(entry, "unable_chest_root").setVisible(true);
            if (previous) widget(previous, "unable_line_2").setVisible(true);
            points.setTextColor({125, 125, 125});
        } else {
            widget(entry, "able_line_1").setVisible(true);
            if (previous) widget(previous, "able_line_2").setVisible(true);
            switch (chestState(row->m_id)) {
                case kChestCanGet: {
                    // Takes the first chest ready to collect below the top row; later ones leave
                    // it alone, and with none it stays 0, the top of the list.
                    if (scrollIndex == 0) scrollIndex = static_cast<int>(position);
                    const PictureItem* picture = Utils::getPicItem(row->m_pic);
                    // With no picture row or no animation the chest simply has no child named
                    // kChestAnimation, and onChestPressed then opens the contents without waiting.
                    if (auto chest = picture ? Utils::createSkeletonAnimation(picture->m_Image) : nullptr) {
                        chest->setAnimation(0, kIdle, true);
                        const engine::Size size = icon.getContentSize();
                        chest->setPosition({size.width / 2, size.height / 2});
                        chest->setName(std::string(kChestAnimation));
                        // Blends the two animations into each other over 0.6 seconds, so that
                        // neither the press nor the return to idle makes the chest jump.
                        chest->setMix(kIdle, kOpen, 0.6f);
                        chest->setMix(kOpen, kIdle, 0.6f);
                        icon.addChild(chest, -1);
                    }
                    widget(entry, "able_chest_root").setVisible(true);
                    points.setTextColor({255, 244, 180});
                    break;
                }
                case kChestGot:
                    widget(entry, "opened_chest_root").setVisible(true);
                    points.setTextColor({206, 198, 144});
                    break;
                default: break;
            }
        }
        previous = entry;
    }
    // The ends of the column have no neighbour to join, so the first chest loses its upper bar and
    // the last its lower one. After the loop, previous is the last row, and it cannot be null here
    // because the list is not empty.
    if (list.getItemCount() > 0) {
        engine::Widget* firstItem = list.getItem(0);
        widget(firstItem, "able_line_1").setVisible(false);
        widget(firstItem, "unable_line_1").setVisible(false);
        widget(previous, "able_line_2").setVisible(false);
        widget(previous, "unable_line_2").setVisible(false);
    }
    spreadChests(list);
    list.refreshView();
    if (!first) list.setInnerContainerPosition(kept);
    widget<engine::Text>("tip").setString(texts->getLocalization("tip.MonthlyCardInfoLayer", "%d", highest));
}

// ---- A taller frame ----

// How much taller than drawn each of the list's rows grows for the rows to share the list's height: none on the
// layout's own height, or when they do not fit (the list then scrolls).
float MonthlyCardInfoLayer::rowGrowth(const engine::ListView& list) const {
    const std::size_t rows = list.getItemCount();
    const engine::Widget* model = list.getItemModel();
    if (getSize().height <= kLayoutHeight || rows == 0 || !model) return 0;
    const float drawn = model->getContentSize().height;
    // As tall as they need: in a column of their own, a row's height and the gap under it read alike.
    constexpr float kAnyGrowth = 1e6f;
    return Utils::sharedLineHeight(list.getContentSize().height, rows, list.getItemsMargin(), drawn, kAnyGrowth) -
           drawn;
}

// Both halves of a row grow by as much as the row itself, so the two missions in it stay level
// with each other.
void MonthlyCardInfoLayer::spreadMissions(engine::ListView& list) {
    const float grown = rowGrowth(list);
    if (grown <= 0) return;
    for (const auto& row : list.getItems()) {
        row->setContentSize({row->getContentSize().width, row->getContentSize().height + grown});
        for (const char* slot : {"panel_item_1", "panel_item_2"})
            Utils::growKeepingMiddle(widget(row.get(), slot), grown);
    }
}

// The chest keeps the middle of its taller row, and the bars above and under it stretch to the row's edges, so
// that they still join it to its neighbours; its score stays beside the bar under it.
void MonthlyCardInfoLayer::spreadChests(engine::ListView& list) {
    const float grown = rowGrowth(list);
    if (grown <= 0) return;
    for (const auto& row : list.getItems()) {
        const float height = row->getContentSize().height;
        for (const auto& part : row->getChildren()) {
            const engine::Vec2 at = part->getPosition();
            // Positions count from the row's foot, so half of the growth keeps each part in the
            // middle. With a growth of 40, everything first moves up by 20.
            part->setPosition({at.x, at.y + grown / 2});
        }
        // Works on top of the move above. With a growth of 40, a bar placed by its middle gets 20
        // taller and moves 10 more: the upper bar's top rises by 40 in all, to the new top edge,
        // while the lower bar's bottom ends where it began, at the foot.
        const auto stretch = [&](const char* name, bool above) {
            engine::Widget& bar = widget(row.get(), name);
            const engine::Size size = bar.getContentSize();
            bar.setContentSize({size.width, size.height + grown / 2});
            const engine::Vec2 at = bar.getPosition();
            bar.setPosition({at.x, at.y + (above ? grown / 4 : -grown / 4)});
        };
        for (const char* name : kBarsAbove) stretch(name, true);
        for (const char* name : kBarsUnder) stretch(name, false);
        auto& points = widget(row.get(), "word_points");
        // Undoes half of the shift, which leaves the score a quarter of the growth above its old
        // place, exactly as far as the middle of the lower bar moved.
        points.setPositionY(points.getPosition().y - grown / 4);
        row->setContentSize({row->getContentSize().width, height + grown});
    }
}

// ---- The intro ----

void MonthlyCardInfoLayer::showAction() {
    auto& missions = widget<engine::ListView>("mission_list");
    missions.setOpacity(0);
    engine::Node* content = missions.getInnerContainer();
    const float contentY = content->getPosition().y;
    // Ends a slide still under way from an earlier run, which would otherwise pull the content
    // against the new one. Only x is animated; y keeps the scroll position.
    content->stopAllActions();
    content->setPosition({500, contentY});
    content->runAction(engine::Ease::create(engine::EaseCurve::Out, engine::MoveTo::create(1.5f, {0, contentY})));
    missions.runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f)}));

    auto& scores = widget<engine::ListView>("panel_score_list");
    scores.setOpacity(0);
    const std::size_t count = scores.getItemCount();
    if (count > 0) {
        const float itemHeight = scores.getItem(0)->getContentSize().height;
        const float listHeight = scores.getContentSize().height;
        const float contentHeight = itemHeight * static_cast<float>(count);
        scores.setInnerContainerSize({scores.getContentSize().width, contentHeight});
        // The height of the content from the row before the chosen chest down to the end, so that
        // chest appears second from the top. With ten rows of 100, a list 400 high and scrollIndex
        // 4, h is 1000 - 300 = 700 and the content is placed at y = -300, three rows down from the
        // top.
        const float h = contentHeight - itemHeight * static_cast<float>(std::max(0, scrollIndex - 1));
        const int last = static_cast<int>(count) - 1;
        if (h >= listHeight)
            scores.setInnerContainerPosition({scores.getInnerContainerPosition().x, -(h - listHeight)});
        else if (scrollIndex == last || scrollIndex == last - 1)
            scores.jumpToBottom();
    }
    scores.runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), engine::FadeIn::create(0.8f)}));

    for (const char* name : {"open_shop_root", "timer_root", "panel_bottom"}) fadeInLater(widget(name), 1.0f, 0.5f);

    auto& light = widget("score_list_light_root");
    // Without this each replay would lay one more glow over the last.
    light.removeAllChildren();
    if (auto glow = Utils::createSkeletonAnimation("Yueka1")) {
        glow->setAnimation(0, kIdle, true);
        glow->setPosition({0, 0});
        glow->setName("Yueka1");
        glow->setScaleY(0.94f);
        light.addChild(glow);
    }
    fadeInLater(light, 0.2f, 0.6f);
}

// ---- Touches ----

void MonthlyCardInfoLayer::onTouch(engine::Widget* sender, engine::TouchEventType type, bool mission) {
    if (!sender || !touchArmed.track(*sender, type)) return;
    if (mission) {
        eventOnTaskItemIconClick(sender->getTag());
        return;
    }
    onChestPressed(*sender);
}

void MonthlyCardInfoLayer::eventOnTaskItemIconClick(int rowId) {
    const auto* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, rowId);
    // A mission whose jump target is 0 leads nowhere, so the tap is dropped before the sound and
    // the screen stays open.
    if (!row || row->m_target_jump == 0) return;
    SoundManager::getInstance()->playEffect("UI_01");
    TaskProxy::getInstance()->jump(rowId, row->m_target_jump);
    // Comes last, because the layer is on its way out once it has removed itself.
    Utils::removePopupSelf(this);
}

// Starts opening a chest, whatever its state. While selectedBox is not -1 a chest is already
// opening or its popup is up, and further presses are ignored until eventOnClosePopUpLayout resets
// it.
void MonthlyCardInfoLayer::onChestPressed(engine::Widget& icon) {
    if (selectedBox != -1) return;
    selectedBox = icon.getTag();
    auto* chest = dynamic_cast<engine::SkeletonAnimation*>(icon.getChildByName(kChestAnimation));
    if (!chest) {
        eventOnRewardItemIconClick(selectedBox);
        return;
    }
    // The listener hears of each animation that completes on this chest, and the looping idle
    // completes again and again, so the name is checked to react to the opening alone.
    chest->setCompleteListener([this](engine::TrackEntry& entry, int) {
        if (entry.getAnimation().name == kOpen) aniHandler();
    });
    chest->setAnimation(0, kOpen, false);
}

// Runs when the opening has played: shows the contents, then drops the listener and sends the
// chest back to its idle loop behind the popup.
void MonthlyCardInfoLayer::aniHandler() {
    auto& list = widget<engine::ListView>("panel_score_list");
    for (const auto& entry : list.getItems()) {
        if (entry->getTag() != selectedBox) continue;
        eventOnRewardItemIconClick(selectedBox);
        auto* chest =
            dynamic_cast<engine::SkeletonAnimation*>(widget(entry.get(), "panel_icon").getChildByName(kChestAnimation));
        if (chest) {
            chest->setCompleteListener({});
            chest->setAnimation(0, kIdle, true);
        }
        return;
    }
}

// ---- The chest's contents ----

void MonthlyCardInfoLayer::eventOnRewardItemIconClick(int boxId) {
    SoundManager::getInstance()->playEffect("UI_01");
    auto& popup = widget("panel_itempopup");
    if (const engine::Node* parent = popup.getParent()) {
        const engine::Size size = parent->getContentSize();
        popup.setPosition({size.width * 0.5f, size.height * 0.5f});
    }
    popup.setTouchEnabled(true);
    popup.setSwallowTouches(true);
    // The background and the collect button share onClick, which tells them apart by tag: -1
    // closes, anything else is the chest to claim.
    popup.setTag(kPopupTag);
    popup.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
    auto& list = widget<engine::ListView>("panel_popuplist");
    list.removeAllItems();

    auto items = ItemManager::getInstance();
    const auto* row = items->getItem<ScorePackageItem>(Item::IT_scorepackage, boxId);
    if (!row) return;
    const bool senior = holdsSeniorCard();
    auto& shown = widget(senior ? "senior_reward_root" : "junior_reward_root");
    shown.setVisible(true);
    widget(senior ? "junior_reward_root" : "senior_reward_root").setVisible(false);
    const auto& goods = senior ? row->m_rewardid : row->m_rewardid_low;
    const auto& counts = senior ? row->m_reward_number : row->m_reward_number_low;

    auto texts = Localization::getInstance();
    for (std::size_t i = 0; i < goods.size(); ++i) {
        list.pushBackDefaultItem();
        engine::Widget* entry = list.getItem(i);
        widget(entry, "senior_reward_item").setVisible(senior);
        widget(entry, "junior_reward_item").setVisible(!senior);
        auto& item = widget(entry, senior ? "senior_reward_item" : "junior_reward_item");
        auto& holder = widget(&item, "panel_icon");
        holder.removeAllChildren();
        const auto* goodsRow = items->getItem<GoodsItem>(Item::IT_item, goods[i]);
        if (goodsRow) {
            if (auto image = Utils::createImageViewByPicId(goodsRow->m_Icon, Utils::PIT_Icon)) {
                const engine::Size size = holder.getContentSize();
                // Fits the image to the holder's width and keeps its proportions: an image 160
                // wide in a holder 80 wide is scaled by 0.5. A width of 0 is left alone, as it
                // would divide by zero.
                if (const float width = image->getContentSize().width; width > 0) image->setScale(size.width / width);
                image->setPosition({size.width / 2, size.height / 2});
                holder.addChild(image);
            }
            GoodsBadge::addTo(holder, *goodsRow);
        }
        widget<engine::Text>(&item, "word_name").setString(goodsRow ? texts->getLocalization(goodsRow->m_Name) : "");
        // The goods list sets the number of entries; one without a matching count shows 0 instead
        // of reading past the end.
        widget<engine::Text>(&item, "word_amount").setString(std::to_string(i < counts.size() ? counts[i] : 0));
    }
    list.refreshView();

    auto& collect = widget<engine::Button>(&shown, "btn_collect");
    collect.setTag(boxId);
    collect.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
    // The contents of any chest can be looked at, but only one in state kChestCanGet can be
    // claimed.
    collect.setEnabled(chestState(boxId) == kChestCanGet);
}

void MonthlyCardInfoLayer::onClick(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect("UI_01");
    if (sender->getTag() == kPopupTag) {
        eventOnClosePopUpLayout();
        return;
    }
    // Only sends the request. The popup stays up until MT_monthly_card_reward arrives in
    // handleEvent.
    RoleProxy::getInstance()->getMonthCardReward(sender->getTag());
}

// Hides the popup by moving it, not by making it invisible: at twice the parent's width it lies
// off to the right, and eventOnRewardItemIconClick brings it back. Both collect buttons are
// disabled until a chest is shown again.
void MonthlyCardInfoLayer::eventOnClosePopUpLayout() {
    auto& popup = widget("panel_itempopup");
    if (const engine::Node* parent = popup.getParent()) {
        const engine::Size size = parent->getContentSize();
        popup.setPosition({size.width * 2.0f, size.height * 0.5f});
    }
    widget<engine::ListView>("panel_popuplist").removeAllItems();
    for (const char* root : {"senior_reward_root", "junior_reward_root"})
        widget<engine::Button>(&widget(root), "btn_collect").setEnabled(false);
    selectedBox = -1;
}
