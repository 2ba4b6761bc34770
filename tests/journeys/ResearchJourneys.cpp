// The technology tree against the local server: the tree opens on the first page without a running research, a
// node opens the research popup beside it while the tree steps aside, a research goes out and closes the popup
// and its node counts down in red; a second research is refused with its text, the running node opens the
// speed-up dialog, and a level bought for gold is asked for first and then added. The alternative screens do the
// same with their own popup. A running research opens the tree on its page. Fingers lifted from a gesture of two
// open no node. On a small phone, the title bar's back closes the popup as a tap beside it does.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/UseResLayer.h"
#include "player/screens/UseSpeedUpLayer.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/CScientificLayer.h"
#include "progress/screens/CScientificPopupLayer.h"
#include "progress/screens/TechnologyLayer.h"
#include "progress/screens/TechnologyTreeLayer.h"
#include "progress/screens/TechnologyUpgradeLayer.h"
#include "progress/screens/TreeLayout.h"
#include "support/BoxGeometry.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

constexpr int kAgriculture = 1;
constexpr int kLogistics = 4;
// The first technology of the defence category, and that category's page.
constexpr int kBulwark = 7;
constexpr int kDefencePage = 3;

class Research : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The prompts the screens show, read back as texts.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param) param->getParam(text);
            m_prompts.push_back(text);
        });
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }
    CScientificLayer& openTree() {
        open(CScientificLayer::getKey(), nullptr, LayerPush::M_new_scene);
        advance(2s);
        return *dynamic_cast<CScientificLayer*>(require(CScientificLayer::getKey()));
    }
    void TearDown() override {
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        Journey::TearDown();
    }
    static int level(int kind) {
        const int id = RoleProxy::getInstance()->getTechnologyId(kind);
        return id % 100;
    }

    std::vector<std::string> m_prompts;
};

TEST_F(Research, ANodeOpensThePopupAResearchRunsAndASecondIsRefused) {
    CScientificLayer& tree = openTree();
    EXPECT_EQ(tree.getPage(), 0);
    EXPECT_NEAR(tree.getArc()->getRotation(), TreeArc::pageAngle(0), 0.01);
    EXPECT_EQ(textOf("panel_tech_1>word_lv"), "1/3");

    tap("panel_tech_1");
    advance(1s);
    auto* popup = dynamic_cast<CScientificPopupLayer*>(require(CScientificPopupLayer::getKey()));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpenFinished());
    EXPECT_EQ(tree.getSelectedKind(), kAgriculture);
    EXPECT_LT(tree.getPosition().x, 0) << "the tree steps aside";
    EXPECT_EQ(textOf("word_talent_name"), "Agriculture");
    savePicture("research/popup.png");
    // The building the research needs reads on one line.
    auto* lines = dynamic_cast<engine::ListView*>(require("panel_request"));
    ASSERT_TRUE(lines && !lines->getItems().empty());
    const auto* need = lines->getItems()[0]->findDescendantAs<engine::Text>("word_info");
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->getString(), "Research Lab 2");
    EXPECT_LT(need->getTextSize().height, 2 * need->getLineHeight()) << "on one line";

    // A second node does nothing while the popup is open.
    tap("btn_train");
    advance(1.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2STechLvUp>().size(), 1u);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));
    EXPECT_FLOAT_EQ(tree.getPosition().x, 0);
    EXPECT_EQ(tree.getSelectedKind(), 0);
    ASSERT_NE(tree.getTimeText(), nullptr);
    EXPECT_TRUE(tree.getTimeText()->isVisible());
    savePicture("research/running.png");

    // Metallurgy's next level needs Agriculture 2 besides: both buttons are off.
    tap("panel_tech_2");
    advance(1s);
    ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(require("btn_train"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(require("btn_train_gold"))->isEnabled());
    tap("touch_block");
    advance(1s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));

    // Another research is refused before it goes out.
    tap("panel_nav_1");
    advance(1.5s);
    tap("panel_tech_3");
    advance(1s);
    ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));
    tap("btn_train");
    advance(0.2s);
    EXPECT_EQ(m_prompts, std::vector<std::string>{"Another research is under way."});
    EXPECT_EQ(server().received<MsgProto::MsgC2STechLvUp>().size(), 1u);
    advance(2s);
    tap("touch_block");
    advance(1s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));

    // The running node offers the speed-up instead.
    tap("panel_nav_0");
    advance(1.5s);
    tap("panel_tech_1");
    advance(0.5s);
    EXPECT_TRUE(isShown(UseSpeedUpLayer::getKey()));
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));
    Utils::removePopup(false);
    advance(0.5s);

    // The research ends on the server's clock and the level rises.
    advance(481s);
    EXPECT_EQ(level(kAgriculture), 2);
    EXPECT_EQ(textOf("panel_tech_1>word_lv"), "2/3");
}

