// The marker over a living world boss on the world map: the boss's animation with its life bar and life text
// above it. It is no popup: the world-map screen creates one per boss tile, adds it to the map and refreshes it
// whenever the boss's record changes or a turret hits it. It keeps nothing of its own between the calls.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace DataStruct {
struct BossInfo;
}

class BossLayer : public BaseLayer {
public:
    // Map points per tile row: the life bar stands half the boss's footprint above its centre.
    static constexpr double kTileHeight = 128;

    static const std::string& getKey();
    // The life bar's percentage, rounded up, so that a boss with any life left shows some.
    static float lifePercent(unsigned life, int maxLife);

    BossLayer();
    ~BossLayer() override;

    bool init() override;
    void updateInfo(const DataStruct::BossInfo& boss);
    // Adds the animation of the boss row and puts the life bar above it; called once, after creation.
    void addBossAnimation(int bossId);
};
