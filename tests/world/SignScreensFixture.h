// The world map's small screens over the built layouts and the English texts: the model filled by real window
// answers, the rows each test names, the player's city at the map's corner, and time going by in frames.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>
#include <Protocol/tables/boss.pb.h>
#include <Protocol/tables/dungeons.pb.h>
#include <Protocol/tables/initial.pb.h>
#include <Protocol/tables/picture.pb.h>
#include <Protocol/tables/planet.pb.h>
#include <Protocol/tables/playerimage.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/turret.pb.h>

#include <memory>
#include <string>

#include "config/ItemManager.h"
#include "config/rows/BossItem.h"
#include "config/rows/DungeonItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/TurretItem.h"
#include "core/PopupFixture.h"
#include "core/TimerManager.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/InvestigatePopupLayer.h"
#include "world/screens/KingCastlePopup.h"
#include "world/state/BigMapProxy.h"

// Prepares the shared proxies, table rows and layer factory that the world map's small screens
// read, and gives tests short ways to fill and inspect them. A test adds its rows, builds a window
// answer with setView() and scouted(), hands it to window(), and then creates a screen and reads
// its widgets. The proxies and the row store are reached through shared instances, so state would
// pass from one test to the next; set-up and tear-down both empty them for that reason. A derived
// fixture has to run this set-up before adding rows or timers of its own.
class SignScreensFixture : public PopupFixture {
protected:
    static constexpr std::uint32_t kSelfRole = 7;
    static constexpr std::uint32_t kOwnCity = 501;
    // The sign timer's whole time: a report's age is this less the seconds it has left.
    static constexpr std::uint32_t kSignTime = 7200;

    void SetUp() override {
        PopupFixture::SetUp();
        auto factory = UIFactory::getInstance();
        // Screens are created by key through the factory, so each layer type has to be registered
        // before a test asks for it.
        factory->registerLayer<BuildingSignLayer>();
        factory->registerLayer<InvestigatePopupLayer>();
        factory->registerLayer<BossLayer>();
        factory->registerLayer<KingCastlePopup>();
        map = BigMapProxy::getInstance();
        // The model is emptied before the map gets its size, so no element of an earlier test lies
        // under the tiles used here.
        map->clear();
        map->m_mapSize = engine::Size(1200, 1200);
        // No map scene exists to redraw, so the refresh callbacks do nothing when an answer
        // changes the model.
        map->onRefreshNode = [](int, const engine::Vec2&) {};
        map->onRefreshCampaign = [](int) {};
        // This is a reference into the proxy: assigning a fresh record resets the shared role in
        // place, and the two ids are set after that because the assignment would wipe them.
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        role = DataStruct::RoleInfo();
        role.m_roleId = kSelfRole;
        role.m_castle.m_cityId = kOwnCity;
        BuffProxy::getInstance()->clear();
        TimerManager::getInstance()->clear();
        store()->removeAllItem();
        // Has to follow removeAllItem(), which would delete it. The value must match the one
        // scouted() counts from, or the ages shown would be off.
        addInitial(1, "Sign_Time", kSignTime);
    }

    void TearDown() override {
        // Uses the pointer fetched in set-up. The shared state is put back first, and the base is
        // torn down last.
        map->clear();
        map->m_mapSize = engine::Size();
        store()->removeAllItem();
        TimerManager::getInstance()->clear();
        RoleProxy::getInstance()->m_roleInfo = DataStruct::RoleInfo();
        PopupFixture::TearDown();
    }

    static std::shared_ptr<ItemManager> store() { return ItemManager::getInstance(); }
    static std::int64_t serverNow() { return TimerManager::getInstance()->getSeverTime(); }

