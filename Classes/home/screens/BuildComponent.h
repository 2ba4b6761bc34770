// One building slot of the home-base screen, bound to the player's building of the slot's type (the slot's tag):
// it keeps the level label, the lock, the finish animations, the building's own animation and the progress gauge
// over the building in step with the player record. A producer slot has a BuildComponentResource instead, which
// adds the collect icon.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

class BuildBarLayout;

namespace DataStruct {
struct BuildInfo;
}

namespace engine {
class Node;
class SkeletonAnimation;
class Widget;
}  // namespace engine

class BuildComponent {
public:
    // The tag of the ring menu in the city container: while it is there, new gauges come at full size.
    static constexpr int kRingMenuTag = 1024;
    static constexpr int kBarZ = 2;
    static constexpr float kBarScaleWithRing = 1.0f;
    static constexpr float kBarScale = 0.6f;

    BuildComponent() = default;
    virtual ~BuildComponent();
    BuildComponent(const BuildComponent&) = delete;
    BuildComponent& operator=(const BuildComponent&) = delete;

    // Binds the slot; the last level and state seen are the building's when it exists.
    void setBuildComponent(engine::Widget* slot);
    // The building's own animation, from the picture row (table 31) of the id, at the middle of the effect layout.
    void addSubBuildAnimation(int pictureId, engine::Widget* effectLayout);
    // Everything again from the player record.
    void updateBuildInfo();
    // The player's building of the slot's type, or null.
    DataStruct::BuildInfo* getBuildInfo() const;
    int getBuildType() const;
    // -1 hides the level.
    void setBuildLv(int level);
    void setLockState(bool locked);
    void checkToPlayUpgradeAni(const DataStruct::BuildInfo& info);
    void doBuildBarLogic(const DataStruct::BuildInfo& info);
    // Plays `first` once on the building's animation, then loops `then`.
    void playSubBuildAni(const std::string& first, const std::string& then);
    // Tap feedback of the military tent.
    void activeBuild();
    // Collect feedback of a producer.
    void activeBuildFun();
    // A gauge exists and offers the free finish.
    bool canAccFreeTime() const;
    void accFreeTime();
    // The gauge at full size (ring menu open) or small.
    void showArchHud(bool animate);
    void removeArchHud(bool animate);
    // The screen boxes of what the gauge draws (Utils::coveringAreas) as they are once it has grown to its size
    // with the ring open, even while it is still growing; empty without a gauge.
    std::vector<engine::Rect> gaugeAreasWithRing() const;

    virtual void updateProductInfo() {}
    // The collect icon is offered.
    virtual bool isSuggestPickUp() const;
    virtual void pickUpProduction();
    virtual void setupProductIcon() {}
    // Moves the collect icon from its place in the layout by a shift of the screen.
    void placeProductIcon(engine::Vec2 worldShift);

    engine::Widget* getSlot() const { return m_slot; }
    engine::Widget* getProductIcon() const { return m_productIcon; }
    BuildBarLayout* getBar() const { return m_bar.get(); }
    engine::SkeletonAnimation* getSubBuildAnimation() const { return m_subBuild.get(); }
    bool isLocked() const { return m_locked; }
    bool isActive() const { return m_active; }
    const std::string& getConditionMessage() const { return m_conditionMessage; }

    // Animation names of the slot.
    static constexpr const char* kUpgradeDone = "Jianzhushengji";
    static constexpr const char* kBuildDone = "icon_lock_fx";

protected:
    bool isLvBarRunning() const;
    // The animation that the building's own animation loops now; empty without one.
    std::string currentSubAnimation() const;

    engine::Widget* m_slot = nullptr;
    engine::Widget* m_productIcon = nullptr;
    // The collect icon's place in the layout.
    engine::Vec2 m_productHome;

private:
    void ensureBar();
    void dropBarIfIdle();

    engine::Ref<BuildBarLayout> m_bar;
    engine::Ref<engine::SkeletonAnimation> m_subBuild;
    bool m_locked = true;
    bool m_active = false;
    std::string m_conditionMessage;
    int m_lastLevel = -1;
    int m_lastState = 0;
};
