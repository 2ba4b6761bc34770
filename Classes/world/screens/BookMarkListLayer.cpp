/*
 * Shows the bookmarks of one tab at a time and turns taps on them into map jumps, chat shares and
 * delete requests. A tab switch or a bookmark message refills m_currentList and rebuilds the rows
 * from it, so a row's tag is an index into the list on show. A delete leaves that list alone and
 * sends a request; the rows change when MT_bookmark_deleted arrives. Manage mode runs on
 * broadcasts: the edit messages switch the check boxes and the manage panel together, and the
 * selection messages decide what the delete button does.
 */
#include "world/screens/BookMarkListLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <array>

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"
#include "world/screens/BookMarkEditListViewLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/screens/WorldPopupRules.h"
#include "world/state/BookMarkProxy.h"

namespace {

constexpr const char* kChannel = "BookMarkListLayer";
// The tab panels in the order of their tab numbers.
constexpr std::array<const char*, WorldPopupRules::kBookMarkTabs> kTabPanels{"panel_all", "panel_mark",
                                                                             "panel_friendly", "panel_enemy"};

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

}  // namespace

const std::string& BookMarkListLayer::getKey() {
    static const std::string key = "csd/BookmarkLayer.csb";
    return key;
}

BookMarkListLayer::BookMarkListLayer() : BaseLayer(getKey()) {}

BookMarkListLayer::~BookMarkListLayer() = default;

bool BookMarkListLayer::init() {
    if (!BaseLayer::init()) return false;
    setUI();
    // setUI has to run first, because the switch walks m_tabPanels and fills m_editList, which are
    // both set there. With force, the first fill does not depend on the value m_currentTab starts
    // with.
    switchLabel(WorldPopupRules::BT_all, true);
    setEventName(kChannel, Broadcasts::yes);
    return true;
}

void BookMarkListLayer::setUI() {
    engine::Widget& tabs = widget("panel_tab");
    for (int tab = 0; tab < WorldPopupRules::kBookMarkTabs; ++tab) {
        engine::Widget& panel = widget(&tabs, kTabPanels[static_cast<std::size_t>(tab)]);
        m_tabPanels[tab] = &panel;
        auto& title = widget(&panel, "btn_title");
        // The tag is the link from the tapped title back to its tab number; tabClickedHandler
        // reads nothing else from it.
        title.setTag(tab);
        title.addClickEventListener([this](engine::Widget* sender) { tabClickedHandler(sender); });
    }

    engine::Widget& listPanel = widget("panel_list");
    engine::Ref<BaseLayer> made = UIFactory::getInstance()->createLayer(BookMarkEditListViewLayer::getKey());
    // If the factory yields nothing or another type, m_editList stays null and the screen runs
    // without rows, which is why the other methods test the pointer before use.
    if (auto* list = dynamic_cast<BookMarkEditListViewLayer*>(made.get())) {
        list->initEvent(listPanel.getContentSize(), listPanel.getAnchorPoint());
        list->m_cellClickedCallBack = [this](engine::Widget* row) { oneCellClicked(row); };
        list->m_shareCallBack = [this](engine::Widget* button) { oneCellBtnClicked(button); };
        list->m_editBtn1CallBack = [this](int index, int tag) { oneItemDel(index, tag); };
        // m_editList is a plain pointer, so the panel is what keeps the list alive once the local
        // Ref is gone.
        listPanel.addChild(list);
        m_editList = list;
    }

    m_managePanel = &widget("panel_manage");
    m_selectAll = &widget<engine::CheckBox>(m_managePanel, "box_all");
    m_selectAll->setSelected(false);
    m_selectAll->addEventListener([this](engine::CheckBox*, engine::CheckBox::Event event) {
        click();
        if (m_editList) m_editList->selectAllListCell(event == engine::CheckBox::Event::selected);
    });
    auto& remove = widget(m_managePanel, "btn_delete");
    remove.setTag(kDeleteSelected);
    remove.addClickEventListener([this](engine::Widget* sender) { editBtnClicked(sender); });
    m_managePanel->setVisible(false);
}

void BookMarkListLayer::tabClickedHandler(engine::Widget* button) {
    click();
    if (button) switchLabel(button->getTag(), false);
}

// Folding the open row menu and ending manage mode come before the test for the current tab, so a
// tap on the tab already on show still closes both. With m_currentTab at 1, switchLabel(1, false)
// stops after that and keeps the rows.
void BookMarkListLayer::switchLabel(int tab, bool force) {
    if (m_editList) m_editList->forceFoldListCellEditMenu();
    // Manage mode ends before another tab shows, on the banner's box too.
    if (m_managePanel && m_managePanel->isVisible()) Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_off);
    if (tab == m_currentTab && !force) return;
    m_currentTab = tab;
    for (const auto& [number, panel] : m_tabPanels) widget(panel, "panel_mask").setVisible(number == tab);
    updateList();
}

