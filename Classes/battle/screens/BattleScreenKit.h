// What the dungeon and world boss screens share: the click sound, opening a popup under the banner by its key, a
// player's profile, masked pictures of table rows, item icons of goods and equipment, and the first-holder panels
// that the dungeon and the monster screen fill alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/state/PveRecords.h"
#include "engine/base/Object.h"

class BaseLayer;
class Param;

namespace engine {
class ListView;
class Node;
class Widget;
}  // namespace engine

namespace BattleScreenKit {

inline constexpr const char* kHeadMask = "frame/frame_train_cover.png";
inline constexpr const char* kProfileKey = "csd/PlayerCheckLayer.csb";

void click();
std::string text(std::string_view key);
// A popup (mode 1) under the top banner titled with the text of `titleKey`, not closed by an outside touch.
void openPopup(const std::string& key, std::string_view titleKey, engine::Ref<Param> param);
void openProfile(int roleId);

// Empties the list and makes its rows copies of the model: no scroll bar, clipped, bouncing, and passing its
// touches on.
void prepareList(engine::ListView& list, engine::Widget& model);

// The image of a picture row (table 15), masked and centred in the holder at that scale; false without the row.
bool putPicture(engine::Node& holder, int pictureId, const std::string& mask, float scale);
// The image of an avatar (a player-image row, table 37), as putPicture.
bool putAvatar(engine::Node& holder, std::uint32_t avatar, float scale);
// The icon of goods (kind 0) or equipment (kind 1) centred in the holder and scaled to its width, holding it shows
// the item's tip; false for another kind or a missing row.
bool putItemIcon(engine::Node& holder, int kind, int id);

// The first holders of a dungeon or monster: each first kill fills and shows "panel_firstblood" in place of
// "panel_blood_cover", each first S "panel_first_s" in place of "panel_clear_cover"; a later entry of a kind
// overwrites an earlier one, other kinds are ignored. A holder's picture opens the holder's profile.
void fillFirstHolders(BaseLayer& layer, const std::vector<DataStruct::PveRoleInfo>& holders);
// Both panels hidden, both covers shown.
void resetFirstHolders(BaseLayer& layer);

}  // namespace BattleScreenKit
