// The gathering detail of a mine: the mine, what it holds, the gathering speed and its bonus, what the march there
// has gathered so far (counted every frame) and the march's soldiers two to a row. The detail is asked for when the
// popup opens and drawn when it has arrived.
#pragma once

#include <optional>
#include <string>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "world/state/WorldRecords.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

class CollectingInfoLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kColumns = 2;
    // The picture rows of the mine icons, by resource type 1 to 4 (4 is gold).
    static constexpr int kFirstMineIcon = 3001;
    static constexpr int kGoldMine = 4;

    static const std::string& getKey();

    CollectingInfoLayer();
    ~CollectingInfoLayer() override;

    bool init() override;
    void initUI();
    void updateMineIcon(int resourceType);
    void handleEvent(BaseMessage& message) override;
    void updateTxt();
    void updateTimer();
    void layoutTxt();
    void initTableView();
    void update(float dt) override;
    void closeBtnClick();

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The mine at the tile when the popup opened, copied; none when the tile held no mine.
    const std::optional<DataStruct::ResourceInfo>& getMine() const { return m_mine; }
    int getRowCount() const { return m_rowCount; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void updateTableItem(engine::Widget& row, int index);
    engine::Text& info(std::string_view name);

    std::optional<DataStruct::ResourceInfo> m_mine;
    engine::Widget* m_template = nullptr;
    engine::Widget* m_listLayout = nullptr;
    engine::TableView* m_tableView = nullptr;
    int m_rowCount = 0;
};
