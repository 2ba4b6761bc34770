// The history page of the guild military screen: the guild's finished battles, newest first, each with both
// guilds, their results and how long ago it was. The first page is asked for when the page opens; a list pulled
// past its end asks for the next one and holds there until the answer comes.
#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "guild/screens/GuildMilitaryCtl.h"
#include "guild/state/GuildMilitaryRecords.h"

class GuildMilitaryHistoryCtlLayer : public GuildMilitaryCtl,
                                     public engine::TableViewDataSource,
                                     public engine::TableViewDelegate {
public:
    static constexpr int kRowTag = 1;

    static engine::Ref<GuildMilitaryHistoryCtlLayer> create(engine::Widget* layout, const GuildMilitaryLabel& label);
    ~GuildMilitaryHistoryCtlLayer() override;

    bool init(engine::Widget* layout, const GuildMilitaryLabel& label) override;
    // Kind 104: the answer to a page; the table is reloaded only when it brought entries.
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) override;
    void updateCtl() override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void scrollViewDidScroll(engine::ZoomScrollView* view) override;

    bool isPending() const { return m_pending; }
    engine::TableView* getTableView() const { return m_tableView.get(); }

private:
    template <typename>
    friend class engine::Ref;
    GuildMilitaryHistoryCtlLayer() = default;

    void buildPage();
    void copyHistory();
    void fillRow(engine::Widget& row, const DataStruct::GuildMilitaryHistoryInfo& entry);

    engine::Ref<engine::Widget> m_template;
    // The table goes with the page's layout, which the screen may empty before it lets the page go.
    engine::WeakRef<engine::TableView> m_tableView;
    bool m_pending = false;
    std::vector<DataStruct::GuildMilitaryHistoryInfo> m_history;
};
