// Asks the UI manager (channel "ui") to replace the scene by the screen of a layer key.
#pragma once

#include <string>

#include "core/Param.h"
#include "core/message/BaseMessage.h"

class SceneTransfer : public BaseMessage {
public:
    static constexpr Kind kKind = K_scene_transfer;

    explicit SceneTransfer(std::string layerKey) : BaseMessage(kKind), key(std::move(layerKey)) {}

    // The layer key of the scene's root screen.
    std::string key;
    // Whether the main HUD is shown over the new scene.
    bool showHud = true;
    // Handed to the new screen.
    engine::Ref<Param> param;
};
