/*
 * Lists the pending requests to join the guild, with a yes and a no button in each row. Rows are
 * drawn straight from GuildProxy's request list, and each button carries its row's index as its
 * tag, which is how a tap finds its request. Sending an answer doesn't change the list here; the
 * rows are redrawn when the proxy reports a change through updateGuildCallBack. The same callback
 * closes the popup when the player is no longer an officer.
 */
#include "guild/screens/GuildApprovalLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/GuildProxy.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr int kRowTag = 1;
constexpr int kNoRow = -1;
constexpr float kMessageSeconds = 1.0f;

// Hands out the proxy's own list, not a copy, so a reference into it mustn't be kept across a
// change.
std::vector<DataStruct::GuildMemReqJoin>& requests() {
    return GuildProxy::getInstance()->m_guildInfo.m_memJoin;
}

}  // namespace

const std::string& GuildApprovalLayer::getKey() {
    static const std::string key = "csd/GuildLayerApprovalLayer.csb";
    return key;
}

GuildApprovalLayer::GuildApprovalLayer() : BaseLayer(getKey()) {}

// The callback registered in init captures this layer and is keyed by it, so it has to go before
// the layer does.
GuildApprovalLayer::~GuildApprovalLayer() {
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildApprovalLayer::init() {
    if (!BaseLayer::init()) return false;
    m_top = &widget("panel_top");
    engine::Widget& list = widget("panel_list");
    engine::Widget& rowTemplate = widget(&list, "item_member");
    m_cellTemplate = &rowTemplate;
    // The row leaves the visible list and serves from here on as the pattern that tableCellAtIndex
    // builds cells from.
    rowTemplate.removeFromParent();
    engine::Widget& buttons = widget(&rowTemplate, "panel_btn");
    for (const auto& [name, agree] : {std::pair{"btn_yes", true}, std::pair{"btn_no", false}}) {
        engine::Widget& button = widget(&buttons, name);
        // The listeners are set on the pattern, as tableCellAtIndex only writes tags. Until it
        // does, kNoRow makes sendApprovalMsg drop a tap.
        button.setTag(kNoRow);
        if (agree) {
            button.addClickEventListener([this](engine::Widget* sender) { agreeClickedHandler(sender); });
        } else {
            button.addClickEventListener([this](engine::Widget* sender) { rejectClickedHandler(sender); });
        }
    }
    engine::Ref<engine::TableView> table = engine::TableView::create(this, list.getContentSize());
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setPosition({0, 0});
    list.addChild(table);
    m_tableView = table;
    setTouchMode(TouchMode::oneByOne);
    updateGuildApprovalList();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    // Sent on opening, even when the list is empty.
    RoleProxy::getInstance()->sendMarkReadStateMsg(DataStruct::RPT_guild_join_request, {}, true);
    return true;
}

void GuildApprovalLayer::updateGuildApprovalList() {
    const bool any = !requests().empty();
    widget("panel_list").setVisible(any);
    // An empty list is hidden instead of reloaded, and the text txt_1 takes its place.
    if (any) m_tableView->reloadData();
    widget("txt_1").setVisible(!any);
}

std::ptrdiff_t GuildApprovalLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(requests().size());
}

engine::Size GuildApprovalLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_cellTemplate->getContentSize();
}

engine::Ref<engine::TableViewCell> GuildApprovalLayer::tableCellAtIndex(engine::TableView* table,
                                                                        std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_cellTemplate, kRowTag);
    const auto& all = requests();
    // For an index outside the list the cell goes back unfilled, so the table still gets one.
    if (!made.row || index < 0 || static_cast<std::size_t>(index) >= all.size()) return made.cell;
    const DataStruct::GuildMemReqJoin& request = all[static_cast<std::size_t>(index)];
    engine::Widget& row = *made.row;
    widget<engine::Text>(&row, "word_menber_name").setString(request.m_name);
    widget<engine::Text>(&row, "word_serength").setString(formatText("%u", request.m_power));
    widget<engine::Text>(&widget(&row, "panel_state"), "word_state")
        .setString(
            Localization::getInstance()->getLocalization(request.m_isonline ? "Online.Common" : "Offline.Common"));
    engine::Widget& buttons = widget(&row, "panel_btn");
    // Written on each draw, because a cell may have served another row before, and rows move up
    // when a request is gone.
    widget(&buttons, "btn_yes").setTag(static_cast<int>(index));
    widget(&buttons, "btn_no").setTag(static_cast<int>(index));
    return made.cell;
}

void GuildApprovalLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void GuildApprovalLayer::sendApprovalMsg(bool agree, int index) {
    const auto& all = requests();
    // Catches kNoRow as well as a tag that has outlived its request: with two requests left, tag 2
    // sends nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
    MsgProto::MsgC2SReqGuildJoinAgree request;
    // The role id and the answer go into two parallel lists, one entry each per request.
    request.add_m_rids(all[static_cast<std::size_t>(index)].m_rid);
    request.add_m_ok(agree);
    sendRequest(std::move(request));
}

void GuildApprovalLayer::rejectClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    sendApprovalMsg(false, sender->getTag());
}

// Only agreeing needs a free place, so the reject handler has no such check. The cap is the
// guild's limit plus its member bonus, for example 50 + 5 = 55; when there is no room, a message
// shows and the request stays pending.
void GuildApprovalLayer::agreeClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto proxy = GuildProxy::getInstance();
    const int cap =
        proxy->getGuildLimitMaxMemCnt() + proxy->GetGuildBufferVal(DataStruct::GuildInfo::kMemberMaxAttribute);
    if (!GuildHallRules::hasRoomFor(proxy->m_guildInfo.m_members.size(), cap)) {
        UIManager::getInstance()->showAutoPopMsg(Localization::getInstance()->getLocalization("OutLimitMemCnt.Guild"),
                                                 kMessageSeconds);
        return;
    }
    sendApprovalMsg(true, sender->getTag());
}

void GuildApprovalLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    switch (type) {
        case DataStruct::gcb_joinmems:
        case DataStruct::gcb_joinmem_del:
        case DataStruct::gcb_joinmem_add:
        case DataStruct::gcb_joinmem_clear: updateGuildApprovalList(); break;
        case DataStruct::gcb_member_update: {
            // For this type `data` must point to the role id of the member who changed; null or
            // another member's id is ignored.
            if (!data || *static_cast<const std::uint32_t*>(data) != RoleProxy::getInstance()->m_roleInfo.m_roleId)
                break;
            auto proxy = GuildProxy::getInstance();
            if (!GuildHallRules::isOfficer(proxy->getRoleGuildJob(proxy->m_guildInfo.m_baseInfo.m_gid)))
                Utils::removePopupSelf(this);
            break;
        }
        default: break;
    }
}
