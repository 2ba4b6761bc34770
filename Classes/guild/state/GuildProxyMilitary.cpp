// The guild's battle lists and the subscribed team fight: their answers and the team-fight update.
#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/util/Popups.h"
#include "guild/state/GuildChatLink.h"
#include "guild/state/GuildConverters.h"
#include "guild/state/GuildProxy.h"

namespace {

using Kind = MsgProto::MsgS2CTeamFightUpdate;

}  // namespace

// Replaces the whole list, in the order sent. An answer without battles leaves it empty and still
// notifies. Records handed out earlier through gcb_fightreport_update are freed here.
void GuildProxy::handleMsgS2CAckGuildMiliNew(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildFightingReport>(data, length);
    if (!answer) return;
    m_militaryNew.clear();
    for (const auto& report : answer->m_infos()) {
        auto battle = std::make_unique<DataStruct::GuildMilitaryNewInfo>();
        Utils::initializeGuildMiliNewInfo(battle.get(), report);
        m_militaryNew.push_back(std::move(battle));
    }
    doCallBack(DataStruct::gcb_military_new, nullptr);
}

// Merges one page into the held history instead of replacing it, so pages may overlap. With 90,
// 80, 70 held, report 75 steps past 70, stops at 80 and goes in between, giving 90, 80, 75, 70.
// Report 80 meets its own id and is skipped, so the record already held stays unchanged.
void GuildProxy::handleMsgS2CAckGuildMiliHistory(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckHistoryReport>(data, length);
    if (!answer) return;
    // Stored even if the page brings no reports, because tryReqGuildMilistaryHistroy compares it
    // with the smallest held id to see whether another page exists.
    m_historyCursor = static_cast<int>(answer->m_id_last());
    int inserted = 0;
    auto& history = m_militaryHistory;
    for (const auto& report : answer->m_infos()) {
        const auto id = report.m_id();
        // The list runs by descending id: walk from the oldest end to the first newer entry.
        auto position = history.end();
        bool known = false;
        // Starting at the old end keeps the usual case short: a report older than everything held
        // needs one comparison and is appended. The entry compared is the one before position, so
        // position is already the insertion point when the loop stops.
        while (position != history.begin()) {
            const auto held = (*std::prev(position))->m_id;
            if (held == id) {
                known = true;
                break;
            }
            if (held > id) break;
            --position;
        }
        if (known) continue;
        auto battle = std::make_unique<DataStruct::GuildMilitaryHistoryInfo>();
        Utils::initializeGuildMiliHistoryInfo(battle.get(), report);
        history.insert(position, std::move(battle));
        ++inserted;
    }
    // Observers receive the number of entries really added, which is 0 when the whole page was
    // known. The pointer is to a local and ends with the call.
    doCallBack(DataStruct::gcb_military_history, &inserted);
}

// A refused request leaves the popup open. The fight is not stored here, since E_teamfight_new
// delivers it; sharing in the chat is skipped when no chat link is set.
void GuildProxy::handleMsgS2CAckNewTeamFight(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckNewTeamFight>(data, length);
    if (!answer || !answer->m_is_succed()) return;
    Utils::removePopup(true);
    if (m_chatLink) m_chatLink->shareNewTeamFight();
}

// Closes the popup only. The held fight is dropped when E_teamfight_del arrives.
void GuildProxy::handleMsgS2CAckCancelTeamFight(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckCancelTeamFight>(data, length);
    if (!answer || !answer->m_is_succed()) return;
    Utils::removePopup(true);
}

void GuildProxy::handleMsgS2CAckJoinTeamFight(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckJoinTeamFight>(data, length);
    if (!answer || !answer->m_is_succed()) return;
    Utils::removePopup(true);
}

void GuildProxy::handleMsgS2CAckKickTeamFight(const unsigned char* data, unsigned short length) {
    // Nothing to apply; the team-fight update brings the change.
    static_cast<void>(parseMessage<MsgProto::MsgS2CAckKickTeamFight>(data, length));
}

