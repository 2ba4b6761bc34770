// One builder row of the home-base screen: "panel_process_1" for the free builder, "panel_process_2" for the
// hired one. While the builder works it shows the building's name, a bar, the time left, the free-finish mark and
// the speed-up button; the hired row also shows whether it is hired, and keeps the hire countdown (timer 4_0),
// which only this row creates, refreshes and removes.
#pragma once

#include "engine/base/Object.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class SkeletonAnimation;
class Widget;
}  // namespace engine

class BuildProcessComponent {
public:
    enum WorkerState : int { WS_working = 1, WS_idle = 2 };
    // Tags of the slot animation: hired and unlocked, or not.
    enum SlotAnimation : int { SA_closed = 0, SA_open = 1 };
    static constexpr float kShowBuildSeconds = 0.3f;

    explicit BuildProcessComponent(engine::Widget* row);
    ~BuildProcessComponent();
    BuildProcessComponent(const BuildProcessComponent&) = delete;
    BuildProcessComponent& operator=(const BuildProcessComponent&) = delete;

    // Copies the record and shows it.
    void updateBuildProcess(const DataStruct::BuildProcess& builder);
    // The upgrade timer's per-second callback.
    void updateTime(const DataStruct::TimerItem& timer);
    void onClick(engine::Widget* sender);
    void speedupClick(engine::Widget* sender);
    void CreateSpineByTy(int flag);

    const DataStruct::BuildProcess& getBuilder() const { return m_builder; }
    engine::Widget* getRow() const { return m_row; }
    engine::SkeletonAnimation* getSlotAnimation() const { return m_slotAnimation.get(); }

private:
    engine::Widget* part(const char* name) const;
    std::string owner() const;
    // The upgrade timer of the building the builder works on; empty when its row is unknown.
    std::string upgradeTimerKey() const;
    bool isFreeMarkShown() const;
    void showBuilding(int buildType, bool openMenu) const;

    engine::Widget* m_row = nullptr;
    DataStruct::BuildProcess m_builder;
    engine::Ref<engine::SkeletonAnimation> m_slotAnimation;
};
