#include "support/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "base/ResourceNames.h"
#include "config/LocalizationManager.h"
#include "core/BaseLayer.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/ZoomScrollView.h"

namespace {

using engine::Rect;

// A pixel of rounding on either side of a box is no fault.
constexpr float kSlack = 2;
// A button stands clear of the chat strip by this much: one that touches the strip, or dips under it by any more
// than rounding, is pressed for the strip (or the strip for it). A button cut by the clip of its list only needs to
// stay off the strip.
constexpr float kStripRounding = 0.5f;
constexpr float kStripClearance = 4;
// Two texts overlap when their ink shares more than this much room both ways.
constexpr float kOverlapWidth = 3;
constexpr float kOverlapHeight = 2;
// Below this opacity a text or button is not counted as seen; from this one a drawn picture hides what lies under.
constexpr int kSeenOpacity = 40;
constexpr int kCoveringOpacity = 200;
// Comparing the frames: a pixel of the texts' own frame is ink when it stands this far (the sum over the colour
// channels) from the ground, the faint edges of the strokes left out; it shows in the whole frame unless that frame
// is within this of the one without texts there. A character with at least this much ink is hidden when two thirds
// of its ink do not show.
constexpr int kInkDistance = 240;
constexpr int kUnchangedDistance = 24;
constexpr int kFewestInkedPixels = 8;
// The smallest font a player reads on the phone, in the frame's own pixels: the font's size as the text is drawn (a
// size it shrank to included), scaled by the nodes it hangs in and by the frame. A bitmap font (the counts on item
// frames) is as large as its ascent, from the top of its line to the baseline.
constexpr float kSmallestReadablePixels = 10;
// Texts are shown cut to this many bytes in a finding.
constexpr std::size_t kShownBytes = 60;

// The size in the frame's pixels of a font of that size drawn so; empty when it is readable, else what it comes to.
std::string tooSmallWhenDrawn(const engine::DrawState& state, float fontSize) {
    const engine::Director& director = engine::Director::get();
    const float frameScale =
        director.getDesignSize().width > 0 ? director.getFrameSize().width / director.getDesignSize().width : 1;
    const float pixels = std::hypot(state.toWorld.c, state.toWorld.d) * fontSize * frameScale;
    if (pixels >= kSmallestReadablePixels) return {};
    const long tenths = std::lround(pixels * 10);
    return "drawn at " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " px";
}

std::string shortened(std::string_view text) {
    std::string shown(text.substr(0, kShownBytes));
    // Not in the middle of a character.
    while (!shown.empty() && shown.size() < text.size() &&
           (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
        shown.pop_back();
    for (char& c : shown) {
        if (c == '\n') c = ' ';
    }
    return shown;
}

Rect intersection(const Rect& one, const Rect& other) {
    const float left = std::max(one.minX(), other.minX());
    const float bottom = std::max(one.minY(), other.minY());
    const float right = std::min(one.maxX(), other.maxX());
    const float top = std::min(one.maxY(), other.maxY());
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

bool isEmpty(const Rect& rect) {
    return rect.size.width <= 0 || rect.size.height <= 0;
}

bool contains(const Rect& outer, const Rect& inner, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

bool isLatinLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= 0xC0 && c <= 0x24F);
}

bool isBlank(char32_t c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == 0x3000;
}

// Marks that close a phrase, which no line may begin with, and marks that open one, which no line may end with.
constexpr std::u32string_view kClosingMarks = U"。，、；：！？）》」』】〕〉”’・．,.;:!?)]}%";
constexpr std::u32string_view kOpeningMarks = U"（《「『【〔〈“‘([{";

std::string utf8Of(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) engine::appendUtf8(out, c);
    return out;
}

// The runs of Latin letters in a text.
std::vector<std::string> latinWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Where the lines of a laid-out text break inside a word: two letters that stand side by side in the text and end
// one line and begin the next. Empty when every break falls at a blank or a mark, or when the lines are not the
// text's characters in order (an ellipsis stands for the end).
std::string brokenWord(const std::u32string& text, const std::vector<std::u32string>& lines) {
    std::size_t at = 0;
    std::size_t lastOfLine = std::u32string::npos;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t index = 0; index < lines[line].size(); ++index) {
            const char32_t c = lines[line][index];
            while (at < text.size() && text[at] != c) {
                if (!isBlank(text[at]) && text[at] != 0xAD) return {};
                ++at;
            }
            if (at == text.size()) return {};
            if (index == 0 && line > 0 && lastOfLine != std::u32string::npos && at == lastOfLine + 1 &&
                isLatinLetterOrDigit(text[lastOfLine]) && isLatinLetterOrDigit(c)) {
                return utf8Of(lines[line - 1]) + " / " + utf8Of(lines[line]);
            }
            if (index + 1 == lines[line].size()) lastOfLine = at;
            ++at;
        }
    }
    return {};
}

// A line that begins with a closing mark or ends with an opening one, else empty.
std::string misplacedMark(const std::vector<std::u32string>& lines) {
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::u32string& characters = lines[line];
        if (characters.empty()) continue;
        if (line > 0 && kClosingMarks.find(characters.front()) != std::u32string_view::npos)
            return "a line starts with " + utf8Of(characters.substr(0, 1)) + ": " + utf8Of(characters);
        if (line + 1 < lines.size() && kOpeningMarks.find(characters.back()) != std::u32string_view::npos)
            return "a line ends with " + utf8Of(characters.substr(characters.size() - 1)) + ": " + utf8Of(characters);
    }
    return {};
}

