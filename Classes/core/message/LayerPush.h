// Asks the UI manager (channel "ui") to open the screen of a layer key, as a new scene or as a popup.
#pragma once

#include <string>

#include "core/Param.h"
#include "core/message/BaseMessage.h"

class LayerPush : public BaseMessage {
public:
    static constexpr Kind kKind = K_layer_push;

    enum Mode : int {
        M_new_scene = 0,
        M_popup = 1,
        // A popup that closes itself after autoCloseDelay.
        M_auto_close_popup = 2,
    };
    // The z order that stands for "the default one" (4, or 9 for the GM console).
    static constexpr int kDefaultZOrder = 0;
    static constexpr int kDefaultBannerType = 1;

    explicit LayerPush(std::string layerKey) : BaseMessage(kKind), key(std::move(layerKey)) {}

    std::string key;
    // The title of the popup's top banner, already looked up.
    std::string title;
    int mode = M_popup;
    // Handed to the new layer.
    engine::Ref<Param> param;
    // Seconds that a self-closing popup stays.
    float autoCloseDelay = 0;
    // A click on the layer's root panel closes the most recently opened popup.
    bool closeOnOutsideTouch = false;
    // The popup gets its own top banner.
    bool showBanner = true;
    // The popup goes to the top layer, above everything, instead of the scene.
    bool onTopLayer = false;
    int bannerType = kDefaultBannerType;
    // The UI manager records the popup as its kept popup.
    bool keep = false;
    bool hideBannerChat = false;
    int zOrder = kDefaultZOrder;
};
