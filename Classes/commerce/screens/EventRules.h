// The arithmetic of the event screens, apart from any widget: event times against the server clock, the weekly
// score bar, and the points of a scoring rule as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/state/PlayerRecords.h"

class Param;

namespace EventRules {

// Seconds from now to an event time. Event times count as their low 32 bits, read as a signed number.
inline std::int64_t secondsUntil(std::uint64_t time, std::int64_t now) {
    return static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(time))) - now;
}

// Whether the second after an event time began since the last look at the clock, in (since, now]. A screen that
// looks once per second of frame time can step over a whole second of the server's clock, so a second is not missed
// for falling between two looks, nor counted twice for two looks within it.
inline bool secondAfterCameSince(std::uint64_t time, std::int64_t since, std::int64_t now) {
    return secondsUntil(time, since) >= 0 && secondsUntil(time, now) <= -1;
}

// Where the weekly list row of an event stands.
enum class ListState { hidden, announced, running };
ListState listState(const DataStruct::EventData& event, std::int64_t now);

// The score bar of a stage: the last level reached (-1 for none) and how far the bar is filled, 0 to 100. A level
// counts as reached when the score is above it; a negative score counts as 0.
struct Progress {
    int last = -1;
    float percent = 0;
};
Progress progressOf(const std::vector<int>& levels, int score);
// Whether a score level counts as reached: the score is above it, a negative score counting as 0.
inline bool isReached(int level, int score) {
    return level < (score < 0 ? 0 : score);
}

// The points of a scoring rule, given in ten-thousandths, as a stream writes a float: 5000 reads "0.5".
std::string rulePoints(int value);

// A copy of the first event of that id and kind from the player's event list; none when the list lacks it. The
// kind matters: ordinary events and weekly activities number their ids apart, so one id may name one of each.
std::optional<DataStruct::EventData> findEvent(std::uint32_t eventId, int kind);

// The weekly activity a weekly screen was opened for: its event id (int) in the parameter. Without a parameter or
// such an activity, an empty record: id 0, kind 1, no times and no stage.
DataStruct::EventData openedActivity(const Param* param);

// The stage position "i/n": i counts from 1; a stage missing from the list reads n + 1.
std::string stagePosition(const DataStruct::EventData& event);

}  // namespace EventRules
