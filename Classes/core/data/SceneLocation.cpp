/*
 * Tells a scene's location from its layer key by a linear search through a fixed table.
 */
#include "core/data/SceneLocation.h"

#include <array>
#include <utility>

#include "base/ResourceNames.h"

namespace DataStruct {

SceneLocation sceneLocationOfKey(std::string_view key) {
    // The size must equal the number of rows: a spare slot would pair an empty key with SL_castle,
    // the zero value.
    static constexpr std::array<std::pair<std::string_view, SceneLocation>, 7> locations = {{
        {Res::path_CastleLayer, SL_castle},
        {Res::path_BigMapLayer, SL_big_map},
        {Res::path_FightAniGuideLayer, SL_fight_guide},
        {Res::path_openingShowLayer, SL_opening_show},
        {Res::path_LoginLayer, SL_login},
        {Res::path_Loading, SL_loading},
        {Res::path_TransferLayer, SL_transfer},
    }};
    for (const auto& [locationKey, location] : locations) {
        if (key == locationKey) return location;
    }
    return SL_other;
}

}  // namespace DataStruct
