// The list of the player's speed-up time pools, three to a line, each with its name, icon and the time it holds,
// with the ways on to the bag and to the shop.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class SpeedUpListLayer : public BaseLayer {
public:
    static constexpr int kCellsPerLine = 3;

    static const std::string& getKey();

    SpeedUpListLayer();

    bool init() override;
    void initUI();
    void updateList();
    void growLines();
    void gotoShopBtnClick();
    void gotoBagBtnClick();
    void handleEvent(BaseMessage& message) override;

private:
    // The list's foot and the height between it and the hint, where a tall frame's grid stands in the middle.
    float m_listFoot = 0;
    float m_listRoom = 0;
};
