// A hostile server: with the home base or the world map open, every message the client handles (as the message
// table bound them) arrives cut short, as random bytes, or well formed with extreme values, unasked and sometimes
// twice. The client must neither crash nor hang nor trip the sanitizers, and a fresh login afterwards must work.
//
// Seeded: a failure prints the seed, and VAXEL_HOSTILE_SEED plays that run again. VAXEL_HOSTILE_STEPS sets the
// number of messages of each test (the default keeps CI at about a minute).
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "home/screens/CastleLayer.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/NetworkPacket.h"
#include "net/connection/WireFrame.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "support/Journey.h"
#include "support/MessageMutator.h"
#include "world/screens/BigMapLayer.h"

using namespace std::chrono_literals;

namespace {

constexpr int kNoticePages = 10;
constexpr auto kSettle = 3s;
// Each of the two tests runs this many messages in CI, about half a minute under the sanitizers.
constexpr long kDefaultSteps = 8000;
// Every so many messages the clock moves on and what the client asked meanwhile is answered.
constexpr long kStepsPerPause = 50;
// One message, with the frame after it, taking longer than this is a hang.
constexpr auto kHangLimit = 10s;
// One in so many messages goes over the socket rather than straight to the registry.
constexpr std::size_t kOverTheSocket = 8;
// One in so many arrives twice.
constexpr std::size_t kTwice = 4;
// Long runs report how far they got every so many messages.
constexpr long kStepsPerProgress = 100000;

std::uint64_t seedOfRun() {
    if (const char* given = std::getenv("VAXEL_HOSTILE_SEED")) return std::strtoull(given, nullptr, 10);
    // The test suite plays one known run, so that it passes or fails the same way every time; other seeds are
    // for longer runs by hand.
    constexpr std::uint64_t kSuiteSeed = 41;
    return kSuiteSeed;
}

long stepsOfRun() {
    if (const char* given = std::getenv("VAXEL_HOSTILE_STEPS")) {
        const long steps = std::strtol(given, nullptr, 10);
        if (steps > 0) return steps;
    }
    return kDefaultSteps;
}

struct Handled {
    std::uint16_t id;
    const google::protobuf::Descriptor* type;
};

// Every server message the registry has a handler for, with its type: the wire ids are the enumerators of the
// message index, each named after its message.
std::vector<Handled> handledMessages() {
    std::vector<Handled> handled;
    const google::protobuf::EnumDescriptor& index = *MsgProto::MsgIndex_descriptor();
    const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
    const auto registry = MessageHandle::getInstance();
    constexpr std::string_view kPrefix = "MSG_";
    for (int value = 0; value < index.value_count(); ++value) {
        const google::protobuf::EnumValueDescriptor& entry = *index.value(value);
        const auto id = static_cast<std::uint16_t>(entry.number());
        if (!registry->isBound(id) || !entry.name().starts_with(kPrefix)) continue;
        const auto* type = pool.FindMessageTypeByName("MsgProto." + entry.name().substr(kPrefix.size()));
        if (type) handled.push_back({id, type});
    }
    return handled;
}

class HostileServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        UIManager::getInstance()->createTopAndBottom();
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
        SceneTransfer transfer{std::string(Res::path_CastleLayer)};
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        advance(kSettle);
        for (int page = 0; page < kNoticePages && isShown(VersionNoticeLayer::getKey()); ++page) {
            tap(VersionNoticeLayer::getKey() + ">btn_confirm");
            advance(0.5s);
        }
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        leaveGame();
        Journey::TearDown();
    }
    void leaveGame() {
        NetworkManager::getInstance()->close();
        frames(3);
        auto login = LoginProxy::getInstance();
        login->m_loginState = LoginProxy::LS_idle;
        login->m_isInGame = false;
        login->m_loginSent = false;
        RoleProxy::getInstance()->clear();
    }

    void deliver(std::uint16_t id, const std::string& body) {
        if (mutator.below(kOverTheSocket) == 0 && server().pushBody(id, body)) return;
        std::string frame(WireFrame::kIdSize, '\0');
        WireFrame::writeU16(reinterpret_cast<unsigned char*>(frame.data()), id);
        frame += body;
        const NetworkPacket packet(reinterpret_cast<const unsigned char*>(frame.data()),
                                   static_cast<std::uint16_t>(frame.size()));
        MessageHandle::getInstance()->handSocketPacket(packet);
    }

    // The hostile messages, then a fresh login.
    void beHostile() {
        const std::vector<Handled> handled = handledMessages();
        ASSERT_FALSE(handled.empty()) << "the message table bound nothing";
        ASSERT_THAT(MessageMutator::unknownStructures(), testing::IsEmpty()) << "the protocol's typed updates changed";
        const long steps = stepsOfRun();
        std::cout << "hostile server: seed " << seed << ", " << steps << " messages over " << handled.size()
                  << " handled kinds (VAXEL_HOSTILE_SEED=" << seed << " plays it again)" << std::endl;
        SCOPED_TRACE("seed " + std::to_string(seed));
        allowAnyWarning();
        const auto started = std::chrono::steady_clock::now();
        for (long step = 0; step < steps; ++step) {
            const Handled& message = handled[mutator.below(handled.size())];
            const std::string body = mutator.body(*message.type);
            const auto before = std::chrono::steady_clock::now();
            deliver(message.id, body);
            if (mutator.below(kTwice) == 0) deliver(message.id, body);
            frames(1);
            if ((step + 1) % kStepsPerPause == 0) advance(0.25s);
            ASSERT_LT(std::chrono::steady_clock::now() - before, kHangLimit)
                << "hung on step " << step << ", message " << message.type->name() << ", seed " << seed;
            if ((step + 1) % kStepsPerProgress == 0) {
                const std::chrono::duration<double> sofar = std::chrono::steady_clock::now() - started;
                std::cout << "hostile server: " << step + 1 << " messages in " << sofar.count() << " s" << std::endl;
            }
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cout << "hostile server: " << steps << " messages in " << took.count() << " s" << std::endl;

        leaveGame();
        {
            const auto lock = server().server().lock();
            server().server().resetPlayer();
        }
        ASSERT_TRUE(enterGameOnServer()) << "no fresh login after the hostile messages, seed " << seed;
        EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_roleId, sample::SamplePlayer::kRoleId) << "seed " << seed;
    }

    const std::uint64_t seed = seedOfRun();
    MessageMutator mutator{seed};
};

TEST_F(HostileServer, AtTheHomeBase) {
    beHostile();
}

TEST_F(HostileServer, OnTheWorldMap) {
    tap("btn_world");
    advance(kSettle);
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    beHostile();
}

}  // namespace
