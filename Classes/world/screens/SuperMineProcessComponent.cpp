/*
 * Starts from the gathered amount at the time of setData and adds to it each frame, so initUI must
 * bind a text before anything shows.
 */
#include "world/screens/SuperMineProcessComponent.h"

#include <cmath>

#include "config/Localization.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "world/state/SuperMineProxy.h"

namespace {
constexpr float kSecondsPerHour = 3600;
}

SuperMineProcessComponent::~SuperMineProcessComponent() {
    unscheduleUpdate();
}

void SuperMineProcessComponent::initUI(engine::Text* text) {
    m_text = text;
}

void SuperMineProcessComponent::setData(const DataStruct::SuperMineArmyInfo& army) {
    m_army = army;
    // With 100 gathered, 1800 seconds on the timer and a speed of 200 an hour, the start is 100 +
    // 1800 * 200 / 3600 = 200. Without a timer the former amount stays.
    if (const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(SuperMineProxy::kMyArmyTimer)) {
        m_amount = static_cast<float>(army.m_getCount) +
                   static_cast<float>(timer->m_curSecond) * army.m_collectSpeed / kSecondsPerHour;
    }
    if (army.m_roleId == RoleProxy::getInstance()->m_roleInfo.m_roleId) {
        scheduleUpdate(0);
        m_counting = true;
    } else {
        stop();
    }
}

void SuperMineProcessComponent::stop() {
    unscheduleUpdate();
    m_counting = false;
}

void SuperMineProcessComponent::update(float dt) {
    // The fraction is kept in m_amount and only the shown number is rounded, so slow speeds still
    // add up.
    m_amount += m_army.m_collectSpeed / kSecondsPerHour * dt;
    if (m_text)
        m_text->setString(Localization::getInstance()->getLocalization("hasMineCount.superMine", "%d",
                                                                       static_cast<int>(std::lround(m_amount))));
}
