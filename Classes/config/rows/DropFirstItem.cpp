/*
 * Copies one dropfirst record into fifteen slot members, then files the same values under getter
 * names so that they can be read by a name built at run time. The constructor fills the members
 * before it calls buildMap(), which reads them.
 */
#include "config/rows/DropFirstItem.h"

#include <array>

#include "Protocol/tables/dropfirst.pb.h"

DropFirstItem::DropFirstItem(const TableProto::dropfirst& record)
    : m_Item1type(static_cast<int>(record.m_item1type())),
      m_Item1(static_cast<int>(record.m_item1())),
      m_Item1count(static_cast<int>(record.m_item1count())),
      m_Item2type(static_cast<int>(record.m_item2type())),
      m_Item2(static_cast<int>(record.m_item2())),
      m_Item2count(static_cast<int>(record.m_item2count())),
      m_Item3type(static_cast<int>(record.m_item3type())),
      m_Item3(static_cast<int>(record.m_item3())),
      m_Item3count(static_cast<int>(record.m_item3count())),
      m_Item4type(static_cast<int>(record.m_item4type())),
      m_Item4(static_cast<int>(record.m_item4())),
      m_Item4count(static_cast<int>(record.m_item4count())),
      m_Item5type(static_cast<int>(record.m_item5type())),
      m_Item5(static_cast<int>(record.m_item5())),
      m_Item5count(static_cast<int>(record.m_item5count())) {
    m_id = static_cast<int>(record.m_id());
    buildMap();
}

// The map holds copies: a member changed later does not show in it, and a second call does not
// refresh a name already filed.
void DropFirstItem::buildMap() {
    const struct {
        const char* suffix;
        std::array<int, 5> values;
    } groups[] = {{"type", {m_Item1type, m_Item2type, m_Item3type, m_Item4type, m_Item5type}},
                  {"", {m_Item1, m_Item2, m_Item3, m_Item4, m_Item5}},
                  {"count", {m_Item1count, m_Item2count, m_Item3count, m_Item4count, m_Item5count}}};
    // Slots count from 0 here and from 1 in the names: slot 1 of the "count" group files
    // m_Item2count as "getItem2count".
    for (const auto& group : groups)
        for (int slot = 0; slot < 5; ++slot)
            m_valueByName.emplace("getItem" + std::to_string(slot + 1) + group.suffix, group.values[slot]);
}

int DropFirstItem::getFucReturnByName(std::string name) const {
    // A 0 may also be a filed value, so the result alone does not tell an unknown name from an
    // empty slot.
    const auto found = m_valueByName.find(name);
    return found == m_valueByName.end() ? 0 : found->second;
}
