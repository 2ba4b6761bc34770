// The guild buildings screen against the local server, opened as the guild hall opens it: the fortress and its
// upgrade once the guild has the crystal, its buffs, the damaged banner repaired, a banner built from the home base
// through the world map's placement frame and removed again, the super mine shown on the map, and the fortress
// moved from a frame at its centre. Also what the screen does when the guild's building list is replaced under an
// open banner tab.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstring>
#include <string>

#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/CastleLayer.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/ServerState.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

constexpr int kFortressRow = 20001;
constexpr std::uint32_t kBannerPlacedId = 2;
// Free tiles south of the sample city, whose banner's land stays clear of every foreign territory.
const engine::Vec2 kBannerSpot{602, 614};
// Tiles whose banner land would reach into the land closed to guild buildings (from (620, 620)).
const engine::Vec2 kBesideTheClosedLand{625, 617};
const engine::Vec2 kFortressSpot{632, 606};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

std::string le32(std::uint32_t value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class GuildBuildings : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
    }

    void inHomeBase() {
        transferUnderHud(CastleLayer::getKey());
        ASSERT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_castle);
    }

    // As the guild hall opens it: a popup under the banner, without a chain.
    void openScreen() {
        Utils::createPopup(GuildBuildingLayer::getKey(), text("GuildBuildLayer.layerTitle"), nullptr, false, true,
                           false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                           false);
        advance(1s);
        ASSERT_NE(screen(), nullptr);
    }
    GuildBuildingLayer* screen() const { return dynamic_cast<GuildBuildingLayer*>(find(GuildBuildingLayer::getKey())); }
    engine::Widget* baseItem(std::size_t index) const {
        return screen()->widget<engine::ListView>("panel_list").getItem(index);
    }
    static engine::Node& inside(engine::Node* parent, std::string_view name) {
        engine::Node* found = parent ? parent->findDescendant(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        static const engine::Ref<engine::Node> none = engine::Node::create();
        return found ? *found : *none;
    }
    static std::string textIn(engine::Node* parent, std::string_view name) {
        auto* shown = dynamic_cast<engine::Text*>(&inside(parent, name));
        return shown ? shown->getString() : std::string();
    }
    void tapIn(engine::Node* parent, std::string_view name) {
        tapNode(inside(parent, name));
        advance(0.5s);
    }
    void openTab(int tab) {
        const char* panels[] = {"panel_base", "panel_flags", "panel_mines"};
        tap(std::string(panels[tab]) + ">btn_title");
        advance(1s);
        ASSERT_EQ(screen()->currentTab(), tab);
    }
    // The cell of the banner or mine table showing that index.
    engine::Node* cell(int index) const {
        engine::TableView* table = screen()->getTableView();
        if (!table) return nullptr;
        engine::TableViewCell* shown = table->cellAtIndex(index);
        return shown ? shown->getChildByName("tableViewItem") : nullptr;
    }
    void pushGuild(GuildUpdate::EType kind, const std::string& value) {
        GuildUpdate update;
        update.add_m_types(kind);
        update.add_m_values(value);
        ASSERT_TRUE(server().push(update));
        advance(0.5s);
    }
    // The player's rank changed by the local server's hall, as the hall tells it (kinds 4 and 27).
    void changeRank(MsgProto::EPower rank) {
        ASSERT_TRUE(sample::GuildHall::changeRank(server().server(), sample::SamplePlayer::kRoleId, rank));
        advance(0.5s);
    }
    void confirmAlert() {
        tap(AlertLayer::getKey() + ">btn_confirm");
        advance(1s);
    }
    void dismissAlert() {
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        confirmAlert();
    }
};

