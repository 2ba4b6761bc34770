// The input of the monkey journey: a seeded stream of random gestures (taps on whatever can be touched or anywhere,
// long presses, drags, pinches, typing, edit and back keys, spells in the background, dropped connections, screens
// opened by key). It only decides; the journey plays each gesture through the real touch path. The same seed gives the
// same stream, so a failing run is repeated with the seed that it printed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/TextReceiver.h"

namespace engine {
class Node;
}

class Monkey {
public:
    enum class Gesture {
        tapTouchable,  // the centre of a shown, touch-enabled widget
        press,         // a finger held on one, as for a tip
        tapAnywhere,
        tapMapElement,  // an element of the world map (a city, a mine, a relic), when the map is shown
        drag,
        pinch,       // two fingers moving apart or together
        wheelPinch,  // a pinch without fingers, as the mouse wheel gives
        type,
        editKey,
        back,
        background,
        dropConnection,
        openScreen,  // a screen of the table, by key
        goHome,      // the home base or the world map, as the HUD switches between them
        wait,
    };

    struct Step {
        Gesture gesture = Gesture::wait;
        engine::Vec2 at;
        engine::Vec2 delta;
        // How much a pinch scales, or how far apart its fingers start.
        float factor = 1;
        std::string text;
        engine::EditKey key = engine::EditKey::backspace;
        double seconds = 0;
        // Picks one of several candidates (widgets, screens) once the journey knows how many there are.
        std::uint64_t pick = 0;
        bool toWorld = false;
    };

    Monkey(std::uint64_t seed, engine::Size area);

    Step next();
    std::uint64_t seed() const { return m_seed; }

    // One line on the gesture, for the report of a failed run.
    static std::string describe(const Step& step);
    // The seed of VAXEL_MONKEY_SEED, else a fresh one.
    static std::uint64_t seedFromEnvironment();
    // The steps of VAXEL_MONKEY_STEPS, else the fallback.
    static long stepsFromEnvironment(long fallback);
    // The minutes of VAXEL_MONKEY_MINUTES, after which a run stops early however many steps are left; else none.
    static std::optional<std::chrono::minutes> timeLimitFromEnvironment();
    // Every shown, enabled and touch-enabled widget below the root, in drawing order.
    static void collectTouchables(const engine::Node& root, std::vector<const engine::Node*>& into);
    // Of those, the ones that a tap at their centre would reach: they take that point themselves and no
    // swallowing widget drawn over them takes it first. (Listeners that are no widgets are not known here.)
    static std::vector<const engine::Node*> reachableTouchables(const std::vector<const engine::Node*>& touchables);
    // One of the candidates for a tap, by the pick of a step: mostly one of those tapped least so far (a widget
    // counts by its name, its tag and the screen it is on, so that the controls made from one template, a ring
    // menu's buttons or a grid's slots, count apart), so that the taps spread over every control there is rather
    // than over the few that are on most screens; now and then any. Null when there is none.
    const engine::Node* chooseTouchable(const std::vector<const engine::Node*>& candidates, std::uint64_t pick);
    // The same choice over any candidates, counted by the caller's name for each (an element of the world map by
    // what its sign shows, so that an element whose state changed counts as new).
    const engine::Node* chooseLeastTapped(const std::vector<const engine::Node*>& candidates,
                                          const std::function<std::string(const engine::Node&)>& nameOf,
                                          std::uint64_t pick);

private:
    float between(float low, float high);
    engine::Vec2 somewhere();
    std::string someText();

    std::uint64_t m_seed;
    engine::Size m_area;
    std::mt19937_64 m_random;
    // How often each candidate has been chosen, by its name.
    std::unordered_map<std::string, long> m_tapped;
};
