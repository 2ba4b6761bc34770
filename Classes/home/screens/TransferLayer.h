// The empty scene that stands between the home base and the world map while the curtain covers the change.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class TransferLayer : public BaseLayer {
public:
    static std::string getKey();

    TransferLayer();
};
