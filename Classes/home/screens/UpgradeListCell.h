// One need of a building's next level in the upgrade screen: an idle builder, a prerequisite building, an item or
// a resource. The cell fills its list row, tells whether the need is met, prices the missing resources in gold and
// offers the button that helps to meet the need.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Object.h"

class BuildItem;

namespace engine {
class Widget;
}

class UpgradeListCell : public engine::Object {
public:
    enum UpgradeCond : int {
        UC_builder = 1,
        UC_prerequisite1 = 2,
        UC_prerequisite2 = 4,
        UC_item = 8,
        UC_food = 16,
        UC_iron = 32,
        UC_crystal = 64,
    };
    // A mask of condition kinds.
    using UpgradeCondBit = int;
    static constexpr UpgradeCondBit kBuilderMask = UC_builder;
    static constexpr UpgradeCondBit kPrerequisiteMask = UC_prerequisite1 | UC_prerequisite2;
    static constexpr UpgradeCondBit kSupplyMask = UC_item | UC_food | UC_iron | UC_crystal;

    using JumpCallback = std::function<void(int buildType)>;

    // Null when the row widget or the current build row is missing.
    static engine::Ref<UpgradeListCell> create(UpgradeCond kind, engine::Widget* row, const BuildItem* current,
                                               bool upgrade);

    bool init(UpgradeCond kind, engine::Widget* row, const BuildItem* current, bool upgrade);
    bool isMeetCondition() const;
    void updateCondState();
    std::uint64_t estimateGoldCostToUpgrade() const;
    void clickedHandler();

    UpgradeCond getKind() const { return m_kind; }
    engine::Widget* getRow() const { return m_row; }
    void setJumpCallback(JumpCallback callback) { m_jump = std::move(callback); }

private:
    // The amount a resource cell asks for; 0 for the other kinds.
    std::uint64_t resourceNeed() const;
    int prerequisiteId() const;

    UpgradeCond m_kind = UC_builder;
    engine::Widget* m_row = nullptr;
    const BuildItem* m_current = nullptr;
    const BuildItem* m_target = nullptr;
    JumpCallback m_jump;
};
