// Which screens of the screen table a random run has shown, and how each came: by a touch, opened by its key (or
// a scene change by key), or by the game itself (an answer, a timer, the back key, typing, a reconnect). A screen
// counts for a way when a step of that way shows it where it was not shown before: newly opened, shown again, or
// carried into a new scene (the HUD and the notice strip go with the scene). The table is walked as it stands, so
// a screen that joins it is counted by itself.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class ScreenReach {
public:
    enum class Way { taps, key, itself };
    static constexpr std::size_t kWays = 3;

    // Notes the screens shown in the scene that were not shown there after the last step as reached in that way.
    void note(Way way, const engine::Node* scene);

    std::size_t reached(Way way) const { return m_reached[index(way)].size(); }
    bool wasReached(Way way, const std::string& key) const { return m_reached[index(way)].contains(key); }
    // The keys of the table not reached in that way, in text order.
    std::vector<std::string> missing(Way way) const;
    // One line: how many of the table's screens came each way, and which never came by a touch.
    std::string summary() const;

private:
    static std::size_t index(Way way) { return static_cast<std::size_t>(way); }

    std::array<std::set<std::string>, kWays> m_reached;
    // The screens shown after the last step, by their scene and node: a screen that stays open is not reached
    // again.
    std::set<std::pair<const engine::Node*, const engine::Node*>> m_shown;
};
