// The plain rules of the guild hall and its menus: the guild's title and level bar, when the hall asks for the
// member list again, the office icon of a rank, the entries of the own administration menu and the buttons of a
// member's menu, and whether one more member fits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GuildExpItem;

namespace GuildHallRules {

// The hall asks for the member list at most once in this many seconds.
inline constexpr std::uint64_t kMemberListSeconds = 10;

// "(ABC)Rangers", or the name alone without a short name.
std::string guildTitle(const std::string& name, const std::string& shortName);
// The level bar in percent: full at the top level, else experience against the row's; empty without a row or
// with a row that asks for no experience.
float levelPercent(std::uint32_t experience, const GuildExpItem* row);
// Whether the hall must ask for the member list at tick `now` (whole seconds), the last request having gone at
// `last`; 0 is never asked.
bool needsMemberList(std::uint64_t now, std::uint64_t last);
// The sprite frame of a rank's office icon; empty for a plain member (no icon).
std::string officeIcon(int rank);
// Whether the rank may manage join requests.
bool isOfficer(int rank);
// Whether one more member fits under the cap.
bool hasRoomFor(std::size_t members, int cap);

// The own administration menu: disband, quit, settings, other.
enum ManagerEntry : int { ME_disband = 0, ME_quit = 1, ME_config = 2, ME_other = 3, ME_count = 4 };
std::array<bool, ME_count> managerEntries(int ownRank);

// A member's menu, in button order: promote, demote, kick, information, troop help, resource help.
enum MemberButton : int {
    MB_promote = 0,
    MB_demote = 1,
    MB_kick = 2,
    MB_info = 3,
    MB_troops = 4,
    MB_resources = 5,
    MB_count = 6,
};
std::array<bool, MB_count> memberButtons(int viewerRank, int targetRank, bool isSelf);

// A row of menu entries closed up: given the x of each entry's slot (evenly spaced, left to right) and which
// entries show, the x of each entry, the shown ones side by side at the slots' spacing, centred on the row, and
// the hidden ones where they stood.
std::vector<float> closedUpRow(const std::vector<float>& slots, const std::vector<bool>& shown);

}  // namespace GuildHallRules
