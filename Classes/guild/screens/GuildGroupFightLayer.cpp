/*
 * Shows one team fight live: its target, leader, countdown, troop count and a list of member
 * armies, with buttons to cancel, join or send an army back. init subscribes by fight id, and the
 * labels stay unfilled until MT_team_fight_init arrives; handleEvent then turns later messages
 * into updates of rows or labels. The fight itself lives in GuildProxy and is reached through
 * fight(), which is null before that message and after the closing one, so code that reads it
 * tests it first. Rows carry the army id as their tag, which ties messages, taps and buttons to a
 * member.
 */
#include "guild/screens/GuildGroupFightLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/data/ItemBuffInfo.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/FigureText.h"
#include "core/util/Popups.h"
#include "core/util/ShownRows.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/AvatarIcon.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"

namespace {

constexpr const char* kScheduleKey = "GuildGroupFightLayer";
constexpr float kTickSeconds = 1.0f;
constexpr TroopGrid::Style kGridStyle{GuildGroupFightLayer::kFoldedTolerance, true, true, true};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// "(TAG)Name", or the name alone without a short name.
std::string tagged(const std::string& shortName, const std::string& name) {
    return Utils::guildTaggedName(shortName, name);
}

}  // namespace

const std::string& GuildGroupFightLayer::getKey() {
    static const std::string key = std::string(Res::path_GroupFightLayer);
    return key;
}

GuildGroupFightLayer::GuildGroupFightLayer() : BaseLayer(getKey()) {}

// Both were started in init. The timer's callback captures this, so it has to be gone before the
// object is.
GuildGroupFightLayer::~GuildGroupFightLayer() {
    GuildProxy::getInstance()->cancelSubcribeTeamFightInfo();
    unschedule(kScheduleKey);
}

bool GuildGroupFightLayer::init() {
    if (!BaseLayer::init()) return false;
    auto& model = widget("item_panel");
    // The model's own height is the folded height that fold, unfold and isFolded measure against.
    m_baseHeight = model.getContentSize().height;
    model.setVisible(false);
    m_cellTemplate = &widget("item_troops");
    m_cellTemplate->setVisible(false);
    m_time = &widget<engine::Text>("word_time");
    m_list = &widget<engine::ListView>("panel_list");
    auto& cancel = widget<engine::Button>("btn_cancel");
    auto& joinButton = widget<engine::Button>("btn_join");
    cancel.setTag(kCancelTag);
    joinButton.setTag(kJoinTag);
    // Both stay hidden and disabled until the fight is known, because which one applies depends on
    // who owns it.
    for (engine::Button* button : {&cancel, &joinButton}) {
        button->addClickEventListener([this](engine::Widget* sender) { btnClicked(sender); });
        button->setVisible(false);
        button->setEnabled(false);
    }
    int fightId = 0;
    if (Param* param = getParam()) param->getParam(fightId);
    GuildProxy::getInstance()->subscribeTeamFightInfoById(fightId);
    // The object's address serves as the event name, which keeps two open layers apart.
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    schedule([this](float) { updateTime(); }, kTickSeconds, kScheduleKey);
    return true;
}

// m_subscribed gates the proxy's pointer, so a fight already held there is not shown before the
// init message. The pointer is borrowed and can change between messages, so it is fetched anew
// rather than kept.
DataStruct::TeamFightInfo* GuildGroupFightLayer::fight() const {
    return m_subscribed ? GuildProxy::getInstance()->m_teamFight.get() : nullptr;
}

