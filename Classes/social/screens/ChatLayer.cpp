/*
 * Runs the window of the world and guild channels on top of the message list held by ChatProxy.
 * Choosing a tab sets the proxy's channel and rebuilds the table from its list; after that, layer
 * messages announce each change, and the row count and row heights kept here are brought in step
 * before the table is reloaded. Heights and rows are both found by position in the list, so the
 * two must keep the same order. A row's controls carry a message id, and a tap looks the message
 * up again by it. Typed text is either sent or held back and returned to the input box when
 * editing ends.
 */
#include "social/screens/ChatLayer.h"

#include <iterator>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "core/util/RichTextMarkup.h"
#include "core/util/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRoleRecords.h"
#include "social/screens/ChatMarkup.h"
#include "social/state/ChatProxy.h"
#include "social/state/TranslationManager.h"

namespace {

constexpr const char* kInputBackground = "frame/frame_chat_input.png";
constexpr const char* kSwitchOn = "button/btn_chat_swichon.png";
constexpr const char* kSwitchOff = "button/btn_chat_swichoff.png";
// The tab numbers double as the proxy's channel values and as indexes into the array in showTabs,
// so they must stay 0 and 1 unless all three change together.
constexpr int kWorldTab = 0;
constexpr int kGuildTab = 1;
constexpr float kSelectedTabScale = 1.2f;
// Light enough to read on the box's dark ground, and dimmer than typed text.
constexpr engine::Color kHintColour{147, 164, 195, 255};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

// The string is a function-local static, so the returned reference stays valid after the call, and
// the constructor can use it before any member exists.
const std::string& ChatLayer::getKey() {
    static const std::string key(Res::path_ChatLayer);
    return key;
}

ChatLayer::ChatLayer() : BaseLayer(getKey()) {}

// The closing mark goes first so that a rebuild message arriving from here on does not create
// another table. The input box and the table hold plain pointers to this object, which have to be
// taken back before it is gone.
ChatLayer::~ChatLayer() {
    m_isClosing = true;
    if (m_editBox) m_editBox->setDelegate(nullptr);
    ChatCells::releaseTable(m_tableView);
    ChatProxy::getInstance()->exitChat();
}

bool ChatLayer::init() {
    if (!BaseLayer::init()) return false;
    // The object's own address makes the event name, so two windows alive at the same time do not
    // share one.
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    ChatProxy::getInstance()->enterChat();

    m_editBox =
        ChatCells::createInput(widget("panel_inputbar"), kInputBackground, engine::colors::kWhite, kHintColour, this);

    onClick("btn_exit", [this] { close(); });
    onClick("btn_switch", [this] { changeChatSize(); });
    onClick("btn_translate_switch", [this] { changeAutoTranslation(); });
    onClick("btn_world", [this] { selectTabBar(kWorldTab); });
    onClick("btn_guild", [this] { selectTabBar(kGuildTab); });
    // Channel texts are never translated: the switch stays out of sight.
    widget("btn_translate_switch").setVisible(false);
    auto& switchImage = widget<engine::ImageView>("btn_switch_img");
    switchImage.setVisible(false);
    switchImage.loadTexture(TranslationManager::getInstance()->isAutoTranslate() ? kSwitchOn : kSwitchOff,
                            engine::ImageSource::frame);

    // The order matters: selecting the tab creates the table, and changeChatSize returns at once
    // without one. Since changeChatSize toggles, the window opens in the size opposite to the
    // initial value of m_isCompact.
    selectTabBar(ChatProxy::getInstance()->currentChannel);
    changeChatSize();
    return true;
}

void ChatLayer::close() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopup(false);
}

