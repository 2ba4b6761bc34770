// The owned monthly card: its missions (the card's tasks, bright once done), the card's points with the row of
// chests they open, the contents popup of a chest with its claim, and the time left on the card. It refreshes on
// the player state's broadcasts: a claim answered, the card updated, the card changed.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "world/screens/TapTracker.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class MonthlyCardInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    MonthlyCardInfoLayer();
    ~MonthlyCardInfoLayer() override;

    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    void initMissionPanel(bool first);
    void initScoreBars(bool first);
    void showAction();
    void eventOnTaskItemIconClick(int rowId);
    void eventOnRewardItemIconClick(int boxId);
    void eventOnClosePopUpLayout();

    int getSelectedBox() const { return selectedBox; }
    int getScrollIndex() const { return scrollIndex; }

private:
    // A touch on a mission's frame (`mission`) or on a chest's icon.
    void onTouch(engine::Widget* sender, engine::TouchEventType type, bool mission);
    void onClick(engine::Widget* sender);
    void onChestPressed(engine::Widget& icon);
    void aniHandler();
    bool holdsSeniorCard() const;
    float rowGrowth(const engine::ListView& list) const;
    void spreadMissions(engine::ListView& list);
    void spreadChests(engine::ListView& list);

    TapTracker touchArmed;
    int selectedBox = -1;
    int scrollIndex = 0;
};