TEST_F(GuildBuildings, TheFortressUpgradesOnceTheGuildHasTheCrystalAndItsTitleLeadsBackFromItsBuffs) {
    inHomeBase();
    openScreen();
    engine::Widget* fortress = baseItem(0);
    ASSERT_TRUE(fortress);
    EXPECT_EQ(fortress->getTag(), kFortressRow);
    EXPECT_EQ(textIn(fortress, "word_lv"), "Lv.1");
    EXPECT_EQ(textIn(fortress, "word_hp"), "10000/10000");
    EXPECT_EQ(textIn(fortress, "word_coordinate"), "X:588,Y:606");
    engine::Widget* depot = baseItem(1);
    ASSERT_TRUE(depot);
    EXPECT_EQ(textIn(depot, "word_building_name"), "Guild Depot");
    auto& place = dynamic_cast<engine::Widget&>(inside(depot, "btn_place"));
    EXPECT_TRUE(place.isVisible() && place.isEnabled()) << "the depot may be placed";
    savePicture("guild/buildings-base.png");

    // The crystal lacks for level 2: the refusal names it, and nothing goes out.
    tapIn(fortress, "btn_upgrade");
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(textOf(AlertLayer::getKey() + ">word_content"), "Not enough guild crystal.");
    confirmAlert();
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildBuildLvup>().empty());

    pushGuild(GuildUpdate::get_res_crystal, le32(20000));
    {
        const auto held = server().server().lock();
        server().server().state().guild->crystal = 20000;
    }
    tapIn(baseItem(0), "btn_upgrade");
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildBuildLvup>().size(), 1u);
    advance(1s);
    EXPECT_EQ(textIn(baseItem(0), "word_stats"), text("isupgrading.GuildBuildingLayer"));
    EXPECT_TRUE(inside(baseItem(0), "upgrade_timer_root").isVisible());
    EXPECT_FALSE(textIn(baseItem(0), "word_upgrade_cd").empty());
    advance(6s);
    EXPECT_EQ(textIn(baseItem(0), "word_lv"), "Lv.2");
    EXPECT_EQ(baseItem(0)->getTag(), kFortressRow + 1);
    EXPECT_FALSE(inside(baseItem(0), "upgrade_timer_root").isVisible());

    // The buffs of level 2, and back.
    tapNode(inside(baseItem(0), "icon_building"));
    advance(0.5s);
    engine::Widget& panel = screen()->widget("Panel_buffer");
    ASSERT_TRUE(panel.isVisible());
    EXPECT_FALSE(screen()->widget("panel_list").isVisible());
    EXPECT_EQ(textIn(&panel, "text_lv"), "Lv.2");
    auto& buffs = screen()->widget<engine::ListView>("ListView_buff_detail");
    ASSERT_EQ(buffs.getItemCount(), 2u);
    EXPECT_NE(textIn(buffs.getItem(0), "Text_bufitem_desc").find("+4.0%"), std::string::npos);
    savePicture("guild/buildings-buffs.png");
    tap("Panel_title");
    advance(0.5s);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(screen()->widget("panel_list").isVisible());

    // Made a member by the hall, the player may look but not manage; a manager, the buttons come back.
    const auto enabled = [this](std::size_t item, const char* name) {
        return dynamic_cast<engine::Widget&>(inside(baseItem(item), name)).isEnabled();
    };
    changeRank(MsgProto::p_usr);
    EXPECT_FALSE(screen()->mayManage());
    EXPECT_FALSE(enabled(0, "btn_upgrade"));
    EXPECT_FALSE(enabled(0, "btn_replace"));
    EXPECT_FALSE(enabled(1, "btn_place"));
    changeRank(MsgProto::p_mgr);
    EXPECT_TRUE(enabled(0, "btn_upgrade"));
    EXPECT_TRUE(enabled(0, "btn_replace"));
    EXPECT_TRUE(enabled(1, "btn_place"));
}

