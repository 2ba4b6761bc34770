/*
 * Shows the player's bookmarks as rows copied from a template, and hands taps on a row or its
 * share button to callbacks set from outside. A refresh brings the number of rows in line with the
 * marks and fills them in order. Rows and share buttons carry the mark's index as their tag, which
 * is how a callback can tell which mark is meant, so it holds only for the list last passed in.
 */
#include "world/screens/BookMarkEditListViewLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "world/screens/WorldPopupRules.h"

namespace {
constexpr const char* kRowTemplateName = "item";
// The flag of each bookmark kind, mark, friend and enemy.
constexpr const char* kKindFlags[] = {"popup_mark.png", "popup_friend.png", "popup_enemy.png"};
}  // namespace

const std::string& BookMarkEditListViewLayer::getKey() {
    static const std::string key = "csd/BookmarkItemLayer.csb";
    return key;
}

BookMarkEditListViewLayer::BookMarkEditListViewLayer() : EditableListViewLayer(getKey()) {}

BookMarkEditListViewLayer::~BookMarkEditListViewLayer() = default;

void BookMarkEditListViewLayer::onClick(engine::Widget* row) {
    EditableListViewLayer::onClick(row);
    // The base class handles the click first; the callback is optional.
    if (m_cellClickedCallBack) m_cellClickedCallBack(row);
}

void BookMarkEditListViewLayer::initEvent(engine::Size size, engine::Vec2 position) {
    EditableListViewLayer::initEvent(size, position);
    // The row template stays in the layout; only its copies in the list are shown.
    widget(kRowTemplateName).setVisible(false);
}

void BookMarkEditListViewLayer::refreshEmail(const std::vector<DataStruct::BookMark>& marks) {
    engine::ListView* list = getListView();
    if (!list) return;
    clearItemUI();
    while (list->getItemCount() < marks.size()) list->pushBackDefaultItem();
    // Asked once for the whole refresh: the share buttons are hidden from a player without a guild
    // until a refresh finds one.
    const bool inGuild = GuildProxy::getInstance()->hasGuild();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::Widget* row = list->getItem(i);
        const int index = static_cast<int>(i);
        row->setTag(index);
        row->setVisible(true);
        row->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
        widget<engine::Text>(row, "word_name").setString(marks[i].m_comment);
        // The kinds count from 1, so kind 1 takes the first flag. The range test keeps an unknown
        // kind from reading past the three names; such a row keeps the picture it had.
        if (auto* flag = findWidget<engine::ImageView>(row, "img_flag");
            flag && marks[i].m_type >= DataStruct::BookMark::BMT_mark &&
            marks[i].m_type <= DataStruct::BookMark::BMT_enemy)
            flag->loadTexture(kKindFlags[marks[i].m_type - 1], engine::ImageSource::frame);
        widget<engine::Text>(row, "word_content")
            .setString(WorldPopupRules::positionText(marks[i].m_pos.x, marks[i].m_pos.y));
        auto& share = widget<engine::Button>(row, "btn_share");
        share.setTag(index);
        share.addClickEventListener([this](engine::Widget* sender) { btnClicked(sender); });
        share.setVisible(inGuild);
    }
    while (list->getItemCount() > marks.size()) list->removeLastItem();
}

void BookMarkEditListViewLayer::btnClicked(engine::Widget* button) {
    if (m_shareCallBack) m_shareCallBack(button);
}
