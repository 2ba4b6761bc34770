/*
 * Runs a list whose rows slide left to reveal a menu with two buttons, and which can switch to
 * check boxes for selecting several rows. Row touches go to onTouch, which drags the panel and
 * lets refreshListViewCell settle it open or closed. A cover over the list's area handles presses
 * on an open menu, folding, and the delayed bounce callbacks. The row being handled is shared
 * through m_slidingPanel and m_editMenu, which must be set before a slide. initEvent has to run
 * first, since it sets the list, the cover and the rest position.
 */
#include "core/widget/EditableListViewLayer.h"

#include <algorithm>
#include <cmath>

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr std::string_view kRowTemplate = "item";
constexpr std::string_view kList = "list_item";
constexpr std::string_view kSlidingPanel = "item_panel";
constexpr std::string_view kEditMenu = "item_edit_btn";
constexpr std::string_view kEditButton1 = "anime_btn_1";
constexpr std::string_view kEditButton2 = "anime_btn_2";
constexpr std::string_view kBoxHolder = "item_box";
constexpr std::string_view kCheckBox = "box_choice";
constexpr std::string_view kUnreadMark = "img_star";
constexpr const char* kLimitTitle = "outOfLimit.EditableListViewLayer";
constexpr const char* kLimitText = "limitwarning.EditableListViewLayer";
// Positions closer than this count as the same: the panels move by float steps.
constexpr float kSamePlace = 0.01f;

template <typename T = engine::Widget>
T* part(const engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr;
}

}  // namespace

bool EditableListViewLayer::init() {
    return BaseLayer::init();
}

void EditableListViewLayer::initEvent(engine::Size size, engine::Vec2) {
    if (engine::Panel* root = getRootPanel()) {
        root->setEnabled(true);
        root->setSwallowTouches(false);
    }
    auto& model = widget(kRowTemplate);
    model.setEnabled(true);
    model.setTouchEnabled(true);
    model.setSwallowTouches(false);
    if (auto* panel = part(&model, kSlidingPanel)) {
        panel->setEnabled(true);
        panel->setTouchEnabled(false);
        panel->setSwallowTouches(false);
        // The template's x is the closed position of every row; open, closed and half-way are all
        // judged against it.
        m_restX = panel->getPosition().x;
    }
    auto& list = widget<engine::ListView>(kList);
    m_list = &list;
    list.setItemModel(&model);
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    const float formerWidth = list.getContentSize().width;
    const float width = model.getContentSize().width;
    list.setContentSize({width, size.height});
    // Half the lost width becomes the new x: a list 640 wide with rows 600 wide moves to 20.
    list.setPositionX((formerWidth - width) / 2);

    m_cover = engine::Panel::create();
    // Copied after the list has its final size and place, so that the cover matches it.
    m_cover->setContentSize(list.getContentSize());
    m_cover->setAnchorPoint(list.getAnchorPoint());
    m_cover->setPosition(list.getPosition());
    m_cover->setTouchEnabled(true);
    // The cover starts by letting touches through. Unfolding a row makes it swallow them, and the
    // end of a fold lets them through again.
    m_cover->setSwallowTouches(false);
    m_cover->addTouchEventListener(
        [this](engine::Widget* cover, engine::TouchEventType type) { onCoverTouch(cover, type); });
    if (engine::Node* parent = list.getParent()) parent->addChild(m_cover, list.getLocalZOrder());
    list.addEventListener(
        [this](engine::Widget*, engine::ScrollView::EventType type) { onListEvent(static_cast<int>(type)); });
}

// Does nothing here; onTouch calls it for a tap on a row whose panel is closed.
void EditableListViewLayer::onClick(engine::Widget*) {}

// A missing parent makes every part below it null, because `part` accepts null. Callers therefore
// check each part they use and a row may lack a menu or a check box.
EditableListViewLayer::RowParts EditableListViewLayer::partsOf(engine::Widget* row) {
    RowParts parts;
    parts.panel = part(row, kSlidingPanel);
    parts.editMenu = part(parts.panel, kEditMenu);
    parts.button1 = part(parts.editMenu, kEditButton1);
    parts.button2 = part(parts.editMenu, kEditButton2);
    parts.boxHolder = part(row, kBoxHolder);
    parts.box = part<engine::CheckBox>(parts.boxHolder, kCheckBox);
    return parts;
}

