/*
 * Shows one guild member's portrait, name and rank with up to six action buttons, and carries out
 * the action tapped. init reads the target's role id, works out whether that is the player and
 * what rank the player holds, wires the buttons, fills them in, subscribes to the guild proxy and
 * starts the entrance. Later steps lean on earlier ones: the button rows need both the stored rank
 * and the noted positions. Taps look the member up afresh and send a request or open a popup.
 * Proxy callbacks then rearrange the buttons or close the menu.
 */
#include "guild/screens/GuildMemManagerLayer.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PlayerImageItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRoleRecords.h"
#include "guild/state/HelpProxy.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"

namespace {

using GuildHallRules::MemberButton;

// The menu's buttons stand in two rows of this many.
constexpr int kRowLength = 3;
constexpr float kMessageSeconds = 1.0f;
constexpr float kPortraitScale = 0.7f;
// One turn of 360 degrees in 36 seconds is 10 degrees a second.
constexpr float kHaloTurnSeconds = 36;
constexpr float kBobHeight = 3;
constexpr float kBobSeconds = 0.25f;
constexpr float kPressedScale = 0.95f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kStartScale = 0.5f;
constexpr float kDelay = 0.15f;
constexpr float kButtonsSeconds = 0.5f;
// The buttons grow past full size to 1.2 and are brought back to 1.0 in the settling step.
constexpr float kButtonsOvershoot = 1.2f;
constexpr float kSettleSeconds = 0.15f;
constexpr float kLineSeconds = 0.2f;
constexpr float kNameSeconds = 0.25f;
// The reinforcement target kind of a member's city.
constexpr int kHelpAtCity = 0;

std::uint32_t ownRoleId() {
    return RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

// Asks the proxy at each call, so comparing the result with m_ownRank tells whether the rank has
// changed since it was stored.
int ownRank() {
    auto proxy = GuildProxy::getInstance();
    return proxy->getRoleGuildJob(proxy->m_guildInfo.m_baseInfo.m_gid);
}

void changeRank(std::uint32_t roleId, int rank) {
    MsgProto::MsgC2SReqGuildChgMode request;
    request.set_m_rid(roleId);
    // The check keeps a number the protocol's enum does not define from being cast and put in the
    // message.
    if (MsgProto::EPower_IsValid(rank)) request.set_m_mode(static_cast<MsgProto::EPower>(rank));
    sendRequest(std::move(request));
}

}  // namespace

const std::string& GuildMemManagerLayer::getKey() {
    static const std::string key = "csd/GuildLayer_4.csb";
    return key;
}

GuildMemManagerLayer::GuildMemManagerLayer() : BaseLayer(getKey()) {}

GuildMemManagerLayer::~GuildMemManagerLayer() {
    // Pairs with addCallBack in init, whose lambda holds a bare pointer to this layer.
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildMemManagerLayer::init() {
    if (!BaseLayer::init()) return false;
    // Opened without its role id (as the screen table's walkers do), the menu stands for nobody.
    Param::read(getParam(), m_targetRoleId);
    // Has to come after the role id is read and before setUI, which hides the greeting by
    // m_isSelf, and updateMemFunBtnList, which picks the buttons by m_isSelf and m_ownRank.
    updGuildeMemData();
    setUI();
    updateMemInfo();
    updateMemFunBtnList();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    openPanelWithAni();
    return true;
}

std::optional<DataStruct::GuildMember> GuildMemManagerLayer::target() const {
    // Tested before the cast below, because -1 as an unsigned 32-bit number is 4294967295 and
    // would be searched for like a real role id.
    if (m_targetRoleId == kNoTarget) return std::nullopt;
    const auto& members = GuildProxy::getInstance()->m_guildInfo.m_members;
    const auto found = std::find_if(members.begin(), members.end(), [this](const auto& member) {
        return member.m_rid == static_cast<std::uint32_t>(m_targetRoleId);
    });
    if (found == members.end()) return std::nullopt;
    return *found;
}

// Looks the panel up by name at each call. The tag indexes kButtons unchecked, so it must lie from
// 0 to MB_count - 1.
engine::Widget& GuildMemManagerLayer::button(int tag) {
    return widget(&widget("panel_btn"), kButtons[static_cast<std::size_t>(tag)]);
}

// Meant for one call per layer: a second one would add the listeners again and make m_slots longer
// than MB_count, at which updateMemFunBtnList stops closing up the rows.
void GuildMemManagerLayer::setUI() {
    for (int tag = 0; tag < GuildHallRules::MB_count; ++tag) {
        engine::Widget& touch = widget(&button(tag), "panel_touch");
        touch.setTag(tag);
        touch.setTouchEnabled(true);
        touch.addClickEventListener([this](engine::Widget* sender) { funBtnClickedHandler(sender); });
        touch.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onLayoutTouch(sender, type); });
        // Taken while the panel still stands where the layout put it; updateMemFunBtnList moves it
        // afterwards.
        m_slots.push_back(button(tag).getPosition().x);
    }
    widget(&widget("panel_bg"), "img_halo")
        .runAction(engine::RepeatForever::create(engine::RotateBy::create(kHaloTurnSeconds, 360)));
    engine::Widget& greet = widget(&widget("panel_protrait"), "sayhiBtn");
    greet.addClickEventListener([this](engine::Widget* sender) { sayhiBtnClickedHandler(sender); });
    greet.setVisible(!m_isSelf);
    // The two moves are relative and cancel out, up 3 and down 3 in half a second, so the button
    // does not drift from its place however long it bobs.
    greet.runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kBobSeconds, {0, kBobHeight}),
                                  engine::MoveBy::create(kBobSeconds, {0, -kBobHeight})})));
}

