// The monkey: a seeded stream of random gestures over the whole client against the local server, from the home
// base and the world map into every screen of the screen table (opened by key, as the gallery opens them, and by
// the monkey's own taps). Nothing may crash, hang or trip the sanitizers, and no layer may keep the input: once
// the monkey stops and the client has settled, with its popups closed and any newbie guide it started followed to its
// end, a tap on the HUD must still reach the HUD.
// The run prints its seed on failure; VAXEL_MONKEY_SEED repeats one, VAXEL_MONKEY_STEPS makes it longer and
// VAXEL_MONKEY_MINUTES ends a long one early, with its checks, to fit the time there is.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/state/LoadingProxy.h"
#include "account/state/LoginProxy.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "commerce/screens/FBBindGiftLayer.h"
#include "config/ItemManager.h"
#include "config/rows/CityBuffItem.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "journeys/GallerySamples.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/NetworkLoadingLayer.h"
#include "net/connection/NetworkManager.h"
#include "player/screens/UseItemLayer.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/screens/TechnologyLayer.h"
#include "progress/state/GuideStepCtl.h"
#include "progress/state/NewGuideProxy.h"
#include "server/Features.h"
#include "server/WorldModel.h"
#include "support/Journey.h"
#include "support/Monkey.h"
#include "support/ScreenReach.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/MapDistanceLayer.h"

using namespace std::chrono_literals;

