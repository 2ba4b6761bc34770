// Tells the world-map screen (channel "BigMapLayer") to move its view or to call a march home.
#pragma once

#include "core/message/BaseMessage.h"
#include "engine/base/Geometry.h"

class BigMapAction : public BaseMessage {
public:
    static constexpr Kind kKind = K_big_map_action;

    enum Action : int {
        // Centre the map on the rectangle.
        A_centre = 0,
        // Ask the server to send the army `id` home, when the player has it.
        A_army_home = 1,
        // Centre the map on the march line of the army `id`.
        A_centre_march = 2,
    };

    BigMapAction() : BaseMessage(kKind) {}

    int action = A_centre;
    engine::Rect rect{};
    int id = 0;
};
