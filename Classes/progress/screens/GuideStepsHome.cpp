// The guide's steps on the home base: a building (key 1101), or the free-finish button of its progress bar (1102).
#include <cstdlib>

#include "core/UIManager.h"
#include "core/data/SceneLocation.h"
#include "engine/scene/Scene.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/CastleLayer.h"
#include "progress/screens/GuideStepCatalogue.h"

namespace {

constexpr int kBuildingKey = 1101;
constexpr float kScrollSeconds = 0.2f;

}  // namespace

GuideStepCatalogue::Presented GuideStepCatalogue::presentBuilding(const GuideStep& step) {
    auto ui = UIManager::getInstance();
    engine::Scene* scene = ui->getCurrentScene();
    if (ui->getCurSceneLocal() != DataStruct::SL_castle || !scene) return {};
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
