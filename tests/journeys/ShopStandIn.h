// The shop is not built here: a bare screen stands in for it under its key, for the journeys whose screens open it.
// A journey lays out kLayout under kKey (addLayout) and then calls install().
#pragma once

#include "core/BaseLayer.h"
#include "core/UIFactory.h"

class ShopStandIn : public BaseLayer {
public:
    static constexpr const char* kKey = "csd/ShopLayer.csb";
    static constexpr const char* kLayout =
        R"(<layout size="640,960"><panel name="panel_root" size="100%,100%"/></layout>)";

    ShopStandIn() : BaseLayer(kKey) {}

    static void install() {
        UIFactory::getInstance()->replaceLayer(kKey,
                                               [] { return engine::Ref<BaseLayer>(engine::make<ShopStandIn>()); });
    }
};
