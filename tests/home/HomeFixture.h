// A player with an empty home base, the rows a test adds, a manual clock, and a record of what the castle told
// its listeners and what went out as layer messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/EventManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "engine/base/Clock.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/RoleProxy.h"
#include "support/GameReset.h"

// Puts the shared game singletons into a known state before a test and attaches recorders to the
// castle's callback and to five layer channels. A test adds rows and player state through the
// helpers, acts, and then reads the timers, the heard callbacks and the sent messages. The
// managers are shared between tests, so whatever SetUp attaches or fills is taken off again in
// TearDown. A derived fixture with its own SetUp calls this one first, and calls this TearDown
// last, because its own parts use the managers prepared here.
class HomeFixture : public testing::Test {
protected:
    // Keeps the type number and no pointer to the building, so an entry stays readable after the
    // record has been erased from the city.
    struct Heard {
        DataStruct::CastleCallBackType type;
        // The building type passed along, or -1 for none.
        int buildType;
    };
    // The parameter is held by a counted reference, so a test can still look into it after the
    // message has been delivered.
    struct Sent {
        std::string channel;
        LayerMessage::MessageType type;
        engine::Ref<Param> param;
    };

    void SetUp() override {
        // The manual clock and the server time below start from the same number, 1000, so expected
        // times do not depend on how long a test really runs.
        engine::clock::setManual(1000.0);
        resetGame();
        store->removeAllItem();
        timers->clear();
        timers->setSeverTime(1000, 1000);
        role->m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->clear();
        CityBuffProxy::getInstance()->clearItemBuffList();
        castle->setGuide(nullptr);
        // The castle keeps this callback under the key "this", and TearDown must pass the same key
        // to take it off.
        castle->addCallBack(
            [this](const DataStruct::CastleCallBackType& type, void* data) {
                // The untyped pointer is read as a BuildInfo, so only callbacks that pass a
                // building, or null, can be recorded this way.
                heard.push_back({type, data ? static_cast<DataStruct::BuildInfo*>(data)->m_type : -1});
            },
            this);
        broadcastName = events->setEventName(kBroadcast);
        for (const char* channel :
             {kBroadcast, "CastleBuild", "BigMapLayer", "CScientificLayer", "CScientificPopupLayer"}) {
            // The channel pointer is captured by value. It points to a string literal or to
            // kBroadcast, both of which outlive the listener.
            listeners.push_back(events->listen(channel, [this, channel](BaseMessage& message) {
                // Messages of another class on these channels are skipped, so an empty record
                // means no layer message, not silence.
                if (const auto* layer = message.as<LayerMessage>())
                    sent.push_back({channel, layer->type, layer->param});
            }));
        }
    }

    void TearDown() override {
        // The castle outlives the fixture and the callback writes into its members, so it has to
        // go before the fixture is destroyed.
        castle->removeCallBack(this);
        listeners.clear();
        broadcastName = engine::Subscription();
        timers->clear();
        store->removeAllItem();
        role->m_roleInfo = DataStruct::RoleInfo();
        // Without this, a later test that uses no manual clock would still run on the fixed time.
        engine::clock::useSystem();
    }

