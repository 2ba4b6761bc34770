// The march recall screen: the recall goods for a march on its way out, used from the bag or bought for gold and
// used at once, under the march's time bar. Using them asks the world map to call the march home; the screen closes
// itself when the march changes state or its timer ends.
#pragma once

#include <string>
#include <vector>

#include "player/screens/MarchGoodsLayer.h"

class ReBackMarchLayer : public MarchGoodsLayer {
public:
    // The recall goods of a march, and of a team fight's march.
    static constexpr int kRecallGoods = 103029;
    static constexpr int kTeamFightRecallGoods = 103030;

    static const std::string& getKey();
    // The goods offered for a march in that state: the team fight's for its marches, none but on the way out.
    static std::vector<int> recallGoodsFor(int state, bool teamFight);

    ReBackMarchLayer();
    ~ReBackMarchLayer() override;

    void refreshListItemId() override;
    void useItemClicked(engine::Widget* sender) override;
    void buyItemByGoldClicked(engine::Widget* sender) override;

    bool isTeamFight() const { return m_isTeamFight; }

private:
    void onLayerMessage(const LayerMessage& message) override;
    void noteArmy(const DataStruct::CampaignArmy& army) override;
    void recall();

    bool m_isTeamFight = false;
};