bool isHudLayer(const engine::Node& node) {
    const auto* layer = dynamic_cast<const BaseLayer*>(&node);
    return layer &&
           (layer->getLayerKey() == Res::path_TopAndBottomLayer || layer->getLayerKey() == Res::path_TopBannerLayer);
}

bool isBanner(const engine::Node& node) {
    const auto* layer = dynamic_cast<const BaseLayer*>(&node);
    return layer && layer->getLayerKey() == Res::path_TopBannerLayer;
}

// Whether a text shows any words: a title of blanks is none.
bool showsWords(const engine::Node& node) {
    const auto* shown = dynamic_cast<const engine::Text*>(&node);
    return shown && !std::ranges::all_of(engine::decodeUtf8(shown->getString()), isBlank);
}

bool isMainHud(const engine::Node& node) {
    const auto* layer = dynamic_cast<const BaseLayer*>(&node);
    return layer && layer->getLayerKey() == Res::path_TopAndBottomLayer;
}

bool isNoticeStrip(const engine::Node& node) {
    const auto* layer = dynamic_cast<const BaseLayer*>(&node);
    return layer && layer->getLayerKey() == Res::path_ScrollingNoticeLayer;
}

// The strip of the server's notices floats over every screen, whether a notice crosses it or it waits with its bar
// hidden: the screen under it is still the one in front. Its bar has a rule of its own.
bool floatsOverScreens(const engine::Node& node) {
    return isNoticeStrip(node);
}

bool isStandInPicture(const engine::Node& node) {
    static const std::string kStandIn = "img_common.png";
    const auto endsWithStandIn = [](const std::string& name) { return name.ends_with(kStandIn); };
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node))
        return endsWithStandIn(image->getImageName());
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
        return endsWithStandIn(panel->getBackgroundImage());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        if (sprite->getSpriteFrame() &&
            sprite->getSpriteFrame() == engine::SpriteFrameCache::shared().getSpriteFrameByName(Res::img_common))
            return true;
        return sprite->getTexture() && endsWithStandIn(sprite->getTexture()->getPath());
    }
    return false;
}

// The plain discs that a layout puts where an icon goes, for the screen to fill: shown with nothing on them, the
// icon is missing. The sprite that draws the picture is looked at (a picture widget draws through one of its own).
std::string_view plainDiscOf(const engine::Node& node) {
    static constexpr std::string_view kDiscs[] = {"icon_circle.png", "icon_circle_grey.png"};
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getSpriteFrame()) return {};
    auto& frames = engine::SpriteFrameCache::shared();
    for (std::string_view disc : kDiscs) {
        if (sprite->getSpriteFrame() == frames.getSpriteFrameByName(std::string(disc))) return disc;
    }
    return {};
}

// Whether the node draws anything of its own (a container draws nothing but its children).
bool drawsOfItsOwn(const engine::Node& node) {
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
        return !panel->getBackgroundImage().empty() || panel->getBackgroundColor().a > 0;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return !image->getImageName().empty();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getTexture() != nullptr;
    return dynamic_cast<const engine::Label*>(&node) || dynamic_cast<const engine::BitmapFontLabel*>(&node) ||
           dynamic_cast<const engine::NineSliceSprite*>(&node) || dynamic_cast<const engine::ProgressSprite*>(&node) ||
           dynamic_cast<const engine::ParticleEmitter*>(&node) ||
           dynamic_cast<const engine::SkeletonAnimation*>(&node) || dynamic_cast<const engine::Button*>(&node) ||
           dynamic_cast<const engine::CheckBox*>(&node) || dynamic_cast<const engine::LoadingBar*>(&node);
}

// Whether the node draws a picture or a plain colour that hides what was drawn before it.
bool covers(const engine::Node& node, const engine::DrawState& state) {
    if (state.opacity < kCoveringOpacity) return false;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) {
        return !panel->getBackgroundImage().empty() ||
               panel->getBackgroundColor().a * state.opacity / 255 >= kCoveringOpacity;
    }
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return !image->getImageName().empty();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getTexture() != nullptr;
    return dynamic_cast<const engine::Button*>(&node) != nullptr;
}

// The plate that the texts inside the node sit on: a panel with a background, a picture cut in nine, a button.
bool isPlate(const engine::Node& node) {
    if (node.getContentSize().width <= 0 || node.getContentSize().height <= 0) return false;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
        return !panel->getBackgroundImage().empty() || panel->getBackgroundColor().a > 0;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return image->isNineSliceEnabled();
    return dynamic_cast<const engine::Button*>(&node) != nullptr;
}

// Whether the node draws anything a player sees as part of its screen: a text, a button, a picture, a panel with a
// picture or colour behind it, a bar, a field or a list.
bool drawsSomething(const engine::Node& node) {
    if (node.getContentSize().width <= 0 || node.getContentSize().height <= 0) return false;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
        return dynamic_cast<const engine::ScrollView*>(&node) || !panel->getBackgroundImage().empty() ||
               panel->getBackgroundColor().a > 0;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return !image->getImageName().empty();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getTexture() != nullptr;
    return dynamic_cast<const engine::Label*>(&node) || dynamic_cast<const engine::Button*>(&node) ||
           dynamic_cast<const engine::CheckBox*>(&node) || dynamic_cast<const engine::LoadingBar*>(&node) ||
           dynamic_cast<const engine::Slider*>(&node) || dynamic_cast<const engine::TextField*>(&node) ||
           dynamic_cast<const engine::ZoomScrollView*>(&node);
}