float EditableListViewLayer::menuWidth() const {
    engine::Widget* menu = m_editMenu.get();
    // Without a menu the width is 0, so the furthest left a drag can take the panel is its rest
    // position.
    return menu ? menu->getContentSize().width : 0;
}

bool EditableListViewLayer::atRest(const engine::Widget& panel) const {
    return std::abs(panel.getPosition().x - m_restX) < kSamePlace;
}

// Only notes the bounce. The callback waits until the cover's touch ends or is cancelled, and a
// later bounce in the same touch replaces the earlier one.
void EditableListViewLayer::onListEvent(int type) {
    using Event = engine::ScrollView::EventType;
    if (type == static_cast<int>(Event::bounceTop) && m_bounceTopCallBack) m_pendingBounce = PB_top;
    if (type == static_cast<int>(Event::bounceBottom) && m_bounceBottomCallBack) m_pendingBounce = PB_bottom;
}

void EditableListViewLayer::onTouch(engine::Widget* row, engine::TouchEventType type) {
    if (!m_editable || m_checkBoxesShown || !row) return;
    const RowParts parts = partsOf(row);
    // The shared pointers are set again on every event, so the helpers called below act on the row
    // under the finger.
    m_touchedRow = row;
    m_slidingPanel = parts.panel;
    m_editMenu = parts.editMenu;
    engine::Widget* panel = parts.panel;
    switch (type) {
        case engine::TouchEventType::began:
            m_mayClick = true;
            m_moved = false;
            // A finger put down on a panel that is still sliding stops it where it is.
            if (panel) panel->stopAllActions();
            m_lastTouchX = row->getTouchBeganPosition().x;
            break;
        case engine::TouchEventType::moved: {
            const engine::Vec2 start = row->getTouchBeganPosition();
            const engine::Vec2 now = row->getTouchMovePosition();
            const float dx = start.x - now.x;  // positive when the finger went left
            // The whole distance `dx` decides whether this is a slide, while `step` since the last
            // event moves the panel: from 280 to 270 it goes 10 to the left.
            const float step = m_lastTouchX - now.x;
            m_lastTouchX = now.x;
            const float dy = std::abs(now.y - start.y);
            // A move in either direction rules out a click, so scrolling the list does not open a
            // row.
            if (dy >= kMoveThreshold || std::abs(dx) >= kMoveThreshold) m_moved = true;
            if (dx >= kMoveThreshold && dy < kMoveThreshold && panel) {
                m_mayClick = false;
                const float leftmost = m_restX - kMaxSlide * menuWidth();
                // The panel may be pulled past the open position, up to kMaxSlide menu widths from
                // rest.
                panel->setPositionX(std::max(panel->getPosition().x - step, leftmost));
            }
            break;
        }
        case engine::TouchEventType::ended:
            if (m_mayClick && !m_moved) {
                // A tap on an open row closes it instead of counting as a click.
                if (panel && !atRest(*panel)) {
                    foldListCellEditMenu(false);
                } else {
                    onClick(row);
                }
            } else {
                refreshListViewCell();
            }
            break;
        case engine::TouchEventType::cancelled: refreshListViewCell(); break;
    }
}

