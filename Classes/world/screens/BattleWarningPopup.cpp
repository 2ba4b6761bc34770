/*
 * Shows the warnings held by RoleProxy as list rows, with the army id as the link between the two.
 * Each row and its position text carry that id as their tag, and the timer and the touch handlers
 * look the warning up by it again, so no pointer to a warning is kept between calls. initPanel
 * prepares the list and the timer, and setListView builds all rows anew, at the start and on the
 * two warning list messages. In between, updateTimer rewrites just the remaining times. A
 * completed tap leads either to the detail popup or to the map.
 */
#include "world/screens/BattleWarningPopup.h"

#include <algorithm>
#include <limits>

#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/CastleLayer.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/WorldPopupRules.h"

namespace {

constexpr const char* kItemName = "panel_pop_item";
constexpr const char* kPositionName = "word_pos";
using Brief = DataStruct::BattleWarningBrief;

// Gives null when the army has no warning any more, which callers must expect because rows can
// outlive their warnings. With duplicate ids the first one wins. The pointer leads into
// RoleProxy's list, so use it at once and do not store it.
const Brief* briefOf(int armyId) {
    for (const Brief& brief : RoleProxy::getInstance()->m_battleWarnings)
        if (static_cast<int>(brief.m_commander.m_armyId) == armyId) return &brief;
    return nullptr;
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

std::string timeLeftText(const Brief& brief) {
    return Utils::getTimeFormt(
        BattleWarningPopup::secondsLeft(brief.m_arriveTime, TimerManager::getInstance()->getSeverTime()));
}

}  // namespace

const std::string& BattleWarningPopup::getKey() {
    static const std::string key = "csd/BattleWarningPopup.csb";
    return key;
}

std::string BattleWarningPopup::attackerName(const Brief& brief) {
    const auto& commander = brief.m_commander;
    return Utils::guildTaggedName(commander.m_guildShortName, commander.m_name);
}

// The difference is taken in 64 bits and then limited to what an int holds. Arrival 1000 at time
// 940 gives 60; at time 1010 the difference is -10 and the result 0.
int BattleWarningPopup::secondsLeft(std::uint32_t arrival, std::int64_t now) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{arrival} - now, 0, std::numeric_limits<int>::max()));
}

BattleWarningPopup::BattleWarningPopup() : BaseLayer(getKey()) {}

BattleWarningPopup::~BattleWarningPopup() = default;

bool BattleWarningPopup::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    initPanel();
    return true;
}

void BattleWarningPopup::initPanel() {
    m_list = &widget<engine::ListView>("panel_pop_list");
    engine::Widget& model = widget("panel_pop_item");
    // The rows are made from this model by pushBackDefaultItem, so it must be set before
    // setListView runs. onTouch recognises a row by the model's name, kItemName.
    m_list->setItemModel(&model);
    m_list->removeAllItems();
    m_list->setClippingEnabled(true);
    m_list->setBounceEnabled(true);
    m_list->setScrollBarEnabled(false);
    setListView(true);
    // The callback uses this layer, so the subscription must not outlive it.
    keep(TimerManager::getInstance()->subscribe([this](float seconds, const void*) { updateTimer(seconds); }, this));
    BaseLayer::onClick("btn_exit", [this] {
        click();
        Utils::removePopupSelf(this);
    });
}

