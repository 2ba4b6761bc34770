// The send-reinforcement popup: how many reinforcements the target holds and accepts, and the way to the army
// selection that sends one there.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class HelpLayer : public BaseLayer {
public:
    // The army selection's mode that sends a reinforcement.
    static constexpr int kReinforceMode = 13;

    static const std::string& getKey();

    HelpLayer();

    bool init() override;
    void confirmClicked();
};
