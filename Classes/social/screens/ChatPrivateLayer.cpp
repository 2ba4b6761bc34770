/*
 * Shows the private conversations: a list with one row per partner, and a table with the messages
 * of the selected one. The selection lives in the chat state as currentPrivateRoleId, which the
 * rows, the table, the input and the event handler all read, so it has to be set before the table
 * is built. Building the table counts and measures the messages already held and then requests
 * more; later changes arrive through handleEvent. m_cellCount and m_cellHeights describe the same
 * rows and have to change together before a reload.
 */
#include "social/screens/ChatPrivateLayer.h"

#include <algorithm>
#include <iterator>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/util/StringUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "social/state/ChatProxy.h"
#include "social/state/TranslationManager.h"

namespace {

constexpr const char* kInputBackground = "frame/img_frame_long_5.png";
constexpr engine::Color kHintColour{90, 106, 133, 255};

std::uint32_t currentPartner() {
    return ChatProxy::getInstance()->currentPrivateRoleId;
}

}  // namespace

const std::string& ChatPrivateLayer::getKey() {
    static const std::string key(Res::path_ChatMenuLayer);
    return key;
}

ChatPrivateLayer::ChatPrivateLayer() : BaseLayer(getKey()) {}

ChatPrivateLayer::~ChatPrivateLayer() {
    // The box is still null when init failed early. Clearing the delegate keeps the box from
    // calling back into a destroyed window should it live longer.
    if (m_editBox) m_editBox->setDelegate(nullptr);
    ChatCells::releaseTable(m_tableView);
    auto chat = ChatProxy::getInstance();
    // The read call needs the partner's id, so it comes before the id is set to zero.
    if (chat->currentPrivateRoleId != 0) chat->readPrivateChat(chat->currentPrivateRoleId);
    chat->currentPrivateRoleId = 0;
    // A window opened for a player and left without a word leaves no trace of that player.
    if (m_openingRoleId != 0 && !chat->getPrivateChatInfos(m_openingRoleId))
        chat->removePrivateRoleInfo(m_openingRoleId);
}

bool ChatPrivateLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);

    m_editBox =
        ChatCells::createInput(widget("panel_inputbar"), kInputBackground, engine::colors::kBlack, kHintColour, this);
    m_sendButton = &widget("btn_send");
    // The button does not send anything itself: the cooldown and offline checks sit in
    // editBoxReturn, so it submits the box instead.
    onClick(*m_sendButton, [this] { m_editBox->submit(); });

    m_list = &widget<engine::ListView>("list_icon");
    m_itemModel = &widget("panel_item");
    m_itemModel->setVisible(false);
    m_list->setItemModel(m_itemModel);
    // The list takes the window's height less the bottom panel and less the part of the top panel
    // above the list's position. With a window of 1000, a bottom of 100, a top of 200 and the list
    // at 180, that is 1000 - 100 - (200 - 180) = 880.
    const float height = getSize().height - widget("panel_bottom").getContentSize().height -
                         (widget("panel_top").getContentSize().height - m_list->getPosition().y);
    m_list->setContentSize({m_list->getContentSize().width, height});
    engine::Widget& display = widget("panel_display");
    display.setContentSize({display.getContentSize().width, height});
    // The partners' backdrop, where the layout has one, runs as far down as their list.
    if (auto* back = findWidget<engine::Widget>("img_list_back"))
        back->setContentSize({back->getContentSize().width, height});

    auto chat = ChatProxy::getInstance();
    std::uint32_t roleId = 0;
    std::uint32_t avatar = 0;
    std::string name;
    // A window opened for a given player registers that player before updateListIcon builds the
    // rows from the chat state. Without such parameters, or with role id 0, an existing partner is
    // picked instead.
    if (Param::probe(getParam(), roleId, avatar, name) && roleId != 0) {
        chat->insertPrivateRoleInfo(roleId, avatar, name, false);
        chat->currentPrivateRoleId = roleId;
        m_openingRoleId = roleId;
    } else {
        findSelectRoleId();
    }
    updateListIcon();
    // With no partner selected there is nobody to write to, so the input stays hidden until a row
    // is tapped or MT_private_chatter_added brings the first partner.
    if (chat->currentPrivateRoleId == 0) showInput(false);
    return true;
}