namespace {

// About a minute under the sanitizers.
constexpr long kDefaultSteps = 2000;
constexpr auto kSettle = 3s;
constexpr int kNoticePages = 10;
// The second finger of a pinch; the first is the journeys' own.
constexpr int kSecondFinger = 1;
constexpr int kPinchSteps = 6;
// Long enough for the watch to reconnect after a drop and for the answers to come.
constexpr int kReconnectTries = 40;
constexpr int kEveryPopup = 1000;
constexpr std::size_t kToldGestures = 40;
// Enough taps for the longest guide, and time for each step's screen to come.
constexpr int kGuideTaps = 60;
constexpr auto kGuideStepSeconds = 1.5s;
constexpr int kIntroSeconds = 180;
// Every so many new launches meet a fresh local server; every other fresh one has a player who was never in a
// guild, as `vaxel-server --no-guild` starts.
constexpr long kFreshServerEvery = 3;
// As `vaxel-server --warnings --relic-fights` plays them: an enemy attack and scouting run set out for the city
// at the start of a run and this many steps apart, and a relic fight begins about every ten minutes of the game's
// time (a step takes 0.6 to 0.8 s of it).
constexpr long kWarningsEvery = 2000;
constexpr long kRelicFightEvery = 850;
// And now and then an army of the player's sets out to gather at the mine nearest the city, as one sent from the
// tile menu would, so that the taps meet a mine that the player holds (its gathering detail is reached from there
// alone). It stays an hour, about 5,000 steps, as the monkey is on the world map only now and then.
constexpr long kGatheringEvery = 1500;
constexpr std::uint32_t kGatheringSoldiers = 100;
constexpr std::uint32_t kGatheringSeconds = 3600;
// The sample's first main task, done at the server's start.
constexpr std::uint32_t kFirstMainTask = 1001;
// A long run tells how far it has come this often, and every tenth time which screens it has not yet tapped to.
constexpr long kProgressSteps = 10000;
constexpr long kToldMissingEvery = 10;

class MonkeyJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // What the launch plugs in, so that the client shows its error notices and asks its guide as it does
        // for a player.
        plugHooks();
        UiHooks::getInstance()->isInGame = [] { return true; };
        enterGame();
    }

    // The first time the journey itself pages through the notices of the login; after a new launch they are left
    // to the monkey.
    void enterGame(bool closeNotices = true) {
        ASSERT_TRUE(enterGameOnServer());
        UIManager::getInstance()->createTopAndBottom();
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
        goTo(Res::path_CastleLayer);
        for (int page = 0; closeNotices && page < kNoticePages && isShown(VersionNoticeLayer::getKey()); ++page) {
            tap(VersionNoticeLayer::getKey() + ">btn_confirm");
            advance(0.5s);
        }
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    void TearDown() override {
        ChannelManager::setChannelIdOverride(std::nullopt);
        NetworkManager::getInstance()->close();
        frames(3);
        auto login = LoginProxy::getInstance();
        login->m_loginState = LoginProxy::LS_idle;
        login->m_isInGame = false;
        login->m_loginSent = false;
        RoleProxy::getInstance()->clear();
        Journey::TearDown();
    }

    void goTo(std::string_view key) {
        SceneTransfer transfer{std::string(key)};
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        advance(kSettle);
    }

    static engine::TouchDispatcher& touches() { return director().getTouchDispatcher(); }

    // A finger down at one point, moved by `delta` and up, in kDragSteps frames.
    static void stroke(engine::Vec2 from, engine::Vec2 delta, int steps) {
        touches().touchBegan(kFingerId, from);
        frames(1);
        for (int step = 1; step <= steps; ++step) {
            touches().touchMoved(kFingerId, from + delta * (static_cast<float>(step) / steps));
            frames(1);
        }
        touches().touchEnded(kFingerId, from + delta);
        frames(1);
    }

    static void pinch(engine::Vec2 focus, float from, float to) {
        const auto finger = [&](float apart, float side) { return focus + engine::Vec2{side * apart / 2, 0}; };
        touches().touchBegan(kFingerId, finger(from, -1));
        touches().touchBegan(kSecondFinger, finger(from, 1));
        frames(1);
        for (int step = 1; step <= kPinchSteps; ++step) {
            const float apart = from + (to - from) * static_cast<float>(step) / kPinchSteps;
            touches().touchMoved(kFingerId, finger(apart, -1));
            touches().touchMoved(kSecondFinger, finger(apart, 1));
            frames(1);
        }
        touches().touchEnded(kFingerId, finger(to, -1));
        touches().touchEnded(kSecondFinger, finger(to, 1));
        frames(1);
    }

    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // The screens of the running scene and of the top layer, back to front, for a failure's message.
    static std::string screens() {
        std::string told = "scene depth " + std::to_string(director().getSceneDepth()) + ":";
        const auto list = [&told](const engine::Node* parent) {
            if (!parent) return;
            for (const auto& child : parent->getChildren()) {
                if (const auto* layer = dynamic_cast<const BaseLayer*>(child.get())) {
                    told += " " + layer->getLayerKey() + (layer->isVisible() ? "" : "(hidden)");
                }
            }
        };
        list(director().getRunningScene());
        told += " | top:";
        list(UIManager::getInstance()->getTopLayer());
        return told;
    }

    // The node that the running guide's step points at; null without a guide or a target.
    static const engine::Node* guideTarget() {
        const GuideStepCtl* steps = NewGuideProxy::getInstance()->getStepCtl();
        const auto* overlay = steps ? dynamic_cast<const GuidanceLayer*>(steps->getGuidanceLayer()) : nullptr;
        return overlay ? overlay->getTargetNode() : nullptr;
    }

    // What may take a touch at a point before the widgets under it: the screens of the running scene that listen
    // to touches, front first, with their state, and the button's own state. For a failure's message.
    std::string listenersOver(engine::Vec2 at) {
        std::vector<const engine::Node*> order;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            if (!node.isVisible()) return;
            const auto& children = node.getChildren();
            std::size_t index = 0;
            for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) walk(*children[index]);
            order.push_back(&node);
            for (; index < children.size(); ++index) walk(*children[index]);
        };
        if (const engine::Node* scene = director().getRunningScene()) walk(*scene);
        std::string told = "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), listening screens:";
        for (auto node = order.rbegin(); node != order.rend(); ++node) {
            const auto* layer = dynamic_cast<const BaseLayer*>(*node);
            if (!layer || !layer->isTouchEnabled()) continue;
            told += " " + layer->getLayerKey() + "[" + typeid(*layer).name() + "]" +
                    (layer->isSwallowsTouches() ? "(swallows)" : "");
        }
        if (const auto* button = dynamic_cast<const engine::Widget*>(find(TopAndBottomLayer::getKey() + ">btn_vip"))) {
            told += "; btn_vip enabled " + std::to_string(button->isEnabled()) + " touch " +
                    std::to_string(button->isTouchEnabled()) + " hit " + std::to_string(button->hitTest(at)) +
                    ", shown up to the scene:";
            for (const engine::Node* up = button; up; up = up->getParent()) {
                told += up->isVisible() ? "" : " hidden " + up->getName();
            }
        }
        const auto guide = NewGuideProxy::getInstance();
        if (guide->isNewGuideActive()) {
            told += "; guide task " + std::to_string(guide->getCurGuideTaskId()) + " step " +
                    std::to_string(guide->getCurGuideStepKey()) + " type " +
                    std::to_string(guide->getCurGuideStepType());
            const engine::Node* target = guideTarget();
            told += std::string(" target ") + (target ? target->getName() : "none") +
                    (target && !target->getParent() ? " (detached)" : "") +
                    (target && target->isRunning() ? "" : " (not running)") +
                    (target && target->isShownInTree() ? "" : " (hidden)");
        }
        return told;
    }

    // The top layer is drawn within the running scene.
    std::vector<const engine::Node*> touchables() const {
        std::vector<const engine::Node*> found;
        if (const engine::Node* scene = director().getRunningScene()) Monkey::collectTouchables(*scene, found);
        return found;
    }

    // How a gesture counts for the screens it brings: the touches as taps, the screens and scenes opened by key as
    // by key, the rest (the back key, typing, waiting, a spell away, a drop) as the game's own.
    static ScreenReach::Way wayOf(Monkey::Gesture gesture) {
        switch (gesture) {
            case Monkey::Gesture::tapTouchable:
            case Monkey::Gesture::press:
            case Monkey::Gesture::tapAnywhere:
            case Monkey::Gesture::tapMapElement:
            case Monkey::Gesture::drag:
            case Monkey::Gesture::pinch:
            case Monkey::Gesture::wheelPinch: return ScreenReach::Way::taps;
            case Monkey::Gesture::openScreen:
            case Monkey::Gesture::goHome: return ScreenReach::Way::key;
            default: return ScreenReach::Way::itself;
        }
    }

    // The shown name signs of the world map's elements that stand within the screen.
    static void collectMapSigns(const engine::Node& node, std::vector<const engine::Node*>& into) {
        if (!node.isVisible()) return;
        if (dynamic_cast<const BuildingSignLayer*>(&node)) {
            const engine::Vec2 at = node.getParent()->convertToWorldSpace(node.getPosition());
            const engine::Size screen = director().getVisibleSize();
            if (at.x >= 0 && at.y >= 0 && at.x <= screen.width && at.y <= screen.height) into.push_back(&node);
            return;
        }
        for (const auto& child : node.getChildren()) collectMapSigns(*child, into);
    }

    // A sign by its name, level and name colour: a mine that the player's army holds shows the player's name in
    // the own colour, and so counts apart from the free mine it was.
    static std::string signName(const engine::Node& node) {
        const auto& sign = static_cast<const BuildingSignLayer&>(node);
        std::string name = "sign>";
        for (const char* text : {"word_name", "word_level"}) {
            if (const auto* word = sign.findWidget<engine::Text>(text)) {
                const engine::Color colour = word->getTextColor();
                name += word->getString() + "|" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                        std::to_string(colour.b) + "|";
            }
        }
        return name;
    }

    // A reachable control, else any that can be touched.
    const engine::Node* chooseTouchable(Monkey& monkey, std::uint64_t pick) const {
        const auto found = touchables();
        auto reachable = Monkey::reachableTouchables(found);
        if (reachable.empty()) reachable = found;
        return monkey.chooseTouchable(reachable, pick);
    }

    static std::string keyOf(std::uint64_t pick) {
        const auto keys = UIFactory::getInstance()->getKeys();
        return keys.empty() ? std::string() : keys[pick % keys.size()];
    }

    void openByKey(std::uint64_t pick) {
        const auto keys = UIFactory::getInstance()->getKeys();
        if (keys.empty()) return;
        const std::string& key = keys[pick % keys.size()];
        // The loading screen comes only with a new launch: it empties the tables as it is built, and over a game
        // in play it would leave the open screens on rows that are gone, which no player can reach.
        if (key == LoadingLayer::getKey()) {
            relaunch();
            return;
        }
        const auto& samples = GallerySample::all();
        if (const auto sample = samples.find(key); sample != samples.end()) {
            sample->second.open(*this);
        } else {
            open(key);
        }
    }

    void play(Monkey& monkey, const Monkey::Step& step) {
        auto& keyboard = director().getKeyboard();
        switch (step.gesture) {
            case Monkey::Gesture::tapTouchable: {
                if (const engine::Node* chosen = chooseTouchable(monkey, step.pick)) stroke(centreOf(*chosen), {}, 0);
                break;
            }
            case Monkey::Gesture::press: {
                const engine::Node* chosen = chooseTouchable(monkey, step.pick);
                if (!chosen) break;
                const engine::Vec2 at = centreOf(*chosen);
                touches().touchBegan(kFingerId, at);
                advance(step.seconds);
                touches().touchEnded(kFingerId, at);
                frames(1);
                break;
            }
            case Monkey::Gesture::tapAnywhere: stroke(step.at, {}, 0); break;
            case Monkey::Gesture::tapMapElement: {
                // Each element of the map carries its name sign at its centre; elsewhere, or with none in view,
                // the tap goes anywhere. Mostly the element tapped least so far, by what its sign shows.
                std::vector<const engine::Node*> signs;
                if (const engine::Node* scene = director().getRunningScene()) collectMapSigns(*scene, signs);
                const engine::Node* sign = monkey.chooseLeastTapped(signs, signName, step.pick);
                if (!sign) {
                    stroke(step.at, {}, 0);
                    break;
                }
                stroke(sign->getParent()->convertToWorldSpace(sign->getPosition()), {}, 0);
                break;
            }
            case Monkey::Gesture::drag: stroke(step.at, step.delta, kDragSteps); break;
            case Monkey::Gesture::pinch:
                if (step.pick % 2 == 0) {
                    pinch(step.at, step.factor, step.factor * 2);
                } else {
                    pinch(step.at, step.factor * 2, step.factor);
                }
                break;
            case Monkey::Gesture::wheelPinch:
                touches().pinch(step.at, step.factor);
                frames(1);
                break;
            case Monkey::Gesture::type:
                if (keyboard.getFocusOwner()) keyboard.insertText(step.text);
                frames(1);
                break;
            case Monkey::Gesture::editKey:
                if (keyboard.getFocusOwner()) keyboard.editKey(step.key);
                frames(1);
                break;
            case Monkey::Gesture::back: back(); break;
            case Monkey::Gesture::background: stayInBackground(step.seconds); break;
            case Monkey::Gesture::dropConnection: server().drop(); break;
            case Monkey::Gesture::openScreen: openByKey(step.pick); break;
            case Monkey::Gesture::goHome: goTo(step.toWorld ? Res::path_BigMapLayer : Res::path_CastleLayer); break;
            case Monkey::Gesture::wait: advance(step.seconds); break;
        }
        advance(kFrameSeconds);
    }

    // What a new launch of the process gives: the connection and the screens from scratch, then into the game.
    void relaunch() {
        NetworkManager::getInstance()->close();
        frames(3);
        auto login = LoginProxy::getInstance();
        login->m_loginState = LoginProxy::LS_idle;
        login->m_isInGame = false;
        login->m_loginSent = false;
        login->m_reconnectAlertShown = false;
        login->m_reconnectCount = 0;
        login->m_exitConfirmOpen = false;
        touches().cancelAllTouches();
        director().getKeyboard().clearFocus();
        // What the loading screen of a launch does: the game state let go and the tables read again. (A loading
        // screen reached by taps, an account switch, has emptied the tables as it was built.) Nothing may keep a
        // row of the tables that went.
        LoadingProxy::getInstance()->reset();
        ItemManager::getInstance()->loadData();
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
        // Now and then the launch meets a fresh local server, as a new player does: the sample's state as at its
        // start, with the guide tasks, which a server hands out once, to come again (the intro battle among them).
        if (++m_launches % kFreshServerEvery == 0) {
            restartServer();
            if (m_launches % (2 * kFreshServerEvery) == 0) server().startWithoutGuild();
        }
        // Every other launch is a developer build's (channel 0), whose account switch goes to the login screen
        // rather than to the loading.
        m_developerChannel = !m_developerChannel;
        ChannelManager::setChannelIdOverride(m_developerChannel ? std::optional<unsigned>(0u) : std::nullopt);
        enterGame(false);
    }

    // After the monkey: fingers up, the connection back, every popup closed and the home base shown.
    void settleDown() {
        touches().cancelAllTouches();
        director().getKeyboard().clearFocus();
        if (director().isInBackground()) director().enterForeground();
        for (int tries = 0; tries < kReconnectTries && !NetworkManager::getInstance()->isConnect(); ++tries) {
            // After a failed silent reconnect the game asks the player, who retries, or logs in anew.
            if (const std::string retry = AlertLayer::getKey() + ">btn_retry"; isShown(retry)) tap(retry);
            advance(1s);
            // Logging in anew goes back to the login or the loading: the game starts again, as after a step.
            if (isShown(LoginLayer::getKey()) || isShown(LoadingLayer::getKey())) relaunch();
        }
        const auto login = LoginProxy::getInstance();
        EXPECT_TRUE(NetworkManager::getInstance()->isConnect())
            << "the client did not reconnect to " << login->m_serverHost << ":" << login->m_serverPort
            << " (reconnects " << login->m_reconnectCount << ", asked " << login->m_reconnectAlertShown << "); "
            << screens();
        advance(kSettle);
        goTo(Res::path_CastleLayer);
        UIManager::getInstance()->removePopup(kEveryPopup);
        advance(kSettle);
        followGuide();
    }

    // A newbie guide that the run started keeps every tap but its target's, as it should: the player follows it
    // to its end, tapping each step's target (or, on a step without one, anywhere), and the guide must move on.
    void followGuide() {
        const auto guide = NewGuideProxy::getInstance();
        for (int tap = 0; tap < kGuideTaps && guide->isNewGuideActive(); ++tap) {
            const engine::Node* target = guideTarget();
            const engine::Size screen = director().getVisibleSize();
            stroke(target && target->isShownInTree() ? centreOf(*target)
                                                     : engine::Vec2{screen.width / 2, screen.height / 2},
                   {}, 0);
            advance(kGuideStepSeconds);
        }
        EXPECT_FALSE(guide->isNewGuideActive()) << "the guide kept the input; " << listenersOver({});
        // The first guide ends in the intro battle, which comes a moment later, plays by itself and then goes home.
        advance(kSettle);
        for (int second = 0; second < kIntroSeconds && isShown(FightAniGuideLayer::getKey()); ++second) advance(1s);
        EXPECT_FALSE(isShown(FightAniGuideLayer::getKey())) << "the intro battle did not end";
        goTo(Res::path_CastleLayer);
        UIManager::getInstance()->removePopup(kEveryPopup);
        advance(kSettle);
    }

    bool m_developerChannel = false;
    long m_launches = 0;
};

