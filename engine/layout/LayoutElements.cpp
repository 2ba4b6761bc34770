/*
 * Maps element names to functions that create a node and set the attributes special to its kind.
 * Most entries pair a node class with an apply function through builderOf(); kinds that need
 * constructor arguments or a fallback have a build function of their own. The functions read a
 * flat attribute map through a few small helpers, which turn a missing attribute into an empty
 * string, no value or a default. The table lives in kinds(), and both LayoutElements::find() and
 * add() work on that one instance.
 */
#include "engine/layout/LayoutElements.h"

#include <map>

#include "engine/layout/LayoutValues.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using layout::Attributes;

// The attribute's text, or empty.
std::string text(const Attributes& attributes, std::string_view name) {
    // Missing and empty look the same to the caller. Code that must tell them apart, such as a
    // caption written as "", searches the map itself.
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

// Runs a reader from LayoutValues on the attribute if it is written. The return type is the
// reader's own, which has to be an optional, since a missing attribute gives nullopt without
// calling the reader.
template <typename Reader>
auto read(const Attributes& attributes, std::string_view name, Reader reader) -> decltype(reader(std::string())) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) return std::nullopt;
    return reader(found->second);
}

// Images are sprite frame names unless source="file" is written; another value also means a frame.
ImageSource sourceOf(const Attributes& attributes) {
    return text(attributes, "source") == "file" ? ImageSource::file : ImageSource::frame;
}

// No value means the image is not to be nine-sliced, so callers switch slicing on only when they
// get insets.
std::optional<Insets> insetsOf(const Attributes& attributes) {
    const auto edges = read(attributes, "nineslice", layout::readEdges);
    if (!edges) return std::nullopt;
    return Insets{edges->left, edges->top, edges->right, edges->bottom};
}

// The fallback covers a missing attribute as well as one the reader gives no value for.
bool flag(const Attributes& attributes, std::string_view name, bool fallback = false) {
    return read(attributes, name, layout::readBoolean).value_or(fallback);
}

// Builds a T and sets its own attributes with `apply`.
template <typename T>
LayoutElementBuilder builderOf(void (*apply)(T&, const Attributes&)) {
    // The lambda keeps a copy of the function pointer, so the builder can be stored in the table
    // and run many times, making a new node each time.
    return [apply](const Attributes& attributes) {
        Ref<T> node = T::create();
        apply(*node, attributes);
        return Ref<Node>(node);
    };
}

// An attribute that is left out mostly leaves the panel as created. Clipping is the exception: it
// is set each time and is off unless clip is written.
void applyPanel(Panel& panel, const Attributes& attributes) {
    if (const auto color = read(attributes, "background", layout::readColor)) panel.setBackgroundColor(*color);
    const std::string image = text(attributes, "image");
    if (!image.empty()) panel.setBackgroundImage(image, sourceOf(attributes));
    if (const auto insets = insetsOf(attributes)) {
        panel.setBackgroundImageNineSlice(true);
        panel.setBackgroundImageCapInsets(*insets);
    }
    panel.setClippingEnabled(flag(attributes, "clip"));
    const std::string layoutType = text(attributes, "layout");
    // Without a layout attribute, or with another word, neither line runs and the panel keeps the
    // layout type it was created with.
    if (layoutType == "column") panel.setLayoutType(Panel::LayoutType::column);
    if (layoutType == "row") panel.setLayoutType(Panel::LayoutType::row);
}

// The flips and grey are set on each build and are off by default, while the texture and insets
// are touched only when written.
void applyImage(ImageView& image, const Attributes& attributes) {
    const std::string name = text(attributes, "image");
    if (!name.empty()) image.loadTexture(name, sourceOf(attributes));
    if (const auto insets = insetsOf(attributes)) {
        image.setNineSliceEnabled(true);
        image.setCapInsets(*insets);
    }
    image.setFlippedX(flag(attributes, "flipx"));
    image.setFlippedY(flag(attributes, "flipy"));
    image.setGrey(flag(attributes, "grey"));
}