void ChatPrivateLayer::showInput(bool shown) {
    m_editBox->setVisible(shown);
    m_sendButton->setVisible(shown);
}

// Picks the first partner with unread messages, else the first in the list: with partners 7, 9 and
// 12, of which 9 and 12 are unread, it picks 9. Without partners the selection is left as it was.
void ChatPrivateLayer::findSelectRoleId() {
    auto chat = ChatProxy::getInstance();
    if (chat->privateChatters.empty()) return;
    const auto unread = std::find_if(chat->privateChatters.begin(), chat->privateChatters.end(),
                                     [](const auto& partner) { return partner.hasNew; });
    chat->currentPrivateRoleId =
        unread != chat->privateChatters.end() ? unread->roleId : chat->privateChatters.front().roleId;
}

// The position in the chat state's partner list, used as the row index for a new row. An unknown
// id gives the list's size, one past the last partner.
std::size_t ChatPrivateLayer::getSelectIndex(std::uint32_t roleId) const {
    const auto& partners = ChatProxy::getInstance()->privateChatters;
    const auto found = std::find_if(partners.begin(), partners.end(),
                                    [roleId](const auto& partner) { return partner.roleId == roleId; });
    return static_cast<std::size_t>(std::distance(partners.begin(), found));
}

// Rows are found by their tag, which fillRow sets to the role id. The cast back to unsigned also
// restores ids above the int maximum, whose tags are negative.
engine::Widget* ChatPrivateLayer::rowOf(std::uint32_t roleId) const {
    for (const auto& row : m_list->getItems()) {
        if (row && static_cast<std::uint32_t>(row->getTag()) == roleId) return row;
    }
    return nullptr;
}

void ChatPrivateLayer::fillRow(engine::Widget& row, const DataStruct::PrivateChatterInfo& partner) {
    row.setTag(static_cast<int>(partner.roleId));
    // The item model was hidden in init, so the row made from it is shown explicitly.
    row.setVisible(true);
    row.setTouchEnabled(true);
    row.setSwallowTouches(false);
    row.addClickEventListener([this](engine::Widget* sender) {
        // A touch that dragged the list must not also change the conversation when it ends on a
        // row.
        if (sender && !sender->isScrollingParentDragged()) seletedRole(sender);
    });
    engine::Widget& icon = widget(&row, "panel_icon");
    icon.removeAllChildren();
    const std::string path = ChatCells::avatarPath(partner.headIcon);
    if (!path.empty()) {
        engine::Ref<engine::ImageView> image = engine::ImageView::create(path, engine::ImageSource::frame);
        const engine::Size panel = icon.getContentSize();
        const float width = image->getContentSize().width;
        // The avatar is scaled to the panel's width: a panel of 80 and an image of 160 give 0.5.
        // The check avoids dividing by a zero width.
        if (width > 0) image->setScale(panel.width / width);
        image->setAnchorPoint({0.5f, 0.5f});
        image->setPosition({panel.width / 2, panel.height / 2});
        icon.addChild(image);
    }
    widget<engine::Text>(&row, "word_name").setString(partner.name);
    widget(&row, "img_star").setVisible(partner.hasNew);
    widget(&row, "img_selected").setVisible(false);
}

void ChatPrivateLayer::insertRoleItem(std::size_t index, std::uint32_t roleId) {
    const auto* partner = ChatProxy::getInstance()->getPrivateChatterInfo(roleId);
    if (!partner) return;
    // The index comes from the partner list, which can be longer than the rows shown, so it is
    // limited to appending at the end.
    index = std::min(index, m_list->getItemCount());
    m_list->insertDefaultItem(index);
    if (engine::Widget* row = m_list->getItem(index)) fillRow(*row, *partner);
}