// The list and the rows must change together. Row tags are looked up in m_currentList later, so
// renewing one without the other would make a tap act on a different bookmark.
void BookMarkListLayer::updateList() {
    m_currentList = WorldPopupRules::bookmarksOfTab(
        m_currentTab, [](int kind) { return BookMarkProxy::getInstance()->getBookMarkVec(kind); });
    if (m_editList) m_editList->refreshEmail(m_currentList);
}

// Tag and label are set in one place because editBtnClicked goes by the tag alone, and the label
// has to tell the player the same thing.
void BookMarkListLayer::updEditLayout(bool deleteAll) {
    if (!m_managePanel) return;
    auto& remove = widget(m_managePanel, "btn_delete");
    remove.setTag(deleteAll ? kDeleteAll : kDeleteSelected);
    widget<engine::Text>(&remove, "txt_delete")
        .setString(Localization::getInstance()->getLocalization(deleteAll ? "deleteall.mail" : "delete.mail"));
}

// Guards the lookups in m_currentList: with three bookmarks on show 0 to 2 pass and 3 fails, and
// with an empty list nothing passes.
bool BookMarkListLayer::isIndex(int index) const {
    return index >= 0 && index < static_cast<int>(m_currentList.size());
}

void BookMarkListLayer::oneCellClicked(engine::Widget* row) {
    click();
    if (!row || !isIndex(row->getTag())) return;
    const DataStruct::BookMark& mark = m_currentList[static_cast<std::size_t>(row->getTag())];
    // The popup closes only if the jump returns true. Removal is the last step, since mark refers
    // into this layer's own list.
    if (CoordinateSearchPopup::MoveToCoordinate(mark.m_pos, {1, 1})) Utils::removePopupSelf(this);
}

void BookMarkListLayer::oneCellBtnClicked(engine::Widget* button) {
    if (!button || !isIndex(button->getTag())) return;
    const DataStruct::BookMark& mark = m_currentList[static_cast<std::size_t>(button->getTag())];
    engine::Ref<Param> position = Param::createParam(static_cast<int>(mark.m_pos.x), static_cast<int>(mark.m_pos.y));
    ChatProxy::getInstance()->sendMessage(DataStruct::ChatInfo::SHK_bookmark, position.get());
}

// Bookmarks are named by position because an index means something only within the list on show.
// Indices outside it are dropped: {0, 7} on a list of three sends one position.
void BookMarkListLayer::sendDelete(const std::vector<int>& indices) {
    MsgProto::MsgC2SReqDelFavorite request;
    for (const int index : indices) {
        if (!isIndex(index)) continue;
        const DataStruct::BookMark& mark = m_currentList[static_cast<std::size_t>(index)];
        auto& position = *request.add_m_pos();
        position.set_m_x(static_cast<std::uint32_t>(mark.m_pos.x));
        position.set_m_y(static_cast<std::uint32_t>(mark.m_pos.y));
    }
    // An empty tab, or no valid index, sends no request at all.
    if (request.m_pos_size() > 0) sendRequest(std::move(request));
}

void BookMarkListLayer::oneItemDel(int index, int /*tag*/) {
    if (isIndex(index)) sendDelete({index});
}

void BookMarkListLayer::editBtnClicked(engine::Widget* button) {
    click();
    if (!button) return;
    std::vector<int> indices;
    if (button->getTag() == kDeleteSelected) {
        if (m_editList)
            for (const auto& [row, index] : m_editList->getSelectedCellMap()) indices.push_back(index);
    } else if (button->getTag() == kDeleteAll) {
        // Goes by the shown list and not by the store, so the request covers what this tab
        // displays.
        for (int index = 0; index < static_cast<int>(m_currentList.size()); ++index) indices.push_back(index);
    } else {
        return;
    }
    sendDelete(indices);
    // Comes after the selection has been read, since handling it switches the check boxes off. It
    // goes out even if there was nothing to delete, so manage mode ends either way.
    Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_off);
}

void BookMarkListLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_list_selection_empty: updEditLayout(true); break;
        case LayerMessage::MT_list_selection_made: updEditLayout(false); break;
        case LayerMessage::MT_list_edit_on:
            if (m_editList) m_editList->setAllListCellCheckBoxShow(true);
            // Manage mode opens as if no row were selected: the button means the whole tab and a
            // tick left in the select-all box is taken out.
            updEditLayout(true);
            if (m_selectAll) m_selectAll->setSelected(false);
            if (m_managePanel) m_managePanel->setVisible(true);
            break;
        case LayerMessage::MT_list_edit_off:
            if (m_editList) m_editList->setAllListCellCheckBoxShow(false);
            if (m_managePanel) m_managePanel->setVisible(false);
            break;
        case LayerMessage::MT_bookmark_added:
        case LayerMessage::MT_bookmark_deleted: updateList(); break;
        default: break;
    }
}
