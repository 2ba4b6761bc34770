// The guild storage: the goods the guild holds, five to a row. Touching a goods opens its description under its
// row, with the buttons that hand it to a member (leader and managers only) and roll for it; the history button
// opens the storage's log.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/data/PairData.h"
#include "engine/ui/TableView.h"
#include "guild/screens/ExpandingRows.h"

class GuildBagLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kItemsPerRow = 5;
    static constexpr float kRowHeight = 115;
    static constexpr float kCellWidth = 640;

    static const std::string& getKey();

    GuildBagLayer();
    ~GuildBagLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The goods at `index` (shown in row `row`) was touched.
    void itemClickHandler(int index, int row);
    void distributeBtnClickHandler();
    void rollBtnClickHandler();
    void historyBtnBtnClick();

    int getRowCount() const { return m_rowCount; }
    const std::vector<DataStruct::PairData>& getShownGoods() const { return m_goods; }
    int getSelectedIndex() const { return m_rows.selected; }
    int getExpandedRow() const { return m_rows.expanded; }
    float getTableHeight() const { return m_tableHeight; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableHeight();
    void initTableView();
    void updateTableView();
    void updateTableItem(engine::Widget* row, int rowIndex);
    void updateDesItem(engine::Widget* des, int rowIndex);
    float detailHeight() const;
    bool holdsGoods(int index) const;

    std::vector<DataStruct::PairData> m_goods;
    int m_rowCount = 0;
    float m_tableHeight = 0;
    GuildBagRows::ExpandingRows m_rows;
    int m_selectedItemId = -1;
    engine::Widget* m_rowTemplate = nullptr;
    engine::Widget* m_desTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
};
