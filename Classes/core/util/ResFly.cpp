/*
 * Shows a grant as a fly-out through one overlay on the top layer. AddResFlyEffect first gives up
 * if a blocking screen is open, then wraps the grant in a Param and either broadcasts it to the
 * overlay already open or pushes a new overlay carrying it.
 */
#include "core/util/ResFly.h"

#include <array>
#include <string_view>

#include "base/ResourceNames.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"

namespace Utils {

namespace {

// In this order; the lifting-speed screen opens under two keys of its own.
constexpr std::array<std::string_view, 8> kNoFlyScreens = {"csd/ShopLayer.csb",
                                                           "csd/SpeedUpListLayer.csb",
                                                           "csd/UseSpeedUpLayer.csb",
                                                           "csd/UseLiftingSpeedLayer.csb1",
                                                           "csd/UseLiftingSpeedLayer.csb2",
                                                           "csd/UseBuffLayer.csb",
                                                           "csd/Alliance_Technology_Layer.csb",
                                                           "csd/UseItemLayer.csb"};

}  // namespace

bool IsCannotFlyWindowOpen() {
    const auto ui = UIManager::getInstance();
    for (const std::string_view key : kNoFlyScreens) {
        if (ui->IsSomeLayerOpen(key)) return true;
    }
    return false;
}

void AddResFlyEffect(const DataStruct::SItemAndResData& grant) {
    // The grant is dropped here, not kept for later: no fly-out follows once the blocking screen
    // closes.
    if (IsCannotFlyWindowOpen()) return;
    const auto ui = UIManager::getInstance();
    engine::Ref<Param> chain = Param::createParam(grant);
    // The key tested here and the key pushed below must stay the same, or an open overlay would go
    // unnoticed and another would be pushed for each grant.
    if (ui->IsTopLayerOpen(Res::path_ItemUseLayer)) {
        broadcastLayerMessage(LayerMessage::MT_res_fly_add, chain);
        return;
    }
    LayerPush push{std::string(Res::path_ItemUseLayer)};
    push.param = chain;
    ui->AddToTopLayer(push);
}

}  // namespace Utils
