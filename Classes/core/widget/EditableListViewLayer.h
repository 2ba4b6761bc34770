// The base of list screens whose rows are edited in place, as in a mail box: a horizontal swipe slides a row to
// the left over an edit menu of two buttons; an edit mode shows a check box on every row, with select-all and a
// limit of 30; rows can be marked read and deleted.
//
// A derived screen's layout has the row template "item" and the list "list_item"; each row holds the sliding
// panel "item_panel" with the edit menu "item_edit_btn" (buttons "anime_btn_1", "anime_btn_2"), the check-box
// holder "item_box" with "box_choice", and the unread mark "img_star". The screen calls initEvent in its init,
// fills the list, gives each row its data id as tag and onTouch as its touch listener, and overrides onClick.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

class EditableListViewLayer : public BaseLayer {
public:
    // At most this many rows are selected at once.
    static constexpr std::size_t kSelectionLimit = 30;
    // A touch counts as a move from this many points on.
    static constexpr float kMoveThreshold = 8;
    // A swipe drags the panel at most this many menu widths left of its rest.
    static constexpr float kMaxSlide = 1.4f;
    static constexpr float kSlideSeconds = 0.2f;

    bool init() override;
    // Sets up the list and its cover: the list takes the row template's width and the height given, and its x
    // becomes half of its former width less the template's. The position is not used.
    virtual void initEvent(engine::Size size, engine::Vec2 position);
    // A row was tapped; the base does nothing.
    virtual void onClick(engine::Widget* row);
    // Derived screens bind their buttons by name as every screen does. One that overrides the row's onClick hides
    // the name again and brings all three back with `using EditableListViewLayer::onClick;`.
    using BaseLayer::onClick;

    void onTouch(engine::Widget* row, engine::TouchEventType type);
    void onCoverTouch(engine::Widget* cover, engine::TouchEventType type);
    // While false, rows do not react and the cover only reports bounces.
    void setEditable(bool editable) { m_editable = editable; }

    // Edit mode: every row shows (or hides) its check box; the selection starts empty.
    void setAllListCellCheckBoxShow(bool show);
    // True selects every row up to the limit; false clears every box and leaves the selection empty.
    void selectAllListCell(bool select);
    void onSelect(engine::CheckBox* box, engine::CheckBox::Event event);
    // False below the limit; at it, tells the player with an alert and gives true.
    bool checkIfOutOfLimit();
    // Broadcasts that the selection became empty (26) or holds rows (27).
    void notifyIfSelected();
    // Row number to data id.
    const std::map<int, int>& getSelectedCellMap() const { return m_selected; }

    void unfoldListCellEditMenu();
    void foldListCellEditMenu(bool atOnce);
    void forceFoldListCellEditMenu();
    void refreshListViewCell();
    void checkIfExcuteBounceCallback();
    void clearItemUI();

    void markReadListCellByVec(const std::vector<int>& dataIds);
    void markReadAllListCell();
    // Removes the first row of each data id; the selection and the check boxes follow the rows that move up.
    void delListCellByVec(const std::vector<int>& dataIds);
    void delAllSelectedListCell();
    void delAllListCell();

    engine::ListView* getListView() const { return m_list; }
    bool isCheckBoxShown() const { return m_checkBoxesShown; }

    // Set by the derived screen.
    std::function<void(int rowIndex, int dataId)> m_editBtn1CallBack;
    std::function<void(int rowIndex, int dataId)> m_editBtn2CallBack;
    std::function<void()> m_bounceBottomCallBack;
    std::function<void()> m_bounceTopCallBack;

protected:
    explicit EditableListViewLayer(std::string key) : BaseLayer(std::move(key)) {}

private:
    enum PendingBounce { PB_none = 0, PB_top = 1, PB_bottom = 2 };

    struct RowParts {
        engine::Widget* panel = nullptr;
        engine::Widget* editMenu = nullptr;
        engine::Widget* button1 = nullptr;
        engine::Widget* button2 = nullptr;
        engine::Widget* boxHolder = nullptr;
        engine::CheckBox* box = nullptr;
    };
    static RowParts partsOf(engine::Widget* row);
    float menuWidth() const;
    bool atRest(const engine::Widget& panel) const;
    void slidePanelTo(float x, std::function<void()> arrived);
    void completeFold();
    void removeRow(std::size_t index);
    void renumberCheckBoxes();
    void onListEvent(int type);

    engine::ListView* m_list = nullptr;
    engine::Ref<engine::Panel> m_cover;
    float m_restX = 0;

    engine::WeakRef<engine::Widget> m_touchedRow;
    engine::WeakRef<engine::Widget> m_slidingPanel;
    engine::WeakRef<engine::Widget> m_editMenu;
    engine::WeakRef<engine::Widget> m_pressedRow;
    float m_lastTouchX = 0;
    bool m_moved = false;
    bool m_mayClick = true;
    bool m_coverActive = true;
    int m_pendingBounce = PB_none;
    bool m_checkBoxesShown = false;
    std::map<int, int> m_selected;
    bool m_editable = true;
};
