// The city-buff screen: one row for every kind of city buff the tables know, with its name, explanation, the icon
// of the cheapest item that gives it and, while it runs on the player's city, a bar and the time left. Touching a
// row opens the buff-item screen of that kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/data/ItemBuffInfo.h"
#include "engine/ui/TableView.h"

class CityBuffItem;

class CityBuffLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // The size of a cell before the row template gives its own.
    static constexpr float kDefaultCellWidth = 620;
    static constexpr float kDefaultCellHeight = 230;
    static constexpr int kRowTag = 1;

    static const std::string& getKey();

    CityBuffLayer();
    ~CityBuffLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateTableItem(engine::Widget* row, std::ptrdiff_t index);

    engine::TableView* getTableView() const { return m_tableView; }
    engine::Size getCellSize() const { return m_cellSize; }

private:
    void initTableHeight();
    void initTableView();

    std::vector<const CityBuffItem*> m_rows;
    int m_rowCount = 0;
    engine::Size m_cellSize{kDefaultCellWidth, kDefaultCellHeight};
    float m_tableHeight = 0;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    // Copies of the player's buff of each row, as its countdown shows it (the proxy's records are not kept).
    std::vector<std::optional<DataStruct::ItemBuffInfo>> m_buffs;
};
