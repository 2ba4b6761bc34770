// Every screen of the screen table, opened in a scene of its own and saved as a picture in the build folder's
// gallery/, named after its layout. A screen that needs a chain, or opens in another way than as a popup, has a
// sample below; every other key opens as a plain popup. A screen that does not open (or warns) fails the walk, and
// so does one whose frame the layout check finds fault with. The walks picture the screens in English and in
// Chinese, on a phone of 640 x 960, a small one of 480 x 800 and a tall one of 720 x 1560.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <Protocol/MsgDefine.pb.h>
#include "account/screens/LoadingLayer.h"
#include "account/screens/SystemAccountLayer.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/CityBuffItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/data/SItemAndResData.h"
#include "core/hooks/TopBanner.h"
#include "core/message/LayerMessage.h"
#include "core/message/NetworkLoading.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "core/util/ResFly.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawProbe.h"
#include "engine/scene/Scene.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildInfoDetailLayer.h"
#include "home/screens/BuildInfoLayer.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/screens/SoldierDetailInfoLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "home/state/BuffProxy.h"
#include "journeys/GallerySamples.h"
#include "player/screens/AccelerateMarchLayer.h"
#include "player/screens/BagLayer.h"
#include "player/screens/CItemUseLayer.h"
#include "player/screens/EquipBagLayer.h"
#include "player/screens/PlayerCheckLayer.h"
#include "player/screens/PlayerDetailInfoLayer.h"
#include "player/screens/PlayerImageLayer.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/screens/SelectEquipLayer.h"
#include "player/screens/SpeedUpListLayer.h"
#include "player/screens/UseItemLayer.h"
#include "player/screens/UseSpeedUpLayer.h"
#include "player/screens/VipLayer.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"
#include "support/LayoutCheck.h"

using namespace std::chrono_literals;