// Flips the setting first and measures afterwards, because contentOf picks the original or the
// translated text by that setting. Measured the other way round, the rows would keep the heights
// of the text no longer shown.
void ChatLayer::changeAutoTranslation() {
    auto translations = TranslationManager::getInstance();
    auto& image = widget<engine::ImageView>("btn_switch_img");
    if (translations->isAutoTranslate()) {
        image.loadTexture(kSwitchOff, engine::ImageSource::frame);
        translations->setAutoTranslate(false);
    } else {
        image.loadTexture(kSwitchOn, engine::ImageSource::frame);
        translations->setAutoTranslate(true);
        ChatProxy::getInstance()->translateAllChat();
    }
    // The index advances for untranslated messages too, since it must name the message's place in
    // the list. The heights of those messages are left alone.
    std::size_t index = 0;
    for (const auto& info : ChatProxy::getInstance()->getChatInfos()) {
        if (translations->isTranslated(info.id)) addCellHeight(index, false);
        ++index;
    }
    if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

// Besides the tab buttons, init and two layer messages come through here, so a channel change made
// elsewhere ends in the same state as a click.
void ChatLayer::selectTabBar(int tab) {
    auto chat = ChatProxy::getInstance();
    // Without a guild the request stops here: the world tab is highlighted and a dialog leads to
    // the guild search, while the channel, m_currentTab and the table stay as they were.
    if (tab == kGuildTab && !GuildProxy::getInstance()->hasGuild()) {
        showTabs(kWorldTab);
        Utils::createAlertDialog(
            text("hint.chat"), text("guildcreate.chat"), DataStruct::AlertData::AT_create_guild,
            [] { jumpToGuildSearch(); }, {}, false, true, {}, true, false, false);
        return;
    }
    // Every value other than the guild tab is taken as the world tab. The member is set before the
    // proxy is told, so a channel-switched message for this change finds both equal and does not
    // select the tab again.
    m_currentTab = tab == kGuildTab ? kGuildTab : kWorldTab;
    chat->setCurrentChannel(m_currentTab);
    showTabs(m_currentTab);
    createTableView();
    // An empty channel asks with true, one holding from 1 to kEnoughHistory - 1 messages asks with
    // false, and a fuller one asks for nothing. These requests leave m_historyRequested unset,
    // which later lets the loaded history scroll to the bottom.
    const std::size_t held = chat->getChatInfos().size();
    if (held == 0) {
        chat->requestMessage(true);
    } else if (held < kEnoughHistory) {
        chat->requestMessage(false);
    }
    const bool world = m_currentTab == kWorldTab;
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_preview_refresh, Param::createParam(world));
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_remind_refresh, Param::createParam(world));
}

// Changes the look of the tabs alone; m_currentTab and the channel are untouched, which is why the
// refusal in selectTabBar can call it by itself.
void ChatLayer::showTabs(int selected) {
    const struct {
        const char* panel;
        const char* label;
    } tabs[] = {{"panel_btn_1", "text_world"}, {"panel_btn_2", "text_guild"}};
    for (int tab = kWorldTab; tab <= kGuildTab; ++tab) {
        engine::Widget& panel = widget(tabs[tab].panel);
        const bool chosen = tab == selected;
        widget(&panel, "panel_mask").setVisible(!chosen);
        widget(&panel, "panel_mask_select").setVisible(chosen);
        auto& label = widget<engine::Text>(&panel, tabs[tab].label);
        if (chosen) {
            // The outline takes the label's own colour, so the chosen label looks bolder instead
            // of framed. The other branch must undo both outline and scale, as the same labels are
            // reused at each switch.
            label.enableOutline(label.getTextColor(), 1);
            label.setScale(kSelectedTabScale);
        } else {
            label.disableEffects();
            label.setScale(1);
        }
    }
}

// Replaces the table and measures all messages anew, so it can be called at any time to bring
// count and heights back in step with the proxy's list.
void ChatLayer::createTableView() {
    engine::Widget& display = widget("panel_display");
    const float windowHeight = getSize().height;
    // At full size the display gets what the tab buttons and the input panel leave: a window 1000
    // high with 100 and 80 taken gives 820. In compact size the height set by changeChatSize is
    // kept.
    if (!m_isCompact) {
        display.setContentSize({display.getContentSize().width, windowHeight -
                                                                    widget("panel_buttons").getContentSize().height -
                                                                    widget("panel_input").getContentSize().height});
    }
    engine::Size size{display.getContentSize().width, display.getContentSize().height - kTableMargin};
    // Has to be read before replaceTable, which takes the old table away.
    if (m_isCompact && m_tableView) size = m_tableView->getViewSize();
    // The table is kTableMargin lower than the display and starts half of that up, which leaves
    // equal gaps above and below.
    m_tableView = ChatCells::replaceTable(m_tableView, display, size, {0, kTableMargin / 2}, "chat_table", this, this);
    m_cellCount = 0;
    m_cellHeights.clear();
    m_historyRequested = false;

    auto chat = ChatProxy::getInstance();
    // Trimming comes before the measuring loop; messages removed afterwards would shift the list
    // against the heights.
    chat->deleteExcessChateItems();
    for (std::size_t i = 0; i < chat->getChatInfos().size(); ++i) {
        // The count equals the number of stored heights here, so each call appends. It is raised
        // after the call because it serves as the index of the row being added.
        addCellHeight(static_cast<std::size_t>(m_cellCount), false);
        ++m_cellCount;
    }
    reloadFromTop();
}

