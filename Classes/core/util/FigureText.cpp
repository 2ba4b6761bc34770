/*
 * Joins plain decimal numbers and fixed labels, with no digit grouping or padding: level 1200
 * gives "Lv.1200".
 */
#include "core/util/FigureText.h"

namespace Utils {

std::string levelText(int level) {
    return "Lv." + std::to_string(level);
}

std::string tileText(int x, int y) {
    return "X:" + std::to_string(x) + " Y:" + std::to_string(y);
}

std::string guildTaggedName(const std::string& shortName, const std::string& name) {
    return shortName.empty() ? name : "(" + shortName + ")" + name;
}

}  // namespace Utils