// A research running in the defence category: the tree opens on its page, the arc resting there, with the node's
// red countdown.
TEST_F(Research, TheTreeOpensOnThePageOfTheRunningResearch) {
    MsgProto::MsgC2STechLvUp request;
    request.set_m_tech_type(kBulwark);
    sendRequest(std::move(request));
    advance(1s);
    ASSERT_EQ(RoleProxy::getInstance()->m_roleInfo.m_castle.m_technology.m_techId / 100,
              static_cast<unsigned>(kBulwark));
    CScientificLayer& tree = openTree();
    EXPECT_EQ(tree.getPage(), kDefencePage);
    EXPECT_NEAR(tree.getArc()->getRotation(), TreeArc::pageAngle(kDefencePage), 0.01);
    ASSERT_NE(tree.getTimeText(), nullptr);
    EXPECT_TRUE(tree.getTimeText()->isVisible());
    EXPECT_TRUE(isShown("panel_tech_" + std::to_string(kBulwark)));
}

// Two fingers on the page: neither the first nor the second to lift opens a node; the next tap does.
TEST_F(Research, FingersLiftedFromAGestureOfTwoOpenNoNode) {
    CScientificLayer& tree = openTree();
    const auto middle = [this](const char* name) {
        const engine::Node& node = *require(name);
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    };
    const engine::Vec2 first = middle("panel_tech_1");
    const engine::Vec2 second = middle("panel_tech_2");
    engine::TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchBegan(1, first);
    touches.touchBegan(2, second);
    frames(1);
    touches.touchEnded(1, first);
    advance(0.5s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey())) << "another finger was still down";
    touches.touchEnded(2, second);
    advance(0.5s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey())) << "the last finger of the gesture";
    EXPECT_EQ(tree.getSelectedKind(), 0);

    tap("panel_tech_2");
    advance(1s);
    EXPECT_TRUE(isShown(CScientificPopupLayer::getKey()));
    EXPECT_EQ(tree.getSelectedKind(), 2);
}

TEST_F(Research, TheArcTurnsWithTheFingerAndSettlesOnTheNearestPage) {
    CScientificLayer& tree = openTree();
    // Toward the right on the first page: nothing turns.
    drag("panel_navigation", {200, 0});
    advance(1s);
    EXPECT_EQ(tree.getPage(), 0);
    EXPECT_NEAR(tree.getArc()->getRotation(), TreeArc::pageAngle(0), 0.01);
    // 200 points to the left turn the arc about 8 degrees, nearest to the third page's rest.
    drag("panel_navigation", {-200, 0});
    advance(1.5s);
    EXPECT_EQ(tree.getPage(), 2);
    EXPECT_NEAR(tree.getArc()->getRotation(), TreeArc::pageAngle(2), 0.01);
    EXPECT_TRUE(isShown("panel_tech_5"));
    // A drag down the page is the page's own scroll.
    drag("panel_navigation", {-20, -120});
    advance(1s);
    EXPECT_EQ(tree.getPage(), 2);
}

TEST_F(Research, APopupWhoseTreeHasGoneSlidesNothingBack) {
    engine::Ref<engine::Node> tree = engine::Node::create();
    tree->setPosition({0, 0});
    open(CScientificPopupLayer::getKey(), Param::createParam(1, kAgriculture, tree.get(), 128.0f));
    advance(1s);
    EXPECT_FLOAT_EQ(tree->getPosition().x, -128) << "the tree stepped aside";
    tree = nullptr;
    tap("touch_block");
    advance(1s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));
}

// The screen is taller than the layout there: a tap anywhere beside the panel, the title bar's back too, closes it.
TEST_F(Research, OnASmallPhoneTheTitleBarsBackClosesThePopupAndTheTreeStays) {
    reopenWindow({480, 800});
    ASSERT_FALSE(HasFatalFailure());
    CScientificLayer& tree = openTree();
    tap("panel_tech_1");
    advance(1s);
    ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));
    tap("btn_back");
    advance(1s);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));
    EXPECT_TRUE(isShown(CScientificLayer::getKey()));
    EXPECT_FLOAT_EQ(tree.getPosition().x, 0) << "the tree came back";
}

