// Every screen of the screen table against the local server, opened as the gallery opens it, and its request (the
// one it sends as it opens, else the one of the first of its widgets whose tap asks the server) made three times
// over: answered as the server answers it, with every message of the answer sent twice, and with the answer lost
// and the connection dropped while the screen waits for it. With the answer twice a screen must look as it does
// with it once (no row twice, no count doubled). With the answer lost it must come through the silent reconnect
// usable: no waiting overlay left, no alert, the same tap asking again, and opened afresh it must look as after a
// plain answer. Before each tap the server's player starts over, so that the tap finds the same game each time.
//
// The table is walked in a few shards, each a test of its own, so that ctest runs them side by side.
#include <gmock/gmock.h>

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "account/screens/LoadingLayer.h"
#include "account/state/LoginProxy.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "engine/base/Clock.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "net/connection/NetworkLoadingLayer.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "server/SampleServer.h"
#include "support/Journey.h"
#include "support/Monkey.h"

using namespace std::chrono_literals;
using Answering = sample::SampleServer::Answering;

namespace {

constexpr int kShards = 4;
constexpr auto kSettle = 1s;
// A screen that asks nothing as it opens has this many of its widgets tried for a tap that asks.
constexpr std::size_t kTapTries = 10;
// The button of a question that goes on with what was asked.
constexpr const char* kConfirm = "btn_confirm";
// Longer than the passing effects that an answer to a tap plays.
constexpr auto kEffectsSeconds = 3s;
// Longer than any cooldown the client counts by itself between two sends.
constexpr double kCooldownSeconds = 11;
// A failure tells this many of the differences.
constexpr std::size_t kTold = 12;

// What a screen shows: each shown node by its name and, for the texts, what it reads; a row shown twice or a
// count doubled makes two of these differ.
using Shape = std::multiset<std::string>;

std::string textOfNode(const engine::Node& node) {
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return text->getString();
    if (const auto* text = dynamic_cast<const engine::TextBMFont*>(&node)) return text->getString();
    if (const auto* field = dynamic_cast<const engine::TextField*>(&node)) return field->getString();
    if (const auto* box = dynamic_cast<const engine::EditBox*>(&node)) return box->getText();
    if (const auto* button = dynamic_cast<const engine::Button*>(&node)) return button->getTitleText();
    return {};
}

// A text that shows a time of day or a countdown reads differently a second later, and so does the stock of the
// super mine that the guild gathers from: their figures are left out.
std::string withoutClock(const std::string& name, std::string text) {
    static const std::regex clock("[0-9]:[0-9][0-9]");
    if (name == "superMineTimeTxt" || std::regex_search(text, clock))
        std::ranges::replace_if(text, [](char c) { return c >= '0' && c <= '9'; }, '#');
    return text;
}

void collectShape(const engine::Node& node, Shape& shape) {
    // A passing prompt tells of each answer as it comes, and goes by itself.
    if (!node.isVisible() || node.getName() == PropmtLayer::getKey()) return;
    shape.insert(node.getName() + "=" + withoutClock(node.getName(), textOfNode(node)));
    for (const auto& child : node.getChildren()) collectShape(*child, shape);
}

// What one shape holds and the other does not, a few lines of it.
std::string difference(const Shape& expected, const Shape& shown) {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    std::ranges::set_difference(expected, shown, std::back_inserter(missing));
    std::ranges::set_difference(shown, expected, std::back_inserter(extra));
    std::ostringstream told;
    const auto tell = [&told](const char* what, const std::vector<std::string>& lines) {
        if (lines.empty()) return;
        told << "\n  " << what << " (" << lines.size() << "):";
        for (std::size_t i = 0; i < std::min(kTold, lines.size()); ++i) told << " [" << lines[i] << "]";
    };
    tell("missing", missing);
    tell("extra", extra);
    return told.str();
}

// The requests among frames the server received: everything but the connection's own upkeep.
std::set<std::uint16_t> requestsIn(const std::vector<sample::ReceivedFrame>& frames, std::size_t from) {
    static const std::set<std::uint16_t> upkeep = {
        sample::SampleServer::idOf(*MsgProto::MsgC2SHeartBeat::descriptor()),
        sample::SampleServer::idOf(*MsgProto::MsgC2SReqTime::descriptor()),
    };
    std::set<std::uint16_t> ids;
    for (std::size_t i = from; i < frames.size(); ++i) {
        if (!upkeep.contains(frames[i].id)) ids.insert(frames[i].id);
    }
    return ids;
}

class LostAnswers : public Journey, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Journey::SetUp();
        // What the launch plugs in, so that the error notices show as they do for a player.
        plugHooks();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
    }

    void TearDown() override {
        game().setAnswering(Answering::normally);
        leaveGameOnServer();
        Journey::TearDown();
    }

    sample::SampleServer& game() { return server().server(); }

    // A scene of its own for the next opening, as the gallery gives each screen.
    static void freshScene() {
        director().getTouchDispatcher().cancelAllTouches();
        director().getKeyboard().clearFocus();
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // The screen of the key opened in a fresh scene as the gallery opens it, answered as the server is told.
    void openAnswered(const std::string& key, Answering answering) {
        freshScene();
        // Each opening starts from the same player: the samples seed parts of the record, and the reconnect
        // brings the server's record back.
        RoleProxy::getInstance()->m_roleInfo = m_role;
        // The guild hall asks for its members at most every ten seconds; each opening here is its first.
        GuildProxy::getInstance()->m_guildInfo.m_lastReqMemTime = 0;
        // Every packet that comes takes the waiting overlay down, the heartbeat's answer as well: the overlay opens
        // right after a heartbeat was answered, so that the next one is not due while it is looked at.
        if (key == NetworkLoadingLayer::getKey()) {
            NetworkManager::getInstance()->startHeartbeat();
            advance(kSettle);
        }
        game().setAnswering(answering);
        const auto& samples = GallerySample::all();
        const auto sample = samples.find(key);
        if (sample != samples.end()) {
            sample->second.open(*this);
        } else {
            open(key);
        }
        advance(sample != samples.end() ? sample->second.settle : std::chrono::duration<double>(kSettle));
        game().setAnswering(Answering::normally);
    }

    static Shape shapeNow() {
        Shape shape;
        if (const engine::Node* scene = director().getRunningScene()) collectShape(*scene, shape);
        return shape;
    }

    static std::string shownAs(const std::string& key) {
        const auto& samples = GallerySample::all();
        const auto sample = samples.find(key);
        return sample != samples.end() && !sample->second.shownAs.empty() ? sample->second.shownAs : key;
    }

    // The centres of the screen's touchable widgets, in drawing order, at most kTapTries of them.
    std::vector<engine::Vec2> tapPoints(const std::string& name) const {
        std::vector<engine::Vec2> points;
        const engine::Node* screen = find(name);
        if (!screen) return points;
        std::vector<const engine::Node*> touchables;
        Monkey::collectTouchables(*screen, touchables);
        for (const engine::Node* node : touchables) {
            if (points.size() == kTapTries) break;
            const engine::Size size = node->getContentSize();
            points.push_back(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
        return points;
    }

    // A tap at a point, or on the front-most confirm button.
    using Step = std::optional<engine::Vec2>;
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step) {
                tapAt(*step);
            } else {
                tap(kConfirm);
            }
            advance(kSettle);
        }
    }

    // The key of the popup pushed last, or nothing.
    static std::string frontPopup() {
        const auto popups = UIManager::getInstance()->getPopups();
        return popups.empty() ? std::string() : popups.back()->getLayerKey();
    }

    static void tapAt(engine::Vec2 point) {
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(kFingerId, point);
        frames(1);
        touches.touchEnded(kFingerId, point);
        frames(1);
    }

    // The server's player as it starts and the client's record from it, so that what a tap changed on the server
    // (gold spent, a reward taken) is undone before the same tap is made again.
    void startOver() {
        // Past the cooldowns that the client counts itself (a guild share, a chat line), without drawing the frames.
        engine::clock::advance(kCooldownSeconds);
        {
            const auto held = game().lock();
            game().resetPlayer();
        }
        ASSERT_TRUE(dropAndReconnect()) << "no reconnect after the server started over";
        m_role = RoleProxy::getInstance()->m_roleInfo;
    }

    void walk(const std::string& key);
    void checkAnswers(const std::string& key, const std::function<void()>& ask);

    int asking = 0;
    int tapping = 0;
    // The screens that asked nothing, opened or tapped.
    std::vector<std::string> silent;
    DataStruct::RoleInfo m_role;
    // The screen as the last opening before a tap showed it.
    Shape m_opened;
};

