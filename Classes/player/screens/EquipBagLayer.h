// The equipment bag: every piece of equipment the player owns in a grid of six a row, the worn ones marked.
// Touching a piece opens the screen of its body part, where it can be worn, taken off or broken down.
#pragma once

#include <memory>
#include <string>

#include "core/BaseLayer.h"
#include "core/widget/TabBar.h"
#include "engine/ui/TableView.h"

class EquipBagLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kSlotsPerRow = 6;
    static constexpr float kRowHeight = 110;
    static constexpr float kCellWidth = 590;
    enum Tab : int { T_all = 0, T_equipment = 1, T_goods = 2 };

    static const std::string& getKey();

    EquipBagLayer();
    ~EquipBagLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;

    void updateTableItem(engine::Widget* row, std::ptrdiff_t rowIndex);
    void itemClickHandler(engine::Widget* slot);
    void onTabClick(int index);
    void onBreakBtnClick();

    engine::TableView* getTableView() const { return m_tableView; }
    int getRowCount() const { return m_rowCount; }

private:
    void initTableHeight();
    void updateData();
    void initTableView();
    void updateTableView();
    void initTabBar();

    float m_visibleHeight = 0;
    int m_visibleRows = 0;
    int m_rowCount = 0;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    std::unique_ptr<TabBar> m_tabBar;
};
