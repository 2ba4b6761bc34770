/*
 * Shows the player's data and a list of the outside accounts of the build's channel, and passes
 * the button clicks on to the channel manager. init() fills the panel and the list once; after
 * that only the clock and single rows change. The account kind ties it together: it is the tag of
 * a row, the argument of its click handlers and the key by which handleEvent() finds the row
 * again. A click never changes a row itself; that waits for the broadcast that reports the result.
 * For unbinding and switching, the chosen kind is kept in a member until the dialog is confirmed.
 */
#include "account/screens/SystemAccountLayer.h"

#include <cmath>

#include "account/state/LoginProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ThirdAccountItem.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"

namespace {

// These are localization keys, not texts. kUnbindText serves twice, as the label of a bound row
// and as the title of the unbind dialog, so a new wording shows in both places.
constexpr const char* kBindText = "bindAccount.SystemAccountLayer";
constexpr const char* kUnbindText = "unbindAccount.SystemAccountLayer";
constexpr const char* kConfirmUnbind = "isconfirmunbindaccount.SystemAccountLayer";
constexpr const char* kSwitchTitle = "switchaccount.SystemAccountLayer";
constexpr const char* kConfirmSwitch = "isconfirmswitchaccount.SystemAccountLayer";
constexpr const char* kSwitched = "switchaccountsuccess.SystemAccountLayer";
constexpr const char* kNotBound = "openusernotbind.channelmanager";
constexpr const char* kBound = "bindaccountsucceeded.SystemAccountLayer";
constexpr const char* kUnbound = "unbindaccountsucceeded.SystemAccountLayer";
constexpr const char* kCityLevel = "citylevel.PlayerInfoLayer";
constexpr const char* kPlayerLevel = "rolelevel.PlayerInfoLayer";
constexpr const char* kPlayerId = "roleid.PlayerInfoLayer";

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// Filler rows carry no account kind.
constexpr int kBlankTag = 0;

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// Used while the list is built; later changes take the state from the broadcast instead.
bool isBound(int type) {
    return LoginProxy::getInstance()->m_boundAccounts.contains(type);
}

// A picture row names its frame with its folder, or by its short name in one of the groups.
std::string framePath(const std::string& name) {
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
    return Utils::getImagePath(name);
}

// Only the confirm callback is filled in. The other callbacks stay empty, so leaving the dialog
// any other way runs nothing of this layer.
void confirm(const char* title, const char* content, std::function<void()> onConfirm) {
    Utils::createAlertDialog(text(title), text(content), DataStruct::AlertData::AT_confirm, onConfirm, {}, false, true,
                             {}, true, false, false);
}

}  // namespace

bool SystemAccountLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    showPlayer();
    fillAccounts();
    // Fills in the clock now, so that it does not show the layout's own text until the first
    // scheduled update.
    update(0);
    scheduleUpdate(0);
    return true;
}

// The texts are looked up inside the player panel, not in the whole layout, because the name
// "word_name" is also used by the account rows.
void SystemAccountLayer::showPlayer() {
    auto& player = widget(kPlayerPanel);
    auto& portrait = widget(&player, kPortraitPanel);
    // Emptied first, so that another call would not stack a second portrait on the first.
    portrait.removeAllChildren();
    auto role = RoleProxy::getInstance();
    const DataStruct::RoleInfo& info = role->m_roleInfo;
    auto items = ItemManager::getInstance();
    // The portrait takes two lookups: the photo id gives the avatar row, whose m_picture gives the
    // row with the image path. If either is missing the panel stays empty, and the texts below are
    // still set.
    const auto* avatar = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(info.m_photoId));
    const auto* picture = avatar ? items->getItem<ResPathItem>(Item::IT_respath, avatar->m_picture) : nullptr;
    if (picture) {
        engine::Ref<ClippedNode> clipped =
            ClippedNode::createWithFile(Utils::getImagePath(picture->m_Image), std::string(kPortraitMask));
        const engine::Size size = portrait.getContentSize();
        clipped->setPosition({size.width * 0.5f, size.height * 0.5f});
        clipped->setScale(kPortraitScale);
        portrait.addChild(clipped);
        portrait.setTouchEnabled(false);
    }
    widget<engine::Text>(&player, kNameText).setString(info.m_name);
    widget<engine::Text>(&player, kCityLevelText).setString(formatText(text(kCityLevel), role->getCastleLevel()));
    widget<engine::Text>(&player, kPlayerLevelText).setString(formatText(text(kPlayerLevel), info.m_level));
    widget<engine::Text>(&player, kPlayerIdText).setString(formatText(text(kPlayerId), info.m_roleId));
}

