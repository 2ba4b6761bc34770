#include "support/RingNames.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

// What a name's plate shows round its text on each side at the least: the rounded ends of a plate take about this
// much, and a text reaching into them reads as running off the plate.
constexpr float kPlateEnd = 6;

std::string points(float width, float height) {
    return std::to_string(std::lround(width)) + " by " + std::to_string(std::lround(height));
}

void collect(const engine::Node& node, std::vector<std::string>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const auto* name = dynamic_cast<const engine::Text*>(child.get());
        if (name && child->getName() == "word_ItemName" && !name->getString().empty()) {
            const engine::Size box = name->getContentSize();
            const auto line = engine::Label::create(name->getString(), name->getFontName(), name->getFontSize());
            const float word = line->getLayout().widestWord;
            // Wrapped in the box's width, at the type's own size.
            line->setShrinkToFit(false);
            line->setDimensions(box.width, 0);
            const float tall = line->getLineHeight() * static_cast<float>(line->getLineCount());
            const float wide = std::min(box.width, line->getLayout().width());
            const float plate = name->getParent()->getContentSize().width;
            if (word > box.width || tall > box.height + 0.5f) {
                found.push_back("\"" + name->getString() + "\" asks " + points(word, tall) + " points and has " +
                                points(box.width, box.height));
            } else if (wide + 2 * kPlateEnd > plate + 0.5f) {
                found.push_back("\"" + name->getString() + "\" is " + std::to_string(std::lround(wide)) +
                                " points wide on a plate of " + std::to_string(std::lround(plate)));
            }
        }
        collect(*child, found);
    }
}

}  // namespace

std::vector<std::string> namesNotShownWhole(const engine::Node& menu) {
    std::vector<std::string> found;
    collect(menu, found);
    return found;
}
