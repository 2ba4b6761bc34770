// The private chat window: the partners on one side (avatar, name, unread star, the selected one marked), the
// conversation with the selected partner in a table of bubbles, and the input box that writes to that partner.
// Opened from the HUD without a parameter, or from another player's card on that player (role id, avatar, name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "social/screens/ChatCells.h"

namespace engine {
class ListView;
}
namespace DataStruct {
struct ChatInfo;
struct PrivateChatterInfo;
}  // namespace DataStruct

class ChatPrivateLayer : public BaseLayer,
                         public engine::EditBoxDelegate,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static const std::string& getKey();
    static constexpr float kTableCellWidth = 452;

    ChatPrivateLayer();
    ~ChatPrivateLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void updateListIcon();
    void insertRoleItem(std::size_t index, std::uint32_t roleId);
    void findSelectRoleId();
    // The edit box and its send button, shown only while a partner is chosen.
    void showInput(bool shown);
    std::size_t getSelectIndex(std::uint32_t roleId) const;
    void seletedRole(engine::Widget* row);
    void createTableView();

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextCutToMaxLength(engine::EditBox* box) override;
    void editBoxEditingChangeSize(engine::EditBox* box, float dy) override;

    // For the journeys.
    engine::TableView* getTableView() const { return m_tableView; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    engine::ListView* getPartnerList() const { return m_list; }
    int getCellCount() const { return m_cellCount; }
    const std::vector<float>& getCellHeights() const { return m_cellHeights; }

private:
    // The partner's row in the list, or null.
    engine::Widget* rowOf(std::uint32_t roleId) const;
    // The rows of partners the list no longer holds (the oldest give way to new ones) go.
    void dropRowsOfPartnersGone();
    // Shows the row selected and, when its star shows, clears it and sends the read mark.
    void markSelected(engine::Widget& row);
    void fillRow(engine::Widget& row, const DataStruct::PrivateChatterInfo& partner);
    const DataStruct::ChatInfo* messageAt(std::size_t index) const;
    std::string shownText(const DataStruct::ChatInfo& info) const;
    float calculateCellHeight(std::size_t index) const;
    void addCellHeight(std::size_t index, bool atFront);
    void updateCell(engine::TableViewCell& cell, std::size_t index);
    const DataStruct::ChatInfo* tapped(engine::Widget* sender, engine::TouchEventType type);

    engine::Ref<engine::EditBox> m_editBox;
    engine::Widget* m_sendButton = nullptr;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_itemModel = nullptr;
    engine::TableView* m_tableView = nullptr;
    int m_cellCount = 0;
    std::vector<float> m_cellHeights;
    std::string m_stashedText;
    ChatCells::JumpTouch m_touch;
    ChatCells::LengthNotice m_lengthNotice;
    std::uint32_t m_openingRoleId = 0;
};