void applySprite(Sprite& sprite, const Attributes& attributes) {
    const std::string name = text(attributes, "image");
    if (!name.empty()) {
        // The same name goes to a different call depending on source: a texture file is loaded by
        // path, and a frame is looked up by name.
        if (sourceOf(attributes) == ImageSource::file) {
            sprite.setTexture(name);
        } else {
            sprite.setSpriteFrame(std::string_view(name));
        }
    }
    sprite.setFlippedX(flag(attributes, "flipx"));
    sprite.setFlippedY(flag(attributes, "flipy"));
    sprite.setGrey(flag(attributes, "grey"));
}

void applyCheckBox(CheckBox& box, const Attributes& attributes) {
    CheckBox::Images images;
    images.background = text(attributes, "image");
    images.backgroundSelected = text(attributes, "selected_image");
    images.cross = text(attributes, "cross");
    // A background or a cross is enough to load the set, and images not written go in as empty
    // names. A selected_image by itself does not trigger the load.
    if (!images.background.empty() || !images.cross.empty()) box.loadTextures(images, sourceOf(attributes));
    box.setSelected(flag(attributes, "selected"));
}

void applyLoadingBar(LoadingBar& bar, const Attributes& attributes) {
    const std::string image = text(attributes, "image");
    if (!image.empty()) bar.loadTexture(image, sourceOf(attributes));
    if (const auto insets = insetsOf(attributes)) {
        bar.setNineSliceEnabled(true);
        bar.setCapInsets(*insets);
    }
    // Only "right" gives the right direction; a missing attribute or another word gives left.
    bar.setDirection(text(attributes, "direction") == "right" ? LoadingBar::Direction::right
                                                              : LoadingBar::Direction::left);
    // A bar without a percent starts at 0.
    bar.setPercent(read(attributes, "percent", layout::readNumber).value_or(0));
}

void applySlider(Slider& slider, const Attributes& attributes) {
    const ImageSource source = sourceOf(attributes);
    // Each part is loaded only if it is named, so a slider may have a thumb and no fill. The fill
    // comes from "image", the attribute other elements use for their main picture.
    if (const std::string bar = text(attributes, "bar"); !bar.empty()) slider.loadBarTexture(bar, source);
    if (const std::string fill = text(attributes, "image"); !fill.empty()) slider.loadProgressBarTexture(fill, source);
    if (const std::string thumb = text(attributes, "thumb"); !thumb.empty()) {
        // Only one thumb picture can be written in a layout; the other two states are passed as
        // empty.
        slider.loadThumbTextures(thumb, {}, {}, source);
    }
    if (const auto insets = insetsOf(attributes)) {
        slider.setNineSliceEnabled(true);
        // One nineslice attribute serves both sets of insets, so the two pictures must suit the
        // same edges.
        slider.setCapInsets(*insets, *insets);
    }
    // The maximum goes in before the percent, so that the value is set on a slider that already
    // has its own range.
    if (const auto maximum = read(attributes, "max", layout::readInteger)) slider.setMaxPercent(*maximum);
    if (const auto percent = read(attributes, "percent", layout::readNumber)) {
        // The cast cuts off the fraction: 62.9 becomes 62.
        slider.setPercent(static_cast<int>(*percent));
    }
}

// Widths and heights in points; a percentage counts as 0.
Size pointsOf(const Attributes& attributes, std::string_view name) {
    // "50%,40" gives 0 by 40, and a missing attribute gives 0 by 0. Percentages cannot be worked
    // out here because the node has no parent yet.
    const auto pair = read(attributes, name, layout::readLengthPair);
    if (!pair) return {};
    return {pair->x.percent ? 0 : pair->x.value, pair->y.percent ? 0 : pair->y.value};
}

// Outlines and shadows of texts are this wide or far unless said otherwise.
constexpr float kDefaultOutlineWidth = 1;
constexpr Vec2 kShadowOffset{2, -2};
constexpr Size kDefaultEditBoxSize{200, 40};