void GuildGroupFightLayer::handleEvent(BaseMessage& message) {
    const auto* note = message.as<LayerMessage>();
    if (!note) return;
    switch (note->type) {
        case LayerMessage::MT_team_fight_init:
            m_subscribed = GuildProxy::getInstance()->m_teamFight != nullptr;
            updatePanel();
            updateList();
            break;
        case LayerMessage::MT_army_popup_close:
            // Cleared before the popup goes, so a tick or message in between finds no fight.
            m_subscribed = false;
            Utils::removePopupSelf(this);
            break;
        case LayerMessage::MT_army_count_changed: updateTroops(); break;
        case LayerMessage::MT_team_fight_btn_state: updateButtons(); break;
        case LayerMessage::MT_team_fight_updated: {
            DataStruct::TeamFightMemberInfo member;
            if (!fight() || !note->param || !note->param->tryGetParam(member)) break;
            updateMember(member);
            // The buttons and the count read the proxy's member list, not the row just filled, so
            // that list has to be up to date when the message comes.
            updateButtons();
            // The count follows the list, not only its rebuild.
            updateAmount();
            break;
        }
        case LayerMessage::MT_team_fight_member_removed: {
            int armyId = 0;
            if (!fight() || !note->param || !note->param->tryGetParam(armyId)) break;
            removeMember(armyId);
            updateButtons();
            updateAmount();
            break;
        }
        default: break;
    }
}

// Fills the target and leader, then the parts that also change on their own. The leader's name is
// that of the first member, tagged with the player's own guild; an empty member list leaves the
// label as it was.
void GuildGroupFightLayer::updatePanel() {
    const auto* current = fight();
    if (!current) return;
    widget<engine::Text>("word_coordinate")
        .setString(Utils::tileText(static_cast<int>(current->m_posTo.x), static_cast<int>(current->m_posTo.y)));
    auto guild = GuildProxy::getInstance();
    const std::string ownShortName = guild->hasGuild() ? guild->m_guildInfo.m_baseInfo.m_shortName : std::string();
    if (!current->m_members.empty())
        widget<engine::Text>("word_leadername_0").setString(tagged(ownShortName, current->m_members.front().m_rname));
    widget<engine::Text>("word_targetname").setString(tagged(current->m_dstGuildShortName, current->m_dstRoleName));
    // This is state shared with the world map: the place the attack starts from becomes
    // BigMapProxy's selected origin.
    BigMapProxy::getInstance()->m_selectedOrigin = current->m_posFrom;
    updateButtons();
    updateTroops();
    updateTime();
}

void GuildGroupFightLayer::updateTroops() {
    const auto* current = fight();
    if (!current) return;
    widget<engine::Text>("word_troops")
        .setString(std::to_string(current->m_curNum) + "/" + std::to_string(current->m_maxNum));
}

void GuildGroupFightLayer::updateAmount() {
    const auto* current = fight();
    if (!current) return;
    widget<engine::Text>("word_amount").setString(std::to_string(current->m_members.size()));
}

// Starts with both hidden, then shows one. The role that owns the fight gets cancel; anyone else
// gets join, disabled once an army of theirs is in the list or the state is S_fight.
void GuildGroupFightLayer::updateButtons() {
    const auto* current = fight();
    if (!current) return;
    auto& cancel = widget<engine::Button>("btn_cancel");
    auto& joinButton = widget<engine::Button>("btn_join");
    for (engine::Button* button : {&cancel, &joinButton}) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    const auto me = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    if (current->m_rid == me) {
        cancel.setVisible(true);
        cancel.setEnabled(true);
        return;
    }
    joinButton.setVisible(true);
    joinButton.setEnabled(true);
    bool joined = false;
    for (const auto& member : current->m_members) joined = joined || member.m_rid == me;
    if (joined || current->m_state == DataStruct::TeamFightInfo::S_fight) joinButton.setEnabled(false);
}

// The countdown runs while the state is S_team and the end lies ahead: with end 1000 and server
// time 940 it shows 60 seconds. At 1000, or in another state, the marching text takes its place.
void GuildGroupFightLayer::updateTime() {
    const auto* current = fight();
    if (!current || !m_time) return;
    const std::int64_t end = current->m_time.dsttime;
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    if (now >= end || current->m_state != DataStruct::TeamFightInfo::S_team) {
        m_time->setString(text("armyMarching.GuildGroupFightLayer"));
    } else {
        m_time->setString(text("armyArriveEndTime.GuildGroupFightLayer") +
                          Utils::getTimeFormt(static_cast<int>(end - now)));
    }
}

