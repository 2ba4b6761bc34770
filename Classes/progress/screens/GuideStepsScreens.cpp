// The guide's steps on the screens and the HUD: the tips popup (key 105), the HUD's world and quest buttons (1001,
// 1005), the help request (1003), a screen's back button (1401) and the intro battle's stage (103).
#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/SceneLocation.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/scene/Scene.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/state/GuideStepCtl.h"

namespace {

constexpr int kWorldButtonKey = 1001;

// A screen of the current scene by its key.
BaseLayer* sceneScreen(std::string_view key) {
    engine::Scene* scene = UIManager::getInstance()->getCurrentScene();
    return scene ? scene->findDescendantAs<BaseLayer>(key) : nullptr;
}

}  // namespace

GuideStepCatalogue::Presented GuideStepCatalogue::presentTips(GuideStepCtl& controller, const GuideStep& step) {
    Utils::createPopup(std::string(Res::path_GuideTipsLayer), "", Param::createParam(step.text).get(), true, false,
                       false, 1, 1, 0, false, false);
    controller.startNextStep(step.key);
    return {false, nullptr};
}

GuideStepCatalogue::Presented GuideStepCatalogue::presentHudButton(const GuideStep& step) {
    BaseLayer* hud = sceneScreen(Res::path_TopAndBottomLayer);
    if (!hud) return {};
    return {true, hud->findWidget<engine::Widget>(step.key == kWorldButtonKey ? "btn_world" : "btn_quest")};
}

GuideStepCatalogue::Presented GuideStepCatalogue::presentHelp(GuideStepCtl& controller, const GuideStep& step) {
    sendRequest(MsgProto::MsgC2SReqHelpShit());
    controller.startNextStep(step.key);
    return {};
}

GuideStepCatalogue::Presented GuideStepCatalogue::presentBackButton(const GuideStep& step) {
    if (step.text.empty()) return {};
    BaseLayer* screen = sceneScreen(step.text);
    if (!screen) return {};
    return {true, screen->findDescendantAs<engine::Widget>("btn_back")};
}

// The intro battle plays its stage untouched by the overlay, which steps aside until the next step.
GuideStepCatalogue::Presented GuideStepCatalogue::presentIntroStage(GuideStepCtl& controller, const GuideStep& step) {
    if (auto* overlay = dynamic_cast<GuidanceLayer*>(controller.getGuidanceLayer())) overlay->standAside();
    if (UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_fight_guide) return {false, nullptr};
    if (auto* layer = dynamic_cast<FightAniGuideLayer*>(sceneScreen(FightAniGuideLayer::getKey()))) {
        layer->playEventAni(step.text);
    }
    return {false, nullptr};
}
