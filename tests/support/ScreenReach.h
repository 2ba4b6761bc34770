// Which screens of the screen table a random run has shown, and how each came: by a touch, opened by its key (or
// a scene change by key), or by the game itself (an answer, a timer, the back key, typing, a reconnect). A screen
// counts for the way that brought it, each time it is shown anew: opened, shown again after it was hidden or
// covered by another scene. A screen keeps the way that brought it for as long as it lives: a popup opened by key
// that a tap uncovers, that a tap brings back to by leaving the scene above, or that moves into the next scene on
// the UI manager's top layer, has not been reached by that tap. Only what the UI manager carries straight into a
// new scene (the notice strip) comes again with that scene, in the way of the step that brought the scene. The
// table is walked as it stands, so a screen that joins it is counted by itself.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class Node;
}

class ScreenReach {
public:
    enum class Way { taps, key, itself };
    static constexpr std::size_t kWays = 3;

    // Notes the screens of the running scene that were not shown after the last step as reached: those that came
    // with this step in its way, the others in the way that brought them.
    void note(Way way, const engine::Node* scene);

    std::size_t reached(Way way) const { return m_reached[index(way)].size(); }
    bool wasReached(Way way, const std::string& key) const { return m_reached[index(way)].contains(key); }
    // The keys of the table not reached in that way, in text order.
    std::vector<std::string> missing(Way way) const;
    // One line: how many of the table's screens came each way, and which never came by a touch.
    std::string summary() const;

private:
    static std::size_t index(Way way) { return static_cast<std::size_t>(way); }

    // A screen seen so far that still lives: its table key, the way that brought it, the scene it was last seen
    // in, and whether it was shown after the last step.
    struct Seen {
        engine::WeakRef<const engine::Node> node;
        std::string key;
        Way way;
        const engine::Node* scene;
        bool shown;
    };

    std::array<std::set<std::string>, kWays> m_reached;
    std::map<const engine::Node*, Seen> m_seen;
};
