// The written forms of a level, a map tile and a guild-tagged name, which every screen that shows one goes through.
#include <gtest/gtest.h>

#include <string>

#include "core/util/FigureText.h"

namespace {

TEST(FigureText, ALevelATileAndATaggedNameHaveOneFormEach) {
    struct Level {
        int level;
        const char* text;
    };
    for (const Level& c : {Level{1, "Lv.1"}, Level{12, "Lv.12"}, Level{0, "Lv.0"}, Level{-1, "Lv.-1"}})
        EXPECT_EQ(Utils::levelText(c.level), c.text) << c.level;

    struct Tile {
        int x;
        int y;
        const char* text;
    };
    for (const Tile& c : {Tile{612, 587, "X:612 Y:587"}, Tile{0, 0, "X:0 Y:0"}, Tile{-4, 1199, "X:-4 Y:1199"}})
        EXPECT_EQ(Utils::tileText(c.x, c.y), c.text) << c.x << "," << c.y;

    struct Tagged {
        const char* shortName;
        const char* name;
        const char* text;
    };
    for (const Tagged& c :
         {Tagged{"RAX", "Vega Maren", "(RAX)Vega Maren"}, Tagged{"", "Nova", "Nova"}, Tagged{"NVA", "", "(NVA)"}})
        EXPECT_EQ(Utils::guildTaggedName(c.shortName, c.name), c.text) << c.shortName << "|" << c.name;
}

}  // namespace
