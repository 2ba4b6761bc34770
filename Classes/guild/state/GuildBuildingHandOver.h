// Why the guild buildings screen and the world map hand a guild building to each other: to look at an area, to
// place a new building (starting at the city or at the tile last tapped) or to move a placed one. It travels as a
// value of the parameter chains between the two.
#pragma once

namespace DataStruct {

enum E_OPEN_GUILD_BUILDING_FOR : int {
    EOGB_LOOK = 0,
    EOGB_NEW_AT_CITY = 1,
    EOGB_NEW_AT_POINT = 2,
    EOGB_MOVE = 3,
};

}  // namespace DataStruct
