/*
 * Keeps the player's reports in one map per kind and passes the server's answers on to the
 * screens. getReport() notes the kind asked for and requests a page; the page answer adds the
 * entries not yet held and then runs the page callbacks. Full battle and scout reports are not
 * stored but converted and handed to the one callback set for them. Deletions and warning details
 * go out as layer messages, a deletion after the maps have changed. m_requestedKind ties a page
 * answer to the latest request.
 */
#include "battle/state/IntelligenceProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "battle/state/ReportConverters.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/message/UnknownEnum.h"
#include "player/state/PlayerRecords.h"
#include "world/state/WorldConverters.h"

namespace {

// Relies on the four report kinds being consecutive values, from gathering to PVE.
bool isReportKind(int kind) {
    return kind >= DataStruct::BRT_gathering && kind <= DataStruct::BRT_pve;
}

template <typename List>
int largestId(const List& list) {
    // A std::map is sorted by key, so its last entry has the largest id: 3, 8 and 12 give 12.
    return list.empty() ? 0 : list.rbegin()->first;
}

void markEntry(auto& entry) {
    entry.m_read = true;
    entry.m_selected = false;
}

template <typename List>
void markEntry(List& list, int id) {
    // An id the list does not hold is passed over; operator[] would add an empty entry for it.
    if (const auto it = list.find(id); it != list.end()) markEntry(it->second);
}

}  // namespace

void IntelligenceProxy::getReport(DataStruct::BriefReportType kind, int index) {
    // handleMsgS2CAckReport() reads this to choose between the battle and the PVE list, as the
    // fights of both kinds arrive in the same field.
    m_requestedKind = kind;
    if (!isReportKind(kind)) return;
    MsgProto::MsgC2SReqReport request;
    request.set_m_type(static_cast<MsgProto::EReportType>(kind));
    request.set_m_index(static_cast<std::uint32_t>(index));
    sendRequest(std::move(request));
}

int IntelligenceProxy::getCurpageMinID(DataStruct::BriefReportType kind) const {
    switch (kind) {
        case DataStruct::BRT_gathering: return largestId(m_gatheringReports);
        case DataStruct::BRT_battle: return largestId(m_battleReports);
        case DataStruct::BRT_scout: return largestId(m_scoutReports);
        case DataStruct::BRT_pve: return largestId(m_pveReports);
    }
    return 0;
}

// Battle and PVE reports share one request and scout reports have their own; for a gathering
// report nothing is sent.
void IntelligenceProxy::getReportDetail(DataStruct::BriefReportType kind, int id, int roleId) {
    if (kind == DataStruct::BRT_battle || kind == DataStruct::BRT_pve) {
        MsgProto::MsgC2SReqFightReport request;
        request.set_m_id(static_cast<std::uint32_t>(id));
        request.set_m_type(static_cast<MsgProto::EReportType>(kind));
        // A PVE report belongs to the player: the server wants no owner for it.
        if (kind == DataStruct::BRT_battle) request.set_m_dst_rid(static_cast<std::uint32_t>(roleId));
        sendRequest(std::move(request));
    } else if (kind == DataStruct::BRT_scout) {
        MsgProto::MsgC2SReqInvestReport request;
        request.set_m_id(static_cast<std::uint32_t>(id));
        request.set_m_dst_rid(static_cast<std::uint32_t>(roleId));
        sendRequest(std::move(request));
    }
}

// The local lists stay as they are until the answer reaches handleMsgS2CAckDelReport().
void IntelligenceProxy::delReport(DataStruct::BriefReportType kind, const std::vector<int>& ids, bool all) {
    MsgProto::MsgC2SReqDelReport request;
    request.set_m_type(static_cast<MsgProto::EReportType>(kind));
    request.set_m_isall(all);
    auto* list = request.mutable_m_id();
    for (const int id : ids) list->add_m_ids(static_cast<std::uint32_t>(id));
    sendRequest(std::move(request));
}