void ChatPrivateLayer::dropRowsOfPartnersGone() {
    const auto chat = ChatProxy::getInstance();
    // Runs from the last row to the first, so that removing one does not shift the rows still to
    // be checked.
    for (std::size_t index = m_list->getItemCount(); index-- > 0;) {
        const engine::Widget* row = m_list->getItem(index);
        if (row && !chat->isPrivateRoleExist(static_cast<std::uint32_t>(row->getTag()))) m_list->removeItem(index);
    }
}

// Highlights the row and, when its star is lit, puts the star out and reports the conversation as
// read. It does not touch the row selected before; seletedRole clears that one.
void ChatPrivateLayer::markSelected(engine::Widget& row) {
    widget(&row, "img_selected").setVisible(true);
    engine::Widget& star = widget(&row, "img_star");
    if (star.isVisible()) {
        star.setVisible(false);
        ChatProxy::getInstance()->readPrivateChat(static_cast<std::uint32_t>(row.getTag()));
    }
}

void ChatPrivateLayer::updateListIcon() {
    m_list->removeAllItems();
    auto chat = ChatProxy::getInstance();
    for (const auto& partner : chat->privateChatters) {
        m_list->pushBackDefaultItem();
        if (engine::Widget* row = m_list->getItem(m_list->getItemCount() - 1)) fillRow(*row, partner);
    }
    // With no partners no table is created, so m_tableView can still be null when an event
    // arrives.
    if (chat->privateChatters.empty()) return;
    if (engine::Widget* row = rowOf(chat->currentPrivateRoleId)) markSelected(*row);
    createTableView();
}

void ChatPrivateLayer::seletedRole(engine::Widget* row) {
    if (!row) return;
    auto chat = ChatProxy::getInstance();
    const auto roleId = static_cast<std::uint32_t>(row->getTag());
    if (roleId == chat->currentPrivateRoleId) return;
    markSelected(*row);
    // The previous row is looked up through currentPrivateRoleId, so this has to happen before the
    // new id is stored. The early return above ensures that the two rows differ.
    if (engine::Widget* previous = rowOf(chat->currentPrivateRoleId))
        widget(previous, "img_selected").setVisible(false);
    chat->currentPrivateRoleId = roleId;
    showInput(true);
    createTableView();
}

// Replaces the table and rebuilds the count and heights for the current partner. Call it after
// currentPrivateRoleId has changed, since messageAt reads the partner from there.
void ChatPrivateLayer::createTableView() {
    engine::Widget& display = widget("panel_display");
    m_tableView =
        ChatCells::replaceTable(m_tableView, display, display.getContentSize(), {0, 0}, "private_table", this, this);
    m_cellCount = 0;
    m_cellHeights.clear();

    auto chat = ChatProxy::getInstance();
    if (const auto* held = chat->getPrivateChatInfos(chat->currentPrivateRoleId)) {
        for (std::size_t i = 0; i < held->size(); ++i) {
            addCellHeight(i, false);
            ++m_cellCount;
        }
        // The heights are complete by now, as the table asks tableCellSizeForIndex for them.
        m_tableView->reloadData(engine::TableView::Reload::fromTop);
    }
    // Requested only after the held messages are counted, because each MT_private_history_added
    // adds one row on top of that count.
    chat->requestMessage(chat->currentPrivateRoleId);
    ChatCells::scrollToBottomIfTaller(m_tableView);
}

// Null when the partner has no conversation or the index is past its end. calculateCellHeight then
// gives 0 and updateCell leaves the cell empty.
const DataStruct::ChatInfo* ChatPrivateLayer::messageAt(std::size_t index) const {
    const auto* held = ChatProxy::getInstance()->getPrivateChatInfos(currentPartner());
    if (!held || index >= held->size()) return nullptr;
    return &*std::next(held->begin(), static_cast<std::ptrdiff_t>(index));
}

// A player's own messages are shown as written, others in translation once there is one. Measuring
// and filling a row both go through here, so the height fits the text that is drawn.
std::string ChatPrivateLayer::shownText(const DataStruct::ChatInfo& info) const {
    if (ChatCells::isOwnMessage(info)) return info.content;
    const auto* translated = TranslationManager::getInstance()->getTranslationInfo(currentPartner(), info.id);
    return translated ? translated->translatedText : info.content;
}

