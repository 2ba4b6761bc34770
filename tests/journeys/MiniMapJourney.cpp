// The mini map over the world map against the local server, its marks scripted: the guild's members, its leader
// and two buildings with their rings; a tap near a building scrolls and zooms toward it, closes the mini map and
// centres the world map on it; a tap off the picture, a drag and the legend button jump nowhere; a second answer
// replaces the marks; a tap beside them picks the tile under the finger at any content scale; and a popup that opens
// during the animation stays when the mini map closes.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <algorithm>

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ZoomScrollView.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/screens/MapPopupRules.h"
#include "world/screens/SmallMapLayer.h"

using namespace std::chrono_literals;

namespace {

// The guild's fortress (row 20001, 3 x 3) and a beacon (row 20101, 2 x 2) near the player's city at (600, 600).
const engine::Vec2 kFortress{630, 585};
const engine::Vec2 kBeacon{575, 620};

void addNode(MsgProto::MsgS2CAckMiniMap& answer, MsgProto::SMiniMap::GetState kind, std::uint32_t id, engine::Vec2 tile,
             std::uint32_t power = 0) {
    auto* node = answer.add_m_nodes();
    node->set_m_etyp(kind);
    node->set_m_id(id);
    node->mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(tile.x));
    node->mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(tile.y));
    node->set_m_power(power);
}

class MiniMap : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        const auto ownCity = RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId;
        addNode(m_marks, MsgProto::SMiniMap::e_member, ownCity, {600, 600});
        addNode(m_marks, MsgProto::SMiniMap::e_member, 9510, {560, 650}, 2);
        addNode(m_marks, MsgProto::SMiniMap::e_member, 9511, {650, 560}, 0);
        addNode(m_marks, MsgProto::SMiniMap::e_guild_build, 20001, kFortress);
        addNode(m_marks, MsgProto::SMiniMap::e_guild_build, 20101, kBeacon);
        server().replace<MsgProto::MsgC2SReqMiniMap>(
            [this](const MsgProto::MsgC2SReqMiniMap&) { server().push(m_marks); });
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        tap("btn_map");
        advance(0.5s);
        ASSERT_TRUE(isShown(SmallMapLayer::getKey()));
    }

    SmallMapLayer* miniMap() const { return dynamic_cast<SmallMapLayer*>(find(SmallMapLayer::getKey())); }
    // The screen point of the mark of that kind, nudged a little.
    engine::Vec2 nearMark(SmallMapLayer::MarkKind kind) const {
        for (const auto& mark : miniMap()->getMarks()) {
            if (mark.kind != kind) continue;
            return mark.image->getParent()->convertToWorldSpace(mark.image->getPosition()) + engine::Vec2(4, 3);
        }
        ADD_FAILURE() << "no mark of kind " << kind;
        return {};
    }
    int countMarks(SmallMapLayer::MarkKind kind) const {
        int count = 0;
        for (const auto& mark : miniMap()->getMarks()) count += mark.kind == kind ? 1 : 0;
        return count;
    }
    engine::Vec2 mapCentreTile() const { return worldMap().getTilePositionAt(worldMap().getMapCenterPosition()); }

    MsgProto::MsgS2CAckMiniMap m_marks;
};

TEST_F(MiniMap, ShowsEveryKindOfMarkAndJumpsToTheBuildingTapped) {
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqMiniMap>().size(), 1u);
    // The own entry of the member list is not drawn again.
    EXPECT_EQ(countMarks(SmallMapLayer::MK_self), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_view), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_member), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_leader), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_fortress), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_building), 1);
    ASSERT_EQ(miniMap()->getRings().size(), 2u);
    // The rings pulse: over a second their scale moves (where in its beat the pulse starts depends on how many
    // frames the waits for the server took).
    float smallest = miniMap()->getRings()[0]->getScale();
    float largest = smallest;
    for (int step = 0; step < 10; ++step) {
        advance(0.1s);
        smallest = std::min(smallest, miniMap()->getRings()[0]->getScale());
        largest = std::max(largest, miniMap()->getRings()[0]->getScale());
    }
    EXPECT_GT(largest - smallest, 0.01f) << "the rings pulse";
    tap("btn_showMap");
    EXPECT_TRUE(isShown("resLayout"));
    EXPECT_FALSE(miniMap()->isBusy()) << "the legend button is no tap on the map";
    savePicture("world/mini-map.png");

    tapAt(nearMark(SmallMapLayer::MK_fortress));
    ASSERT_TRUE(miniMap()->isBusy());
    EXPECT_EQ(miniMap()->getTargetTile(), kFortress);
    EXPECT_EQ(miniMap()->getJumpSize(), engine::Size(3, 3)) << "the building's own size";
    advance(0.6s);
    EXPECT_GT(miniMap()->getScrollView()->getContainer()->getScale(), 1.0f) << "zooming toward it";
    advance(1s);
    EXPECT_FALSE(isShown(SmallMapLayer::getKey()));
    EXPECT_LE(mapCentreTile().distance(kFortress + engine::Vec2(1.5f, 1.5f)), 1.5f)
        << "the map looks at " << mapCentreTile().x << "," << mapCentreTile().y;
}

