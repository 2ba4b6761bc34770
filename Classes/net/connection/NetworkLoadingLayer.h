// The waiting overlay shown while the client waits for the server: for a request that asks for it, and while the
// connection is made again in game. The UI manager opens it from the factory and removes it again; it keeps
// nothing between showings.
#pragma once

#include <string_view>

#include "base/ResourceNames.h"
#include "core/BaseLayer.h"

class NetworkLoadingLayer : public BaseLayer {
public:
    // The spinner, "spine/loading.json" with its atlas, and the animation it loops.
    static constexpr const char* kAnimation = "loading.json";
    static constexpr const char* kAnimationAtlas = "loading";
    static constexpr const char* kAnimationName = "idle";

    NetworkLoadingLayer() : BaseLayer(std::string(getKey())) {}

    static constexpr std::string_view getKey() { return Res::path_NetworkLoadingLayer; }

    // The layout, then the spinner looping at the centre of "panel_middle". A spinner that cannot be read is
    // logged by the skeleton cache and left out: the overlay still takes the touches while it waits.
    bool init() override;
};