void GuildMemManagerLayer::updGuildeMemData() {
    m_isSelf = m_targetRoleId != kNoTarget && static_cast<std::uint32_t>(m_targetRoleId) == ownRoleId();
    m_ownRank = ownRank();
}

void GuildMemManagerLayer::updateMemInfo() {
    const auto member = target();
    // Without a member the layout's own contents stay as they are.
    if (!member) return;
    engine::Widget& portrait = widget("panel_protrait");
    engine::Widget& holder = widget(&portrait, "anime_protrait");
    // Clears the earlier picture, so that a repeated call does not stack portraits.
    holder.removeAllChildren();
    const auto* image =
        ItemManager::getInstance()->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(member->m_avatar));
    // An avatar without a row, or a row whose picture cannot be made, leaves the holder empty
    // while name and rank are still filled in.
    if (image) {
        if (auto picture = Utils::createImageViewByPicId(image->m_picture, Utils::PIT_Image)) {
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition({holder.getContentSize().width / 2, holder.getContentSize().height / 2});
            picture->setScale(kPortraitScale);
            holder.addChild(picture);
        }
    }
    widget<engine::Text>(&portrait, "word_name").setString(member->m_name);
    // The rank number is part of the text key: a power of 2 reads "GuildJob_2.Guild".
    widget<engine::Text>(&portrait, "word_job")
        .setString(Localization::getInstance()->getLocalization(formatText("GuildJob_%d.Guild", member->m_power)));
}

