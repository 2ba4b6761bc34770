// The world map's tile menu kept clear of what is drawn over the map: the main HUD and the march bars under its top
// bar. The map moves the least way that puts every button of the menu where a tap reaches it.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/UIManager.h"
#include "core/util/CoverClearance.h"
#include "engine/ui/Widget.h"
#include "engine/ui/ZoomScrollView.h"
#include "world/screens/BigMapLayer.h"

namespace {

// The menu's buttons: the fan's touch areas and the bookmark star.
void collectMenuButtons(const engine::Node& node, std::vector<engine::Rect>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const std::string& name = child->getName();
        if (name == "panel_touch" || name == "btn_record_1") found.push_back(child->getWorldBoundingBox());
        collectMenuButtons(*child, found);
    }
}

}  // namespace

void BigMapLayer::keepTileMenuClear(const engine::Node& menu) {
    if (!m_scrollView) return;
    std::vector<engine::Rect> buttons;
    collectMenuButtons(menu, buttons);
    std::vector<engine::Rect> covers;
    if (const auto* bars = findWidget<engine::Widget>("panel_top")) covers = Utils::coveringAreas(*bars);
    if (const engine::Node* hud = UIManager::getInstance()->getMainHud()) {
        const auto found = Utils::coveringAreas(*hud);
        covers.insert(covers.end(), found.begin(), found.end());
    }
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    const std::optional<engine::Vec2> shift = Utils::clearingShift(*m_scrollView, buttons, covers);
    if (!shift || (shift->x == 0 && shift->y == 0)) return;
    m_scrollView->stopScrolling();
    m_scrollView->setContentOffset(offset + *shift, true);
}