float ChatPrivateLayer::calculateCellHeight(std::size_t index) const {
    const auto* info = messageAt(index);
    if (!info) return 0;
    return ChatCells::rowHeight(ChatCells::kPrivateStyle, shownText(*info), info->showTime,
                                ChatCells::isOwnMessage(*info));
}

void ChatPrivateLayer::addCellHeight(std::size_t index, bool atFront) {
    // A row added at the front is measured from message 0, so the chat state must already hold the
    // older message there when this runs.
    ChatCells::addCellHeight(m_cellHeights, index, atFront, calculateCellHeight(atFront ? 0 : index));
}

std::ptrdiff_t ChatPrivateLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

engine::Size ChatPrivateLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    return ChatCells::cellSize(m_cellHeights, index, kTableCellWidth);
}

engine::Ref<engine::TableViewCell> ChatPrivateLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = ChatCells::emptyCell(*table);
    if (index >= 0) updateCell(*cell, static_cast<std::size_t>(index));
    return cell;
}

void ChatPrivateLayer::updateCell(engine::TableViewCell& cell, std::size_t index) {
    const auto* info = messageAt(index);
    if (!info) return;
    ChatCells::RowContent content;
    content.text = shownText(*info);
    content.name = ChatCells::nameWithGuild(info->senderName, info->guildShortName);
    content.avatar = ChatCells::avatarPath(info->senderAvatar);
    ChatCells::fillCell(
        cell, ChatCells::kPrivateStyle, *info, ChatCells::isOwnMessage(*info), content,
        [this](engine::Widget* sender, engine::TouchEventType type) {
            // The handler looks the message up again at the tap instead of keeping info, which
            // could be gone by then.
            if (const auto* message = tapped(sender, type))
                ChatCells::jumpToRoleInfo(*message, ChatCells::isOwnMessage(*message));
        },
        [this](engine::Widget* sender, engine::TouchEventType type) {
            if (const auto* message = tapped(sender, type)) ChatCells::jumpToPosition(*message);
        });
}

const DataStruct::ChatInfo* ChatPrivateLayer::tapped(engine::Widget* sender, engine::TouchEventType type) {
    // isTap is asked first, so it sees every touch event passed in here, not just the one that
    // completes a tap.
    if (!m_touch.isTap(sender, type) || !sender) return nullptr;
    return ChatProxy::getInstance()->getChatInfo(ChatProxy::CH_private, static_cast<std::uint32_t>(sender->getTag()));
}

void ChatPrivateLayer::editBoxEditingDidBegin(engine::EditBox* /*box*/) {
    ChatCells::scrollToBottomIfTaller(m_tableView);
}

void ChatPrivateLayer::editBoxReturn(engine::EditBox* box) {
    if (!box) return;
    const std::string typed = box->getText();
    auto chat = ChatProxy::getInstance();
    const auto partner = Param::createParam(static_cast<unsigned>(chat->currentPrivateRoleId));
    // A blank text goes straight to the chat state, which refuses it; only a text that goes out starts the
    // cooldown.
    // Offline, the text stays in the box as a refused one does, and the cooldown has not started.
    if (ChatCells::isBlank(typed) || (!ChatCells::isOffline() && chat->isSendMessage(ChatProxy::CH_private))) {
        chat->sendMessage(typed, ChatProxy::MT_private, partner.get());
        return;
    }
    // The text was not sent: the stash lets editBoxEditingDidEnd put it back into the box once
    // editing is over.
    box->keepTextOnce();
    m_stashedText = typed;
}

void ChatPrivateLayer::editBoxTextCutToMaxLength(engine::EditBox* box) {
    if (box) m_lengthNotice.tell(box->getText());
}

void ChatPrivateLayer::editBoxEditingDidEnd(engine::EditBox* box) {
    // An empty stash means that nothing was refused, so the box is left alone. Clearing it after
    // use keeps an old text from coming back at a later end of editing.
    if (!box || m_stashedText.empty()) return;
    box->setText(m_stashedText);
    m_stashedText.clear();
}