// A panel or picture behind nearly all of the room, with at most a margin round it, is the screen's backdrop.
bool isBackdrop(const Rect& area, const Rect& room) {
    constexpr float kBackdropShare = 0.9f;
    const Rect shared = intersection(area, room);
    return shared.size.width >= room.size.width * kBackdropShare &&
           shared.size.height >= room.size.height * kBackdropShare;
}

bool isList(const engine::Node& node) {
    return dynamic_cast<const engine::ScrollView*>(&node) || dynamic_cast<const engine::ZoomScrollView*>(&node);
}

// A band of empty rows is a fault when it is taller than this share of the room between the title bar and the
// chat strip.
constexpr float kLargestBandShare = 0.2f;
// The least height from the lowest to the highest thing a full screen draws: a little over five sixths of the room
// between the bars of a 640 x 960 phone. Dialogs, however tall, stay below it.
constexpr float kFullScreenSpread = 720;
// A row is flat ground where it differs from the row above in no more than a few pixels (a star, a stray sparkle),
// each by little more than the rounding of a stretched picture.
constexpr int kFlatRowDistance = 12;
constexpr int kFewestChangedInARow = 2;
constexpr int kChangedShareOfARow = 200;

// Names that players typed, and texts that they wrote, as the gallery's samples and the journeys' fixtures give
// them: a player sees them as written, in any language.
constexpr const char* kNamesInTheSamples[] = {
    // Commanders.
    "Commander Vega",
    "Commander Ash",
    "Vega Maren",
    "Lyra Stone",
    "Lyra Chen",
    "Mira Solen",
    "Tarin Vosk",
    "Dag Horne",
    "Orin Kell",
    "Orin Tal",
    "Sela Crane",
    "Sela Quist",
    "Nova Reyes",
    "Ilse Moran",
    "Ilsa Varn",
    "Garrick Holt",
    "Kade Orion",
    "Bram Ketter",
    "Rook Danner",
    // Guilds and their tags.
    "Nova Vanguard",
    "NVA",
    "Red Axis",
    "RAX",
    "Solar Wardens",
    "SOL",
    "Iron Halo",
    "IHO",
    "Deep Drift",
    "ORB",
    "ORN",
    // Bookmarks and a mail that players named.
    "Home field",
    "Ally at the gate",
    "Vega's gate",
    "Vega Bastion",
    "Rally at the fortress",
    // A chat line that a player wrote.
    "Rally at the north gate!",
};

// Latin letters that the screens show in every language: the number abbreviations ("1.2K", "3.4M", "5.6B"), the
// hourly rate ("3000/h"), the level marks ("LV3", "LV.3"), the VIP badge ("V2"), the guild technology's tier tabs
// ("I(2)", "II(0)"), the dungeon grades S, A and B, and the names of the account services.
constexpr const char* kLatinOfEveryLanguage[] = {"K", "M",  "B", "h", "LV",     "V",
                                                 "I", "II", "S", "A", "Google", "Facebook"};

}  // namespace

std::string_view ruleName(LayoutRule rule) {
    switch (rule) {
        case LayoutRule::leavesItsBox: return "a text leaves its box";
        case LayoutRule::leavesItsPanel: return "a text leaves its panel";
        case LayoutRule::wordBrokenInside: return "a word is broken inside";
        case LayoutRule::misplacedPunctuation: return "a line starts with a closing mark or ends with an opening one";
        case LayoutRule::textsOverlap: return "two texts overlap";
        case LayoutRule::textUnderAPicture: return "a text lies under a picture";
        case LayoutRule::underTheChatStrip: return "under the chat strip";
        case LayoutRule::underTheNotice: return "under the notice strip";
        case LayoutRule::standInPicture: return "the stand-in picture";
        case LayoutRule::plainDisc: return "a plain disc where a picture belongs";
        case LayoutRule::notFromTheChineseTexts: return "Latin words in the Chinese set";
        case LayoutRule::emptyBand: return "an empty band across a full screen";
        case LayoutRule::tooSmallToRead: return "a text too small to read";
        case LayoutRule::untitledTitleBar: return "a title bar without its title";
    }
    return "?";
}

std::set<std::string, std::less<>> LayoutCheck::latinWordsOf(const std::vector<std::string>& texts) {
    std::set<std::string, std::less<>> words;
    for (const std::string& text : texts) {
        for (std::string& word : latinWords(text)) words.insert(std::move(word));
    }
    return words;
}

// The Latin words a text of the Chinese set may hold: those of the Chinese texts, and of the names that the
// samples give players, guilds and the server's own texts (a name is shown as it was typed).
std::set<std::string, std::less<>> LayoutCheck::chineseSetLatinWords() {
    std::vector<std::string> texts;
    for (const auto& [textKey, text] : LocalizationManager::readChosenLanguage()) texts.push_back(text);
    texts.insert(texts.end(), std::begin(kNamesInTheSamples), std::end(kNamesInTheSamples));
    texts.insert(texts.end(), std::begin(kLatinOfEveryLanguage), std::end(kLatinOfEveryLanguage));
    return latinWordsOf(texts);
}

