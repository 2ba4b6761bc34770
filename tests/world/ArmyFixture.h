// The world-map popups on their real layouts and texts: a running scene under the UI manager, the rows a test
// adds (and no others), a player with idle soldiers, and the requests and map messages sent meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Protocol/tables/aircraft.pb.h"
#include "Protocol/tables/monster.pb.h"
#include "Protocol/tables/resources.pb.h"
#include "Protocol/tables/shop.pb.h"
#include "Protocol/tables/soldier.pb.h"
#include "config/ItemManager.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/ShopItem.h"
#include "config/rows/SoldierItem.h"
#include "core/EventManager.h"
#include "core/PopupFixture.h"
#include "core/TimerManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/state/BigMapProxy.h"
#include "world/state/MotherShipProxy.h"

// Opens the world-map popups against state that a test builds by hand. The shared singletons are
// wiped before and after a test, so it adds just the rows, buffs and idle soldiers it needs
// through the static helpers and then calls openArmy, which starts the request catcher before the
// popup exists. A listener on the map's channel takes the map screen's place and copies what the
// popups send into mapMessages and jumps.
class ArmyFixture : public PopupFixture {
protected:
    // The troop limit of one march.
    static constexpr int kBattleLimitAttribute = 116;

    // The Ref keeps the parameter alive after the dispatched message is gone, so a test can look
    // at it later.
    struct MapMessage {
        LayerMessage::MessageType type;
        engine::Ref<Param> param;
    };

    void SetUp() override {
        PopupFixture::SetUp();
        resetState();
        auto factory = UIFactory::getInstance();
        // openArmy names its layer by key alone, so the class has to be known to the factory
        // before a popup is created.
        factory->registerLayer<ArmyAttackLayer>();
        factory->registerLayer<TrasferCityConfimPopup>();
        factory->registerLayer<CoordinateSearchPopup>();
        // The lambda holds this, so the subscription must not outlive the fixture. A message of
        // neither type is ignored.
        m_map = EventManager::getInstance()->listen("BigMapLayer", [this](BaseMessage& message) {
            if (const auto* note = message.as<LayerMessage>()) mapMessages.push_back({note->type, note->param});
            if (const auto* action = message.as<BigMapAction>()) jumps.push_back(*action);
        });
    }
    void TearDown() override {
        // Listening ends first, so nothing sent during the base tear-down reaches the vectors.
        m_map = engine::Subscription();
        requests.reset();
        PopupFixture::TearDown();
        // The singletons outlive the fixture, so rows or buffs left in them would reach the next
        // test in the process.
        resetState();
    }

    // GuildProxy and HelpProxy are reset field by field, so a test that changes another of their
    // fields must add it here or it leaks into later tests.
    static void resetState() {
        ItemManager::getInstance()->removeAllItem();
        RoleProxy::getInstance()->m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->clear();
        BigMapProxy::getInstance()->clear();
        BigMapProxy::getInstance()->m_selectedOrigin = {};
        MotherShipProxy::getInstance()->clear();
        GuildProxy::getInstance()->m_teamFight.reset();
        GuildProxy::getInstance()->m_joinTeamFightId = 0;
        GuildProxy::getInstance()->m_rallyTime = GuildProxy::kFirstRallyTime;
        HelpProxy::getInstance()->m_curNum = 0;
        HelpProxy::getInstance()->m_sumNum = 0;
        TimerManager::getInstance()->clear();
    }

    // ---- Rows ----
    static void addSoldier(int id, int type, int level, int power, int load, int speed) {
        // The columns are unsigned, so a negative argument would wrap: -1 becomes 4294967295.
        TableProto::soldier record;
        record.set_m_soldierid(static_cast<unsigned>(id));
        record.set_m_soldiername("name.soldier");
        record.set_m_soldiertype(static_cast<unsigned>(type));
        record.set_m_level(static_cast<unsigned>(level));
        record.set_m_attackpower(static_cast<unsigned>(power));
        record.set_m_soldierload(static_cast<unsigned>(load));
        record.set_m_soldierspeed(static_cast<unsigned>(speed));
        // The unique_ptr hands the row to the manager, and resetState removes it again.
        ItemManager::getInstance()->insertItem(Item::IT_soldier, std::make_unique<SoldierItem>(record), false);
    }
    static void addResource(int id, int type, int level, int amount) {
        TableProto::resources record;
        record.set_m_resid(static_cast<unsigned>(id));
        record.set_m_restype(static_cast<unsigned>(type));
        record.set_m_level(static_cast<unsigned>(level));
        // The amount of a resource row travels in the m_defhp column.
        record.set_m_defhp(static_cast<unsigned>(amount));
        ItemManager::getInstance()->insertItem(Item::IT_resources, std::make_unique<ResourceItem>(record), false);
    }
    static void addShip(int id, bool given) {
        TableProto::aircraft record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_name("name_1.aircraft");
        record.set_m_isgive(given ? 1 : 0);
        ItemManager::getInstance()->insertItem(Item::IT_aircraft, std::make_unique<MotherShipItem>(record), false);
    }
    static void addMonster(int id, int advised) {
        TableProto::monster record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_advise_value(static_cast<unsigned>(advised));
        ItemManager::getInstance()->insertItem(Item::IT_monster, std::make_unique<MonsterItem>(record), false);
    }
    static void addShopRow(int id, int price) {
        TableProto::shop record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_price(static_cast<unsigned>(price));
        ItemManager::getInstance()->insertItem(Item::IT_shop, std::make_unique<ShopItem>(record), false);
    }

    // ---- The player ----
    static void setIdle(int soldierId, unsigned count) {
        DataStruct::SoldierInfo idle;
        idle.m_soldierId = static_cast<unsigned>(soldierId);
        idle.m_count = count;
        // A second call for the same soldier replaces the count and does not add to it: 5 and then
        // 3 leaves 3.
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_soldiers[soldierId] = idle;
    }
    static void setBuff(int attribute, int fixed, int percent = 0) {
        DataStruct::BuffValue buff;
        buff.m_fixed = fixed;
        buff.m_percent = percent;
        // The whole pair is replaced. After setBuff(116, 0, 10), a call of setBuff(116, 50) leaves
        // fixed 50 and percent 0.
        BuffProxy::getInstance()->m_buffs.insert_or_assign(attribute, buff);
    }

    // Opens the army selection as a popup with its banner, as the tile menu does, and gives it.
    ArmyAttackLayer* openArmy(engine::Ref<Param> chain) {
        // Requests sent while the popup opens must be caught too. A second call keeps the first
        // catcher with what it has recorded.
        if (!requests) requests = std::make_unique<world_test::RequestCatcher>();
        Utils::createPopup(ArmyAttackLayer::getKey(), "", chain, false, true, false, 1, 1, 0, false, false);
        // The last popup of this type is taken as the one just opened. The result is null when
        // none opened, so check it before use.
        const auto open = popupsOf<ArmyAttackLayer>();
        return open.empty() ? nullptr : open.back();
    }

    // Null until openArmy runs, unless the test makes the catcher itself to record earlier
    // requests.
    std::unique_ptr<world_test::RequestCatcher> requests;
    std::vector<MapMessage> mapMessages;
    // Held by value, as the listener sees the message just for the time of the dispatch.
    std::vector<BigMapAction> jumps;

private:
    engine::Subscription m_map;
};
