// The home base: a zoomable, scrollable picture of the player's city with one widget per building slot, the two
// builder rows, and the task, reward and warning decorations around it. Taps on buildings finish their job for
// free, collect their production or open their ring menu; a finger swept over the collect icons collects every
// full one. Other screens move the view with ShowBuild messages on the channel "CastleBuild": scroll to a
// building, focus on it (the message is rewritten into the matching undo) and undo the focus.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/state/BuildInfo.h"

class ArchitectureKeyHUD;
class BuildComponent;
class BuildProcessComponent;
class ShowBuild;

namespace engine {
class ImageView;
class Panel;
class SkeletonAnimation;
class Text;
class Widget;
}  // namespace engine

class CastleLayer : public BaseLayer, public engine::ScrollViewDelegate {
public:
    using BuildType = DataStruct::BuildInfo::BuildType;

    static constexpr const char* kChannel = "CastleBuild";
    static constexpr int kSlotCount = 41;
    // The view leaves this much of the window's bottom to the main HUD.
    static constexpr float kBottomBar = 60;
    static constexpr float kMaxZoom = 1.1f;
    static constexpr float kInertiaFactor = 0.6f;
    // A tap that moved this far became a drag of the view.
    static constexpr float kDragDistance = 8;
    static constexpr float kTapScrollSeconds = 0.3f;
    static constexpr float kParallaxInterval = 0.05f;
    // The background drifts this far up and down across the city's height.
    static constexpr float kParallaxHeight = 200;
    static constexpr int kBuilderRowJump = 20002;
    static constexpr int kRingMenuZ = 1;
    static constexpr int kGuideTapStepType = 1100;
    static constexpr int kGuideTapStepKey = 1101;
    static constexpr float kMessageSeconds = 1.0f;
    // The idle task arrow shows after this many seconds without a touch.
    static constexpr float kIdleArrowSeconds = 10;

    static const std::string& getKey();
    // The zoom limits for a window and a city: fit = the larger of the two ratios, less 0.02.
    struct ZoomLimits {
        float minimum = 1;
        float maximum = kMaxZoom;
        float start = 1;
    };
    static ZoomLimits zoomLimits(engine::Size window, engine::Size city);
    // The shift that brings a building's rectangle into the screen's: centred, or only as far as needed.
    static engine::Vec2 visibleDelta(const engine::Rect& screen, const engine::Rect& building, bool centre);

    CastleLayer();
    ~CastleLayer() override;

    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void handleEvent(BaseMessage& message) override;
    bool closeMenuOnBackKey() override;
    void scrollViewDidZoom(engine::ZoomScrollView* view) override;

    void updateBuildInfoCallBack(DataStruct::CastleCallBackType type, const DataStruct::BuildInfo* info);
    BuildComponent* findBuildComponentByBuildType(BuildType type) const;
    void makeBuildVisibleOnScreen(BuildComponent* component, float duration, bool centre);
    void makeBuildVisibleOnScreen(BuildType type, float duration, bool centre);
    void moveScroll(engine::Vec2 target, float duration);
    // Moves the city by the least way that puts every button of the open ring off the HUD and the screen's fixed
    // rows; false when there is no ring or no such way.
    bool keepRingClear(float duration);
    // What this screen and the main HUD draw over the city.
    std::vector<engine::Rect> coversOverTheCity() const;
    // Moves the open ring's name plate on its building off the covers (and the ring's buttons, where it can), with
    // the city about to move by `scroll`.
    void moveNamePlateClear(ArchitectureKeyHUD& ring, engine::Vec2 scroll, const std::vector<engine::Rect>& covers,
                            const std::vector<engine::Rect>& buttons);
    // Moves each shown bubble above a building (a free-finish button, a full producer's collect icon) off the HUD and
    // the screen's fixed rows, near its own place.
    void keepBubblesClear();
    void focusBuildHandler(ShowBuild& message);
    void unFocusBuildHandler(ShowBuild& message);
    bool showArchitectureKeyHUDByBuildType(BuildType type, bool animate);
    void removeArchitectureKeyHUD();
    engine::Node* getArchHud() const;
    void touchBuildHandler(engine::Widget* slot, engine::TouchEventType type);
    void touchProductHandler(engine::Widget* icon, engine::TouchEventType type);
    void switchNewGuideState(bool guideActive);
    static void showBuildSoundEffect(BuildType type);

