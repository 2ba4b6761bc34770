#include "core/util/NodeLayout.h"

#include <cmath>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Utils {
namespace {

// The room kept round a wrapped text by the popups and tips that size their text areas with it.
constexpr float kTextAreaMargin = 26;

float ratio(float wanted, float actual) {
    return actual != 0 ? wanted / actual : 1;
}

engine::Size oneLineSize(float fontSize, const std::string& text) {
    const auto label = engine::Label::create(text, {}, fontSize);
    return label->getContentSize();
}

}  // namespace

void fillNode(engine::Node* node, engine::Node* parent, int z) {
    if (!node || !parent || node->getParent()) return;
    const engine::Size room = parent->getContentSize();
    const engine::Size own = node->getContentSize();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(room.center());
    node->setScale(ratio(room.width, own.width), ratio(room.height, own.height));
    parent->addChild(node, z);
}

void fillNodeScale(engine::Node* node, engine::Node* parent) {
    if (!node || !parent) return;
    const engine::Size room = parent->getContentSize();
    const engine::Size own = node->getContentSize();
    node->setScale(ratio(room.width, own.width), ratio(room.height, own.height));
}

void convertAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    const engine::Vec2 change = anchor - node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    const engine::Vec2 delta(change.x * size.width * node->getScaleX(), change.y * size.height * node->getScaleY());
    node->setPosition(node->getPosition() + delta);
    node->setAnchorPoint(anchor);
}

float getScaleFromParent(engine::Node* node) {
    float scale = 1;
    for (; node; node = node->getParent()) scale *= node->getScale();
    return scale;
}

float calculateStringLabelWidth(float fontSize, const std::string& text) {
    return oneLineSize(fontSize, text).width;
}

engine::Size calculateStringLabelSize(float fontSize, float width, const std::string& text) {
    const engine::Size line = oneLineSize(fontSize, text);
    const float lines = width > 0 ? std::ceil(line.width / width) : (line.width > 0 ? 1.f : 0.f);
    return {width, lines * line.height + kTextAreaMargin};
}

void fitBoxToText(engine::Text& text) {
    const engine::Size box = text.getContentSize();
    // The text's own one-line width (a text fitted into its box is drawn narrower than that), and a point to
    // spare on each side so that the narrowed box does not wrap or shrink it by a rounding.
    const auto line = engine::Label::create(text.getString(), text.getFontName(), text.getFontSize());
    const float width = std::ceil(line->getContentSize().width) + 2;
    if (width < box.width) text.setContentSize({width, box.height});
}

void widenPlateToText(engine::Text& text, engine::Node& plate) {
    const engine::Size box = text.getContentSize();
    const auto line = engine::Label::create(text.getString(), text.getFontName(), text.getFontSize());
    // A point to spare on each side, as fitBoxToText keeps, so that a rounding does not shrink the word again.
    const float word = std::ceil(line->getLayout().widestWord) + 2;
    if (word <= box.width) return;
    const float grown = word - box.width;
    text.setContentSize({word, box.height});
    plate.setContentSize({plate.getContentSize().width + grown, plate.getContentSize().height});
    text.setPosition(text.getPosition() + engine::Vec2{grown / 2, 0});
}

}  // namespace Utils