    // A build row: type, level and its first two functions (production per hour and storage for a producer).
    void addBuild(int id, int type, int level, int funType1 = 0, int funValue1 = 0, int funType2 = 0,
                  int funValue2 = 0) const {
        TableProto::build record;
        record.set_m_buildid(static_cast<unsigned>(id));
        record.set_m_buildtype(static_cast<unsigned>(type));
        record.set_m_buildlevel(static_cast<unsigned>(level));
        record.set_m_buildname("name.build");
        record.set_m_functiontype1(static_cast<unsigned>(funType1));
        record.set_m_functionvalue1(static_cast<unsigned>(funValue1));
        record.set_m_functiontype2(static_cast<unsigned>(funType2));
        record.set_m_functionvalue2(static_cast<unsigned>(funValue2));
        store->insertItem(Item::IT_build, std::make_unique<BuildItem>(record), false);
    }
    void addInitial(int id, const char* key, int value) const {
        TableProto::initial record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_key(key);
        record.set_m_value(static_cast<unsigned>(value));
        store->insertItem(Item::IT_initial, std::make_unique<InitialItem>(record), true);
    }
    void addTech(int id, int type, int owner) const {
        TableProto::magic record;
        record.set_m_magicid(static_cast<unsigned>(id));
        record.set_m_magictype(static_cast<unsigned>(type));
        record.set_m_magicowner(static_cast<unsigned>(owner));
        store->insertItem(Item::IT_magic, std::make_unique<TechnologyItem>(record), false);
    }
    // A second call for the same attribute replaces the first value and does not add to it.
    void setBuff(int attribute, int fixed, int percent, bool positive = true) const {
        DataStruct::BuffValue buff;
        buff.m_fixed = fixed;
        buff.m_percent = percent;
        buff.m_positive = positive;
        BuffProxy::getInstance()->m_buffs.insert_or_assign(attribute, buff);
    }

    // Left and total fill the nested finish time. With their defaults, both are sent as zero.
    static MsgProto::RoleBuild roleBuild(int rowId, MsgProto::RoleBuild::EBuildState state, unsigned left = 0,
                                         unsigned total = 0) {
        MsgProto::RoleBuild build;
        build.set_m_buildid(static_cast<unsigned>(rowId));
        build.set_m_state(state);
        build.mutable_m_finishtime()->set_m_leftsecond(left);
        build.mutable_m_finishtime()->set_m_sumsecond(total);
        return build;
    }

    // One player update of (kind, value) pairs, through the player state's handler of message 103.
    void update(const std::vector<std::pair<int, std::string>>& pairs) const {
        // Kinds and values travel as two parallel lists: value i belongs to kind i, so the loop
        // must add to both in step.
        MsgProto::MsgS2CUpdateRoleInfo message;
        for (const auto& [kind, value] : pairs) {
            message.add_m_types(static_cast<MsgProto::MsgS2CUpdateRoleInfo::EType>(kind));
            message.add_m_values(value);
        }
        const std::string bytes = message.SerializeAsString();
        // The length is passed as an unsigned short, so one update must not serialise to more than
        // 65535 bytes.
        role->handleMsgS2CUpdateRoleInfo(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned short>(bytes.size()));
    }
    template <typename Structure>
    static std::pair<int, std::string> pair(int kind, const Structure& value) {
        return {kind, value.SerializeAsString()};
    }
    // Writes the value as four bytes, lowest first: 300 is 0x12C and becomes 2C 01 00 00. The
    // string is made with its length, so zero bytes inside it are kept.
    static std::pair<int, std::string> number(int kind, std::uint32_t value) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return {kind, bytes};
    }

    // The item belongs to the timer manager. The result is null once the timer is gone, so look it
    // up again after an update instead of keeping the pointer.
    DataStruct::TimerItem* timer(const std::string& key) const { return timers->getTimerItem(key); }
    DataStruct::CastleInfo& city() const { return role->m_roleInfo.m_castle; }

    // Both type and channel must match. A channel that SetUp does not listen on gives 0, whatever
    // was sent there.
    int count(LayerMessage::MessageType type, const std::string& channel = kBroadcast) const {
        int n = 0;
        for (const auto& message : sent) n += message.type == type && message.channel == channel ? 1 : 0;
        return n;
    }

    static constexpr const char* kBroadcast = "homeTest";

    // The const helpers above can still change the game, because a const shared_ptr member does
    // not make the object it points to const.
    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
    std::shared_ptr<TimerManager> timers = TimerManager::getInstance();
    std::shared_ptr<RoleProxy> role = RoleProxy::getInstance();
    std::shared_ptr<CastleProxy> castle = CastleProxy::getInstance();
    std::shared_ptr<EventManager> events = EventManager::getInstance();
    std::vector<Heard> heard;
    std::vector<Sent> sent;
    std::vector<engine::Subscription> listeners;
    engine::Subscription broadcastName;
};
