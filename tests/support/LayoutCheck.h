// A look at one drawn frame of a screen, as a player looks at it. The check watches a frame being drawn, then names
// what is wrong in it: a text whose lines leave its box or the panel it sits on, an English word broken inside, a
// Chinese line that starts with closing punctuation or ends with an opening one, two texts over each other, a
// button or text under the chat strip, the stand-in picture of a missing one, and, in the Chinese set, Latin words
// that neither the Chinese text file nor a name gives.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/DrawProbe.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

enum class LayoutRule {
    leavesItsBox,
    leavesItsPanel,
    wordBrokenInside,
    misplacedPunctuation,
    textsOverlap,
    underTheChatStrip,
    standInPicture,
    notFromTheChineseTexts,
};
std::string_view ruleName(LayoutRule rule);

struct LayoutFinding {
    LayoutRule rule;
    // The text or the picture concerned, cut short, and the names of the nodes down to it.
    std::string text;
    std::string where;
    // For two things over each other, the other one.
    std::string other;
};

class LayoutCheck : public engine::DrawProbe {
public:
    struct Language {
        bool chinese = false;
        // In the Chinese set: the Latin words that a text may hold (those of the Chinese texts, and of names).
        std::set<std::string, std::less<>> latinWords;
    };
    // The Latin words of the texts, as the Chinese check reads them.
    static std::set<std::string, std::less<>> latinWordsOf(const std::vector<std::string>& texts);

    void enter(const engine::Node& node, const engine::DrawState& state, const engine::Renderer& renderer) override;
    void leave(const engine::Node& node) override;

    // What the frames watched so far show wrong.
    std::vector<LayoutFinding> findings(const Language& language) const;

private:
    enum class Kind { text, button, cover, picture };
    // One thing drawn, in drawing order.
    struct Seen {
        Kind kind = Kind::text;
        std::size_t order = 0;
        std::string name;  // a text's text, a picture's name
        std::string where;
        // World space, cut to what the clips let through; empty when nothing of it shows.
        std::vector<engine::Rect> parts;
        // A text: its lines' characters, where its lines leave its own box (empty when none do), the panel it sits
        // on (in world space; none when of no size), and whether it belongs to the chat strip's own layer.
        std::vector<std::u32string> lines;
        std::string outOfBox;
        engine::Rect panel;
        bool inHud = false;
        bool inScrollingWorld = false;
    };
    struct Open {
        const engine::Node* node = nullptr;
        bool hidden = false;
        engine::Rect plate;       // the panel that this node's texts sit on
        engine::Rect titlePlate;  // a button's, for its title
        bool inHud = false;
        bool inScrollingWorld = false;
    };

    void seeText(const engine::Label& label, const engine::DrawState& state, engine::Rect clip, const Open& open);
    std::string pathHere(const engine::Node& node) const;
    // Whether a picture drawn after one thing and before another hides all of the area (with `outsideHud`, only one
    // outside the chat strip's layers counts).
    bool coveredBetween(const engine::Rect& area, std::size_t after, std::size_t before, bool outsideHud = false) const;

    std::vector<Open> m_open;
    std::vector<Seen> m_seen;
    std::vector<engine::Rect> m_strips;
    std::vector<std::size_t> m_stripOrders;
    std::size_t m_order = 0;
};