TEST_F(MonkeyJourney, RandomInputOverEveryScreenLeavesTheClientWhole) {
    Monkey monkey(Monkey::seedFromEnvironment(), director().getDesignSize());
    const long steps = Monkey::stepsFromEnvironment(kDefaultSteps);
    const auto timeLimit = Monkey::timeLimitFromEnvironment();
    SCOPED_TRACE("monkey seed " + std::to_string(monkey.seed()) +
                 " (repeat with VAXEL_MONKEY_SEED=" + std::to_string(monkey.seed()) + ")");
    // The last gestures, told on failure with the screens that were shown.
    std::vector<std::string> lately;
    ScreenReach reach;
    reach.note(ScreenReach::Way::key, director().getRunningScene());
    // Every frame, so that what shows only for a moment (the waiting overlay, a tip under the finger, a popup that
    // closes by itself) is counted too, for the gesture being played.
    ScreenReach::Way way = ScreenReach::Way::itself;
    // (The update ends with the node, should the run end early.)
    const engine::Ref<engine::Node> watch = engine::Node::create();
    director().getScheduler().scheduleUpdate(watch.get(), 0,
                                             [&reach, &way](float) { reach.note(way, director().getRunningScene()); });
    const auto begun = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < steps; ++done) {
        if (timeLimit && std::chrono::steady_clock::now() - begun >= *timeLimit) break;
        if (done % kWarningsEvery == 0) sample::Warnings::start(server().server());
        if (done % kRelicFightEvery == 0) sample::RelicFights::start(server().server());
        if (done % kGatheringEvery == kGatheringEvery / 2)
            sample::Marches::gatherAtNearestMine(server().server(), kGatheringSoldiers, kGatheringSeconds);
        const Monkey::Step step = monkey.next();
        std::string line = std::to_string(done) + ": " + Monkey::describe(step);
        if (step.gesture == Monkey::Gesture::openScreen) line += " " + keyOf(step.pick);
        lately.push_back(line);
        if (lately.size() > kToldGestures) lately.erase(lately.begin());
        way = wayOf(step.gesture);
        play(monkey, step);
        reach.note(way, director().getRunningScene());
        way = ScreenReach::Way::itself;
        if (HasFailure()) {
            ++done;
            break;
        }
        if ((done + 1) % kProgressSteps == 0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begun;
            std::printf("monkey seed %llu: %ld of %ld steps in %.0f s, %zu screens reached by taps\n",
                        static_cast<unsigned long long>(monkey.seed()), done + 1, steps, spent.count(),
                        reach.reached(ScreenReach::Way::taps));
            if ((done + 1) % (kProgressSteps * kToldMissingEvery) == 0)
                std::printf("monkey seed %llu: %s\n", static_cast<unsigned long long>(monkey.seed()),
                            reach.summary().c_str());
            std::fflush(stdout);
        }
        if (director().isEnding() || !LoginProxy::getInstance()->m_isInGame || isShown(LoadingLayer::getKey()) ||
            isShown(LoginLayer::getKey())) {
            // The player quit, or the game went back to the login or the loading (opened by key too, which starts
            // a session over): the game starts again as a new launch would.
            lately.push_back("  (the game ended: launched again)");
            relaunch();
            reach.note(ScreenReach::Way::itself, director().getRunningScene());
        }
    }
    director().getScheduler().unscheduleUpdate(watch.get());
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begun;
    std::printf("monkey seed %llu: played %ld steps in %.0f s\n", static_cast<unsigned long long>(monkey.seed()), done,
                spent.count());
    std::printf("monkey seed %llu: %s\n", static_cast<unsigned long long>(monkey.seed()), reach.summary().c_str());
    std::fflush(stdout);
    // A long run is asked to have reached every screen of the table by taps; the suite's short one only tells.
    if (const char* every = std::getenv("VAXEL_MONKEY_EVERY_SCREEN"); every && *every && *every != '0') {
        // Screens that nothing in the game opens, so no tap can reach them: the GM console's only opener, the
        // HUD's "btn_gm", is hidden in every build and never shown; the equipment bag, the world boss's
        // information, the world map's distance panel, the second technology entry screen (the live technology
        // screens are the others) and the confirmation box (kept under the empty key) have no opener at all (the
        // bag's equipment tab and the profile lead to the bag and to one body part's list instead); the opening
        // show's guide check always says no, so a launch goes from the loading screen straight to the home base.
        const std::set<std::string> noOpener = {std::string(Res::path_GmLayer),
                                                std::string(Res::path_PackageLayer_2),
                                                std::string(Res::path_WorldBossInfoLayer),
                                                MapDistanceLayer::getKey(),
                                                TechnologyLayer::getKey(),
                                                CommonPopupBoxLayer::getKey(),
                                                std::string(Res::path_openingShowLayer)};
        std::vector<std::string> untapped = reach.missing(ScreenReach::Way::taps);
        std::erase_if(untapped, [&noOpener](const std::string& key) { return noOpener.contains(key); });
        EXPECT_TRUE(untapped.empty()) << reach.summary();
    }
    settleDown();
    EXPECT_FALSE(isShown(NetworkLoadingLayer::getKey())) << "the waiting overlay stayed";
    EXPECT_TRUE(isShown(TopAndBottomLayer::getKey())) << "no HUD over the home base; " << screens();
    // The HUD's own button hears the tap: nothing in front of it keeps the input.
    bool reached = false;
    if (auto* button = dynamic_cast<engine::Widget*>(find(TopAndBottomLayer::getKey() + ">btn_vip"))) {
        button->addTouchEventListener([&reached](engine::Widget*, engine::TouchEventType type) {
            reached = reached || type == engine::TouchEventType::ended;
        });
        tap(TopAndBottomLayer::getKey() + ">btn_vip");
        advance(1s);
    }
    EXPECT_TRUE(reached) << "a tap on the HUD did not reach it; " << screens();
    if (const engine::Node* button = find(TopAndBottomLayer::getKey() + ">btn_vip"); !reached && button) {
        const engine::Vec2 at = centreOf(*button);
        std::string over;
        for (const engine::Node* node : touchables()) {
            const auto* widget = dynamic_cast<const engine::Widget*>(node);
            if (widget && widget->isPointInside(at))
                over += " " + node->getName() + (widget->isSwallowTouches() ? "(swallows)" : "");
        }
        ADD_FAILURE() << "touchables under the button:" << over << "; focus "
                      << (director().getKeyboard().getFocusOwner() != nullptr) << " touches down "
                      << touches().getActiveTouchCount() << "; " << listenersOver(at);
    }
    if (HasFailure()) {
        std::string told;
        for (const std::string& line : lately) told += "\n  " + line;
        ADD_FAILURE() << "the last gestures:" << told;
    }
}

