// A hostile server: with the home base or the world map open, every message the client handles (as the message
// table bound them) arrives cut short, as random bytes, or well formed with extreme values, unasked and sometimes
// twice, and now and then another player's chat line as long as a frame carries, of the costly kinds of text. The third
// test opens every screen of the screen table in turn, as the gallery opens it, and sends each its share of the stream
// while it is open and drawn: half of it the answers to what the screen asked as it opened, with now and then a tap on
// one of its widgets, so that the screens' own handling of answers, layer messages and typed updates is attacked and
// not only the proxies'. The client must neither crash nor hang nor trip the sanitizers, and a fresh login afterwards
// must work. The fourth sends every handled message unasked and twice, and answers twice each request whose answer
// opens a popup: no answer may open a popup nobody asked for, nor a second copy of one.
//
// Seeded: a failure prints the seed, and VAXEL_HOSTILE_SEED plays that run again. VAXEL_HOSTILE_STEPS sets the
// number of messages of each test (the default keeps CI at about a minute); over every screen they are shared out
// among the screens.
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "battle/state/PVEProxy.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Popups.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "guild/state/HelpProxy.h"
#include "home/screens/CastleLayer.h"
#include "journeys/GallerySamples.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"
#include "support/ExtremeMessage.h"
#include "support/HandledMessages.h"
#include "support/Journey.h"
#include "support/MessageMutator.h"
#include "support/Monkey.h"
#include "world/screens/BigMapLayer.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 3s;
// Each of the two tests runs this many messages in CI, about half a minute under the sanitizers.
constexpr long kDefaultSteps = 8000;
// Every so many messages the clock moves on and what the client asked meanwhile is answered.
constexpr long kStepsPerPause = 50;
// One in so many messages goes over the socket rather than straight to the registry.
constexpr std::size_t kOverTheSocket = 8;
// One in so many arrives twice.
constexpr std::size_t kTwice = 4;
// Every so many messages, another player's chat line as long as a frame carries, of one of the costly kinds of text
// in turn, on one channel in turn.
constexpr long kStepsPerCostlyLine = 400;
// Long runs report how far they got every so many messages.
constexpr long kStepsPerProgress = 100000;
// Over every screen: one in so many messages is an answer to what the screen asked, when it asked anything.
constexpr std::size_t kAimedAtTheScreen = 2;
// The screen is drawn after so many messages, and one of its widgets tapped after so many.
constexpr long kStepsPerDrawing = 10;
constexpr long kStepsPerTap = 8;
// A screen's answers are the handled messages whose names share a stem of at least this length with a request
// it sent ("RankInfo" in MsgC2SReqRankInfo and MsgS2CAckRankInfo).
constexpr std::size_t kShortestStem = 4;
// The message index names each wire id after its message, behind this.
constexpr std::string_view kIdPrefix = "MSG_";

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

using Handled = HandledMessage;

// What a message's name says after its direction and its kind: "RankInfo" for MsgC2SReqRankInfo and for
// MsgS2CAckRankInfo.
std::string_view stemOf(std::string_view name) {
    for (const std::string_view prefix : {"MsgC2SReq", "MsgC2S", "MsgS2CAck", "MsgS2CRes", "MsgS2CNotify", "MsgS2C"}) {
        if (name.starts_with(prefix)) return name.substr(prefix.size());
    }
    return name;
}

// The handled messages that answer any of the requests: those whose stems hold one another.
std::vector<Handled> answersTo(const std::vector<sample::ReceivedFrame>& requests,
                               const std::vector<Handled>& handled) {
    std::set<std::string> stems;
    for (const auto& request : requests) {
        const std::string& name = MsgProto::MsgIndex_Name(static_cast<MsgProto::MsgIndex>(request.id));
        if (name.starts_with(kIdPrefix)) stems.emplace(stemOf(std::string_view(name).substr(kIdPrefix.size())));
    }
    std::erase_if(stems, [](const std::string& stem) { return stem.size() < kShortestStem || stem == "HeartBeat"; });
    std::vector<Handled> answers;
    for (const Handled& message : handled) {
        const std::string_view stem = stemOf(message.type->name());
        const bool related = std::ranges::any_of(stems, [stem](const std::string& asked) {
            return stem.size() >= kShortestStem && (stem.find(asked) != std::string_view::npos ||
                                                    std::string_view(asked).find(stem) != std::string_view::npos);
        });
        if (related) answers.push_back(message);
    }
    return answers;
}

class HostileServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        showHomeBase(kSettle);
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
        handToRegistry(id, body);
    }

    // One hostile message, sometimes twice, and the frame after it; every so often the clock moves on and what the
    // client asked meanwhile is answered. A hang is left to the test runner's limit: the seed and the progress lines
    // say where it was.
    void sendHostile(const Handled& message) {
        const std::string body = mutator.body(*message.type);
        deliver(message.id, body);
        if (mutator.below(kTwice) == 0) deliver(message.id, body);
        ++m_sent;
        if (m_sent % kStepsPerCostlyLine == 0) sendCostlyLine();
        frames(1);
        if (m_sent % kStepsPerPause == 0) advance(0.25s);
        if (m_sent % kStepsPerProgress == 0) {
            const std::chrono::duration<double> sofar = std::chrono::steady_clock::now() - m_started;
            std::cout << "hostile server: " << m_sent << " messages in " << sofar.count() << " s" << std::endl;
        }
    }

    void sendCostlyLine() {
        constexpr std::uint32_t kFirstId = 3000000;
        constexpr std::uint32_t kSender = 4242;
        constexpr int kChannels = 3;
        const auto turn = static_cast<std::size_t>(m_sent / kStepsPerCostlyLine);
        const extreme::Costly kind = extreme::kCostlyKinds[turn % std::size(extreme::kCostlyKinds)];
        const int channel = static_cast<int>(turn % kChannels);
        deliver(static_cast<std::uint16_t>(MsgProto::MSG_MsgS2CRecvTalk),
                extreme::costlyChatLine(kind, extreme::kCostlyLineBytes, channel,
                                        kFirstId + static_cast<std::uint32_t>(turn), kSender,
                                        RoleProxy::getInstance()->m_roleInfo.m_roleId));
    }

    // Every handled kind, once the run has said its seed.
    std::vector<Handled> startHostile(const std::string& over) {
        std::vector<Handled> handled = handledMessages();
        EXPECT_FALSE(handled.empty()) << "the message table bound nothing";
        EXPECT_THAT(MessageMutator::unknownStructures(), testing::IsEmpty()) << "the protocol's typed updates changed";
        std::cout << "hostile server: seed " << seed << ", " << stepsOfRun() << " messages over " << handled.size()
                  << " handled kinds" << over << " (VAXEL_HOSTILE_SEED=" << seed << " plays it again)" << std::endl;
        allowAnyWarning();
        m_started = std::chrono::steady_clock::now();
        return handled;
    }

    void tellTime() {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_started;
        std::cout << "hostile server: " << m_sent << " messages in " << took.count() << " s" << std::endl;
    }

    // After the hostile messages: the player's state afresh on the server and a new login, which must work.
    void loginAfresh() {
        leaveGame();
        {
            const auto lock = server().server().lock();
            server().server().resetPlayer();
        }
        ASSERT_TRUE(enterGameOnServer()) << "no fresh login after the hostile messages, seed " << seed;
        EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_roleId, sample::SamplePlayer::kRoleId) << "seed " << seed;
    }

    // The hostile messages, then a fresh login.
    void beHostile() {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Handled> handled = startHostile("");
        ASSERT_FALSE(handled.empty());
        const long steps = stepsOfRun();
        for (long step = 0; step < steps; ++step) {
            sendHostile(handled[mutator.below(handled.size())]);
            if (HasFatalFailure()) return;
        }
        tellTime();
        loginAfresh();
    }

    // ---- Over every screen ----

    // Back in the game when the stream or a tap took the player out of it (a kick, a lost connection, the login
    // or the loading screen), as a new launch would be.
    void stayInGame() {
        const auto login = LoginProxy::getInstance();
        if (NetworkManager::getInstance()->isConnect() && login->m_isInGame && !isShown(LoadingLayer::getKey()) &&
            !isShown(LoginLayer::getKey()))
            return;
        ++m_relogins;
        leaveGame();
        login->m_reconnectAlertShown = false;
        login->m_reconnectCount = 0;
        login->m_exitConfirmOpen = false;
        director().getTouchDispatcher().cancelAllTouches();
        ASSERT_TRUE(enterGameOnServer()) << "no login between two screens, seed " << seed;
    }

    // A scene of its own for the next screen, as the gallery gives each.
    static void freshScene() {
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // One frame that is drawn, as the window draws it.
    static void drawnFrame() {
        engine::clock::advance(kFrameSeconds);
        director().stepFrame(static_cast<float>(kFrameSeconds), true);
    }

    // A tap through the touch path on one of the screen's widgets, when it still shows any.
    void tapOneOf(const std::string& screen) {
        const engine::Node* root = find(screen);
        if (!root) return;
        std::vector<const engine::Node*> touchable;
        Monkey::collectTouchables(*root, touchable);
        if (touchable.empty()) return;
        const engine::Node& widget = *touchable[mutator.below(touchable.size())];
        const engine::Size size = widget.getContentSize();
        const engine::Vec2 at = widget.convertToWorldSpace({size.width / 2, size.height / 2});
        director().getTouchDispatcher().touchBegan(kFingerId, at);
        frames(1);
        director().getTouchDispatcher().touchEnded(kFingerId, at);
        frames(1);
    }

    // The screen of the key opened as the gallery opens it, then its share of the stream while it is open.
    void attackScreen(const std::string& key, long share, const std::vector<Handled>& handled) {
        SCOPED_TRACE("screen \"" + key + "\", seed " + std::to_string(seed));
        stayInGame();
        if (HasFatalFailure()) return;
        freshScene();
        server().server().clearReceived();
        const auto& samples = GallerySample::all();
        const auto found = samples.find(key);
        const GallerySample* sample = found != samples.end() ? &found->second : nullptr;
        if (sample) {
            sample->open(*this);
        } else {
            open(key);
        }
        advance(sample ? sample->settle : std::chrono::duration<double>(1s));
        const std::string shownAs = sample && !sample->shownAs.empty() ? sample->shownAs : key;
        if (isShown(shownAs)) {
            ++m_screensShown;
        } else {
            m_notShown.push_back(key);
        }
        const std::vector<Handled> aimed = answersTo(server().server().receivedFrames(), handled);
        m_aimedKinds += aimed.size();
        drawnFrame();
        for (long step = 0; step < share; ++step) {
            const bool atTheScreen = !aimed.empty() && mutator.below(kAimedAtTheScreen) == 0;
            sendHostile(atTheScreen ? aimed[mutator.below(aimed.size())] : handled[mutator.below(handled.size())]);
            if (HasFatalFailure()) return;
            if ((step + 1) % kStepsPerDrawing == 0) drawnFrame();
            if ((step + 1) % kStepsPerTap == 0) tapOneOf(shownAs);
        }
        drawnFrame();
    }

    const std::uint64_t seed = seedOfRun();
    MessageMutator mutator{seed};
    long m_sent = 0;
    std::chrono::steady_clock::time_point m_started;
    // Over every screen: how many were shown when their share began, which were not, how many answers the
    // screens' requests named in all, and how often the player had to log in again.
    int m_screensShown = 0;
    std::vector<std::string> m_notShown;
    std::size_t m_aimedKinds = 0;
    int m_relogins = 0;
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

// Every screen of the table, each with its share of the messages; a screen added to the table joins by itself.
TEST_F(HostileServer, OverEveryScreen) {
    const std::vector<std::string> keys = UIFactory::getInstance()->getKeys();
    ASSERT_FALSE(keys.empty());
    const std::vector<Handled> handled = startHostile(", " + std::to_string(keys.size()) + " screens");
    ASSERT_FALSE(handled.empty());
    const long steps = stepsOfRun();
    const long screens = static_cast<long>(keys.size());
    for (long index = 0; index < screens; ++index) {
        const long share = steps / screens + (index < steps % screens ? 1 : 0);
        attackScreen(keys[static_cast<std::size_t>(index)], share, handled);
        if (HasFatalFailure()) return;
    }
    tellTime();
    std::cout << "hostile server: " << m_screensShown << " of " << screens << " screens shown as their share began, "
              << m_aimedKinds << " answers aimed at them, " << m_relogins << " logins again" << std::endl;
    for (const std::string& key : m_notShown) std::cout << "  not shown: " << key << std::endl;
    loginAfresh();
}

// A popup that an answer opens is the player's: every handled message, well formed at its extremes and as the
// mutator makes it, arrives unasked and twice, and none may open a popup; then each request whose answer opens one
// is answered twice by the server, and one popup opens.
TEST_F(HostileServer, AnswersOpenAPopupOnlyForThePlayersOwnRequestAndOnlyOnce) {
    const std::vector<Handled> handled = handledMessages();
    ASSERT_FALSE(handled.empty()) << "the message table bound nothing";
    std::cout << "hostile server: " << handled.size() << " handled kinds, each unasked and twice (seed " << seed << ")"
              << std::endl;
    allowAnyWarning();
    const auto ui = UIManager::getInstance();
    std::vector<std::string> opened;
    for (const Handled& message : handled) {
        std::vector<std::string> bodies = extreme::bodies(*message.type, extreme::Form::largest);
        bodies.push_back(mutator.body(*message.type, MessageMutator::Form::extreme));
        for (const std::string& body : bodies) {
            handToRegistry(message.id, body);
            handToRegistry(message.id, body);
            frames(1);
            for (const BaseLayer* popup : ui->getPopups())
                opened.push_back(message.type->name() + " opened " + popup->getName());
            Utils::removePopup(true);
            frames(1);
            stayInGame();
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_THAT(opened, testing::IsEmpty()) << "seed " << seed;

    struct Asked {
        const char* what;
        std::function<void()> ask;
        std::string popup;
    };
    const Asked requests[] = {
        {"the armies stationed at the city", [] { HelpProxy::getInstance()->requestHelpList(); },
         HelpProxy::kStationedLayer},
        {"a member's city to reinforce",
         [] { HelpProxy::getInstance()->requestHelpInfo(sample::SampleWorld::kMemberCityId, HelpProxy::TK_city); },
         HelpProxy::kSendLayer},
        {"a challenge of the dungeon's first monster",
         [] {
             MsgProto::MsgC2SReqChallenge challenge;
             challenge.set_m_is_challenge(true);
             auto& pve = *challenge.mutable_m_pveinfo();
             pve.mutable_m_pos()->set_m_x(sample::SampleWorld::kDungeonX);
             pve.mutable_m_pos()->set_m_y(sample::SampleWorld::kDungeonY);
             pve.set_m_monsterid(1001);
             // An army of the city's own soldiers, as the troop selection sends.
             auto& army = *pve.add_m_soldier();
             army.set_m_usoldierid(1001);
             army.set_m_usoldiernum(700);
             PVEProxy::getInstance()->requestChallenge(std::move(challenge));
         },
         PVEProxy::kFirstKillLayer},
    };
    stayInGame();
    ASSERT_FALSE(HasFatalFailure());
    server().server().setAnswering(sample::SampleServer::Answering::twice);
    for (const Asked& request : requests) {
        SCOPED_TRACE(request.what);
        request.ask();
        advance(kSettle);
        const auto popups = ui->getPopups();
        EXPECT_EQ(std::count_if(popups.begin(), popups.end(),
                                [&](const BaseLayer* popup) { return popup->getName() == request.popup; }),
                  1);
        Utils::removePopup(true);
        advance(1s);
    }
    server().server().setAnswering(sample::SampleServer::Answering::normally);
    loginAfresh();
}

}  // namespace