void EditableListViewLayer::onCoverTouch(engine::Widget* cover, engine::TouchEventType type) {
    if (!m_coverActive || !m_list) return;
    switch (type) {
        case engine::TouchEventType::began:
            if (!m_editable) break;
            // An open row is found by its position, because m_slidingPanel is cleared once an
            // unfolding ends. The search stops at the first open row that has a panel.
            for (const auto& row : m_list->getItems()) {
                const RowParts parts = partsOf(row);
                if (!parts.panel || atRest(*parts.panel)) continue;
                m_slidingPanel = parts.panel;
                m_editMenu = parts.editMenu;
                if (parts.editMenu) {
                    // The touch is converted to the menu's own space, in which the button boxes
                    // are compared.
                    const engine::Vec2 point = parts.editMenu->convertToNodeSpace(cover->getTouchBeganPosition());
                    const bool onButton = (parts.button1 && parts.button1->getBoundingBox().containsPoint(point)) ||
                                          (parts.button2 && parts.button2->getBoundingBox().containsPoint(point));
                    // The press is only remembered; the button's callback runs when the finger
                    // lifts.
                    if (onButton) m_pressedRow = row.get();
                }
                break;
            }
            // A touch away from the buttons closes the open row. A remembered press keeps it open
            // until the finger lifts.
            if (m_slidingPanel && !m_pressedRow) foldListCellEditMenu(false);
            break;
        case engine::TouchEventType::moved: break;
        case engine::TouchEventType::ended: {
            engine::Widget* row = m_pressedRow.get();
            if (m_editable && row) {
                const RowParts parts = partsOf(row);
                const engine::Vec2 point =
                    parts.editMenu ? parts.editMenu->convertToNodeSpace(cover->getTouchEndPosition()) : engine::Vec2();
                // Row number and data id are read before either callback runs, since a callback
                // may change the list.
                const int index = static_cast<int>(m_list->getIndex(row));
                const int dataId = row->getTag();
                // The end position decides which button fires. A finger that slid off both calls
                // nothing, and the row still folds.
                if (parts.button1 && parts.button1->getBoundingBox().containsPoint(point)) {
                    if (m_editBtn1CallBack) m_editBtn1CallBack(index, dataId);
                } else if (parts.button2 && parts.button2->getBoundingBox().containsPoint(point)) {
                    if (m_editBtn2CallBack) m_editBtn2CallBack(index, dataId);
                }
                m_slidingPanel = parts.panel;
                m_editMenu = parts.editMenu;
                foldListCellEditMenu(false);
            }
            checkIfExcuteBounceCallback();
            break;
        }
        case engine::TouchEventType::cancelled:
            if (m_editable) foldListCellEditMenu(false);
            checkIfExcuteBounceCallback();
            break;
    }
}

// Switches between sliding rows and check boxes. Each switch drops the selection and tells the
// listeners, and the cover works only while the boxes are hidden.
void EditableListViewLayer::setAllListCellCheckBoxShow(bool show) {
    clearItemUI();
    m_selected.clear();
    notifyIfSelected();
    m_checkBoxesShown = show;
    m_coverActive = !show;
    if (!m_list) return;
    const auto& rows = m_list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowParts parts = partsOf(rows[i]);
        if (!parts.panel || !parts.boxHolder) continue;
        parts.panel->stopAllActions();
        // The holder's width makes room for the box: a panel 600 wide with a holder 80 wide stands
        // at 380 with boxes and at 300 without.
        parts.panel->setPositionX(parts.panel->getContentSize().width / 2 +
                                  (show ? parts.boxHolder->getContentSize().width : 0));
        if (!parts.box) continue;
        parts.box->setEnabled(show);
        parts.box->setSelected(false);
        // The tag carries the row number, which onSelect reads back; renumberCheckBoxes must keep
        // it right after removals.
        parts.box->setTag(static_cast<int>(i));
        parts.box->addEventListener(
            [this](engine::CheckBox* box, engine::CheckBox::Event event) { onSelect(box, event); });
    }
}

void EditableListViewLayer::selectAllListCell(bool select) {
    // Cleared first, so the limit counts only the rows taken in this pass.
    m_selected.clear();
    if (m_list) {
        const auto& rows = m_list->getItems();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowParts parts = partsOf(rows[i]);
            if (!parts.panel || !parts.box) continue;
            parts.box->setSelected(select);
            // Deselecting all leaves nothing selected.
            if (!select) continue;
            // The first row beyond the limit raises the alert and ends the loop, so the player
            // sees one alert and not one for each remaining row.
            if (checkIfOutOfLimit()) {
                parts.box->setSelected(false);
                break;
            }
            // The selection maps the row number to the row's tag, which is its data id.
            m_selected[static_cast<int>(i)] = rows[i]->getTag();
        }
    }
    notifyIfSelected();
}

