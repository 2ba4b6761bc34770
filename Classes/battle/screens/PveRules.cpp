#include "battle/screens/PveRules.h"

#include "social/state/RankRecords.h"

namespace PveRules {

char gradeLetter(int killLevel) {
    switch (killLevel) {
        case 1: return 'b';
        case 2: return 'a';
        case 3: return 's';
        default: return 0;
    }
}

ListRest listRest(int rows, int unlocked, float rowHeight, float viewHeight) {
    if (rows <= 0) return {};
    const float content = static_cast<float>(rows) * rowHeight;
    const int above = unlocked > 0 ? unlocked - 1 : 0;
    const float offset = content - rowHeight * static_cast<float>(above);
    if (offset >= viewHeight) return {ListRest::offset, viewHeight - offset};
    if (unlocked == rows - 1 || unlocked == rows - 2) return {ListRest::bottom, 0};
    return {};
}

bool lastIsOwn(const std::vector<DataStruct::RankInfoPlayer>& list, std::uint32_t roleId) {
    return !list.empty() && list.back().id == static_cast<int>(roleId);
}

}  // namespace PveRules
