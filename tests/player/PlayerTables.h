// Table rows that the player-state tests file, one line each.
#pragma once

#include <memory>
#include <vector>

#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/equipattr.pb.h"
#include "Protocol/tables/equipbase.pb.h"
#include "Protocol/tables/item.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/EquipAttrItem.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/TechnologyItem.h"

namespace player_test {

// Puts minimal configuration rows into the shared ItemManager so that a test can rely on exactly
// the columns it names. Each helper fills a protobuf record, wraps it in the matching row class
// and hands ownership to the store under that table's item kind. The rows stay there for later
// lookups until the store is emptied, which the fixture's resetAll does before and after each
// test, so a test files its rows in its own body. Arguments are plain ints cast to unsigned, so
// ids and values are expected to be zero or more.
inline void addGoods(int id, int type, int funType, int funValue = 0, std::vector<unsigned> resTypes = {}) {
    TableProto::item record;
    record.set_m_itemid(static_cast<unsigned>(id));
    record.set_m_type(static_cast<unsigned>(type));
    record.set_m_funtype(static_cast<unsigned>(funType));
    record.set_m_funvalue(static_cast<unsigned>(funValue));
    // Keeps the two repeated columns the same length by giving each resource type a count of 1:
    // {2, 5} files the types 2, 5 and the counts 1, 1.
    for (const auto resType : resTypes) {
        record.add_m_restype(resType);
        record.add_m_resnum(1);
    }
    ItemManager::getInstance()->insertItem(Item::IT_item, std::make_unique<GoodsItem>(record), false);
}

// Columns not set here read as the schema's defaults, so a test that depends on another column has
// to set it on a record of its own.
inline void addTechnology(int id, int type, int owner) {
    TableProto::magic record;
    record.set_m_magicid(static_cast<unsigned>(id));
    record.set_m_magictype(static_cast<unsigned>(type));
    record.set_m_magicowner(static_cast<unsigned>(owner));
    ItemManager::getInstance()->insertItem(Item::IT_magic, std::make_unique<TechnologyItem>(record), false);
}

inline void addBuild(int id, int type, int level) {
    TableProto::build record;
    record.set_m_buildid(static_cast<unsigned>(id));
    record.set_m_buildtype(static_cast<unsigned>(type));
    record.set_m_buildlevel(static_cast<unsigned>(level));
    ItemManager::getInstance()->insertItem(Item::IT_build, std::make_unique<BuildItem>(record), false);
}

inline void addEquipBase(int id, int part) {
    TableProto::equipbase record;
    record.set_m_id(static_cast<unsigned>(id));
    record.set_m_part(static_cast<unsigned>(part));
    ItemManager::getInstance()->insertItem(Item::IT_equipbase, std::make_unique<EquipBaseItem>(record), false);
}

inline void addEquipAttr(int id, int proType, int proValue) {
    TableProto::equipattr record;
    record.set_m_id(static_cast<unsigned>(id));
    record.set_m_protype(static_cast<unsigned>(proType));
    record.set_m_provalue(static_cast<unsigned>(proValue));
    ItemManager::getInstance()->insertItem(Item::IT_equipattr, std::make_unique<EquipAttrItem>(record), false);
}

}  // namespace player_test
