/*
 * Pure decisions and small calculations for the guild military screen, kept free of widgets and
 * stored state so that each result depends on the arguments alone.
 */
#include "guild/screens/GuildMilitaryRules.h"

#include <algorithm>

#include "core/util/FigureText.h"
#include "core/util/SafeCast.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/GuildMilitaryRecords.h"

namespace GuildMilitaryRules {

using Battle = DataStruct::GuildMilitaryNewInfo;

bool maskShown(int tab, int label) {
    return tab != label;
}

// With a largest offset of 500 and a last row 100 high, offset 620 gives 120 * 5 = 600 against 100
// * 6 = 600 and asks; offset 619 gives 595 and does not.
bool pullsNextPage(int rows, bool pending, float offsetY, float maxOffsetY, float lastRowHeight) {
    if (rows < 1 || pending) return false;
    // In fifths, so that a pull of exactly 1.2 rows counts, as the float 1.2 would not let it.
    return (offsetY - maxOffsetY) * kPullFifths.second >= lastRowHeight * kPullFifths.first;
}

// This is the very offset at which pullsNextPage starts to agree: 500 + 100 * 6 / 5 = 620.
float heldOffsetY(float maxOffsetY, float lastRowHeight) {
    return maxOffsetY + lastRowHeight * kPullFifths.first / kPullFifths.second;
}

std::string coordinateText(float x, float y) {
    // A position from the server may lie past any int.
    return Utils::tileText(Utils::toIntSaturated(x), Utils::toIntSaturated(y));
}

std::string participantName(const std::string& shortName, const std::string& name) {
    return GuildHallRules::guildTitle(name, shortName);
}

bool countdownShown(bool group, std::int64_t now, std::int64_t end) {
    return group ? now < end : now <= end;
}

bool isGroupKind(int kind) {
    return kind == Battle::K_group_attack || kind == Battle::K_group_defence;
}

TouchAction touchAction(int kind, std::uint32_t friendCity, std::uint32_t ownCity) {
    if (kind == Battle::K_group_attack) return TA_room;
    if (kind == Battle::K_group_defence) return friendCity == ownCity ? TA_stationed : TA_assist;
    return TA_none;
}

// The order is the priority: own participants win over a tower, and a tower over a guild building.
// An id of 0 means there is none.
AssistAction assistAction(bool hasOwnParticipants, std::uint32_t towerId, std::uint32_t guildBuildingId) {
    if (hasOwnParticipants) return AA_help_city;
    if (towerId != 0) return AA_help_tower;
    return guildBuildingId != 0 ? AA_jump : AA_none;
}

int sideIconCount(int participants) {
    return std::clamp(participants, 0, kSideIcons);
}

// Icon 2 with anchor 0.5 and width 40 stands at 2.5 * 40 = 100, so the icons touch without a gap.
float sideIconX(int index, float anchorX, float templateWidth) {
    return (static_cast<float>(index) + anchorX) * templateWidth;
}

}  // namespace GuildMilitaryRules
