/*
 * Shows one ordinary event's name and full description, taken from the event row whose id arrives
 * as the popup's parameter. init() fills both texts once, and the exit button plays a sound and
 * removes the popup.
 */
#include "commerce/screens/EventDefaultDetailLayer.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EventBaseItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"

const std::string& EventDefaultDetailLayer::getKey() {
    static const std::string key(Res::path_EventDetailLayer_1);
    return key;
}

EventDefaultDetailLayer::EventDefaultDetailLayer() : BaseLayer(getKey()) {}

EventDefaultDetailLayer::~EventDefaultDetailLayer() = default;

bool EventDefaultDetailLayer::init() {
    if (!BaseLayer::init()) return false;
    auto& title = widget<engine::Text>("word_title");
    auto& content = widget<engine::Text>("word_content");
    // Without an event id or its row both texts stay empty.
    title.setString({});
    content.setString({});
    int eventId = 0;
    // The id must name a row of the eventbase table; a weekly activity's id belongs to another
    // table and would find nothing or a different event.
    if (Param::read(getParam(), eventId)) {
        if (const auto* row = ItemManager::getInstance()->getItem<EventBaseItem>(Item::IT_eventbase, eventId)) {
            auto texts = Localization::getInstance();
            // The row holds localization keys, not finished text, so both fields go through
            // Localization.
            title.setString(texts->getLocalization(row->m_Name));
            content.setString(texts->getLocalization(row->m_DesDetail));
        }
    }
    onClick("btn_exit", [this] { onCloseBtnClick(); });
    return true;
}

void EventDefaultDetailLayer::onCloseBtnClick() {
    SoundManager::getInstance()->playEffect("UI_01");
    Utils::removePopupSelf(this);
}
