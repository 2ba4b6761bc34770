// The intro battle as the HUD opens it: a scene of its own without the HUD, before the guide starts a stage, on a
// device that is offered the skip button.
#include <string>

#include "battle/screens/FightAniGuideLayer.h"
#include "core/EventManager.h"
#include "core/message/SceneTransfer.h"
#include "engine/platform/Settings.h"
#include "journeys/GallerySamples.h"
#include "support/Journey.h"

namespace {

const GallerySample::Add kIntroSample{std::string(FightAniGuideLayer::getKey()), {[](Journey&) {
                                          engine::Settings::shared().setInt(FightAniGuideLayer::kSkipTestKey, 1);
                                          SceneTransfer transfer{std::string(FightAniGuideLayer::getKey())};
                                          transfer.showHud = false;
                                          EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel,
                                                                                      transfer);
                                      }}};

}  // namespace
