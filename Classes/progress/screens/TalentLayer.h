// The talent tree: four pages of talent cells on a vertical scroll, a navigation arc that a drag or its page buttons
// turn, the unlock lines between cells, the points and the reset panel. A tapped cell opens the level-up popup,
// which moves this screen aside; the talent updates reload the page in place.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "progress/screens/TreeArc.h"

class TalentItem;

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class TalentLayer : public BaseLayer {
public:
    static constexpr int kResetTag = 10;
    static constexpr float kTurnSeconds = 0.3F;

    static const std::string& getKey();

    TalentLayer();
    ~TalentLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    // Loads the page and turns the arc to it; `type` -1 keeps the top (or the offset saved by a talent change).
    void turnToPage(int page, float delay, int type);
    void onTalentIconClick(engine::Widget& cell);

    int getCurrentPage() const { return m_pageIndex; }
    int getSelectedType() const { return m_selectedType; }
    engine::Widget* getPagePanel() const { return m_pagePanel; }

private:
    void startAnimation();
    void eventOnClickBtn(int page, int type);
    void loadPanel(engine::Node& parent);
    void buildCell(engine::Widget& cell, int type);
    // Each line of the cell runs from its frame to the frame (or the level under it) of the talent it leads up to,
    // as the cells now stand.
    void layLines(engine::Widget& cell);
    void setUnlockPath(engine::Widget& cell, const TalentItem& shown, bool owned);
    void setSelectedEffect(bool on);
    void onArcTouch(engine::Widget& area, engine::TouchEventType type);
    void showPageButtons(bool allButCurrent);
    engine::Widget* findCell(int type) const;

    void updateOnTalentPointChanged();
    void updateOnTalentPointUsedChanged();
    void updateResetPanelInfo();
    void updateOnGoldChanged();
    void askReset();

    engine::ScrollView* m_list = nullptr;
    engine::Widget* m_template = nullptr;
    engine::Widget* m_pagePanel = nullptr;
    engine::Node* m_arc = nullptr;
    engine::WeakRef<engine::Node> m_pageIcon;
    int m_pageIndex = 0;
    int m_selectedType = 0;
    float m_savedOffset = -1.0F;
    TreeArc::Drag m_drag{TreeArc::Drag::LastPosition::whileDragging};
};