void LayoutCheck::muteFor(engine::Renderer& renderer) const {
    if (m_openLabels.empty()) {
        renderer.setMuted(false);
        return;
    }
    const bool label = m_openLabels.back();
    // Only the texts of the screen in front are looked at for what hides them: the ink of those of the screens
    // under it, which its panels hide, would be counted as theirs.
    const bool inFront = m_openScreens.back() == m_frontScreen;
    renderer.setMuted(m_pass == Pass::withoutTexts ? label : !(label && inFront));
}

void LayoutCheck::enter(const engine::Node& node, const engine::DrawState& state, engine::Renderer& renderer) {
    if (m_pass != Pass::watch) {
        m_openLabels.push_back(dynamic_cast<const engine::Label*>(&node) != nullptr);
        const engine::Node* screen = m_openScreens.empty() ? nullptr : m_openScreens.back();
        if (!screen && dynamic_cast<const BaseLayer*>(&node)) screen = &node;
        m_openScreens.push_back(screen);
        muteFor(renderer);
        return;
    }
    if (m_watched) return;
    Open open;
    open.node = &node;
    if (!m_open.empty()) {
        const Open& parent = m_open.back();
        open.hidden = parent.hidden;
        open.plate = parent.plate;
        open.inHud = parent.inHud;
        open.inScrollingWorld = parent.inScrollingWorld;
        open.screen = parent.screen;
        open.banner = parent.banner;
        // A part that a button draws itself, its title, is none of its children.
        if (!isEmpty(parent.titlePlate) &&
            !std::ranges::any_of(parent.node->getChildren(), [&](const auto& child) { return child.get() == &node; }))
            open.plate = parent.titlePlate;
        // A stencil shapes what its clipping node shows and is itself never seen.
        if (const auto* clipper = dynamic_cast<const engine::ClippingNode*>(parent.node);
            clipper && clipper->getStencil() == &node)
            open.hidden = true;
    }
    if (isHudLayer(node)) open.inHud = true;
    if (isBanner(node)) open.banner = &node;
    if (!open.screen && dynamic_cast<const BaseLayer*>(&node)) {
        open.screen = &node;
        // Whose texts what floats over it must not hide.
        if (!floatsOverScreens(node)) m_frontScreen = &node;
    }
    if (dynamic_cast<const engine::ZoomScrollView*>(&node)) open.inScrollingWorld = true;
    const Rect clip = renderer.getClipRect();
    const Rect box = state.toWorld.bounds({{0, 0}, node.getContentSize()});
    const bool seen = !open.hidden && state.opacity >= kSeenOpacity;
    if (seen) {
        ++m_order;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) seeText(*label, state, clip, open);
        if (const auto* figures = dynamic_cast<const engine::BitmapFontLabel*>(&node);
            figures && figures->getFont() && !figures->getString().empty() && !isEmpty(intersection(box, clip))) {
            if (std::string small = tooSmallWhenDrawn(state, figures->getFont()->getBase()); !small.empty())
                m_smallFigures.push_back({figures->getString(), pathHere(node), std::move(small)});
        }
        const bool pressable =
            dynamic_cast<const engine::Button*>(&node) || dynamic_cast<const engine::CheckBox*>(&node);
        if (drawsOfItsOwn(node) && !isEmpty(intersection(box, clip)))
            m_drawnInOrder.emplace_back(m_order, intersection(box, clip));
        const std::string_view disc = plainDiscOf(node);
        if (pressable || covers(node, state) || isStandInPicture(node) || !disc.empty()) {
            Seen thing;
            thing.kind = isStandInPicture(node) ? Kind::picture
                         : !disc.empty()        ? Kind::disc
                         : pressable            ? Kind::button
                                                : Kind::cover;
            thing.order = m_order;
            thing.name = disc.empty() ? node.getName() : std::string(disc);
            thing.where = pathHere(node);
            if (const Rect shown = intersection(box, clip); !isEmpty(shown)) {
                thing.parts.push_back(shown);
                thing.cut = !contains(shown, box, 0);
            }
            thing.inHud = open.inHud;
            thing.inScrollingWorld = open.inScrollingWorld;
            thing.screen = open.screen;
            if (!thing.parts.empty()) {
                m_seen.push_back(thing);
                // A button hides what lies under it as a picture does.
                if (thing.kind != Kind::cover && covers(node, state)) {
                    thing.kind = Kind::cover;
                    m_seen.push_back(std::move(thing));
                }
            }
        }
        // The title of a banner's bar: words in it, or none.
        if (open.banner && node.getName() == "word_title" && showsWords(node)) {
            for (TitleBar& bar : m_bannerBars) {
                if (bar.banner == open.banner) bar.titled = true;
            }
        }
        if (open.screen && isNoticeStrip(*open.screen) && node.getName() == "noticeBg" &&
            !isEmpty(intersection(box, clip)))
            m_noticeBars.push_back(intersection(box, clip));
        const bool isStrip = node.getName() == "panel_chat_layer" || (open.inHud && node.getName() == "panel_bottom");
        if (isStrip && !isEmpty(intersection(box, clip))) {
            m_strips.push_back(intersection(box, clip));
            m_stripOrders.push_back(m_order);
        }
        if (const Rect shown = intersection(box, clip); !isEmpty(shown)) {
            if (open.inHud && node.getName() == "panel_top") {
                m_titleBars.emplace_back(open.screen, shown);
                if (open.banner) {
                    const auto* owner = dynamic_cast<const BaseLayer*>(open.screen);
                    m_bannerBars.push_back({open.banner, open.screen, owner ? owner->getLayerKey() : std::string(),
                                            pathHere(node), m_order, shown});
                }
            } else if (!open.inHud && drawsSomething(node)) {
                m_drawn.push_back({shown, open.screen, isList(node), covers(node, state)});
            }
        }
        // A table's own size is that of its rows; it shows them through its view.
        if (const auto* table = dynamic_cast<const engine::ZoomScrollView*>(&node); table && !open.inHud) {
            const Rect view = intersection(state.toWorld.bounds({{0, 0}, table->getViewSize()}), clip);
            if (!isEmpty(view)) m_drawn.push_back({view, open.screen, true, false});
        }
        // A skeleton has no size of its own: it shows what its pose draws.
        if (const auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(&node); skeleton && !open.inHud) {
            const Rect posed =
                state.toWorld.bounds(const_cast<engine::SkeletonAnimation*>(skeleton)->getSkeletonBounds());
            if (const Rect shown = intersection(posed, clip); !isEmpty(shown))
                m_drawn.push_back({shown, open.screen, false, false});
        }
    }
    // A button is the plate of its title only: what hangs among its children (a caption under a slot) sits on
    // the button's own plate.
    if (isPlate(node)) {
        if (dynamic_cast<const engine::Button*>(&node)) {
            open.titlePlate = box;
        } else {
            open.plate = box;
        }
    }
    m_open.push_back(open);
}

