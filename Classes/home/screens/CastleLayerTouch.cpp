// The home-base screen's touches: taps on the building slots and their collect icons, the sweep collect, and the
// ring menu that a tap opens and the next tap on empty ground closes.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/ResourceNames.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/util/CoverClearance.h"
#include "engine/ui/Widget.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/HomeGuide.h"

bool CastleLayer::showArchitectureKeyHUDByBuildType(BuildType type, bool animate) {
    BuildComponent* component = findBuildComponentByBuildType(type);
    if (!component) return false;
    component->activeBuild();
    if (m_ringMenuType != 0 && !getArchHud()) m_ringMenuType = 0;
    if (m_ringMenuType == type) return true;
    if (m_ringMenuType != 0) removeArchitectureKeyHUD();
    if (component->getBuildInfo()) {
        showBuildSoundEffect(type);
        auto layer = UIFactory::getInstance()->createLayer(Res::path_ArchitectureKeyLayer);
        if (auto* ring = dynamic_cast<ArchitectureKeyHUD*>(layer.get())) {
            engine::Widget* slot = component->getSlot();
            const engine::Size size = slot->getContentSize();
            ring->setPosition(m_city->convertToNodeSpace(slot->convertToWorldSpace({size.width / 2, size.height / 2})));
            ring->setScale(m_scrollView->getScale());
            m_city->addChild(ring, kRingMenuZ, BuildComponent::kRingMenuTag);
            ring->showArchitectureKeyHUD(type, component, animate);
            m_ringMenuType = type;
        }
    }
    return true;
}

namespace {

// The turns of the ring's fan, tried in this order: above the building, then ever further round, to the left first.
constexpr std::array<float, 8> kFanTurns{0, -45, 45, -90, 90, -135, 135, 180};

void collectRingButtons(const engine::Node& node, std::vector<engine::Rect>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == "panel_touch") found.push_back(child->getWorldBoundingBox());
        collectRingButtons(*child, found);
    }
}

}  // namespace

// Over the city lie the builder rows, the task panel and the online reward's chest of this screen, and what the main
// HUD draws.
std::vector<engine::Rect> CastleLayer::coversOverTheCity() const {
    std::vector<engine::Rect> covers;
    for (const char* fixed : {"panel_top", "panel_quest", "panel_online_reward"}) {
        if (const auto* panel = findWidget<engine::Widget>(fixed)) {
            const auto found = Utils::coveringAreas(*panel);
            covers.insert(covers.end(), found.begin(), found.end());
        }
    }
    if (const BaseLayer* hud = UIManager::getInstance()->getMainHud()) {
        const auto found = hud->drawnAreas();
        covers.insert(covers.end(), found.begin(), found.end());
    }
    return covers;
}

bool CastleLayer::keepRingClear(float duration) {
    auto* ring = dynamic_cast<ArchitectureKeyHUD*>(getArchHud());
    if (!ring || !m_scrollView) return false;
    const std::vector<engine::Rect> covers = coversOverTheCity();
    // The fan opens above the building; where the city cannot move far enough for that (at the end of its
    // scroll, under a column of the HUD), it opens towards the side that is clear. The name plate is kept clear
    // with the buttons where the city can move so; where it cannot, the plate moves aside on its own building.
    const float before = ring->getFanTurn();
    const engine::Rect plate = ring->namePlateArea();
    for (const bool withPlate : {true, false}) {
        if (withPlate && (plate.size.width <= 0 || plate.size.height <= 0)) continue;
        for (const float turn : kFanTurns) {
            ring->turnFan(turn);
            std::vector<engine::Rect> buttons;
            collectRingButtons(*ring, buttons);
            if (withPlate) buttons.push_back(plate);
            const std::optional<engine::Vec2> shift = Utils::clearingShift(*m_scrollView, buttons, covers);
            if (!shift) continue;
            if (shift->x != 0 || shift->y != 0) moveScroll(m_scrollView->getContentOffset() + *shift, duration);
            if (!withPlate) moveNamePlateClear(*ring, *shift, covers, buttons);
            return true;
        }
    }
    ring->turnFan(before);
    return false;
}

