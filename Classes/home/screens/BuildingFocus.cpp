/*
 * Builds the focus message for a building, sends it on the CastleBuild channel and hands the
 * result back to the caller.
 */
#include "home/screens/BuildingFocus.h"

#include "core/EventManager.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kFocusSeconds = 0.2f;
constexpr float kFocusZoom = 1.5f;

}  // namespace

ShowBuild focusOnBuilding(int buildType, const engine::Node* note) {
    ShowBuild focus;
    focus.action = ShowBuild::A_focus;
    focus.openMenu = false;
    focus.buildType = buildType;
    focus.duration = kFocusSeconds;
    focus.zoom = kFocusZoom;
    if (note) {
        const engine::Vec2 where = note->convertToWorldSpace({0, 0});
        focus.viewX = where.x;
        focus.viewY = where.y;
    }
    // CastleLayer writes the undo into this object during dispatch, so the copy is returned only
    // afterwards.
    EventManager::getInstance()->dipatcherEvent("CastleBuild", focus);
    return focus;
}