void IntelligenceProxy::getBattleWarning(int armyId) {
    MsgProto::MsgC2SReqIntelligenceDetail request;
    request.set_m_armyid(static_cast<std::uint32_t>(armyId));
    sendRequest(std::move(request));
}

// Run by the login reset through m_loginReset. The page owners are emptied along with the
// callbacks, so a page that is released later finds no match and changes nothing.
void IntelligenceProxy::clear() {
    m_battleReports.clear();
    m_scoutReports.clear();
    m_gatheringReports.clear();
    m_pveReports.clear();
    clearPageCallBacks();
    m_fightReportCallBack = nullptr;
    m_scoutDetailCallBack = nullptr;
}

// Gives the address of the member itself, so that setting and releasing write through one mapping.
// Callers test for null before they index m_pageOwners, which keeps an unknown kind from reaching
// past the end of that array.
IntelligenceProxy::PageCallBack* IntelligenceProxy::pageCallBackOf(int kind) {
    switch (kind) {
        case DataStruct::BRT_gathering: return &m_gatheringCallBack;
        case DataStruct::BRT_battle: return &m_battleCallBack;
        case DataStruct::BRT_scout: return &m_scoutCallBack;
        case DataStruct::BRT_pve: return &m_pveCallBack;
    }
    return nullptr;
}

void IntelligenceProxy::setPageCallBack(DataStruct::BriefReportType kind, const void* owner, PageCallBack callBack) {
    PageCallBack* slot = pageCallBackOf(kind);
    if (!slot) return;
    *slot = std::move(callBack);
    // Callback and owner change together, or releasePageCallBack() would judge the new callback by
    // the old page.
    m_pageOwners[kind] = owner;
}

void IntelligenceProxy::releasePageCallBack(DataStruct::BriefReportType kind, const void* owner) {
    PageCallBack* slot = pageCallBackOf(kind);
    // The owner is compared as an address and never dereferenced.
    if (!slot || m_pageOwners[kind] != owner) return;
    *slot = nullptr;
    m_pageOwners[kind] = nullptr;
}

void IntelligenceProxy::clearPageCallBacks() {
    for (const int kind :
         {DataStruct::BRT_gathering, DataStruct::BRT_battle, DataStruct::BRT_scout, DataStruct::BRT_pve}) {
        *pageCallBackOf(kind) = nullptr;
        m_pageOwners[kind] = nullptr;
    }
}

void IntelligenceProxy::markRead(int redPointTag, const std::vector<int>& ids, bool all) {
    // Generic because the two lists hold different entry types. With `all` set the ids are
    // ignored.
    const auto mark = [&](auto& list) {
        if (all) {
            for (auto& [id, entry] : list) markEntry(entry);
            return;
        }
        for (const int id : ids) markEntry(list, id);
    };
    if (redPointTag == DataStruct::RPT_battle_report) mark(m_battleReports);
    if (redPointTag == DataStruct::RPT_scout_report) mark(m_scoutReports);
}

// All four run after a page answer, whichever kind it brought; empty ones are passed over.
void IntelligenceProxy::callPageCallBacks() const {
    // Copies: a page may replace or empty its callback while it reloads.
    for (const auto& callBack : {m_battleCallBack, m_scoutCallBack, m_gatheringCallBack, m_pveCallBack}) {
        if (callBack) callBack();
    }
}

