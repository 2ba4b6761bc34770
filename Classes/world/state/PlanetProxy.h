// The planets' questions of the planet screens (rows, rewards, sizes) and the exploration march. Keeps no state;
// the planets themselves are world-map elements.
#pragma once

#include <vector>

#include "base/Singleton.h"
#include "world/state/WorldRecords.h"

class PlanetItem;
class PlanetRewardItem;

class PlanetProxy : public Singleton<PlanetProxy> {
public:
    // The map draws a planet at its row's size over this.
    static constexpr float kSizeScale = 50.0f;

    // Sends the exploration march to the selected tile; only one exploration may run.
    void requestPlanetExplore();
    DataStruct::PlanetInfo* getPlanetInfoByPos(int x, int y) const;
    const PlanetItem* getPlanetPoById(int id) const;
    // 0 without a row.
    float getPlanetSize(int id) const;
    std::vector<const PlanetRewardItem*> getRewardItemListByType(int type) const;
    // The first reward row of the type whose point range holds the points (ends included), or null.
    const PlanetRewardItem* getRewardItemById(int type, int points) const;
};
