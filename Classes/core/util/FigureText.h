// The one written form of each kind of figure that many screens show: a level, a map tile and a name with its
// guild's short name. Screens write these through here, so that a level or a tile reads alike everywhere.
#pragma once

#include <string>

namespace Utils {

// "Lv.12".
std::string levelText(int level);
// "X:612 Y:587".
std::string tileText(int x, int y);
// "(NVA)Nova": the guild's short name in brackets before the name, or the name alone without a guild.
std::string guildTaggedName(const std::string& shortName, const std::string& name);

}  // namespace Utils
