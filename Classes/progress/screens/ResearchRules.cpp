/*
 * Turns one technology kind into the answers asked about its next level. The constructor looks up
 * the current, shown and next rows once; the member queries then work from m_next and read the
 * player's state afresh on each call. A change of stock therefore shows at once, while a finished
 * research needs a new object. lines() feeds enough(), whose flags refusal() turns into a text
 * key. Without a next row the kind counts as blocked, costs nothing and has no lines.
 */
#include "progress/screens/ResearchRules.h"

#include <cstdio>

#include "config/ItemManager.h"
#include "config/rows/TechnologyItem.h"
#include "core/TimerKeys.h"
#include "core/util/GoldEstimate.h"
#include "core/util/SafeCast.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

std::uint64_t held(ResearchRules::Resource resource) {
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    switch (resource) {
        case ResearchRules::R_food: return castle.m_food;
        case ResearchRules::R_iron: return castle.m_iron;
        case ResearchRules::R_crystal: return castle.m_crystal;
    }
    return 0;
}

}  // namespace

// Names only the first obstacle: with food and crystal both short, the food key comes back. The
// building and the conditions are not looked at here; blocked() answers for those.
std::string ResearchRules::refusal(bool researching, const Enough& enough) {
    if (researching) return "researching.technology";
    if (!enough.food) return "notenoughfood.technology";
    if (!enough.iron) return "notenoughiron.technology";
    if (!enough.crystal) return "notenoughcrystal.technology";
    return {};
}

const TechnologyItem* ResearchRules::row(int id) {
    if (id <= 0) return nullptr;
    return ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, id);
}

int ResearchRules::scienceLevel() {
    const DataStruct::BuildInfo* science = RoleProxy::getInstance()->getBuildInfo(Build::kScience);
    return science ? science->m_level : 0;
}

const TechnologyItem* ResearchRules::runningRow() {
    return row(static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_technology.m_techId));
}

std::string ResearchRules::timerName(const TechnologyItem& row) {
    return TimerKeys::of(TK_tech, row.m_MagicOwner);
}

ResearchRules::ResearchRules(int kind) : m_kind(kind) {
    auto store = ItemManager::getInstance();
    m_maxLevel = store->getTechnologyHighestLevel(kind);
    // A researched id without a row counts as none.
    m_current = row(RoleProxy::getInstance()->getTechnologyId(kind));
    // Dropping a row of another type makes the kind start from its lowest row, as if nothing were
    // researched.
    if (m_current && m_current->m_MagicType != kind) m_current = nullptr;
    const auto rows = store->getTechnologyItemsByType(kind);
    const TechnologyItem* lowest = rows.empty() ? nullptr : rows.front();
    if (m_current) {
        m_level = m_current->m_MagicLevel;
        m_shown = m_current;
        // The next level is found by id, so the levels of a kind must have consecutive ids: level
        // 3 at id 1203 leads to 1204. At the highest level m_next stays null.
        if (m_level < m_maxLevel) m_next = row(m_current->m_id + 1);
    } else {
        m_shown = lowest;
        m_next = lowest;
    }
}

bool ResearchRules::blocked() const {
    if (!m_next) return true;
    if (scienceLevel() < m_next->m_LibraryLevel) return true;
    auto role = RoleProxy::getInstance();
    // A condition id of 0 means no condition. A condition whose row is missing gets no line in
    // lines(), yet still goes through this check.
    for (const int condition : {m_next->m_ConditionId1, m_next->m_ConditionId2}) {
        if (condition != 0 && !role->isTechnologyOpen(condition)) return true;
    }
    return false;
}

unsigned ResearchRules::researchSeconds() const {
    if (!m_next) return 0;
    // The buffed time is a float, and a plain cast of a negative or too large float to unsigned is
    // undefined, hence the helper.
    const float seconds = BuffProxy::getInstance()->getBuffFixedAttribute(static_cast<float>(m_next->m_StudyTime),
                                                                          kResearchTimeAttribute, false, false);
    return Utils::toUnsignedSaturated<unsigned>(seconds);
}

std::uint32_t ResearchRules::instantPrice() const {
    if (!m_next) return 0;
    auto castle = CastleProxy::getInstance();
    // The time is priced after buffs, so a shorter research also costs less gold.
    std::uint32_t price = Utils::estimateGoldByTime(researchSeconds());
    price += static_cast<std::uint32_t>(castle->estimateResGoldCost(m_next->m_Food, Build::kFood));
    price += static_cast<std::uint32_t>(castle->estimateResGoldCost(m_next->m_Iron, Build::kIron));
    price += static_cast<std::uint32_t>(castle->estimateResGoldCost(m_next->m_Crystal, Build::kCrystal));
    return price;
}

std::vector<ResearchRules::Line> ResearchRules::lines() const {
    std::vector<Line> lines;
    if (!m_next) return lines;
    Line building;
    building.kind = Line::L_building;
    building.level = m_next->m_LibraryLevel;
    building.met = scienceLevel() >= m_next->m_LibraryLevel;
    lines.push_back(building);
    auto role = RoleProxy::getInstance();
    for (const int condition : {m_next->m_ConditionId1, m_next->m_ConditionId2}) {
        if (condition == 0 || role->isTechnologyOpen(condition)) continue;
        const TechnologyItem* needed = row(condition);
        if (!needed) continue;  // a line without its row is left out
        Line line;
        line.kind = Line::L_condition;
        line.met = false;
        line.condition = needed;
        lines.push_back(line);
    }
    const std::pair<Resource, int> costs[] = {
        {R_food, m_next->m_Food}, {R_iron, m_next->m_Iron}, {R_crystal, m_next->m_Crystal}};
    for (const auto& [resource, amount] : costs) {
        // Costs of zero or less get no line, which also keeps the cast to unsigned below from
        // wrapping. Costs of 500 food, 0 iron and 200 crystal give two resource lines.
        if (amount <= 0) continue;
        Line line;
        line.kind = Line::L_resource;
        line.resource = resource;
        line.need = static_cast<std::uint64_t>(amount);
        line.held = held(resource);
        line.met = line.held >= line.need;
        lines.push_back(line);
    }
    return lines;
}

ResearchRules::Enough ResearchRules::enough(const Enough& before) const {
    Enough now = before;
    for (const Line& line : lines()) {
        if (line.kind != Line::L_resource) continue;
        // Whatever is neither food nor iron lands on the crystal flag, so a fourth resource would
        // need its own branch.
        bool& flag = line.resource == R_food ? now.food : line.resource == R_iron ? now.iron : now.crystal;
        flag = line.met;
    }
    return now;
}

std::string ResearchRules::effect(const TechnologyItem* row, const TechnologyItem& format) {
    char text[32];
    if (!row) return format.m_ValueType != 0 ? "0%" : "0";
    if (row->m_ValueType != 0) {
        // A value of 1250 prints as "12.5%".
        std::snprintf(text, sizeof text, "%.1f%%", row->m_PropertyValue * 0.01);
    } else {
        std::snprintf(text, sizeof text, "%d", row->m_PropertyValue);
    }
    return text;
}
