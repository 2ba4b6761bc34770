// Tile ids, tile rectangles and their borders, the resource rings, the blocked regions of the special-map rows,
// a guild building's area, and laying nodes out in their parents.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/specialmap.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/SpecialMapItem.h"
#include "core/util/MapMath.h"
#include "core/util/NodeLayout.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

using engine::Rect;
using engine::Vec2;

// An id counts tiles row by row on a map 1200 wide: y * 1200 + x, so {17, 300} is 300 * 1200 + 17
// = 360017. The last tile, {1199, 1199}, is 1439999.
TEST(MapMath, TileIds) {
    struct Case {
        int x, y, id;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{5, 0, 5}, Case{0, 1, 1200}, Case{1199, 1199, 1439999}, Case{17, 300, 360017}}) {
        EXPECT_EQ(Utils::pointToId(c.x, c.y), c.id);
        // The row comes first on the way back.
        EXPECT_EQ(Utils::pointIdToPointXY(c.id), Vec2(c.y, c.x));
    }
}

TEST(MapMath, RectanglesOfTiles) {
    // The two points are tiles and both count, so 5 to 3 is three tiles and a tile to itself is
    // one. The origin is the first point as given, even when it is the higher one.
    EXPECT_EQ(Utils::getRect({5, 5}, {3, 3}), Rect(5, 5, 3, 3));
    EXPECT_EQ(Utils::getRect({3, 3}, {5, 5}), Rect(3, 3, 3, 3));
    EXPECT_EQ(Utils::getRect({2, 7}, {2, 7}), Rect(2, 7, 1, 1));
    // Fractions stay in the origin but not in the size: from 2.9 to 0.2 the width is a whole 3.
    EXPECT_EQ(Utils::getRect({2.9f, 0}, {0.2f, 0}), Rect(2.9f, 0, 3, 1));

    // Shared edges count as contained. The first failing rectangle reaches 8 + 3 = 11, past the
    // edge at 10; the second starts before 0.
    EXPECT_TRUE(Utils::isContainRect({0, 0, 10, 10}, {0, 0, 10, 10}));
    EXPECT_TRUE(Utils::isContainRect({0, 0, 10, 10}, {2, 3, 4, 5}));
    EXPECT_FALSE(Utils::isContainRect({0, 0, 10, 10}, {8, 0, 3, 1}));
    EXPECT_FALSE(Utils::isContainRect({0, 0, 10, 10}, {-1, 0, 3, 1}));

    // Both ends are inside: 0 and 10 pass, -1 and 11 do not.
    for (const auto& [x, y, inside] :
         {std::tuple{0, 0, true}, {10, 5, true}, {5, 10, true}, {11, 5, false}, {5, -1, false}, {-1, -1, false}}) {
        EXPECT_EQ(Utils::is_in_rect(x, y, 0, 0, 10, 10), inside) << x << "," << y;
    }
    // The middle of the rectangle, rounded to a whole tile: 10 + 3 / 2 is 11.5 and gives 12, and
    // 20 + 4 / 2 is 22.
    EXPECT_EQ(Utils::getMapPosFromRect({10, 20, 3, 4}), Vec2(12, 22));
    EXPECT_EQ(Utils::getMapPosFromRect({10.5f, 20, 1, 0}), Vec2(11, 20));
}

TEST(MapMath, IntersectionGivesTheOverlapAndTouchingCounts) {
    Vec2 low(-1, -1);
    Vec2 high(-1, -1);
    ASSERT_TRUE(Utils::IsTwoAreaIntersect({0, 0, 10, 10}, {5, 6, 10, 10}, low, high));
    EXPECT_EQ(low, Vec2(5, 6));
    EXPECT_EQ(high, Vec2(10, 10));
    // The rectangles meet only along x = 10, so the overlap has no width: both corners have x 10,
    // with y from 2 to 5.
    ASSERT_TRUE(Utils::IsTwoAreaIntersect({0, 0, 10, 10}, {10, 2, 5, 3}, low, high));
    EXPECT_EQ(low, Vec2(10, 2));
    EXPECT_EQ(high, Vec2(10, 5));
    // Set back first, so that the checks below can tell untouched corners from ones left over from
    // the calls before.
    low = high = Vec2(-1, -1);
    EXPECT_FALSE(Utils::IsTwoAreaIntersect({0, 0, 10, 10}, {10.5f, 0, 5, 5}, low, high));
    EXPECT_EQ(low, Vec2(-1, -1));
    EXPECT_EQ(high, Vec2(-1, -1));
}

