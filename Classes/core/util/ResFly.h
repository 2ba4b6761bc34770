// Granted items and resources fly to the HUD through the item-use overlay, except over screens on which such a
// fly-out must not appear (the shop, the speed-up, buff and item screens, guild technology).
#pragma once

#include "core/data/SItemAndResData.h"

namespace Utils {

// Whether one of the screens that hide fly-outs is open.
bool IsCannotFlyWindowOpen();
// Queues the grant to the open overlay, or opens the overlay with it on the top layer.
void AddResFlyEffect(const DataStruct::SItemAndResData& grant);

}  // namespace Utils
