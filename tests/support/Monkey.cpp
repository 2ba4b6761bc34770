/*
 * Draws random input gestures from a seeded engine and helps a caller turn them into concrete
 * targets. next() yields a step holding a raw number, the pick, because the number of candidates
 * is not known when it is drawn. The caller can gather widgets with collectTouchables, narrow them
 * with reachableTouchables and hand them with that pick to chooseTouchable. The choice rests on
 * the pick, the candidates' order and the tally of earlier choices, and takes nothing from the
 * random engine. Repeating a run therefore needs the same seed and the same candidates in the same
 * order.
 */
#include "support/Monkey.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "core/BaseLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace {

// How often each gesture comes, out of the sum: mostly touches, now and then the rarer upsets.
constexpr std::array<std::pair<Monkey::Gesture, int>, 15> kWeights = {{
    {Monkey::Gesture::tapTouchable, 40},
    {Monkey::Gesture::press, 3},
    {Monkey::Gesture::tapAnywhere, 12},
    {Monkey::Gesture::tapMapElement, 4},
    {Monkey::Gesture::drag, 12},
    {Monkey::Gesture::pinch, 4},
    {Monkey::Gesture::wheelPinch, 3},
    {Monkey::Gesture::type, 6},
    {Monkey::Gesture::editKey, 3},
    {Monkey::Gesture::back, 4},
    {Monkey::Gesture::background, 1},
    {Monkey::Gesture::dropConnection, 1},
    {Monkey::Gesture::openScreen, 6},
    {Monkey::Gesture::goHome, 2},
    {Monkey::Gesture::wait, 6},
}};

constexpr std::array<engine::EditKey, 7> kEditKeys = {
    engine::EditKey::backspace, engine::EditKey::deleteForward, engine::EditKey::left, engine::EditKey::right,
    engine::EditKey::home,      engine::EditKey::end,           engine::EditKey::enter};

// Texts that have broken text fields elsewhere: empty, formats, figures out of range, other scripts, cut and
// invalid UTF-8, control characters, one very long word.
const std::array<std::string, 12> kTexts = {
    "",
    "a",
    "%n%s%x%d",
    "-1",
    "99999999999999999999999",
    "Commander 7",
    "\xe6\x8c\x87\xe6\x8c\xa5\xe5\xae\x98",
    "\xf0\x9f\x9a\x80\xf0\x9f\x8c\x8c",
    "\xe6\x8c",
    "\xff\xfe\xc0\x80",
    std::string("a\0b\n\t\r", 6),
    std::string(600, 'W'),
};

}  // namespace

// The seed is kept beside the engine because a std::mt19937_64 cannot give back the seed it was
// started with.
Monkey::Monkey(std::uint64_t seed, engine::Size area) : m_seed(seed), m_area(area), m_random(seed) {}

// An unset or empty variable gives the fixed seed. Text without leading digits is parsed as 0, and
// 0 is then used as the seed.
std::uint64_t Monkey::seedFromEnvironment() {
    if (const char* given = std::getenv("VAXEL_MONKEY_SEED"); given && *given) {
        return std::strtoull(given, nullptr, 10);
    }
    // The test suite plays one known run, so that it passes or fails the same way every time; other seeds are
    // for longer runs by hand.
    constexpr std::uint64_t kSuiteSeed = 11;
    return kSuiteSeed;
}

long Monkey::stepsFromEnvironment(long fallback) {
    if (const char* given = std::getenv("VAXEL_MONKEY_STEPS"); given && *given) {
        // strtol gives 0 for text that is no number, so such text ends at the fallback just as
        // zero and negative counts do; "500x" counts as 500.
        const long steps = std::strtol(given, nullptr, 10);
        if (steps > 0) return steps;
    }
    return fallback;
}

std::optional<std::chrono::minutes> Monkey::timeLimitFromEnvironment() {
    if (const char* given = std::getenv("VAXEL_MONKEY_MINUTES"); given && *given) {
        const long minutes = std::strtol(given, nullptr, 10);
        if (minutes > 0) return std::chrono::minutes(minutes);
    }
    return std::nullopt;
}

// Appends to the list without clearing it, and the root itself is included if it qualifies. An
// invisible node hides its whole subtree, whereas a disabled or untouchable one is left out alone
// and its children are still visited.
void Monkey::collectTouchables(const engine::Node& root, std::vector<const engine::Node*>& into) {
    if (!root.isVisible()) return;
    // As the node is drawn: children below zero first, then the node, then the rest.
    const auto& children = root.getChildren();
    std::size_t index = 0;
    // Stops at the first child at zero or above, so it relies on the children being sorted by
    // local z-order. The index carries on into the last loop, which visits each remaining child
    // once.
    for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
        collectTouchables(*children[index], into);
    }
    if (const auto* widget = dynamic_cast<const engine::Widget*>(&root);
        widget && widget->isTouchEnabled() && widget->isEnabled()) {
        into.push_back(widget);
    }
    for (; index < children.size(); ++index) collectTouchables(*children[index], into);
}

