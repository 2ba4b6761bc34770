// The detail of a guild's super mine: the guild, the stock left (counting down every frame), the mine's total
// speed and a table of the occupying armies, where the player's own row counts its gathered amount up. It only
// reads: its one request asks for the detail.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/TableView.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

class SuperMineDetialsLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kTableWidth = 600;
    static constexpr float kRowGap = 10;

    static const std::string& getKey();

    SuperMineDetialsLayer();
    ~SuperMineDetialsLayer() override;

    bool init() override;
    void initUI();
    void updateUI();
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    float getStock() const { return m_stock; }
    int getRowCount() const { return m_rowCount; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableView();
    void updateTableItem(engine::Widget& row, int index);
    void showStock();

    engine::Vec2 m_tile;
    engine::Text* m_guildText = nullptr;
    engine::Text* m_stockText = nullptr;
    engine::Text* m_speedText = nullptr;
    engine::Text* m_countText = nullptr;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    float m_stock = 0;
    int m_rowCount = 0;
    int m_tableHeight = 0;
};