void LayoutCheck::leave(const engine::Node&, engine::Renderer& renderer) {
    if (m_pass != Pass::watch) {
        if (!m_openLabels.empty()) m_openLabels.pop_back();
        if (!m_openScreens.empty()) m_openScreens.pop_back();
        muteFor(renderer);
        return;
    }
    if (m_watched || m_open.empty()) return;
    m_open.pop_back();
    // One frame is watched: the later ones are drawn for the comparison.
    if (m_open.empty()) m_watched = true;
}

void LayoutCheck::drawAndCompare() {
    engine::Director& director = engine::Director::get();
    m_pass = Pass::watch;
    const auto whole = director.readFrame();
    m_pass = Pass::withoutTexts;
    const auto withoutTexts = director.readFrame();
    m_pass = Pass::textsOnly;
    const auto textsOnly = director.readFrame();
    m_pass = Pass::watch;
    if (whole && withoutTexts && textsOnly) compareFrames(*whole, *withoutTexts, *textsOnly, director.getDesignSize());
}

void LayoutCheck::compareFrames(const engine::Image& whole, const engine::Image& withoutTexts,
                                const engine::Image& textsOnly, engine::Size design) {
    if (whole.width != withoutTexts.width || whole.width != textsOnly.width || whole.height != textsOnly.height ||
        whole.height != withoutTexts.height || whole.width == 0 || design.width <= 0 || design.height <= 0)
        return;
    const auto distance = [](engine::Color one, engine::Color other) {
        return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b);
    };
    // The ground that the texts alone are drawn on: the clear colour, as most corners show it.
    const engine::Color corners[] = {textsOnly.at(0, 0), textsOnly.at(textsOnly.width - 1, 0),
                                     textsOnly.at(0, textsOnly.height - 1),
                                     textsOnly.at(textsOnly.width - 1, textsOnly.height - 1)};
    engine::Color ground = corners[3];
    for (const engine::Color& corner : corners) {
        if (std::ranges::count_if(corners, [&](engine::Color other) { return distance(corner, other) == 0; }) >= 2)
            ground = corner;
    }
    const float across = static_cast<float>(whole.width) / design.width;
    const float down = static_cast<float>(whole.height) / design.height;
    // Which rows of the frame repeat the row above them: where they run on, nothing is drawn but flat ground (a
    // panel's fill and its sides go straight down, a slow shading changes little from one row to the next).
    m_rowsPerPoint = down;
    m_repeatsRowAbove.assign(static_cast<std::size_t>(whole.height), false);
    const int fewestChanged = std::max(kFewestChangedInARow, whole.width / kChangedShareOfARow);
    for (int y = 1; y < whole.height; ++y) {
        int changed = 0;
        for (int x = 0; x < whole.width && changed <= fewestChanged; ++x) {
            if (distance(whole.at(x, y), whole.at(x, y - 1)) > kFlatRowDistance) ++changed;
        }
        m_repeatsRowAbove[static_cast<std::size_t>(y)] = changed <= fewestChanged;
    }
    for (Seen& text : m_seen) {
        if (text.kind != Kind::text || text.screen != m_frontScreen) continue;
        for (const auto& [character, box] : text.characters) {
            // Where a text drawn before this one has a character too, the ink may be the earlier one's, which a
            // picture under this text hides: only the rest of the box tells.
            std::vector<Rect> earlier;
            for (const Seen& other : m_seen) {
                if (other.order >= text.order || other.kind != Kind::text || other.screen != m_frontScreen) continue;
                for (const auto& [otherCharacter, otherBox] : other.characters) {
                    if (!isEmpty(intersection(otherBox, box))) earlier.push_back(otherBox);
                }
            }
            const auto ownInk = [&](int x, int y) {
                const engine::Vec2 point{(static_cast<float>(x) + 0.5f) / across,
                                         design.height - (static_cast<float>(y) + 0.5f) / down};
                return std::ranges::none_of(earlier, [&](const Rect& other) { return other.containsPoint(point); });
            };
            const int left = std::max(0, static_cast<int>(std::floor(box.minX() * across)));
            const int right = std::min(whole.width, static_cast<int>(std::ceil(box.maxX() * across)));
            const int top = std::max(0, static_cast<int>(std::floor((design.height - box.maxY()) * down)));
            const int bottom = std::min(whole.height, static_cast<int>(std::ceil((design.height - box.minY()) * down)));
            int inked = 0;
            int unseen = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (distance(textsOnly.at(x, y), ground) <= kInkDistance || !ownInk(x, y)) continue;
                    ++inked;
                    if (distance(whole.at(x, y), withoutTexts.at(x, y)) <= kUnchangedDistance) ++unseen;
                }
            }
            if (inked >= kFewestInkedPixels && unseen * 3 > inked * 2) {
                text.hidden += character;
                text.hiddenBoxes.push_back(box);
            }
        }
    }
}

