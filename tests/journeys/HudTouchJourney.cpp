// The main HUD over the home base and over the world map, on three phones, against the local server: every element
// it draws (bars, panels, badges, the queue slot, the gift column, the warning mark, the "?" and the rest) takes each
// touch inside its drawn bounds, so that none reaches the city or the map under it; each group of them (the bands,
// the map tools, the two columns) takes every touch from its first element to its last, the gaps between them
// included, in a sweep of the whole window; and the open middle, where it draws nothing, leaves the touch to the
// scene.
//
// A full-window catcher stands in the running scene just behind the HUD, in front of the city or the map: a touch
// that the HUD lets through lands on it. Each touch begins and is cancelled, so that no button of the HUD goes off.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "net/ScriptedHost.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "world/screens/BigMapLayer.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 3s;
// The grid inside each element is this many points across and down.
constexpr int kGrid = 3;

// The panels of the HUD's passing effects (the snow, the lightning of a burning wall and its glow), which let the
// finger through on purpose.
const std::vector<std::string> kPassingEffects = {"panel_particle", "panel_effect"};

enum class Face { home, world };

struct Phone {
    engine::Size frame;
    Face face;
};

std::string nameOf(const testing::TestParamInfo<Phone>& info) {
    std::ostringstream name;
    name << (info.param.face == Face::home ? "Home" : "World") << info.param.frame.width << "x"
         << info.param.frame.height;
    return name.str();
}

// One drawn element of the HUD and its box on the window.
struct Drawn {
    std::string name;
    engine::Rect box;
};

class HudTouch : public Journey, public testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        Journey::SetUp();
        reopenWindow(GetParam().frame);
        if (HasFatalFailure()) return;
        plugHooks();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        showHomeBase(kSettle);
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
        if (GetParam().face == Face::world) {
            hud().transferToBigMap(RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin, DataStruct::FT_none);
            advance(kSettle);
            readVersionNotices();
            ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        }
        // What the HUD shows only now and then: the mark of an incoming attack, and the lightning of a burning wall.
        DataStruct::BattleWarningBrief warning;
        warning.m_type = DataStruct::BattleWarningBrief::BWT_attack;
        RoleProxy::getInstance()->m_battleWarnings.push_back(warning);
        Utils::broadcastLayerMessage(LayerMessage::MT_warning_list_on);
        hud().showFireEffect(true);
        advance(0.5s);
        ASSERT_TRUE(require("panel_battlewarn")->isShownInTree());

        m_catcher = engine::Panel::create();
        m_catcher->setAnchorPoint({0, 0});
        m_catcher->setPosition({0, 0});
        m_catcher->setContentSize(director().getVisibleSize());
        m_catcher->setTouchEnabled(true);
        m_catcher->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::began) ++m_reached;
        });
        director().getRunningScene()->addChild(m_catcher, UIManager::kMainHudZ - 1);
    }

    void TearDown() override {
        hud().showFireEffect(false);
        RoleProxy::getInstance()->m_battleWarnings.clear();
        if (m_catcher) m_catcher->removeFromParent();
        leaveGameOnServer();
        Journey::TearDown();
    }

    static TopAndBottomLayer& hud() {
        return *dynamic_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud());
    }

    // Whether a touch begun at the point reached the scene under the HUD.
    bool reachesTheScene(engine::Vec2 point) {
        auto& dispatcher = director().getTouchDispatcher();
        const int before = m_reached;
        dispatcher.touchBegan(kFingerId, point);
        dispatcher.touchCancelled(kFingerId);
        return m_reached > before;
    }

    // Which of the points a touch begun there carries through to the scene under the HUD, each touch begun and
    // cancelled through the dispatcher as a finger's would be.
    std::vector<bool> reachTheScene(const std::vector<engine::Vec2>& points) {
        std::vector<bool> reached(points.size(), false);
        int before = m_reached;
        director().getTouchDispatcher().beginAndCancelEach(kFingerId, points, [&](std::size_t index) {
            reached[index] = m_reached > before;
            before = m_reached;
        });
        return reached;
    }

    // Every shown widget the HUD draws, but a bare holder panel, with its box cut to the window; nothing under the
    // nodes left out.
    static void collectDrawn(const engine::Node& node, bool faded, std::vector<Drawn>& found,
                             const std::vector<const engine::Node*>& leftOut = {}) {
        if (!node.isVisible() || std::ranges::find(leftOut, &node) != leftOut.end()) return;
        if (std::ranges::find(kPassingEffects, node.getName()) != kPassingEffects.end()) return;
        const bool clear = node.getOpacity() == 0;
        const auto* widget = dynamic_cast<const engine::Widget*>(&node);
        const auto* panel = dynamic_cast<const engine::Panel*>(&node);
        const bool bare = panel && !panel->isTouchEnabled() && panel->getBackgroundImage().empty() &&
                          panel->getBackgroundColor().a == 0;
        if (widget && !bare && !clear && !faded) {
            const engine::Rect box = node.getWorldBoundingBox();
            const engine::Size window = director().getVisibleSize();
            const float left = std::max(box.minX(), 0.f);
            const float bottom = std::max(box.minY(), 0.f);
            const float right = std::min(box.maxX(), window.width);
            const float top = std::min(box.maxY(), window.height);
            if (right > left && top > bottom)
                found.push_back({node.getName(), {left, bottom, right - left, top - bottom}});
        }
        const bool childrenFaded = faded || (clear && node.isCascadeOpacityEnabled());
        for (const auto& child : node.getChildren()) collectDrawn(*child, childrenFaded, found, leftOut);
    }

    engine::Ref<engine::Panel> m_catcher;
    int m_reached = 0;
};

