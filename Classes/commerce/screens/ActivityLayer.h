// The turret-ammunition counter: the last count the server reported, kept up to date while the screen is in the
// scene. No screen key opens it.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class ActivityLayer : public BaseLayer {
public:
    // The layout of the counter; it is not in the screen table.
    static const std::string& getKey();

    ActivityLayer();
    ~ActivityLayer() override;

    bool init() override;
    void onEnter() override;
    void updateBullet(int count);
};
