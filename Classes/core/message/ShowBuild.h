// Tells the home-base screen (channel "CastleBuild") to show a building: scroll to it, focus on it, or undo a
// focus. A focus rewrites the message it received into the matching undo, so a sender that keeps the message and
// sends it again restores the view.
#pragma once

#include "core/message/BaseMessage.h"

class ShowBuild : public BaseMessage {
public:
    static constexpr Kind kKind = K_show_build;

    enum Action : int {
        A_scroll_to = 0,
        A_focus = 1,
        A_undo_focus = 2,
    };

    ShowBuild() : BaseMessage(kKind) {}

    int action = A_scroll_to;
    // Seconds of the scroll movement.
    float duration = 0;
    int buildType = 0;
    // The guide target handed to the building's ring menu for its guide effect.
    int guideTarget = 0;
    // Also open the building's ring menu and show the guide effect on it.
    bool openMenu = false;
    float zoom = 1.0F;
    float viewX = 0;
    float viewY = 0;
};