void BattleWarningPopup::setListView(bool fromTop) {
    if (!m_list) return;
    // Read before the rows are removed, since emptying the list can move its inner container.
    const float rememberedY = m_list->getInnerContainerPosition().y;
    m_list->removeAllItems();
    auto texts = Localization::getInstance();
    for (Brief& brief : RoleProxy::getInstance()->m_battleWarnings) {
        // Cleared for every warning, also for those beyond the row limit; that is why the loop
        // goes on with continue instead of stopping at kMostRows.
        brief.m_isActive = false;
        if (m_list->getItemCount() >= kMostRows) continue;
        const bool scouting = brief.m_type == Brief::BWT_scout;
        const int armyId = static_cast<int>(brief.m_commander.m_armyId);
        m_list->pushBackDefaultItem();
        engine::Widget* item = m_list->getItems().back();
        item->setTag(armyId);
        item->setVisible(true);
        // A scouting run has no detail to open, so its row takes no touches; its position text
        // below still does.
        item->setTouchEnabled(!scouting);
        item->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
        widget<engine::Text>(item, "word_result")
            .setString(texts->getLocalization(scouting ? "beenScouted.BattleWarningPopup"
                                                       : "beenAttacked.BattleWarningPopup"));
        auto& position = widget<engine::Text>(item, kPositionName);
        position.setString(WorldPopupRules::positionText(static_cast<float>(brief.m_x), static_cast<float>(brief.m_y)));
        position.setTouchEnabled(true);
        // The position text carries the army id as well, because onTouch receives the touched
        // widget and not its row.
        position.setTag(armyId);
        position.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
        // The attacker's name takes the place of %s in the translated sentence.
        widget<engine::Text>(item, "word_info")
            .setString(texts->getLocalization(
                scouting ? "beenScoutedBy.BattleWarningPopup" : "beenAttackedBy.BattleWarningPopup", "%s",
                attackerName(brief)));
        widget<engine::Text>(item, "word_time").setString(timeLeftText(brief));
    }
    m_list->refreshView();
    if (fromTop) {
        m_list->jumpToTop();
    } else {
        // Bouncing can leave the container above 0, and restoring that would keep the list pulled
        // out of place. A remembered -120 is restored as it is, while 15 becomes 0.
        m_list->setInnerContainerPosition({m_list->getInnerContainerPosition().x, std::min(rememberedY, 0.0f)});
    }
    // Sent after the loop, when all the warnings are already marked as seen.
    Utils::sendLayerMessage(CastleLayer::kChannel, LayerMessage::MT_battle_warning_changed);
}

// The text is worked out anew from the arrival time, not counted down from the last one, so late
// or missed ticks add no error. A row whose warning has gone keeps its last text until the list is
// rebuilt.
void BattleWarningPopup::updateTimer(float /*seconds*/) {
    if (!m_list) return;
    for (const auto& item : m_list->getItems()) {
        if (const Brief* brief = briefOf(item->getTag()))
            widget<engine::Text>(item.get(), "word_time").setString(timeLeftText(*brief));
    }
}

void BattleWarningPopup::onTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    // The tracker gets each event before the sender's name is looked at, and only a touch it
    // accepts goes further.
    if (!m_tap.track(*sender, type)) return;
    if (sender->getName() == kItemName) {
        onClick(sender);
    } else if (sender->getName() == kPositionName) {
        if (const Brief* brief = briefOf(sender->getTag())) jumpTo(*brief);
    }
}

// The army id in the row's tag is all that the detail layer is given. The parameter object is a
// temporary that lives until the call has ended.
void BattleWarningPopup::onClick(engine::Widget* item) {
    click();
    Utils::createPopup(BattleWarningLayer::getKey(),
                       Localization::getInstance()->getLocalization("layerTitle.BattleWarningLayer"),
                       Param::createParam(item->getTag()).get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void BattleWarningPopup::jumpTo(const Brief& brief) {
    const int x = static_cast<int>(brief.m_x);
    const int y = static_cast<int>(brief.m_y);
    // Outside the home base the map is told directly to centre on the tile, and the popup closes
    // to show it. From the home base the broadcast asks for the world map at that position.
    if (UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_castle) {
        BigMapAction action;
        action.action = BigMapAction::A_centre;
        action.rect = engine::Rect(x, y, 1, 1);
        EventManager::getInstance()->dipatcherEvent(CampaignTimeLayer::kMapChannel, action);
        Utils::removePopup(true);
        return;
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_pos, Param::createParam(x, y, 0));
}

void BattleWarningPopup::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    // Switching the list on starts at the top; switching it off rebuilds the rows but keeps the
    // scroll position.
    if (layerMessage->type == LayerMessage::MT_warning_list_on) setListView(true);
    if (layerMessage->type == LayerMessage::MT_warning_list_off) setListView(false);
}
