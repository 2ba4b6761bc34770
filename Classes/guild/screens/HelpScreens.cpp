/*
 * Sizes a list to the space above a bottom panel.
 */
#include "guild/screens/HelpScreens.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace HelpScreens {

float fitListHeight(engine::Widget& list, const engine::Widget& bottom) {
    const engine::Node* parent = list.getParent();
    const float top = parent ? parent->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
    // A top at 900 over a panel ending at 120 gives 780; a top below the panel's edge gives 0.
    const float height = std::max(0.0f, top - (bottom.getPosition().y + bottom.getContentSize().height));
    list.setContentSize({list.getContentSize().width, height});
    return height;
}

}  // namespace HelpScreens
