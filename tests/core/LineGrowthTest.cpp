// How tall the lines of a table-made list grow to share a taller frame, and growing a line's parts about their
// middle.
#include <gtest/gtest.h>

#include "core/util/LineGrowth.h"
#include "engine/scene/Node.h"

namespace {

TEST(LineGrowth, LinesShareTheRoomBetweenTheirDrawnHeightAndTheMost) {
    struct Case {
        float room;
        std::size_t count;
        float spacing, drawn, most, height;
    };
    for (const Case& c : {
             Case{676, 3, 8, 100, 3, 220},     // shared: 3 lines and 2 gaps fill the room
             Case{676, 3, 8, 100, 2, 200},     // held at the most
             Case{300, 3, 8, 110, 2, 110},     // more lines than fit keep their height, and the list scrolls
             Case{500, 1, 8, 100, 9, 500},     // one line has no gap
             Case{500, 0, 8, 100, 2, 100},     // no lines
             Case{500, 2, 0, 100, 0.5f, 100},  // a most under one never shrinks a line
         }) {
        EXPECT_FLOAT_EQ(Utils::sharedLineHeight(c.room, c.count, c.spacing, c.drawn, c.most), c.height)
            << c.room << " for " << c.count;
    }
}

TEST(LineGrowth, APartGrowsWithItsChildrenKeptInItsMiddle) {
    engine::Ref<engine::Node> part = engine::Node::create();
    part->setContentSize({200, 100});
    engine::Ref<engine::Node> icon = engine::Node::create();
    icon->setPosition({40, 50});
    part->addChild(icon);
    Utils::growKeepingMiddle(*part, 60);
    EXPECT_FLOAT_EQ(part->getContentSize().height, 160);
    EXPECT_FLOAT_EQ(part->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(icon->getPosition().y, 80);
    EXPECT_FLOAT_EQ(icon->getPosition().x, 40);
}

}  // namespace
