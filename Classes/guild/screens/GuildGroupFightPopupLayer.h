// The rally-time chooser of a new team fight: four rally times and a close button. The chosen time is kept for
// the army selection, which opens over the chooser.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class Widget;
}

class GuildGroupFightPopupLayer : public BaseLayer {
public:
    // The army selection's mode that starts a team fight.
    static constexpr int kNewTeamFightMode = 10;
    // The buttons' tags: the four rally times, then the close button.
    static constexpr int kExitTag = 4;

    static const std::string& getKey();

    GuildGroupFightPopupLayer();

    bool init() override;
    void btnClicked(engine::Widget* button);
};