void LostAnswers::walk(const std::string& key) {
    const std::string name = shownAs(key);
    m_role = RoleProxy::getInstance()->m_roleInfo;

    const std::size_t before = game().receivedFrames().size();
    openAnswered(key, Answering::normally);
    ASSERT_TRUE(isShown(name)) << "the screen did not open";
    if (!requestsIn(game().receivedFrames(), before).empty()) {
        ++asking;
        checkAnswers(key, {});
        return;
    }
    // A screen that asks nothing as it opens asks on a tap: the first of its widgets whose tap sends a request, or
    // opens a question whose confirm button does; else one of the popup that the first such tap opens over it.
    std::optional<std::vector<Step>> opener;
    std::string openedOver;
    const auto tryTaps = [&](const std::vector<Step>& before, const std::vector<engine::Vec2>& points) {
        for (const engine::Vec2 point : points) {
            std::vector<Step> steps = before;
            steps.push_back(point);
            openAnswered(key, Answering::normally);
            const std::size_t opened = game().receivedFrames().size();
            const int confirms = countShown(kConfirm);
            const std::string under = frontPopup();
            play(steps);
            if (requestsIn(game().receivedFrames(), opened).empty() && countShown(kConfirm) > confirms) {
                steps.push_back(std::nullopt);
                play({std::nullopt});
            }
            if (!requestsIn(game().receivedFrames(), opened).empty()) return std::optional(steps);
            const std::string front = frontPopup();
            if (!opener && before.empty() && !front.empty() && front != under && front != PropmtLayer::getKey()) {
                opener = steps;
                openedOver = front;
            }
        }
        return std::optional<std::vector<Step>>();
    };
    std::optional<std::vector<Step>> found = tryTaps({}, tapPoints(name));
    if (!found && opener) {
        openAnswered(key, Answering::normally);
        play(*opener);
        found = tryTaps(*opener, tapPoints(openedOver));
    }
    if (!found) {
        silent.push_back(key);
        return;
    }
    ++tapping;
    std::string told = "the taps at";
    for (const Step& step : *found)
        told += step ? " (" + std::to_string(step->x) + ", " + std::to_string(step->y) + ")" : " and the confirm";
    SCOPED_TRACE(told);
    checkAnswers(key, [this, steps = *found] { play(steps); });
}