// Every requirement row of a research popup shows whole in its list, on the design's phone and on a tall one.
void expectEveryRequirementWhole(engine::Node* found, std::size_t fewest) {
    auto* list = dynamic_cast<engine::ListView*>(found);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->getItems().size(), fewest);
    const engine::Vec2 foot = list->convertToWorldSpace({0, 0});
    const float top = list->convertToWorldSpace({0, list->getContentSize().height}).y;
    for (std::size_t row = 0; row < list->getItems().size(); ++row) {
        const engine::Node& item = *list->getItems()[row];
        const float low = item.convertToWorldSpace({0, 0}).y;
        const float high = item.convertToWorldSpace({0, item.getContentSize().height}).y;
        EXPECT_GE(low, foot.y - 0.5f) << "row " << row + 1 << " runs below the list";
        EXPECT_LE(high, top + 0.5f) << "row " << row + 1 << " runs above the list";
    }
}

TEST_F(Research, EveryRequirementShowsWholeInBothPopupsOnEveryHeight) {
    for (const engine::Size frame : {engine::Size{640, 960}, engine::Size{720, 1560}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.height)) + " pixels high");
        reopenWindow(frame);
        ASSERT_FALSE(HasFatalFailure());
        // A running research, the lab and the resources: four rows for the side panel's Metallurgy.
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_iron = 0;
        openTree();
        tap("panel_tech_1");
        advance(1s);
        tap("btn_train");
        advance(1.5s);
        tap("panel_tech_2");
        advance(1s);
        ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));
        expectEveryRequirementWhole(require("panel_request"), 4);
        tap("touch_block");
        advance(1s);

        open(TechnologyLayer::getKey(), nullptr, LayerPush::M_new_scene);
        advance(1s);
        tap("panel_item_entry");
        advance(1s);
        tap("panel_tech_2");
        advance(0.5s);
        ASSERT_TRUE(isShown(TechnologyUpgradeLayer::getKey()));
        // The dialog's Metallurgy adds Agriculture 2 to the same four.
        expectEveryRequirementWhole(require("panel_request"), 5);
    }
}

TEST_F(Research, GoldIsAskedForAndBuysTheLevelAtOnce) {
    CScientificLayer& tree = openTree();
    tap("panel_nav_1");
    advance(1.5s);
    EXPECT_EQ(tree.getPage(), 1);
    tap("panel_tech_4");
    advance(1s);
    ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));
    auto* popup = dynamic_cast<CScientificPopupLayer*>(require(CScientificPopupLayer::getKey()));
    ASSERT_NE(popup, nullptr);
    const std::uint32_t held = popup->getPrice();

    // Iron runs short: its line turns red, the price grows, and its button leads to the resource items.
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_iron = 10;
    Utils::broadcastLayerMessage(LayerMessage::MT_iron_changed);
    advance(0.2s);
    EXPECT_FALSE(popup->getEnough().iron);
    EXPECT_GT(popup->getPrice(), held);
    tap("btn_common_function");
    advance(0.5s);
    EXPECT_TRUE(isShown(UseResLayer::getKey()));
    Utils::removePopup(false);
    advance(0.5s);
    ASSERT_TRUE(isShown(CScientificPopupLayer::getKey()));

    tap("btn_train_gold");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2STechLvUpOneKey>().empty());
    tap("btn_confirm");
    advance(1.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2STechLvUpOneKey>().size(), 1u);
    EXPECT_EQ(level(kLogistics), 1);
    EXPECT_FALSE(isShown(CScientificPopupLayer::getKey()));
    EXPECT_EQ(textOf("panel_tech_4>word_lv"), "1/3");
}

