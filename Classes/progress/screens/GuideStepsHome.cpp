// The guide's steps on the home base: a building (key 1101), or the free-finish button of its progress bar (1102).
// Either first brings the player back to the base.
#include <cstdlib>

#include "core/UIManager.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerPop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/CastleLayer.h"
#include "progress/screens/GuideStepCatalogue.h"

namespace {

constexpr int kBuildingKey = 1101;
constexpr float kScrollSeconds = 0.2f;

// A step on the base asks for a tap on the base: whatever stands in front of it (a screen of its own such as the
// task list, a popup) gives way first. Alerts on the top layer stay.
void bringToBase(UIManager& ui) {
    auto& director = engine::Director::get();
    LayerPop leave;
    leave.mode = LayerPop::M_leave_scene;
    for (std::size_t depth = director.getSceneDepth(); depth > 1; --depth) ui.popLayer(leave);
    ui.popupAllLayerInCastleScene();
}

}  // namespace

GuideStepCatalogue::Presented GuideStepCatalogue::presentBuilding(const GuideStep& step) {
    auto ui = UIManager::getInstance();
    if (ui->getCurSceneLocal() != DataStruct::SL_castle) return {};
    bringToBase(*ui);
    engine::Scene* scene = ui->getCurrentScene();
    if (!scene) return {};
    auto* castle = scene->findDescendantAs<CastleLayer>(CastleLayer::getKey());
    if (!castle) return {};
    const int type = std::atoi(step.text.c_str());
    BuildComponent* component = castle->findBuildComponentByBuildType(type);
    if (!component) return {};
    castle->switchNewGuideState(true);
    castle->removeArchitectureKeyHUD();
    castle->makeBuildVisibleOnScreen(type, kScrollSeconds, true);
    if (step.key == kBuildingKey) return {true, component->getSlot()};
    BuildBarLayout* bar = component->getBar();
    return {true, bar ? &bar->getFreeButton() : nullptr};
}
