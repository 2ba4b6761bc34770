/*
 * Hands the layout's key to the base layer, which does the rest.
 */
#include "world/screens/MapDistanceLayer.h"

#include "base/ResourceNames.h"

std::string MapDistanceLayer::getKey() {
    return std::string(Res::path_DistanceLayer);
}

MapDistanceLayer::MapDistanceLayer() : BaseLayer(getKey()) {}
