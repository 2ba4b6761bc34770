#include "social/screens/RankRules.h"

#include "config/TextFormat.h"

namespace RankRules {

std::string displayName(const std::string& name, const std::string& shortName) {
    return shortName.empty() ? name : formatText("(%s)", shortName) + name;
}

std::string leaderLine(const std::string& leader, const std::string& shortName) {
    return displayName(leader, shortName);
}

}  // namespace RankRules