// The order of the points is part of the result: the row of the lower y from left to right, the
// column of the higher x going up, the other row without its far corner, then what is left of the
// first column. No tile comes twice, and the inner one, {1, 1} in a 3 by 3 square, is left out.
TEST(MapMath, PointsOfALineOrOfARectanglesBorder) {
    struct Case {
        Vec2 a, b;
        std::vector<Vec2> points;
    };
    for (const Case& c : {
             Case{{0, 0}, {2, 2}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}, {0, 1}}},
             // Corners given the other way round outline the same tiles.
             Case{{2, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}, {0, 1}}},
             Case{{0, 2}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}, {0, 1}}},
             Case{{4, 1}, {4, 3}, {{4, 1}, {4, 2}, {4, 3}}},
             Case{{4, 3}, {4, 1}, {{4, 1}, {4, 2}, {4, 3}}},
             Case{{3, 7}, {1, 7}, {{1, 7}, {2, 7}, {3, 7}}},
             Case{{5, 5}, {5, 5}, {{5, 5}}},
             Case{{0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
             Case{{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}, {1, 1}, {2, 1}}},
         }) {
        std::vector<Vec2> out;
        Utils::GetPointsInRect(c.a, c.b, out);
        EXPECT_EQ(out, c.points) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

// Rings are 100 tiles wide and counted from the nearest edge, up to 6 for the square 500 to 699.
// At {350, 950}, x is in the fourth ring and y in the third from the far edge, so the lower level,
// 3, holds. Off the map the level is -1.
TEST(MapMath, ResourceLevelsGrowTowardsTheMiddle) {
    struct Case {
        int x, y, level;
    };
    for (const Case& c : {Case{0, 600, 1}, Case{99, 600, 1}, Case{100, 600, 2}, Case{600, 600, 6}, Case{1100, 600, 1},
                          Case{1099, 600, 2}, Case{1200, 5, -1}, Case{-1, 600, -1}, Case{500, 699, 6},
                          Case{500, 700, 5}, Case{499, 600, 5}, Case{1199, 1199, 1}, Case{350, 950, 3}}) {
        EXPECT_EQ(Utils::getMapPixelResourceLv(c.x, c.y), c.level) << c.x << "," << c.y;
    }
}

// The store of rows and the reader of the map's size are shared by the process, so both are put
// back after a test; a row or reader left behind would change the blocked tiles or the cut of an
// area in the next one.
class MapTables : public testing::Test {
protected:
    void SetUp() override { store->removeAllItem(); }
    void TearDown() override {
        store->removeAllItem();
        Utils::setMapSizeReader(nullptr);
    }

    // The row's number decides what the region blocks: 1 is for resources and 2 for cities. The
    // one origin is used for both x and y, so an origin of 100 starts the region at {100, 100}.
    // The values go into unsigned fields and must not be negative.
    void addRegion(int row, int origin, int longness, int width) const {
        TableProto::specialmap record;
        record.set_m_id(static_cast<unsigned>(row));
        record.add_m_origin(static_cast<unsigned>(origin));
        record.add_m_origin(999);  // only the first value counts
        record.set_m_longness(static_cast<unsigned>(longness));
        record.set_m_width(static_cast<unsigned>(width));
        store->insertItem(Item::IT_specialmap, std::make_unique<SpecialMapItem>(record), false);
    }

    // Only the range is set, which is what the area of a building is worked out from; the
    // building's own place and size are passed in by the test.
    static GuildBuildItem buildingRow(int range) {
        TableProto::alliancebuild record;
        record.set_m_range(static_cast<unsigned>(range));
        return GuildBuildItem(record);
    }

    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
};

// The end of a region is not part of it: with origin 500 and length 200, x 699 is blocked and 700
// is free. The two questions are separate, so a tile barred to cities may still hold resources,
// and the other way round.
TEST_F(MapTables, BlockedRegionsFromTheirRows) {
    // Without rows nothing is blocked.
    EXPECT_TRUE(Utils::isTrasferEnble(550, 550));
    EXPECT_TRUE(Utils::isCreateResEnble(550, 550));
    EXPECT_FALSE(Utils::IsIntersectWithBlackLand({0, 0, 1200, 1200}));

    addRegion(1, 100, 10, 20);    // no resources: x 100..109, y 100..119
    addRegion(2, 500, 200, 100);  // no cities: x 500..699, y 500..599
    struct Case {
        int x, y;
        bool transfer, resources;
    };
    for (const Case& c : {Case{500, 500, false, true}, Case{699, 599, false, true}, Case{700, 550, true, true},
                          Case{600, 600, true, true}, Case{499, 550, true, true}, Case{100, 100, true, false},
                          Case{109, 119, true, false}, Case{110, 119, true, true}, Case{105, 120, true, true}}) {
        EXPECT_EQ(Utils::isTrasferEnble(c.x, c.y), c.transfer) << c.x << "," << c.y;
        EXPECT_EQ(Utils::isCreateResEnble(c.x, c.y), c.resources) << c.x << "," << c.y;
    }
    EXPECT_TRUE(Utils::IsIntersectWithBlackLand({690, 590, 5, 5}));
    EXPECT_TRUE(Utils::IsIntersectWithBlackLand({700, 550, 5, 5}));  // the rectangle test counts touching
    // One tile further than the touching rectangle above, and so clear of the region's edge at 500
    // + 200.
    EXPECT_FALSE(Utils::IsIntersectWithBlackLand({701, 550, 5, 5}));
    EXPECT_FALSE(Utils::IsIntersectWithBlackLand({100, 100, 10, 10}));  // row 1 is not this test's region
}

// Range 10 about a building 2 wide at 1197: the origin is 1197 - 4 = 1193 and the last tile would
// be 1202. The map ends at 1199, so the size is 1199 - 1193 = 6. At the lower corner, 1 - 4 = -3
// is held at 0 while the last tile stays 6, which gives a size of 6.
TEST_F(MapTables, GuildBuildingAreaIsCentredAndCutToTheMap) {
    struct Case {
        int range;
        Rect building;
        Rect area;
    };
    for (const Case& c : {
             // A 2 x 2 building at (100, 200) with range 10: origin (100 - (5 - 1)), size last minus first.
             Case{10, {100, 200, 2, 2}, {96, 196, 9, 9}},
             // An odd range: half of 7 is 3.
             Case{7, {100, 200, 1, 1}, {97, 197, 6, 6}},
             // At the lower left corner the origin is held at 0 and the size shrinks.
             Case{10, {1, 2, 2, 2}, {0, 0, 6, 7}},
             // At the upper right corner the map's edge cuts the size.
             Case{10, {1197, 1198, 2, 2}, {1193, 1194, 6, 5}},
         }) {
        const GuildBuildItem row = buildingRow(c.range);
        // Starts from values that no case expects, so an area that was not written fails the
        // comparison.
        Rect out(-1, -1, -1, -1);
        Utils::GetBuildPowerRect(&row, out, c.building);
        EXPECT_EQ(out, c.area) << c.range << " at " << c.building.origin.x << "," << c.building.origin.y;
    }
    // Without a row there is no range, and the rectangle passed in must stay as it was.
    Rect untouched(1, 2, 3, 4);
    Utils::GetBuildPowerRect(nullptr, untouched, {100, 100, 2, 2});
    EXPECT_EQ(untouched, Rect(1, 2, 3, 4));

    // The size the world map holds is the one that cuts.
    Utils::setMapSizeReader([] { return engine::Size(200, 300); });
    const GuildBuildItem row = buildingRow(10);
    Rect out;
    Utils::GetBuildPowerRect(&row, out, {196, 296, 2, 2});
    EXPECT_EQ(out, Rect(192, 292, 7, 7));
}

// Filling adds the node to its parent, centres it and stretches each side on its own: 200 / 50 and
// 100 / 25 both give 4.
TEST(NodeLayout, FillingAParent) {
    auto parent = engine::Node::create();
    parent->setContentSize({200, 100});
    auto node = engine::Node::create();
    node->setContentSize({50, 25});
    Utils::fillNode(node, parent, 3);
    EXPECT_EQ(node->getParent(), parent.get());
    EXPECT_EQ(node->getLocalZOrder(), 3);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(node->getScaleX(), 4);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4);

    // A node that has a parent already is left alone.
    auto other = engine::Node::create();
    other->setContentSize({10, 10});
    Utils::fillNode(node, other, 0);
    EXPECT_EQ(node->getParent(), parent.get());
    EXPECT_FLOAT_EQ(node->getScaleX(), 4);

    // A side of no length keeps its scale.
    auto flat = engine::Node::create();
    // A width of 0 cannot be divided by, so the x scale stays 1 while y becomes 100 / 20 = 5.
    // fillNodeScale only scales: the node still has no parent afterwards.
    flat->setContentSize({0, 20});
    Utils::fillNodeScale(flat, parent);
    EXPECT_FLOAT_EQ(flat->getScaleX(), 1);
    EXPECT_FLOAT_EQ(flat->getScaleY(), 5);
    EXPECT_EQ(flat->getParent(), nullptr);
    // Nothing is compared here: the calls only have to come back when the node or the parent is
    // null.
    Utils::fillNode(nullptr, parent, 0);
    Utils::fillNodeScale(flat, nullptr);
}

