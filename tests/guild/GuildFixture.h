// What the guild-state tests share: clean guild proxies and tables for each test, messages delivered through the
// real message table, the layer messages sent (broadcast or to "GuildLayer"), the observer calls, the screens
// asked for on "ui" and the requests that went out on "network".
#pragma once

#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Protocol/MsgIndex.pb.h"
#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/alliancmagic.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "app/MessageTable.h"
#include "config/ItemManager.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Subscription.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildChatLink.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "player/state/RoleProxy.h"
#include "support/GameReset.h"

namespace guild_test {

// SetUp stores this id in the role proxy as the player's own. A message that carries it concerns
// the player, and one with another id concerns someone else.
constexpr std::uint32_t kOwnRoleId = 7001;

// Shifts instead of copying memory, so the lowest byte comes first whatever the host's byte order:
// 300 gives 2C 01 00 00.
inline std::string le32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// Writes seven bits per byte, lowest group first, with the top bit set while more follow: 300
// gives AC 02. The loop tests at its end, so zero still yields one byte and not an empty string.
inline std::string varint(std::uint64_t value) {
    std::string out;
    do {
        unsigned char byte = value & 0x7F;
        value >>= 7;
        if (value) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (value);
    return out;
}

// A typed-update body as the server writes it: one varint kind after another (field 1), then the values (field
// 2). Kinds and values may differ in number and kinds need not be known to the schema.
inline std::string updateBody(const std::vector<int>& kinds, const std::vector<std::string>& values) {
    // The tags are the field number shifted left by three plus the wire type: field 1 as a varint
    // is 08, field 2 with a length is 12 in hexadecimal. Writing them by hand allows a kind that
    // the generated enum would not accept.
    std::string body;
    // The cast holds a negative kind to 32 bits, at most five bytes. Widened straight from int it
    // would take ten.
    for (const int kind : kinds) body += '\x08' + varint(static_cast<std::uint32_t>(kind));
    // The length goes first because a value may hold any byte, zero included. An empty value still
    // writes its tag and a zero length, so it keeps its place in the order that matches values to
    // kinds.
    for (const auto& value : values) body += '\x12' + varint(value.size()) + value;
    return body;
}

// One layer message as a listener saw it. The parameter is held by reference, so a test can still
// read it after the delivery has returned.
struct Note {
    std::string channel;
    LayerMessage::MessageType type;
    engine::Ref<Param> param;
};

// One call to the guild observer. An id of 0 can mean that the data was null, that it was of a
// kind whose pointer is not read, or that it really named 0; hasData tells the first case from the
// others.
struct ObserverCall {
    DataStruct::GuildCallBackType type;
    // The role id, guild id or entry id the data pointer named, when it names one.
    std::uint32_t id = 0;
    bool hasData = false;
};

// Stands in for the chat and only counts the calls, so a test can check that a share happened once
// and not just that it happened.
class ChatSpy : public GuildChatLink {
public:
    void clearGuildChat() override { ++clears; }
    void shareNewTeamFight() override { ++shares; }
    int clears = 0;
    int shares = 0;
};

// Base of the guild-state tests. A test puts a server message in through deliver, the real
// handlers change the singleton proxies, and what they emit lands in notes, calls, pushes and
// requests in order of arrival. Those vectors are not emptied between deliveries, so indexes and
// counts run from the start of the test.
class GuildState : public testing::Test {
protected:
    static constexpr const char* kBroadcast = "GuildStateTest";

    // The proxies are singletons that outlive a test, so they are emptied before anything listens.
    // The listeners and the observer come after that, and clearing does not show up in what they
    // record.
    void SetUp() override {
        resetGame();
        resetAll();
        registerMessageTable(registry);
        auto events = EventManager::getInstance();
        joined = events->setEventName(kBroadcast);
        listeners.push_back(events->listen(kBroadcast, [this](BaseMessage& message) { note("*", message); }));
        listeners.push_back(
            events->listen("GuildLayer", [this](BaseMessage& message) { note("GuildLayer", message); }));
        listeners.push_back(events->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                // Holds for each request sent in any test on this fixture: one that asks for the
                // loading display fails the test, even if the test never looks at its requests.
                EXPECT_FALSE(send->showLoading);
                // Takes ownership out of the message being delivered, which leaves its pointer
                // empty for whoever handles it next.
                requests.push_back(std::move(send->message));
            }
        }));
        listeners.push_back(events->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) pushes.push_back(*push);
        }));
        RoleProxy::getInstance()->m_roleInfo.m_roleId = kOwnRoleId;
        guild().setChatLink(chat);
        guild().addCallBack(
            [this](DataStruct::GuildCallBackType type, void* data) {
                // The type of the data behind the pointer depends on the kind of call, so it is
                // read only for the kinds listed: as an unsigned id for the first six, as an int
                // for the battle history. For other kinds only its presence is kept, since a cast
                // could read something that is no id.
                ObserverCall call{type};
                call.hasData = data != nullptr;
                if (data && (type == DataStruct::gcb_member_del || type == DataStruct::gcb_member_update ||
                             type == DataStruct::gcb_joinmem_del || type == DataStruct::gcb_guild_quit ||
                             type == DataStruct::gcb_fightreport_del || type == DataStruct::gcb_join_ack))
                    call.id = *static_cast<std::uint32_t*>(data);
                if (data && type == DataStruct::gcb_military_history) call.id = *static_cast<int*>(data);
                calls.push_back(call);
            },
            this);
    }

    // The observer captures this fixture, and the proxy that holds it lives on, so it has to go
    // before the fixture is destroyed. The chat link and the listeners are dropped before
    // resetAll, so the clean-up is not recorded either.
    void TearDown() override {
        guild().removeCallBack(this);
        guild().setChatLink(nullptr);
        listeners.clear();
        joined = {};
        resetAll();
    }

    // Clearing the guild proxy alone is not enough: the recommended guilds survive it, so they are
    // emptied by hand here, as are the guild info, the quick-join flag and the bag's goods.
    static void resetAll() {
        ItemManager::getInstance()->removeAllItem();
        RoleProxy::getInstance()->clear();
        auto proxy = GuildProxy::getInstance();
        proxy->clear();
        proxy->m_guildInfo = DataStruct::GuildInfo();
        proxy->m_recommendGuilds.clear();
        proxy->m_isQuickJoin = false;
        auto bag = GuildBagProxy::getInstance();
        bag->clear();
        bag->m_goods.clear();
    }

    // Delivers one server message through the message table, as the connection does.
    void deliver(MsgProto::MsgIndex id, const std::string& body) {
        // A frame is the message id in two bytes, low byte first, and then the body. Id 0x0102
        // would start with 02 01.
        std::string frame;
        frame.push_back(static_cast<char>(id & 0xFF));
        frame.push_back(static_cast<char>((id >> 8) & 0xFF));
        frame += body;
        // The packet length is 16 bits wide, so the id and the body together must stay within
        // 65535 bytes.
        registry.handSocketPacket(NetworkPacket(reinterpret_cast<const unsigned char*>(frame.data()),
                                                static_cast<std::uint16_t>(frame.size())));
    }
    void deliver(MsgProto::MsgIndex id, const google::protobuf::Message& message) {
        deliver(id, message.SerializeAsString());
    }

    void note(const char* channel, BaseMessage& message) {
        if (const auto* layer = message.as<LayerMessage>()) notes.push_back({channel, layer->type, layer->param});
    }

    std::vector<LayerMessage::MessageType> sent(const std::string& channel = "*") const {
        std::vector<LayerMessage::MessageType> types;
        for (const auto& n : notes)
            if (n.channel == channel) types.push_back(n.type);
        return types;
    }
    std::vector<DataStruct::GuildCallBackType> told() const {
        std::vector<DataStruct::GuildCallBackType> types;
        for (const auto& call : calls) types.push_back(call.type);
        return types;
    }

    // Gives null both for an index past the last request and for a request of another type.
    // Testing the pointer therefore checks the type and the position at once.
    template <typename Request>
    const Request* request(std::size_t index) const {
        return index < requests.size() ? dynamic_cast<const Request*>(requests[index].get()) : nullptr;
    }

    static void addBuildRow(int id, int type) {
        TableProto::alliancebuild record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        ItemManager::getInstance()->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(record), false);
    }
    static void addTechRow(int id, int type, int page = 1, int level = 1) {
        TableProto::alliancmagic record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        record.set_m_class(static_cast<unsigned>(page));
        record.set_m_level(static_cast<unsigned>(level));
        ItemManager::getInstance()->insertItem(Item::IT_alliancmagic, std::make_unique<CAllianceTechItem>(record),
                                               false);
    }
    static void addInitial(const std::string& key, int value) {
        TableProto::initial record;
        record.set_m_key(key);
        record.set_m_value(static_cast<unsigned>(value));
        ItemManager::getInstance()->insertItem(Item::IT_initial, std::make_unique<InitialItem>(record), true);
    }

    GuildProxy& guild() const { return *GuildProxy::getInstance(); }
    DataStruct::GuildInfo& info() const { return GuildProxy::getInstance()->m_guildInfo; }

    MessageHandle registry;
    std::shared_ptr<ChatSpy> chat = std::make_shared<ChatSpy>();
    std::vector<Note> notes;
    std::vector<ObserverCall> calls;
    std::vector<LayerPush> pushes;
    std::vector<std::unique_ptr<google::protobuf::Message>> requests;
    // Declared after the vectors that its callbacks fill. Members are destroyed in reverse order,
    // so the subscriptions end while those vectors still exist.
    std::vector<engine::Subscription> listeners;
    engine::Subscription joined;
};

}  // namespace guild_test
