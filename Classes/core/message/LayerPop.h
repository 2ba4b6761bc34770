// Asks the UI manager (channel "ui") to close popups, or to leave the current pushed scene.
#pragma once

#include "core/message/BaseMessage.h"

class LayerPop : public BaseMessage {
public:
    static constexpr Kind kKind = K_layer_pop;

    enum Mode : int {
        M_leave_scene = 0,
        M_close_popups = 1,
    };

    LayerPop() : BaseMessage(kKind) {}

    // In M_close_popups: close every popup of the current scene instead of the last one.
    bool all = false;
    int mode = M_close_popups;
};
