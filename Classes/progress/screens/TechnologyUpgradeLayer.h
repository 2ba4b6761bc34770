// The research popup of the alternative technology tree: the same technology kind, rules and requests as the
// tree's own popup (ResearchPopupBase), without slides; it closes at once once a request has gone out.
#pragma once

#include <string>

#include "progress/screens/ResearchPopupBase.h"

class TechnologyUpgradeLayer : public ResearchPopupBase {
public:
    static const std::string& getKey();
    static constexpr const char* kChannel = "TechnologyUpgradeLayer";

    TechnologyUpgradeLayer();

    bool init() override;

protected:
    void afterRequest() override;
    void openResources(const engine::Widget& button, ResearchRules::Resource resource) override;
    engine::Color runningColour(bool counting) const override;

private:
    int m_category = 0;
};