void EditableListViewLayer::onSelect(engine::CheckBox* box, engine::CheckBox::Event event) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const int rowNumber = box->getTag();
    if (event == engine::CheckBox::Event::selected) {
        // A negative number cast to std::size_t would become a huge index, hence the lower bound
        // of 0.
        engine::Widget* row = m_list ? m_list->getItem(static_cast<std::size_t>(std::max(rowNumber, 0))) : nullptr;
        // A row that is already selected skips the limit check, so repeating the event raises no
        // alert.
        if (!m_selected.contains(rowNumber) && row) {
            if (checkIfOutOfLimit()) {
                // The box has already ticked itself, so a refused row must be unticked by hand.
                box->setSelected(false);
            } else {
                m_selected[rowNumber] = row->getTag();
            }
        }
    } else {
        m_selected.erase(rowNumber);
    }
    notifyIfSelected();
}

// Answers whether one more row would be too many, and shows the alert when it is. Call it only
// when a row is about to be added: with kSelectionLimit rows selected it returns true, with one
// fewer false.
bool EditableListViewLayer::checkIfOutOfLimit() {
    if (m_selected.size() < kSelectionLimit) return false;
    const auto texts = Localization::getInstance();
    Utils::createAlertDialog(texts->getLocalization(kLimitTitle),
                             texts->getLocalization(kLimitText, "format", static_cast<int>(kSelectionLimit)),
                             DataStruct::AlertData::AT_confirm, nullptr, nullptr, false, true, nullptr, true, false,
                             false);
    return true;
}

void EditableListViewLayer::notifyIfSelected() {
    // Reports the present state and not a change, so listeners can get the same message several
    // times in a row.
    Utils::broadcastLayerMessage(m_selected.empty() ? LayerMessage::MT_list_selection_empty
                                                    : LayerMessage::MT_list_selection_made);
}

void EditableListViewLayer::slidePanelTo(float x, std::function<void()> arrived) {
    engine::Widget* panel = m_slidingPanel.get();
    if (!panel) return;
    // Dropping the earlier slide also drops its arrival function, so an interrupted fold or unfold
    // does not complete later.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {x, panel->getPosition().y}),
                                               engine::CallFunc::create(std::move(arrived))}));
}

void EditableListViewLayer::unfoldListCellEditMenu() {
    if (!m_slidingPanel) return;
    // While a menu is open the cover keeps touches from the list underneath.
    if (m_cover) m_cover->setSwallowTouches(true);
    // Forgotten on arrival; the cover's next touch finds the open row again by its position.
    slidePanelTo(m_restX - menuWidth(), [this] { m_slidingPanel = nullptr; });
}

void EditableListViewLayer::foldListCellEditMenu(bool atOnce) {
    engine::Widget* panel = m_slidingPanel.get();
    if (!panel) return;
    panel->stopAllActions();
    // Any fold ends a remembered button press.
    m_pressedRow = nullptr;
    if (atOnce) {
        panel->setPositionX(m_restX);
        completeFold();
    } else {
        // The cover goes on swallowing touches until the panel has arrived.
        slidePanelTo(m_restX, [this] { completeFold(); });
    }
}

void EditableListViewLayer::completeFold() {
    if (m_cover) m_cover->setSwallowTouches(false);
    m_slidingPanel = nullptr;
}

// Closes the first open row without animation and stops there. The pointers are set first because
// the fold works on them.
void EditableListViewLayer::forceFoldListCellEditMenu() {
    if (!m_list) return;
    for (const auto& row : m_list->getItems()) {
        const RowParts parts = partsOf(row);
        if (parts.panel && !atRest(*parts.panel)) {
            m_slidingPanel = parts.panel;
            m_editMenu = parts.editMenu;
            foldListCellEditMenu(true);
            return;
        }
    }
}

void EditableListViewLayer::refreshListViewCell() {
    engine::Widget* panel = m_slidingPanel.get();
    if (!panel) return;
    const float distance = m_restX - panel->getPosition().x;
    // More than half the menu must show for the row to open. With a rest x of 300 and a menu 200
    // wide, a panel at 190 has moved 110 and opens; at 220 it has moved 80 and folds.
    if (distance > menuWidth() / 2) {
        unfoldListCellEditMenu();
    } else {
        foldListCellEditMenu(false);
    }
}