void LayoutCheck::seeText(const engine::Label& label, const engine::DrawState& state, Rect clip, const Open& open) {
    if (label.getLineCount() == 0) return;
    Seen text;
    text.kind = Kind::text;
    text.order = m_order;
    text.name = label.getString();
    text.where = pathHere(label);
    text.panel = open.plate;
    text.inHud = open.inHud;
    text.inScrollingWorld = open.inScrollingWorld;
    text.screen = open.screen;
    const engine::Size box = label.getDimensions();
    text.tooSmall = tooSmallWhenDrawn(
        state, label.getFont() ? static_cast<float>(label.getFont()->getSize()) : label.getFontSize());
    for (std::size_t line = 0; line < label.getLineCount(); ++line) {
        std::u32string characters;
        for (const auto& placed : label.getLayout().lines[line].glyphs) characters += placed.character;
        text.lines.push_back(characters);
        const Rect own = label.getLineRect(line);
        if (own.size.width <= 0) continue;
        const Rect world = state.toWorld.bounds(own);
        const Rect shown = intersection(world, clip);
        if (isEmpty(shown)) continue;
        text.parts.push_back(shown);
        const auto& glyphs = label.getLayout().lines[line].glyphs;
        for (std::size_t index = 0; index < glyphs.size(); ++index) {
            if (isBlank(glyphs[index].character)) continue;
            const float start = glyphs[index].x;
            const float end = index + 1 < glyphs.size() ? glyphs[index + 1].x : own.size.width;
            if (end <= start) continue;
            const Rect box = intersection(
                state.toWorld.bounds({own.minX() + start, own.minY(), end - start, own.size.height}), clip);
            if (!isEmpty(box)) text.characters.emplace_back(glyphs[index].character, box);
        }
        const bool tooWide = box.width > 0 && (own.minX() < -kSlack || own.maxX() > box.width + kSlack);
        const bool tooHigh = box.height > 0 && (own.minY() < -kSlack || own.maxY() > box.height + kSlack);
        if (text.outOfBox.empty() && (tooWide || tooHigh)) {
            text.outOfBox =
                "line " + std::to_string(line + 1) + " takes " + std::to_string(std::lround(own.size.width)) + " x " +
                std::to_string(std::lround(own.size.height)) + " at " + std::to_string(std::lround(own.minX())) + "," +
                std::to_string(std::lround(own.minY())) + " of a box of " + std::to_string(std::lround(box.width)) +
                " x " + std::to_string(std::lround(box.height));
        }
    }
    if (!text.parts.empty()) m_seen.push_back(std::move(text));
}

std::string LayoutCheck::pathHere(const engine::Node& node) const {
    std::string path;
    for (const Open& open : m_open) {
        if (!open.node->getName().empty()) path += open.node->getName() + "/";
        if (const auto* layer = dynamic_cast<const BaseLayer*>(open.node)) path = layer->getLayerKey() + ":";
    }
    return path + (node.getName().empty() ? std::string("(label)") : node.getName());
}

bool LayoutCheck::coveredBetween(const Rect& area, std::size_t after, std::size_t before, bool outsideHud) const {
    return std::ranges::any_of(m_seen, [&](const Seen& thing) {
        return thing.kind == Kind::cover && thing.order > after && thing.order < before &&
               !(outsideHud && thing.inHud) &&
               std::ranges::any_of(thing.parts, [&](const Rect& part) { return contains(part, area, 0); });
    });
}