TEST_P(HudTouch, EveryDrawnElementTakesEachTouchInsideIt) {
    std::vector<Drawn> drawn;
    collectDrawn(*hud().getRootPanel(), false, drawn);
    ASSERT_GT(drawn.size(), 40u) << "the HUD's elements are walked";
    for (const Drawn& element : drawn) {
        std::ostringstream through;
        for (int row = 0; row < kGrid; ++row) {
            for (int column = 0; column < kGrid; ++column) {
                const engine::Vec2 point(element.box.minX() + element.box.size.width * (column + 0.5f) / kGrid,
                                         element.box.minY() + element.box.size.height * (row + 0.5f) / kGrid);
                if (reachesTheScene(point)) through << " (" << point.x << ", " << point.y << ")";
            }
        }
        EXPECT_TRUE(through.str().empty())
            << "\"" << element.name << "\" lets touches through to the scene at" << through.str();
    }
}

// The review's seams, in the window's own pixels from its top-left corner, on the world map's face of each phone.
struct Seam {
    engine::Size frame;
    engine::Vec2 pixel;
};
const std::vector<Seam> kSeams = {{{640, 960}, {230, 106}}, {{640, 960}, {320, 105}}, {{640, 960}, {560, 106}},
                                  {{640, 960}, {198, 40}},  {{480, 800}, {240, 79}},  {{480, 800}, {350, 80}},
                                  {{720, 1560}, {300, 119}}};

