/*
 * Plays touches against a game entered on the local server: SetUp installs the hooks before the
 * login, and the tap and drag helpers feed the director's touch dispatcher, running a frame after
 * each event.
 */
#include "journeys/SocialJourney.h"

#include <string>

#include "base/ResourceNames.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Popups.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "net/connection/ErrorManager.h"

namespace {
constexpr int kFinger = 5;
}  // namespace

void SocialJourney::SetUp() {
    Journey::SetUp();
    UiHooks::getInstance()->isInGame = [] { return true; };
    ErrorManager::getInstance()->setPromptPopup([](const std::string& key, float seconds, engine::Ref<Param> param) {
        Utils::createPopupAuto(key, seconds, param.get(), 0);
    });
    // A failed login leaves SetUp here, before the home base is shown; TearDown still runs.
    ASSERT_TRUE(enterGameOnServer());
    showHomeBase(kSettle);
}

void SocialJourney::TearDown() {
    leaveGameOnServer();
    ErrorManager::getInstance()->setPromptPopup(nullptr);
    Journey::TearDown();
}

void SocialJourney::tapNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // Taken once, so the finger lifts where it landed even if the node moves during the frame
    // between.
    const engine::Vec2 point = node.convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFinger, point);
    frames(1);
    touches.touchEnded(kFinger, point);
    frames(1);
}

void SocialJourney::dragNode(const engine::Node& node, engine::Vec2 delta) {
    constexpr int kDragSteps = 20;
    const engine::Size size = node.getContentSize();
    const engine::Vec2 start = node.convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFinger, start);
    frames(1);
    engine::Vec2 at = start;
    for (int step = 1; step <= kDragSteps; ++step) {
        // Measured from the start, so rounding does not add up: a delta of 200 gives 10, 20 and so
        // on to exactly 200. Without the cast, integer division would give 0 until the last step.
        at = start + delta * (static_cast<float>(step) / kDragSteps);
        touches.touchMoved(kFinger, at);
        frames(1);
    }
    touches.touchEnded(kFinger, at);
    frames(1);
}
