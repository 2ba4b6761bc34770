/*
 * Splits comma-separated text into the numbers it holds.
 */
#include "config/Item.h"

#include <cstdlib>

void Item::parseGid(const std::string& text, std::vector<int>& numbers) {
    std::string::size_type start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // "3,,7," appends 3 and 7; a piece that does not start with a number appends 0.
        if (!piece.empty()) numbers.push_back(std::atoi(piece.c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}
