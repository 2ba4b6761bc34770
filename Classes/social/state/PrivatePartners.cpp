/*
 * Keeps a linked list for the order and a map from role id to list position for the look-up.
 * std::list iterators stay valid while other partners come and go, which is what lets the map
 * store them. Both must change together, or the map would point to a removed partner.
 */
#include "social/state/PrivatePartners.h"

#include <utility>

PrivatePartners::Partner* PrivatePartners::find(std::uint32_t roleId) {
    const auto found = m_byRole.find(roleId);
    return found == m_byRole.end() ? nullptr : &*found->second;
}

const PrivatePartners::Partner* PrivatePartners::find(std::uint32_t roleId) const {
    const auto found = m_byRole.find(roleId);
    return found == m_byRole.end() ? nullptr : &*found->second;
}

bool PrivatePartners::pushFront(Partner partner) {
    if (contains(partner.roleId)) return false;
    const std::uint32_t roleId = partner.roleId;
    m_byRole.emplace(roleId, m_partners.insert(m_partners.begin(), std::move(partner)));
    return true;
}

bool PrivatePartners::pushBack(Partner partner) {
    if (contains(partner.roleId)) return false;
    const std::uint32_t roleId = partner.roleId;
    m_byRole.emplace(roleId, m_partners.insert(m_partners.end(), std::move(partner)));
    return true;
}

void PrivatePartners::erase(std::uint32_t roleId) {
    const auto found = m_byRole.find(roleId);
    if (found == m_byRole.end()) return;
    m_partners.erase(found->second);
    m_byRole.erase(found);
}

std::vector<std::uint32_t> PrivatePartners::trim(std::size_t limit, std::uint32_t kept) {
    std::vector<std::uint32_t> removed;
    auto at = m_partners.end();
    // Each erase returns the following element, so stepping back never skips one. With roles 1, 2,
    // 3, 4, limit 2 and 4 kept, it removes 3, then 2. If only the kept partner remains, the walk
    // ends at the front, even with limit 0.
    while (m_partners.size() > limit && at != m_partners.begin()) {
        --at;
        if (at->roleId == kept) continue;
        removed.push_back(at->roleId);
        m_byRole.erase(at->roleId);
        at = m_partners.erase(at);
    }
    return removed;
}

void PrivatePartners::clear() {
    m_partners.clear();
    m_byRole.clear();
}
