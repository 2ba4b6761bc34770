// The waiting overlay, from the built resources: it shows on the UI manager's requests and on a request that asks
// for it, and goes when the answer arrives or the connection closes.
#include "net/connection/NetworkLoadingLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgIndex.pb.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/NetworkLoading.h"
#include "core/message/ProtoSend.h"
#include "engine/BuiltResources.h"
#include "engine/SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/NetworkPacket.h"
#include "support/GameReset.h"

namespace {

// Drives the overlay through the real UI manager, layer factory and event manager, with nothing in
// between replaced. Before each test the fixture clears the singletons, registers the layer and
// its one text, and starts the UI on a fresh scene. The tests then send a message, a packet or a
// close, and look at once at the children of the top layer. No frames are run, so each effect has
// to be complete when the call that causes it returns.
class NetworkLoadingLayerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        resetGame();
        m_network = plugNetworkManager();
        m_res.emplace();
        resetWorld();
        UIFactory::getInstance()->registerLayer<NetworkLoadingLayer>();
        Localization::getInstance()->addLocalization("waiting.NetworkLoadingLayer", "Waiting for the server…");
        ui().startGame(engine::Scene::create());
        // Subscribed last, so warnings logged while the resources load and the UI starts are not
        // collected.
        m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        // The observer captures this and writes to warnings, so it is cancelled before the
        // teardown can log anything. The world goes next, while the resources its layers were
        // built from still exist.
        m_log.cancel();
        resetWorld();
        m_res.reset();
        SceneFixture::TearDown();
    }

    static UIManager& ui() { return *UIManager::getInstance(); }
    static void ask(int state) {
        // The message is a local passed by reference: it has to be handled before this function
        // returns.
        NetworkLoading message(state);
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
    }
    // The overlays in the top layer.
    static int shown() {
        // Counts direct children by type rather than asking getNetworkLoading(), which returns a
        // single pointer and could not reveal a second overlay.
        int count = 0;
        for (const auto& child : ui().getTopLayer()->getChildren()) {
            if (dynamic_cast<NetworkLoadingLayer*>(child.get())) ++count;
        }
        return count;
    }

    std::vector<std::string> warnings;

private:
    static void resetWorld() {
        UIManager::getInstance()->reset();
        UIFactory::getInstance()->clear();
        UiHooks::getInstance()->clear();
        Localization::getInstance()->clear();
    }

    std::optional<BuiltResources> m_res;
    engine::Subscription m_network;
    engine::Subscription m_log;
};

TEST_F(NetworkLoadingLayerTest, ShowsOnceWithItsLoopingSpinnerAndHidesOnRequest) {
    ask(NetworkLoading::S_show);
    ask(NetworkLoading::S_show);
    ASSERT_EQ(shown(), 1);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    auto* overlay = dynamic_cast<NetworkLoadingLayer*>(ui().getNetworkLoading());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLayerKey(), "csd/NetworkLoadingLayer.csb");
    EXPECT_EQ(overlay->widget<engine::Text>("word_waiting").getString(), "Waiting for the server…");

    engine::Panel* middle = overlay->getMiddlePanel();
    ASSERT_NE(middle, nullptr);
    engine::SkeletonAnimation* spinner = nullptr;
    // The spinner is found by its type, among the direct children of the middle panel.
    for (const auto& child : middle->getChildren()) {
        if (auto* found = dynamic_cast<engine::SkeletonAnimation*>(child.get())) spinner = found;
    }
    ASSERT_NE(spinner, nullptr);
    // The spinner sits at the panel's centre: a panel of 200 by 100 would put it at (100, 50).
    EXPECT_EQ(spinner->getPosition(),
              (engine::Vec2{middle->getContentSize().width / 2, middle->getContentSize().height / 2}));
    ASSERT_NE(spinner->getCurrent(0), nullptr);
    EXPECT_TRUE(spinner->getCurrent(0)->isLoop());
    EXPECT_EQ(spinner->getCurrent(0)->getAnimation().name, "idle");

    ask(NetworkLoading::S_hide);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(ui().getNetworkLoading(), nullptr);
    // A hide with no overlay up must leave nothing behind: if hides were counted, this one would
    // cancel the show that follows.
    ask(NetworkLoading::S_hide);
    ask(NetworkLoading::S_show);
    EXPECT_EQ(shown(), 1) << "a new overlay for each showing";
}

TEST_F(NetworkLoadingLayerTest, ARequestThatAsksForItShowsItUntilAPacketArrivesOrTheConnectionCloses) {
    // No connection is made in this test, so the overlay depends on the request's flag alone and
    // the answer is handed straight to MessageHandle.
    auto network = NetworkManager::getInstance();
    const auto send = [](bool withLoading) {
        ProtoSend request(std::make_unique<MsgProto::MsgC2SHeartBeat>(), withLoading);
        EventManager::getInstance()->dipatcherEvent(EventManager::kNetworkChannel, request);
    };
    send(false);
    EXPECT_EQ(shown(), 0);
    send(true);
    EXPECT_EQ(shown(), 1);

    // The packet is the message id alone, low byte first and without a length prefix: an id of 108
    // gives 0x6C, 0x00.
    const unsigned char heartbeat[] = {static_cast<unsigned char>(MsgProto::MSG_MsgS2CHeartBeat & 0xff),
                                       static_cast<unsigned char>(MsgProto::MSG_MsgS2CHeartBeat >> 8)};
    MessageHandle::getInstance()->handSocketPacket(NetworkPacket(heartbeat, sizeof heartbeat));
    EXPECT_EQ(shown(), 0);

    // Puts the overlay up again, so that the close is tested apart from the packet.
    send(true);
    EXPECT_EQ(shown(), 1);
    network->close();
    EXPECT_EQ(shown(), 0);
}

}  // namespace