void IntelligenceProxy::handleMsgS2CAckReport(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckReport>(body, length);
    if (!answer) return;

    for (const auto& report : answer->m_res()) {
        const int id = static_cast<int>(report.m_id());
        // The check must come before operator[] below, which creates the entry that the converter
        // then fills in place.
        if (m_gatheringReports.contains(id)) continue;
        Utils::initializeCollectionReport(m_gatheringReports[id], report);
    }

    // For a requested kind other than PVE the target is the battle list, but the kind test below
    // lets an entry in only when battle reports were asked for. After a scout request no fight is
    // stored.
    auto& target = m_requestedKind == DataStruct::BRT_pve ? m_pveReports : m_battleReports;
    for (const auto& report : answer->m_fight_mini()) {
        const int id = static_cast<int>(report.m_id());
        if (target.contains(id)) continue;
        // A monster id other than 0 marks a fight as PVE.
        const int kind = report.m_pve().m_monsterid() != 0 ? DataStruct::BRT_pve : DataStruct::BRT_battle;
        // A page answers the kind asked for; entries of the other kind belong to another tab.
        if (kind != m_requestedKind) continue;
        Utils::initializeFightReportBrief(target[id], report);
    }

    for (const auto& report : answer->m_invest()) {
        const int id = static_cast<int>(report.m_id());
        if (m_scoutReports.contains(id)) continue;
        Utils::initializeInvestReportBrief(m_scoutReports[id], report);
    }

    // Runs even when the answer brought nothing new, so a waiting page also learns of an empty
    // one.
    callPageCallBacks();
}

void IntelligenceProxy::handleMsgS2CAckFightReport(const unsigned char* body, unsigned short length) {
    // With no screen waiting the answer is dropped before it is parsed.
    if (!m_fightReportCallBack) return;
    const auto answer = parseMessage<MsgProto::MsgS2CAckFightReport>(body, length);
    if (!answer) return;
    // Lives only until this method returns. The callback gets a reference and must copy what it
    // wants to keep.
    DataStruct::FightReportInfo report;
    Utils::initializeFightReport(report, answer->m_report());
    // The copy lets the callback replace or empty m_fightReportCallBack while it runs; without it
    // the function being executed could be destroyed. The member is not emptied here, so it also
    // receives the next report.
    const auto callBack = m_fightReportCallBack;
    callBack(report);
}

void IntelligenceProxy::handleMsgS2CAckInvestReport(const unsigned char* body, unsigned short length) {
    if (!m_scoutDetailCallBack) return;
    const auto answer = parseMessage<MsgProto::MsgS2CAckInvestReport>(body, length);
    if (!answer) return;
    DataStruct::InvestigateDetailReport report;
    Utils::initializeInvestigateDetailReport(report, answer->m_report());
    // Copied for the same reason as the battle report callback.
    const auto callBack = m_scoutDetailCallBack;
    callBack(report);
}

void IntelligenceProxy::handleMsgS2CAckDelReport(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckDelReport>(body, length);
    if (!answer) return;
    // Without this stop a type outside the known enum values could read as the field's default,
    // and entries would be erased from the wrong list.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckDelReport::kMTypeFieldNumber)) return;
    const int kind = answer->m_type();
    const bool all = answer->m_isall();

    // Erasing an id that is not held does nothing. The page callback runs only when the whole list
    // goes; for single entries the broadcast below is the only notice.
    const auto removeFrom = [&](auto& list, const PageCallBack& callBack) {
        for (const auto id : answer->m_id().m_ids()) list.erase(static_cast<int>(id));
        if (!all) return;
        list.clear();
        if (callBack) {
            const auto copy = callBack;
            copy();
        }
    };
    if (kind == DataStruct::BRT_battle) removeFrom(m_battleReports, m_battleCallBack);
    if (kind == DataStruct::BRT_scout) removeFrom(m_scoutReports, m_scoutCallBack);

    // Sent last, so that listeners find the entries already gone. The parameter carries the kind
    // first, then whether all were deleted.
    Utils::broadcastLayerMessage(LayerMessage::MT_report_deleted, Param::createParam(kind, all));
}

void IntelligenceProxy::handleMsgS2CAckIntelligenceDetail(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckIntelligenceDetail>(body, length);
    if (!answer) return;
    // Not stored in the proxy: the warning travels in the message's parameter.
    DataStruct::BattleWarning warning;
    Utils::initializeBattleWarning(&warning, answer->m_detail());
    Utils::broadcastLayerMessage(LayerMessage::MT_warning_detail, Param::createParam(warning));
}
