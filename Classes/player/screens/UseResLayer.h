// The goods that give food, iron or crystal, on three tabs with the player's stock of each. Goods are used or bought
// through the batch popup; bought goods are used at once. Iron and crystal goods are locked below a main-base level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class GoodsItem;
class TabBar;

class UseResLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 600;
    static constexpr float kCellHeight = 130;
    // A locked resource's cards grow by the line that names the level unlocking it.
    static constexpr float kLockHintHeight = 40;
    static constexpr int kFoodTab = 0;
    static constexpr int kTabCount = 3;

    static const std::string& getKey();

    UseResLayer();
    ~UseResLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onTabClick(int tab);
    void useBtnClick(int goodsId);
    void buyBtnClick(int goodsId);

    int getResTab() const { return m_resTab; }
    // The goods whose purchase awaits its answer, 0 for none.
    int getBuyPending() const { return m_buyPending; }
    const std::vector<const GoodsItem*>& getResGoods() const { return m_resGoods; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableHeight();
    void initTableView();
    void initTabBar();
    void updateTableView(int tab);
    void updateResCount();
    void updateTableItem(engine::Widget* cell, int index);
    // The main-base level the shown tab's resource needs while the player is below it; 0 while it is open.
    int lockedUntilLevel() const;
    // A locked card: taller, with the hint at its foot and its buttons greyed (a tap on them still says why).
    void showLock(engine::Widget& cell, int level, bool useShown);
    // The level check of both buttons; false (after the message) while the tab's resource is locked.
    bool passesLevelGate(const char* messageKey) const;
    void openBatchPopup(int goodsId, bool buying);

    int m_resTab = kFoodTab;
    std::vector<const GoodsItem*> m_resGoods;
    // The goods bought through this screen whose answer is awaited: only its answer is used. 0 for none.
    int m_buyPending = 0;
    bool m_hadNewGoods = false;
    float m_tableHeight = 0;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    std::unique_ptr<TabBar> m_tabBar;
};
