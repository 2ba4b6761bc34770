/*
 * Sets up the intro battle and drives its timeline. After init has laid out the scene,
 * playEventAni builds one stage's events and starts the frame updates. Each update runs the due
 * events through runEvent and stops at a wait until readyForResetEvtTime has brought its signal.
 * Releasing a wait sets the clock back to zero, so the steps behind it are timed from that moment.
 * The battle ends in switchScene, reached from the finish step or the skip button.
 */
#include "battle/screens/FightAniGuideLayer.h"

#include <ctime>
#include <random>

#include "battle/screens/IntroBattleRules.h"
#include "core/Param.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "core/skeleton/SkeletonManager.h"
#include "core/skeleton/SkeletonNode.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "net/channel/ChannelManager.h"
#include "progress/state/NewGuideProxy.h"

namespace {

constexpr std::string_view kBackground = "img_bg";
constexpr std::string_view kBossNode = "node_boss";
constexpr std::string_view kDialogPanel = "panel_dialog";
constexpr std::string_view kSkipPanel = "panel_skip";
constexpr std::string_view kBossAnimation = "Chongzumuxing";
constexpr std::string_view kFlagshipFile = "spine/Mujian1_wn.json";

constexpr float kBossScale = 2.5f;
constexpr int kDialogZ = 4;
constexpr int kFlagshipZ = 2;
constexpr int kSkipZ = 7;
// The flagship's place on the screen, as fractions of its size.
constexpr engine::Vec2 kFlagshipAt{0.7f, 0.5f};

}  // namespace

// Updates stop before the events go, because update reads them. The skeleton manager is a shared
// instance, so clearing it reaches beyond this layer.
FightAniGuideLayer::~FightAniGuideLayer() {
    unscheduleUpdate();
    m_events.clear();
    SkeletonManager::getInstance()->clear();
}

// The order matters: placeBoss searches under m_background, placeFlagship works out its point from
// m_screen, and the skip button's visibility depends on the group chosen just before.
bool FightAniGuideLayer::init() {
    if (!BaseLayer::init()) return false;
    setName(getLayerKey());
    if (engine::Panel* root = getRootPanel()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { clickHandler(); });
    }
    m_background = &widget<engine::ImageView>(kBackground);
    m_background->setLocalZOrder(0);
    placeBoss();
    m_dialog = &widget<engine::Panel>(kDialogPanel);
    m_dialog->setLocalZOrder(kDialogZ);
    m_dialog->setVisible(false);
    m_screen = engine::Director::get().getVisibleSize();
    placeFlagship();
    auto& skip = widget<engine::Panel>(kSkipPanel);
    skip.setTouchEnabled(true);
    skip.addClickEventListener([this](engine::Widget*) { jumpClickHandler(); });
    skip.setLocalZOrder(kSkipZ);
    chooseSkipGroup();
    skip.setVisible(IntroBattle::offersSkip(m_skipGroup));
    return true;
}

void FightAniGuideLayer::placeBoss() {
    engine::Node* holder = findWidget<engine::Node>(m_background, kBossNode);
    if (!holder) return;
    engine::Ref<engine::SkeletonAnimation> boss = Utils::createSkeletonAnimation(std::string(kBossAnimation));
    if (!boss) return;
    // The negative x scale mirrors the boss, while both axes enlarge it 2.5 times.
    boss->setScale(-kBossScale, kBossScale);
    boss->setAnimation(0, "idle", true);
    holder->addChild(boss);
}

// m_flagship is a plain pointer, kept alive by the root panel once the local reference is gone. It
// stays null when the skeleton or the panel is missing, which is why the effects test it first.
void FightAniGuideLayer::placeFlagship() {
    engine::Ref<SkeletonNode> flagship = SkeletonNode::create(std::string(kFlagshipFile));
    if (!flagship || !getRootPanel()) return;
    // On a 1280 by 720 screen this gives (896, 360).
    flagship->setPosition({m_screen.width * kFlagshipAt.x, m_screen.height * kFlagshipAt.y});
    flagship->setCascadeOpacityEnabled(true);
    getRootPanel()->addChild(flagship, kFlagshipZ);
    m_flagship = flagship;
}

