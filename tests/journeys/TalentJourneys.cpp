// The talent tree against the local server: from the profile it opens on the basics page with its arc; a cell
// slides the level-up popup in and the tree aside; study learns one level and max as many as the points allow, each
// update raising the cell's level in place; a locked talent lists its missing talents and a tap on one turns the
// tree to it; the page buttons and a drag of the arc turn pages; the reset asks first and then gives the points back.
// The basics page shows all of its talents without a scroll on every phone, its lines meeting their cells; on a tall
// phone every page spreads its rows down the list.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/TalentLayer.h"
#include "progress/screens/TalentUpPopupLayer.h"
#include "progress/screens/TreeArc.h"
#include "progress/screens/TreeLayout.h"
#include "support/BoxGeometry.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

class Talents : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }

    TalentLayer& openTree() {
        open(PlayerInfoLayer::getKey());
        advance(1s);
        tap("btn_talent");
        advance(1.5s);
        auto* tree = dynamic_cast<TalentLayer*>(require(TalentLayer::getKey()));
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    std::string levelOf(int type) {
        return textOf(TalentLayer::getKey() + ">panel_tech_" + std::to_string(type) + ">word_lv");
    }
    static const auto& held() { return RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents; }
};

TEST_F(Talents, ACellLearnsOneLevelOrAsManyAsThePointsAllowAndTheTreeKeepsItsPlace) {
    TalentLayer& tree = openTree();
    savePicture("talents/tree.png");
    // Scrolled a little down, which each talent update must keep.
    auto* list = dynamic_cast<engine::ScrollView*>(require(TalentLayer::getKey() + ">panel_list"));
    ASSERT_NE(list, nullptr);
    const engine::Vec2 scrolled = list->getInnerContainerPosition() + engine::Vec2(0, 60);
    list->setInnerContainerPosition(scrolled);
    EXPECT_EQ(tree.getCurrentPage(), 0);
    EXPECT_EQ(textOf("cur_page_mark>page_name"), "Basics");
    // The sample player starts with the first level of 1101 and of 1102, and three points.
    EXPECT_EQ(levelOf(1101), "Lv 1/Lv 3");
    EXPECT_EQ(levelOf(1104), "Lv 0/Lv 1");

    tap(TalentLayer::getKey() + ">panel_tech_1101");
    advance(1s);
    auto* popup = dynamic_cast<TalentUpPopupLayer*>(require(TalentUpPopupLayer::getKey()));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_LT(tree.getPosition().x, 0) << "the tree moved aside";
    // Its banner, gold and chat line stay where they were, over those of the profile beneath.
    const engine::Node* banner = tree.getChildByTag(UIManager::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->convertToWorldSpace({0, 0}).x, 0);
    EXPECT_EQ(textOf(TalentUpPopupLayer::getKey() + ">word_lv"), "1/3");
    EXPECT_EQ(textOf("word_current"), "1.0%");
    EXPECT_EQ(textOf("word_increase"), "2.0%");
    savePicture("talents/levelup.png");

    tap("btn_study");
    advance(0.5s);
    auto sent = server().received<MsgProto::MsgC2SReqUpdateTalent>();
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_EQ(sent[0].m_tid_size(), 1);
    EXPECT_EQ(sent[0].m_tid(0), 110102U);
    EXPECT_EQ(textOf(TalentUpPopupLayer::getKey() + ">word_lv"), "2/3") << "reloaded in place";
    EXPECT_EQ(levelOf(1101), "Lv 2/Lv 3");
    EXPECT_EQ(list->getInnerContainerPosition(), scrolled) << "the page kept its scroll";

    // Two points left, one level to go: max asks for the last only.
    tap("btn_max");
    advance(0.5s);
    sent = server().received<MsgProto::MsgC2SReqUpdateTalent>();
    ASSERT_EQ(sent.size(), 2U);
    ASSERT_EQ(sent[1].m_tid_size(), 1);
    EXPECT_EQ(sent[1].m_tid(0), 110103U);
    EXPECT_TRUE(held().contains(110103));
    EXPECT_TRUE(isShown("panel_lv_max"));

    tap("touch_block");
    tap("touch_block");
    advance(1s);
    EXPECT_FALSE(isShown(TalentUpPopupLayer::getKey()));
    EXPECT_EQ(tree.getSelectedType(), 0);
    EXPECT_FLOAT_EQ(tree.getPosition().x, 0) << "the tree is back";
    EXPECT_FLOAT_EQ(banner->convertToWorldSpace({0, 0}).x, 0);
}

// On a screen taller or shorter than the layout, a tap beside the side panel closes it too, the title bar's back
// among them.
class TalentsOnAPhone : public Talents, public testing::WithParamInterface<engine::Size> {};

