/*
 * Shows the details of a guild found by the search and lets the player ask to join it. The guild
 * record is copied from the proxy at opening, and the summary, the member table and the join
 * request all work from that copy. Only the join button follows live state: proxy callbacks and
 * the role-info message lead to the same recalculation, which combines the copied guild with the
 * player's current membership and requests.
 */
#include "guild/screens/GuildSearchDetailLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/screens/GuildSearchRules.h"
#include "guild/screens/GuildSearchScreens.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

using namespace GuildSearchScreens;

namespace {

constexpr const char* kMemberName = "item_member";

}  // namespace

const std::string& GuildSearchDetailLayer::getKey() {
    static const std::string key(Res::path_GuildLayer_3);
    return key;
}

GuildSearchDetailLayer::GuildSearchDetailLayer() : BaseLayer(getKey()) {}

GuildSearchDetailLayer::~GuildSearchDetailLayer() {
    // The registered callback captures a bare pointer to this screen, so it has to be gone before
    // the object is.
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildSearchDetailLayer::init() {
    if (!BaseLayer::init()) return false;
    const auto& detail = GuildProxy::getInstance()->m_detailInfo;
    // Checked before any widget is filled: the summary, table and button have nothing to show
    // without a record.
    if (!detail) return false;
    // A copy: the proxy replaces or drops its record on later answers while this screen is open.
    m_guild = *detail;
    // Comes after the copy, because it reloads the table, which counts its rows from m_guild. It
    // also sets m_buttonPanel, without which the button update below does nothing.
    setUI();
    updateGuildInfoUI();
    updateReqJoinBtnState();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    setEventName("GuildSearchDetailLayer", Broadcasts::yes);
    return true;
}

void GuildSearchDetailLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // Back after a lost connection: a join asked before it is not answered, so the button shows the state again
    // rather than staying pressed.
    if (layerMessage && layerMessage->type == LayerMessage::MT_role_info_answered) updateReqJoinBtnState();
}

void GuildSearchDetailLayer::setUI() {
    m_buttonPanel = &widget(&widget("panel_bottom"), "panel_btn");
    onClick(widget(m_buttonPanel, "btn_join"), [this] { btnClickedHandler(); });
    engine::Widget& list = widget(&widget("panel_top"), "panel_list");
    engine::Widget& member = widget(&list, kMemberName);
    // The reference is taken before the row leaves its parent; otherwise the removal could release
    // the widget that later rows are cloned from.
    m_memberTemplate = &member;
    member.removeFromParent();
    // No touch delegate is given, as the member rows do not react to touches.
    m_tableView = addVerticalTable(list, this, nullptr);
    m_tableView->reloadData();
}

void GuildSearchDetailLayer::updateGuildInfoUI() {
    const DataStruct::GuildBaseInfo& base = m_guild.m_baseInfo;
    engine::Widget& explain = widget(&widget("panel_big"), "guild_explain");
    // Title and short name are joined by the shared guild rule, which the search list uses too, so
    // a guild reads the same on both screens.
    widget<engine::Text>(&explain, "word_guild_name")
        .setString(GuildHallRules::guildTitle(base.m_name, base.m_shortName));
    widget<engine::Text>(&explain, "word_lord").setString(base.m_leader.m_name);
    widget<engine::Text>(&widget(&explain, "fighting"), "word_fighting").setString(formatText("%u", base.m_power));
    widget<engine::Text>(&widget(&explain, "the_number_of_people"), "word_number")
        .setString(formatText("%u/%u", base.m_curnum, base.m_maxnum));
    widget<engine::Text>(&widget(&explain, "panel_lv"), "word_lv")
        .setString(texts().getLocalization("Level.Guild", "%d", static_cast<int>(base.m_lv)));
}

// Asks the shared rule for visibility, caption and enabled state. Membership and earlier requests
// are read fresh from the proxy, while approval and fill come from the copy: a guild copied at
// 49/50 still counts as 49 here after another player joins.
void GuildSearchDetailLayer::updateReqJoinBtnState() {
    if (!m_buttonPanel) return;
    auto proxy = GuildProxy::getInstance();
    const DataStruct::GuildBaseInfo& base = m_guild.m_baseInfo;
    const GuildSearchRules::JoinButton button = GuildSearchRules::joinButton(
        proxy->hasGuild(), base.m_bApproval, base.m_curnum, base.m_maxnum, proxy->hasReqJoinGuild(base.m_gid));
    // In a guild the panel goes and the rest stays as it was.
    if (!button.shown) {
        m_buttonPanel->setVisible(false);
        return;
    }
    widget<engine::Text>(m_buttonPanel, "word_join").setString(texts().getLocalization(button.caption));
    widget(m_buttonPanel, "btn_join").setEnabled(button.enabled);
    m_buttonPanel->setVisible(true);
}

void GuildSearchDetailLayer::btnClickedHandler() {
    click();
    MsgProto::MsgC2SReqGuildJoin request;
    request.set_m_gid(m_guild.m_baseInfo.m_gid);
    sendRequest(std::move(request));
    // Blocks a second request while the first is unanswered. The next updateReqJoinBtnState, such
    // as the one after the join answer, sets the state again.
    if (m_buttonPanel) widget(m_buttonPanel, "btn_join").setEnabled(false);
}

std::ptrdiff_t GuildSearchDetailLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_guild.m_members.size());
}

engine::Size GuildSearchDetailLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_memberTemplate ? m_memberTemplate->getContentSize() : engine::Size{};
}

engine::Ref<engine::TableViewCell> GuildSearchDetailLayer::tableCellAtIndex(engine::TableView* table,
                                                                            std::ptrdiff_t index) {
    // Cells that scrolled out are reused. One that already carries a member row gets new texts,
    // and one without it gets a clone of the template.
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName(kMemberName));
    if (!row && m_memberTemplate) {
        engine::Ref<engine::Widget> copy = m_memberTemplate->clone();
        // The clone is made visible and pinned to the cell's lower left corner, whatever the
        // template's own state and position in the layout were.
        copy->setVisible(true);
        copy->setAnchorPoint({0, 0});
        copy->setPosition({0, 0});
        cell->addChild(copy);
        row = copy;
    }
    // Without a template or with an index outside the member list, the cell is returned as it is,
    // so the table still gets a valid object.
    if (!row || index < 0 || static_cast<std::size_t>(index) >= m_guild.m_members.size()) return cell;
    const DataStruct::GuildMember& member = m_guild.m_members[static_cast<std::size_t>(index)];
    widget<engine::Text>(row, "word_menber_name").setString(member.m_name);
    widget<engine::Text>(row, "word_serength").setString(formatText("%u", member.m_attackVal));
    return cell;
}

void GuildSearchDetailLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    switch (type) {
        // The data of this event is read as the role id of the removed member. If it is the
        // player's own, the screen closes; for others, or without data, the button is refreshed.
        case DataStruct::gcb_member_del:
            if (data && *static_cast<const std::uint32_t*>(data) == RoleProxy::getInstance()->m_roleInfo.m_roleId) {
                Utils::removePopupSelf(this);
                break;
            }
            updateReqJoinBtnState();
            break;
        // Each of these can go with a change in the player's membership or requests, which decide
        // the button.
        case DataStruct::gcb_guild_info:
        case DataStruct::gcb_guild_del:
        case DataStruct::gcb_guild_list:
        case DataStruct::gcb_join_ack: updateReqJoinBtnState(); break;
        default: break;
    }
}