void EditableListViewLayer::checkIfExcuteBounceCallback() {
    // Reset before the call, so a bounce noted during the callback is kept for the next touch and
    // this one does not run twice.
    const int pending = std::exchange(m_pendingBounce, PB_none);
    if (pending == PB_top && m_bounceTopCallBack) m_bounceTopCallBack();
    if (pending == PB_bottom && m_bounceBottomCallBack) m_bounceBottomCallBack();
}

// Forgets the current row without moving its panel, and gives touches back to the list.
void EditableListViewLayer::clearItemUI() {
    m_touchedRow = nullptr;
    m_slidingPanel = nullptr;
    m_editMenu = nullptr;
    if (m_cover) m_cover->setSwallowTouches(false);
}

void EditableListViewLayer::markReadListCellByVec(const std::vector<int>& dataIds) {
    if (!m_list) return;
    for (const int id : dataIds) {
        const auto& rows = m_list->getItems();
        const auto row = std::ranges::find(rows, id, [](const engine::Ref<engine::Widget>& r) { return r->getTag(); });
        // An id without a row is skipped; where two rows share an id, only the first is marked.
        if (row == rows.end()) continue;
        if (auto* star = part<engine::Node>(*row, kUnreadMark)) star->setVisible(false);
    }
}

void EditableListViewLayer::markReadAllListCell() {
    if (!m_list) return;
    for (const auto& row : m_list->getItems()) {
        if (auto* star = part<engine::Node>(row, kUnreadMark)) star->setVisible(false);
    }
}

void EditableListViewLayer::removeRow(std::size_t index) {
    m_list->removeItem(index);
    // The rows below move up one place: their numbers in the selection and on their boxes follow them.
    const int removed = static_cast<int>(index);
    // With rows 1, 3 and 4 selected, removing row 3 leaves 1 and turns 4 into 3. The removed row
    // drops out because neither condition takes it.
    std::map<int, int> moved;
    for (const auto& [rowNumber, dataId] : m_selected) {
        if (rowNumber < removed) moved[rowNumber] = dataId;
        if (rowNumber > removed) moved[rowNumber - 1] = dataId;
    }
    m_selected = std::move(moved);
    renumberCheckBoxes();
}

// Restores the rule that a box's tag is its row number; without it a tick would select a different
// row.
void EditableListViewLayer::renumberCheckBoxes() {
    const auto& rows = m_list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (engine::CheckBox* box = partsOf(rows[i]).box) box->setTag(static_cast<int>(i));
    }
}

void EditableListViewLayer::delListCellByVec(const std::vector<int>& dataIds) {
    if (m_list) {
        for (const int id : dataIds) {
            const auto& rows = m_list->getItems();
            // Searched afresh for each id, since every removal shifts the rows behind it.
            const auto row =
                std::ranges::find(rows, id, [](const engine::Ref<engine::Widget>& r) { return r->getTag(); });
            if (row != rows.end()) removeRow(static_cast<std::size_t>(row - rows.begin()));
        }
    }
    clearItemUI();
}

void EditableListViewLayer::delAllSelectedListCell() {
    if (m_list) {
        // Highest first, so that the numbers still to remove stay where they are.
        for (auto it = m_selected.rbegin(); it != m_selected.rend(); ++it) {
            // A row number outside the list is skipped.
            if (it->first >= 0 && static_cast<std::size_t>(it->first) < m_list->getItemCount()) {
                // Removed directly and not through removeRow, which would replace m_selected while
                // this loop is walking it. The boxes are renumbered once afterwards.
                m_list->removeItem(static_cast<std::size_t>(it->first));
            }
        }
        renumberCheckBoxes();
    }
    m_selected.clear();
    clearItemUI();
}

void EditableListViewLayer::delAllListCell() {
    m_selected.clear();
    if (m_list) m_list->removeAllItems();
    // The row pointers must not go on naming rows that have just been removed.
    clearItemUI();
}
