// What the progress and commerce state tests share: clean proxies, tables and timers on the manual clock for each
// test, messages delivered through the real message table, the layer messages broadcast, the screens asked for on
// "ui" and the requests that went out on "network".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Protocol/MsgIndex.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "app/MessageTable.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "config/ItemManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Clock.h"
#include "engine/base/Subscription.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "support/GameReset.h"

namespace progress_test {

// Holding the param by Ref lets a test read it with Param::read after the broadcast has ended.
struct Note {
    LayerMessage::MessageType type;
    engine::Ref<Param> param;
};

// A subclass that overrides SetUp must call this one first: it empties the item tables and
// proxies, so rows added before it would be lost.
class ProgressStateTest : public testing::Test {
protected:
    static constexpr const char* kBroadcast = "ProgressCommerceTest";
    static constexpr double kClockStart = 5000;

    void SetUp() override {
        // The clock turns manual before the resets, so any time read during them is kClockStart
        // and not the system time.
        engine::clock::setManual(kClockStart);
        resetGame();
        resetAll();
        registerMessageTable(registry);
        auto events = EventManager::getInstance();
        joined = events->setEventName(kBroadcast);
        // Subscribed after both resets, so whatever those broadcast never reaches notes.
        listeners.push_back(events->listen(kBroadcast, [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) {
                notes.push_back({layer->type, layer->param});
                // The note is stored before the hook runs, so an override of onNote already finds
                // the current message at the end of notes.
                onNote(*layer);
            }
        }));
        listeners.push_back(events->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                // A request that asks for the loading screen fails the test but is still recorded,
                // because EXPECT does not stop the callback.
                EXPECT_FALSE(send->showLoading);
                // Ownership moves from the ProtoSend to the fixture; a later listener for the same
                // message would find its pointer empty.
                requests.push_back(std::move(send->message));
            }
        }));
        listeners.push_back(events->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) pushes.push_back(*push);
        }));
        // The recorded text comes from the param, not from the first argument. A prompt with no
        // param, or with one that yields no string, is left out of prompts.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param && param->tryGetParam(text)) prompts.push_back(text);
        });
    }

    void TearDown() override {
        // The popup callback captures this fixture, so it must be removed before the fixture is
        // destroyed.
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        // The listeners go before resetAll so that the resets run no callbacks, including a
        // subclass's onNote.
        listeners.clear();
        joined = {};
        resetAll();
        engine::clock::useSystem();
    }

    static void resetAll() {
        ItemManager::getInstance()->removeAllItem();
        TimerManager::getInstance()->clear();
        RoleProxy::getInstance()->clear();
        GuildProxy::getInstance()->clear();
        // Tests write m_gid straight into m_guildInfo, and a guild left over would make guild
        // daily rewards count in the next test.
        GuildProxy::getInstance()->m_guildInfo = DataStruct::GuildInfo();
        UiHooks::getInstance()->clear();
        auto guide = NewGuideProxy::getInstance();
        guide->clear();
        guide->setCatalogue(nullptr);
        TaskProxy::getInstance()->clearTaskList();
        TaskProxy::getInstance()->initEveryDayTask({});
        CIntergalacticBankProxy::getInstance()->InitBankDeposit({});
        GiftPackProxy::getInstance()->clear();
        GiftProxy::getInstance()->clear();
    }

    // A listener's look at a broadcast while it is delivered.
    virtual void onNote(const LayerMessage&) {}

    // Delivers one server message through the message table, as the connection does.
    void deliver(MsgProto::MsgIndex id, const std::string& body) {
        // A frame is the message id in two bytes, low byte first, then the body: id 0x0102 starts
        // with 02 01. The total length is passed in 16 bits, so a body may have at most 65533
        // bytes.
        std::string frame;
        frame.push_back(static_cast<char>(id & 0xFF));
        frame.push_back(static_cast<char>((id >> 8) & 0xFF));
        frame += body;
        registry.handSocketPacket(NetworkPacket(reinterpret_cast<const unsigned char*>(frame.data()),
                                                static_cast<std::uint16_t>(frame.size())));
    }
    void deliver(MsgProto::MsgIndex id, const google::protobuf::Message& message) {
        deliver(id, message.SerializeAsString());
    }

    // One second on the manual clock: the server time moves and the once-per-second listeners run.
    static void tick(int seconds = 1) {
        // tick(3) makes three updates of one second, not one of three. The clock advances first,
        // so listeners run by the update read the new time.
        for (int i = 0; i < seconds; ++i) {
            engine::clock::advance(1);
            TimerManager::getInstance()->update(1.0F);
        }
    }
    static std::int64_t now() { return TimerManager::getInstance()->getSeverTime(); }

    std::vector<LayerMessage::MessageType> sent() const {
        std::vector<LayerMessage::MessageType> types;
        for (const auto& note : notes) types.push_back(note.type);
        return types;
    }
    template <typename Request>
    std::vector<const Request*> sentRequests() const {
        // The pointers are borrowed from requests, in sending order, and stay valid until their
        // entries there are destroyed; requests of other types are skipped.
        std::vector<const Request*> found;
        for (const auto& request : requests)
            if (const auto* typed = dynamic_cast<const Request*>(request.get())) found.push_back(typed);
        return found;
    }

    MessageHandle registry;
    std::vector<Note> notes;
    std::vector<std::unique_ptr<google::protobuf::Message>> requests;
    std::vector<LayerPush> pushes;
    std::vector<std::string> prompts;
    // Members are destroyed in reverse order, so these subscriptions end before the vectors that
    // their callbacks fill.
    std::vector<engine::Subscription> listeners;
    engine::Subscription joined;
};

}  // namespace progress_test
