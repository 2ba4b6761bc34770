// Why a guild-building hand-over sends the player to the world map: the first value of the placement chain that
// BigMapProxy keeps for the world map.
#pragma once

namespace DataStruct {

enum E_OPEN_GUILD_BUILDING_FOR : int {
    // Only show an area of the map.
    EOGB_LOOK = 0,
    // Place a new building; the frame starts at the own city.
    EOGB_NEW_AT_CITY = 1,
    // Place a new building; the frame starts at the map point last tapped.
    EOGB_NEW_AT_POINT = 2,
    // Move a placed building; the frame starts at its centre.
    EOGB_MOVE = 3,
};

}  // namespace DataStruct
