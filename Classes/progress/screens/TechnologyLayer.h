// The entry of the alternative technology screens: one entry per category, which opens that category's tree,
// and on the entry of the running research's category its name and the time left.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Subscription.h"

class TechnologyLayer : public BaseLayer {
public:
    static const std::string& getKey();
    static constexpr const char* kChannel = "TechnologyLayer";
    // The entry of a category, 1 to 4; empty for any other.
    static std::string entryName(int category);

    TechnologyLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;

private:
    void showRunning();

    engine::Subscription m_watch;
};
