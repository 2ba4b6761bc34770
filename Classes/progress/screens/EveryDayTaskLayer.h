// The daily task board: the daily tasks three to a row with their score and progress, the player's daily score,
// the score boxes that open at given scores, and the countdown to the next daily reset.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class EveryDayTaskRewardItem;
class TaskItem;

class EveryDayTaskLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kItemsPerRow = 3;

    static const std::string& getKey();

    EveryDayTaskLayer();
    ~EveryDayTaskLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float delta) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The slot of task `index` pressed; `ended` is where the touch ended, in world coordinates.
    void itemClick(int index, engine::Vec2 ended);
    void boxItemClick(int box);

    int getCellCount() const { return cellCount; }
    int getSelectedBox() const { return selectedBox; }

private:
    void initUI();
    void initHeight();
    void initTable();
    void initRewardList();
    void updateRewardList();
    void updateTableItem(engine::Widget* layout, int row);
    void openRewardLayer();
    void resetBoxes();
    bool isLocked(const TaskItem& row) const;
    bool isComplete(const TaskItem& row) const;

    int tableHeight = 0;
    // A line of the grid: the template's height, or on a frame taller than the layout's a like share of the grid.
    float cellHeight = 0;
    int selectedBox = -1;
    engine::Widget* rowTemplate = nullptr;
    engine::Widget* tipText = nullptr;
    int cellCount = 0;
    int itemsPerRow = kItemsPerRow;
    int boxCount = 0;
    long resetLeft = 0;
    engine::TableView* tableView = nullptr;
    std::vector<const TaskItem*> taskRows;
    std::vector<const EveryDayTaskRewardItem*> boxRows;
};
