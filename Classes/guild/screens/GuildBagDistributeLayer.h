// Handing one piece of a storage goods to a guild member: the members three to a row, the chosen one confirmed in
// a tips panel showing the goods and the member. The popup closes itself once the goods are used up.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "guild/state/GuildRecords.h"

class GuildBagDistributeLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kMembersPerRow = 3;
    static constexpr float kRowHeight = 330;
    static constexpr float kCellWidth = 640;

    static const std::string& getKey();

    GuildBagDistributeLayer();
    ~GuildBagDistributeLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The member at `index` was touched: chosen, or no longer when it was.
    void itemClickHandler(int index);
    void distributeBtnClickHandler();
    void confirmBtnClickHandler();
    void exitBtnClickHandler();

    int getItemId() const { return m_itemId; }
    int getSelectedMember() const { return m_selected; }
    int getRowCount() const { return m_rowCount; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void initTableHeight();
    void initTableView();
    void updateTableView();
    void updateTableItem(engine::Widget* row, int rowIndex);
    void initDistributeTipsPopup();
    void updateDistributeTipsPopup();
    // The goods being handed out, over the members: its icon, its name and what the storage still holds.
    void showGoods();
    bool validMember() const;
    std::string goodsName() const;

    int m_itemId = 0;
    std::vector<DataStruct::GuildMember> m_members;
    int m_rowCount = 0;
    float m_tableHeight = 0;
    int m_selected = -1;
    engine::Widget* m_rowTemplate = nullptr;
    engine::Widget* m_tips = nullptr;
    engine::TableView* m_tableView = nullptr;
};
