// The world map's distance panel: a plain screen of its layout, with no behaviour of its own.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class MapDistanceLayer : public BaseLayer {
public:
    static std::string getKey();

    MapDistanceLayer();
};
