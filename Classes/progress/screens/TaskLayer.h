// The task screen: main and branch tasks, guild daily tasks and a door to the daily tasks on three tabs over one
// list of task cards. A card shows the task's name, progress and rewards and a go or a claim button; a star on a
// tab marks a reward waiting there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "progress/state/TaskRecords.h"

class TabBar;

class TaskLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kMainTab = 0;
    static constexpr int kGuildTab = 1;
    static constexpr int kDailyTab = 2;
    static constexpr float kCellWidth = 598;
    static constexpr float kCellHeight = 190;
    static constexpr float kSlideSeconds = 0.3f;

    static const std::string& getKey();

    TaskLayer();
    ~TaskLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onTabClick(int index);
    // The go and claim buttons of the card drawn for `index`.
    void jumpBtnClick(int index);
    void getRewardBtnClick(int index);
    void addGuildBtnClick();

    int getCurTab() const { return curTab; }
    int getCellCount() const { return cellCount; }
    engine::TableView* getTableView() const { return tableView; }

private:
    void initTableHeight();
    void initTableView();
    void initTabBar();
    engine::Ref<engine::TableView> makeTableView();
    void updateTableView(int tab, bool animate);
    void updateTaskStarTips();
    void updateTableItem(engine::Widget* layout, int index);
    void fillRewards(engine::Widget* layout, const class TaskItem& row);
    static bool guideStepIs(int key);

    engine::Widget* cellTemplate = nullptr;
    int cellCount = 20;
    float tableHeight = 0;
    int curTab = kMainTab;
    engine::Widget* goButton = nullptr;
    std::unique_ptr<TabBar> tabBar;
    engine::TableView* tableView = nullptr;
    engine::Widget* noGuildPanel = nullptr;
    engine::Widget* mainStar = nullptr;
    engine::Widget* guildStar = nullptr;
    // The task store's list of the tab; the store outlives the screen.
    std::vector<DataStruct::Task>* shownList = nullptr;
};
