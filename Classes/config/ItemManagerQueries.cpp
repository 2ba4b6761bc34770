// The store's filters and aggregates over single tables.
#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/TalentItem.h"
#include "config/rows/TechnologyItem.h"

namespace {

// The rows of a table that pass the test, as their class, in ascending id.
template <typename Row, typename Test>
std::vector<const Row*> select(const ItemManager::IdTable& table, Test test) {
    // The cast is unchecked, so Row must be the class that the table list files under this table's
    // id, such as BuildItem for IT_build. No matching row, or an empty table, gives an empty
    // vector.
    std::vector<const Row*> rows;
    for (const auto& [id, item] : table) {
        const auto* row = static_cast<const Row*>(item);
        if (test(*row)) rows.push_back(row);
    }
    // Sorting here frees callers from depending on the order in which the table happens to
    // iterate.
    std::ranges::sort(rows, ItemManager::campareItemById);
    return rows;
}

// Takes the maximum of value over the rows, starting from 0, so an empty table gives 0 and a
// negative value never shows. Callers return 0 for rows they want ignored: levels 2 and 5 of the
// wanted type beside a 9 of another type compare as 2, 5 and 0, and give 5.
template <typename Row, typename Value>
int highest(const ItemManager::IdTable& table, Value value) {
    int top = 0;
    for (const auto& [id, item] : table) top = std::max(top, value(*static_cast<const Row*>(item)));
    return top;
}

// Counts entries and does not look at the ids: ids 1, 2 and 5 give 3, not 5.
int count(const ItemManager::IdTable& table) {
    return static_cast<int>(table.size());
}

}  // namespace

// The pointers refer to rows that the store holds, so callers must not delete them or keep them
// longer than the rows live.
std::vector<const BuildItem*> ItemManager::getBuildItems(int buildType) const {
    return select<BuildItem>(getTableWithId(Item::IT_build),
                             [&](const BuildItem& row) { return row.m_BuildType == buildType; });
}

std::vector<const TechnologyItem*> ItemManager::getTechnologyItems(int owner) const {
    return select<TechnologyItem>(getTableWithId(Item::IT_magic),
                                  [&](const TechnologyItem& row) { return row.m_MagicOwner == owner; });
}

std::vector<const TechnologyItem*> ItemManager::getTechnologyItemsByType(int technologyType) const {
    return select<TechnologyItem>(getTableWithId(Item::IT_magic),
                                  [&](const TechnologyItem& row) { return row.m_MagicType == technologyType; });
}

// A result of 0 means that no row of this type has a level above 0, which includes a type the
// table does not know.
int ItemManager::getTechnologyHighestLevel(int technologyType) const {
    return highest<TechnologyItem>(getTableWithId(Item::IT_magic), [&](const TechnologyItem& row) {
        return row.m_MagicType == technologyType ? row.m_MagicLevel : 0;
    });
}

// Hands back the level and exp of one and the same row, the highest of the type. When no row of
// the type has a level above 0, level becomes 0 and exp keeps the value the caller passed in.
void ItemManager::GetMaxLvlByType(int type, int& level, int& exp) const {
    level = 0;
    for (const auto& [id, item] : getTableWithId(Item::IT_alliancmagic)) {
        const auto& row = static_cast<const CAllianceTechItem&>(*item);
        // The strict comparison keeps the first row met among equal levels. Rows with level 1 and
        // exp 100, then level 3 and exp 900, then level 2 and exp 400 leave 3 and 900.
        if (row.m_Type == type && row.m_Level > level) {
            level = row.m_Level;
            exp = row.m_Exp;
        }
    }
}

int ItemManager::GetUnionBuildMaxLv(int buildType) const {
    return highest<GuildBuildItem>(getTableWithId(Item::IT_alliancebuild), [&](const GuildBuildItem& row) {
        return row.m_Type == buildType ? row.m_Level : 0;
    });
}

int ItemManager::GetUnionBuildRange(int id) const {
    return getItem<GuildBuildItem>(Item::IT_alliancebuild, id) ? 1 : 0;
}

// The result is the number of rows of this type, not a level read from them, so it equals the top
// level only while the table has one row per level: three rows give 3.
int ItemManager::getTalentMaxLvByTalentInfo(int talentType) const {
    return static_cast<int>(std::ranges::count_if(getTableWithId(Item::IT_talent), [&](const auto& entry) {
        return static_cast<const TalentItem*>(entry.second)->m_TalentType == talentType;
    }));
}

int ItemManager::getStrengthMaxLv() const {
    return count(getTableWithId(Item::IT_equipstrength));
}

int ItemManager::GetMaxDonateNum() const {
    return count(getTableWithId(Item::IT_allianccontribution));
}

int ItemManager::GetGuildTechMaxResetNum() const {
    return count(getTableWithId(Item::IT_alliancreset));
}
