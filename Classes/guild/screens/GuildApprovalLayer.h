// The players who asked to join the player's guild, each with accept and refuse; a leader or manager answers
// them, and a full guild refuses an acceptance before anything is sent. Opening it marks the join requests read.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "engine/ui/TableView.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Widget;
}  // namespace engine

class GuildApprovalLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static const std::string& getKey();

    GuildApprovalLayer();
    ~GuildApprovalLayer() override;

    bool init() override;
    void updateGuildApprovalList();
    void agreeClickedHandler(engine::Widget* sender);
    void rejectClickedHandler(engine::Widget* sender);
    void sendApprovalMsg(bool agree, int index);
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return m_tableView; }

private:
    engine::Ref<engine::Widget> m_cellTemplate;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_top = nullptr;
};
