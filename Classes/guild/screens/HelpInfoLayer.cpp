/*
 * Lists the helping armies held by HelpProxy and lets the user unfold, send back or recall them.
 * init() reads the owner flag, measures the row model and builds the list through updateList(),
 * which runs again whenever a message reports a removed helper. Touches on a row pass through one
 * TroopGrid::Tap and end in toggle(), while the row's button goes to sendBackClicked(), whose path
 * depends on the owner flag. Rows carry their index in m_helpers as tag, so list and proxy must
 * stay in the same order.
 */
#include "guild/screens/HelpInfoLayer.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/ArmyPower.h"
#include "guild/screens/AvatarIcon.h"
#include "guild/screens/HelpScreens.h"
#include "guild/state/HelpProxy.h"
#include "player/state/RoleProxy.h"
#include "world/state/CampaignArmy.h"

namespace {

constexpr const char* kChannel = "HelpInfoLayer";
constexpr const char* kHistoryTitleKey = "helpHistory.layerTitle";
// The default style has no frame, arrow or badge and a tolerance of 0: a row counts as folded just
// when its height equals m_baseHeight, which is the very value fold() sets.
constexpr TroopGrid::Style kGridStyle{};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

}  // namespace

const std::string& HelpInfoLayer::getKey() {
    static const std::string key = std::string(Res::path_ReinforcementInfoLayer);
    return key;
}

HelpInfoLayer::HelpInfoLayer() : BaseLayer(getKey()) {}

HelpInfoLayer::~HelpInfoLayer() = default;

bool HelpInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    // Without a parameter the owner flag stays false. It has to be read before updateList(), since
    // fillRow() chooses the button's text and visibility by it.
    if (Param* param = getParam()) {
        int castle = 0;
        param->getParam(m_owner, castle);
    }
    HelpScreens::fitListHeight(widget("panel_list"), widget("panel_bottom"));
    auto help = HelpProxy::getInstance();
    widget<engine::Text>("word_caps")
        .setString(Localization::getInstance()->getLocalization(
            "helpCount.help", "%d%d", static_cast<int>(help->m_curNum), static_cast<int>(help->m_sumNum)));
    auto& history = widget<engine::Button>("btn_cancel");
    history.setVisible(m_owner);
    onClick(history, [this] { historyClicked(); });
    auto& model = widget("item_panel");
    // Taken from the model before any row exists; folding, unfolding and the folded test all
    // measure against this height.
    m_baseHeight = model.getContentSize().height;
    model.setVisible(false);
    m_cellTemplate = &widget("item_troops");
    m_cellTemplate->setVisible(false);
    m_list = &widget<engine::ListView>("panel_list");
    // The model must be in place before updateList(), which adds rows with pushBackDefaultItem().
    m_list->setItemModel(&model);
    m_list->setScrollBarEnabled(false);
    m_list->setClippingEnabled(true);
    m_list->setBounceEnabled(true);
    updateList();
    return true;
}

void HelpInfoLayer::handleEvent(BaseMessage& message) {
    const auto* note = message.as<LayerMessage>();
    if (note && note->type == LayerMessage::MT_help_removed) updateList();
}

void HelpInfoLayer::updateList() {
    const auto& helpers = HelpProxy::getInstance()->m_helpers;
    m_entries = static_cast<int>(Utils::shownRows(helpers.size()));
    // The rows are rebuilt from scratch because a removal shifts the indexes kept in their tags.
    // Rows that were open come back folded, as fillRow() ends by folding.
    m_list->removeAllItems();
    for (int index = 0; index < m_entries; ++index) {
        m_list->pushBackDefaultItem();
        engine::Widget* row = m_list->getItem(static_cast<std::size_t>(index));
        // The model was hidden in init(), so its copy has to be shown.
        row->setVisible(true);
        fillRow(*row, index);
    }
    widget("word_nohelp").setVisible(m_entries == 0);
    m_list->refreshView();
}

