// The intro battle of the newbie guide, a scene of its own: the fleet crosses deep space, meets the enemy mother
// star and its attackers, fires, docks with a carrier and warps home. The guide plays one stage on a fresh layer
// with playEventAni; the stage is a timeline of GuideAniEvents, batches of timed steps between waits that hold it
// until an animation (often a prompt the player taps) raises their signal. The end, or the skip button of the
// device's skip-test group, reports to the guide and sends the player to the home base.
//
// Files by topic: FightAniGuideLayer.cpp (set-up, timeline, taps, skip and end), FightAniGuideLayerScripts.cpp
// (the two stages), FightAniGuideLayerEffects.cpp (what each kind of step does) and
// FightAniGuideLayerRoutines.cpp (the routines the effects share).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ResourceNames.h"
#include "battle/screens/GuideAniEvent.h"
#include "core/BaseLayer.h"

namespace engine {
class ImageView;
class Panel;
class SkeletonAnimation;
}  // namespace engine

class FightAniGuideLayer : public BaseLayer {
public:
    static constexpr std::string_view getKey() { return Res::path_FightAniGuideLayer; }

    // The stored group of the device's skip test.
    static constexpr std::string_view kSkipTestKey = "A/B_skip_test";
    // The name of the prompt that waits for a tap.
    static constexpr std::string_view kTouchPromptName = "eventAniTouch";
    static constexpr std::string_view kDarkName = "black";
    static constexpr std::string_view kWarningName = "warning";
    // The guide's step that started the stage, reported at the end.
    static constexpr int kGuideStepType = 100;
    static constexpr int kGuideStepKey = 103;

    // The signals the effects raise.
    static constexpr int kSignalCannon = 10;
    static constexpr int kSignalVolley = 11;
    static constexpr int kSignalDark = 14;
    static constexpr int kSignalWarp = 16;
    static constexpr int kSignalJump = 17;
    static constexpr int kSignalFlash = 18;

    ~FightAniGuideLayer() override;
    bool init() override;

    // Builds and starts the stage of that name ("stage1" or "stage2"); any other name, or a second call on the
    // same layer, does nothing.
    void playEventAni(const std::string& stage);
    // An animation has ended: the signal may release a wait.
    void readyForResetEvtTime(int signal);
    void update(float dt) override;

    // A tap on the stage: hides the dialog, else ends a waiting prompt.
    void clickHandler();
    // The skip button.
    void jumpClickHandler();
    // The end of the intro battle: the guide is told and the player goes home.
    void switchScene();

    // ---- What the timeline holds ----
    const std::string& getStageName() const { return m_stage; }
    float getClock() const { return m_clock; }
    std::size_t getNextIndex() const { return m_nextIndex; }
    const std::vector<int>& getRaisedSignals() const { return m_signals; }
    const std::vector<std::unique_ptr<GuideAniEvent>>& getEvents() const { return m_events; }
    bool isAttackMode() const { return m_attackMode; }
    engine::Vec2 getDirection() const { return m_direction; }
    int getSkipGroup() const { return m_skipGroup; }
    engine::Node* getFlagship() const { return m_flagship; }
    engine::Node* getSecondShip() const { return m_secondShip; }

protected:
    template <typename>
    friend class engine::Ref;
    FightAniGuideLayer() : BaseLayer(std::string(getKey())) {}

private:
    using Batch = std::vector<std::unique_ptr<GuideAniEvent>>;

    // ---- Set-up ----
    void placeBoss();
    void placeFlagship();
    void chooseSkipGroup();

    // ---- Scripts ----
    void createEventAniSction1();
    void createEventAniSction2();
    void appendBatch(Batch batch);
    void appendWait(int signal);
    // A flyer of that picture from that spawn point, `step` pixels a frame along the heading.
    std::unique_ptr<GuideAniEvent> flyer(float time, const char* picture, int spawn, float step) const;

    // ---- Effects, one a kind ----
    void runEvent(std::size_t index);
    void scrollBackground(float seconds);
    void launchFlyer(std::size_t index);
    void tintWarning(float seconds);
    void showWarning();
    void hoverAttackers();
    void raiseShield(bool onFlagship, float seconds);
    void startAttack();
    void stopAttack(bool removeLive);
    void showPrompt(std::string_view skeleton, int signal);
    void fireFlagship(int explosions, bool aimFirst);
    void advanceFlagship(float seconds);
    void mergeFlagship(float seconds);
    void darkIn(float seconds);
    void darkOut(float seconds);
    void jumpWarp(float moveSeconds, float jumpSeconds);
    void flashWarp();
    void arriveWarp(float seconds);
    void swapScene();
    void swapGround();

    // ---- Shared routines ----
    engine::Panel* createDarkScene();
    // The warning tint over the background, clear.
    engine::Panel* addWarningTint();
    void flyerCallBack(engine::Node* flyer);
    void explode(engine::Vec2 point, float delay);
    void launchOneAtk(engine::Node* attacker);
    void atkEndCallBack(engine::Node* attacker);
    void spawnAttackers();
    void hover(engine::Node* node);
    void volley(int explosions);
    void setDialog(const GuideAniEvent& event);
    // Hidden at once and taken off its parent shortly after, outside the callback that asks for it.
    static void removeShortlyAfter(engine::Node* node);
    // A skeletal animation of that name on the root panel at the point and depth, or null.
    engine::SkeletonAnimation* addAnimation(std::string_view name, engine::Vec2 point, int z);
    // Where the nodes of the battle go: the root panel, so that they share its depths and the dark screen, the
    // dialog and the skip button stay in front of them (the layer itself when the layout has no root panel).
    engine::Node* stage();
    // A point of the world in the root panel's space.
    engine::Vec2 rootPoint(engine::Vec2 world) const;

    std::string m_stage;
    bool m_started = false;
    float m_clock = 0;
    engine::Size m_screen;
    std::vector<int> m_signals;
    std::vector<std::unique_ptr<GuideAniEvent>> m_events;
    std::size_t m_nextIndex = 0;
    bool m_attackMode = false;
    engine::Vec2 m_direction;
    int m_skipGroup = 0;

    engine::ImageView* m_background = nullptr;
    engine::Node* m_flagship = nullptr;
    engine::Node* m_secondShip = nullptr;
    engine::Panel* m_dialog = nullptr;
};