TEST_P(HudTouch, TheBandsTakeEveryTouchAcrossThemSeamsIncluded) {
    const engine::Size window = director().getVisibleSize();
    const engine::Size frame = director().getFrameSize();
    std::vector<engine::Vec2> points;
    for (const Seam& seam : kSeams) {
        if (seam.frame.width != frame.width || seam.frame.height != frame.height) continue;
        if (GetParam().face == Face::home && seam.pixel.x != 198) continue;  // the tools row is the map's
        points.emplace_back(seam.pixel.x * window.width / frame.width,
                            (frame.height - seam.pixel.y) * window.height / frame.height);
    }
    // Each band from its parts' edges: the top one from the window's top down to the foot of the player panel and
    // the bar, with the map tools' row under the bar on the world map; the bottom one up to the chat strip's top.
    // Rows every few points and the rows of the seams, across every few points.
    const auto boxOf = [this](const char* name) { return require(name)->getWorldBoundingBox(); };
    const engine::Rect player = boxOf("panel_player_info");
    const engine::Node* bar = require(GetParam().face == Face::home ? "panel_top_layer" : "panel_top_world");
    const engine::Rect top = bar->getWorldBoundingBox();
    std::vector<engine::Rect> bands = {
        {0, std::max(player.minY(), top.minY()), window.width, window.height - std::max(player.minY(), top.minY())},
        {0, 0, window.width, boxOf("panel_chat_layer").maxY()}};
    if (GetParam().face == Face::world) {
        const engine::Rect tools = bar->getChildByName("panel_world_tools")->getWorldBoundingBox();
        bands.push_back({tools.minX(), tools.minY(), window.width - tools.minX(), window.height - tools.minY()});
    }
    constexpr float kStep = 8;
    for (const engine::Rect& band : bands) {
        std::vector<float> rows;
        for (float y = band.minY() + 1; y < band.maxY(); y += kStep) rows.push_back(y);
        for (const float edge : {player.minY(), top.minY(), boxOf("panel_bottom_layer").maxY()}) {
            for (const float y : {edge - 1.5f, edge + 1.5f})
                if (y > band.minY() && y < band.maxY()) rows.push_back(y);
        }
        for (const float y : rows) {
            for (float x = band.minX() + 1; x < band.maxX(); x += kStep / 2) points.emplace_back(x, y);
            for (const float x : {player.maxX() + 2, top.minX() - 2})
                if (x > band.minX() && x < band.maxX()) points.emplace_back(x, y);
        }
    }
    ASSERT_GT(points.size(), 1000u);
    std::ostringstream through;
    int count = 0;
    const std::vector<bool> reached = reachTheScene(points);
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (!reached[index]) continue;
        if (++count <= 12) through << " (" << points[index].x << ", " << points[index].y << ")";
    }
    EXPECT_EQ(count, 0) << count << " touches on the bands reach the scene, among them at" << through.str();
}

// The HUD's groups as the player reads them, each a piece of its own: the top band (the player and the face's bar),
// the world map's tools (the bar they hang under, the tool row and the buttons under it), the column of "?", the
// queues and the speed-ups, the column of the skills, the attack warning and the gift entrances, and the bottom band
// (the chat strip and the bar).
struct Group {
    std::string name;
    std::vector<std::string> members;
};
const std::vector<Group> kGroups = {
    {"the top band", {"panel_player_info", "panel_top_layer", "panel_top_world"}},
    {"the map tools", {"panel_top_world", "panel_world_tools", "btn_refreshres", "btn_boss", "btn_addtroops"}},
    {"the left column", {"btn_platform_f", "Image_2", "btn_process", "panel_process", "btn_speedup"}},
    {"the right column",
     {"img_skillbg", "btn_skill", "panel_battlewarn", "panel_packs", "panel_monthlycard", "panel_FBGift",
      "panel_FBLikeGift", "panel_firstPayGift", "panel_eventpacks", "btn_gm", "btn_switchlan"}},
    {"the bottom band", {"panel_chat_layer", "panel_bottom_layer"}},
};

// The review's gaps, in the window's own pixels from its top-left corner: between the gift and event icons of the
// right column and between "?" and the queues on both faces, and round the world map's home button.
struct Gap {
    engine::Size frame;
    engine::Vec2 pixel;
    bool worldOnly;
};
const std::vector<Gap> kGaps = {
    {{640, 960}, {600, 318}, false},  {{640, 960}, {600, 397}, false},  {{640, 960}, {600, 478}, false},
    {{720, 1560}, {672, 836}, false}, {{720, 1560}, {672, 925}, false}, {{720, 1560}, {672, 1108}, false},
    {{480, 800}, {447, 317}, false},  {{640, 960}, {40, 425}, false},   {{720, 1560}, {45, 955}, false},
    {{640, 960}, {247, 200}, true},   {{640, 960}, {236, 177}, true},   {{480, 800}, {185, 149}, true},
    {{480, 800}, {177, 131}, true},   {{720, 1560}, {278, 225}, true}};