void applyButton(Button& button, const Attributes& attributes) {
    const ImageSource source = sourceOf(attributes);
    const std::string normal = text(attributes, "image");
    // The pressed and disabled pictures count only together with a normal one, and either may be
    // empty.
    if (!normal.empty()) {
        button.loadTextures(normal, text(attributes, "pressed"), text(attributes, "disabled"), source);
    }
    if (const auto insets = insetsOf(attributes)) {
        button.setNineSliceEnabled(true);
        button.setCapInsets(*insets);
    }
    if (const auto found = attributes.find("font"); found != attributes.end()) button.setTitleFontName(found->second);
    if (const auto size = read(attributes, "fontsize", layout::readNumber)) button.setTitleFontSize(*size);
    if (const auto color = read(attributes, "textcolor", layout::readColor)) button.setTitleColor(*color);
    // Searching the map lets a caption written as empty through, so an element can blank the
    // caption its style gives.
    if (const auto found = attributes.find("caption"); found != attributes.end()) button.setTitleText(found->second);
}

// A text and a text field lay their string inside their box the same way.
template <typename Widget>
void applyAlignment(Widget& label, const Attributes& attributes) {
    // Each word is compared in turn, and one that matches none leaves the widget's own alignment.
    // Both widget types must accept Text's alignment enums.
    const std::string align = text(attributes, "align");
    if (align == "left") label.setTextHorizontalAlignment(Text::HAlign::left);
    if (align == "center") label.setTextHorizontalAlignment(Text::HAlign::center);
    if (align == "right") label.setTextHorizontalAlignment(Text::HAlign::right);
    const std::string valign = text(attributes, "valign");
    if (valign == "top") label.setTextVerticalAlignment(Text::VAlign::top);
    if (valign == "center") label.setTextVerticalAlignment(Text::VAlign::center);
    if (valign == "bottom") label.setTextVerticalAlignment(Text::VAlign::bottom);
}

void applyText(Text& label, const Attributes& attributes) {
    if (const auto found = attributes.find("font"); found != attributes.end()) label.setFontName(found->second);
    if (const auto size = read(attributes, "fontsize", layout::readNumber)) label.setFontSize(*size);
    if (const auto color = read(attributes, "textcolor", layout::readColor)) label.setTextColor(*color);
    applyAlignment(label, attributes);
    // Tests for the attribute first, so a text without an area is not given one of 0 by 0.
    if (attributes.contains("area")) label.setTextAreaSize(pointsOf(attributes, "area"));
    // The colour is what turns the outline on; outline_width without it has no effect. The shadow
    // works the same way, but its offset is fixed.
    if (const auto outline = read(attributes, "outline", layout::readColor)) {
        label.enableOutline(*outline,
                            read(attributes, "outline_width", layout::readNumber).value_or(kDefaultOutlineWidth));
    }
    if (const auto shadow = read(attributes, "shadow", layout::readColor)) label.enableShadow(*shadow, kShadowOffset);
    if (const auto found = attributes.find("text"); found != attributes.end()) label.setString(found->second);
}

void applyBitmapText(TextBMFont& label, const Attributes& attributes) {
    if (const std::string font = text(attributes, "font"); !font.empty()) label.setFntFile(font);
    // Unlike applyText(), this sets the string even when it is missing, and then it is empty.
    label.setString(text(attributes, "text"));
}

void applyRichText(RichText& rich, const Attributes& attributes) {
    const std::string words = text(attributes, "text");
    // Without words no element is pushed, and the colour, size and font are not looked at.
    if (words.empty()) return;
    const Color color = read(attributes, "textcolor", layout::readColor).value_or(colors::kWhite);
    // The default size is taken from a fresh RichText::Element, so it follows that class if its
    // default changes.
    const float size = read(attributes, "fontsize", layout::readNumber).value_or(RichText::Element().fontSize);
    // The colour's alpha is passed on as the opacity, so a half transparent textcolor gives half
    // transparent words.
    rich.pushBackElement(RichText::Element::makeText(0, color, color.a, words, text(attributes, "font"), size));
}

