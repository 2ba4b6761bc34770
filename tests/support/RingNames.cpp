#include "support/RingNames.h"

#include <cmath>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

void collect(const engine::Node& node, std::vector<std::string>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const auto* name = dynamic_cast<const engine::Text*>(child.get());
        if (name && child->getName() == "word_ItemName" && !name->getString().empty()) {
            const auto line = engine::Label::create(name->getString(), name->getFontName(), name->getFontSize());
            const float word = line->getLayout().widestWord;
            const float box = name->getContentSize().width;
            if (word > box) {
                found.push_back("\"" + name->getString() + "\" asks " + std::to_string(std::lround(word)) +
                                " points and has " + std::to_string(std::lround(box)));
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
