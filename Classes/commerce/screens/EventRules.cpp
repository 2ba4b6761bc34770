/*
 * Rules the event screens share, kept apart from widgets: the phase an event is in, how far a
 * score fills a bar of levels, and lookups among the events RoleProxy holds. Events are returned
 * as copies, so they outlast a change of the proxy's list.
 */
#include "commerce/screens/EventRules.h"

#include <algorithm>
#include <sstream>

#include "config/TextFormat.h"
#include "core/Param.h"
#include "player/state/RoleProxy.h"

namespace EventRules {

// Hidden is tested first, so an event past its overTime is never called running. The opening
// second itself already counts as running.
ListState listState(const DataStruct::EventData& event, std::int64_t now) {
    if (secondsUntil(event.m_preTime, now) > 0 || secondsUntil(event.m_overTime, now) < 1) return ListState::hidden;
    if (secondsUntil(event.m_openTime, now) < 1) return ListState::running;
    return ListState::announced;
}

// Each level takes an equal part of the bar, whatever its distance in points. With levels 100,
// 200, 400 and 800, a score of 300 has reached index 1 and half the span to 400, giving 2 * 25 +
// 0.5 * 25 = 62.5 percent. Levels must rise, as the last reached index wins.
Progress progressOf(const std::vector<int>& levels, int score) {
    Progress progress;
    const int count = static_cast<int>(levels.size());
    if (count == 0) return progress;
    score = std::max(score, 0);
    int lastLevel = 0;
    for (int i = 0; i < count; ++i) {
        if (isReached(levels[static_cast<std::size_t>(i)], score)) {
            progress.last = i;
            lastLevel = levels[static_cast<std::size_t>(i)];
        }
    }
    const int next = progress.last < count - 1 ? progress.last + 1 : count - 1;
    const float step = 100.0f / static_cast<float>(count);
    // Past the last level the span to the "next" one is 0: that level's part is then whole.
    const std::int64_t span = static_cast<std::int64_t>(levels[static_cast<std::size_t>(next)]) - lastLevel;
    const float part =
        span == 0 ? 1.0f : static_cast<float>(static_cast<std::int64_t>(score) - lastLevel) / static_cast<float>(span);
    const float percent = static_cast<float>(progress.last + 1) * step + part * step;
    // With the last of four levels reached the sum is 125, so the clamp is what makes it 100.
    progress.percent = std::clamp(percent, 0.0f, 100.0f);
    return progress;
}

// The stream drops trailing zeros: 15000 gives "1.5" and 10000 gives "1".
std::string rulePoints(int value) {
    std::ostringstream out;
    out << static_cast<float>(value) / 10000.0f;
    return out.str();
}

std::optional<DataStruct::EventData> findEvent(std::uint32_t eventId, int kind) {
    for (const auto& event : RoleProxy::getInstance()->m_events) {
        if (event.m_eventId == eventId && event.m_eventType == kind) return event;
    }
    return std::nullopt;
}

DataStruct::EventData openedActivity(const Param* param) {
    int eventId = 0;
    if (Param::read(param, eventId)) {
        if (auto event = findEvent(static_cast<std::uint32_t>(eventId), DataStruct::EventData::ET_weekly))
            return *event;
    }
    // A found event is always weekly, so the type ET_activity tells the caller that none was
    // found.
    DataStruct::EventData empty;
    empty.m_eventType = DataStruct::EventData::ET_activity;
    return empty;
}

std::string stagePosition(const DataStruct::EventData& event) {
    const auto& ids = event.m_childIds;
    const auto found = std::ranges::find(ids, event.m_child.m_childId);
    // Counted from 1: stage 8 among 7, 8 and 9 gives "2/3".
    const auto position = static_cast<int>(found - ids.begin()) + 1;
    return formatText("%d/%d", position, static_cast<int>(ids.size()));
}

}  // namespace EventRules