TEST_P(HudTouch, EachGroupTakesEveryTouchFromItsFirstElementToItsLastAndTheSceneTheRest) {
    const engine::Node& root = *hud().getRootPanel();
    const engine::Size window = director().getVisibleSize();
    const engine::Rect screen(0, 0, window.width, window.height);
    // Each group's rectangle: from the edges of its shown members and all they draw, a member that another member
    // holds (the map tools in the world face's bar) counting for its own group only.
    std::vector<const engine::Node*> members;
    for (const Group& group : kGroups) {
        for (const std::string& name : group.members) {
            if (const engine::Node* member = root.findDescendant(name)) members.push_back(member);
        }
    }
    struct Area {
        std::string name;
        engine::Rect box;
    };
    std::vector<Area> groups;
    for (const Group& group : kGroups) {
        std::vector<Drawn> drawn;
        for (const std::string& name : group.members) {
            const engine::Node* member = root.findDescendant(name);
            if (!member || !member->isShownInTree()) continue;
            std::vector<const engine::Node*> others = members;
            std::erase(others, member);
            collectDrawn(*member, false, drawn, others);
        }
        if (drawn.empty()) continue;
        float left = drawn.front().box.minX(), bottom = drawn.front().box.minY();
        float right = drawn.front().box.maxX(), top = drawn.front().box.maxY();
        for (const Drawn& element : drawn) {
            left = std::min(left, element.box.minX());
            bottom = std::min(bottom, element.box.minY());
            right = std::max(right, element.box.maxX());
            top = std::max(top, element.box.maxY());
        }
        const engine::Rect hull(left, bottom, right - left, top - bottom);
        groups.push_back({group.name, hull});
    }
    ASSERT_EQ(groups.size(), GetParam().face == Face::world ? 5u : 4u) << "every group of the face is shown";
    std::vector<Drawn> drawn;
    collectDrawn(root, false, drawn);

    // A touch every 4 points over the whole window, and the review's gaps.
    constexpr float kStep = 4;
    std::vector<engine::Vec2> points;
    for (float y = kStep / 2; y < window.height; y += kStep) {
        for (float x = kStep / 2; x < window.width; x += kStep) points.emplace_back(x, y);
    }
    const engine::Size frame = director().getFrameSize();
    std::vector<engine::Vec2> gaps;
    for (const Gap& gap : kGaps) {
        if (gap.frame.width != frame.width || gap.frame.height != frame.height) continue;
        if (gap.worldOnly && GetParam().face != Face::world) continue;
        gaps.emplace_back(gap.pixel.x * window.width / frame.width,
                          (frame.height - gap.pixel.y) * window.height / frame.height);
    }
    points.insert(points.end(), gaps.begin(), gaps.end());
    const std::vector<bool> reached = reachTheScene(points);

    // A point half a point or less from an edge is left out: it lies on the edge as much as on either side.
    constexpr float kEdge = 0.5f;
    const auto inside = [](const engine::Rect& box, engine::Vec2 point) {
        return point.x > box.minX() + kEdge && point.x < box.maxX() - kEdge && point.y > box.minY() + kEdge &&
               point.y < box.maxY() - kEdge;
    };
    const auto near = [](const engine::Rect& box, engine::Vec2 point) {
        return point.x > box.minX() - kEdge && point.x < box.maxX() + kEdge && point.y > box.minY() - kEdge &&
               point.y < box.maxY() + kEdge;
    };
    std::map<std::string, std::pair<int, std::ostringstream>> through;
    std::pair<int, std::ostringstream> taken;
    int open = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const engine::Vec2 point = points[index];
        if (!inside(screen, point)) continue;
        const auto group = std::ranges::find_if(groups, [&](const Area& area) { return inside(area.box, point); });
        if (group != groups.end()) {
            if (!reached[index]) continue;
            auto& [count, where] = through[group->name];
            if (++count <= 8) where << " (" << point.x << ", " << point.y << ")";
            continue;
        }
        const bool besideAll =
            std::ranges::none_of(groups, [&](const Area& area) { return near(area.box, point); }) &&
            std::ranges::none_of(drawn, [&](const Drawn& element) { return near(element.box, point); });
        if (!besideAll) continue;
        ++open;
        if (reached[index]) continue;
        if (++taken.first <= 12) taken.second << " (" << point.x << ", " << point.y << ")";
    }
    for (const auto& [name, found] : through) {
        ADD_FAILURE() << found.first << " touches inside " << name << " reach the scene, among them at"
                      << found.second.str();
    }
    EXPECT_EQ(taken.first, 0) << taken.first << " touches outside every group and every element of the HUD stop "
                              << "in it, among them at" << taken.second.str();
    EXPECT_GT(open, static_cast<int>(points.size()) / 4) << "the open middle is swept";
    for (const engine::Vec2 gap : gaps) {
        EXPECT_TRUE(std::ranges::any_of(groups, [&](const Area& area) { return inside(area.box, gap); }))
            << "the review's gap (" << gap.x << ", " << gap.y << ") lies in a group";
    }
}