// A map scrolls under the bars and panels that stand over it: what they hide of its texts shows once it is
// scrolled on, and only what hides them among the map's own parts is a fault.
std::u32string LayoutCheck::hiddenByPictures(const Seen& text) const {
    if (!text.inScrollingWorld) return text.hidden;
    std::u32string hidden;
    for (std::size_t index = 0; index < text.hidden.size(); ++index) {
        const engine::Vec2 middle = text.hiddenBoxes[index].center();
        const bool underWhatStandsOver = std::ranges::any_of(m_seen, [&](const Seen& thing) {
            return thing.kind == Kind::cover && thing.order > text.order && !thing.inScrollingWorld &&
                   std::ranges::any_of(thing.parts, [&](const Rect& part) { return part.containsPoint(middle); });
        });
        if (!underWhatStandsOver) hidden += text.hidden[index];
    }
    return hidden;
}

std::vector<LayoutFinding> LayoutCheck::findings(const Language& language) const {
    std::vector<LayoutFinding> found;
    const auto add = [&found](LayoutRule rule, const Seen& thing, std::string other = {}) {
        found.push_back({rule, shortened(thing.name), thing.where, std::move(other)});
    };
    for (const Figures& figures : m_smallFigures)
        found.push_back({LayoutRule::tooSmallToRead, shortened(figures.text), figures.where, figures.tooSmall});
    std::vector<const Seen*> texts;
    for (const Seen& thing : m_seen) {
        if (thing.kind == Kind::picture) add(LayoutRule::standInPicture, thing);
        if (thing.kind == Kind::disc) {
            // Something drawn after the disc over its middle is what it carries (or hides it).
            const engine::Vec2 middle = thing.parts.front().center();
            const bool carries = std::ranges::any_of(m_drawnInOrder, [&](const auto& drawn) {
                return drawn.first > thing.order && drawn.second.containsPoint(middle);
            });
            if (!carries) add(LayoutRule::plainDisc, thing);
        }
        if (thing.kind != Kind::text) continue;
        texts.push_back(&thing);
        if (!thing.outOfBox.empty()) add(LayoutRule::leavesItsBox, thing, thing.outOfBox);
        if (!thing.tooSmall.empty()) add(LayoutRule::tooSmallToRead, thing, thing.tooSmall);
        if (thing.screen == m_frontScreen) {
            if (const std::u32string hidden = hiddenByPictures(thing); !hidden.empty())
                add(LayoutRule::textUnderAPicture, thing, "hidden: " + utf8Of(hidden));
        }
        if (!isEmpty(thing.panel)) {
            for (const Rect& part : thing.parts) {
                if (contains(thing.panel, part, kSlack)) continue;
                add(LayoutRule::leavesItsPanel, thing);
                break;
            }
        }
        const std::u32string characters = engine::decodeUtf8(thing.name);
        if (!language.chinese) {
            if (std::string broken = brokenWord(characters, thing.lines); !broken.empty())
                add(LayoutRule::wordBrokenInside, thing, broken);
        } else {
            if (std::string misplaced = misplacedMark(thing.lines); !misplaced.empty())
                add(LayoutRule::misplacedPunctuation, thing, misplaced);
            for (const std::string& word : latinWords(thing.name)) {
                if (language.latinWords.contains(word)) continue;
                add(LayoutRule::notFromTheChineseTexts, thing, word);
                break;
            }
        }
    }
    // Texts over texts, unless something drawn between them hides the lower one there.
    for (std::size_t one = 0; one < texts.size(); ++one) {
        for (std::size_t other = one + 1; other < texts.size(); ++other) {
            const Seen& lower = *texts[one];
            const Seen& upper = *texts[other];
            bool overlaps = false;
            for (const Rect& a : lower.parts) {
                for (const Rect& b : upper.parts) {
                    const Rect shared = intersection(a, b);
                    if (shared.size.width > kOverlapWidth && shared.size.height > kOverlapHeight &&
                        !coveredBetween(shared, lower.order, upper.order))
                        overlaps = true;
                }
            }
            if (overlaps) add(LayoutRule::textsOverlap, upper, shortened(lower.name) + " at " + lower.where);
        }
    }
    // What the chat strip lies over, where nothing drawn after the strip hides the strip itself. The strip's own
    // layers (the HUD, the banner) are laid out round it, and the city and the world map scroll under it by design.
    for (std::size_t strip = 0; strip < m_strips.size(); ++strip) {
        for (const Seen& thing : m_seen) {
            if (thing.order >= m_stripOrders[strip] || thing.inHud || thing.inScrollingWorld) continue;
            if (thing.kind != Kind::text && thing.kind != Kind::button) continue;
            for (const Rect& part : thing.parts) {
                // A whole button keeps its clearance above the strip; a cut one and a text only keep off it.
                const bool clears = thing.kind == Kind::button && !thing.cut;
                const Rect reach = clears ? Rect{part.minX(), part.minY() - kStripClearance, part.size.width,
                                                 part.size.height + kStripClearance}
                                          : part;
                const Rect shared = intersection(reach, m_strips[strip]);
                const float across = thing.kind == Kind::button ? kStripRounding : kSlack;
                if (shared.size.width <= across || shared.size.height <= (clears ? 0 : across)) continue;
                if (coveredBetween(shared, m_stripOrders[strip], m_order + 1, true)) continue;
                add(LayoutRule::underTheChatStrip, thing);
                break;
            }
        }
    }
    // A notice crosses over every screen: the screen in front keeps its texts and buttons out of its bar's way. So
    // does the main HUD when it is in front: the bar stands in a free place of its face. A banner's own parts are
    // left alone (under a banner the strip waits).
    for (const Rect& bar : m_noticeBars) {
        for (const Seen& thing : m_seen) {
            const bool ownHud = thing.screen && isMainHud(*thing.screen);
            if (thing.screen != m_frontScreen || (thing.inHud && !ownHud) || thing.inScrollingWorld) continue;
            if (thing.kind != Kind::text && thing.kind != Kind::button) continue;
            const bool under = std::ranges::any_of(thing.parts, [&](const Rect& part) {
                const Rect shared = intersection(part, bar);
                return shared.size.width > kSlack && shared.size.height > kSlack;
            });
            if (under) add(LayoutRule::underTheNotice, thing);
        }
    }
    // A title bar says which screen it stands over: one without its title, where no screen in front of it hides
    // it, leaves the player with a back arrow over a nameless screen.
    for (const TitleBar& bar : m_bannerBars) {
        if (bar.titled) continue;
        const bool hidden = std::ranges::any_of(m_seen, [&](const Seen& thing) {
            return thing.kind == Kind::cover && thing.order > bar.order && thing.screen != bar.owner &&
                   std::ranges::any_of(thing.parts, [&](const Rect& part) { return contains(part, bar.area, 0); });
        });
        if (hidden) continue;
        found.push_back({LayoutRule::untitledTitleBar, "", bar.screen, bar.where});
    }
    if (auto band = emptyBand()) found.push_back(std::move(*band));
    return found;
}

