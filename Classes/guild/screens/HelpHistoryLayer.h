// The reinforcements the player's city has received: one row each with the player, the soldiers and how long ago,
// newest as the server sends them.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class HelpHistoryLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 620;
    static constexpr float kCellHeight = 110;
    static constexpr float kBottomGap = 5;

    static const std::string& getKey();

    HelpHistoryLayer();
    ~HelpHistoryLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;

    int getRowCount() const { return m_rowCount; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void fillCell(engine::Widget& cell, int index);

    float m_listHeight = 0;
    int m_rowCount = 0;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_empty = nullptr;
};