TEST_P(HudTouch, TheOpenMiddleLeavesEachTouchToTheScene) {
    const engine::Size window = director().getVisibleSize();
    // Across the middle, clear of the bottom bar and the chat strip, the two columns and the top bars with the world
    // map's tools: near the bottom, at half height and near the top.
    for (const float y : {200.f, window.height / 2, window.height - 240}) {
        for (const float x : {120.f, 320.f, 500.f}) {
            EXPECT_TRUE(reachesTheScene({x, y})) << "the HUD takes the touch at (" << x << ", " << y << ")";
        }
    }
}

// The attack warning's triangle, which the home base draws over the online reward's countdown: a finger put down on
// it neither moves the city nor, lifted, opens the ring of a building under it.
// The triangle is the home base's: this one runs on the home face only.
class HudTouchAtHome : public HudTouch {};

TEST_P(HudTouchAtHome, TheAttackWarningsTriangleKeepsTheFingerFromTheCity) {
    m_catcher->removeFromParent();
    auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
    RoleProxy::getInstance()->m_battleWarnings.back().m_isActive = true;
    Utils::broadcastLayerMessage(LayerMessage::MT_battle_warning_changed);
    advance(0.5s);
    const engine::Node* icon = require("panel_warning_icon");
    ASSERT_TRUE(icon->isShownInTree());
    const engine::Rect box = icon->getWorldBoundingBox();
    ASSERT_GT(box.size.width, 20) << "the triangle has its size";
    // A building under the triangle: the city moved so that the first one's slot lies there.
    engine::ZoomScrollView& view = *castle.getScrollView();
    const engine::Node* slot = require("building_1");
    const engine::Rect under = slot->getWorldBoundingBox();
    view.setContentOffset(view.getContentOffset() + box.center() - under.center());
    advance(0.3s);
    const engine::Vec2 offset = view.getContentOffset();
    pressAt(box.center());
    moveFinger({0, 80});
    moveFinger({0, 80});
    release();
    advance(0.5s);
    EXPECT_EQ(view.getContentOffset(), offset) << "the city moved under the finger";
    pressAt(box.center());
    release();
    advance(0.6s);
    EXPECT_EQ(castle.getRingMenuType(), 0) << "a ring opened under the triangle";
    EXPECT_EQ(view.getContentOffset(), offset);
}

// The attack warning's sign over the city is a sign, not a button: it stands behind the online reward's chest, so
// that the chest's label reads whole and a tap on the chest or its label, where they meet the sign, claims.
TEST_P(HudTouchAtHome, TheWarningSignStandsBehindTheOnlineRewardsChestWhichTakesItsTap) {
    m_catcher->removeFromParent();
    RoleProxy::getInstance()->m_battleWarnings.back().m_isActive = true;
    Utils::broadcastLayerMessage(LayerMessage::MT_battle_warning_changed);
    advance(0.5s);
    savePicture("journey-hud-warning-sign-" + std::to_string(static_cast<int>(GetParam().frame.width)) + "x" +
                std::to_string(static_cast<int>(GetParam().frame.height)) + ".png");
    const engine::Rect sign = require("panel_warning_icon")->getWorldBoundingBox();
    for (const char* part : {"panel_online_reward", "word_online_reward"}) {
        SCOPED_TRACE(part);
        const engine::Rect chest = require(part)->getWorldBoundingBox();
        const float left = std::max(sign.minX(), chest.minX());
        const float right = std::min(sign.maxX(), chest.maxX());
        const float bottom = std::max(sign.minY(), chest.minY());
        const float top = std::min(sign.maxY(), chest.maxY());
        ASSERT_TRUE(left < right && bottom < top) << "the sign stands beside it, not under it";
        pressAt({(left + right) / 2, (bottom + top) / 2});
        release();
        advance(1s);
        EXPECT_TRUE(isShown(std::string(Res::path_GetRewardAlert))) << "the chest's tap where the sign meets it";
        UIManager::getInstance()->removePopup(4);
        advance(1s);
        ASSERT_FALSE(isShown(std::string(Res::path_GetRewardAlert)));
    }
}

