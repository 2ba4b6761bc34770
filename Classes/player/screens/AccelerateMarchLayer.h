// The march speed-up screen: two march speed-up goods, each used from the bag or bought for gold and used at once,
// under the march's time bar. It closes itself when the march's timer ends, when the march changes state and when
// the march is gone.
#pragma once

#include <string>

#include "player/screens/MarchGoodsLayer.h"

class AccelerateMarchLayer : public MarchGoodsLayer {
public:
    static const std::string& getKey();

    AccelerateMarchLayer();
    ~AccelerateMarchLayer() override;

    void refreshListItemId() override;
    void useItemClicked(engine::Widget* sender) override;
    void buyItemByGoldClicked(engine::Widget* sender) override;

private:
    void onLayerMessage(const LayerMessage& message) override;

    bool m_hadNewGoods = false;
};
