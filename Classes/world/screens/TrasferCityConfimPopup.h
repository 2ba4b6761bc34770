// The small confirmation under the placement frame: what moving the city costs (the transfer item, or its gold
// price), what moving a guild building costs, or the offer to build one, with a close button. The gank frame shows
// its own confirm button in it instead.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Button;
}

class TrasferCityConfimPopup : public BaseLayer {
public:
    // The goods that pay a city transfer; its shop row (same id) gives the gold price without it.
    static constexpr int kTransferGoods = 103028;

    static const std::string& getKey();
    // The gold price of a city transfer, or -1 without its shop row.
    static int transferPrice();

    TrasferCityConfimPopup();

    bool init() override;
    // True: the confirm button of the gank frame; false: the warp button of the placement frame.
    void showConfimBtn(bool flag);
    // Use 0 moves the own city, 1 places a new guild building of the row, 2 moves the building.
    void SetTrasferUse(int use, int rowId, int buildingId);
    void updateConfimBtn();

    int getUse() const { return m_use; }

private:
    int m_use = 0;
    int m_rowId = 0;
    int m_buildingId = 0;
    engine::Vec2 m_confirmTextPosition;
    bool m_bound = false;
};