// Builds one row for each account entry of this channel, in the order of the sorted table, then
// decides between scrolling and padding. It appends to the list without emptying it, so it is
// meant to run once for a layer.
void SystemAccountLayer::fillAccounts() {
    auto& list = widget<engine::ListView>(kAccountList);
    auto& rowTemplate = widget(kRowTemplate);
    auto& blankTemplate = widget(kBlankRow);
    m_list = &list;
    list.setItemModel(&rowTemplate);
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);

    const unsigned channel = ChannelManager::getChannelId();
    std::size_t rows = 0;
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_thirdaccount)) {
        // The cast is unchecked and relies on this table holding ThirdAccountItem rows only.
        const auto* account = static_cast<const ThirdAccountItem*>(item);
        if (static_cast<unsigned>(account->m_chanel) != channel) continue;
        const int type = account->m_type;
        engine::Ref<engine::Widget> row = rowTemplate.clone();
        row->setVisible(true);
        // Has to be set before showBound(), which reads the account kind from this tag.
        row->setTag(type);
        auto& bind = widget<engine::Button>(row.get(), kBindButton);
        auto& switchButton = widget<engine::Button>(row.get(), kSwitchButton);
        bind.setTag(type);
        switchButton.setTag(type);
        // Set once, since switching does not depend on the bound state; the bind button gets its
        // handler from showBound().
        BaseLayer::onClick(switchButton, [this, type] { onSwitchClick(type); });
        if (const auto* icon = Utils::getPicItem(account->m_icon)) {
            widget<engine::ImageView>(row.get(), kRowIcon)
                .loadTexture(framePath(icon->m_Icon), engine::ImageSource::frame);
        }
        widget<engine::Text>(row.get(), kRowName).setString(text(account->m_name.c_str()));
        showBound(*row, isBound(type));
        list.pushBackCustomItem(row.get());
        ++rows;
    }

    const float rowHeight = rowTemplate.getContentSize().height;
    // Counts the whole rows that fit; a template without height gives 0 instead of a division by
    // zero. In a list 500 high with rows of 120, floor(4.17) gives 4. Two accounts then get two
    // fillers and no scrolling, while five accounts get no filler and the list can be scrolled.
    const std::size_t fits =
        rowHeight > 0 ? static_cast<std::size_t>(std::floor(list.getContentSize().height / rowHeight)) : 0;
    if (fits < rows) {
        list.setTouchEnabled(true);
    } else {
        for (std::size_t blank = rows; blank < fits; ++blank) {
            engine::Ref<engine::Widget> filler = blankTemplate.clone();
            filler->setVisible(true);
            filler->setTag(kBlankTag);
            list.pushBackCustomItem(filler.get());
        }
        list.setTouchEnabled(false);
    }
}

// Sets the label and the click action together, so that the button always does what it says. It is
// used both for a new row and for flipping one that is already in the list.
void SystemAccountLayer::showBound(engine::Widget& row, bool bound) {
    const int type = row.getTag();
    widget<engine::Text>(&row, kBindStatus).setString(text(bound ? kUnbindText : kBindText));
    auto& bind = widget<engine::Button>(&row, kBindButton);
    if (bound) {
        BaseLayer::onClick(bind, [this, type] { onUnbindClick(type); });
    } else {
        BaseLayer::onClick(bind, [this, type] { onBindClick(type); });
    }
}

