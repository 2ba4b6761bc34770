// The guild storage's log on two tabs: goods received from kills (which monster, who killed it, when; an entry
// opens to show who helped and everything that dropped) and goods handed out (who gave what to whom, when).
#pragma once

#include <memory>
#include <string>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "guild/screens/ExpandingRows.h"

class TabBar;

namespace DataStruct {
struct GuildLogData;
}

class GuildBagHistoryLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kReceivedTab = 0;
    static constexpr int kDistributedTab = 1;
    static constexpr float kRowHeight = 200;
    static constexpr float kCellWidth = 640;
    // An open received entry's detail is this much shorter than row and detail together.
    static constexpr float kDetailTrim = 20;

    static const std::string& getKey();

    GuildBagHistoryLayer();
    ~GuildBagHistoryLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onTabClick(int tab);
    // The received entry of row `row` was touched.
    void toggleRow(int row);

    int getCurrentTab() const { return m_tab; }
    int getRowCount() const { return m_rowCount; }
    int getSelectedRow() const { return m_rows.selected; }
    int getExpandedRow() const { return m_rows.expanded; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableHeight();
    void initTableView();
    void initTabBar();
    void updateTableView(int tab);
    void updateTableItem(engine::Widget* row, int rowIndex);
    void updateDesItem(engine::Widget* des, int rowIndex);
    void fillReceived(engine::Widget* row, const DataStruct::GuildLogData& entry);
    void fillDistributed(engine::Widget* row, const DataStruct::GuildLogData& entry);
    float detailHeight() const;

    int m_tab = kReceivedTab;
    int m_rowCount = 0;
    float m_tableHeight = 0;
    GuildBagRows::ExpandingRows m_rows;
    engine::Widget* m_rowTemplate = nullptr;
    engine::Widget* m_desTemplate = nullptr;
    engine::Widget* m_roleTemplate = nullptr;
    engine::Widget* m_iconTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
    std::unique_ptr<TabBar> m_tabBar;
};
