/*
 * Pure calculations behind the popups: amounts from elapsed seconds and hourly speeds, row counts,
 * bookmark selection and tile text. No function here keeps state, so a popup can call them again
 * on each tick with fresh numbers.
 */
#include "world/screens/WorldPopupRules.h"

#include <algorithm>
#include <cmath>

#include "config/TextFormat.h"
#include "core/util/SafeCast.h"

namespace WorldPopupRules {

namespace {
constexpr float kSecondsPerHour = 3600;
}

int gatheredAmount(int elapsedSeconds, float speedPerHour, std::uint32_t canCollectMax) {
    // For example, 90 seconds at 100 per hour give 9000 / 3600 = 2.5, which rounds to 3; with a
    // limit of 2 the result is 2.
    float gathered = static_cast<float>(elapsedSeconds) * speedPerHour / kSecondsPerHour;
    if (gathered > static_cast<float>(canCollectMax)) gathered = static_cast<float>(canCollectMax);
    return static_cast<int>(std::lround(gathered));
}

int elapsedOf(double total, int wholeSecondsLeft) {
    // The cast cuts the fraction: a total of 10.5 with 3 seconds left gives 7.
    return static_cast<int>(total - wholeSecondsLeft);
}

float superMineStock(std::uint32_t capacity, float totalSpeedPerHour, int elapsedSeconds) {
    return static_cast<float>(capacity) - totalSpeedPerHour / kSecondsPerHour * static_cast<float>(elapsedSeconds);
}

int shownStock(float stock) {
    return Utils::toIntSaturated(std::round(stock));
}

int superMineGathered(std::uint32_t startCount, int elapsedSeconds, float speedPerHour) {
    // The speed comes from the server: one past an int's range shows as its limit.
    return Utils::toIntSaturated(static_cast<float>(startCount) +
                                 static_cast<float>(elapsedSeconds) * speedPerHour / kSecondsPerHour);
}

std::size_t superMineRows(std::uint32_t armyCount, std::size_t listed) {
    return std::min<std::size_t>(armyCount, listed);
}

std::vector<DataStruct::BookMark> bookmarksOfTab(int tab,
                                                 const std::function<std::vector<DataStruct::BookMark*>(int)>& ofKind) {
    std::vector<DataStruct::BookMark> shown;
    const auto append = [&](int kind) {
        // Null entries are skipped; the rest are copied, so the result does not depend on the
        // source records staying alive.
        for (const DataStruct::BookMark* mark : ofKind(kind))
            if (mark) shown.push_back(*mark);
    };
    if (tab == BT_all) {
        for (int kind :
             {DataStruct::BookMark::BMT_mark, DataStruct::BookMark::BMT_friend, DataStruct::BookMark::BMT_enemy})
            append(kind);
    } else if (tab >= BT_mark && tab <= BT_enemy) {
        // Tab numbers double as kinds here; a tab outside 0 to 3 leaves the list empty.
        append(tab);
    }
    return shown;
}

std::string positionText(float x, float y) {
    return formatText("X:%0.f,Y:%0.f", x, y);
}

}  // namespace WorldPopupRules
