#include "core/util/NodeLayout.h"

#include <algorithm>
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

void widenPlateToText(engine::Text& text, engine::Node& plate, float margin) {
    const engine::Size box = text.getContentSize();
    const auto line = engine::Label::create(text.getString(), text.getFontName(), text.getFontSize());
    // A box with room for one line only takes the whole line; a taller one wraps, and takes its longest word. A
    // point to spare on each side, as fitBoxToText keeps, so that a rounding does not shrink the text again.
    const bool oneLine = box.height < 2 * line->getLineHeight();
    const float needed = std::ceil(oneLine ? line->getContentSize().width : line->getLayout().widestWord) + 2;
    const float width = std::max(box.width, needed);
    // The widest line as the text is drawn in the box.
    float shown = needed;
    if (!oneLine) {
        line->setShrinkToFit(false);
        line->setDimensions(width, 0);
        shown = std::ceil(line->getLayout().width()) + 2;
    }
    const float plateWidth = std::max(plate.getContentSize().width, shown + 2 * margin);
    if (width == box.width && plateWidth == plate.getContentSize().width) return;
    text.setContentSize({width, box.height});
    plate.setContentSize({plateWidth, plate.getContentSize().height});
    text.setPosition({plateWidth / 2, text.getPosition().y});
}

}  // namespace Utils