// A tag that is neither kCancelTag nor kJoinTag is taken as the army id of a row's send-back
// button, so those two constants must stay outside the range of army ids.
void GuildGroupFightLayer::btnClicked(engine::Widget* button) {
    click();
    if (!button) return;
    const int tag = button->getTag();
    if (tag == kCancelTag) {
        Utils::createAlertDialog(
            "", text("cancelgroupfight.GuildGroupFightLayer"), DataStruct::AlertData::AT_confirm,
            [] { GuildProxy::getInstance()->cancelTeamFight(); }, nullptr, true, true, nullptr, true, false, false);
        return;
    }
    if (tag == kJoinTag) {
        const bool shielded =
            CityBuffProxy::getInstance()->getItemBuffVoByFunType(DataStruct::ItemBuffInfo::kShieldFunType) != nullptr;
        const auto* timer = TimerManager::getInstance()->getTimerItem(
            TimerKeys::of(TK_city_buff, DataStruct::ItemBuffInfo::kShieldFunType));
        // Both signs are needed: the shield buff exists, and its timer is there and not negative.
        // A timer at 0 still counts as shielded.
        if (shielded && timer && timer->m_time >= 0) {
            // Joining lifts the city's shield: ask first.
            Utils::createAlertDialog(
                "", text("hasItemBuffTips.Common"), DataStruct::AlertData::AT_confirm, [this] { join(); }, nullptr,
                true, true, nullptr, true, false, false);
        } else {
            join();
        }
        return;
    }
    MsgProto::MsgC2SReqKickTeamFight request;
    request.set_m_armyid(static_cast<std::uint32_t>(tag));
    sendRequest(std::move(request));
}

// Fetches the fight again, since the confirmation may be answered after it has ended; the join is
// then dropped.
void GuildGroupFightLayer::join() {
    const auto* current = fight();
    if (!current) return;
    Utils::createPopup(std::string(Res::path_ArmyAttackLayer), text("Army.layerTitle"),
                       Param::createParam(kJoinMode).get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    GuildProxy::getInstance()->m_joinTeamFightId = static_cast<int>(current->m_fid);
}

// Rebuilds from scratch, which leaves every row folded. The model has to be set before the first
// appendRow, which copies it.
void GuildGroupFightLayer::updateList() {
    const auto* current = fight();
    if (!current) return;
    m_list->removeAllItems();
    m_list->setItemModel(&widget("item_panel"));
    m_list->setScrollBarEnabled(false);
    m_list->setClippingEnabled(true);
    m_list->setBounceEnabled(true);
    // The count above the list is of every army; the list draws the first of them.
    for (const auto& member : current->m_members) {
        if (m_list->getItemCount() >= Utils::kMostShownRows) break;
        appendRow(member);
    }
    updateAmount();
    m_list->refreshView();
}

void GuildGroupFightLayer::appendRow(const DataStruct::TeamFightMemberInfo& member) {
    m_list->pushBackDefaultItem();
    engine::Widget* row = m_list->getItem(m_list->getItemCount() - 1);
    // The row is copied from item_panel, which init hid, so it has to be shown.
    row->setVisible(true);
    row->setTag(static_cast<int>(member.m_armyid));
    row->setTouchEnabled(true);
    row->setSwallowTouches(false);
    row->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onRowTouch(sender, type); });
    fillRow(*row, member);
}

// Changes the matching row in place, or adds one for an army not listed yet. On a full list the
// new army gets no row and shows up just in the count.
void GuildGroupFightLayer::updateMember(const DataStruct::TeamFightMemberInfo& member) {
    for (const auto& row : m_list->getItems()) {
        if (row->getTag() == static_cast<int>(member.m_armyid)) {
            fillRow(*row, member);
            m_list->refreshView();
            return;
        }
    }
    if (m_list->getItemCount() >= Utils::kMostShownRows) return;
    appendRow(member);
    m_list->refreshView();
}

