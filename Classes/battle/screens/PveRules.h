// The plain rules of the dungeon screens: which grade badge a record shows, where the monster list comes to rest,
// and which entry of a score list is the player's own.
#pragma once

#include <cstdint>
#include <vector>

namespace DataStruct {
struct RankInfoPlayer;
}

namespace PveRules {

// The letter of the grade badge for a kill level (1 B, 2 A, 3 S); 0 for none.
char gradeLetter(int killLevel);

// Where the monster list rests once filled, for `rows` rows of `rowHeight` in a view of `viewHeight`, the row
// `unlocked` being the last one that may be attacked: `offset` puts the row before it at the top; `bottom` jumps to
// the list's end; `keep` leaves the list where it is.
struct ListRest {
    enum Kind { keep, offset, bottom };
    Kind kind = keep;
    // For `offset`: the inner container's y.
    float y = 0;
};
ListRest listRest(int rows, int unlocked, float rowHeight, float viewHeight);

// Whether the last entry of the score list is the player's own: only when it carries the player's role id.
bool lastIsOwn(const std::vector<DataStruct::RankInfoPlayer>& list, std::uint32_t roleId);

}  // namespace PveRules