// The input grows by dy and the top panel moves by the same amount. With dy 20 an input of 60
// becomes 80, and a later dy of -20 undoes both.
void ChatPrivateLayer::editBoxEditingChangeSize(engine::EditBox* /*box*/, float dy) {
    engine::Widget& top = widget("panel_top");
    top.setPositionY(top.getPosition().y + dy);
    for (engine::Widget* grown : {&widget("panel_input"), &widget(&widget("panel_input"), "img_back")}) {
        const engine::Size size = grown->getContentSize();
        grown->setContentSize({size.width, size.height + dy});
    }
}

void ChatPrivateLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    auto chat = ChatProxy::getInstance();
    const Param* param = layerMessage->param.get();
    unsigned partner = 0;
    switch (layerMessage->type) {
        case LayerMessage::MT_private_unread_changed:
            if (!Param::probe(param, partner)) return;
            if (engine::Widget* row = rowOf(partner)) widget(row, "img_star").setVisible(true);
            break;
        case LayerMessage::MT_private_history_added:
            if (!Param::read(param, partner) || partner != chat->currentPrivateRoleId) return;
            // Only the count and height are updated here. The reload waits for
            // MT_private_history_loaded, so a batch of older messages redraws the table once.
            ++m_cellCount;
            addCellHeight(0, true);
            break;
        case LayerMessage::MT_private_history_loaded: {
            bool filled = false;
            Param::read(param, filled);
            if (filled && m_tableView) m_tableView->reloadData(engine::TableView::Reload::fromTop);
            ChatCells::scrollToBottomIfTaller(m_tableView);
            break;
        }
        case LayerMessage::MT_private_msg_received: {
            if (!Param::read(param, partner) || partner != chat->currentPrivateRoleId || !m_tableView) return;
            const auto* held = chat->getPrivateChatInfos(partner);
            // The conversation built on the partner's first message holds that message already.
            if (!held || static_cast<std::size_t>(m_cellCount) >= held->size()) return;
            // Taken before the row is added and the table reloaded, since both change what is at
            // the bottom. Only a reader who was at the end is moved to the new message.
            const bool wasAtBottom = ChatCells::showsBottom(m_tableView);
            addCellHeight(static_cast<std::size_t>(m_cellCount), false);
            ++m_cellCount;
            m_tableView->reloadData(engine::TableView::Reload::fromTop);
            if (wasAtBottom) ChatCells::scrollToBottomIfTaller(m_tableView);
            break;
        }
        case LayerMessage::MT_private_chatter_added: {
            if (!Param::read(param, partner) || partner == 0 || rowOf(partner)) return;
            // Rows of removed partners go first, so that the index from getSelectIndex fits the
            // rows that are left.
            dropRowsOfPartnersGone();
            insertRoleItem(getSelectIndex(partner), partner);
            // An open conversation stays selected. Only a window without one goes on to select a
            // partner, build the table and show the input.
            if (chat->currentPrivateRoleId != 0) return;
            findSelectRoleId();
            if (engine::Widget* row = rowOf(chat->currentPrivateRoleId)) markSelected(*row);
            createTableView();
            showInput(true);
            break;
        }
        case LayerMessage::MT_private_translated: {
            std::vector<unsigned> ids;
            if (!Param::read(param, partner, ids) || partner != chat->currentPrivateRoleId) return;
            const auto* held = chat->getPrivateChatInfos(partner);
            if (!held) return;
            for (const unsigned id : ids) {
                // A translated message that is no longer held gives a negative index and is
                // skipped. The others are measured again, as a translation can need more or fewer
                // lines.
                const int index = ChatProxy::getChatIndex(id, *held);
                if (index >= 0) addCellHeight(static_cast<std::size_t>(index), false);
            }
            // Keeps the offset, so the reader's place in the conversation is not lost when
            // translations arrive.
            if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
            break;
        }
        default: break;
    }
}
