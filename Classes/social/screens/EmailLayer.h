// The mailbox: a tab for each mail type with its unread star, the open tab's mails in a table with a loading
// animation while a page is on its way, older pages when the list is dragged past its bottom, and an edit mode whose
// buttons select, collect, read and delete the selection or the whole tab. A tapped mail opens in the detail.
// The screen shows copies of the mail records, so that no answer can free what it shows.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "social/state/EmailRecords.h"

namespace engine {
class CheckBox;
}

class EmailLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // The manage buttons' tags.
    enum EditTag : int {
        ET_select_all = 0,
        ET_select_none = 1,
        ET_collect = 2,
        ET_read = 3,
        ET_delete = 4,
        ET_collect_all = 5,
        ET_read_all = 6,
        ET_delete_all = 7,
    };
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTapDelay = 0.2f;

    static const std::string& getKey();

    EmailLayer();
    ~EmailLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableToTop(engine::TableView* table) override;
    void tableToBottom(engine::TableView* table) override;

    void switchLabel(int type, bool force);
    bool isEditState() const;
    void setEditState(bool on);

    int getOpenType() const { return m_openType; }
    bool isLoadingShown() const { return m_loadingShown; }
    const std::vector<DataStruct::EmailInfo>& getShownList() const { return m_shown; }
    const std::unordered_map<int, int>& getSelection() const { return m_selection; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void setUI();
    // A vertical table of the area's size, filled from the top, its container transparent, added to the area.
    engine::TableView* addTable(engine::Widget& area);
    // The list reaches down to the manage bar while it shows, and down to where the bar would stand (just above
    // the chat strip) while it is hidden, so that no empty band stands under the last rows.
    void fitList();
    void labelClicked(engine::Widget& tab);
    void updateList(bool forceToTop);
    void copyList();
    void reloadKeepingPosition();
    void reqNewEmail();
    void reqHistoryEmail();
    void setReqState(bool on);
    // Shows the empty tab's tip when nothing is shown and nothing is loading.
    void showEmptyTip();
    void updEditLayout(bool nothingSelected);
    void selectOneItem(engine::CheckBox& box);
    void editBtnClicked(engine::Widget& button);
    void updRedPoint();
    void sendMarkRedPoint(const std::vector<int>& ids, bool all);
    void refreshCellItem(engine::Widget& row, int index);
    void updateEmailCallBack(DataStruct::EmailCallBackType kind, void* data);
    void openMail(const DataStruct::EmailInfo& mail);
    std::vector<DataStruct::EmailInfo> selectedMails() const;
    void setRowsOpacity(std::uint8_t opacity);

    int m_openType = 0;
    int m_reqType = DataStruct::EmailInfo::ET_system;
    bool m_busy = false;
    bool m_replyPending = false;
    bool m_loadingShown = false;
    engine::Widget* m_rowTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_manage = nullptr;
    // The list area as the layout draws it, cloned for each tab; and the one shown now.
    engine::Ref<engine::Widget> m_listTemplate;
    engine::Widget* m_listArea = nullptr;
    // The list area's height above the manage bar, as the layout is fitted to the screen.
    float m_listHeight = 0;
    // Row index to mail id.
    std::unordered_map<int, int> m_selection;
    std::unordered_map<int, engine::Widget*> m_tabs;
    std::vector<DataStruct::EmailInfo> m_shown;
};
