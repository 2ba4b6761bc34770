// Runs of text with their own font, size and colour, pictures and any nodes, in lines that wrap at the widget's
// width; a new-line element breaks a line. Laid out by formatText(), or before the next draw once marked stale.
// With a fixed width (the size does not follow the content) the height becomes that of the lines; following the
// content, nothing wraps and the width is that of the longest line. At a fixed width each line stands at the left,
// in the middle or at the right of it, as its alignment says.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class RichText : public Widget {
public:
    struct Element {
        enum class Kind { text, image, node, newLine };
        Kind kind = Kind::text;
        int tag = -1;
        Color color = colors::kWhite;
        std::uint8_t opacity = 255;
        std::string text;
        std::string font;  // empty: the default font
        float fontSize = 20;
        bool underline = false;
        std::string image;
        ImageSource source = ImageSource::file;
        Ref<Node> node;

        static Element makeText(int tag, Color color, std::uint8_t opacity, std::string text, std::string font,
                                float fontSize);
        static Element makeImage(int tag, Color color, std::uint8_t opacity, std::string image,
                                 ImageSource source = ImageSource::file);
        static Element makeNode(int tag, Color color, std::uint8_t opacity, Ref<Node> node);
        static Element makeNewLine(int tag);
    };

    static Ref<RichText> create() { return make<RichText>(); }

    void pushBackElement(Element element);
    // Before the element at `index` (at the end when it is past the last).
    void insertElement(Element element, std::size_t index);
    void removeElement(std::size_t index);
    void removeAllElements();
    const std::vector<Element>& getElements() const { return m_elements; }

    // Lays the elements out now and sets the size.
    void formatText();
    // Lays them out again before the next draw.
    void requestFormat() { m_dirty = true; }
    bool isFormatDirty() const { return m_dirty; }
    std::size_t getLineCount() const { return m_lineCount; }
    // The texts, pictures and nodes of the last layout, in order, placed in this widget's space.
    const std::vector<Ref<Node>>& getPieces() const { return m_pieces; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_horizontal; }

    void visit(Renderer& renderer, const DrawState& parent) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    RichText();

    Ref<Widget> createCloneInstance() const override { return RichText::create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    std::vector<Element> m_elements;
    // What the last layout made, drawn in this widget's space.
    std::vector<Ref<Node>> m_pieces;
    std::size_t m_lineCount = 0;
    TextHAlignment m_horizontal = TextHAlignment::left;
    bool m_dirty = true;
};

}  // namespace engine
