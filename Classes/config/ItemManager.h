// The configuration store: every configuration table in memory, one constant row object per table row, looked up
// by table id and row id (or by text key for the initial values). Filled by the loading screen's data thread and
// only read afterwards; it takes no lock, so nothing may read it while loadData runs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "config/Item.h"

class BuildItem;
class TechnologyItem;

class ItemManager : public Singleton<ItemManager> {
public:
    using IdTable = std::unordered_map<int, const Item*>;
    // Looked up by any text without a copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using KeyTable = std::unordered_map<std::string, const Item*, KeyHash, std::equal_to<>>;

    ItemManager() = default;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;
    ~ItemManager() override;

    // Empties the store, then loads every table but the sounds (27) and the tips (66), which are read apart.
    void loadData();
    // Loads the tips (66); the next loadData drops them again.
    void loadTipsItems();
    // Loads one table file into the table of that id. A missing file reads as an empty table; a damaged one keeps
    // the rows before the damage. An id without a row class (27, or none of the table ids) files nothing.
    void parseData(Item::ItemType type, std::string_view fileName);
    // Files one row, by its key when `byKey` is set, else by its id. The first row of an id (or key) wins; a later
    // one is dropped.
    void insertItem(Item::ItemType type, std::unique_ptr<const Item> row, bool byKey);
    // Destroys every row: all row pointers handed out before become invalid.
    void removeAllItem();

    // The row of that id, or null when the table or the row is missing. Not checked against T: pass the table id
    // that belongs to the row class.
    template <typename T>
    const T* getItem(Item::ItemType type, int id) const {
        return static_cast<const T*>(findItem(type, id));
    }
    // The row of that key in a table filed by key (only the initial values, 8), or null.
    template <typename T>
    const T* getItem(Item::ItemType type, std::string_view key) const {
        return static_cast<const T*>(findItem(type, key));
    }

    // Whole tables, in the hash map's own order; empty when the table has no rows.
    const IdTable& getTableWithId(Item::ItemType type) const;
    const KeyTable& getTableWithKey(Item::ItemType type) const;
    // The rows of a table in ascending id.
    std::vector<const Item*> getSortedTableWithId(Item::ItemType type) const;
    static bool campareItemById(const Item* first, const Item* second);

    // Filters and aggregates over single tables; filters come in ascending id, and a maximum never drops below 0.
    std::vector<const BuildItem*> getBuildItems(int buildType) const;
    std::vector<const TechnologyItem*> getTechnologyItems(int owner) const;
    std::vector<const TechnologyItem*> getTechnologyItemsByType(int technologyType) const;
    int getTechnologyHighestLevel(int technologyType) const;
    // Sets `level` to the top guild-technology level of the type and `exp` to that row's experience; `exp` keeps
    // its value when the type has no row.
    void GetMaxLvlByType(int type, int& level, int& exp) const;
    int GetUnionBuildMaxLv(int buildType) const;
    // 1 when the guild-building table holds the row, else 0.
    int GetUnionBuildRange(int id) const;
    int getTalentMaxLvByTalentInfo(int talentType) const;
    int getStrengthMaxLv() const;
    int GetMaxDonateNum() const;
    int GetGuildTechMaxResetNum() const;

private:
    const Item* findItem(Item::ItemType type, int id) const;
    const Item* findItem(Item::ItemType type, std::string_view key) const;

    // The store owns its rows here; the tables only point at them.
    std::vector<std::unique_ptr<const Item>> m_rows;
    std::unordered_map<int, IdTable> m_idTables;
    std::unordered_map<int, KeyTable> m_keyTables;
    LoginResetEntry m_loginReset{LoginResetStep::configRows, [this] { removeAllItem(); }};
};
