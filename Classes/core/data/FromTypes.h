// Where a screen was opened from: the world map, the shop and the main HUD's scene switch act on it.
#pragma once

namespace DataStruct {

enum fromTypes : int {
    // Plain opening; the newbie guide sends it too. The world map centres on the given tile.
    FT_none = 0,
    // The world map moves to the world boss.
    FT_world_boss = 1,
    // From the bag (a city transfer): the own city pops in when it is first drawn.
    FT_bag = 2,
    // From a talent skill: the world map shows the gank range around the own city.
    FT_talent_skill = 3,
    // The world map moves to the place chosen on the mini map.
    FT_mini_map = 4,
    // The shop opens on its goods page (5, 6 and 12); 5 comes from the speed-up list.
    FT_speed_up_list = 5,
    FT_goods_page = 6,
    // The world map moves to the given tile.
    FT_goto_position = 7,
    // The world map moves to the given tile and opens its search popup; sent by the guide's tips popup.
    FT_world_search = 8,
    // The world map reads the guild-building placement that its proxy holds.
    FT_guild_building = 9,
    // From an upgrade condition that lacks an item.
    FT_upgrade_condition = 12,
};

}  // namespace DataStruct
