// The screen from which a player finds a guild: the guilds the server suggests, a search by name, a guild's
// detail, the create-guild form and the quick join. Once a player who came without a guild has joined one, it
// gives way to the guild hall.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/TableView.h"
#include "guild/state/GuildRecords.h"

class BaseMessage;

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class GuildSearchLayer : public BaseLayer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate,
                         public engine::EditBoxDelegate {
public:
    // The tags of the two buttons that clickBtnHandler tells apart.
    enum ButtonTag : int { T_search = 0, T_create = 1 };
    // The quick join opens this long after the screen.
    static constexpr float kQuickJoinDelay = 0.1f;

    static const std::string& getKey();

    GuildSearchLayer();
    ~GuildSearchLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void updateSearchResult();
    void clickBtnHandler(engine::Widget* sender);
    void quickBtnHandler();
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    engine::TableView* getTableView() const { return m_tableView; }
    engine::EditBox* getSearchBox() const { return m_searchBox; }
    const std::vector<DataStruct::GuildBaseInfo>& getShownGuilds() const { return m_shownGuilds; }

private:
    void openQuickJoin();
    std::string boxText() const;

    // Copies of the listed guilds, taken at each refresh.
    std::vector<DataStruct::GuildBaseInfo> m_shownGuilds;
    engine::Ref<engine::Widget> m_rowTemplate;
    engine::TableView* m_tableView = nullptr;
    engine::Ref<engine::EditBox> m_searchBox;
    engine::Widget* m_searchButton = nullptr;
    bool m_inGuildAtOpening = false;
    bool m_waitingForDetail = false;
};
