// Shows or hides the network-loading overlay (channel "ui").
#pragma once

#include "core/message/BaseMessage.h"

class NetworkLoading : public BaseMessage {
public:
    static constexpr Kind kKind = K_network_loading;

    // Other values do nothing.
    enum State : int { S_show = 0, S_hide = 1 };

    explicit NetworkLoading(int overlayState = S_show) : BaseMessage(kKind), state(overlayState) {}

    int state;
};