// The loading screen, picked while a screen that holds table rows is open: the game starts again as a new launch,
// back in the home base with that screen gone, rather than going on under the loading screen on emptied tables.
TEST_F(MonkeyJourney, PickingTheLoadingScreenLeavesNoScreenOnReloadedTables) {
    const auto* buff = ItemManager::getInstance()->getItem<CityBuffItem>(Item::IT_citybuff, 1);
    ASSERT_NE(buff, nullptr);
    open(UseItemLayer::getKey(), Param::createParam(buff));
    advance(0.5s);
    ASSERT_TRUE(isShown(UseItemLayer::getKey()));
    const auto keys = UIFactory::getInstance()->getKeys();
    const auto loading = std::ranges::find(keys, LoadingLayer::getKey());
    ASSERT_NE(loading, keys.end());
    Monkey::Step step;
    step.gesture = Monkey::Gesture::openScreen;
    step.pick = static_cast<std::uint64_t>(loading - keys.begin());
    Monkey monkey(Monkey::seedFromEnvironment(), director().getDesignSize());
    play(monkey, step);
    advance(kSettle);
    EXPECT_FALSE(isShown(UseItemLayer::getKey()));
    EXPECT_TRUE(isShown(CastleLayer::getKey())) << screens();
}

// A new launch keeps the server, and what the player did there, but every third meets a fresh one, whose first main
// task is done and waits to be claimed again, with the newbie guide that its claim brings.
TEST_F(MonkeyJourney, EveryThirdNewLaunchMeetsAFreshServer) {
    const auto firstTaskWaits = [this] {
        for (const auto& task : server().server().state().player->m_city().m_task_list().m_task()) {
            if (task.m_taskid() == kFirstMainTask) return task.m_task_status() == MsgProto::ets_Complete;
        }
        return false;
    };
    advance(2s);
    ASSERT_TRUE(isShown("panel_quest>panel_complete"));
    tap("panel_quest>panel_complete");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqTaskReward>().size(), 1u);
    ASSERT_FALSE(firstTaskWaits());
    for (long launch = 1; launch < kFreshServerEvery; ++launch) {
        relaunch();
        EXPECT_FALSE(firstTaskWaits()) << "launch " << launch << " on the same server";
    }
    relaunch();
    EXPECT_TRUE(firstTaskWaits());
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqTaskReward>().empty());
    EXPECT_TRUE(isShown(CastleLayer::getKey())) << screens();
}

// An account switch, which the monkey reaches by taps, goes to the loading screen, which empties the tables as it
// is built; the new launch that follows reads them again, so that the screens built from their rows open.
TEST_F(MonkeyJourney, ANewLaunchAfterAnAccountSwitchHasItsTables) {
    LoginProxy::getInstance()->quitGame();
    advance(0.5s);
    ASSERT_TRUE(isShown(LoadingLayer::getKey()));
    relaunch();
    ASSERT_TRUE(isShown(CastleLayer::getKey())) << screens();
    GallerySample::all().at(FBBindGiftLayer::getKey()).open(*this);
    advance(1s);
    EXPECT_TRUE(isShown(FBBindGiftLayer::getKey()));
}

}  // namespace