// Reloads after the count or the view size has changed and then shows the newest message, provided
// the rows do not all fit in the view.
void ChatLayer::reloadFromTop() {
    if (!m_tableView) return;
    m_tableView->reloadData(engine::TableView::Reload::fromTop);
    scrollToBottomIfTaller();
}

void ChatLayer::scrollToBottomIfTaller() {
    ChatCells::scrollToBottomIfTaller(m_tableView);
}

// Toggles between full and compact size. The same table is resized rather than rebuilt, so the
// stored heights remain valid.
void ChatLayer::changeChatSize() {
    if (!m_tableView) return;
    m_tableView->stopScrolling();
    engine::Widget& display = widget("panel_display");
    engine::Widget& back = widget("img_back");
    const engine::Size window = getSize();
    if (m_isCompact) {
        m_isCompact = false;
        // The full size is worked out from the window again instead of adding the cut back, so
        // repeated toggling does not drift and a changed height of the input panel is taken into
        // account.
        display.setContentSize({display.getContentSize().width, window.height -
                                                                    widget("panel_buttons").getContentSize().height -
                                                                    widget("panel_input").getContentSize().height});
        m_tableView->setViewSize({display.getContentSize().width, display.getContentSize().height - kTableMargin});
        back.setContentSize({window.width, window.height - back.getPosition().y});
    } else {
        m_isCompact = true;
        // One cut is taken from display, view and background alike, which keeps the margins
        // between them. With a view 600 high and a share of one half, each would lose 300.
        const float cut = m_tableView->getViewSize().height * kCompactShare;
        display.setContentSize({display.getContentSize().width, display.getContentSize().height - cut});
        m_tableView->setViewSize({display.getContentSize().width, m_tableView->getViewSize().height - cut});
        back.setContentSize({back.getContentSize().width, window.height - back.getPosition().y - cut});
    }
    reloadFromTop();
}