// The picture covers a tall phone's height and so shows less of its width: a mark there stands whole inside the
// screen's edges or out of sight, never cut by them.
TEST_F(MiniMap, OnATallPhoneNoMarkIsCutByTheScreensEdges) {
    // A guild spread wide: the leader and a member some hundreds of tiles away, the fortress and a beacon further.
    m_marks.clear_m_nodes();
    addNode(m_marks, MsgProto::SMiniMap::e_member, 9510, {622, 919}, 2);
    addNode(m_marks, MsgProto::SMiniMap::e_member, 9511, {520, 253}, 0);
    addNode(m_marks, MsgProto::SMiniMap::e_guild_build, 20001, {974, 796});
    addNode(m_marks, MsgProto::SMiniMap::e_guild_build, 20101, {118, 341});
    reopenWindow({720, 1560});
    ASSERT_FALSE(HasFatalFailure());
    openHud();
    enterWorldThroughHud();
    tap("btn_map");
    advance(0.5s);
    ASSERT_TRUE(isShown(SmallMapLayer::getKey()));
    const engine::ZoomScrollView& view = *miniMap()->getScrollView();
    const float left = view.convertToWorldSpace({0, 0}).x;
    const float right = left + view.getViewSize().width;
    int whole = 0;
    for (const auto& mark : miniMap()->getMarks()) {
        const engine::Size size = mark.image->getContentSize();
        const float from = mark.image->convertToWorldSpace({0, 0}).x;
        const float to = mark.image->convertToWorldSpace({size.width, size.height}).x;
        EXPECT_FALSE(from < left && to > left) << "mark of kind " << mark.kind << " cut by the left edge";
        EXPECT_FALSE(from < right && to > right) << "mark of kind " << mark.kind << " cut by the right edge";
        whole += from >= left && to <= right ? 1 : 0;
    }
    EXPECT_GE(whole, 3);
}

TEST_F(MiniMap, ATapOffThePictureOrADragDoesNothing) {
    tapAt({20, 840});
    EXPECT_FALSE(miniMap()->isBusy());
    drag(SmallMapLayer::getKey(), {120, 40});
    advance(0.5s);
    EXPECT_FALSE(miniMap()->isBusy());
    ASSERT_TRUE(isShown(SmallMapLayer::getKey()));
}

TEST_F(MiniMap, ATapBesideTheMarksJumpsToTheTileUnderTheFingerOnANarrowPhone) {
    // A phone narrower than the design scales the content; the picture's points stay the marks' points.
    director().setContentScaleFactor(0.75f);
    const engine::Vec2 finger{160, 300};
    const engine::Node* picture = require("bg3");
    const engine::Vec2 onPicture = picture->convertToNodeSpace(finger);
    tapAt(finger);
    ASSERT_TRUE(miniMap()->isBusy());
    const engine::Vec2 tile = miniMap()->getTargetTile();
    const engine::Vec2 mark = MapPopupRules::getPositionForIsoAt(miniMap()->getGrid(), tile, 10);
    EXPECT_LE(mark.distance(onPicture), 3.0f) << "tile " << tile.x << "," << tile.y << " is drawn elsewhere";
    EXPECT_EQ(miniMap()->getJumpSize(), engine::Size(1, 1));
    director().setContentScaleFactor(1);
}

TEST_F(MiniMap, ASecondAnswerReplacesTheMarks) {
    m_marks.mutable_m_nodes()->DeleteSubrange(2, 3);
    server().push(m_marks);
    advance(0.5s);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_member), 1);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_leader), 0);
    EXPECT_EQ(countMarks(SmallMapLayer::MK_fortress), 0);
    EXPECT_TRUE(miniMap()->getRings().empty());
    EXPECT_EQ(miniMap()->getMarks().size(), 3u) << "own city, view and the one member";
}

TEST_F(MiniMap, APopupOpenedDuringTheJumpStays) {
    tapAt(nearMark(SmallMapLayer::MK_building));
    ASSERT_TRUE(miniMap()->isBusy());
    EXPECT_EQ(miniMap()->getJumpSize(), engine::Size(2, 2));
    open(CoordinateSearchPopup::getKey());
    advance(1.5s);
    EXPECT_FALSE(isShown(SmallMapLayer::getKey()));
    EXPECT_TRUE(isShown(CoordinateSearchPopup::getKey()));
    EXPECT_LE(mapCentreTile().distance(kBeacon + engine::Vec2(1, 1)), 1.5f);
}

}  // namespace