// What looks like a button acts: the HUD's VIP bar as its badge, the queue counter as the queue button, the chat
// icon as the strip; and the home base's help desk opens the help desk's questions.
class HudLookalikes : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        plugHooks();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        showHomeBase(kSettle);
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    void TearDown() override {
        leaveGameOnServer();
        Journey::TearDown();
    }

    ScriptedHost::Installed m_host;
};

TEST_F(HudLookalikes, TheVipBarTheQueueCounterAndTheChatIconOpenTheirScreens) {
    struct Case {
        const char* tapped;
        std::string opens;
    };
    const std::vector<Case> cases = {{"panel_vip", std::string(Res::path_VipLayer)},
                                     {"panel_process", ProcessMgrLayer::getKey()},
                                     {"img_chaticon", std::string(Res::path_ChatLayer)}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.tapped);
        tap(one.tapped);
        advance(1s);
        EXPECT_TRUE(isShown(one.opens));
        UIManager::getInstance()->removePopup(4);
        advance(1s);
        ASSERT_FALSE(isShown(one.opens));
    }
}

// The world map's button to a world boss shows only while the player holds a notice of one, and then goes there.
TEST_F(HudLookalikes, TheWorldBossButtonShowsOnlyWithABossToGoToAndGoesThere) {
    auto& hud = *dynamic_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud());
    hud.transferToBigMap(RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin, DataStruct::FT_none);
    advance(kSettle);
    readVersionNotices();
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    ASSERT_TRUE(require("btn_refreshres")->isShownInTree());
    const engine::Node* button = hud.getRootPanel()->findDescendant("btn_boss");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isShownInTree()) << "a button to no boss";
    auto& bosses = RoleProxy::getInstance()->m_bossRects;
    const engine::Rect boss(560, 640, 2, 2);
    bosses.emplace(1, boss);
    advance(1.5s);
    ASSERT_TRUE(button->isShownInTree());
    tap("btn_boss");
    advance(1s);
    auto& map = *dynamic_cast<BigMapLayer*>(require(BigMapLayer::getKey()));
    const engine::Vec2 centre = map.getTilePositionAt(map.getMapCenterPosition());
    EXPECT_NEAR(centre.x, boss.center().x, 1.5f);
    EXPECT_NEAR(centre.y, boss.center().y, 1.5f);
    bosses.clear();
    advance(1.5s);
    EXPECT_FALSE(button->isShownInTree()) << "the boss gone, its button goes too";
}

TEST_F(HudLookalikes, TheHomeBasesHelpDeskOpensTheHelpDesksQuestions) {
    auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
    engine::ZoomScrollView& view = *castle.getScrollView();
    const engine::Rect desk = require("panel_helpshift")->getWorldBoundingBox();
    const engine::Size window = director().getVisibleSize();
    view.setContentOffset(view.getContentOffset() + engine::Vec2(window.width / 2, window.height / 2) - desk.center());
    advance(0.5s);
    tap("panel_helpshift");
    advance(0.5s);
    EXPECT_EQ(std::ranges::count(m_host->calls, std::string("help desk ")), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, HudTouch,
                         testing::Values(Phone{{640, 960}, Face::home}, Phone{{480, 800}, Face::home},
                                         Phone{{720, 1560}, Face::home}, Phone{{640, 960}, Face::world},
                                         Phone{{480, 800}, Face::world}, Phone{{720, 1560}, Face::world}),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Phones, HudTouchAtHome,
                         testing::Values(Phone{{640, 960}, Face::home}, Phone{{480, 800}, Face::home},
                                         Phone{{720, 1560}, Face::home}),
                         nameOf);

}  // namespace