void CastleLayer::moveNamePlateClear(ArchitectureKeyHUD& ring, engine::Vec2 scroll,
                                     const std::vector<engine::Rect>& covers,
                                     const std::vector<engine::Rect>& buttons) {
    const BuildComponent* building = findBuildComponentByBuildType(ring.getBuildType());
    const engine::Rect plate = ring.namePlateArea();
    if (!building || !building->getSlot() || plate.size.width <= 0 || !m_scrollView) return;
    // Where the plate, its building and the building's gauge stand once the city has moved.
    const engine::Rect at(plate.origin + scroll, plate.size);
    const engine::Rect slot = building->getSlot()->getWorldBoundingBox();
    std::vector<engine::Rect> withGauge = covers;
    std::vector<engine::Rect> gauge;
    for (const engine::Rect& drawn : building->gaugeAreasWithRing())
        gauge.emplace_back(drawn.origin + scroll, drawn.size);
    withGauge.insert(withGauge.end(), gauge.begin(), gauge.end());
    // The plate stays on its building, and off its gauge, which is drawn over it.
    const engine::Rect allowed =
        ArchitectureKeyHUD::namePlateReach(at, engine::Rect(slot.origin + scroll, slot.size), gauge);
    const engine::Rect window(m_scrollView->convertToWorldSpace({0, 0}), m_scrollView->getViewSize());
    // Clear of the ring's own buttons too where that can be had; where no place on the building is clear of both
    // the gauge and the HUD (a building at the end of the city's scroll, under a band of the HUD), the HUD, which
    // would hide the whole plate, comes first.
    std::vector<engine::Rect> withButtons = withGauge;
    for (const engine::Rect& button : buttons) withButtons.emplace_back(button.origin + scroll, button.size);
    std::optional<engine::Vec2> shift = Utils::clearingShift({at}, withButtons, window, allowed);
    if (!shift) shift = Utils::clearingShift({at}, withGauge, window, allowed);
    if (!shift) shift = Utils::clearingShift({at}, covers, window, allowed);
    if (shift && (shift->x != 0 || shift->y != 0)) ring.shiftNamePlate(*shift);
}

void CastleLayer::keepBubblesClear() {
    // A bubble stands above its building: the free finish of an upgrade, or a full producer's collect icon.
    struct Bubble {
        const engine::Node* node;
        const engine::Widget* slot;
        std::function<void(engine::Vec2)> place;
    };
    std::vector<Bubble> shown;
    for (const auto& [type, component] : m_widgets) {
        if (!component || !component->getSlot()) continue;
        BuildComponent* building = component.get();
        if (building->canAccFreeTime()) {
            BuildBarLayout* bar = building->getBar();
            shown.push_back({&bar->getFreeButton(), building->getSlot(),
                             [bar](engine::Vec2 shift) { bar->placeFreeButton(shift); }});
        }
        if (building->isSuggestPickUp()) {
            shown.push_back({building->getProductIcon(), building->getSlot(),
                             [building](engine::Vec2 shift) { building->placeProductIcon(shift); }});
        }
    }
    if (shown.empty() || !m_scrollView) {
        m_bubblesPlacedAt.reset();
        return;
    }
    // Placed again when the city has moved or zoomed, or another bubble shows, and now and then for the HUD's own
    // moves.
    constexpr int kReplaceFrames = 30;
    const BubblesPlace place{m_scrollView->getContentOffset(), m_scrollView->getZoomScale(), shown.size()};
    if (m_bubblesPlacedAt == place && ++m_bubblesFrames < kReplaceFrames) return;
    m_bubblesPlacedAt = place;
    m_bubblesFrames = 0;
    const std::vector<engine::Rect> covers = coversOverTheCity();
    // The buildings' levels are kept clear too where the bubble can be, the HUD always.
    std::vector<engine::Rect> coversAndLevels = covers;
    for (const auto& [type, component] : m_widgets) {
        const engine::Widget* slot = component ? component->getSlot() : nullptr;
        const auto* level = slot ? findWidget<engine::Widget>(slot, "img_nameback") : nullptr;
        if (level && level->isShownInTree()) coversAndLevels.push_back(level->getWorldBoundingBox());
    }
    const engine::Rect window(m_scrollView->convertToWorldSpace({0, 0}), m_scrollView->getViewSize());
    for (const Bubble& bubble : shown) {
        // From its own place above the building, the least way off what covers it and onto the window, sideways
        // or down, still touching the building: where the city cannot bring it clear (at the end of its scroll,
        // under a column or a band of the HUD).
        bubble.place({});
        const engine::Rect home = bubble.node->getWorldBoundingBox();
        const engine::Rect slot = bubble.slot->getWorldBoundingBox();
        const engine::Vec2 middle = home.center();
        const float left = std::min(0.f, slot.minX() - home.size.width / 2 - middle.x);
        const float right = std::max(0.f, slot.maxX() + home.size.width / 2 - middle.x);
        const float down = std::min(0.f, slot.minY() - middle.y);
        const engine::Rect allowed(left, down, right - left, -down);
        std::optional<engine::Vec2> shift = Utils::clearingShift({home}, coversAndLevels, window, allowed);
        if (!shift) shift = Utils::clearingShift({home}, covers, window, allowed);
        if (shift) bubble.place(*shift);
    }
}

