/*
 * Gathers a tile's position, comment and kind in m_bookMark and sends them to the server as a new
 * favorite. init fills the position and comment from the Param chain, setUI shows them and counts
 * the stored bookmarks, and a tap on a kind panel changes m_type. Confirm stops with a message if
 * that count had reached the limit; otherwise it sends the request and leaves the popup open until
 * MT_bookmark_added arrives.
 */
#include "world/screens/BookMarkPopUpLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <array>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/WidgetConvert.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "world/screens/WorldPopupRules.h"
#include "world/state/BookMarkProxy.h"

namespace {

constexpr const char* kChannel = "BookMarkPopUpLayer";
constexpr float kMessageSeconds = 1.0f;
using Mark = DataStruct::BookMark;
// The kind panels and the kinds they choose.
constexpr std::array<std::pair<const char*, int>, 3> kKindPanels{
    {{"panel_mark", Mark::BMT_mark}, {"panel_friend", Mark::BMT_friend}, {"panel_enemy", Mark::BMT_enemy}}};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& BookMarkPopUpLayer::getKey() {
    static const std::string key = "csd/BookmarkPopup.csb";
    return key;
}

BookMarkPopUpLayer::BookMarkPopUpLayer() : BaseLayer(getKey()) {}

BookMarkPopUpLayer::~BookMarkPopUpLayer() = default;

bool BookMarkPopUpLayer::init() {
    if (!BaseLayer::init()) return false;
    // Without a Param the popup still opens, on the default values of m_bookMark. setUI writes
    // these into the widgets next, so the fill cannot move below it.
    if (const Param* chain = getParam()) chain->getParam(m_bookMark.m_pos.x, m_bookMark.m_pos.y, m_bookMark.m_comment);
    setUI();
    // Sets the kind and its marker together, so confirm has a kind to send even if the player taps
    // no panel.
    chooseBookMarkType(Mark::BMT_mark);
    setEventName(kChannel, Broadcasts::yes);
    return true;
}

void BookMarkPopUpLayer::setUI() {
    engine::Widget& middle = widget(kMiddlePanel);
    widget<engine::Text>(&middle, "word_code")
        .setString(WorldPopupRules::positionText(m_bookMark.m_pos.x, m_bookMark.m_pos.y));

    auto& field = widget<engine::TextField>(&middle, "word_title");
    auto& background = widget<engine::ImageView>(&middle, "Image_9");
    // The edit box takes over from the layout's field and background, which are then removed. If
    // the conversion returns null, both stay, m_editBox stays null and confirm sends the comment
    // that was passed in.
    if (engine::Ref<engine::EditBox> box = Utils::convertToEditBox(&field, &background)) {
        box->setMaxRows(1);
        box->setText(m_bookMark.m_comment);
        middle.addChild(box);
        field.removeFromParent();
        background.removeFromParent();
        m_editBox = box.get();
    }

    for (const auto& [name, kind] : kKindPanels) {
        auto& panel = widget(&middle, name);
        panel.setTag(kind);
        panel.setTouchEnabled(true);
        panel.addClickEventListener([this](engine::Widget* sender) { bookmarkTypeClickedHandler(sender); });
    }
    onClick(widget(&middle, "btn_confirm"), [this] { confirmClickedHandler(); });
    onClick(widget(&middle, "btn_exit"), [this] { Utils::removePopupSelf(this); });

    // Without a limit in the table the popup shows 0 and leaves the refusal to the server.
    const auto* limitRow = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kLimitKey);
    const int limit = limitRow ? limitRow->m_Value : 0;
    auto store = BookMarkProxy::getInstance();
    std::size_t count = 0;
    for (const auto& [name, kind] : kKindPanels) count += store->getBookMarkVec(kind).size();
    // The three kinds share one limit: 4 marks, 3 friends and 3 enemies are full at 10. A negative
    // limit counts as 0, because the cast to an unsigned size would otherwise make it huge. The
    // flag is set once, when the popup is built.
    m_isFull = limitRow && count >= static_cast<std::size_t>(std::max(limit, 0));
    widget<engine::Text>(&middle, "word_amount").setString(formatText("%zu/%d", count, limit));
}

void BookMarkPopUpLayer::chooseBookMarkType(int kind) {
    engine::Widget& middle = widget(kMiddlePanel);
    // Only the panel whose kind matches shows its marker, so a kind outside kKindPanels would
    // clear all three.
    for (const auto& [name, panelKind] : kKindPanels)
        widget(&widget(&middle, name), "img_selected").setVisible(panelKind == kind);
    m_bookMark.m_type = kind;
}

void BookMarkPopUpLayer::bookmarkTypeClickedHandler(engine::Widget* panel) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (panel) chooseBookMarkType(panel->getTag());
}

void BookMarkPopUpLayer::confirmClickedHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_isFull) {
        UIManager::getInstance()->showAutoPopMsg(text("bookmarkTypeFull.bookmark"), kMessageSeconds);
        return;
    }
    // Read at the tap, so m_bookMark holds the comment as last edited.
    if (m_editBox) m_bookMark.m_comment = m_editBox->getText();
    MsgProto::MsgC2SReqAddFavorite request;
    auto& favorite = *request.mutable_m_favorite();
    favorite.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(m_bookMark.m_pos.x));
    favorite.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(m_bookMark.m_pos.y));
    favorite.set_m_comment(m_bookMark.m_comment);
    // The kind is cast straight to the protocol's enum, so the BMT values and EFavoriteType have
    // to keep the same numbers.
    favorite.set_m_efavoritetype(static_cast<MsgProto::EFavoriteType>(m_bookMark.m_type));
    sendRequest(std::move(request));
}

void BookMarkPopUpLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_bookmark_added) return;
    Utils::removePopupSelf(this);
    // Uses no member, as the layer has just been removed and may no longer exist here.
    UIManager::getInstance()->showAutoPopMsg(text("success.bookmark"), kMessageSeconds);
}