void GuildProxy::handleMsgS2CTeamFightUpdate(const unsigned char* data, unsigned short length) {
    // The callback returns nothing and so cannot end the walk; this flag makes it pass over the
    // remaining pairs instead. Without it, a message with three changes and no held fight would
    // send three cancel requests.
    bool stopped = false;
    walkTypedUpdate<MsgProto::MsgS2CTeamFightUpdate>(data, length, [this, &stopped](int kind, const TypedValue& value) {
        if (!stopped) stopped = !applyTeamFightUpdate(kind, value);
    });
}

// Returns true even when a value is missing or unreadable, so one bad pair does not block those
// after it. Only a change without a held fight returns false.
bool GuildProxy::applyTeamFightUpdate(int kind, const TypedValue& value) {
    if (kind == Kind::E_teamfight_new) {
        const auto src = value.structure<MsgProto::TeamFight>();
        if (!src) return true;
        // Filled aside and moved in when complete, and announced after that, so listeners already
        // find the new fight in m_teamFight.
        auto fight = std::make_unique<DataStruct::TeamFightInfo>();
        Utils::initializeTeamFight(fight.get(), *src);
        m_teamFight = std::move(fight);
        Utils::broadcastLayerMessage(LayerMessage::MT_team_fight_init);
        return true;
    }
    // Handled before the check for a held fight, so a deletion that arrives without one sends no
    // cancel request.
    if (kind == Kind::E_teamfight_del) {
        m_teamFight.reset();
        Utils::broadcastLayerMessage(LayerMessage::MT_army_popup_close);
        return true;
    }
    // The other kinds change the subscribed fight: without one the server is told to stop sending them.
    if (!m_teamFight) {
        cancelSubcribeTeamFightInfo();
        return false;
    }
    switch (kind) {
        case Kind::E_update_cur_num:
            // Tests whether a number came, not what it is: a count of 0 is stored and announced.
            if (const auto count = value.u32()) {
                m_teamFight->m_curNum = *count;
                Utils::broadcastLayerMessage(LayerMessage::MT_army_count_changed);
            }
            break;
        case Kind::E_update_state:
            if (const auto state = value.u32()) {
                m_teamFight->m_state = static_cast<int>(*state);
                Utils::broadcastLayerMessage(LayerMessage::MT_team_fight_btn_state);
            }
            break;
        case Kind::E_update_mem_update:
            // Updates or adds by army id. With armies 4 and 7 held, an update for 7 rewrites that
            // entry and one for 9 is appended.
            if (const auto src = value.structure<MsgProto::TeamFightMember>()) {
                auto& members = m_teamFight->m_members;
                auto found = std::find_if(members.begin(), members.end(),
                                          [&](const auto& member) { return member.m_armyid == src->m_armyid(); });
                // The iterator is taken from insert because adding an element can invalidate the
                // old ones; the lines below write through it.
                if (found == members.end()) found = members.insert(members.end(), DataStruct::TeamFightMemberInfo());
                Utils::initializeTeamFightMember(&*found, *src);
                Utils::broadcastLayerMessage(LayerMessage::MT_team_fight_updated, Param::createParam(*found));
            }
            break;
        case Kind::E_udpate_mem_del:
            if (const auto armyId = value.u32()) {
                auto& members = m_teamFight->m_members;
                const auto found = std::find_if(members.begin(), members.end(),
                                                [&](const auto& member) { return member.m_armyid == *armyId; });
                // The message goes out even if the army was not held, and it carries the id
                // because the record is gone by then.
                if (found != members.end()) members.erase(found);
                Utils::broadcastLayerMessage(LayerMessage::MT_team_fight_member_removed,
                                             Param::createParam(static_cast<int>(*armyId)));
            }
            break;
        // An unknown kind is ignored, and the pairs after it are still applied.
        default: break;
    }
    return true;
}
