#include "engine/layout/LayoutElements.h"

#include <map>

#include "engine/layout/LayoutValues.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

using layout::Attributes;

// The attribute's text, or empty.
std::string text(const Attributes& attributes, std::string_view name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

template <typename Reader>
auto read(const Attributes& attributes, std::string_view name, Reader reader) -> decltype(reader(std::string())) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) return std::nullopt;
    return reader(found->second);
}

ImageSource sourceOf(const Attributes& attributes) {
    return text(attributes, "source") == "file" ? ImageSource::file : ImageSource::frame;
}

std::optional<Insets> insetsOf(const Attributes& attributes) {
    const auto edges = read(attributes, "nineslice", layout::readEdges);
    if (!edges) return std::nullopt;
    return Insets{edges->left, edges->top, edges->right, edges->bottom};
}

bool flag(const Attributes& attributes, std::string_view name, bool fallback = false) {
    return read(attributes, name, layout::readBoolean).value_or(fallback);
}

// Builds a T and sets its own attributes with `apply`.
template <typename T>
LayoutElementBuilder builderOf(void (*apply)(T&, const Attributes&)) {
    return [apply](const Attributes& attributes) {
        Ref<T> node = T::create();
        apply(*node, attributes);
        return Ref<Node>(node);
    };
}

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
    if (layoutType == "column") panel.setLayoutType(Panel::LayoutType::column);
    if (layoutType == "row") panel.setLayoutType(Panel::LayoutType::row);
}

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
    bar.setDirection(text(attributes, "direction") == "right" ? LoadingBar::Direction::right
                                                              : LoadingBar::Direction::left);
    bar.setPercent(read(attributes, "percent", layout::readNumber).value_or(0));
}

void applySlider(Slider& slider, const Attributes& attributes) {
    const ImageSource source = sourceOf(attributes);
    if (const std::string bar = text(attributes, "bar"); !bar.empty()) slider.loadBarTexture(bar, source);
    if (const std::string fill = text(attributes, "image"); !fill.empty()) slider.loadProgressBarTexture(fill, source);
    if (const std::string thumb = text(attributes, "thumb"); !thumb.empty()) {
        slider.loadThumbTextures(thumb, {}, {}, source);
    }
    if (const auto insets = insetsOf(attributes)) {
        slider.setNineSliceEnabled(true);
        slider.setCapInsets(*insets, *insets);
    }
    if (const auto maximum = read(attributes, "max", layout::readInteger)) slider.setMaxPercent(*maximum);
    if (const auto percent = read(attributes, "percent", layout::readNumber)) {
        slider.setPercent(static_cast<int>(*percent));
    }
}

Ref<Node> buildProgress(const Attributes& attributes) {
    Ref<ProgressSprite> progress = ProgressSprite::create(nullptr);
    const std::string image = text(attributes, "image");
    if (!image.empty()) {
        const Ref<Sprite> sprite = sourceOf(attributes) == ImageSource::file ? Sprite::create(image)
                                                                             : Sprite::createWithSpriteFrameName(image);
        if (sprite) progress->setSprite(sprite);
    }
    progress->setType(text(attributes, "type") == "bar" ? ProgressSprite::Type::bar : ProgressSprite::Type::radial);
    progress->setReverseDirection(flag(attributes, "reverse"));
    if (const auto midpoint = read(attributes, "midpoint", layout::readVec2)) {
        progress->setMidpoint(*midpoint);
    }
    if (const auto rate = read(attributes, "rate", layout::readVec2)) progress->setBarChangeRate(*rate);
    progress->setPercentage(read(attributes, "percent", layout::readNumber).value_or(0));
    return progress;
}

// A missing effect leaves an empty node under the element's name (the emitter has said what is missing).
Ref<Node> buildParticle(const Attributes& attributes) {
    if (Ref<ParticleEmitter> emitter = ParticleEmitter::create(text(attributes, "file"))) return emitter;
    return Node::create();
}

std::map<std::string, LayoutElementBuilder, std::less<>>& kinds() {
    [[clang::no_destroy]] static std::map<std::string, LayoutElementBuilder, std::less<>> table = {
        {"node", [](const Attributes&) { return Node::create(); }},
        {"panel", builderOf<Panel>(applyPanel)},
        {"image", builderOf<ImageView>(applyImage)},
        {"sprite", builderOf<Sprite>(applySprite)},
        {"checkbox", builderOf<CheckBox>(applyCheckBox)},
        {"loadingbar", builderOf<LoadingBar>(applyLoadingBar)},
        {"slider", builderOf<Slider>(applySlider)},
        {"progress", buildProgress},
        {"particle", buildParticle},
    };
    return table;
}

}  // namespace

const LayoutElementBuilder* LayoutElements::find(std::string_view element) {
    const auto& table = kinds();
    const auto found = table.find(element);
    return found == table.end() ? nullptr : &found->second;
}

void LayoutElements::add(std::string element, LayoutElementBuilder builder) {
    kinds()[std::move(element)] = std::move(builder);
}

}  // namespace engine
