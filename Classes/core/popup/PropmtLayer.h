// The floating message that automatic notices and error texts use: it grows in, stays a moment, then rises and
// fades. The UI manager closes the layer itself once its time is up.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class PropmtLayer : public BaseLayer {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kStaySeconds = 0.5f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRiseDistance = 180;
    static constexpr std::uint8_t kFadedOpacity = 100;
    static constexpr float kStartScale = 0.5f;
    static constexpr float kEaseRate = 0.5f;

    static const std::string& getKey();

    PropmtLayer();
    // Reads its one text from the chain.
    bool init() override;
};
