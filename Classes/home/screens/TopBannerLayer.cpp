/*
 * Runs a title bar through tagged buttons and broadcasts. init binds the widgets and gives the
 * three buttons one click handler, which tells them apart by tag and answers with a push, a pop or
 * a broadcast. handleEvent turns incoming broadcasts into calls of the same small setters that
 * direct callers use, so the gold, the chat line, the title and the edit mark can change without a
 * pointer to the banner. The widgets themselves hold that state; the class keeps only the title
 * pointer.
 */
#include "home/screens/TopBannerLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/ChatPreviewLine.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/TopAndBottomLayer.h"
#include "player/state/RoleProxy.h"

namespace {

// The guide step that a back press moves on.
constexpr int kBackStepType = 1400;
constexpr int kBackStepKey = 1401;

}  // namespace

std::string TopBannerLayer::getKey() {
    return std::string(Res::path_TopBannerLayer);
}

TopBannerLayer::TopBannerLayer() : BaseLayer(getKey()) {
    setName(getKey());
}

bool TopBannerLayer::init() {
    if (!BaseLayer::init()) return false;
    m_title = &widget<engine::Text>("word_title");
    struct Tagged {
        const char* name;
        int tag;
    };
    // onClick goes by the tag alone, so each button needs its own.
    for (const Tagged& entry :
         {Tagged{"btn_back", T_back}, Tagged{"btn_gold", T_gold}, Tagged{"btn_manage", T_manage}}) {
        auto& target = widget<engine::Widget>(entry.name);
        target.setTag(entry.tag);
        target.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
    }
    refreshGold();
    auto& display = widget<engine::Widget>("panel_display_layer");
    // The panel has to accept touches for a tap on the chat line to open the chat.
    display.setTouchEnabled(true);
    display.addClickEventListener([this](engine::Widget*) { openChat(); });
    listenToBroadcastsOnly();
    addChat();
    return true;
}

void TopBannerLayer::refreshGold() {
    widget<engine::Text>("word_gold").setString(formatText("%d", RoleProxy::getInstance()->m_roleInfo.m_gold));
}

void TopBannerLayer::setTitleText(const std::string& text) {
    if (m_title) m_title->setString(text);
}

// Shows the gold button or the manage box, never both: type 3 shows the gold button but disables
// it, and a type outside the enum, such as 0, hides both.
void TopBannerLayer::setTopBannerType(int type) {
    auto& manage = widget<engine::CheckBox>("btn_manage");
    // A new type starts out of edit mode, whatever the box showed before.
    manage.setSelected(false);
    auto& gold = widget<engine::Widget>("btn_gold");
    const bool goldShown = type == BT_gold || type == BT_gold_disabled;
    gold.setVisible(goldShown);
    gold.setEnabled(type == BT_gold);
    manage.setVisible(type == BT_manage);
    manage.setEnabled(type == BT_manage);
}

void TopBannerLayer::updateEditState(bool editing) {
    widget<engine::CheckBox>("btn_manage").setSelected(editing);
}

void TopBannerLayer::hideChatPanel() {
    if (engine::Panel* bottom = getBottomPanel()) bottom->setVisible(false);
}

// Serves both the first fill in init and each refresh broadcast.
void TopBannerLayer::addChat() {
    ChatPreviewLine::fill(widget<engine::Widget>("panel_display_layer"), TopAndBottomLayer::kBannerChatWidth);
}

void TopBannerLayer::openChat() {
    Utils::createPopup(std::string(Res::path_ChatLayer), {}, nullptr, false, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void TopBannerLayer::onClick(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect("UI_01");
    switch (sender->getTag()) {
        case T_gold: {
            LayerPush push{std::string(Res::path_ShopLayer)};
            push.title = Localization::getInstance()->getLocalization("layerTitle.ShopLayer");
            push.mode = LayerPush::M_popup;
            push.showBanner = true;
            // The shop opened from here gets a gold button that cannot be pressed, so the shop is
            // not opened again from its own banner.
            push.bannerType = BT_gold_disabled;
            EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
            break;
        }
        case T_manage: {
            // The box's state picks the broadcast; handleEvent answers the same two messages by
            // setting the box to match, whoever sent them.
            const bool editing = widget<engine::CheckBox>("btn_manage").isSelected();
            Utils::broadcastLayerMessage(editing ? LayerMessage::MT_list_edit_on : LayerMessage::MT_list_edit_off);
            break;
        }
        case T_back: {
            // Stands unless the banner's own param carries another mode.
            int mode = LayerPop::M_leave_scene;
            Param::read(getParam(), mode);
            LayerPop pop;
            pop.all = false;
            pop.mode = mode;
            EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, pop);
            if (HomeGuide::isStep(kBackStepType, kBackStepKey)) HomeGuide::startNextStep(kBackStepKey);
            break;
        }
        default: break;
    }
}

void TopBannerLayer::handleEvent(BaseMessage& message) {
    // Other message kinds give null here and are left alone.
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_gold_changed: refreshGold(); break;
        case LayerMessage::MT_chat_preview_refresh: addChat(); break;
        case LayerMessage::MT_list_edit_on: updateEditState(true); break;
        case LayerMessage::MT_list_edit_off: updateEditState(false); break;
        case LayerMessage::MT_banner_type_2: setTopBannerType(BT_manage); break;
        case LayerMessage::MT_banner_type_1: setTopBannerType(BT_gold); break;
        case LayerMessage::MT_banner_title: {
            std::string title;
            // A broadcast without a readable title leaves the old one standing.
            if (Param::read(layerMessage->param.get(), title)) setTitleText(title);
            break;
        }
        default: break;
    }
}
