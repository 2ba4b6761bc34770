// Base of every configuration row. A row is built once from its table record and never changes afterwards.
#pragma once

#include <string>
#include <vector>

class Item {
public:
    // The table ids, one per table file of the "data/" folder (27 and 66 are read apart from the store).
    enum ItemType : int;

    virtual ~Item() = default;

    // Appends the number of every non-empty comma-separated piece of `text` (as atoi reads it) to `numbers`.
    static void parseGid(const std::string& text, std::vector<int>& numbers);

    int m_id = 0;
    // Only rows filed by key (the initial values) have one.
    std::string m_key;
};