// Decides the buttons from both ranks, so it has to run again when either one changes. Positions
// are computed from m_slots, not from where the panels stand now, which makes repeated calls
// harmless to the layout.
void GuildMemManagerLayer::updateMemFunBtnList() {
    const auto member = target();
    if (!member) return;
    const auto shown = GuildHallRules::memberButtons(m_ownRank, member->m_power, m_isSelf);
    for (int tag = 0; tag < GuildHallRules::MB_count; ++tag) {
        engine::Widget& panel = button(tag);
        const bool visible = shown[static_cast<std::size_t>(tag)];
        panel.setVisible(visible);
        // The touch panel is switched along with the visibility, both ways, so a button that comes
        // back can be tapped again.
        widget(&panel, "panel_touch").setTouchEnabled(visible);
    }
    // Two rows of three, management above help; each row's shown buttons close up.
    if (m_slots.size() != GuildHallRules::MB_count) return;
    // Each row is closed up by itself, so a hidden management button does not pull a help button
    // up into its row.
    for (int first : {GuildHallRules::MB_promote, GuildHallRules::MB_info}) {
        const auto begin = static_cast<std::size_t>(first);
        const std::vector<float> slots(m_slots.begin() + first, m_slots.begin() + first + kRowLength);
        const std::vector<bool> rowShown(shown.begin() + first, shown.begin() + first + kRowLength);
        const std::vector<float> xs = GuildHallRules::closedUpRow(slots, rowShown);
        // The index within the row is turned back into a tag: in the row that starts at tag 3, i =
        // 1 is tag 4, "panel_troopshelp".
        for (std::size_t i = 0; i < xs.size(); ++i) button(static_cast<int>(begin + i)).setPositionX(xs[i]);
    }
}

// Starts three fades together. The portrait is done at 0.4 seconds and the background at 0.15 +
// 0.4 = 0.55. The buttons reach 1.2 at 0.65 and settle at 0.8; only then do their lines and names
// appear, the names last at 1.05.
void GuildMemManagerLayer::openPanelWithAni() {
    engine::Widget& portrait = widget("panel_protrait");
    portrait.setCascadeOpacityEnabled(true);
    portrait.setOpacity(0);
    portrait.runAction(engine::FadeIn::create(kFadeSeconds));

    engine::Widget& background = widget("panel_bg");
    background.setCascadeOpacityEnabled(true);
    background.setOpacity(0);
    background.setScale(kStartScale);
    background.runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDelay),
         engine::Spawn::create({engine::ScaleTo::create(kFadeSeconds, 1.0f), engine::FadeIn::create(kFadeSeconds)})}));

    engine::Widget& buttons = widget("panel_btn");
    std::vector<engine::Widget*> lines;
    std::vector<engine::Widget*> names;
    for (int tag = 0; tag < GuildHallRules::MB_count; ++tag) {
        lines.push_back(&widget(&button(tag), "img_line"));
        names.push_back(&widget(&button(tag), "txt_name"));
    }
    // Lines and names are hidden on their own, apart from the panel's opacity, so they remain
    // unseen while the panel fades in.
    for (engine::Widget* part : lines) part->setOpacity(0);
    for (engine::Widget* part : names) part->setOpacity(0);
    buttons.setCascadeOpacityEnabled(true);
    buttons.setOpacity(0);
    buttons.setScale(kStartScale);
    buttons.runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDelay),
         engine::Spawn::create(
             {engine::ScaleTo::create(kButtonsSeconds, kButtonsOvershoot), engine::FadeIn::create(kButtonsSeconds)}),
         engine::ScaleTo::create(kSettleSeconds, 1.0f), engine::CallFunc::create([lines, names] {
             // The parts belong to the panel that runs this, so they are still there.
             for (engine::Widget* part : lines) part->runAction(engine::FadeIn::create(kLineSeconds));
             for (engine::Widget* part : names) part->runAction(engine::FadeIn::create(kNameSeconds));
         })}));
}

// The sender is the touch panel, and the icon to shrink is found through their common parent. A
// panel without an icon is left alone.
void GuildMemManagerLayer::onLayoutTouch(engine::Widget* sender, engine::TouchEventType type) {
    engine::Node* panel = sender->getParent();
    engine::Widget* icon = panel ? findWidget<engine::Widget>(panel, "img_icon") : nullptr;
    if (!icon) return;
    if (type == engine::TouchEventType::began) icon->setScale(kPressedScale);
    // A cancelled touch restores the size as well, or the icon would stay shrunk after the finger
    // slid away.
    if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) icon->setScale(1.0f);
}