// Gives null before fillAccounts() has set m_list, and for a kind that has no row on this channel;
// callers must check.
engine::Widget* SystemAccountLayer::rowOf(int type) {
    if (!m_list) return nullptr;
    for (const auto& row : m_list->getItems()) {
        if (row->getTag() == type) return row.get();
    }
    return nullptr;
}

void SystemAccountLayer::update(float /*dt*/) {
    widget<engine::Text>(kWorldTime)
        .setString(Utils::getDate(static_cast<long>(TimerManager::getInstance()->getSeverTime()), true));
}

// Only starts the request. The row keeps offering to bind until MT_account_bound arrives.
void SystemAccountLayer::onBindClick(int type) {
    playClick();
    ChannelManager::getInstance()->bindThirdAccount(type);
}

void SystemAccountLayer::onUnbindClick(int type) {
    playClick();
    m_unbindType = type;
    // The dialog may outlive this popup, so the callback holds the layer weakly. It carries no
    // kind of its own: eventOnUnbind() reads m_unbindType, which therefore has to be set before.
    confirm(kUnbindText, kConfirmUnbind, [self = engine::WeakRef<SystemAccountLayer>(this)] {
        if (self) self->eventOnUnbind();
    });
}

void SystemAccountLayer::eventOnUnbind() {
    ChannelManager::getInstance()->unbindThirdAccount(m_unbindType);
}

void SystemAccountLayer::onSwitchClick(int type) {
    playClick();
    m_switchType = type;
    // Any bound account is enough to switch without asking, even one of another kind than the
    // clicked row. With none bound, the player has to confirm first.
    if (!LoginProxy::getInstance()->m_boundAccounts.empty()) {
        eventOnSwitch();
        return;
    }
    confirm(kSwitchTitle, kConfirmSwitch, [self = engine::WeakRef<SystemAccountLayer>(this)] {
        if (self) self->eventOnSwitch();
    });
}

void SystemAccountLayer::eventOnSwitch() {
    ChannelManager::getInstance()->switchThirdAccount(m_switchType);
}

void SystemAccountLayer::eventOnSwitchSuccess() {
    LoginProxy::getInstance()->quitGame();
}

// Messages other than LayerMessage, and types not listed here, are ignored.
void SystemAccountLayer::handleEvent(BaseMessage& message) {
    auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_account_bound:
        case LayerMessage::MT_account_unbound: {
            const bool bound = layerMessage->type == LayerMessage::MT_account_bound;
            int type = 0;
            std::string accountId;
            // The bound message carries the kind and an account id, the unbound one only the kind.
            // If the parameters cannot be read that way, neither the row nor the popup changes.
            const bool read = bound ? Param::read(layerMessage->param.get(), type, accountId)
                                    : Param::read(layerMessage->param.get(), type);
            if (!read) return;
            // The new state comes from the message type, so it does not matter whether
            // m_boundAccounts has been updated yet. A kind without a row here still gets its
            // popup.
            if (engine::Widget* row = rowOf(type)) showBound(*row, bound);
            ErrorManager::getInstance()->showErrorPopup(bound ? kBound : kUnbound);
            break;
        }
        case LayerMessage::MT_account_switched: {
            // Whichever button is pressed, the game starts over with the new account.
            const auto quit = [] { LoginProxy::getInstance()->quitGame(); };
            Utils::createAlertDialog(text(kSwitchTitle), text(kSwitched), DataStruct::AlertData::AT_confirm, quit, quit,
                                     false, true, quit, true, false, false);
            break;
        }
        // Unlike after a switch, no callback is given: the player is told, and the game goes on
        // with the current account.
        case LayerMessage::MT_account_error:
            Utils::createAlertDialog(text(kSwitchTitle), text(kNotBound), DataStruct::AlertData::AT_confirm, {}, {},
                                     false, true, {}, true, false, false);
            break;
        default: break;
    }
}
