// The information popup of the king castle, opened by a tap on it on the world map. What it tells is in its
// layout; the code only closes it.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class KingCastlePopup : public BaseLayer {
public:
    static const std::string& getKey();

    KingCastlePopup();
    ~KingCastlePopup() override;

    bool init() override;
    void onClick();

    using BaseLayer::onClick;
};
