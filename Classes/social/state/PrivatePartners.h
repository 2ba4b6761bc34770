// The private-chat partners in the order the private window lists them, newest first, found by role id. The list
// holds each partner once and at most a limit of them: the oldest, at the back, give way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "social/state/ChatRecords.h"

class PrivatePartners {
public:
    using Partner = DataStruct::PrivateChatterInfo;
    using List = std::list<Partner>;

    Partner* find(std::uint32_t roleId);
    const Partner* find(std::uint32_t roleId) const;
    bool contains(std::uint32_t roleId) const { return m_byRole.contains(roleId); }

    // A partner not held yet comes first (a new conversation) or last (the server's list); one already held stays
    // as it is. True when added.
    bool pushFront(Partner partner);
    bool pushBack(Partner partner);
    void erase(std::uint32_t roleId);
    // Removes partners from the back until at most `limit` are left, passing over `kept` (the partner on screen);
    // gives the role ids removed.
    std::vector<std::uint32_t> trim(std::size_t limit, std::uint32_t kept);
    void clear();

    std::size_t size() const { return m_partners.size(); }
    bool empty() const { return m_partners.empty(); }
    Partner& front() { return m_partners.front(); }
    const Partner& front() const { return m_partners.front(); }
    List::iterator begin() { return m_partners.begin(); }
    List::iterator end() { return m_partners.end(); }
    List::const_iterator begin() const { return m_partners.begin(); }
    List::const_iterator end() const { return m_partners.end(); }

private:
    List m_partners;
    std::unordered_map<std::uint32_t, List::iterator> m_byRole;
};
