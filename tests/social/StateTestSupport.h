// What the battle and social state tests share: server messages delivered as real frames through the message
// table, the requests caught on "network", and the layer messages screens would get (broadcast or on a channel).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Protocol/MsgIndex.pb.h"
#include "app/MessageTable.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Subscription.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "support/GameReset.h"

namespace state_test {

struct Note {
    // "*" for a broadcast.
    std::string channel;
    LayerMessage::MessageType type;
    engine::Ref<Param> param;
};

inline const unsigned char* rawBytes(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

class StateTest : public testing::Test {
protected:
    static constexpr const char* kBroadcastName = "StateTestScreen";

    explicit StateTest(std::vector<std::string> channels = {}) : m_channels(std::move(channels)) {}

    void SetUp() override {
        resetGame();
        registerMessageTable(registry);
        auto events = EventManager::getInstance();
        m_joined = events->setEventName(kBroadcastName);
        m_listeners.push_back(events->listen(kBroadcastName, [this](BaseMessage& message) { note("*", message); }));
        for (const auto& channel : m_channels) {
            m_listeners.push_back(
                events->listen(channel, [this, channel](BaseMessage& message) { note(channel, message); }));
        }
        m_listeners.push_back(events->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                EXPECT_FALSE(send->showLoading) << "these requests go without the waiting overlay";
                requests.push_back(std::move(send->message));
            }
        }));
    }

    void TearDown() override {
        m_listeners.clear();
        m_joined = {};
    }

    // The message as the socket would hand it over: a frame of its id and its bytes.
    void deliver(MsgProto::MsgIndex id, const std::string& body) {
        std::string frame(2, '\0');
        frame[0] = static_cast<char>(static_cast<unsigned>(id) & 0xFF);
        frame[1] = static_cast<char>((static_cast<unsigned>(id) >> 8) & 0xFF);
        frame += body;
        const NetworkPacket packet(rawBytes(frame), static_cast<std::uint16_t>(frame.size()));
        registry.handSocketPacket(packet);
    }
    template <typename Message>
    void deliver(MsgProto::MsgIndex id, const Message& message) {
        deliver(id, message.SerializeAsString());
    }

    // The types sent on one channel ("*": broadcast), in order.
    std::vector<LayerMessage::MessageType> sent(const std::string& channel = "*") const {
        std::vector<LayerMessage::MessageType> types;
        for (const auto& n : notes) {
            if (n.channel == channel) types.push_back(n.type);
        }
        return types;
    }
    // The last note of that type, or null.
    const Note* last(LayerMessage::MessageType type) const {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
            if (it->type == type) return &*it;
        }
        return nullptr;
    }

    template <typename Request>
    const Request* request(std::size_t index) const {
        return index < requests.size() ? dynamic_cast<const Request*>(requests[index].get()) : nullptr;
    }

    MessageHandle registry;
    std::vector<Note> notes;
    std::vector<std::unique_ptr<google::protobuf::Message>> requests;

private:
    void note(const std::string& channel, BaseMessage& message) {
        if (const auto* layer = message.as<LayerMessage>()) notes.push_back({channel, layer->type, layer->param});
    }

    std::vector<std::string> m_channels;
    std::vector<engine::Subscription> m_listeners;
    engine::Subscription m_joined;
};

// Bytes that no protobuf parser accepts: a field tag with wire type 7.
inline const std::string kGarbage = std::string("\x0f\xff\xff", 3);

}  // namespace state_test
