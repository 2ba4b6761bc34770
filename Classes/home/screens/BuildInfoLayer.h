// The popup that describes one of the player's buildings at its current level: what the building is for, and
// either a level description or its function values with what the player's buffs add. While it is open the
// home-base view is zoomed onto the building; its "next" button opens the building's full level table.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "core/message/ShowBuild.h"

class BuildInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    // The text of one function value: the value, the buff bonus with its one sign when it is not 0, and the
    // unit after a slash when there is one ("12.5%+3/s", "100-3").
    static std::string functionText(const std::string& value, int bonus, const std::string& unit);

    BuildInfoLayer();
    ~BuildInfoLayer() override;

    bool init() override;
    using BaseLayer::onClick;
    void onClick(engine::Widget* sender);

private:
    ShowBuild m_showBuild;
};
