// The tile menu in the gallery: the registered sample opens it over an empty tile of a grown city (the full fan of
// an empty tile); the test below pictures it over each kind of element, and the gank frame, under
// gallery/tilemenu/.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <functional>
#include <string>

#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"
#include "world/screens/GankLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"

namespace {

// Where the menu stands in the picture, and the world map's starting zoom at which it is drawn there.
constexpr engine::Vec2 kMenuAt{320, 520};
constexpr float kMapZoom = 0.7f;

// The menu over the tile, as the world map opens it, in the running scene.
GroundManagementHUD* openMenu(const engine::Vec2& tile) {
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(GroundManagementHUD::getKey());
    auto* menu = dynamic_cast<GroundManagementHUD*>(layer.get());
    if (!menu) return nullptr;
    menu->setName(GroundManagementHUD::getKey());
    menu->setTag(GroundManagementHUD::kMenuTag);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(kMenuAt);
    menu->setScale(kMapZoom);
    engine::Director::get().getRunningScene()->addChild(menu);
    menu->updateInfo(tile);
    return menu;
}

// A main base of level 15 lets an empty tile offer all three resource points.
const GallerySample::Add kMenuSample{GroundManagementHUD::getKey(),
                                     {[](Journey&) {
                                          home_test::seedSampleCity();
                                          home_test::seedBuilding(100, 15);
                                          home_test::city().m_level = 15;
                                          openMenu({420, 380});
                                      },
                                      {}}};

class TileMenuGallery : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        home_test::seedSampleCity();
        auto& guild = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
        guild.m_gid = kGuild;
        guild.m_myPower = DataStruct::GR_leader;
        home_test::seedBuilding(108, 1);
        // The world map's model takes window answers only while a screen listens.
        BigMapProxy::getInstance()->onRefreshNode = [](int, const engine::Vec2&) {};
        MsgProto::MsgS2CAckDstView answer;
        auto* city = answer.add_m_citys();
        at(city->mutable_m_pos(), 100, 100, 2);
        city->set_m_ucityid(901);
        city->set_m_strname("Rook");
        city->set_m_guild_short_name("AX");
        city->set_m_owner(MsgProto::E_enermy);
        auto* mine = answer.add_m_mines();
        at(mine->mutable_m_pos(), 110, 100, 1);
        mine->set_m_utableid(kIronMineRow);
        mine->set_m_hp(48000);
        auto* tower = answer.add_m_tower();
        at(tower->mutable_m_pos(), 120, 100, 2);
        tower->set_m_is_live(true);
        auto* building = answer.add_m_build();
        at(building->mutable_m_pos(), 130, 100, 2);
        building->set_m_tid(kDepotRow);
        building->set_m_owner_id(kGuild);
        building->set_m_friend_type(MsgProto::E_self);
        auto* planet = answer.add_m_planets();
        at(planet->mutable_m_pos(), 140, 100, 2);
        planet->set_m_tableid(1);
        planet->set_m_hp(3);
        const std::string bytes = answer.SerializeAsString();
        BigMapProxy::getInstance()->handlesgS2CAckDstView(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                          static_cast<unsigned short>(bytes.size()));
    }
    void TearDown() override {
        BigMapProxy::getInstance()->clear();
        GuildProxy::getInstance()->clear();
        Journey::TearDown();
    }

    static void at(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
        view->mutable_m_pos_from()->set_m_x(x);
        view->mutable_m_pos_from()->set_m_y(y);
        view->mutable_m_pos_to()->set_m_x(x + size - 1);
        view->mutable_m_pos_to()->set_m_y(y + size - 1);
    }

    void pictureEachKind(const std::string& folder) {
        struct Kind {
            const char* name;
            engine::Vec2 tile;
        };
        for (const Kind& kind :
             {Kind{"empty", {420, 380}}, Kind{"enemy_city", {100, 100}}, Kind{"mine", {110, 100}},
              Kind{"tower", {120, 100}}, Kind{"guild_building", {130, 100}}, Kind{"planet", {140, 100}}}) {
            SCOPED_TRACE(kind.name);
            UIManager::getInstance()->reset();
            while (director().getSceneDepth() > 0) director().popScene();
            UIManager::getInstance()->startGame(engine::Scene::create());
            ASSERT_TRUE(openMenu(kind.tile));
            advance(1.0);
            savePicture(folder + kind.name + ".png");
        }
    }

    static constexpr std::uint32_t kGuild = 77;
    static constexpr std::uint32_t kDepotRow = 20001;
    static constexpr std::uint32_t kIronMineRow = 202;
};

TEST_F(TileMenuGallery, TheMenuOverEachKindOfElement) {
    pictureEachKind("tilemenu/");
}

TEST_F(TileMenuGallery, TheMenuOverEachKindOfElementInChinese) {
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
    LocalizationManager::getInstance()->reloadLanguage();
    pictureEachKind("tilemenu/zh/");
}

TEST_F(TileMenuGallery, TheGankFrameOverTheMap) {
    UIManager::getInstance()->reset();
    while (director().getSceneDepth() > 0) director().popScene();
    auto scene = engine::Scene::create();
    UIManager::getInstance()->startGame(scene);
    auto container = engine::Node::create();
    container->setScale(kMapZoom);
    scene->addChild(container.get());
    auto frame = GankLayer::create();
    scene->addChild(frame.get());
    frame->createRangeFrame({320 / kMapZoom, 560 / kMapZoom}, engine::Rect(0, 0, 640, 960), container.get());
    // The world map moves the popup under the finger at once, as on every move.
    engine::Vec2 finger{320, 560};
    frame->updatePos(finger);
    frame->setRangeFrameColor(engine::colors::kGreen, true);
    ASSERT_TRUE(frame->getPopup());
    advance(0.5);
    savePicture("tilemenu/gank_frame.png");
}

}  // namespace