void GuildMemManagerLayer::funBtnClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Looked up at the tap, as the member may have left or changed rank since the buttons were
    // drawn; the cases that need the record do nothing without it.
    const auto member = target();
    switch (sender->getTag()) {
        case GuildHallRules::MB_promote:
            // A smaller number is a higher rank, so promoting subtracts one. A target already
            // above GR_member is not raised further.
            if (member && member->m_power >= DataStruct::GR_member) changeRank(member->m_rid, member->m_power - 1);
            break;
        case GuildHallRules::MB_demote:
            // Demoting adds one and stops at GR_member: a target at that rank would become
            // GR_member + 1, so no request is sent.
            if (member && member->m_power + 1 <= DataStruct::GR_member) changeRank(member->m_rid, member->m_power + 1);
            break;
        case GuildHallRules::MB_kick: {
            if (!member) break;
            // Copied out so that the confirmation depends neither on this layer nor on the member
            // record when the player answers.
            const std::uint32_t roleId = member->m_rid;
            Utils::createAlertDialog(
                "", Localization::getInstance()->getLocalization("KickMemConfirm.Guild"),
                DataStruct::AlertData::AT_confirm,
                [roleId] {
                    MsgProto::MsgC2SReqGuildKick request;
                    request.set_m_rids(roleId);
                    sendRequest(std::move(request));
                },
                nullptr, true, true, nullptr, true, false, false);
            break;
        }
        case GuildHallRules::MB_info:
            // Needs just the role id, so it opens even when the target is no longer found in the
            // member list.
            Utils::createPopup("csd/PlayerCheckLayer.csb",
                               Localization::getInstance()->getLocalization("playerInfo.layerTitle"),
                               Param::createParam(m_targetRoleId), false, true, false, 1, 1, 0, false, false);
            break;
        case GuildHallRules::MB_troops:
            if (!member) break;
            // The member's map position is stored before the help request is made, so it is in
            // place by the time an answer can arrive.
            BigMapProxy::getInstance()->m_selectedOrigin = {static_cast<float>(member->m_posX),
                                                            static_cast<float>(member->m_posY)};
            HelpProxy::getInstance()->requestHelpInfo(static_cast<int>(member->m_cid), kHelpAtCity);
            break;
        default:
            UIManager::getInstance()->showAutoPopMsg(
                Localization::getInstance()->getLocalization("ToBeContinue.Common"), kMessageSeconds);
    }
}

void GuildMemManagerLayer::sayhiBtnClickedHandler(engine::Widget* /*sender*/) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The kind of greeting goes first and the role id second; the popup has to read them in that
    // order.
    Utils::createPopup("csd/GuildSayHiLayer.csb", "",
                       Param::createParam(DataStruct::SayhiInfo::SAYHI_ONE_MEMBER, m_targetRoleId), true, false, false,
                       1, 1, 0, false, false);
}

void GuildMemManagerLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    if (!data) return;
    const std::uint32_t roleId = *static_cast<const std::uint32_t*>(data);
    const bool isTarget = m_targetRoleId != kNoTarget && roleId == static_cast<std::uint32_t>(m_targetRoleId);
    switch (type) {
        case DataStruct::gcb_member_update:
            if (roleId == ownRoleId()) {
                // The callback brings a role id and no rank, so the new rank is fetched and the
                // buttons are redone only if it differs.
                const int rank = ownRank();
                if (rank != m_ownRank) {
                    m_ownRank = rank;
                    updateMemFunBtnList();
                }
            } else if (isTarget) {
                // The target's own rank may have moved, which changes what the player may do to
                // them.
                updateMemFunBtnList();
            }
            break;
        case DataStruct::gcb_member_del:
            // Closes when either side is gone: the player has no more rights here, or there is
            // nobody left to act on.
            if (roleId == ownRoleId() || isTarget) Utils::removePopupSelf(this);
            break;
        case DataStruct::gcb_guild_quit:
            if (roleId == ownRoleId()) Utils::removePopupSelf(this);
            break;
        default: break;
    }
}
