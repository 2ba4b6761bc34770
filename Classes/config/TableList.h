// The list from which the configuration store loads: one entry per table, and the walk over a table file's rows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "config/Item.h"

class ItemManager;

struct TableEntry {
    Item::ItemType id;
    std::string_view file;
    // Builds a row of the table's class from each row record in the data and files it in the store.
    void (*fileRows)(ItemManager& store, Item::ItemType id, std::span<const std::uint8_t> data, bool byKey);
    bool byKey;
};

// Every table the store loads, in the order loadData loads them (the tips included, which only loadTipsItems
// loads). Not the sounds: the sound manager reads that file itself.
std::span<const TableEntry> tableList();
const TableEntry* findTable(Item::ItemType id);

// Hands the bytes of each row record (field `field` of a list record) to `row`, in file order. Stops at the first
// damage (a bad tag, a cut length, a row that does not parse) or when `row` returns false, so a damaged file yields
// exactly the rows before the damage.
void forEachRowRecord(std::span<const std::uint8_t> data, int field,
                      const std::function<bool(const std::uint8_t* bytes, int size)>& row);
