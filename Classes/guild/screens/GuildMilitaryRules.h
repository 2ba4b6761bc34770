// The plain rules of the guild military screen: which tab masks show, when a pulled history list asks for its
// next page, how a battle's sides, coordinates and countdown read, what a touch on a battle or its reinforce area
// leads to, and where a team fight's participant icons stand.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace GuildMilitaryRules {

// The tabs of the screen; the third has no page.
inline constexpr int kTabCount = 3;
// A history list pulled 1.2 times the height of its last row past its end asks for the next page (6 / 5).
inline constexpr std::pair<float, float> kPullFifths{6, 5};
// A team fight's side shows at most this many participants.
inline constexpr int kSideIcons = 5;

// Whether tab `tab`'s mask covers it while `label` is shown (every tab but the chosen one).
bool maskShown(int tab, int label);
// Whether a list of `rows` rows pulled to `offsetY` (its largest offset `maxOffsetY`, its last row `lastRowHeight`
// high) asks for the next page; never with no rows or while a request is pending.
bool pullsNextPage(int rows, bool pending, float offsetY, float maxOffsetY, float lastRowHeight);
// Where the list is held while the next page comes.
float heldOffsetY(float maxOffsetY, float lastRowHeight);
// "X:594 Y:603", the positions truncated.
std::string coordinateText(float x, float y);
// A participant's name behind the side's short name: "(NVA)Lyra Stone", or the name alone without one.
std::string participantName(const std::string& shortName, const std::string& name);
// Whether a battle's countdown shows at `now`: a single battle's up to its end second included, a team fight's only
// before it.
bool countdownShown(bool group, std::int64_t now, std::int64_t end);
// A single battle of that kind is a team fight (kinds 2 and 3).
bool isGroupKind(int kind);

// What a touch on a battle's row does.
enum TouchAction : int { TA_none = 0, TA_room = 1, TA_assist = 2, TA_stationed = 3 };
TouchAction touchAction(int kind, std::uint32_t friendCity, std::uint32_t ownCity);

// What reinforcing a battle's own side does: help a participant's city, jump to a guild building with no
// defender, help a tower, or nothing.
enum AssistAction : int { AA_none = 0, AA_help_city = 1, AA_jump = 2, AA_help_tower = 3 };
AssistAction assistAction(bool hasOwnParticipants, std::uint32_t towerId, std::uint32_t guildBuildingId);

// How many participant icons a side of `participants` shows, and where icon `index` stands in its list.
int sideIconCount(int participants);
float sideIconX(int index, float anchorX, float templateWidth);

}  // namespace GuildMilitaryRules