void HelpInfoLayer::fillRow(engine::Widget& row, int index) {
    const auto& entry = HelpProxy::getInstance()->m_helpers[static_cast<std::size_t>(index)];
    // The row's tag is a list index, whereas the button's tag below is the helper's city id;
    // toggle() and sendBackClicked() each rely on their own meaning.
    row.setTag(index);
    auto& items = widget(&row, "panel_items");
    widget<engine::Text>(&items, "word_name").setString(entry.m_name);
    widget<engine::Text>(&items, "word_troops").setString(std::to_string(ArmyPower::troops(entry.m_soldiers)));
    widget<engine::Text>(&items, "word_power").setString(std::to_string(ArmyPower::power(entry.m_soldiers)));
    auto& icon = widget(&items, "panel_icon");
    icon.removeAllChildren();
    AvatarIcon::put(icon, entry.m_avatar);
    auto& sendBack = widget<engine::Button>(&items, "btn_sendback");
    sendBack.setTag(static_cast<int>(entry.m_cid));
    const auto castle = RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId;
    if (m_owner) {
        sendBack.setVisible(true);
        sendBack.setTitleText(text("sendback.reinforcement"));
    } else {
        // A visitor sees the button just on the entry whose city id matches their own castle.
        sendBack.setVisible(entry.m_cid == castle);
        sendBack.setTitleText(text("Recall.common"));
    }
    sendBack.addClickEventListener([this](engine::Widget* sender) { sendBackClicked(sender); });
    // Brings a new row to the folded state that toggle() tests for, with its troop panel emptied.
    TroopGrid::fold(row, m_baseHeight, kGridStyle);
    row.setTouchEnabled(true);
    // The row listens for taps without swallowing the touch, which leaves it available to the list
    // around it.
    row.setSwallowTouches(false);
    row.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onRowTouch(sender, type); });
}

void HelpInfoLayer::historyClicked() {
    click();
    Utils::createPopup(std::string(Res::path_ReinforcementHistoryLayer), text(kHistoryTitleKey), nullptr, false, true,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder, false,
                       false);
}

void HelpInfoLayer::sendBackClicked(engine::Widget* button) {
    click();
    if (!button) return;
    const int cityId = button->getTag();
    if (m_owner) {
        // The row goes when the server's answer removes the army.
        HelpProxy::getInstance()->helpBack(cityId);
        return;
    }
    auto role = RoleProxy::getInstance();
    // A visitor's recall needs the army's own id, looked up by the player's role and the city id
    // from the tag. If no such army is found, nothing is sent and the entry stays.
    const auto* army = role->getHelpCampaignArmy(role->m_roleInfo.m_roleId, static_cast<std::uint32_t>(cityId));
    if (!army) return;
    MsgProto::MsgC2SReqArmyBackHome request;
    request.set_m_armyid(army->m_armyId);
    sendRequest(std::move(request));
    // Here the entry is removed at once, without waiting for an answer as the owner's path does.
    HelpProxy::getInstance()->removeHelperInfo(cityId);
}

void HelpInfoLayer::onRowTouch(engine::Widget* row, engine::TouchEventType type) {
    if (!row) return;
    // One tap state serves all rows, so it describes the latest touch. Beginning, moving and
    // cancelling give none; a drag that ends still plays the sound but does not toggle.
    const auto touch = m_tap.follow(*row, type);
    if (touch == TroopGrid::Tap::Touch::none) return;
    click();
    if (touch == TroopGrid::Tap::Touch::tapped) toggle(*row);
}

void HelpInfoLayer::toggle(engine::Widget& row) {
    const auto& helpers = HelpProxy::getInstance()->m_helpers;
    const int index = row.getTag();
    // The list may have changed since the tag was set. An index outside it takes the folding
    // branch, which needs no soldier data.
    const bool exists = index >= 0 && index < static_cast<int>(helpers.size());
    if (exists && TroopGrid::isFolded(row.getContentSize().height, m_baseHeight, kGridStyle)) {
        TroopGrid::unfold(row, *m_cellTemplate, helpers[static_cast<std::size_t>(index)].m_soldiers, m_baseHeight,
                          kGridStyle);
    } else {
        TroopGrid::fold(row, m_baseHeight, kGridStyle);
    }
    // The row's height and margin have changed, so the list has to lay out its items again.
    m_list->refreshView();
}