void CastleLayer::removeArchitectureKeyHUD() {
    if (auto* ring = dynamic_cast<ArchitectureKeyHUD*>(getArchHud())) ring->removeSelf(true);
    m_ringMenuType = 0;
}

bool CastleLayer::closeMenuOnBackKey() {
    if (m_ringMenuType == 0) return false;
    removeArchitectureKeyHUD();
    return true;
}

void CastleLayer::touchBuildHandler(engine::Widget* slot, engine::TouchEventType type) {
    resetIdle();
    switch (type) {
        case engine::TouchEventType::began: m_touched = findBuildComponentByBuildType(slot->getTag()); return;
        case engine::TouchEventType::moved:
            if (m_touched && slot->getTouchBeganPosition().distance(slot->getTouchMovePosition()) >= kDragDistance) {
                m_touched = nullptr;
            }
            return;
        case engine::TouchEventType::cancelled: m_touched = nullptr; return;
        case engine::TouchEventType::ended: break;
    }
    BuildComponent* touched = m_touched;
    m_touched = nullptr;
    if (!touched) return;
    if (!touched->isActive()) {
        SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
        UIManager::getInstance()->showAutoPopMsg(touched->getConditionMessage(), kMessageSeconds);
        return;
    }
    if (touched->canAccFreeTime()) {
        touched->accFreeTime();
    } else if (touched->isSuggestPickUp()) {
        touched->pickUpProduction();
    } else {
        if (HomeGuide::isStep(kGuideTapStepType, kGuideTapStepKey)) HomeGuide::startNextStep(kGuideTapStepKey);
        // The touch that opened the menu does not close it.
        if (showArchitectureKeyHUDByBuildType(touched->getBuildType(), true)) m_closeArmed = false;
        if (!keepRingClear(kTapScrollSeconds)) makeBuildVisibleOnScreen(touched, kTapScrollSeconds, false);
    }
}

void CastleLayer::touchProductHandler(engine::Widget* icon, engine::TouchEventType type) {
    if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) {
        if (m_scrollView) m_scrollView->setTouchEnabled(!HomeGuide::isActive());
        return;
    }
    if (type == engine::TouchEventType::began) {
        resetIdle();
        // The city stands still under a finger that sweeps over the icons.
        if (m_scrollView) m_scrollView->setTouchEnabled(false);
        BuildComponent* component = findBuildComponentByBuildType(icon->getTag());
        if (component && component->isSuggestPickUp()) component->pickUpProduction();
        return;
    }
    if (type != engine::TouchEventType::moved) return;
    resetIdle();
    // A finger swept across the city collects every full icon it passes.
    const engine::Vec2 point = icon->getTouchMovePosition();
    for (BuildComponent* component : m_resourceWidgets) {
        engine::Widget* other = component->getProductIcon();
        if (!other || !component->isSuggestPickUp()) continue;
        const engine::Vec2 local = other->convertToNodeSpace(point);
        const engine::Size size = other->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            component->pickUpProduction();
        }
    }
}

bool CastleLayer::onTouchBegan(const engine::Touch&) {
    resetIdle();
    return true;
}

void CastleLayer::onTouchEnded(const engine::Touch&) {
    if (!m_closeArmed) {
        m_closeArmed = true;
        return;
    }
    const bool moving =
        m_scrollView && (m_scrollView->isTouchMoved() || (!m_scrollView->isDragging() && m_scrollView->isScrolling()));
    if (!moving && m_ringMenuType != 0) {
        removeArchitectureKeyHUD();
        m_closeArmed = false;
    }
}