namespace {

constexpr int kFoodCrate = 101001;
// The gallery's server clock: 14 March 2026, 09:30 UTC.
constexpr std::uint64_t kGalleryClock = 1773480600;
constexpr int kMineType = 118;

constexpr int kMarchSlots = 2;
// The sample server's number.
constexpr int kServer = 1;

// The player of the profile screens.
void seedCommander() {
    auto& role = RoleProxy::getInstance()->m_roleInfo;
    role.m_roleId = 100245;
    role.m_name = "Commander Vega";
    role.m_level = 8;
    role.m_exp = 4100;
    role.m_power = 48210;
    role.m_killCount = 1375;
    role.m_avatar = 3;
    // The server the login chose.
    LoginProxy::getInstance()->m_serverId = kServer;
}

std::string title(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// Hands an answer to its handler as the message table does.
template <typename Answer>
void answer(const Answer& message, void (BuffProxy::*handler)(const unsigned char*, unsigned short)) {
    const std::string body = message.SerializeAsString();
    (BuffProxy::getInstance().get()->*handler)(reinterpret_cast<const unsigned char*>(body.data()),
                                               static_cast<unsigned short>(body.size()));
}

void countdown(const std::string& key, int seconds, int total) {
    DataStruct::TimerItem item;
    item.m_time = seconds;
    item.m_total = total;
    item.m_lastSecond = seconds + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

// Pools of speed-up time: general, construction, training; none of research, healing or revival.
void seedSpeedUpPools() {
    auto pools = SpeedUpProxy::getInstance();
    pools->clearSpeedUpData();
    for (const auto& [type, seconds] : {std::pair{2, 3600u}, std::pair{3, 7200u}, std::pair{5, 900u}}) {
        DataStruct::SpeedUpInfo pool;
        pool.m_type = type;
        pool.m_seconds = seconds;
        pools->m_speedUps[type] = pool;
    }
}

// The screen of the key opened as the journeys open it, with the sample player's city in the player's record.
void openOverCity(const std::string& key, engine::Ref<Param> param, int mode = LayerPush::M_popup,
                  const char* titleKey = nullptr) {
    home_test::seedSampleCity();
    LayerPush push(key);
    push.param = std::move(param);
    push.mode = mode;
    push.showBanner = !opensBare(key);
    if (titleKey) push.title = Localization::getInstance()->getLocalization(titleKey);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}

using Sample = GallerySample;

// A few pieces of equipment over three body parts, the first weapon worn, for the equipment screens.
void seedEquipment() {
    auto equips = EquipProxy::getInstance();
    equips->initEquipVect();
    const std::pair<std::uint32_t, bool> pieces[] = {{1, true},  {4, false}, {5, false},
                                                     {2, false}, {6, false}, {3, false}};
    std::uint64_t id = 1;
    for (const auto& [base, worn] : pieces) {
        DataStruct::Equip piece;
        piece.m_equipId = id++;
        piece.m_baseId = base;
        piece.m_attrs = {1, 2, 3, 4};
        piece.m_state = worn ? DataStruct::Equip::ES_worn : DataStruct::Equip::ES_not_worn;
        equips->insetEquip(piece);
    }
    auto& role = RoleProxy::getInstance()->m_roleInfo;
    role.m_level = 12;
    role.m_equipPos.m_level = 1;
}

const std::map<std::string, Sample>& samples() {
    static const std::map<std::string, Sample> table = {
        // The loading screen resets the game state as it is built: the tables come back for the screens after it.
        {std::string(LoadingLayer::getKey()),
         {[](Journey&) {
              // As the login screen goes to it: a scene of its own, without the HUD or a banner.
              SceneTransfer transfer{std::string(LoadingLayer::getKey())};
              transfer.showHud = false;
              EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
              ItemManager::getInstance()->loadData();
          },
          {}}},
        {std::string(SystemAccountLayer::getKey()),
         {[](Journey&) {
              auto& role = RoleProxy::getInstance()->m_roleInfo;
              role.m_roleId = 100245;
              role.m_name = "Commander Vega";
              role.m_level = 12;
              role.m_photoId = 2;
              // As the system menu opens it: under the banner, with its chat strip.
              Utils::createPopup(std::string(SystemAccountLayer::getKey()), title("systemaccount.layerTitle"), nullptr,
                                 true, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                                 LayerPush::kDefaultZOrder, false, false);
          },
          {}}},
        {AlertLayer::getKey(),
         {[](Journey&) {
              // As the login watch asks when the connection is lost.
              Utils::createAlertDialog(
                  title("hint.login"), title("networkfail.login"), DataStruct::AlertData::AT_retry_exit, [] {}, [] {},
                  false, true, nullptr, true, false, false);
          },
          {}}},
        {CommonPopupBoxLayer::getKey(),
         {[](Journey&) {
              Utils::createPopup(CommonPopupBoxLayer::getKey(), "",
                                 Param::createParam(title("speedup.BuildUpgrade"), title("ConfirmUseGold.Common"), 120),
                                 false, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                                 LayerPush::kDefaultZOrder, false, false);
          },
          // Its factory key is empty: it is found by a widget of its own.
          "panel_payment"}},
        {PropmtLayer::getKey(),
         {[](Journey&) {
              // As the guild bag tells a goods handed out.
              Utils::createPopupAuto(PropmtLayer::getKey(), 3,
                                     Param::createParam(Localization::getInstance()->getLocalization(
                                         "allotSuccess.guildBag", "%s%s", title("item101001.item"), "Lyra Stone")),
                                     0);
          },
          {}}},
        {GoldClearLayer::getKey(),
         {[](Journey&) {
              // It follows a running job: an upgrade of the main base with twenty minutes left.
              const std::string timer = TimerKeys::of(TK_build, 100);
              DataStruct::TimerItem item;
              item.m_time = 1200;
              item.m_total = 1200;
              item.m_lastSecond = 1201;
              TimerManager::getInstance()->addTimer(timer, item);
              Utils::createPopup(GoldClearLayer::getKey(), "",
                                 Param::createParam(DataStruct::GCT_build_upgrade, 10001, timer), true, false, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {}}},
        // The HUD is no popup: the launch creates it once and carries it over each scene.
        {TopAndBottomLayer::getKey(),
         {[](Journey&) {
              auto& role = RoleProxy::getInstance()->m_roleInfo;
              role.m_level = 12;
              // A little under half of the way to the next level.
              role.m_exp = 6200;
              role.m_gold = 350;
              role.m_power = 48210;
              role.m_castle.m_food = 12400;
              UIManager::getInstance()->createTopAndBottom();
              Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
              SceneTransfer transfer(TransferLayer::getKey());
              EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
          },
          {},
          // Its elements slide in over two seconds.
          std::chrono::seconds(3)}},
        // The home base and its building pages, over the sample player's city.
        {CastleLayer::getKey(), {[](Journey&) { openOverCity(CastleLayer::getKey(), nullptr); }, {}}},
        // The banner alone, titled as the UI manager titles it over a screen.
        {std::string(TopBannerLayer::getKey()),
         {[](Journey&) {
              openOverCity(TopBannerLayer::getKey(), nullptr);
              for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
                  if (auto* banner = dynamic_cast<TopBanner*>(popup))
                      banner->setTitleText(title("citybuff.layerTitle"));
              }
          },
          {}}},
        // The gauge over a building, at twice its size: the main base's upgrade with four minutes left (so the
        // free finish is offered) and the wall's work.
        {BuildBarLayout::getKey(),
         {[](Journey&) {
              countdown(TimerKeys::of(TK_build, 100), 240, 600);
              countdown(TimerKeys::work(101), 900, 3600);
              engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(BuildBarLayout::getKey());
              auto* bar = dynamic_cast<BuildBarLayout*>(layer.get());
              if (!bar) return;
              const auto store = ItemManager::getInstance();
              bar->startLvTimerWithBuildItem(store->getItem<BuildItem>(Item::IT_build, 10006), false, [] {});
              bar->startFunTimer(store->getItem<BuildItem>(Item::IT_build, 10106));
              bar->setName(BuildBarLayout::getKey());
              bar->setPosition({320, 480});
              bar->setScale(2);
              engine::Director::get().getRunningScene()->addChild(bar);
          },
          {}}},
        // The ring of the main base, at the size the city draws it, in the middle of the scene.
        {ArchitectureKeyHUD::getKey(),
         {[](Journey&) {
              home_test::seedSampleCity();
              engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(ArchitectureKeyHUD::getKey());
              auto* ring = dynamic_cast<ArchitectureKeyHUD*>(layer.get());
              if (!ring) return;
              ring->setName(ArchitectureKeyHUD::getKey());
              ring->setPosition({320, 420});
              ring->setScale(0.6f);
              engine::Director::get().getRunningScene()->addChild(ring);
              ring->showArchitectureKeyHUD(DataStruct::BuildInfo::kMainBase, nullptr, true);
          },
          {}}},
        {BuildUpgradeLayer::getKey(),
         {[](Journey&) { openOverCity(BuildUpgradeLayer::getKey(), Param::createParam(kMineType, true)); }, {}}},
        {BuildInfoLayer::getKey(),
         {[](Journey&) { openOverCity(BuildInfoLayer::getKey(), Param::createParam(kMineType)); }, {}}},
        {BuildInfoDetailLayer::getKey(),
         {[](Journey&) {
              openOverCity(BuildInfoDetailLayer::getKey(), Param::createParam(kMineType), LayerPush::M_new_scene);
          },
          {}}},
        // The profile screens of a seeded player; another commander's card and the attribute lists with the
        // server's answers.
        {PlayerInfoLayer::getKey(),
         {[](Journey&) {
              seedCommander();
              Utils::createPopup(PlayerInfoLayer::getKey(), "Commander Vega", nullptr, false, true, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {},
          std::chrono::seconds(3)}},
        {PlayerImageLayer::getKey(),
         {[](Journey&) {
              seedCommander();
              Utils::createPopup(PlayerImageLayer::getKey(), title("layerTitle.PlayerImageLayer"), nullptr, false, true,
                                 false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                                 false, false);
          },
          {},
          std::chrono::seconds(3)}},
        {PlayerCheckLayer::getKey(),
         {[](Journey&) {
              seedCommander();
              Utils::createPopup(PlayerCheckLayer::getKey(), title("layerTitle.PlayerCheckLayer"),
                                 Param::createParam(200101).get(), false, true, false, LayerPush::kDefaultBannerType,
                                 LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
              MsgProto::MsgS2CAckRoleMiniInfo card;
              card.set_m_rid(200101);
              card.set_m_avatarid(5);
              card.set_m_lv(18);
              card.set_m_name("Nova Reyes");
              card.set_m_power(96400);
              card.set_m_kill_soldiers(5120);
              card.set_m_guildmininame("SOL");
              answer(card, &BuffProxy::handleMsgS2CAckRoleMiniInfo);
          },
          {},
          std::chrono::seconds(3)}},
        {PlayerDetailInfoLayer::getKey(),
         {[](Journey&) {
              seedCommander();
              Utils::createPopup(PlayerDetailInfoLayer::getKey(), title("layerTitle.PlayerDetailInfoLayer"),
                                 Param::createParam(100245).get(), false, true, false, LayerPush::kDefaultBannerType,
                                 LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
              MsgProto::MsgS2CAckAttrInfo sheet;
              sheet.set_m_rid(100245);
              sheet.set_m_name("Commander Vega");
              sheet.set_m_lv(12);
              sheet.set_m_avatarid(3);
              const std::pair<int, std::uint64_t> figures[] = {{0, 48210}, {1, 9000}, {2, 21000}, {3, 12210},
                                                               {4, 6000},  {7, 41},   {8, 9},     {14, 1375}};
              for (const auto& [kind, value] : figures) {
                  auto& figure = *sheet.add_m_atts();
                  figure.set_m_type(static_cast<MsgProto::CityAllNumDef::NumDef>(kind));
                  figure.set_m_val(value);
              }
              auto& rate = *sheet.add_m_atts();
              rate.set_m_type(MsgProto::CityAllNumDef::E_fight_winrate);
              rate.set_m_per(8200);
              answer(sheet, &BuffProxy::handleMsgS2CAckAttrInfo);
          },
          {}}},
        {UseSpeedUpLayer::getKey(),
         {[](Journey&) {
              // A training with half an hour left, an hour in the general pool and a quarter in the training pool.
              seedSpeedUpPools();
              RoleProxy::getInstance()->m_roleInfo.m_gold = 5000;
              const std::string timer = "train_7";
              DataStruct::TimerItem item;
              item.m_time = 1800;
              item.m_total = 3600;
              item.m_lastSecond = 1801;
              TimerManager::getInstance()->addTimer(timer, item);
              openOverCity(UseSpeedUpLayer::getKey(),
                           Param::createParam(0, DataStruct::IAT_training, DataStruct::GCT_training, 7, timer));
          },
          {}}},
        {AccelerateMarchLayer::getKey(),
         {[](Journey&) {
              // A march on its way with four minutes left, five of the smaller boost in the bag.
              auto& role = RoleProxy::getInstance()->m_roleInfo;
              role.m_gold = 200;
              role.m_bag.m_goods = {DataStruct::PairData(103001, 5)};
              const std::string timer = TimerKeys::of(TK_march, 42);
              DataStruct::TimerItem item;
              item.m_time = 240;
              item.m_total = 600;
              item.m_lastSecond = 241;
              TimerManager::getInstance()->addTimer(timer, item);
              role.m_castle.m_armies[42].m_armyId = 42;
              openOverCity(AccelerateMarchLayer::getKey(), Param::createParam(42, timer), LayerPush::M_popup,
                           "AccMarch.layerTitle");
          },
          {}}},
        {SpeedUpListLayer::getKey(),
         {[](Journey&) {
              seedSpeedUpPools();
              openOverCity(SpeedUpListLayer::getKey(), nullptr, LayerPush::M_new_scene);
          },
          {}}},
        // The player's screens: the equipment bag, the weapons compared, the VIP screen part-way to the next level.
        {EquipBagLayer::getKey(),
         {[](Journey&) {
              seedEquipment();
              Utils::createPopup(EquipBagLayer::getKey(), "", nullptr, false, true, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {}}},
        {SelectEquipLayer::getKey(),
         {[](Journey&) {
              seedEquipment();
              EquipProxy::getInstance()->m_curEquipId = 2;
              Utils::createPopup(SelectEquipLayer::getKey(), "", Param::createParam(1), false, true, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {}}},
        // The queue overview as the HUD's button opens it, for a player whose attributes allow two marches.
        {ProcessMgrLayer::getKey(),
         {[](Journey&) {
              BuffProxy::getInstance()->m_buffs[MsgProto::army_max].m_fixed = kMarchSlots;
              Utils::createPopup(ProcessMgrLayer::getKey(), "", nullptr, true, false, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {}}},
        // The bag as the profile's Bag button opens it, with the goods a commander of a few days holds.
        {BagLayer::getKey(),
         {[](Journey&) {
              auto& goods = RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods;
              goods.clear();
              for (const auto& [id, count] : {std::pair{kFoodCrate, 12}, std::pair{101102, 4}, std::pair{103001, 6},
                                              std::pair{103002, 2}, std::pair{103028, 1}, std::pair{103050, 1}})
                  goods.emplace_back(id, count);
              Utils::createPopup(BagLayer::getKey(), title("bag.layerTitle"), Param::createParam(0).get(), false, true,
                                 false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                                 false, false);
          },
          {}}},
        // The soldier statistics as the training screen's detail button shows them, for its chosen marines.
        {SoldierDetailInfoLayer::getKey(),
         {[](Journey&) {
              Utils::createPopup(SoldierDetailInfoLayer::getKey(), "", nullptr, false, false, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
              for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
                  if (auto* detail = dynamic_cast<SoldierDetailInfoLayer*>(popup)) detail->updateSoldierInfo(1001);
              }
          },
          {}}},
        // The waiting overlay as a request asks for it: on the top layer, over the scene, without a banner.
        {std::string(Res::path_NetworkLoadingLayer),
         {[](Journey&) {
              NetworkLoading overlay(NetworkLoading::S_show);
              EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, overlay);
          },
          // The overlay goes unnamed into the top layer: it is known by its caption.
          "word_waiting"}},
        {VipLayer::getKey(),
         {[](Journey&) {
              auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
              castle.m_vipLevel = 2;
              castle.m_vipExp = 900;
              Utils::createPopup(VipLayer::getKey(), "", nullptr, false, true, false, LayerPush::kDefaultBannerType,
                                 LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
          },
          {}}},
        {TipsPopupLayer::getKey(),
         {[](Journey&) { UIManager::getInstance()->addTips({320, 480}, kFoodCrate, 40); }, {}}},
        // The city-buff goods follow a row of the city-buff list.
        {UseItemLayer::getKey(),
         {[](Journey&) {
              const auto* buff = ItemManager::getInstance()->getItem<CityBuffItem>(Item::IT_citybuff, 1);
              Utils::createPopup(UseItemLayer::getKey(), "", Param::createParam(buff), false, true, false,
                                 LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                 false);
          },
          {}}},
        // The fly-out shows granted goods for a moment and then goes.
        {CItemUseLayer::getKey(),
         {[](Journey&) {
              DataStruct::SItemAndResData grant;
              grant.id = kFoodCrate;
              grant.count = 5;
              Utils::AddResFlyEffect(grant);
          },
          {},
          std::chrono::duration<double>(0.9)}},
    };
    return table;
}

// The monkey opens the screens as the gallery does: this file's samples join the shared table.
[[maybe_unused]] const bool kSamplesShared = [] {
    for (const auto& [key, sample] : samples()) GallerySample::all().emplace(key, sample);
    return true;
}();

// This file's sample of a screen, else one that a feature's gallery file added, else null.
const Sample* sampleOf(const std::string& key) {
    if (const auto own = samples().find(key); own != samples().end()) return &own->second;
    const auto added = GallerySample::all().find(key);
    return added != GallerySample::all().end() ? &added->second : nullptr;
}

std::string pictureName(const std::string& layoutKey) {
    const std::size_t slash = layoutKey.rfind('/');
    std::string name = layoutKey.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name + ".png";
}

class ScreenGallery : public Journey {
protected:
    // A scene of its own for the next screen, under a server clock at a day of play (the clock otherwise starts
    // at the tick, a day or so after 1970, and the screens' dates and the samples' times taken back from now show
    // as no player sees them).
    static void freshScene() {
        TimerManager::getInstance()->setSeverTime(kGalleryClock,
                                                  static_cast<std::uint64_t>(TimerManager::getTickCount()));
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // The layout key of the front-most layer of the running scene, top layer included: the one screen just opened.
    // The notice strip floats over every scene and is no screen of its own there (it is pictured when it is the
    // screen opened, alone in its scene).
    static std::string frontLayoutKey() {
        std::string key;
        const auto visit = [&key](const engine::Node& parent) {
            for (const auto& child : parent.getChildren()) {
                const auto* layer = dynamic_cast<const BaseLayer*>(child.get());
                if (!layer) continue;
                if (layer->getLayerKey() == Res::path_ScrollingNoticeLayer && !key.empty()) continue;
                key = layer->getLayerKey();
            }
        };
        if (const engine::Node* scene = director().getRunningScene()) visit(*scene);
        if (const engine::Node* top = UIManager::getInstance()->getTopLayer()) visit(*top);
        return key;
    }

    // Pictures every screen under the folder, and checks how each lays out in the language chosen; on a phone
    // taller or shorter than the design's, also whether each full screen fills its height.
    enum class Height { design, other };
    void pictureEveryScreen(const std::string& folder, bool chinese = false, Height height = Height::design);

    static void chooseChinese() {
        engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
        LocalizationManager::getInstance()->reloadLanguage();
        // As the loading screen does: the tables again, a table's copy in the language standing in for it.
        ItemManager::getInstance()->loadData();
        ItemManager::getInstance()->loadTipsItems();
    }

    void openPhone(engine::Size frame, const std::string& title) {
        while (director().getSceneDepth() > 0) director().popScene();
        director().closeWindow();
        ASSERT_TRUE(director().openWindow({.title = title, .frameSize = frame, .headless = true}));
    }
};

// Opens every screen of the table in turn, each in a scene of its own, pictures it under the folder and checks its
// layout: each finding fails the walk. No screen is excepted from a rule but those that the journeys' own list
// leaves alone from the empty bands (whyBandsLeftAlone); what the rules leave alone everywhere by design (the chat
// strip's own layers, the maps that scroll under it, the rows a list is short of by its data) the check itself says.
void ScreenGallery::pictureEveryScreen(const std::string& folder, bool chinese, Height height) {
    const auto keys = UIFactory::getInstance()->getKeys();
    ASSERT_FALSE(keys.empty());
    LayoutCheck::Language language;
    language.chinese = chinese;
    if (chinese) language.latinWords = LayoutCheck::chineseSetLatinWords();
    // The pictures saved, by name: each screen of the table gets its own, not only one of what opens over it.
    std::set<std::string> pictured;
    for (const std::string& key : keys) {
        SCOPED_TRACE("screen \"" + key + "\"");
        freshScene();
        const Sample* sample = sampleOf(key);
        if (sample) {
            sample->open(*this);
        } else {
            open(key);
        }
        // Long enough for the opening animations, short of the self-closing popups' time.
        advance(sample ? sample->settle : std::chrono::duration<double>(1s));
        const std::string shownAs = sample && !sample->shownAs.empty() ? sample->shownAs : key;
        if (!isShown(shownAs)) {
            ADD_FAILURE() << "the screen did not open";
            continue;
        }
        // A screen that its sample, as the game, opens under a banner has its title in the table, which names it
        // however else it is opened.
        if (const engine::Node* screen = find(key);
            screen && screen->getChildByTag(UIManager::kBannerTag) && !opensUnderABanner(key))
            ADD_FAILURE() << "opens under a banner, but the table of screens gives it no title";
        if (opensBare(key) && opensUnderABanner(key))
            ADD_FAILURE() << "the table of screens titles it, but the journeys open it bare";
        // Two screens that share a layout under keys of their own are pictured under their keys.
        std::string front = frontLayoutKey();
        if (key.size() == front.size() + 1 && key.starts_with(front))
            front = key.substr(0, front.rfind('.')) + key.back() + ".csb";
        LayoutCheck check;
        check.setBandsChecked(height == Height::other && whyBandsLeftAlone(key).empty());
        {
            const engine::DrawProbe::Scope watching(check);
            savePicture(folder + pictureName(front));
            pictured.insert(pictureName(front));
            check.drawAndCompare();
        }
        for (const LayoutFinding& finding : check.findings(language)) {
            ADD_FAILURE() << ruleName(finding.rule) << ": \"" << finding.text << "\" at " << finding.where
                          << (finding.other.empty() ? "" : " (" + finding.other + ")");
        }
    }
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        // A key of a shared layout ("csd/Name.csb2") is pictured as "Name2.png".
        const std::size_t layout = key.rfind(".csb");
        const std::string own = layout == std::string::npos || layout + 4 == key.size()
                                    ? key
                                    : key.substr(0, layout) + key.substr(layout + 4) + ".csb";
        EXPECT_TRUE(pictured.contains(pictureName(own)))
            << "no picture of " << key << " under its own name: another screen stood in front of it";
    }
}

TEST_F(ScreenGallery, EveryScreenOfTheTableOpensAndIsPictured) {
    pictureEveryScreen("");
}

TEST_F(ScreenGallery, EveryScreenInChinese) {
    chooseChinese();
    pictureEveryScreen("zh/", true);
}

TEST_F(ScreenGallery, EveryScreenOnATallPhone) {
    openPhone({720, 1560}, "tall");
    pictureEveryScreen("tall/", false, Height::other);
}

TEST_F(ScreenGallery, EveryScreenOnASmallPhone) {
    openPhone({480, 800}, "small");
    pictureEveryScreen("small/", false, Height::other);
}

TEST_F(ScreenGallery, EveryScreenInChineseOnATallPhone) {
    openPhone({720, 1560}, "tall");
    chooseChinese();
    pictureEveryScreen("zh-tall/", true, Height::other);
}

TEST_F(ScreenGallery, EveryScreenInChineseOnASmallPhone) {
    openPhone({480, 800}, "small");
    chooseChinese();
    pictureEveryScreen("zh-small/", true, Height::other);
}

}  // namespace
