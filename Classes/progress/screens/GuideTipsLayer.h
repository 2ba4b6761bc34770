// A short explanation that the guide opens (step key 105): of gathering ("res"), or of talents ("talent") with
// buttons that lead to the world search, the daily tasks and the bag.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class GuideTipsLayer : public BaseLayer {
public:
    static constexpr const char* kKindRes = "res";
    static constexpr const char* kKindTalent = "talent";
    // The talent panel's go buttons, by tag.
    enum GotoTag { GT_world_search = 1, GT_daily_tasks = 2, GT_bag = 3 };

    static const std::string& getKey();
    GuideTipsLayer();
    bool init() override;

    const std::string& getKind() const { return m_kind; }
    void gotoClicked(int tag);

private:
    void fillGatherPanel();
    void fillTalentPanel();
    void addTipText(const std::string& panelName, const std::string& textKey);

    std::string m_kind;
};