void applyTextField(TextField& field, const Attributes& attributes) {
    if (const auto found = attributes.find("font"); found != attributes.end()) field.setFontName(found->second);
    if (const auto size = read(attributes, "fontsize", layout::readNumber)) field.setFontSize(*size);
    if (const auto color = read(attributes, "textcolor", layout::readColor)) field.setTextColor(*color);
    if (const auto found = attributes.find("placeholder"); found != attributes.end()) {
        field.setPlaceHolder(found->second);
    }
    // A limit of 0 or less is treated as no limit. The sign test also keeps the cast safe, since
    // -1 as a size_t would be a huge number.
    if (const auto length = read(attributes, "maxlength", layout::readInteger); length && *length > 0) {
        field.setMaxLengthEnabled(true);
        field.setMaxLength(static_cast<std::size_t>(*length));
    }
    field.setPasswordEnabled(flag(attributes, "password"));
    applyAlignment(field, attributes);
    // The text goes in last, when the font, length limit and password mode are already set.
    if (const auto found = attributes.find("text"); found != attributes.end()) field.setString(found->second);
}

// Has its own builder because EditBox::create() wants the size and background at once, while
// builderOf() creates nodes without arguments.
Ref<Node> buildEditBox(const Attributes& attributes) {
    Size size = pointsOf(attributes, "size");
    // One side that is not positive replaces both: "50%,40" reads as 0 by 40, so the box is
    // created at 200 by 40. The loader still applies the written size afterwards with the other
    // common attributes.
    if (size.width <= 0 || size.height <= 0) size = kDefaultEditBoxSize;
    Ref<EditBox> box = EditBox::create(size, text(attributes, "image"), sourceOf(attributes));
    if (const auto found = attributes.find("font"); found != attributes.end()) box->setFontName(found->second);
    if (const auto fontSize = read(attributes, "fontsize", layout::readNumber)) box->setFontSize(*fontSize);
    if (const auto color = read(attributes, "textcolor", layout::readColor)) box->setFontColor(*color);
    if (const auto found = attributes.find("placeholder"); found != attributes.end()) {
        box->setPlaceHolder(found->second);
    }
    if (const auto length = read(attributes, "maxlength", layout::readInteger); length && *length > 0) {
        box->setMaxLength(static_cast<std::size_t>(*length));
    }
    box->setPasswordEnabled(flag(attributes, "password"));
    // The input mode is touched only to switch digits on; otherwise the box keeps its own.
    if (flag(attributes, "digits")) box->setInputMode(EditBox::InputMode::digits);
    if (const auto found = attributes.find("text"); found != attributes.end()) box->setText(found->second);
    return box;
}

Ref<Node> buildProgress(const Attributes& attributes) {
    // Starts without a sprite, so a missing image or frame still gives a node that carries its
    // type, midpoint and percentage.
    Ref<ProgressSprite> progress = ProgressSprite::create(nullptr);
    const std::string image = text(attributes, "image");
    if (!image.empty()) {
        const Ref<Sprite> sprite = sourceOf(attributes) == ImageSource::file ? Sprite::create(image)
                                                                             : Sprite::createWithSpriteFrameName(image);
        if (sprite) progress->setSprite(sprite);
    }
    // Radial is the default; only "bar" selects the other type.
    progress->setType(text(attributes, "type") == "bar" ? ProgressSprite::Type::bar : ProgressSprite::Type::radial);
    progress->setReverseDirection(flag(attributes, "reverse"));
    if (const auto midpoint = read(attributes, "midpoint", layout::readVec2)) {
        progress->setMidpoint(*midpoint);
    }
    if (const auto rate = read(attributes, "rate", layout::readVec2)) progress->setBarChangeRate(*rate);
    progress->setPercentage(read(attributes, "percent", layout::readNumber).value_or(0));
    return progress;
}

