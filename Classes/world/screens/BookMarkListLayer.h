// The bookmark list: four tabs (all, marks, friends, enemies), a row per bookmark that jumps the world map there,
// shares it into the guild chat or deletes it, and a manage mode, ticked on the top banner, that deletes the
// selected rows or the whole tab.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "world/state/WorldRecords.h"

namespace engine {
class CheckBox;
class Widget;
}  // namespace engine

class BookMarkEditListViewLayer;

class BookMarkListLayer : public BaseLayer {
public:
    // The delete button's tags: delete the selected rows, or every bookmark of the tab.
    static constexpr int kDeleteSelected = 0;
    static constexpr int kDeleteAll = 1;

    static const std::string& getKey();

    BookMarkListLayer();
    ~BookMarkListLayer() override;

    bool init() override;
    void setUI();
    void tabClickedHandler(engine::Widget* button);
    void switchLabel(int tab, bool force);
    void updateList();
    void updEditLayout(bool deleteAll);
    void oneCellClicked(engine::Widget* row);
    void oneCellBtnClicked(engine::Widget* button);
    void oneItemDel(int index, int tag);
    void editBtnClicked(engine::Widget* button);
    void handleEvent(BaseMessage& message) override;

    int getCurrentTab() const { return m_currentTab; }
    // Copies of the shown bookmarks: a new list from the server replaces the store's records at any time.
    const std::vector<DataStruct::BookMark>& getCurrentList() const { return m_currentList; }
    BookMarkEditListViewLayer* getEditList() const { return m_editList; }

private:
    // The positions of the bookmarks at these indices of the shown list, as a delete request names them.
    void sendDelete(const std::vector<int>& indices);
    bool isIndex(int index) const;

    int m_currentTab = -1;
    std::map<int, engine::Widget*> m_tabPanels;
    std::vector<DataStruct::BookMark> m_currentList;
    BookMarkEditListViewLayer* m_editList = nullptr;
    engine::Widget* m_managePanel = nullptr;
    engine::CheckBox* m_selectAll = nullptr;
};
