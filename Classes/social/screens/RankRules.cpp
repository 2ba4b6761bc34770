/*
 * Both functions hand over to Utils::guildTaggedName, which takes the short name first, the
 * reverse of their own order.
 */
#include "social/screens/RankRules.h"

#include "core/util/FigureText.h"

namespace RankRules {

std::string displayName(const std::string& name, const std::string& shortName) {
    return Utils::guildTaggedName(shortName, name);
}

std::string leaderLine(const std::string& leader, const std::string& shortName) {
    return displayName(leader, shortName);
}

}  // namespace RankRules