TEST(NodeLayout, AShortTextsBoxNarrowsToTheTextAndAWideTextKeepsItsBox) {
    auto text = engine::Text::create("Info", {}, 20);
    text->setContentSize({200, 30});
    text->setTextHorizontalAlignment(engine::Text::HAlign::right);
    Utils::fitBoxToText(*text);
    const float width = text->getContentSize().width;
    // The exact width depends on the font, so it is held between two bounds: well under the old
    // 200, and not less than the text, which would otherwise be cut.
    EXPECT_LT(width, 100);
    EXPECT_GE(width, text->getTextSize().width);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 30);

    auto wide = engine::Text::create("A name far wider than its box", {}, 20);
    wide->setContentSize({60, 30});
    Utils::fitBoxToText(*wide);
    EXPECT_EQ(wide->getContentSize(), engine::Size(60, 30));
}

// A name on a plate: a one-line box takes its whole line, a two-line box its longest word, and the plate keeps the
// margin round the text, with the text on its middle; a name that fits leaves both alone.
TEST(NodeLayout, APlateWidensToItsNameAndKeepsItsMarginRoundIt) {
    struct Case {
        const char* name;
        engine::Size box;
        bool widens;
    };
    const Case cases[] = {
        {"Reinforcements", {40, 24}, true},
        {"Move base", {40, 56}, true},
        {"Info", {120, 24}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plate = engine::Node::create();
        // The plate starts with 2 points on either side of the box, less than the margin of 6
        // asked for below, so widening has to make room for the margin as well as the name.
        plate->setContentSize({c.box.width + 4, c.box.height + 2});
        auto text = engine::Text::create(c.name, {}, 20);
        text->setContentSize(c.box);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition({plate->getContentSize().width / 2, 13});
        plate->addChild(text);
        Utils::widenPlateToText(*text, *plate, 6);
        // The same name and size in a label without a box, as a measure that widenPlateToText()
        // has had no hand in.
        const auto line = engine::Label::create(c.name, {}, 20);
        if (!c.widens) {
            EXPECT_EQ(text->getContentSize(), c.box);
            EXPECT_FLOAT_EQ(plate->getContentSize().width, c.box.width + 4);
            continue;
        }
        // A box lower than two lines must hold the whole name on one. The box 56 high has room to
        // wrap "Move base", so it needs no more than its longest word.
        const bool oneLine = c.box.height < 2 * line->getLineHeight();
        const float wanted = oneLine ? line->getContentSize().width : line->getLayout().widestWord;
        EXPECT_GE(text->getContentSize().width, wanted);
        EXPECT_FLOAT_EQ(text->getContentSize().height, c.box.height);
        // 12 is the margin of 6 on both sides.
        EXPECT_GE(plate->getContentSize().width, text->getTextSize().width + 12);
        EXPECT_FLOAT_EQ(text->getPosition().x, plate->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(text->getPosition().y, 13);
        // Drawn at its own size: a second pass changes nothing.
        const engine::Size widened = plate->getContentSize();
        Utils::widenPlateToText(*text, *plate, 6);
        EXPECT_EQ(plate->getContentSize(), widened);
    }
}

// The node is drawn 100 * 0.5 = 50 wide and 40 * 2 = 80 high in its parent. Moving the anchor from
// its lower left corner to the middle of its top moves the position by 25 and 80, from {10, 10} to
// {35, 90}. The parent's scale has no part in this.
TEST(NodeLayout, ReanchoringKeepsTheDrawnPlaceAndScalesMultiply) {
    auto parent = engine::Node::create();
    parent->setScale(2);
    auto node = engine::Node::create();
    node->setContentSize({100, 40});
    node->setScale(0.5f, 2);
    node->setAnchorPoint({0, 0});
    node->setPosition({10, 10});
    parent->addChild(node);
    const Rect before = node->getBoundingBox();
    Utils::convertAnchorPoint(node, {0.5f, 1});
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(node->getPosition(), Vec2(35, 90));
    EXPECT_EQ(node->getBoundingBox(), before);
    Utils::convertAnchorPoint(nullptr, {0, 0});

    EXPECT_FLOAT_EQ(Utils::getScaleFromParent(node), 1);  // 0.5 (its x scale) times 2
    EXPECT_FLOAT_EQ(Utils::getScaleFromParent(parent), 2);
    EXPECT_FLOAT_EQ(Utils::getScaleFromParent(nullptr), 1);
}

// The width is that of one unwrapped line. Twice the word is only near twice the width, within 2
// points, as measured widths need not add up exactly.
TEST(NodeLayout, TextRoomFollowsTheOneLineWidth) {
    const float one = Utils::calculateStringLabelWidth(20, "Hello");
    const float two = Utils::calculateStringLabelWidth(20, "HelloHello");
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two, 2 * one, 2);
    EXPECT_GT(Utils::calculateStringLabelWidth(40, "Hello"), one);
    EXPECT_EQ(Utils::calculateStringLabelWidth(20, ""), 0);

    // The width comes back as given, not as measured, and the height is that of the lines plus 26.
    // The assertion makes sure that a line's height is left once 26 is taken off, since the checks
    // below build on it.
    const engine::Size line = Utils::calculateStringLabelSize(20, 10000, "Hello");
    EXPECT_EQ(line.width, 10000);
    ASSERT_GT(line.height, 26);
    const float lineHeight = line.height - 26;
    // Three times as wide as the area, a little more: four lines.
    const engine::Size wrapped = Utils::calculateStringLabelSize(20, two / 2 * 0.66f, "HelloHello");
    EXPECT_FLOAT_EQ(wrapped.height, 4 * lineHeight + 26);
    EXPECT_FLOAT_EQ(Utils::calculateStringLabelSize(20, 100, "").height, 26);
    // A width of 0 means no wrapping, so the text stays on one line.
    EXPECT_FLOAT_EQ(Utils::calculateStringLabelSize(20, 0, "Hello").height, lineHeight + 26);
}

}  // namespace
