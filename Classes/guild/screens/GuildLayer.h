// The hall of the player's own guild: its summary and the player's contribution, the member list (asked for at
// most every ten seconds, faded in once the entrance has played), the five feature tabs and the four control
// panels (ranking, invitation, administration, join approval). It hears the guild proxy's changes and leaves
// when the player is kicked, quits or the guild is disbanded.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "engine/ui/TableView.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Widget;
}  // namespace engine

class GuildLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTabCount = 5;
    // The tab tags: military, buildings, technology, storage, and one not open yet.
    enum Tab : int { T_military = 0, T_buildings = 1, T_technology = 2, T_storage = 3, T_closed = 4 };
    // The control buttons' tags: "btn_1" of approval, ranking, invitation, administration, then their "btn_2".
    enum Control : int {
        C_approval = 0,
        C_rank = 1,
        C_invite = 2,
        C_manage = 3,
        C_approval_denied = 4,
        C_rank_denied = 5,
        C_invite_denied = 6,
        C_manage_denied = 7,
    };
    // The picture row of the task arrow's animation.
    static constexpr int kArrowPicture = 19002;
    static constexpr const char* kArrowName = "arrowAni";

    static const std::string& getKey();

    GuildLayer();
    ~GuildLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void labelClickedHandler(engine::Widget* tab);
    void labelTouchHandler(engine::Widget* tab, engine::TouchEventType type);
    void btnClickedHandler(engine::Widget* button);
    void btn2ClickedHandler(engine::Widget* button);

    int getOwnRank() const { return m_ownRank; }
    bool isMembersFresh() const { return m_membersFresh; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void setUI();
    void fitToBottomPanel(engine::Widget& node);
    void refreshSelfGuildMemData(bool force);
    void updateApprovalState();
    void updLabelRedPointState();
    void updateGuildBaseInfoUI();
    void updateMemberCount();
    void updateResource(const char* name, std::uint64_t amount);
    void updateContribution();
    void askForMembers();
    void playEntrance();
    void playMemberAnimation();
    void onManagePanelArrived();
    void showTaskArrow(bool show);
    void fillCell(engine::Widget& row, const DataStruct::GuildMember& member);
    void leaveWith(const char* textKey);
    void reloadInPlace();
    engine::Widget& explain(std::string_view name);

    DataStruct::GuildMember m_self;
    int m_ownRank = DataStruct::GR_outside;
    engine::Ref<engine::Widget> m_cellTemplate;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_explain = nullptr;
    engine::Widget* m_ctl = nullptr;
    bool m_entranceDone = false;
    bool m_membersFresh = false;
    int m_arrowTab = 0;
};