// The screen's request, made by `ask` on the opened screen (or by the opening itself when there is none), answered
// once, twice, and not at all with the connection dropped meanwhile, and then once more.
void LostAnswers::checkAnswers(const std::string& key, const std::function<void()>& ask) {
    const std::string name = shownAs(key);
    const auto answered = [&](Answering answering) {
        if (!ask) {
            openAnswered(key, answering);
            return;
        }
        startOver();
        openAnswered(key, Answering::normally);
        m_opened = shapeNow();
        game().setAnswering(answering);
        ask();
        advance(kSettle);
        game().setAnswering(Answering::normally);
        // What an answer plays for a moment (a figure that floats up, a burst) has played out.
        advance(kEffectsSeconds);
    };

    answered(Answering::normally);
    const Shape once = shapeNow();

    answered(Answering::twice);
    const Shape twice = shapeNow();
    EXPECT_TRUE(once == twice) << "the screen looks other with its answer twice:" << difference(once, twice);

    // The screen may go by itself meanwhile (a prompt's time is up, the job it follows is not in the new role), but
    // nothing may be left waiting, and the reconnect asks the player nothing.
    answered(Answering::never);
    const int alerts = countShown(AlertLayer::getKey());
    const bool unchangedByTap = shapeNow() == m_opened;
    ASSERT_TRUE(dropAndReconnect()) << "no reconnect after the drop";
    EXPECT_EQ(countShown(AlertLayer::getKey()), alerts) << "the silent reconnect asked the player";
    if (key != NetworkLoadingLayer::getKey())
        EXPECT_FALSE(isShown(NetworkLoadingLayer::getKey())) << "the waiting overlay stayed";
    // A screen that waits for the answer to a tap, showing nothing new meanwhile nor after the reconnect, is not
    // left waiting for the one that was lost: the same tap asks again.
    if (ask && unchangedByTap && shapeNow() == m_opened) {
        const std::size_t before = game().receivedFrames().size();
        engine::clock::advance(kCooldownSeconds);
        ask();
        advance(kSettle);
        EXPECT_FALSE(requestsIn(game().receivedFrames(), before).empty())
            << "after the lost answer the same tap asks nothing";
    }

    answered(Answering::normally);
    // A tap may close the screen; the opening alone must show it.
    if (!ask) EXPECT_TRUE(isShown(name)) << "the screen did not open again after its answer was lost";
    const Shape again = shapeNow();
    EXPECT_TRUE(once == again) << "after the lost answer, the screen looks other:" << difference(once, again);
}

TEST_P(LostAnswers, EveryScreenRecoversFromALostAndARepeatedAnswer) {
    const auto keys = UIFactory::getInstance()->getKeys();
    ASSERT_FALSE(keys.empty());
    int walked = 0;
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < keys.size(); index += kShards) {
        const std::string& key = keys[index];
        // The loading screen is a new launch: it resets the game as it is built (the launch journeys drop its
        // connection and lose its login on purpose).
        if (key == LoadingLayer::getKey()) continue;
        SCOPED_TRACE("screen \"" + key + "\"");
        walk(key);
        ++walked;
    }
    std::cout << "lost answers, shard " << GetParam() << ": " << walked << " screens, " << asking
              << " of them ask the server as they open, " << tapping << " on a tap; asking nothing:";
    for (const std::string& key : silent) std::cout << " \"" << key << "\"";
    std::cout << std::endl;
}

// Where the overlay falls in the walk decides how soon the connection's next heartbeat is due; one due while it is
// looked at must not make it look unopened.
TEST_F(LostAnswers, TheWaitingOverlayOpensWithAHeartbeatDue) {
    const int dueIn = 1;
    NetworkManager::getInstance()->addBeatSecond(static_cast<int>(NetworkManager::kHeartbeatInterval) - dueIn);
    SCOPED_TRACE("the waiting overlay");
    walk(std::string(NetworkLoadingLayer::getKey()));
}

INSTANTIATE_TEST_SUITE_P(Shard, LostAnswers, testing::Range(0, kShards));

}  // namespace