// The buff panel's buttons by the building's state and hit points, its level and the player's rank: repair for a
// damaged building whose repair has cooled down (upgrading or standing), upgrade for a standing one below level 5,
// and both for the leader and the managers only.
TEST_F(GuildBuildings, TheBuffPanelsButtonsFollowTheStateTheTopLevelAndTheRank) {
    using Placed = DataStruct::GuildBuildWorldInfo;
    constexpr std::uint32_t kTopFortressRow = 20005;
    constexpr std::uint32_t kFullHp = 10000;
    struct Row {
        const char* what;
        std::uint32_t row;
        int state;
        std::uint32_t hp;
        bool repairCooling;
        int rank;
        bool upgradePanel, upgradeShown, upgradeEnabled, repairPanel, repairEnabled;
    };
    const int leader = DataStruct::GR_leader;
    const int manager = DataStruct::GR_manager;
    const int member = DataStruct::GR_member;
    for (const Row& row : {
             Row{"standing, whole", kFortressRow, Placed::S_ok, kFullHp, false, leader, true, true, true, false, false},
             Row{"standing, damaged", kFortressRow, Placed::S_ok, 5000, false, manager, true, true, true, true, true},
             Row{"standing, damaged, repair cooling", kFortressRow, Placed::S_ok, 5000, true, leader, true, true, true,
                 false, false},
             Row{"upgrading, damaged", kFortressRow, Placed::S_levelup, 5000, false, leader, false, true, false, true,
                 true},
             Row{"under construction, damaged", kFortressRow, Placed::S_building, 5000, false, leader, false, true,
                 false, false, false},
             Row{"at level 5", kTopFortressRow, Placed::S_ok, 50000, false, leader, true, false, true, false, false},
             Row{"a member", kFortressRow, Placed::S_ok, 5000, false, member, true, true, false, true, false},
         }) {
        SCOPED_TRACE(row.what);
        auto& info = GuildProxy::getInstance()->m_guildInfo;
        DataStruct::GuildBuild* fortress = nullptr;
        for (auto& entry : info.m_builds) {
            if (entry.m_gbid / 100 == kFortressRow / 100) fortress = &entry;
        }
        ASSERT_NE(fortress, nullptr);
        ASSERT_FALSE(fortress->m_worldinfos.empty());
        fortress->m_gbid = row.row;
        Placed& placed = fortress->m_worldinfos.front();
        placed.m_state = row.state;
        placed.m_hp = row.hp;
        const std::int64_t now = TimerManager::getInstance()->getSeverTime();
        placed.m_repairTimerDsttime = static_cast<std::uint32_t>(row.repairCooling ? now + 600 : now - 600);
        info.m_baseInfo.m_myPower = row.rank;

        openScreen();
        ASSERT_EQ(baseItem(0)->getTag(), static_cast<int>(row.row));
        tapNode(inside(baseItem(0), "icon_building"));
        advance(0.5s);
        ASSERT_TRUE(screen()->widget("Panel_buffer").isVisible());
        const auto& upgrade = screen()->widget("btn_buf_upgrade");
        const auto& repair = screen()->widget("btn_buf_repair");
        EXPECT_EQ(screen()->widget("Panel_buf_upgrade").isVisible(), row.upgradePanel);
        EXPECT_EQ(upgrade.isVisible(), row.upgradeShown);
        EXPECT_EQ(upgrade.isEnabled(), row.upgradeEnabled);
        EXPECT_EQ(screen()->widget("Panel_buf_repair").isVisible(), row.repairPanel);
        EXPECT_EQ(repair.isEnabled(), row.repairEnabled);
        Utils::removePopupSelf(screen());
        advance(0.5s);
    }
}

TEST_F(GuildBuildings, TheDamagedBannerIsRepairedANewOneIsBuiltFromTheHomeBaseAndRemovedAgain) {
    inHomeBase();
    openScreen();
    openTab(GuildBuildingLayer::T_flags);
    // Three banners by the row, one more by the guild's buff that the login brings.
    EXPECT_EQ(textOf("word_cnt"), "1/4");
    EXPECT_EQ(textOf("word_cost"), "220");
    engine::Node* first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(textIn(first, "word_number"), "No.1");
    EXPECT_EQ(textIn(first, "word_cood"), "X:595,Y:609");
    ASSERT_TRUE(inside(first, "btn_repair").isVisible()) << "the banner is damaged";
    savePicture("guild/buildings-banners.png");

    tapIn(first, "btn_repair");
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildBuildRepair>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildBuildRepair>()[0].m_pid(), kBannerPlacedId);
    advance(1s);
    ASSERT_TRUE(cell(0));
    EXPECT_FALSE(inside(cell(0), "btn_repair").isVisible());
    EXPECT_TRUE(inside(cell(0), "repair_timer_root").isVisible());
    const std::string before = textIn(cell(0), "word_repair_cd");
    advance(2s);
    EXPECT_NE(textIn(cell(0), "word_repair_cd"), before) << "the repair countdown runs";
    advance(5s);
    EXPECT_FALSE(inside(cell(0), "repair_timer_root").isVisible());

    // A new banner from the home base: the world map opens with the placement frame.
    tap("panel_banner_flags>btn_build");
    advance(kSettle);
    dismissNotices();
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame) << "the placement frame is up";
    EXPECT_EQ(frame->getUse(), TrasferCityLayer::U_new_building);
    EXPECT_EQ(frame->getRowId(), 20601);
    savePicture("guild/buildings-banner-frame.png");
    // Beside the closed land the banner's land would reach into it: every tile red, the button off.
    dragFrameAcrossTo(kBesideTheClosedLand);
    frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(frame->isRangeFrameOut(index)) << index;
    EXPECT_FALSE(frame->getPopup()->widget<engine::Button>("btn_warp").isEnabled());
    // Dragged back onto free land near the city, the frame turns white and its own button places the banner there.
    dragFrameAcrossTo(kBannerSpot);
    frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    for (int index = 0; index < 4; ++index) EXPECT_FALSE(frame->isRangeFrameOut(index)) << index;
    ASSERT_TRUE(frame->getPopup()->widget<engine::Button>("btn_warp").isEnabled());
    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey())) << "the placement asks once more";
    confirmAlert();
    const auto built = server().received<MsgProto::MsgC2SReqGuildBuildNew>();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].m_tableid(), 20601u);
    EXPECT_EQ(built[0].m_pos().m_x(), static_cast<unsigned>(kBannerSpot.x));
    EXPECT_EQ(built[0].m_pos().m_y(), static_cast<unsigned>(kBannerSpot.y));
    EXPECT_EQ(worldMap().getTrasferCityLayer(), nullptr) << "the frame goes once the banner is placed";

    openScreen();
    openTab(GuildBuildingLayer::T_flags);
    EXPECT_EQ(textOf("word_cnt"), "2/4");
    EXPECT_EQ(textOf("word_cost"), "242") << "the price grows with each banner";
    ASSERT_TRUE(cell(1));
    EXPECT_EQ(textIn(cell(1), "word_cood"), "X:602,Y:614");
    EXPECT_TRUE(inside(cell(1), "build_timer_root").isVisible());

    tapIn(cell(1), "btn_remove");
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    confirmAlert();
    const auto removed = server().received<MsgProto::MsgC2SReqGuildBuildDel>();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].m_pid(), 3u);
    advance(1s);
    EXPECT_EQ(textOf("word_cnt"), "1/4");
    EXPECT_EQ(cell(1), nullptr);
}

