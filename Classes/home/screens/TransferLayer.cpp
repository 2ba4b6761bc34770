/*
 * Supplies only the resource key; the rest comes from BaseLayer.
 */
#include "home/screens/TransferLayer.h"

#include "base/ResourceNames.h"

std::string TransferLayer::getKey() {
    return std::string(Res::path_TransferLayer);
}

TransferLayer::TransferLayer() : BaseLayer(getKey()) {}
