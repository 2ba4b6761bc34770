#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

RichText::Element RichText::Element::makeText(int tag, Color color, std::uint8_t opacity, std::string text,
                                              std::string font, float fontSize) {
    Element element;
    element.kind = Kind::text;
    element.tag = tag;
    element.color = color;
    element.opacity = opacity;
    element.text = std::move(text);
    element.font = std::move(font);
    element.fontSize = fontSize;
    return element;
}

RichText::Element RichText::Element::makeImage(int tag, Color color, std::uint8_t opacity, std::string image,
                                               ImageSource source) {
    Element element;
    element.kind = Kind::image;
    element.tag = tag;
    element.color = color;
    element.opacity = opacity;
    element.image = std::move(image);
    element.source = source;
    return element;
}

RichText::Element RichText::Element::makeNode(int tag, Color color, std::uint8_t opacity, Ref<Node> node) {
    Element element;
    element.kind = Kind::node;
    element.tag = tag;
    element.color = color;
    element.opacity = opacity;
    element.node = std::move(node);
    return element;
}

RichText::Element RichText::Element::makeNewLine(int tag) {
    Element element;
    element.kind = Kind::newLine;
    element.tag = tag;
    return element;
}

RichText::RichText() {
    Widget::setSizeFollowsContent(true);
}

void RichText::pushBackElement(Element element) {
    m_elements.push_back(std::move(element));
    m_dirty = true;
}

void RichText::insertElement(Element element, std::size_t index) {
    const auto at = m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size()));
    m_elements.insert(at, std::move(element));
    m_dirty = true;
}

void RichText::removeElement(std::size_t index) {
    if (index >= m_elements.size()) return;
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    m_dirty = true;
}

void RichText::removeAllElements() {
    m_elements.clear();
    m_dirty = true;
}

namespace {

struct Line {
    std::vector<std::pair<Node*, float>> pieces;  // with the advance of each
    float width = 0;
    float height = 0;
};

// A text's size leaves out its trailing spaces, but the next run must start after them.
float trailingSpaces(const RichText::Element& element, std::string_view text) {
    std::size_t spaces = 0;
    while (spaces < text.size() && text[text.size() - 1 - spaces] == ' ') ++spaces;
    if (spaces == 0) return 0;
    const Ref<Font> font = Font::get(element.font, static_cast<int>(std::lround(element.fontSize)));
    return font ? static_cast<float>(spaces) * font->glyph(U' ').advance : 0;
}

Ref<Text> textPiece(const RichText::Element& element, std::string_view text) {
    Ref<Text> piece = Text::create(std::string(text), element.font, element.fontSize);
    piece->setTextColor(element.color);
    piece->setOpacity(element.opacity);
    if (element.underline) piece->enableUnderline();
    return piece;
}

// One character of a run, as the UTF-8 helpers count them: its bytes, its first byte and the code points it draws.
struct Character {
    std::size_t begin = 0;
    std::size_t end = 0;
    unsigned char lead = 0;
    std::u32string drawn;
};

// The characters of a text without new lines. Bytes that continue no character go with the one before them (the
// first, at the start); a text of nothing else is one character, so that it is laid out like any other.
std::vector<Character> charactersOf(std::string_view text) {
    std::vector<Character> characters;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin + 1;
        while (end < text.size() && utf8::isContinuation(text[end])) ++end;
        if (begin == 0 && utf8::isContinuation(text[0]) && end < text.size()) {
            // Leading stray bytes: they join the first real character.
            ++end;
            while (end < text.size() && utf8::isContinuation(text[end])) ++end;
        }
        std::size_t leadAt = begin;
        while (leadAt + 1 < end && utf8::isContinuation(text[leadAt])) ++leadAt;
        characters.push_back(
            {begin, end, static_cast<unsigned char>(text[leadAt]), decodeUtf8(text.substr(begin, end - begin))});
        begin = end;
    }
    return characters;
}

// A line may break between two characters as in a text of one piece: after a blank, or before or after a CJK
// character, never before closing nor after opening punctuation.
bool breaksBetween(const Character& before, const Character& after) {
    if (before.drawn.empty() || after.drawn.empty()) return false;
    return TextLayout::mayBreakBetween(before.drawn.back(), after.drawn.front());
}

// Whether the characters from `from` up to `to` are one CJK character with its punctuation. A longer run is
// never one, and is not looked at: this is asked at every wrapped line, of the whole rest of a run.
bool isOneCharacter(const std::vector<Character>& characters, std::size_t from, std::size_t to) {
    constexpr std::size_t kLongestLoneUnit = 8;
    if (to <= from || to - from > kLongestLoneUnit) return false;
    std::u32string text;
    for (std::size_t at = from; at < to; ++at) text += characters[at].drawn;
    return TextLayout::isOneCharacter(text);
}

