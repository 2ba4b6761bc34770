// The world map's tile menu kept clear of what is drawn over the map: the main HUD and the march bars under its top
// bar. The map moves the least way that puts every button of the menu where a tap reaches it, and the signs of other
// elements under the menu's names stand aside while it is open.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/UIManager.h"
#include "core/util/CoverClearance.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Widget.h"
#include "engine/ui/ZoomScrollView.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"

namespace {

// The turns of the menu's fan, tried in this order: above the tile, then ever further round, to the left first.
constexpr std::array<float, 8> kFanTurns{0, -45, 45, -90, 90, -135, 135, 180};

}  // namespace

std::vector<engine::Rect> BigMapLayer::coversOverTheMap() const {
    std::vector<engine::Rect> covers;
    if (const auto* bars = findWidget<engine::Widget>("panel_top")) covers = Utils::coveringAreas(*bars);
    if (const BaseLayer* hud = UIManager::getInstance()->getMainHud()) {
        const auto found = hud->drawnAreas();
        covers.insert(covers.end(), found.begin(), found.end());
    }
    return covers;
}

void BigMapLayer::keepTileMenuClear(GroundManagementHUD& menu) {
    if (!m_scrollView) return;
    const std::vector<engine::Rect> covers = coversOverTheMap();
    // The fan opens above the tile; where the map cannot move far enough for that (at its edge), it opens towards
    // the side that is clear.
    // The buttons' names are kept clear as well where that can be done; the buttons always.
    const auto areasAt = [&menu](float turn, bool withNames) {
        menu.turnFan(turn);
        std::vector<engine::Rect> kept = menu.buttonAreas();
        if (withNames) {
            const std::vector<engine::Rect> names = menu.labelAreas();
            kept.insert(kept.end(), names.begin(), names.end());
        }
        return kept;
    };
    for (const bool withNames : {true, false}) {
        for (const float turn : kFanTurns) {
            const std::optional<engine::Vec2> shift =
                Utils::clearingShift(*m_scrollView, areasAt(turn, withNames), covers);
            if (!shift) continue;
            if (shift->x == 0 && shift->y == 0) return;
            m_scrollView->stopScrolling();
            m_scrollView->setContentOffset(m_scrollView->getContentOffset() + *shift, true);
            return;
        }
    }
    // With the map against its end no turn may do. The menu then stands off its tile, at the turn that needs the
    // least way to bring it into the window and off the HUD, the map staying where it is.
    const engine::Rect window(m_scrollView->convertToWorldSpace({0, 0}), m_scrollView->getViewSize());
    const engine::Rect anywhere(-window.size.width, -window.size.height, 2 * window.size.width, 2 * window.size.height);
    for (const bool withNames : {true, false}) {
        std::optional<std::pair<float, engine::Vec2>> best;
        for (const float turn : kFanTurns) {
            const std::optional<engine::Vec2> shift =
                Utils::clearingShift(areasAt(turn, withNames), covers, window, anywhere);
            if (shift && (!best || shift->length() < best->second.length())) best = {turn, *shift};
        }
        if (!best || !menu.getParent()) continue;
        menu.turnFan(best->first);
        const engine::Node& map = *menu.getParent();
        const engine::Vec2 from = menu.getPosition();
        menu.setPosition(map.convertToNodeSpace(map.convertToWorldSpace(from) + best->second));
        // The glow goes with the fan it lies in.
        if (engine::Widget* glow = menu.getGlow()) glow->setPosition(glow->getPosition() + menu.getPosition() - from);
        return;
    }
    menu.turnFan(0);
}

void BigMapLayer::hideSignsUnderTileMenu(const GroundManagementHUD& menu) {
    showSignsUnderTileMenu();
    // A sign hidden only because its element is outside the view counts too: the map may scroll it in.
    for (const auto& [key, sign] : m_buildingSigns) {
        if (sign) keepSignClearOfTileMenu(key, *sign, menu);
    }
}

void BigMapLayer::keepSignClearOfTileMenu(int key, BuildingSignLayer& sign) {
    if (std::ranges::find(m_signsUnderMenu, key) != m_signsUnderMenu.end()) {
        sign.setVisible(false);
        return;
    }
    // The map's answers fill signs anew while the menu is open, and bring new ones where it moved to.
    const auto* menu =
        m_tiledMap ? dynamic_cast<const GroundManagementHUD*>(m_tiledMap->getChildByTag(kTileHudTag)) : nullptr;
    if (menu) keepSignClearOfTileMenu(key, sign, *menu);
}

void BigMapLayer::keepSignClearOfTileMenu(int key, BuildingSignLayer& sign, const GroundManagementHUD& menu) {
    // Measured as it will be drawn: the areas of a hidden node count for nothing.
    const bool shown = sign.isVisible();
    sign.setVisible(true);
    const std::vector<engine::Rect> drawn = Utils::coveringAreas(sign);
    sign.setVisible(shown);
    const std::vector<engine::Rect> labels = menu.labelAreas();
    const bool under = std::ranges::any_of(drawn, [&labels](const engine::Rect& area) {
        return std::ranges::any_of(labels, [&area](const engine::Rect& label) { return area.intersectsRect(label); });
    });
    if (!under) return;
    sign.setVisible(false);
    m_signsUnderMenu.push_back(key);
}

void BigMapLayer::showSignsUnderTileMenu() {
    for (const int key : m_signsUnderMenu) {
        const auto sign = m_buildingSigns.find(key);
        if (sign == m_buildingSigns.end() || !sign->second) continue;
        // As the window shows it: a sign over an element outside the view stays hidden.
        const ElementBounds* bounds = findElementBounds(key);
        sign->second->setVisible(!bounds || bounds->rect.intersectsRect(BigMapProxy::getInstance()->m_viewRect));
    }
    m_signsUnderMenu.clear();
}
