/*
 * Reads table files into row objects and files them for lookup by id or key. A load prefers the
 * file in the player's language and hands its bytes to the table's fileRows; insertItem takes over
 * the rows it is given. m_rows owns them while the two maps hold plain pointers, so rows and maps
 * are emptied together.
 */
#include "config/ItemManager.h"

#include <algorithm>

#include "config/ConfigFiles.h"
#include "config/TableList.h"

namespace {

// Returned by reference for tables without rows, so a lookup never has to add an empty table to
// the store.
const ItemManager::IdTable noRows;
const ItemManager::KeyTable noKeys;

}  // namespace

ItemManager::~ItemManager() {
    removeAllItem();
}

void ItemManager::loadData() {
    removeAllItem();
    for (const auto& table : tableList()) {
        if (table.id != Item::IT_tips) parseData(table.id, table.file);
    }
}

void ItemManager::loadTipsItems() {
    if (const auto* tips = findTable(Item::IT_tips)) parseData(tips->id, tips->file);
}

void ItemManager::parseData(Item::ItemType type, std::string_view fileName) {
    const auto* table = findTable(type);
    if (!table) return;
    // A table that shows texts as stored may have a copy in the player's language, which then stands in for it.
    auto data = ConfigFiles::read(ConfigFiles::inChosenLanguage(fileName));
    // A copy that is missing or empty gives way to the base file; in English both names are the
    // same.
    if (data.empty()) data = ConfigFiles::read(fileName);
    table->fileRows(*this, type, data, table->byKey);
}

void ItemManager::insertItem(Item::ItemType type, std::unique_ptr<const Item> row, bool byKey) {
    if (!row) return;
    // try_emplace leaves an existing entry as it is and reports false; the new row is then
    // destroyed with the parameter.
    const bool filed = byKey ? m_keyTables[type].try_emplace(row->m_key, row.get()).second
                             : m_idTables[type].try_emplace(row->m_id, row.get()).second;
    // Moving the unique_ptr does not move the row, so the pointer filed above stays valid.
    if (filed) m_rows.push_back(std::move(row));
}

void ItemManager::removeAllItem() {
    // The maps go first, so they never point at destroyed rows.
    m_idTables.clear();
    m_keyTables.clear();
    m_rows.clear();
}

const Item* ItemManager::findItem(Item::ItemType type, int id) const {
    const auto table = m_idTables.find(type);
    if (table == m_idTables.end()) return nullptr;
    const auto row = table->second.find(id);
    return row == table->second.end() ? nullptr : row->second;
}

const Item* ItemManager::findItem(Item::ItemType type, std::string_view key) const {
    const auto table = m_keyTables.find(type);
    if (table == m_keyTables.end()) return nullptr;
    const auto row = table->second.find(key);
    return row == table->second.end() ? nullptr : row->second;
}

const ItemManager::IdTable& ItemManager::getTableWithId(Item::ItemType type) const {
    const auto table = m_idTables.find(type);
    return table == m_idTables.end() ? noRows : table->second;
}

const ItemManager::KeyTable& ItemManager::getTableWithKey(Item::ItemType type) const {
    const auto table = m_keyTables.find(type);
    return table == m_keyTables.end() ? noKeys : table->second;
}

std::vector<const Item*> ItemManager::getSortedTableWithId(Item::ItemType type) const {
    std::vector<const Item*> rows;
    for (const auto& [id, row] : getTableWithId(type)) rows.push_back(row);
    std::ranges::sort(rows, campareItemById);
    return rows;
}

bool ItemManager::campareItemById(const Item* first, const Item* second) {
    return first->m_id < second->m_id;
}
