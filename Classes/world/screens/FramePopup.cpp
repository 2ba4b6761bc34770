#include "world/screens/FramePopup.h"

#include "core/util/CoverClearance.h"
#include "engine/scene/Node.h"

namespace FramePopup {

void placeClearOf(engine::Node& card, engine::Vec2 centre, float drop, const std::vector<engine::Rect>& signs,
                  const std::vector<engine::Rect>& covers, const engine::Rect& window) {
    const engine::Node* parent = card.getParent();
    if (!parent) return;
    std::vector<engine::Rect> coversAndSigns = covers;
    coversAndSigns.insert(coversAndSigns.end(), signs.begin(), signs.end());
    // The card may step sideways by up to half its width, staying under its frame, where the HUD's columns stand
    // in its way.
    const float halfWidth = card.getWorldBoundingBox().size.width * 0.5f;
    const engine::Rect sideways{-halfWidth, 0, 2 * halfWidth, 0};
    const auto tryPlace = [&](float by, const std::vector<engine::Rect>& avoided, bool mayStepAside) {
        const engine::Vec2 at{centre.x, centre.y + by};
        card.setPosition(at);
        const auto shift =
            Utils::clearingShift(Utils::coveringAreas(card), avoided, window, mayStepAside ? sideways : engine::Rect{});
        if (!shift) return false;
        // The shift is the screen's; the card stands in its parent's space.
        const engine::Vec2 screenAt = parent->convertToWorldSpace(at);
        card.setPosition(parent->convertToNodeSpace(screenAt + *shift));
        return true;
    };
    for (const bool mayStepAside : {false, true}) {
        for (const float by : {-drop, drop}) {
            if (tryPlace(by, coversAndSigns, mayStepAside)) return;
        }
    }
    for (const float by : {-drop, drop}) {
        if (tryPlace(by, covers, true)) return;
    }
    card.setPosition({centre.x, centre.y - drop});
}

}  // namespace FramePopup
