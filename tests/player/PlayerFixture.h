// What the player-state tests share: a clean player, tables and timers for each test, the layer messages sent
// (broadcast or to a named channel) and the requests that went out on "network".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/ItemManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Subscription.h"
#include "player/UpdateBytes.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "support/GameReset.h"

namespace player_test {

// One layer message as a screen got it: the channel ("*" for a broadcast), the type and the chain.
struct Note {
    std::string channel;
    LayerMessage::MessageType type;
    engine::Ref<Param> param;
};

class PlayerState : public testing::Test {
protected:
    static constexpr const char* kBroadcast = "PlayerStateTest";

    void SetUp() override {
        resetGame();
        resetAll();
        auto events = EventManager::getInstance();
        joined = events->setEventName(kBroadcast);
        listeners.push_back(events->listen(kBroadcast, [this](BaseMessage& message) { note("*", message); }));
        for (const char* channel :
             {"SelectEquipLayer", "EquipBagLayer", "BagLayer", "BigMapLayer", "CastleBuild", "CScientificPopupLayer"})
            listeners.push_back(
                events->listen(channel, [this, channel](BaseMessage& message) { note(channel, message); }));
        listeners.push_back(events->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) requests.push_back(std::move(send->message));
        }));
    }
    void TearDown() override {
        listeners.clear();
        joined = {};
        resetAll();
    }

    static void resetAll() {
        ItemManager::getInstance()->removeAllItem();
        TimerManager::getInstance()->clear();
        RoleProxy::getInstance()->clear();
        RoleProxy::getInstance()->m_events.clear();
        SpeedUpProxy::getInstance()->clearSpeedUpData();
        auto equips = EquipProxy::getInstance();
        equips->initEquipVect();
        equips->m_wearChange = EquipProxy::WC_none;
    }

    void note(const char* channel, BaseMessage& message) {
        if (const auto* layer = message.as<LayerMessage>()) notes.push_back({channel, layer->type, layer->param});
    }

    // The types sent on one channel ("*": broadcast), in order.
    std::vector<LayerMessage::MessageType> sent(const std::string& channel) const {
        std::vector<LayerMessage::MessageType> types;
        for (const auto& n : notes)
            if (n.channel == channel) types.push_back(n.type);
        return types;
    }

    template <typename Request>
    const Request* request(std::size_t index) const {
        return index < requests.size() ? dynamic_cast<const Request*>(requests[index].get()) : nullptr;
    }

    RoleProxy& role() const { return *RoleProxy::getInstance(); }

    std::vector<Note> notes;
    std::vector<std::unique_ptr<google::protobuf::Message>> requests;
    std::vector<engine::Subscription> listeners;
    engine::Subscription joined;
};

}  // namespace player_test