    engine::ZoomScrollView* getScrollView() const { return m_scrollView.get(); }
    engine::Widget* getCity() const { return m_city; }
    // The built city inside the scroll view's content, which has room of sky and ground around it so that the HUD
    // covers no building for good; the zoom fits this size and its centre is the city's.
    engine::Size getCityPictureSize() const;
    BuildProcessComponent* getBuilderRow(int index) const;
    int getRingMenuType() const { return m_ringMenuType; }
    float getIdleSeconds() const { return m_idleSeconds; }

    // ---- Decorations and guidance ----
    void updateTaskPanel();
    void showTaskEffect();
    void restTaskEffect();
    void createTaskArrow();
    void updateTaskArrow(float seconds);
    void showTaskArrow(bool show);
    void createOnlineRewardIcon(bool show);
    void updateOnlineReward();
    void showOnlineRewardArrow(bool show);
    void showAttackWaringEffect(bool on);
    void showOpenEffect();
    void restUIEffect();
    void randomCreateMeteorAnimation();
    void creatEffect();
    static void randomMoveAct(engine::Node* node);

private:
    void initializeBuilds(engine::Widget* city);
    void initializeBuildProcess();
    void updateBuildProcess(bool free);
    void moveBackgroudLoop(float seconds);
    void handleLayerMessage(int type, Param* param);
    void flyCollected(const DataStruct::BuildInfo& info, BuildComponent& component);
    void flyTalentHarvest();
    void showEventIcon();
    void taskTouchHandler(engine::Widget* sender, engine::TouchEventType type);
    void onlineRewardTouchHandler(engine::Widget* sender, engine::TouchEventType type);
    void resetIdle() { m_idleSeconds = 0; }
    // The view's screen rectangle of a slot at the current zoom.
    engine::Rect slotOnScreen(const BuildComponent& component, float zoom) const;
    void playFlyerAgain(engine::SkeletonAnimation* ship);

    int m_jumpCode = 0;
    BuildComponent* m_touched = nullptr;
    std::vector<BuildComponent*> m_resourceWidgets;
    std::unordered_map<BuildType, std::unique_ptr<BuildComponent>> m_widgets;
    // Where the city stood, and how many bubbles it showed, when they were last kept clear of the HUD.
    struct BubblesPlace {
        engine::Vec2 offset;
        float zoom = 0;
        std::size_t count = 0;
        bool operator==(const BubblesPlace&) const = default;
    };
    std::optional<BubblesPlace> m_bubblesPlacedAt;
    int m_bubblesFrames = 0;
    bool m_closeArmed = false;
    int m_ringMenuType = 0;
    engine::Ref<engine::ZoomScrollView> m_scrollView;
    std::unique_ptr<BuildProcessComponent> m_builderRows[2];
    engine::Widget* m_background = nullptr;
    engine::Vec2 m_lastOffset;
    engine::Ref<engine::Widget> m_city;
    float m_idleSeconds = 0;

    engine::Ref<engine::SkeletonAnimation> m_warningLight;
    engine::Ref<engine::SkeletonAnimation> m_warningIcon;
    // Over the warning icon, taking the touches on it.
    engine::Ref<engine::Panel> m_warningCatch;
    engine::Ref<engine::SkeletonAnimation> m_rewardChest;
    engine::Ref<engine::SkeletonAnimation> m_taskEffect;
    engine::Ref<engine::Widget> m_rewardIcon;
    engine::Text* m_rewardText = nullptr;
    engine::Node* m_rewardTextBack = nullptr;
    engine::Ref<engine::Node> m_taskArrow;
    engine::Vec2 m_savedPositions[6];
    bool m_effectSaved = false;
    engine::Ref<engine::SkeletonAnimation> m_meteor;
};