TEST_F(GuildBuildings, OnTheWorldMapTheFortressMovesFromAFrameAtItsCentreAndTheMineIsShown) {
    enterWorldThroughHud();
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    openScreen();
    tapIn(baseItem(0), "btn_replace");
    advance(1s);
    EXPECT_FALSE(isShown(GuildBuildingLayer::getKey())) << "from the world map the screen closes";
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame) << "the move frame is up";
    EXPECT_EQ(frame->getUse(), TrasferCityLayer::U_move_building);
    EXPECT_EQ(frame->getRowId(), kFortressRow);
    EXPECT_EQ(frame->getBuildingId(), 1);
    // The view went to the fortress's centre, where the frame starts.
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({589, 607}));
    // Dragged onto free land, the frame's own button moves the fortress there.
    dragFrameAcrossTo(kFortressSpot);
    frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->getPopup()->widget<engine::Button>("btn_warp").isEnabled());
    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey())) << "the move asks once more";
    confirmAlert();
    advance(1s);
    const auto moved = server().received<MsgProto::MsgC2SReqGuildBuildMoveTo>();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].m_pid(), 1u);
    EXPECT_EQ(moved[0].m_pos_to().m_x(), 632u);
    advance(1s);
    ASSERT_FALSE(GuildProxy::getInstance()->m_guildInfo.m_builds.empty());
    EXPECT_EQ(GuildProxy::getInstance()->m_guildInfo.m_builds.front().m_worldinfos.front().m_pos.origin.x, 632);

    openScreen();
    openTab(GuildBuildingLayer::T_mines);
    engine::Node* mine = cell(0);
    ASSERT_TRUE(mine);
    EXPECT_EQ(textIn(mine, "txt_replace_0"), "3/5");
    EXPECT_EQ(textIn(mine, "word_cood"), "X:602,Y:604");
    savePicture("guild/buildings-mines.png");
    tapNode(*mine);
    advance(1s);
    EXPECT_FALSE(isShown(GuildBuildingLayer::getKey()));
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({602, 604}));
}

TEST_F(GuildBuildings, ABuildingListReplacedUnderAnOpenBannerTabLeavesItsCellsWithNothingToActOn) {
    inHomeBase();
    openScreen();
    openTab(GuildBuildingLayer::T_flags);
    ASSERT_TRUE(cell(0));
    // The whole list again, without the banner: the open tab is not told, its cell still shows.
    MsgProto::GuildBuildVector builds;
    builds.add_m_builds()->set_m_gbid(kFortressRow);
    pushGuild(GuildUpdate::get_build_all, builds.SerializeAsString());
    ASSERT_TRUE(cell(0));
    tapIn(cell(0), "btn_remove");
    EXPECT_FALSE(isShown(AlertLayer::getKey())) << "there is no banner to remove";
    BigMapProxy::getInstance()->m_pendingGuildBuild = nullptr;
    tapIn(cell(0), "panel_touch");
    EXPECT_EQ(BigMapProxy::getInstance()->m_pendingGuildBuild, nullptr) << "no jump to the map's corner";
    advance(kSettle);
    EXPECT_TRUE(isShown(GuildBuildingLayer::getKey()));
    EXPECT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_castle);
    // Leaving the guild empties the list the same way.
    GuildProxy::getInstance()->m_guildInfo.clear();
    tapIn(cell(0), "btn_remove");
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_updated);
    advance(0.5s);
    EXPECT_EQ(cell(0), nullptr);
    EXPECT_EQ(textOf("word_cost"), "200");
}

}  // namespace