// Serves both measuring and drawing: calculateCellHeight uses the text alone, updateCell the whole
// content. The text must come out the same in both, or the bubble would not match its row's
// height. The button handlers find their message at the moment of the tap and do not hold on to
// `info`, which may have left the list by then.
ChatCells::RowContent ChatLayer::contentOf(const DataStruct::ChatInfo& info) {
    using DataStruct::ChatInfo;
    auto texts = Localization::getInstance();
    ChatCells::RowContent row;
    const std::string nameTag = Utils::createLabelString("N", info.senderName);
    // Builds the sentence of a shared item with the sender's name as the first argument. The
    // content is passed for a bookmark; for a report it is left out, as it is where openReport
    // reads the report's id.
    const auto share = [&](const char* key, const char* picture, bool withContent) {
        row.text = withContent ? texts->getLocalization(key, "%s", nameTag, info.content)
                               : texts->getLocalization(key, "%s", nameTag);
        row.buttonImage = picture;
    };
    row.name = info.senderName;
    row.colour = ChatCells::kYellow;
    row.avatar = ChatCells::avatarPath(info.senderAvatar);
    if (info.messageType == ChatInfo::MK_share) {
        switch (info.shareType) {
            case ChatInfo::SHK_bookmark:
                share("shareposition.chat", "normal/icon_chat_coordinate.png", true);
                row.buttonHandler = [this](engine::Widget* sender, engine::TouchEventType type) {
                    if (const auto* message = tapped(sender, type)) ChatCells::jumpToPosition(*message);
                };
                break;
            case ChatInfo::SHK_battle_report:
                share("sharewar.chat", "normal/icon_chat_report.png", false);
                row.buttonHandler = [this](engine::Widget* sender, engine::TouchEventType type) {
                    if (const auto* message = tapped(sender, type)) jumpToWarReport(*message);
                };
                break;
            case ChatInfo::SHK_scout_report:
                share("sharedetect.chat", "normal/icon_chat_report.png", false);
                row.buttonHandler = [this](engine::Widget* sender, engine::TouchEventType type) {
                    if (const auto* message = tapped(sender, type)) jumpToDetectReport(*message);
                };
                break;
            case ChatInfo::SHK_team_fight:
                share("shareteamfight.chat", "normal/icon_chat_rally.png", false);
                row.buttonHandler = [this](engine::Widget* sender, engine::TouchEventType type) {
                    // The team fight popup needs nothing from the message, so the tap is tested
                    // without looking one up.
                    if (m_touch.isTap(sender, type)) jumpToTeamFight();
                };
                break;
            case ChatInfo::SHK_greeting:
                row.text = info.content;
                // The player's own greeting gets no button, since the reply would be addressed to
                // its sender.
                if (!ChatCells::isOwnMessage(info)) {
                    row.buttonImage = "normal/item_sayhi_chatIcon.png";
                    row.buttonHandler = [this](engine::Widget* sender, engine::TouchEventType type) {
                        if (const auto* message = tapped(sender, type)) jumpToSayHi(*message);
                    };
                }
                break;
            // An unknown kind of share leaves the text empty; the row still has its sender's name
            // and avatar.
            default: break;
        }
        return row;
    }
    if (info.messageType == ChatInfo::MK_system) {
        // System messages replace the sender's name and avatar set above, but keep the yellow
        // colour.
        row.name = texts->getLocalization("systemname.chat");
        row.avatar = ChatCells::kSystemAvatar;
        switch (info.systemType) {
            case ChatInfo::SK_joined_guild:
                row.text = texts->getLocalization("addguild.chat", "%s", Utils::createLabelString("N", info.content));
                break;
            case ChatInfo::SK_left_guild:
                row.text = texts->getLocalization("exitguid.chat", "%s", Utils::createLabelString("N", info.content));
                break;
            case ChatInfo::SK_guild_short_name_changed:
                row.text = texts->getLocalization("modifyshortname.chat", "%s",
                                                  Utils::createLabelString("N", info.guildShortName));
                break;
            default: break;
        }
        return row;
    }
    row.colour = ChatCells::kPlainColour;
    row.text = info.content;
    auto translations = TranslationManager::getInstance();
    // The translation is used if the message is someone else's, the setting is on and a
    // translation is held. Failing any of these, the original text stays.
    if (!ChatCells::isOwnMessage(info) && translations->isAutoTranslate()) {
        if (const auto* translated = translations->getTranslationInfo(info.id)) row.text = translated->translatedText;
    }
    row.name = ChatCells::nameWithGuild(info.senderName, info.guildShortName);
    return row;
}

// A position past the end of the list gives height 0 instead of reading beyond it.
float ChatLayer::calculateCellHeight(std::size_t index) {
    auto& list = ChatProxy::getInstance()->getChatInfos();
    if (index >= list.size()) return 0;
    const auto& info = *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
    return ChatCells::rowHeight(ChatCells::kChannelStyle, contentOf(info).text, info.showTime,
                                ChatCells::isOwnMessage(info));
}

// For a row at the front the message at position 0 is measured, so the proxy must have put it into
// its list already. Otherwise, with three heights stored, index 1 replaces the second and index 3
// appends a fourth.
void ChatLayer::addCellHeight(std::size_t index, bool atFront) {
    ChatCells::addCellHeight(m_cellHeights, index, atFront, calculateCellHeight(atFront ? 0 : index));
}

std::ptrdiff_t ChatLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

engine::Size ChatLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    return ChatCells::cellSize(m_cellHeights, index, ChatCells::kChannelStyle.cellWidth);
}

engine::Ref<engine::TableViewCell> ChatLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = ChatCells::emptyCell(*table);
    // A negative index gives back an empty cell; the check has to precede the cast, which would
    // turn it into a huge number.
    if (index >= 0) updateCell(*cell, static_cast<std::size_t>(index));
    return cell;
}

