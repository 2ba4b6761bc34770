// The level-up popup of one talent, opened from a cell of the talent tree: its icon, name, description and level,
// then the study buttons with the current and next bonus, the maximum-level panel, the skill panel, or the talents
// still missing to unlock it (a tap turns the tree to one). It slides in from the right while the tree, held weakly,
// slides aside by the shift it was given, and both slide back when it closes.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"

class TalentItem;

class TalentUpPopupLayer : public BaseLayer {
public:
    // The tags of the touched widgets.
    static constexpr int kCloseTag = 0;
    static constexpr int kStudyTag = 1;
    static constexpr int kMaxTag = 10;
    static constexpr float kSlideSeconds = 0.3F;
    static constexpr float kSlideDelay = 0.1F;

    static const std::string& getKey();

    TalentUpPopupLayer();
    ~TalentUpPopupLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    // Sends one learning request with the ids in the order given.
    static void sendAddTalentProtoMsg(const std::vector<int>& ids);

    void onClick(int tag);
    void goToCdnTalent(int talentId);
    void closeAnimation();

    bool isOpen() const { return m_open; }
    int getCurrentLevel() const { return m_curLevel; }
    int getMaxLevel() const { return m_maxLevel; }

private:
    void loadDataAndRefreshPanel();
    void updatePanel(const TalentItem& shown);
    void fillLockedPanel(const std::vector<int>& missing);
    void openAnimation();
    void eventOnCloseBtn();

    int m_type = 0;
    int m_talentId = 0;
    int m_maxLevel = 0;
    int m_curLevel = 0;
    engine::WeakRef<engine::Node> m_tree;
    float m_shift = 0;
    bool m_open = false;
};
