// The rules of the ranking list: which entries go on the podium and which into the table, which entry a podium
// place shows, and how a player's name carries the guild's short name.
#pragma once

#include <string>
#include <vector>

namespace RankRules {

inline constexpr int kPodiumPlaces = 3;

template <typename Entry>
struct Split {
    // Ranked 1 to 3, and 4 or more; an entry of rank 0 or less goes to neither.
    std::vector<Entry> top;
    std::vector<Entry> rest;
};

// Walks the list from the front; when the own entry was found the last entry is left out (the server appends the
// own entry there), whoever it is.
template <typename Entry>
Split<Entry> split(const std::vector<Entry>& list, bool ownFound) {
    Split<Entry> parts;
    std::size_t end = list.size();
    if (ownFound && end > 0) --end;
    for (std::size_t i = 0; i < end; ++i) {
        const Entry& entry = list[i];
        if (entry.rank >= 1 && entry.rank <= kPodiumPlaces) {
            parts.top.push_back(entry);
        } else if (entry.rank > kPodiumPlaces) {
            parts.rest.push_back(entry);
        }
    }
    return parts;
}

// The index in `top` of the entry a podium place (1 to 3) shows: the first of that rank, else the last one; -1
// when the top holds no more than place - 1 entries.
template <typename Entry>
int podiumIndex(const std::vector<Entry>& top, int place) {
    if (place < 1 || static_cast<int>(top.size()) <= place - 1) return -1;
    for (std::size_t i = 0; i < top.size(); ++i)
        if (top[i].rank == place) return static_cast<int>(i);
    return static_cast<int>(top.size()) - 1;
}

// "(NVA)Lyra Stone", or the name alone without a short name.
std::string displayName(const std::string& name, const std::string& shortName);
// A guild's leader, after the guild's short name in brackets when it has one.
std::string leaderLine(const std::string& leader, const std::string& shortName);

}  // namespace RankRules
