// The first top-up gift: its box, the time left to top up, and the button that leads to the shop, claims the gift
// once it is ready, or reads taken.
#pragma once

#include <string>

#include "commerce/screens/TimedGiftLayer.h"

class FirstPayGiftLayer : public TimedGiftLayer {
public:
    static const std::string& getKey();

    FirstPayGiftLayer();
    bool init() override;

protected:
    std::string lockedCaption() const override;
    void unlock() override;
};
