// The counter of one occupant row of the super-mine detail: it shows what the player's own army there has gathered
// and counts it up every frame at the army's speed. Other players' rows are set but do not count.
#pragma once

#include "engine/scene/Node.h"
#include "world/state/WorldRecords.h"

namespace engine {
class Text;
}

class SuperMineProcessComponent : public engine::Node {
public:
    static engine::Ref<SuperMineProcessComponent> create() { return engine::make<SuperMineProcessComponent>(); }
    ~SuperMineProcessComponent() override;

    // The text the counter writes to; it must outlive the counter or be bound again.
    void initUI(engine::Text* text);
    // Takes the army's record; counts on only for the player's own army.
    void setData(const DataStruct::SuperMineArmyInfo& army);
    // Stops counting, as a row that is refilled for another army must.
    void stop();
    void update(float dt) override;

    float getAmount() const { return m_amount; }
    bool isCounting() const { return m_counting; }

protected:
    template <typename>
    friend class engine::Ref;
    SuperMineProcessComponent() = default;

private:
    engine::Text* m_text = nullptr;
    DataStruct::SuperMineArmyInfo m_army;
    float m_amount = 0;
    bool m_counting = false;
};
