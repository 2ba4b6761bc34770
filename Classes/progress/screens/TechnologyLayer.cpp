/*
 * Sets up four category entries, each pushing the tree screen with its category as the parameter,
 * and shows the running research on the entry of its category. init hides the state panels and
 * then calls showRunning; later events on the channel call it again, whatever the message holds.
 * Between events a timer watch keeps the time text current.
 */
#include "progress/screens/TechnologyLayer.h"

#include "config/Localization.h"
#include "config/rows/TechnologyItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Text.h"
#include "progress/screens/ResearchRules.h"
#include "progress/screens/TechnologyTreeLayer.h"

const std::string& TechnologyLayer::getKey() {
    static const std::string key = "csd/ResearchLayer.csb";
    return key;
}

// The suffixes do not follow the category numbers: category 2 uses entry_3, 3 uses entry_1 and 4
// uses entry_2. Both the click set-up and showRunning go through this mapping, so they agree on
// the entry.
std::string TechnologyLayer::entryName(int category) {
    switch (category) {
        case 1: return "panel_item_entry";
        case 2: return "panel_item_entry_3";
        case 3: return "panel_item_entry_1";
        case 4: return "panel_item_entry_2";
        default: return {};
    }
}

TechnologyLayer::TechnologyLayer() : BaseLayer(getKey()) {}

bool TechnologyLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel);
    for (int category = 1; category <= 4; ++category) {
        auto& entry = widget(entryName(category));
        entry.setTag(category);
        entry.setTouchEnabled(true);
        onClick(entry, [category] {
            SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
            // Pushed as any screen is by default: a popup with its banner over this one.
            LayerPush push(TechnologyTreeLayer::getKey());
            push.title = Localization::getInstance()->getLocalization("TechnologyTree.layerTitle");
            push.param = Param::createParam(category);
            EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
        });
        // The panel starts hidden, and showRunning reveals it for one category at most.
        if (auto* state = findWidget<engine::Widget>(&entry, "panel_state")) state->setVisible(false);
    }
    showRunning();
    return true;
}

void TechnologyLayer::handleEvent(BaseMessage&) {
    showRunning();
}

void TechnologyLayer::showRunning() {
    // The former watch is dropped before anything else, so the early returns below leave no
    // callback behind for a research that is no longer running.
    m_watch = engine::Subscription();
    const TechnologyItem* running = ResearchRules::runningRow();
    if (!running) return;
    auto* entry = findWidget<engine::Widget>(entryName(running->m_MagicOwner));
    auto* state = entry ? findWidget<engine::Widget>(entry, "panel_state") : nullptr;
    if (!state) return;
    state->setVisible(true);
    widget<engine::Text>(state, "word_state_name")
        .setString(Localization::getInstance()->getLocalization(running->m_MagicName));
    auto& time = widget<engine::Text>(state, "word_time");
    const std::string timer = ResearchRules::timerName(*running);
    // The text is filled at once from the timer's present value, without waiting for the watch to
    // report.
    if (const DataStruct::TimerItem* item = TimerManager::getInstance()->getTimerItem(timer))
        time.setString(Utils::getTimeFormt(static_cast<int>(item->m_time)));
    m_watch = TimerManager::getInstance()->watchTimer(
        timer, Utils::getMemoryAddress(this), [state, &time](const DataStruct::TimerItem& item) {
            time.setString(Utils::getTimeFormt(static_cast<int>(item.m_time)));
            // When the time runs out the panel hides itself, without needing an event.
            if (item.m_time <= 0) state->setVisible(false);
        });
}