// The group is drawn once and stored, so later runs return early with the same group and the game
// event is registered only at the first draw.
void FightAniGuideLayer::chooseSkipGroup() {
    auto& settings = engine::Settings::shared();
    m_skipGroup = settings.getInt(kSkipTestKey, IntroBattle::SG_unset);
    if (m_skipGroup != IntroBattle::SG_unset) return;
    // The device's own draw, apart from the game's random numbers.
    std::minstd_rand draw(static_cast<std::minstd_rand::result_type>(std::time(nullptr)));
    m_skipGroup = IntroBattle::skipGroupOfDraw(static_cast<unsigned>(draw()));
    settings.setInt(kSkipTestKey, m_skipGroup);
    settings.flush();
    ChannelManager::getInstance()->registerGameEvent(std::string(IntroBattle::groupEvent(m_skipGroup)));
}

void FightAniGuideLayer::playEventAni(const std::string& stage) {
    if (m_started) return;
    if (stage == IntroBattle::kStage1) {
        createEventAniSction1();
    } else if (stage == IntroBattle::kStage2) {
        createEventAniSction2();
    } else {
        return;
    }
    // Set only after a known stage was built, so an unknown name leaves the layer free for a later
    // valid call.
    m_started = true;
    m_stage = stage;
    m_nextIndex = 0;
    m_signals.clear();
    m_attackMode = false;
    scheduleUpdate();
}

void FightAniGuideLayer::readyForResetEvtTime(int signal) {
    // A signal may come before the timeline reaches its wait; it stays in the list until the next
    // release.
    m_signals.push_back(signal);
}

void FightAniGuideLayer::update(float dt) {
    m_clock += dt;
    // Several steps may run in one frame, so a long frame catches up on what is due.
    while (m_nextIndex < m_events.size()) {
        const GuideAniEvent& event = *m_events[m_nextIndex];
        const IntroBattle::StepDecision decision = IntroBattle::decideStep(event, m_clock, m_signals);
        if (decision == IntroBattle::StepDecision::wait) break;
        if (decision == IntroBattle::StepDecision::release) {
            // Every raised signal is dropped, not just the awaited one, so none carries over to a
            // later wait.
            m_signals.clear();
            m_clock = 0;
            ++m_nextIndex;
            continue;
        }
        const std::size_t index = m_nextIndex++;
        runEvent(index);
    }
    // Outside the loop, so attackers keep coming while the timeline is held at a wait.
    if (m_attackMode) spawnAttackers();
}

// One tap does one thing: with the dialog open it only closes that, and a prompt needs another
// tap.
void FightAniGuideLayer::clickHandler() {
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->stopAllActions();
        m_dialog->setVisible(false);
        return;
    }
    engine::Panel* root = getRootPanel();
    auto* prompt = root ? dynamic_cast<engine::SkeletonAnimation*>(root->getChildByName(kTouchPromptName)) : nullptr;
    if (!prompt) return;
    prompt->removeAllChildren();
    const engine::TrackEntry* current = prompt->getCurrent();
    // Only a prompt in its idle loop is ended, so a tap during "start" does not cut it short. The
    // end of "end" raises the signal through the listener set in showPrompt.
    if (current && current->getAnimationName() == "idle") prompt->setAnimation(0, "end", false);
}

void FightAniGuideLayer::jumpClickHandler() {
    const std::string_view event = IntroBattle::skipEvent(m_stage);
    if (!event.empty()) ChannelManager::getInstance()->registerGameEvent(std::string(event));
    // Stops the timeline so that it cannot reach its own finish step and end the battle a second
    // time.
    unscheduleUpdate();
    switchScene();
}

void FightAniGuideLayer::switchScene() {
    auto guide = NewGuideProxy::getInstance();
    // The guide moves on only if it still stands at this step; the scene change goes out either
    // way.
    if (guide->getCurGuideStepType() == kGuideStepType && guide->getCurGuideStepKey() == kGuideStepKey) {
        guide->startNextStep(kGuideStepKey);
    }
    if (auto* skip = findWidget<engine::Panel>(kSkipPanel)) skip->setTouchEnabled(false);
    Utils::broadcastLayerMessage(LayerMessage::MT_switch_scene,
                                 Param::createParam(DataStruct::SL_castle, DataStruct::FT_none));
}
