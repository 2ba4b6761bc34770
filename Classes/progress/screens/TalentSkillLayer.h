// The talent-skill popup from the HUD's skill button: every skill in a slot of its own, growing in one after
// another, with its cooldown; the selected skill's name, description and button, which uses an owned ready skill,
// sends the player to the talent tree for a missing one, and takes the gank (4011) to the world map.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"

class TalentSkillItem;

class TalentSkillLayer : public BaseLayer {
public:
    static constexpr int kGankSkill = 4011;
    static constexpr int kSlotCount = 10;

    static const std::string& getKey();

    TalentSkillLayer();
    ~TalentSkillLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float delta) override;

    void selectedItem(int index);
    void useBtnClick();
    void closeTween();

    bool isBusy() const { return m_busy; }
    int getSelectedIndex() const { return m_selected; }
    const std::vector<const TalentSkillItem*>& getSkills() const { return m_skills; }

private:
    void initUI();
    void updateItemByIndex(engine::Widget& cell, int index);
    void refreshAll();
    void startGank();
    void addGlow();
    engine::Widget* cellAt(int index) const;

    std::vector<const TalentSkillItem*> m_skills;
    std::vector<engine::WeakRef<engine::Widget>> m_cells;
    int m_selected = 0;
    bool m_busy = true;
    engine::WeakRef<engine::Node> m_glow;
};