// How many of the characters from `first` go on a line with `room` left: the most that fit, cut back to a place
// where the line may break. A word that does not fit moves whole to the next line; only on an empty line
// (`mustTake`) is one cut, and then at least one character goes. When the characters end a paragraph
// (`endsParagraph`) and only one CJK character would go down, the line gives up one more to keep it company.
// Each character is measured once, and only those up to the first that does not fit, so that laying out a long
// run costs what its length does.
std::size_t fittingLength(Font& font, const std::vector<Character>& characters, std::size_t first, float room,
                          bool mustTake, bool endsParagraph) {
    const std::size_t length = characters.size() - first;
    TextLayout::LineMeasure measure(font);
    // The widths only grow as characters join, so the most that fit are those before the first that overflows.
    std::size_t fits = 0;
    while (fits < length) {
        for (const char32_t drawn : characters[first + fits].drawn) measure.add(drawn);
        if (measure.width() > room) break;
        ++fits;
    }
    if (fits == length) return length;
    const auto breakBefore = [&](std::size_t cut) {
        while (cut > 0 && !breaksBetween(characters[first + cut - 1], characters[first + cut])) --cut;
        return cut;
    };
    const std::size_t cut = breakBefore(fits);
    if (cut > 0) {
        if (!endsParagraph || !isOneCharacter(characters, first + cut, characters.size())) return cut;
        // Only a character goes along, as a word would leave as short a line.
        const std::size_t earlier = breakBefore(cut - 1);
        return earlier > 0 && isOneCharacter(characters, first + earlier, first + cut) ? earlier : cut;
    }
    if (!mustTake) return 0;
    return std::max<std::size_t>(fits, 1);
}

}  // namespace

void RichText::formatText() {
    m_dirty = false;
    m_pieces.clear();
    const bool wraps = !isSizeFollowingContent();
    const float width = getContentSize().width;
    std::vector<Line> lines(1);
    const auto add = [&](Ref<Node> piece, float extra) {
        const Size size = piece->getContentSize();
        // A piece that does not fit starts a new line, unless the line is empty.
        if (wraps && !lines.back().pieces.empty() && lines.back().width + size.width > width) lines.emplace_back();
        Line& line = lines.back();
        line.pieces.emplace_back(piece, size.width + extra);
        line.width += size.width + extra;
        line.height = std::max(line.height, size.height);
        m_pieces.push_back(std::move(piece));
    };

    for (const Element& element : m_elements) {
        switch (element.kind) {
            case Element::Kind::newLine: lines.emplace_back(); break;
            case Element::Kind::image: {
                Ref<ImageView> image = ImageView::create(element.image, element.source);
                image->setColor(element.color);
                image->setOpacity(element.opacity);
                add(image, 0);
                break;
            }
            case Element::Kind::node:
                if (element.node) {
                    element.node->setColor(element.color);
                    element.node->setOpacity(element.opacity);
                    add(element.node, 0);
                }
                break;
            case Element::Kind::text: {
                const Ref<Font> font = Font::get(element.font, static_cast<int>(std::lround(element.fontSize)));
                std::string_view rest = element.text;
                while (!rest.empty()) {
                    const std::size_t breakAt = rest.find('\n');
                    std::string_view part = rest.substr(0, breakAt);
                    if (!wraps || !font) {
                        if (!part.empty()) add(textPiece(element, part), trailingSpaces(element, part));
                    } else {
                        const std::vector<Character> characters = charactersOf(part);
                        std::size_t first = 0;
                        // A paragraph ends at a new line, or with the last element.
                        const bool endsParagraph = breakAt != std::string_view::npos ||
                                                   &element == &m_elements.back() ||
                                                   (&element)[1].kind == Element::Kind::newLine;
                        while (first < characters.size()) {
                            const Line& line = lines.back();
                            const std::size_t take = fittingLength(*font, characters, first, width - line.width,
                                                                   line.pieces.empty(), endsParagraph);
                            if (take == 0) {
                                lines.emplace_back();
                                continue;
                            }
                            const std::size_t begin = characters[first].begin;
                            const std::string_view piece = part.substr(begin, characters[first + take - 1].end - begin);
                            first += take;
                            add(textPiece(element, piece), trailingSpaces(element, piece));
                            if (first < characters.size()) lines.emplace_back();
                        }
                    }
                    if (breakAt == std::string_view::npos) break;
                    rest.remove_prefix(breakAt + 1);
                    lines.emplace_back();
                }
                break;
            }
        }
    }

    float height = 0;
    float widest = 0;
    for (const Line& line : lines) {
        height += line.height;
        widest = std::max(widest, line.width);
    }
    m_lineCount = lines.size();
    const float laidWidth = wraps ? width : widest;
    const float share = m_horizontal == TextHAlignment::center  ? 0.5f
                        : m_horizontal == TextHAlignment::right ? 1.f
                                                                : 0.f;
    // Lines from the top, each piece on the line's lower edge.
    float top = height;
    for (const Line& line : lines) {
        float x = std::max(0.f, laidWidth - line.width) * share;
        const float bottom = top - line.height;
        for (const auto& [piece, advance] : line.pieces) {
            piece->setAnchorPoint({});
            piece->setIgnoreAnchorPointForPosition(false);
            piece->setPosition({x, bottom});
            x += advance;
        }
        top = bottom;
    }
    applySize({laidWidth, height});
}

void RichText::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_horizontal) return;
    m_horizontal = alignment;
    m_dirty = true;
}

void RichText::visit(Renderer& renderer, const DrawState& parent) {
    if (m_dirty && isVisible()) formatText();
    Widget::visit(renderer, parent);
}

void RichText::draw(Renderer& renderer, const DrawState& state) {
    for (const auto& piece : m_pieces) drawInner(piece, renderer, state);
}

void RichText::copySpecialProperties(const Widget& source) {
    m_elements = static_cast<const RichText&>(source).m_elements;
    m_horizontal = static_cast<const RichText&>(source).m_horizontal;
    m_dirty = true;
}

}  // namespace engine
