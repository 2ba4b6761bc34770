// One guild that is not the player's, as the search opened it: its summary, its members and a join button whose
// caption and state follow the guild's approval setting, its fill and the player's earlier requests. The screen
// shows its own copy of the detail taken when it opened; a later detail answer is seen at the next opening.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "engine/ui/TableView.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Widget;
}  // namespace engine

class GuildSearchDetailLayer : public BaseLayer, public engine::TableViewDataSource {
public:
    static const std::string& getKey();

    GuildSearchDetailLayer();
    ~GuildSearchDetailLayer() override;

    // Fails without a detail record in the guild proxy.
    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void setUI();
    void updateGuildInfoUI();
    void updateReqJoinBtnState();
    void btnClickedHandler();
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;

    const DataStruct::GuildInfo& getGuild() const { return m_guild; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    DataStruct::GuildInfo m_guild;
    engine::Ref<engine::Widget> m_memberTemplate;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_buttonPanel = nullptr;
};