TEST_P(TalentsOnAPhone, TheTitleBarsBackClosesTheSidePanel) {
    reopenWindow(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    TalentLayer& tree = openTree();
    tap(TalentLayer::getKey() + ">panel_tech_1101");
    advance(1s);
    ASSERT_TRUE(isShown(TalentUpPopupLayer::getKey()));
    tap("btn_back");
    advance(1s);
    EXPECT_FALSE(isShown(TalentUpPopupLayer::getKey()));
    EXPECT_TRUE(isShown(TalentLayer::getKey()));
    EXPECT_FLOAT_EQ(tree.getPosition().x, 0) << "the tree came back";
}

INSTANTIATE_TEST_SUITE_P(Heights, TalentsOnAPhone, testing::Values(engine::Size{480, 800}, engine::Size{720, 1560}));

using journey_geometry::borderGap;

// On every phone a page of three rows shows every talent whole between the reset panel and the arc, spread down the
// list on a taller one; and each line runs from its cell's frame to the frame (or the level under it) of the talent
// it leads up to, on the way between the two frames' middles.
TEST_F(Talents, TheBasicsPageShowsEveryTalentWholeWithItsLinesMeetingTheirCells) {
    // 1102 at its second level, whose row names no condition: its line still leads up to 1101.
    auto& talents = RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents;
    talents.erase(110201);
    talents[110202].m_talentId = 110202;
    for (const engine::Size frame : {engine::Size{640, 960}, engine::Size{720, 1560}, engine::Size{480, 800}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.height)) + " pixels high");
        reopenWindow(frame);
        ASSERT_FALSE(HasFatalFailure());
        openTree();
        const std::string page = TalentLayer::getKey() + ">";
        const engine::Rect view = TreeLayout::worldBox(*require(page + "panel_list"));
        float lowest = view.maxY();
        for (const int type : {1101, 1102, 1103, 1104}) {
            const engine::Rect cell = TreeLayout::worldBox(*require(page + "panel_tech_" + std::to_string(type)));
            EXPECT_GE(cell.minY(), view.minY() - 0.5f) << type << " is cut at the arc";
            EXPECT_LE(cell.maxY(), view.maxY() + 0.5f) << type << " is cut at the reset panel";
            lowest = std::min(lowest, cell.minY());
        }
        if (frame.height > 960) EXPECT_LT(lowest - view.minY(), view.size.height / 5) << "the rows stay up the list";

        struct Line {
            int cell;
            const char* name;
            int leadsTo;
        };
        for (const Line& expected : {Line{1102, "img_line", 1101}, Line{1103, "img_line_1101", 1101},
                                     Line{1103, "img_line_1102", 1102}, Line{1104, "img_line", 1103}}) {
            SCOPED_TRACE(std::to_string(expected.cell) + ">" + expected.name);
            const std::string from = page + "panel_tech_" + std::to_string(expected.cell);
            const std::string to = page + "panel_tech_" + std::to_string(expected.leadsTo);
            const engine::Rect start = TreeLayout::worldBox(*require(from + ">panel_item>img_frame"));
            const engine::Rect end = TreeLayout::worldBox(*require(to + ">panel_item>img_frame"));
            const auto* level = dynamic_cast<const engine::Text*>(require(to + ">panel_item>word_lv"));
            ASSERT_NE(level, nullptr);
            const engine::Node& line = *require(from + ">" + expected.name);
            const engine::Size size = line.getContentSize();
            const engine::Vec2 foot = line.convertToWorldSpace({size.width / 2, 0});
            const engine::Vec2 head = line.convertToWorldSpace({size.width / 2, size.height});
            const engine::Vec2 way = (head - foot).normalized();
            EXPECT_LT(std::fabs(way.cross(start.center() - foot)), 1.5f) << "the line points past its cell";
            EXPECT_LT(std::fabs(way.cross(end.center() - foot)), 1.5f) << "the line points past the cell it needs";
            EXPECT_LT(std::fabs(borderGap(start, foot)), 2.0f) << "the line starts off its cell's frame";
            EXPECT_TRUE(std::fabs(borderGap(end, head)) < 2.0f ||
                        std::fabs(borderGap(TreeLayout::letters(*level), head)) < 2.0f)
                << "the line ends " << borderGap(end, head) << " points off the frame it leads to";
        }
    }
}

// On a tall phone each of the four pages spreads its rows down the list: its top row near the reset panel, its
// lowest near the arc, every cell whole.
TEST_F(Talents, OnATallPhoneEveryPageSpreadsDownTheList) {
    reopenWindow({720, 1560});
    ASSERT_FALSE(HasFatalFailure());
    TalentLayer& tree = openTree();
    const engine::Rect view = TreeLayout::worldBox(*require(TalentLayer::getKey() + ">panel_list"));
    for (int page = 0; page < TreeArc::kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        tree.turnToPage(page, 0, -1);
        advance(1s);
        savePicture("talents/tall-page-" + std::to_string(page + 1) + ".png");
        float highest = view.minY();
        float lowest = view.maxY();
        for (const auto& child : tree.getPagePanel()->getChildren()) {
            if (!child->getName().starts_with("panel_tech_")) continue;
            const engine::Rect cell = TreeLayout::worldBox(*child);
            EXPECT_GE(cell.minY(), view.minY() - 0.5f) << child->getName() << " is cut at the arc";
            EXPECT_LE(cell.maxY(), view.maxY() + 0.5f) << child->getName() << " is cut at the reset panel";
            highest = std::max(highest, cell.maxY());
            lowest = std::min(lowest, cell.minY());
        }
        EXPECT_LT(view.maxY() - highest, view.size.height / 5) << "the top row stands down the list";
        EXPECT_LT(lowest - view.minY(), view.size.height / 5) << "the lowest row stands up the list";
    }
}

