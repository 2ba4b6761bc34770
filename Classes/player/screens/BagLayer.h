// The bag: the player's goods and equipment as slots, five to a row, on two tabs. Touching a goods slot opens a
// description row under it with a use button; touching an equipment slot opens the equipment selection. Each tab
// carries a new-content mark kept in step with the server's red points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/data/PairData.h"
#include "engine/ui/TableView.h"

class TabBar;

class BagLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kGoodsTab = 0;
    static constexpr int kEquipTab = 1;
    static constexpr int kSlotsPerRow = 5;
    static constexpr float kRowHeight = 115;
    static constexpr float kCellWidth = 640;
    // The horizontal step of the slots, and where the description's arrow stands under the first one.
    static constexpr float kSlotStep = 125;
    static constexpr float kArrowStart = 45;
    // Red-point tags of new goods and new equipment.
    static constexpr int kNewGoodsTag = 6;
    static constexpr int kNewEquipTag = 7;

    static const std::string& getKey();

    BagLayer();
    ~BagLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onTabClick(int tab);
    void onTabEnableClick(int tab);
    void updateTableView(int tab);
    // A slot of the given index was touched (in the row `row`).
    void itemClickHandler(int index, int row);
    void useBtnClickHandler();

    int getTabIndex() const { return m_tabIndex; }
    int getMarkIndex() const { return m_markIndex; }
    int getDesRow() const { return m_desRow; }
    int getDesIndex() const { return m_desIndex; }
    int getCellCount() const { return m_cellCount; }
    const std::vector<DataStruct::PairData>& getShownGoods() const { return m_shownGoods; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableHeight();
    void initTableView();
    void initTabBar();
    void refreshStars();
    void updateTableItem(engine::Widget* row, int rowIndex);
    void updateDesItem(engine::Widget* des, int rowIndex);
    void useDecision();
    void confirmClickHandler();
    void openBatchPopup();
    void removeDesItem();
    void reloadKeepingOffset();

    int m_tabIndex = kGoodsTab;
    int m_openGoodsId = 0;
    int m_markIndex = -1;
    std::vector<DataStruct::PairData> m_shownGoods;
    int m_desRow = -1;
    int m_desIndex = -1;
    int m_selectedGoodsId = -1;
    DataStruct::PairData m_useGoods;
    int m_cellCount = 0;
    float m_tableHeight = 0;
    // Set while the warning about a running city buff is open, so that the next step replaces it.
    bool m_buffAlertOpen = false;
    engine::Widget* m_rowTemplate = nullptr;
    engine::Widget* m_selectTemplate = nullptr;
    engine::Widget* m_desTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
    std::unique_ptr<TabBar> m_tabBar;
};
