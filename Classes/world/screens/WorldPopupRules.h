// The arithmetic of the world popups, kept apart from their widgets: what a gathering march has gathered, what a
// super mine still holds and what the player's army there has taken, and which bookmarks a tab of the list shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/state/WorldRecords.h"

namespace WorldPopupRules {

// ---- Gathering at a mine ----
// What the march has gathered after `elapsedSeconds` at `speedPerHour`, never above what it can carry.
int gatheredAmount(int elapsedSeconds, float speedPerHour, std::uint32_t canCollectMax);
// The whole seconds a countdown has run: its total less the whole seconds left.
int elapsedOf(double total, int wholeSecondsLeft);

// ---- Super mines ----
// The stock left once the mine has been gathered for `elapsedSeconds` at `totalSpeedPerHour`.
float superMineStock(std::uint32_t capacity, float totalSpeedPerHour, int elapsedSeconds);
// The stock as it is shown: rounded, halves away from zero.
int shownStock(float stock);
// What an army has gathered: its count at the start plus `elapsedSeconds` at `speedPerHour`, cut to a whole.
int superMineGathered(std::uint32_t startCount, int elapsedSeconds, float speedPerHour);
// The occupants' rows: as many as the mine counts, but never more than the list holds.
std::size_t superMineRows(std::uint32_t armyCount, std::size_t listed);

// ---- Bookmarks ----
enum BookMarkTab : int { BT_all = 0, BT_mark = 1, BT_friend = 2, BT_enemy = 3 };
inline constexpr int kBookMarkTabs = 4;
// The bookmarks of a tab, copied: tab 0 shows the marks, then the friends, then the enemies; each other tab its own
// kind. `ofKind` gives a kind's bookmarks in display order.
std::vector<DataStruct::BookMark> bookmarksOfTab(int tab,
                                                 const std::function<std::vector<DataStruct::BookMark*>(int)>& ofKind);
// A tile as the bookmark screens write it: "X:12,Y:34".
std::string positionText(float x, float y);

}  // namespace WorldPopupRules
