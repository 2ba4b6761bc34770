// The relic's waves: one row per wave of the relic table, in wave order, with the fighting strength it asks for.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class ListView;
}

class RelicInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    RelicInfoLayer();
    ~RelicInfoLayer() override;

    bool init() override;

private:
    void initUI();
    void fitRows(engine::ListView& list, float drawn);
};