void ChatLayer::updateCell(engine::TableViewCell& cell, std::size_t index) {
    auto& list = ChatProxy::getInstance()->getChatInfos();
    if (index >= list.size()) return;
    const DataStruct::ChatInfo& info = *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
    ChatCells::fillCell(
        cell, ChatCells::kChannelStyle, info, ChatCells::isOwnMessage(info), contentOf(info),
        [this](engine::Widget* sender, engine::TouchEventType type) {
            if (const auto* message = tapped(sender, type))
                ChatCells::jumpToRoleInfo(*message, ChatCells::isOwnMessage(*message));
        },
        [this](engine::Widget* sender, engine::TouchEventType type) {
            if (const auto* message = tapped(sender, type)) ChatCells::jumpToPosition(*message);
        });
}

// A touch on the row itself does nothing; rows react through the controls inside them.
void ChatLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

// One request for older messages runs at a time, however often the table reports its top. The flag
// is cleared when the history arrives or the table is rebuilt.
void ChatLayer::tableToTop(engine::TableView* /*table*/) {
    if (m_historyRequested) return;
    m_historyRequested = true;
    ChatProxy::getInstance()->requestMessage(false);
}

// Gives the message of a control whose tap has just ended, otherwise null. isTap is asked first so
// that it sees every phase of the touch, including the start that it measures the movement from.
// The tag is looked up in the current channel.
const DataStruct::ChatInfo* ChatLayer::tapped(engine::Widget* sender, engine::TouchEventType type) {
    if (!m_touch.isTap(sender, type) || !sender) return nullptr;
    auto chat = ChatProxy::getInstance();
    return chat->getChatInfo(chat->currentChannel, static_cast<std::uint32_t>(sender->getTag()));
}