    // ---- Rows ----
    static void addInitial(int id, const char* key, std::uint32_t value) {
        TableProto::initial row;
        row.set_m_id(static_cast<unsigned>(id));
        row.set_m_key(key);
        row.set_m_value(value);
        store()->insertItem(Item::IT_initial, std::make_unique<InitialItem>(row), true);
    }
    static void addGuildBuild(std::uint32_t id, const char* name, int level, int fullValue, int picture = 0) {
        // The int arguments of these row helpers are cast to unsigned, so a negative number would
        // wrap to a huge one.
        TableProto::alliancebuild row;
        row.set_m_id(id);
        row.set_m_name(name);
        row.set_m_level(static_cast<unsigned>(level));
        row.set_m_buildvalue(static_cast<unsigned>(fullValue));
        row.set_m_pic_id(static_cast<unsigned>(picture));
        // The size is fixed at 2, and a test that places such a building has to give its view the
        // same size.
        row.set_m_size(2);
        store()->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(row), false);
    }
    static void addResource(std::uint32_t id, int type, int level, const char* name) {
        TableProto::resources row;
        row.set_m_resid(id);
        row.set_m_restype(static_cast<unsigned>(type));
        row.set_m_level(static_cast<unsigned>(level));
        row.set_m_name(name);
        store()->insertItem(Item::IT_resources, std::make_unique<ResourceItem>(row), false);
    }
    static void addTurret(std::uint32_t id, const char* name, int picture = 0) {
        // The name is shown as given, unlike a guild building's, which is a text key.
        TableProto::turret row;
        row.set_m_turretid(id);
        row.set_m_turretname(name);
        row.set_m_icon(static_cast<unsigned>(picture));
        store()->insertItem(Item::IT_turret, std::make_unique<TurretItem>(row), false);
    }
    static void addDungeon(std::uint32_t id, const char* name) {
        TableProto::dungeons row;
        row.set_m_id(id);
        row.set_m_name(name);
        store()->insertItem(Item::IT_dungeons, std::make_unique<DungeonItem>(row), false);
    }
    static void addPlanet(std::uint32_t id, const char* name) {
        TableProto::planet row;
        row.set_m_id(id);
        row.set_m_name(name);
        store()->insertItem(Item::IT_planet, std::make_unique<PlanetItem>(row), false);
    }
    static void addBoss(std::uint32_t id, int life, int grid, int picture) {
        TableProto::boss row;
        row.set_m_bossid(id);
        // This is the full life the marker measures against; the current life comes with the boss
        // data.
        row.set_m_hp(static_cast<unsigned>(life));
        row.set_m_gridcount(static_cast<unsigned>(grid));
        row.set_m_picture(static_cast<unsigned>(picture));
        store()->insertItem(Item::IT_boss, std::make_unique<BossItem>(row), false);
    }
    // The picture table is read twice: as icon paths and as animation names.
    static void addPicture(std::uint32_t id, const char* icon, const char* image) {
        TableProto::picture row;
        row.set_m_picid(id);
        row.set_m_icon(icon);
        row.set_m_image(image);
        // Both tables are filled from the one row, so an id added here resolves whichever way a
        // screen looks it up.
        store()->insertItem(Item::IT_respath, std::make_unique<ResPathItem>(row), false);
        store()->insertItem(Item::IT_picture, std::make_unique<PictureItem>(row), false);
    }
    static void addAvatar(std::uint32_t id, int picture) {
        TableProto::playerimage row;
        row.set_m_id(id);
        // Holds a picture id, not a path, so an icon appears only if addPicture() has added that
        // id as well.
        row.set_m_picture(static_cast<unsigned>(picture));
        store()->insertItem(Item::IT_playerimage, std::make_unique<PlayerImageItem>(row), false);
    }

    // ---- The model, through the window answer ----
    static void setView(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
        view->mutable_m_pos_from()->set_m_x(x);
        view->mutable_m_pos_from()->set_m_y(y);
        // The end corner is inclusive: size 2 at (6, 8) ends at (7, 9), and size 1 ends where it
        // starts. A size of 0 must not be passed, since at x = 0 the unsigned subtraction would
        // wrap.
        view->mutable_m_pos_to()->set_m_x(x + size - 1);
        view->mutable_m_pos_to()->set_m_y(y + size - 1);
    }
    // A scout of the element: its report, how old it is, whether it succeeded and when its block ends.
    template <typename Element>
    static void scouted(Element& element, std::uint32_t report, std::uint32_t ageSeconds, bool succeeded,
                        std::uint32_t blockedUntil = 0) {
        element.set_m_reportid(report);
        // An age of 59 seconds leaves 7200 - 59 = 7141. An age above kSignTime would wrap around
        // and give an enormous time left.
        element.mutable_m_invest_time()->set_m_leftsecond(kSignTime - ageSeconds);
        // An absolute server time in seconds; the default 0 lies in the past and means no block.
        element.mutable_m_invest_time()->set_m_dsttime(blockedUntil);
        element.set_m_invest_result(succeeded);
    }
    void window(const MsgProto::MsgS2CAckDstView& answer) {
        // The answer is turned into bytes and fed in under its message id, so the model is filled
        // by the handler and not by the test.
        table.feed(MsgProto::MSG_MsgS2CAckDstView, world_test::bytesOf(answer));
    }

    // ---- Screens ----
    template <typename Layer>
    static engine::Ref<Layer> create(const std::string& key, engine::Ref<Param> param = nullptr) {
        engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(key, std::move(param));
        // The result is null when the layer is of another type. The new reference is taken while
        // the first still holds the object, so the object lives on after this returns.
        return engine::Ref<Layer>(dynamic_cast<Layer*>(layer.get()));
    }
    // The sign of a tile, hung in the scene so that its per-frame counters run.
    engine::Ref<BuildingSignLayer> signOf(const engine::Vec2& tile) {
        auto sign = create<BuildingSignLayer>(BuildingSignLayer::getKey());
        // A sign that could not be created is handed back as null, so callers have to check before
        // using it.
        if (!sign) return sign;
        // The sign is filled for its tile before it joins the scene, so it has its contents when
        // its first frame runs.
        sign->updateInfo(tile);
        scene()->addChild(sign);
        return sign;
    }
    static std::string textOf(BaseLayer& layer, std::string_view name) {
        return layer.widget<engine::Text>(name).getString();
    }
    static bool shows(BaseLayer& layer, std::string_view name) { return layer.widget(name).isVisible(); }

    // Feeds raw message bytes to the handlers; window() sends its answers through it.
    world_test::MessageTableFeed table;
    std::shared_ptr<BigMapProxy> map;
};
