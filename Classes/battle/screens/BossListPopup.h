// The shape that the world boss ranking and reward list share: a vertical table between "panel_list"'s top and
// the bottom bar, rows cloned from the hidden "panel_item", and a bar of tabs over it. A subclass names its tabs,
// its row count and how a row is filled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class TabBar;

class BossListPopup : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    ~BossListPopup() override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getRowCount() const { return m_rowCount; }
    int getTab() const { return m_tab; }
    engine::TableView* getTableView() const { return m_tableView; }
    TabBar* getTabBar() const { return m_tabBar.get(); }

protected:
    BossListPopup(const std::string& key, engine::Size rowSize, float tableX);

    void initTableHeight();
    void initTableView();
    // One tab per panel, each with its button and mask; the shown ones only. Selects `selected` without sound.
    void initTabBar(const std::vector<std::string>& panels, const char* buttonName, int shown, int selected);
    void reload(int rows);

    virtual void onTabClick(int tab) = 0;
    virtual void updateTableItem(engine::Widget& row, int index) = 0;

    int m_tab = 0;

private:
    engine::Size m_rowSize;
    float m_tableX = 0;
    float m_tableHeight = 0;
    int m_rowCount = 0;
    engine::Widget* m_rowTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
    std::unique_ptr<TabBar> m_tabBar;
};