namespace {

// A shared report's detail: its id from the message's text, and the player who shared it.
void openReport(const std::string_view key, const char* titleKey, const DataStruct::ChatInfo& info) {
    // The temporary parameter object lives until the end of this whole statement, so the pointer
    // from get() is valid throughout the createPopup call.
    Utils::createPopup(
        std::string(key), text(titleKey),
        Param::createParam(ChatMarkup::reportIdOf(info.content), static_cast<unsigned>(info.senderId)).get(), false,
        true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace

void ChatLayer::jumpToWarReport(const DataStruct::ChatInfo& info) {
    openReport(Res::path_PvpReportDetailLayer, "layerTitle.FightReportInfo", info);
}

void ChatLayer::jumpToDetectReport(const DataStruct::ChatInfo& info) {
    openReport(Res::path_ScoutReportDetailLayer, "InvestigateReportDetail.layerTitle", info);
}

void ChatLayer::jumpToTeamFight() {
    Utils::createPopup(std::string(Res::path_GuildFightingLayer), text("Military.Guild"), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void ChatLayer::jumpToSayHi(const DataStruct::ChatInfo& info) {
    // A sender id of 0 names no player to greet.
    if (info.senderId == 0) return;
    Utils::createPopup(
        "csd/GuildSayHiLayer.csb", "",
        Param::createParam(DataStruct::SayhiInfo::SAYHI_ONE_MEMBER, static_cast<int>(info.senderId)).get(), true, false,
        false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void ChatLayer::jumpToGuildSearch() {
    Utils::createPopup(std::string(Res::path_GuildSearchLayer), text("GuildSearch.layerTitle"), nullptr, false, true,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder, false,
                       false);
}

void ChatLayer::editBoxEditingDidBegin(engine::EditBox* /*box*/) {
    scrollToBottomIfTaller();
}

// The box clears its text on return, so a text that cannot go out now is copied to m_pendingText
// for editBoxEditingDidEnd to restore. For example, "hello" typed during the cooldown is not sent,
// and stands in the box again once editing has ended.
void ChatLayer::editBoxReturn(engine::EditBox* box) {
    if (!box) return;
    const std::string typed = box->getText();
    auto chat = ChatProxy::getInstance();
    // A blank text goes straight to the chat state, which refuses it; only a text that goes out starts the
    // channel's cooldown.
    if (ChatCells::isBlank(typed)) {
        chat->sendMessage(typed, ChatProxy::MT_channel, nullptr);
    } else if (ChatCells::isOffline()) {
        // Kept as a refused send keeps it; the channel's cooldown has not started.
        m_pendingText = typed;
    } else if (chat->isSendMessage(chat->currentChannel)) {
        chat->sendMessage(typed, ChatProxy::MT_channel, nullptr);
    } else {
        m_pendingText = typed;
    }
}

void ChatLayer::editBoxTextCutToMaxLength(engine::EditBox* box) {
    if (box) m_lengthNotice.tell(box->getText());
}

// Relies on being called after editBoxReturn. The kept text is cleared once restored, so that the
// end of a later edit does not bring it back.
void ChatLayer::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!box || m_pendingText.empty()) return;
    box->setText(m_pendingText);
    m_pendingText.clear();
}

// The step `dy` may be negative: a growth of 24 followed by -24 brings position and heights back
// to where they began. The input panel and its background must grow together.
void ChatLayer::editBoxEditingChangeSize(engine::EditBox* /*box*/, float dy) {
    engine::Widget& control = widget("panel_control");
    control.setPositionY(control.getPosition().y + dy);
    for (engine::Widget* grown : {&widget("panel_input"), &widget("img_back_input")}) {
        const engine::Size size = grown->getContentSize();
        grown->setContentSize({size.width, size.height + dy});
    }
}

void ChatLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    auto chat = ChatProxy::getInstance();
    switch (layerMessage->type) {
        case LayerMessage::MT_chat_msg_added:
            // The count before the raise is the new row's index: with 5 rows, the height goes to
            // index 5 and the count becomes 6. The table is not reloaded here; MT_chat_reload does
            // that, so several messages can be added before one reload.
            addCellHeight(static_cast<std::size_t>(m_cellCount), false);
            ++m_cellCount;
            break;
        case LayerMessage::MT_chat_reload: {
            if (!m_tableView) return;
            // Asked before the reload, because afterwards the answer would describe the new rows
            // and not what the player was looking at. Someone reading further up is not pulled to
            // the bottom.
            const bool atBottom = ChatCells::showsBottom(m_tableView);
            m_tableView->reloadData(engine::TableView::Reload::fromTop);
            if (atBottom) scrollToBottomIfTaller();
            break;
        }
        case LayerMessage::MT_chat_rebuild:
            if (m_isClosing) return;
            m_cellCount = 0;
            createTableView();
            break;
        case LayerMessage::MT_chat_history_added:
            // Expected once for each older message, right after it was put at the front of the
            // list, since the height measured is that of row 0. Heights of 110 and 142 with a new
            // 174 become 174, 110, 142.
            ++m_cellCount;
            addCellHeight(0, true);
            break;
        case LayerMessage::MT_chat_history_loaded: {
            bool filled = false;
            // If the parameter cannot be read, `filled` keeps its false and the table is not
            // reloaded.
            Param::read(layerMessage->param.get(), filled);
            if (filled && m_tableView) {
                m_tableView->reloadData(engine::TableView::Reload::fromTop);
                // History the player asked for by scrolling to the top must not throw the view to
                // the bottom; history requested on selecting a tab may. The flag is therefore
                // tested before it is cleared below.
                if (!m_historyRequested) scrollToBottomIfTaller();
            }
            // Cleared even when nothing was loaded, so reaching the top again can send another
            // request.
            m_historyRequested = false;
            break;
        }
        case LayerMessage::MT_guild_chat_cleared:
            if (!GuildProxy::getInstance()->hasGuild()) selectTabBar(chat->currentChannel);
            break;
        case LayerMessage::MT_chat_channel_switched:
            // Selecting a tab sets the channel itself, so this comparison keeps the window from
            // answering its own switch with another rebuild.
            if (chat->currentChannel != m_currentTab) selectTabBar(chat->currentChannel);
            break;
        case LayerMessage::MT_chat_translated: {
            std::vector<unsigned> ids;
            if (!Param::read(layerMessage->param.get(), ids) || ids.empty()) return;
            const auto& list = chat->getChatInfos();
            // The first id decides for the whole batch: if it is not in the shown list, the
            // translations are taken to belong to another channel.
            if (ChatProxy::getChatIndex(ids.front(), list) < 0) return;
            for (const unsigned id : ids) {
                const int index = ChatProxy::getChatIndex(id, list);
                // Later ids may still be missing from the list and are skipped; a negative index
                // cast to size_t would append a stray height.
                if (index >= 0) addCellHeight(static_cast<std::size_t>(index), false);
            }
            // The offset is kept, as the rows are the same ones with new heights and the player
            // may be reading among them.
            if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
            break;
        }
        default: break;
    }
}