// The screen in front is the one that drew last outside the chat strip's layers. It may be a full screen when a banner
// puts its title bar over it, or when it hides the whole window; then the room between the title bar (else the top
// of the window) and the chat strip (else its foot) is its own, and what covers all of that room is its backdrop.
std::optional<LayoutFinding> LayoutCheck::emptyBand() const {
    // The strip of notices floats over the screens: a line crossing it leaves the screen under it in front.
    const auto front = std::find_if(m_drawn.rbegin(), m_drawn.rend(),
                                    [](const Drawn& drawn) { return !drawn.screen || !isNoticeStrip(*drawn.screen); });
    if (!m_bandsChecked || front == m_drawn.rend()) return std::nullopt;
    const engine::Node* screen = front->screen;
    const engine::Size window = engine::Director::get().getDesignSize();
    const Rect whole{0, 0, window.width, window.height};
    float top = window.height;
    bool titled = false;
    for (const auto& [owner, bar] : m_titleBars) {
        if (owner != screen) continue;
        titled = true;
        top = std::min(top, bar.minY());
    }
    const bool hidesWindow = std::ranges::any_of(m_drawn, [&](const Drawn& drawn) {
        return drawn.screen == screen && drawn.opaque && contains(drawn.area, whole, kSlack);
    });
    if (!titled && !hidesWindow) return std::nullopt;
    float bottom = 0;
    for (const Rect& strip : m_strips) {
        if (strip.maxY() < top) bottom = std::max(bottom, strip.maxY());
    }
    if (top - bottom <= 0) return std::nullopt;
    const Rect room{0, bottom, window.width, top - bottom};
    std::vector<std::pair<float, float>> used;
    for (const Drawn& drawn : m_drawn) {
        if (drawn.screen != screen || (!drawn.list && isBackdrop(drawn.area, room))) continue;
        const float low = std::max(drawn.area.minY(), bottom);
        const float high = std::min(drawn.area.maxY(), top);
        if (high > low) used.emplace_back(low, high);
    }
    if (used.empty() || m_repeatsRowAbove.empty()) return std::nullopt;
    // A dialog shorter than most of a phone's room is no full screen: it stands in the middle of any screen.
    const float lowest = std::ranges::min(used, {}, [](const auto& span) { return span.first; }).first;
    const float highest = std::ranges::max(used, {}, [](const auto& span) { return span.second; }).second;
    if (highest - lowest < kFullScreenSpread) return std::nullopt;
    // The tallest run of flat rows in the room, in the frame's rows (counted from the top).
    const int rows = static_cast<int>(m_repeatsRowAbove.size());
    const int first = std::clamp(static_cast<int>(std::ceil((window.height - top) * m_rowsPerPoint)), 0, rows);
    const int last = std::clamp(static_cast<int>(std::floor((window.height - bottom) * m_rowsPerPoint)), 0, rows);
    int runStart = first;
    int bestStart = first;
    int bestEnd = first;
    for (int y = first + 1; y < last; ++y) {
        if (!m_repeatsRowAbove[static_cast<std::size_t>(y)]) runStart = y;
        if (y + 1 - runStart > bestEnd - bestStart) {
            bestStart = runStart;
            bestEnd = y + 1;
        }
    }
    const float gapHigh = window.height - bestStart / m_rowsPerPoint;
    const float gapLow = window.height - bestEnd / m_rowsPerPoint;
    if (gapHigh - gapLow <= room.size.height * kLargestBandShare) return std::nullopt;
    const auto* layer = dynamic_cast<const BaseLayer*>(screen);
    return LayoutFinding{LayoutRule::emptyBand,
                         std::to_string(std::lround(gapHigh - gapLow)) + " of " +
                             std::to_string(std::lround(room.size.height)) + " points empty",
                         layer ? layer->getLayerKey() : std::string("the scene"),
                         "from " + std::to_string(std::lround(gapLow)) + " to " + std::to_string(std::lround(gapHigh))};
}
