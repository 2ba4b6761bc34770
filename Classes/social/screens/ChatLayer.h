// The world and guild chat window: the messages of the chat state's current channel in a table of bubbles, the
// world and guild tabs, the input box with its per-channel cooldown, the tall and compact sizes, and the jumps
// from a message to a world position, a shared report, the team fights, a greeting or a player's card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "social/screens/ChatCells.h"

namespace DataStruct {
struct ChatInfo;
}

class ChatLayer : public BaseLayer,
                  public engine::EditBoxDelegate,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static const std::string& getKey();
    // The table is this much lower than its panel.
    static constexpr float kTableMargin = 20;
    // Compact takes this share of the table's height away.
    static constexpr float kCompactShare = 0.65f;
    // A channel holding this many messages asks for no history on opening.
    static constexpr std::size_t kEnoughHistory = 30;

    ChatLayer();
    ~ChatLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void selectTabBar(int tab);
    void changeChatSize();

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableToTop(engine::TableView* table) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextCutToMaxLength(engine::EditBox* box) override;
    void editBoxEditingChangeSize(engine::EditBox* box, float dy) override;

    // For the journeys.
    engine::TableView* getTableView() const { return m_tableView; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    int getCellCount() const { return m_cellCount; }
    int getCurrentTab() const { return m_currentTab; }
    bool isCompact() const { return m_isCompact; }
    const std::vector<float>& getCellHeights() const { return m_cellHeights; }

private:
    void close();
    void changeAutoTranslation();
    void showTabs(int selected);
    void createTableView();
    void reloadFromTop();
    void scrollToBottomIfTaller();
    // The text, name, colour and action button of a message as its row shows them.
    ChatCells::RowContent contentOf(const DataStruct::ChatInfo& info);
    float calculateCellHeight(std::size_t index);
    void addCellHeight(std::size_t index, bool atFront);
    void updateCell(engine::TableViewCell& cell, std::size_t index);
    // The tapped message, when the touch was a tap and the message is still held.
    const DataStruct::ChatInfo* tapped(engine::Widget* sender, engine::TouchEventType type);
    void jumpToWarReport(const DataStruct::ChatInfo& info);
    void jumpToDetectReport(const DataStruct::ChatInfo& info);
    void jumpToTeamFight();
    void jumpToSayHi(const DataStruct::ChatInfo& info);
    // The alert that offers it outlives the window (which closes when the alert opens).
    static void jumpToGuildSearch();

    engine::Ref<engine::EditBox> m_editBox;
    engine::TableView* m_tableView = nullptr;
    int m_cellCount = 0;
    int m_currentTab = 0;
    bool m_isCompact = false;
    bool m_historyRequested = false;
    bool m_isClosing = false;
    std::vector<float> m_cellHeights;
    std::string m_pendingText;
    ChatCells::JumpTouch m_touch;
    ChatCells::LengthNotice m_lengthNotice;
};
