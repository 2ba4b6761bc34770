// A look at one drawn frame of a screen, as a player looks at it. The check watches a frame being drawn, then names
// what is wrong in it: a text whose lines leave its box or the panel it sits on, an English word broken inside, a
// Chinese line that starts with closing punctuation or ends with an opening one, two texts over each other, a text
// that a picture drawn after it hides, a button or text under the chat strip (or a button sitting on it), the
// stand-in picture of a missing one, a plain disc left where a picture belongs, a text whose glyphs come out too
// small to read on the phone's own pixels, a title bar that shows no title, and, in the Chinese set, Latin words that
// neither the Chinese text file nor a name gives. Asked to, it also finds a full screen (one under a title bar or one
// that hides the whole window, whose content reaches across most of a phone's room, where a dialog does not) that
// leaves an empty band of rows, taller than a fifth of the room between its title bar and the chat strip, where the
// frame's rows run on flat (each repeats the one above it: a bare backdrop, the inside of an empty panel or of a list
// short of rows).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/DrawProbe.h"

namespace engine {
class Label;
class Node;
struct Image;
}  // namespace engine

enum class LayoutRule {
    leavesItsBox,
    leavesItsPanel,
    wordBrokenInside,
    misplacedPunctuation,
    textsOverlap,
    textUnderAPicture,
    underTheChatStrip,
    underTheNotice,
    standInPicture,
    plainDisc,
    notFromTheChineseTexts,
    emptyBand,
    tooSmallToRead,
    untitledTitleBar,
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
    // The Latin words a text of the Chinese set may hold: those of the chosen language's texts, of the names that
    // players, guilds and bookmarks are given in the samples, and the marks that every language shows ("3.4K").
    static std::set<std::string, std::less<>> chineseSetLatinWords();

    // The check watches the first frame drawn under it. To find the texts that lie under pictures, it then has the
    // same frame drawn twice more, once without its texts and once with nothing but them, and compares the three.
    enum class Pass { watch, withoutTexts, textsOnly };
    void setPass(Pass pass) { m_pass = pass; }
    void compareFrames(const engine::Image& whole, const engine::Image& withoutTexts, const engine::Image& textsOnly,
                       engine::Size design);
    // After the watched frame (while the check is the probe): draws the director's frame the three ways and compares
    // them.
    void drawAndCompare();

    void enter(const engine::Node& node, const engine::DrawState& state, engine::Renderer& renderer) override;
    void leave(const engine::Node& node, engine::Renderer& renderer) override;

    // Whether a full screen's empty bands count (off by default: a screen laid out for one height may be checked
    // on the heights it must fill).
    void setBandsChecked(bool checked) { m_bandsChecked = checked; }

    // What the frames watched so far show wrong.
    std::vector<LayoutFinding> findings(const Language& language) const;

private:
    enum class Kind { text, button, cover, picture, disc };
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
        // Each inked character's box, with the character, where it shows; and those that something drawn later
        // hides, with their boxes (found by compareFrames).
        std::vector<std::pair<char32_t, engine::Rect>> characters;
        std::u32string hidden;
        std::vector<engine::Rect> hiddenBoxes;
        std::string outOfBox;
        // A text: the size its glyphs come out at on the frame, when that is too small to read (else empty).
        std::string tooSmall;
        engine::Rect panel;
        bool inHud = false;
        bool inScrollingWorld = false;
        // A button or picture: whether a clip cuts part of it away.
        bool cut = false;
        // The outermost screen that the thing belongs to (none outside every screen).
        const engine::Node* screen = nullptr;
    };
    struct Open {
        const engine::Node* node = nullptr;
        bool hidden = false;
        engine::Rect plate;       // the panel that this node's texts sit on
        engine::Rect titlePlate;  // a button's, for its title
        bool inHud = false;
        bool inScrollingWorld = false;
        const engine::Node* screen = nullptr;
        // The banner that the node belongs to (none outside every banner).
        const engine::Node* banner = nullptr;
    };

    void seeText(const engine::Label& label, const engine::DrawState& state, engine::Rect clip, const Open& open);
    void muteFor(engine::Renderer& renderer) const;
    std::string pathHere(const engine::Node& node) const;
    // The characters of a text that pictures hide, less those of a scrolling map's text that what stands over the
    // map hides.
    std::u32string hiddenByPictures(const Seen& text) const;
    // Whether a picture drawn after one thing and before another hides all of the area (with `outsideHud`, only one
    // outside the chat strip's layers counts).
    bool coveredBetween(const engine::Rect& area, std::size_t after, std::size_t before, bool outsideHud = false) const;
    // The tallest empty band of the screen in front, when it is a full screen and the band is too tall.
    std::optional<LayoutFinding> emptyBand() const;

    Pass m_pass = Pass::watch;
    bool m_watched = false;
    // While drawing a pass: whether each open node is a label.
    std::vector<bool> m_openLabels;
    // And the outermost screen each belongs to (none outside every screen).
    std::vector<const engine::Node*> m_openScreens;
    std::vector<Open> m_open;
    std::vector<Seen> m_seen;
    // Where each thing that draws anything lies, with its drawing order: what a plain disc may carry.
    std::vector<std::pair<std::size_t, engine::Rect>> m_drawnInOrder;
    // The figures drawn in a bitmap font too small to read: their text, where they hang and their size.
    struct Figures {
        std::string text;
        std::string where;
        std::string tooSmall;
    };
    std::vector<Figures> m_smallFigures;
    std::vector<engine::Rect> m_strips;
    std::vector<std::size_t> m_stripOrders;
    // The bar of the server's notices, while one crosses it.
    std::vector<engine::Rect> m_noticeBars;
    std::size_t m_order = 0;
    // The outermost screen drawn last: the one in front, whose texts a picture must not hide. What lies under the
    // screen in front is hidden by it on purpose.
    const engine::Node* m_frontScreen = nullptr;

    // For the empty bands: what each screen draws outside the chat strip's layers (how far its content reaches tells
    // a full screen from a dialog), and the title bars that banners put over screens.
    struct Drawn {
        engine::Rect area;
        const engine::Node* screen = nullptr;
        bool list = false;
        bool opaque = false;
    };
    bool m_bandsChecked = false;
    // Found by compareFrames: for each row of the frame, from the top, whether it repeats the row above.
    std::vector<bool> m_repeatsRowAbove;
    float m_rowsPerPoint = 1;
    std::vector<Drawn> m_drawn;
    std::vector<std::pair<const engine::Node*, engine::Rect>> m_titleBars;
    // Each title bar drawn by a banner, with the screen it stands over (and that screen's key), where it was drawn,
    // and whether its title showed any words.
    struct TitleBar {
        const engine::Node* banner = nullptr;
        const engine::Node* owner = nullptr;
        std::string screen;
        std::string where;
        std::size_t order = 0;
        engine::Rect area;
        bool titled = false;
    };
    std::vector<TitleBar> m_bannerBars;
};