// Expects the list in the drawing order that collectTouchables gives, since a later entry counts
// as lying in front. Each entry must be a Widget, because the casts are unchecked.
std::vector<const engine::Node*> Monkey::reachableTouchables(const std::vector<const engine::Node*>& touchables) {
    std::vector<const engine::Node*> reachable;
    for (std::size_t index = 0; index < touchables.size(); ++index) {
        const auto& widget = static_cast<const engine::Widget&>(*touchables[index]);
        const engine::Size size = widget.getContentSize();
        const engine::Vec2 centre = widget.convertToWorldSpace({size.width / 2, size.height / 2});
        if (!widget.hitTest(centre)) continue;
        bool covered = false;
        // The front widgets include the widget's own touchable children drawn after it: a
        // swallowing button at the centre of a panel makes the panel unreachable.
        for (std::size_t over = index + 1; over < touchables.size() && !covered; ++over) {
            const auto& front = static_cast<const engine::Widget&>(*touchables[over]);
            covered = front.isSwallowTouches() && front.hitTest(centre);
        }
        if (!covered) reachable.push_back(&widget);
    }
    return reachable;
}

namespace {

// A control's name for the tally: the screen it is on, its own name and its tag, which tells apart the controls
// cloned from one template (a ring menu's buttons carry their action, a grid's slots their index).
std::string controlName(const engine::Node& node) {
    // A tag of 0 is left out of the name. Controls with the same screen, name and tag share one
    // tally.
    const std::string own = node.getName() + (node.getTag() != 0 ? "#" + std::to_string(node.getTag()) : "");
    for (const engine::Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
        if (const auto* layer = dynamic_cast<const BaseLayer*>(up)) return layer->getLayerKey() + ">" + own;
    }
    return ">" + own;
}

}  // namespace

const engine::Node* Monkey::chooseTouchable(const std::vector<const engine::Node*>& candidates, std::uint64_t pick) {
    return chooseLeastTapped(candidates, controlName, pick);
}

const engine::Node* Monkey::chooseLeastTapped(const std::vector<const engine::Node*>& candidates,
                                              const std::function<std::string(const engine::Node&)>& nameOf,
                                              std::uint64_t pick) {
    if (candidates.empty()) return nullptr;
    // One tap in four goes to any candidate, so that the often-used controls are still tapped in every state.
    constexpr std::uint64_t kAnyOneIn = 4;
    const engine::Node* chosen = nullptr;
    std::string chosenName;
    // The remainder selects the mode and the quotient the index, so the two do not hang together;
    // with pick % size and four candidates, this branch would always take the first. For example,
    // pick 8 takes index 2 of five candidates, while pick 9 goes to the least tapped and takes
    // index 2 of three.
    if (pick % kAnyOneIn == 0) {
        chosen = candidates[(pick / kAnyOneIn) % candidates.size()];
        chosenName = nameOf(*chosen);
    } else {
        std::vector<std::pair<const engine::Node*, std::string>> least;
        long fewest = 0;
        for (const engine::Node* candidate : candidates) {
            std::string name = nameOf(*candidate);
            const auto tally = m_tapped.find(name);
            const long taps = tally == m_tapped.end() ? 0 : tally->second;
            // A lower count discards what was gathered so far, and equal counts join it. With
            // counts 2, 1, 1 the list ends up holding the second and third candidates. A name not
            // yet in the tally counts as 0, so new controls come first.
            if (least.empty() || taps < fewest) {
                least.clear();
                fewest = taps;
            }
            if (taps == fewest) least.emplace_back(candidate, std::move(name));
        }
        auto& [node, name] = least[(pick / kAnyOneIn) % least.size()];
        chosen = node;
        chosenName = std::move(name);
    }
    // Counts the choice itself, whatever the caller then does with it; a name seen for the first
    // time starts from 0.
    ++m_tapped[chosenName];
    return chosen;
}

float Monkey::between(float low, float high) {
    // The distribution is built anew for each call, so the engine holds all the state that carries
    // over. The standard does not fix how distributions compute their values, so another standard
    // library may give another stream for the same seed.
    return std::uniform_real_distribution<float>(low, high)(m_random);
}

