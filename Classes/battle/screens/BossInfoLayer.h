// A page of plain information on the world bosses; its only control closes it.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class BossInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    BossInfoLayer();
    ~BossInfoLayer() override;

    bool init() override;
};