void GuildGroupFightLayer::removeMember(int armyId) {
    const auto& rows = m_list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->getTag() == armyId) {
            m_list->removeItem(i);
            m_list->refreshView();
            // An army the full list left out takes the free row.
            const auto* current = fight();
            // If the list held 50 rows for 52 armies and a shown one goes, 49 rows stand against
            // 51 members, so the list is rebuilt. When the remaining members all have a row, the
            // removal alone is enough.
            if (current && current->m_members.size() > m_list->getItemCount()) updateList();
            // Leaving at once matters, as the removal or rebuild has changed the list being looped
            // over.
            return;
        }
    }
}

void GuildGroupFightLayer::fillRow(engine::Widget& row, const DataStruct::TeamFightMemberInfo& member) {
    const auto* current = fight();
    auto& items = widget(&row, "panel_items");
    widget<engine::Text>(&items, "word_name").setString(member.m_rname);
    widget<engine::Text>(&items, "word_troops").setString(std::to_string(member.m_sumNum));
    // An arrived army counts as gathered until the fight's end time; from then on its row reads as
    // marching, like an army still on its way.
    const bool gathered =
        member.m_isArrive && current &&
        TimerManager::getInstance()->getSeverTime() < static_cast<std::int64_t>(current->m_time.dsttime);
    widget<engine::Text>(&items, "word_stats")
        .setString(text(gathered ? "armyArrived.GuildGroupFightLayer" : "armyMarching.GuildGroupFightLayer"));
    // A refilled row starts folded.
    TroopGrid::fold(row, m_baseHeight, kGridStyle);
    auto& icon = widget(&items, "panel_icon");
    // Rows are refilled on updates, so the old avatar has to go or the new one would be stacked on
    // it.
    icon.removeAllChildren();
    AvatarIcon::put(icon, member.m_avatar);
    icon.setTouchEnabled(true);
    icon.setTag(static_cast<int>(member.m_rid));
    // The role id comes from the icon's tag at click time, so the callback needs neither the layer
    // nor the member.
    icon.addClickEventListener([](engine::Widget* sender) {
        click();
        if (!sender) return;
        Utils::createPopup(std::string(Res::path_PlayerCheckLayer), text("playerInfo.layerTitle"),
                           Param::createParam(sender->getTag()).get(), false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    });
    const auto me = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    auto& sendBack = widget<engine::Button>(&items, "btn_sendback");
    // Offered to the fight's owner on other players' rows, not on the owner's own.
    sendBack.setVisible(current && member.m_rid != me && current->m_rid == me);
    sendBack.setTag(static_cast<int>(member.m_armyid));
    sendBack.addClickEventListener([this](engine::Widget* sender) { btnClicked(sender); });
}

// A touch the tracker reports plays the sound, but just a completed tap folds or unfolds the row.
void GuildGroupFightLayer::onRowTouch(engine::Widget* row, engine::TouchEventType type) {
    if (!row) return;
    const auto touch = m_tap.follow(*row, type);
    if (touch == TroopGrid::Tap::Touch::none) return;
    click();
    if (touch == TroopGrid::Tap::Touch::tapped) toggle(*row);
}

// The soldiers are looked up by the row's tag at the moment of the tap. A row whose army or fight
// is gone is folded rather than opened.
void GuildGroupFightLayer::toggle(engine::Widget& row) {
    const auto* member = GuildProxy::getInstance()->getMemeberInfoByArmyId(row.getTag());
    if (member && fight() && TroopGrid::isFolded(row.getContentSize().height, m_baseHeight, kGridStyle)) {
        TroopGrid::unfold(row, *m_cellTemplate, member->m_soldiers, m_baseHeight, kGridStyle);
    } else {
        TroopGrid::fold(row, m_baseHeight, kGridStyle);
    }
    m_list->refreshView();
}