TEST_F(Research, TheAlternativeScreensResearchWithTheirOwnPopup) {
    open(TechnologyLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(1s);
    EXPECT_FALSE(isShown("panel_item_entry>panel_state"));
    const std::size_t depth = director().getSceneDepth();
    tap("panel_item_entry");
    advance(1s);
    auto* tree = dynamic_cast<TechnologyTreeLayer*>(require(TechnologyTreeLayer::getKey()));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getCategory(), 1);
    // The tree opens as a popup with its banner, over the entry screen in the same scene.
    EXPECT_EQ(director().getSceneDepth(), depth);
    const auto popups = UIManager::getInstance()->getPopups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), tree);
    EXPECT_TRUE(isShown(TechnologyLayer::getKey()));
    savePicture("research/alternative-tree.png");
    tap("panel_tech_1");
    advance(0.5s);
    ASSERT_TRUE(isShown(TechnologyUpgradeLayer::getKey()));
    tap("btn_train");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2STechLvUp>().size(), 1u);
    EXPECT_FALSE(isShown(TechnologyUpgradeLayer::getKey()));
    ASSERT_EQ(RoleProxy::getInstance()->m_roleInfo.m_castle.m_technology.m_techId, 102u);
    // The tree hears nothing from the player state; its tab reloads it.
    tap("btn_military");
    advance(0.5s);
    EXPECT_EQ(tree->getCategory(), 2) << "the second tab shows the second category";
    EXPECT_FALSE(isShown(TechnologyUpgradeLayer::getKey()));
    tap("btn_resources");
    advance(0.5s);
    EXPECT_EQ(tree->getCategory(), 1);
    EXPECT_FALSE(isShown(TechnologyUpgradeLayer::getKey()));
    EXPECT_TRUE(textOf("panel_tech_1>word_research_time") != "");
}

}  // namespace

using journey_geometry::borderGap;

// On every height the page's line runs from the one node's round map to the other's, on the way between their
// middles, and both nodes show whole in the list; on a phone taller than the design's the two rows spread down it.
TEST_F(Research, TheLineMeetsItsTwoNodesAndTheRowsSpreadDownTallerScreens) {
    for (const engine::Size frame : {engine::Size{640, 960}, engine::Size{720, 1560}, engine::Size{480, 800}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.height)) + " pixels high");
        reopenWindow(frame);
        ASSERT_FALSE(HasFatalFailure());
        openTree();
        const std::string tree = CScientificLayer::getKey() + ">";
        const engine::Rect view = TreeLayout::worldBox(*require(tree + "panel_list"));
        std::vector<engine::Vec2> middles;
        std::vector<float> radii;
        std::vector<std::vector<engine::Rect>> labels;
        for (const std::string name : {"panel_tech_1", "panel_tech_2"}) {
            const engine::Rect node = TreeLayout::worldBox(*require(tree + name));
            EXPECT_GE(node.minY(), view.minY() - 0.5f) << name << " is cut at the arc";
            EXPECT_LE(node.maxY(), view.maxY() + 0.5f) << name << " is cut under the title bar";
            const engine::Rect map = TreeLayout::worldBox(*require(tree + name + ">img_research_map"));
            middles.push_back(map.center());
            radii.push_back(map.size.width / 2);
            auto& around = labels.emplace_back();
            around.push_back(TreeLayout::worldBox(*require(tree + name + ">img_level")));
            for (const char* text : {">word_research_name", ">word_lv", ">word_research_time"}) {
                const auto* shown = dynamic_cast<const engine::Text*>(find(tree + name + text));
                if (shown) around.push_back(TreeLayout::letters(*shown));
            }
            if (frame.height > 960) {
                EXPECT_LT(std::min(view.maxY() - node.maxY(), node.minY() - view.minY()), view.size.height / 4)
                    << name << " stays in the middle of the list";
            }
        }
        const engine::Node& line = *require(tree + "img_line");
        const engine::Size size = line.getContentSize();
        const engine::Vec2 ends[] = {line.convertToWorldSpace({0, size.height / 2}),
                                     line.convertToWorldSpace({size.width, size.height / 2})};
        const engine::Vec2 way = (ends[1] - ends[0]).normalized();
        for (std::size_t node = 0; node < 2; ++node) {
            EXPECT_LT(std::fabs(way.cross(middles[node] - ends[0])), 1.5f) << "the line points past node " << node + 1;
            // At the rim, or at a text or plate of the node that the way meets before it.
            const float out = ends[node].distance(middles[node]) - radii[node];
            const bool atLabel = std::ranges::any_of(
                labels[node], [&](const engine::Rect& box) { return borderGap(box, ends[node]) < 2.0f; });
            EXPECT_TRUE(std::fabs(out) < 2.0f || (out > 0 && atLabel))
                << "the line's end " << node + 1 << " stands " << out << " points off its node's rim";
        }
    }
}
