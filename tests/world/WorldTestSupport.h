// What the world-state tests share: catching the requests sent on "network" and building message bytes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MessageTable.h"
#include "core/EventManager.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Subscription.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"

namespace world_test {

// Every request sent while it lives, in order.
class RequestCatcher {
public:
    RequestCatcher() {
        m_listening = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                EXPECT_FALSE(send->showLoading) << "world requests go without the waiting overlay";
                sent.push_back(std::move(send->message));
            }
        });
    }

    template <typename Request>
    const Request* last() const {
        return sent.empty() ? nullptr : dynamic_cast<const Request*>(sent.back().get());
    }

    std::vector<std::unique_ptr<google::protobuf::Message>> sent;

private:
    engine::Subscription m_listening;
};

// Server messages handed to the handlers through the game's message table, as the connection hands them over.
class MessageTableFeed {
public:
    MessageTableFeed() { registerMessageTable(m_registry); }

    void feed(int id, const std::string& body) {
        std::string frame;
        frame += static_cast<char>(id & 0xff);
        frame += static_cast<char>((id >> 8) & 0xff);
        frame += body;
        m_registry.handSocketPacket(NetworkPacket(reinterpret_cast<const unsigned char*>(frame.data()),
                                                  static_cast<std::uint16_t>(frame.size())));
    }

private:
    MessageHandle m_registry;
};

template <typename Message>
std::string bytesOf(const Message& message) {
    return message.SerializeAsString();
}

inline const unsigned char* body(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned short bodySize(const std::string& bytes) {
    return static_cast<unsigned short>(bytes.size());
}

}  // namespace world_test