TEST_F(Talents, ALockedTalentTurnsTheTreeToTheTalentItNeeds) {
    TalentLayer& tree = openTree();
    tap("panel_nav_3");
    advance(1s);
    EXPECT_EQ(tree.getCurrentPage(), 3);
    EXPECT_EQ(textOf("cur_page_mark>page_name"), "Vanguard") << "the commander page keeps its crossed title";
    // 1402 needs the first level of 1401, which the player lacks.
    tap(TalentLayer::getKey() + ">panel_tech_1402");
    advance(1s);
    ASSERT_TRUE(isShown("panel_lock"));
    EXPECT_FALSE(isShown("panel_btn"));
    // The text stands whole over the one missing talent, which is centred under it; the tree's head stays on the
    // screen while the tree steps aside.
    const auto box = [](const engine::Node& node) {
        const engine::Vec2 low = node.convertToWorldSpace({0, 0});
        const engine::Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
        return engine::Rect{low, {high.x - low.x, high.y - low.y}};
    };
    const engine::Rect lock = box(*require("panel_lock"));
    const engine::Rect needed = box(*require("panel_cdtn_talent"));
    const auto* caption = dynamic_cast<const engine::Text*>(require("panel_lock>word_lock"));
    ASSERT_TRUE(caption);
    EXPECT_GE(
        caption->convertToWorldSpace({0, caption->getContentSize().height / 2 - caption->getTextSize().height / 2}).y,
        needed.maxY());
    EXPECT_NEAR(needed.center().x, lock.center().x, 1);
    EXPECT_GE(box(*require(TalentLayer::getKey() + ">word_points")).minX(), 0);
    savePicture("talents/locked.png");
    tap("panel_cdtn_talent");
    advance(1s);
    EXPECT_FALSE(isShown(TalentUpPopupLayer::getKey()));
    EXPECT_EQ(tree.getCurrentPage(), 3);
    EXPECT_TRUE(isShown(TalentLayer::getKey() + ">panel_tech_1401"));
}

TEST_F(Talents, TheArcTurnsWithADragAndNotPastItsFirstPage) {
    TalentLayer& tree = openTree();
    drag("panel_navigation", {200, 0});
    advance(0.5s);
    EXPECT_EQ(tree.getCurrentPage(), 0) << "no page left of the first";
    // 250 points turn the arc by two slots; a second drag pins it to its last slot, the last page's.
    drag("panel_navigation", {-250, 0});
    advance(0.5s);
    EXPECT_EQ(tree.getCurrentPage(), 2);
    drag("panel_navigation", {-250, 0});
    advance(0.5s);
    EXPECT_EQ(tree.getCurrentPage(), 3);
    savePicture("talents/turned.png");
}

TEST_F(Talents, OpenedOnAPageCodeTheArcSwingsToTheCodesSlotAndThenTurnsToThePage) {
    // Code 4 is the third page, on the arc's middle slot; the code itself numbers the slot to its right.
    open(TalentLayer::getKey(), Param::createParam(4, -1));
    frames(5);
    auto* tree = dynamic_cast<TalentLayer*>(require(TalentLayer::getKey()));
    ASSERT_NE(tree, nullptr);
    const engine::Node* arc = require(TalentLayer::getKey() + ">arc_navigation");
    ASSERT_NE(arc, nullptr);
    EXPECT_LT(arc->getRotation(), TreeArc::pageAngle(2) - 0.5f) << "the opening swing plays first";
    advance(0.5s);
    EXPECT_EQ(tree->getCurrentPage(), 2);
    EXPECT_FLOAT_EQ(arc->getRotation(), TreeArc::pageAngle(2));
    EXPECT_EQ(textOf("cur_page_mark>page_name"), Localization::getInstance()->getLocalization("commander.talent"));
}

TEST_F(Talents, TheResetAsksFirstThenGivesEveryPointBack) {
    openTree();
    tap("btn_reset");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqRefreshTalentPoint>().empty());
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRefreshTalentPoint>().size(), 1U);
    EXPECT_TRUE(held().empty());
    const auto* points = dynamic_cast<const engine::Text*>(require("panel_reset")->getChildByName("word_number"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getString(), "5");
    EXPECT_EQ(levelOf(1101), "Lv 0/Lv 3");
}

}  // namespace
