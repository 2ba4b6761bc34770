// The first page of the guild military screen: the battles the guild fights now, one row each, a single battle or
// a team fight by its kind. The page follows the guild proxy's list (its answer and the update kinds 16 and 17);
// a touch on a team fight opens its room, on a group defence reinforces the defended city, or lists the armies
// stationed at the player's own.
#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "guild/screens/GuildMilitaryCtl.h"
#include "guild/screens/GuildMilitaryNewCell.h"
#include "guild/state/GuildMilitaryRecords.h"

class GuildMilitaryNewCtl : public GuildMilitaryCtl,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
public:
    static constexpr const char* kSingleCellKey = "csd/GuildFightingLayer_1.csb";
    static constexpr const char* kGroupCellKey = "csd/GuildFightingGroupLayer.csb";

    static engine::Ref<GuildMilitaryNewCtl> create(engine::Widget* layout, const GuildMilitaryLabel& label);
    ~GuildMilitaryNewCtl() override;

    bool init(engine::Widget* layout, const GuildMilitaryLabel& label) override;
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) override;
    void updateCtl() override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return m_tableView.get(); }
    // The row controller of that id, or null.
    GuildMilitaryNewCell* cellById(int cellId) const;
    std::size_t getCellCount() const { return m_cells.size(); }

private:
    template <typename>
    friend class engine::Ref;
    GuildMilitaryNewCtl() = default;

    void buildPage();
    bool addTemplate(const char* key, const char* name, engine::Size& size);

    engine::Ref<engine::Widget> m_container;
    engine::Size m_singleSize;
    engine::Size m_groupSize;
    // The table goes with the page's layout, which the screen may empty before it lets the page go.
    engine::WeakRef<engine::TableView> m_tableView;
    std::vector<engine::Ref<GuildMilitaryNewCell>> m_cells;
    std::vector<DataStruct::GuildMilitaryNewInfo> m_battles;
};