engine::Vec2 Monkey::somewhere() {
    // A little beyond the edges too: fingers slide off the screen.
    constexpr float kMargin = 20;
    // Braces guarantee that x is drawn before y; the order of function arguments in parentheses
    // would be unspecified and could change the stream.
    return {between(-kMargin, m_area.width + kMargin), between(-kMargin, m_area.height + kMargin)};
}

std::string Monkey::someText() {
    // One text in four is random bytes, 1 to 40 of them, which need not be valid UTF-8 and may
    // contain zeros.
    if (std::uniform_int_distribution<int>(0, 3)(m_random) == 0) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(1, 40)(m_random), '\0');
        // Drawn as int and then narrowed, because std::uniform_int_distribution is not defined for
        // char types.
        for (char& byte : bytes) byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(m_random));
        return bytes;
    }
    return kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(m_random)];
}

// The order and number of draws here are part of what a seed means: an added, removed or moved
// draw changes the steps that follow for every seed.
Monkey::Step Monkey::next() {
    int total = 0;
    for (const auto& [gesture, weight] : kWeights) total += weight;
    int roll = std::uniform_int_distribution<int>(0, total - 1)(m_random);
    Step step;
    // Walks the table, taking each weight off the roll until the rest falls inside one. The
    // weights add up to 107; a roll of 45 leaves 5 after the 40 and 2 after the 3, which is below
    // 12 and so gives tapAnywhere.
    for (const auto& [gesture, weight] : kWeights) {
        if (roll < weight) {
            step.gesture = gesture;
            break;
        }
        roll -= weight;
    }
    // The pick, point and delta are drawn for every gesture, even one that has no use for them.
    // The other fields keep their defaults unless the switch below sets them.
    step.pick = m_random();
    step.at = somewhere();
    step.delta = {between(-m_area.width, m_area.width), between(-m_area.height, m_area.height)};
    switch (step.gesture) {
        case Gesture::pinch: step.factor = between(20, 300); break;
        case Gesture::wheelPinch: step.factor = between(0.3f, 3); break;
        case Gesture::type: step.text = someText(); break;
        case Gesture::editKey:
            step.key = kEditKeys[std::uniform_int_distribution<std::size_t>(0, kEditKeys.size() - 1)(m_random)];
            break;
        // Mostly short spells away; now and then one long enough for the game to reconnect on its return.
        case Gesture::background: step.seconds = between(0, 1) < 0.8f ? between(0.1f, 30) : between(60, 400); break;
        case Gesture::wait: step.seconds = between(0.05f, 3); break;
        case Gesture::press: step.seconds = between(0.3f, 2); break;
        case Gesture::goHome: step.toWorld = between(0, 1) < 0.5f; break;
        default: break;
    }
    return step;
}

// Shows the raw pick, not the widget or screen it led to, and for typed text the byte count alone,
// as the bytes may not be printable. Coordinates lose their fraction towards zero, so -3.7 reads
// as -3.
std::string Monkey::describe(const Step& step) {
    const auto point = [](engine::Vec2 at) {
        return "(" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + ")";
    };
    switch (step.gesture) {
        case Gesture::tapTouchable: return "tap touchable #" + std::to_string(step.pick);
        case Gesture::press:
            return "press touchable #" + std::to_string(step.pick) + " for " + std::to_string(step.seconds) + " s";
        case Gesture::tapAnywhere: return "tap at " + point(step.at);
        case Gesture::tapMapElement: return "tap map element #" + std::to_string(step.pick);
        case Gesture::drag: return "drag from " + point(step.at) + " by " + point(step.delta);
        case Gesture::pinch: return "pinch at " + point(step.at) + " from " + std::to_string(step.factor);
        case Gesture::wheelPinch: return "wheel pinch at " + point(step.at) + " by " + std::to_string(step.factor);
        case Gesture::type: return "type " + std::to_string(step.text.size()) + " bytes";
        case Gesture::editKey: return "edit key " + std::to_string(static_cast<int>(step.key));
        case Gesture::back: return "back";
        case Gesture::background: return "background for " + std::to_string(step.seconds) + " s";
        case Gesture::dropConnection: return "drop the connection";
        case Gesture::openScreen: return "open screen #" + std::to_string(step.pick);
        case Gesture::goHome: return step.toWorld ? "go to the world map" : "go to the home base";
        case Gesture::wait: return "wait " + std::to_string(step.seconds) + " s";
    }
    // Reached for a value that is none of the enumerators. The switch has no default, which lets a
    // compiler warn when a new gesture lacks its line.
    return "?";
}