// Scrolling views clip to their bounds unless told otherwise; a list runs top down unless it is horizontal.
void applyScrollView(ScrollView& view, const Attributes& attributes) {
    if (const auto color = read(attributes, "background", layout::readColor)) view.setBackgroundColor(*color);
    // Passes true as the fallback, so a view stops clipping or bouncing only when the attribute
    // says so.
    view.setClippingEnabled(flag(attributes, "clip", true));
    view.setBounceEnabled(flag(attributes, "bounce", true));
    const std::string direction = text(attributes, "direction");
    if (direction == "horizontal") view.setDirection(ScrollView::Direction::horizontal);
    if (direction == "both") view.setDirection(ScrollView::Direction::both);
    // Vertical is set outright when nothing is written, so the result does not depend on the
    // class's default. A word that matches none of the three leaves the direction alone.
    if (direction.empty() || direction == "vertical") view.setDirection(ScrollView::Direction::vertical);
    // Percentages count as 0 here too: "100%,800" gives an inner size of 0 by 800.
    if (attributes.contains("inner")) view.setInnerContainerSize(pointsOf(attributes, "inner"));
}

void applyListView(ListView& list, const Attributes& attributes) {
    // The list is set up as a scroll view first, so it takes all of that element's attributes, and
    // its own come on top.
    applyScrollView(list, attributes);
    if (const auto spacing = read(attributes, "spacing", layout::readNumber)) list.setItemsMargin(*spacing);
    const std::string gravity = text(attributes, "gravity");
    const bool across = text(attributes, "direction") == "horizontal";
    if (gravity == "left") list.setGravity(ListView::Gravity::left);
    if (gravity == "right") list.setGravity(ListView::Gravity::right);
    if (gravity == "top") list.setGravity(ListView::Gravity::top);
    if (gravity == "bottom") list.setGravity(ListView::Gravity::bottom);
    if (gravity == "center") {
        // Centring works across the scrolling: a horizontal list centres its items vertically, and
        // other lists centre them horizontally.
        list.setGravity(across ? ListView::Gravity::centerVertical : ListView::Gravity::centerHorizontal);
    }
}

// A missing effect leaves an empty node under the element's name (the emitter has said what is missing).
Ref<Node> buildParticle(const Attributes& attributes) {
    if (Ref<ParticleEmitter> emitter = ParticleEmitter::create(text(attributes, "file"))) return emitter;
    return Node::create();
}

std::map<std::string, LayoutElementBuilder, std::less<>>& kinds() {
    // Built on first use, so add() works even during static initialisation elsewhere, and not
    // destroyed, so lookups stay valid while the program exits. There is no entry for "include",
    // which the loader builds itself.
    [[clang::no_destroy]] static std::map<std::string, LayoutElementBuilder, std::less<>> table = {
        {"node", [](const Attributes&) { return Node::create(); }},
        {"panel", builderOf<Panel>(applyPanel)},
        {"image", builderOf<ImageView>(applyImage)},
        {"sprite", builderOf<Sprite>(applySprite)},
        {"checkbox", builderOf<CheckBox>(applyCheckBox)},
        {"loadingbar", builderOf<LoadingBar>(applyLoadingBar)},
        {"slider", builderOf<Slider>(applySlider)},
        {"button", builderOf<Button>(applyButton)},
        {"text", builderOf<Text>(applyText)},
        {"bmtext", builderOf<TextBMFont>(applyBitmapText)},
        {"richtext", builderOf<RichText>(applyRichText)},
        {"textfield", builderOf<TextField>(applyTextField)},
        {"editbox", buildEditBox},
        {"progress", buildProgress},
        {"particle", buildParticle},
        {"scrollview", builderOf<ScrollView>(applyScrollView)},
        {"listview", builderOf<ListView>(applyListView)},
    };
    return table;
}

}  // namespace

// The pointer stays valid when other elements are added, because a std::map does not move its
// entries.
const LayoutElementBuilder* LayoutElements::find(std::string_view element) {
    const auto& table = kinds();
    const auto found = table.find(element);
    return found == table.end() ? nullptr : &found->second;
}

// Replacing an entry affects later builds; nodes already made stay as they are. A new name must
// also pass the parser's isElement(), or a document using it is refused before a builder is looked
// up.
void LayoutElements::add(std::string element, LayoutElementBuilder builder) {
    kinds()[std::move(element)] = std::move(builder);
}

}  // namespace engine
