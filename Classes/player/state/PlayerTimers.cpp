/*
 * Registers a countdown with the shared TimerManager under its key; a left of 30 gives current
 * second 30 and last second 31.
 */
#include "player/state/PlayerTimers.h"

#include "core/TimerManager.h"

namespace PlayerTimers {

void startCountdown(const std::string& key, std::int64_t left, std::uint32_t total) {
    DataStruct::TimerItem item;
    item.m_time = static_cast<double>(left);
    item.m_curSecond = static_cast<int>(left);
    item.m_lastSecond = static_cast<int>(left) + 1;
    item.m_total = total;
    TimerManager::getInstance()->addTimer(key, item);
}

}  // namespace PlayerTimers
