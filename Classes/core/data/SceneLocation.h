// Where the player is: the scene that the last transfer showed, told by the layer key of its root screen.
#pragma once

#include <string_view>

namespace DataStruct {

enum SceneLocation : int {
    SL_castle = 0,
    SL_big_map = 1,
    SL_fight_guide = 2,
    SL_opening_show = 3,
    SL_login = 4,
    SL_loading = 5,
    SL_transfer = 6,
    // Any other key, or none yet.
    SL_other = 7,
};

// The location of a scene transfer's key.
SceneLocation sceneLocationOfKey(std::string_view key);

// Whether the newbie guide follows the player into the location (not into login, loading or city transfer).
constexpr bool isGuidedLocation(SceneLocation location) {
    return location != SL_login && location != SL_loading && location != SL_transfer;
}

}  // namespace DataStruct
