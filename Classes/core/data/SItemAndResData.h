// One granted item or resource, as the fly-out effect shows it on its way to the HUD.
#pragma once

#include <cstdint>

namespace DataStruct {

struct SItemAndResData {
    enum Kind : int { K_goods = 0, K_resource = 1 };

    int kind = K_goods;
    // A goods id, or the picture id of a resource.
    int id = 0;
    std::uint64_t count = 0;
};

}  // namespace DataStruct
