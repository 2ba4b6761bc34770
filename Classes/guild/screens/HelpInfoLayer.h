// The armies stationed at the player's city: one row each with the reinforcing player, troops and power, unfolding
// into the army's soldier kinds at a tap. The owner sends an army home from its row and opens the history. Without
// the owner flag (a target of someone else) only the player's own army there has a button, to recall it.
#pragma once

#include <cstddef>
#include <string>

#include "core/BaseLayer.h"
#include "core/util/ShownRows.h"
#include "guild/screens/TroopGrid.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class HelpInfoLayer : public BaseLayer {
public:
    // The list shows at most this many armies: far more than a city can hold, few enough to lay out at once.
    static constexpr std::size_t kMostRows = Utils::kMostShownRows;

    static const std::string& getKey();

    HelpInfoLayer();
    ~HelpInfoLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void updateList();
    void historyClicked();
    void sendBackClicked(engine::Widget* button);
    // The row `row` was tapped: it unfolds, or folds when it is open.
    void toggle(engine::Widget& row);

    bool isOwner() const { return m_owner; }
    int getEntryCount() const { return m_entries; }
    float getBaseHeight() const { return m_baseHeight; }

private:
    void fillRow(engine::Widget& row, int index);
    void onRowTouch(engine::Widget* row, engine::TouchEventType type);

    bool m_owner = false;
    float m_baseHeight = 0;
    int m_entries = 0;
    TroopGrid::Tap m_tap;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_cellTemplate = nullptr;
};
